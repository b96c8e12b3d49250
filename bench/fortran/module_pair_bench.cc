// Start/stop pairs through the Fortran module against the same pairs made
// from C, side by side in one run, with recording off and on.
#include <cstdint>
#include <cstdlib>

#include "KivTiming.h"
#include "fortran/module_pairs.h"
#include "support/floor_ratios.h"

namespace {

// Pairs per call of a loop; the recording-on benchmarks clear the tree every
// this many batches (with the clock paused), before it reaches 100,000 nodes.
constexpr std::int64_t kBatch = 1000;
constexpr std::int64_t kBatchesBeforeClear = 99;

// The C host's loop, of the same shape as the module's.
__attribute__((noinline)) void CPairsOfLiteral(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) {
    KivStartTimer("Solve");
    KivStopTimer("Solve");
  }
}

// A fresh registry, recording switched on by KivStartTiming() alone or off.
void FreshRegistry(bool recording) {
  unsetenv("KIV_ENABLE_TIMING_ANALYSIS");
  KivClearTiming();
  if (recording) KivStartTiming();
}

void Pairs(benchmark::State& state, void (*loop)(std::int64_t),
           bool recording) {
  FreshRegistry(recording);
  std::int64_t batches = 0;
  for (auto _ : state) {
    loop(kBatch);
    if (recording && ++batches == kBatchesBeforeClear) {
      state.PauseTiming();
      FreshRegistry(true);
      batches = 0;
      state.ResumeTiming();
    }
  }
  FreshRegistry(false);
  state.SetItemsProcessed(kBatch * state.iterations());
}

BENCHMARK_CAPTURE(Pairs, COff, CPairsOfLiteral, false)
    ->Name("Module/COffPair")
    ->Apply(kiv::bench::Medians);
BENCHMARK_CAPTURE(Pairs, Off, ModulePairsOfLiteral, false)
    ->Name("Module/OffPair")
    ->Apply(kiv::bench::Medians);
BENCHMARK_CAPTURE(Pairs, OffPadded, ModulePairsOfPaddedName, false)
    ->Name("Module/OffPairOfPaddedName")
    ->Apply(kiv::bench::Medians);
BENCHMARK_CAPTURE(Pairs, COn, CPairsOfLiteral, true)
    ->Name("Module/COnPair")
    ->Apply(kiv::bench::Medians);
BENCHMARK_CAPTURE(Pairs, On, ModulePairsOfLiteral, true)
    ->Name("Module/OnPair")
    ->Apply(kiv::bench::Medians);
BENCHMARK_CAPTURE(Pairs, OnPadded, ModulePairsOfPaddedName, true)
    ->Name("Module/OnPairOfPaddedName")
    ->Apply(kiv::bench::Medians);

const bool kFigures[] = {
    kiv::bench::CompareWithFloor("Module/OffPair", "Module/COffPair", 1, 3.0),
    kiv::bench::CompareWithFloor("Module/OffPairOfPaddedName",
                                 "Module/COffPair", 1, 3.0),
    kiv::bench::CompareWithMargin("Module/OnPair", "Module/COnPair", 10.0),
    kiv::bench::CompareWithMargin("Module/OnPairOfPaddedName",
                                  "Module/COnPair", 10.0),
};

}  // namespace
