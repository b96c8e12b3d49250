/* A C host: times its setup and a few solver steps, then appends a report
   block to the file named on the command line. */
#include <stdio.h>
#include <time.h>

#include "KivTiming.h"

/* Stands in for real work: about `milliseconds` of processor time. */
static double Work(int milliseconds) {
  const clock_t end = clock() + (clock_t)milliseconds * CLOCKS_PER_SEC / 1000;
  double x = 1.0;
  while (clock() < end) x = x * 0.999 + 1.0;
  return x;
}

int main(int argc, char** argv) {
  const char* report = argc > 1 ? argv[1] : "c_host_timing.txt";
  double result = 0.0;
  int step;

  KivStartTiming();
  KivStartTimer("Setup");
  result += Work(5);
  KivStopTimer("Setup");

  KivStartTimer("Solve");
  for (step = 0; step < 3; ++step) {
    KivStartTimer("Step");
    result += Work(3);
    KivStopTimer("Step");
  }
  KivStopTimer("Solve");

  printf("Solve took %.3f s\n", KivGetElapsedTime("Solve"));
  KivReportElapsedTime(report, "C host", 1);
  return result > 0.0 ? 0 : 1;
}
