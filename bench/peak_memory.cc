// Peak resident memory per recorded timer: starts and stops a number of
// timers at depth 1 (a million unless the first argument says otherwise) and
// prints the growth of the peak resident set size per timer.
//
//   kivtiming_peak_memory [pairs]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "KivTiming.h"

namespace {

constexpr long kTargetBytesPerTimer = 80;

long PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;  // Linux reports kilobytes
}

}  // namespace

int main(int argc, char** argv) {
  const long pairs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
  if (pairs <= 0) {
    std::fprintf(stderr, "usage: %s [pairs]\n", argv[0]);
    return 2;
  }
  KivStartTiming();
  const long before = PeakResidentBytes();
  // Names of at most 15 bytes, all different.
  char name[16];
  for (long i = 0; i < pairs; ++i) {
    std::snprintf(name, sizeof name, "Step%ld", i % 100000000L);
    KivStartTimer(name);
    KivStopTimer(name);
  }
  const long after = PeakResidentBytes();
  KivClearTiming();

  const double perTimer =
      static_cast<double>(after - before) / static_cast<double>(pairs);
  std::printf(
      "Peak memory: %ld timers at depth 1, peak RSS %.1f MiB -> %.1f MiB\n",
      pairs, before / 1048576.0, after / 1048576.0);
  std::printf("%-34s %8.1f bytes/timer  target %ld  %s\n",
              "Memory/PeakPerTimer", perTimer, kTargetBytesPerTimer,
              perTimer <= kTargetBytesPerTimer ? "met" : "MISSED");
  return 0;
}
