/* An OpenMP host: the threads share the work, and one thread at a time
   calls the timers.

   The library takes no lock, so its calls must come one at a time: timers
   started or stopped by several threads at once corrupt its data and crash
   the host. Two patterns keep OpenMP codes safe:
   - Time a parallel region from outside, on the thread that runs the
     serial code around it ("Compute" below). Its time is the region's
     wall-clock time, which is what a reader of the report wants.
   - Inside a region, call the timers only in a part that one thread runs:
     `masked` (`master` before OpenMP 5.1) or `single`, starting and
     stopping each timer within that part ("Checkpoint", "Log"). A `single`
     part ends at a barrier; after a `masked` part the other threads go on at
     once, so they must not call the timers there either.

   The report's title names the number of threads the region ran on. */
#include <omp.h>
#include <stdio.h>

#include "KivTiming.h"

enum { kSteps = 3 };

/* Stands in for real work: about `milliseconds` of wall-clock time on the
   calling thread. */
static double Work(int milliseconds) {
  const double end = omp_get_wtime() + milliseconds / 1000.0;
  double x = 1.0;
  while (omp_get_wtime() < end) x = x * 0.999 + 1.0;
  return x;
}

int main(int argc, char** argv) {
  const char* report = argc > 1 ? argv[1] : "openmp_host_timing.txt";
  double result = 0.0;
  int threads = 0;
  int step;
  char title[64];

  KivStartTiming();
  KivStartTimer("Setup");
  result += Work(3);
  KivStopTimer("Setup");

  KivStartTimer("Steps");
  for (step = 0; step < kSteps; ++step) {
    /* Around the region: only this thread calls the timers. */
    KivStartTimer("Compute");
#pragma omp parallel reduction(+ : result)
    {
      result += Work(4);
#pragma omp masked
      threads = omp_get_num_threads();
    }
    KivStopTimer("Compute");
  }
  KivStopTimer("Steps");

#pragma omp parallel reduction(+ : result)
  {
    result += Work(2);
    /* One thread writes the checkpoint; the others wait at the end of the
       single part. */
#pragma omp single
    {
      KivStartTimer("Checkpoint");
      result += Work(3);
      KivStopTimer("Checkpoint");
    }
    /* Only the primary thread runs this; the others go straight on. */
#pragma omp masked
    {
      KivStartTimer("Log");
      result += Work(3);
      KivStopTimer("Log");
    }
  }

  snprintf(title, sizeof title, "OpenMP host on %d threads", threads);
  KivReportElapsedTime(report, title, 1);
  return result > 0.0 ? 0 : 1;
}
