/* The public header compiles as C89 (ISO C90) with pedantic errors: the
 * oldest C that a host of the library may still be written in. */
#include "KivTiming.h"

void HeaderIsC89CallsEveryEntryPoint(void);

void HeaderIsC89CallsEveryEntryPoint(void) {
  double seconds;
  KivStartTiming();
  KivStartTimer("Solve");
  KivStopTimer("Solve");
  seconds = KivGetElapsedTime("Solve");
  (void)seconds;
  KivReportElapsedTime("timing.txt", "C89 host", 0);
  KivStopTiming();
  KivClearTiming();
}
