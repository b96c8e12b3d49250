/* A long-running C host that appends a report block every few steps and
   clears the data with it, so that memory holds one block of steps at a
   time; `kivreport summary --block all` merges the blocks again.

   Two rules keep every block's steps:
   - Report at the top level, while no timer is open. A clear forgets open
     timers too: with a timer "Run" open around the loop, the first block
     would list its steps as Run/Step and the later ones as Step, two call
     paths that the merge keeps apart.
   - Switch recording on again after each clearing report. The fresh data
     starts with recording off, unless KIV_ENABLE_TIMING_ANALYSIS is set,
     so a host that calls KivStartTiming() once gets its first block only. */
#include <stdio.h>
#include <time.h>

#include "KivTiming.h"

enum { kBlocks = 3, kStepsPerBlock = 4 };

/* Stands in for real work: about `milliseconds` of processor time. */
static double Work(int milliseconds) {
  const clock_t end = clock() + (clock_t)milliseconds * CLOCKS_PER_SEC / 1000;
  double x = 1.0;
  while (clock() < end) x = x * 0.999 + 1.0;
  return x;
}

int main(int argc, char** argv) {
  const char* report = argc > 1 ? argv[1] : "periodic_reports_timing.txt";
  double result = 0.0;
  char title[64];
  int block, step;

  KivStartTiming();
  for (block = 0; block < kBlocks; ++block) {
    for (step = 0; step < kStepsPerBlock; ++step) {
      KivStartTimer("Step");
      KivStartTimer("Assemble");
      result += Work(3);
      KivStopTimer("Assemble");
      KivStartTimer("Solve");
      result += Work(3);
      KivStopTimer("Solve");
      KivStopTimer("Step");
    }
    /* No timer is open here, so the clear loses nothing. */
    snprintf(title, sizeof title, "Steps %d to %d",
             block * kStepsPerBlock + 1, (block + 1) * kStepsPerBlock);
    KivReportElapsedTime(report, title, 1);
    KivStartTiming(); /* the clear switched recording off */
  }
  return result > 0.0 ? 0 : 1;
}
