/* A host started with KIV_ENABLE_TIMING_ANALYSIS in its environment: it never
   calls KivStartTiming, yet its timers record, whatever the variable's value
   (an empty one included), also in the fresh registry after a clear. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "KivTiming.h"

/* A few milliseconds of work: enough processor time, which is also at least
   as much wall time. */
static volatile double sink;
static void Work(void) {
  const clock_t end = clock() + 5 * CLOCKS_PER_SEC / 1000;
  double x = 0.0;
  while (clock() < end) {
    for (int i = 0; i < 1000; ++i) x += (double)i * 1e-9;
  }
  sink = x;
}

static double TimedWork(void) {
  KivStartTimer("Work");
  Work();
  KivStopTimer("Work");
  return KivGetElapsedTime("Work");
}

int main(void) {
  const double first = TimedWork();
  KivClearTiming();
  const double afterClear = TimedWork();
  printf("env_host: %g s, after clearing %g s\n", first, afterClear);
  return first >= 0.002 && afterClear >= 0.002 ? EXIT_SUCCESS : EXIT_FAILURE;
}
