/* C code that a Python test host loads with ctypes: it opens and stops timers
   of its own through the library, inside whatever timer Python has open. */
#include <time.h>

#include "KivTiming.h"

#if defined(_WIN32)
#define KIV_TEST_EXPORT __declspec(dllexport)
#else
#define KIV_TEST_EXPORT __attribute__((visibility("default")))
#endif

/* About `milliseconds` of processor time, which a busy loop makes wall time. */
static double Work(int milliseconds) {
  const clock_t end = clock() + (clock_t)milliseconds * CLOCKS_PER_SEC / 1000;
  double x = 1.0;
  while (clock() < end) x = x * 0.999 + 1.0;
  return x;
}

/* Times "C solve" holding `steps` timers "C step" of about `milliseconds`
   each. Returns a value of the work so that it is not optimised away. */
KIV_TEST_EXPORT double KivTestSolveInC(int steps, int milliseconds) {
  double result = 0.0;
  int step;
  KivStartTimer("C solve");
  for (step = 0; step < steps; ++step) {
    KivStartTimer("C step");
    result += Work(milliseconds);
    KivStopTimer("C step");
  }
  KivStopTimer("C solve");
  return result;
}
