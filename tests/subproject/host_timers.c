/*
 * Records one timer around a busy loop, appends the report and discards the data.
 */
#include "host_timers.h"

#include "KivTiming.h"

void HostTimedWork(const char* fileName) {
  /* Volatile keeps the compiler from removing the loop. */
  volatile double x = 0.0;
  long i;
  KivStartTiming();
  KivStartTimer("Host work");
  for (i = 0; i < 1000000; ++i) x += 1e-9;
  KivStopTimer("Host work");
  KivReportElapsedTime(fileName, "Host library", 1);
}
