// Peak resident memory per recorded timer, for two shapes of tree, each
// measured in a process of its own so that one shape's peak does not hide
// the other's:
//
//   flat   timers started and stopped at depth 1 (a million by default);
//   steps  steps (10,000 by default), each a timer holding 10 kernels that
//          each hold 2 timers: 31 timers a step, as a time-stepping code
//          records them.
//
//   kivtiming_peak_memory              both shapes, default sizes
//   kivtiming_peak_memory <pairs>      the flat shape with <pairs> timers
//   kivtiming_peak_memory steps <n>    the steps shape with <n> steps
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KivTiming.h"

namespace {

constexpr long kFlatTargetBytesPerTimer = 42;
constexpr long kStepsTargetBytesPerTimer = 42;
constexpr long kKernelsPerStep = 10;
constexpr long kTimersPerStep = 1 + kKernelsPerStep * 3;

long PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;  // Linux reports kilobytes
}

void PrintFigure(const char* figure, const char* shape, long timers,
                 long before, long after, long target) {
  const double perTimer =
      static_cast<double>(after - before) / static_cast<double>(timers);
  std::printf("Peak memory: %ld timers, %s, peak RSS %.1f MiB -> %.1f MiB\n",
              timers, shape, before / 1048576.0, after / 1048576.0);
  std::printf("%-34s %8.1f bytes/timer  target %ld  %s\n", figure, perTimer,
              target, perTimer <= static_cast<double>(target) ? "met" : "MISSED");
  std::fflush(stdout);
}

void MeasureFlat(long pairs) {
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
  PrintFigure("Memory/PeakPerTimer", "at depth 1", pairs, before, after,
              kFlatTargetBytesPerTimer);
}

void MeasureSteps(long steps) {
  static const char* const kKernels[kKernelsPerStep] = {
      "Fluxes",  "Sources", "Boundary", "Gradient", "Limiter",
      "Viscous", "Update",  "Residual", "Halo",     "Output"};
  KivStartTiming();
  const long before = PeakResidentBytes();
  for (long step = 0; step < steps; ++step) {
    KivStartTimer("Step");
    for (const char* kernel : kKernels) {
      KivStartTimer(kernel);
      KivStartTimer("Compute");
      KivStopTimer("Compute");
      KivStartTimer("Exchange");
      KivStopTimer("Exchange");
      KivStopTimer(kernel);
    }
    KivStopTimer("Step");
  }
  const long after = PeakResidentBytes();
  KivClearTiming();
  PrintFigure("Memory/PeakPerTimerInSteps", "10 kernels of 2 timers a step",
              steps * kTimersPerStep, before, after, kStepsTargetBytesPerTimer);
}

// Runs `measure` with `count` in a child process and waits for it.
bool MeasureInChild(void (*measure)(long), long count) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    measure(count);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [pairs | steps <steps>]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    const bool flat = MeasureInChild(&MeasureFlat, 1000000);
    const bool steps = MeasureInChild(&MeasureSteps, 10000);
    return flat && steps ? 0 : 1;
  }
  const bool stepsShape = std::strcmp(argv[1], "steps") == 0;
  if (stepsShape && argc != 3) return Usage(argv[0]);
  if (!stepsShape && argc != 2) return Usage(argv[0]);
  const long count = std::strtol(argv[stepsShape ? 2 : 1], nullptr, 10);
  if (count <= 0) return Usage(argv[0]);
  if (stepsShape) {
    MeasureSteps(count);
  } else {
    MeasureFlat(count);
  }
  return 0;
}
