// Floors of the timer calls: one read of the clock the tick source uses, one
// read of the raw monotonic clock, and a pair of calls to empty functions of
// the entry points' shape in a shared library.
#include <time.h>

#include <chrono>

#include "support/empty_entry_points.h"
#include "support/floor_ratios.h"

namespace {

void SteadyClockNow(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::chrono::steady_clock::now());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SteadyClockNow)
    ->Name("Floor/SteadyClockNow")
    ->Apply(kiv::bench::Medians);

void ClockGettimeMonotonic(benchmark::State& state) {
  timespec now{};
  for (auto _ : state) {
    clock_gettime(CLOCK_MONOTONIC, &now);
    benchmark::DoNotOptimize(now);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ClockGettimeMonotonic)
    ->Name("Floor/ClockGettimeMonotonic")
    ->Apply(kiv::bench::Medians);

void EmptyCallPair(benchmark::State& state) {
  for (auto _ : state) {
    EmptyStartTimer("Solve");
    EmptyStopTimer("Solve");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EmptyCallPair)
    ->Name("Floor/EmptyCallPair")
    ->Apply(kiv::bench::Medians);

}  // namespace
