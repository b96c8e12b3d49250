// Start/stop pairs through the exported entry points, with recording off and
// on, against the floors of clock_floor_bench.cc.
#include <cstdint>
#include <cstdlib>

#include "KivTiming.h"
#include "support/floor_ratios.h"

namespace {

// Recording-on benchmarks clear the tree before it reaches this many nodes,
// with the clock paused.
constexpr std::int64_t kNodesBeforeClear = 99999;
constexpr std::int64_t kGrowingNodes = 1000000;

void StartRecording() {
  // A fresh registry whose switch only KivStartTiming() sets.
  unsetenv("KIV_ENABLE_TIMING_ANALYSIS");
  KivClearTiming();
  KivStartTiming();
}

void StopRecording() {
  unsetenv("KIV_ENABLE_TIMING_ANALYSIS");
  KivClearTiming();
  KivStopTiming();
}

// `recording`: whether the tree grows and has to be cleared on the way.
void PairAtDepth1(benchmark::State& state, bool recording) {
  std::int64_t nodes = 0;
  for (auto _ : state) {
    KivStartTimer("Solve");
    KivStopTimer("Solve");
    if (recording && ++nodes == kNodesBeforeClear) {
      state.PauseTiming();
      StartRecording();
      nodes = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// Three timers nested in one another; an item is one of the three pairs.
void PairInNestOfThree(benchmark::State& state, bool recording) {
  std::int64_t nodes = 0;
  for (auto _ : state) {
    KivStartTimer("Solve");
    KivStartTimer("Assemble");
    KivStartTimer("Elements");
    KivStopTimer("Elements");
    KivStopTimer("Assemble");
    KivStopTimer("Solve");
    if (recording && (nodes += 3) >= kNodesBeforeClear) {
      state.PauseTiming();
      StartRecording();
      nodes = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(3 * state.iterations());
}

void OffPairAtDepth1(benchmark::State& state) {
  StopRecording();
  PairAtDepth1(state, false);
}
BENCHMARK(OffPairAtDepth1)
    ->Name("Off/PairAtDepth1")
    ->Apply(kiv::bench::Medians);

void OffPairInNestOfThree(benchmark::State& state) {
  StopRecording();
  PairInNestOfThree(state, false);
}
BENCHMARK(OffPairInNestOfThree)
    ->Name("Off/PairInNestOfThree")
    ->Apply(kiv::bench::Medians);

void OnPairAtDepth1(benchmark::State& state) {
  StartRecording();
  PairAtDepth1(state, true);
  StopRecording();
}
BENCHMARK(OnPairAtDepth1)->Name("On/PairAtDepth1")->Apply(kiv::bench::Medians);

void OnPairInNestOfThree(benchmark::State& state) {
  StartRecording();
  PairInNestOfThree(state, true);
  StopRecording();
}
BENCHMARK(OnPairInNestOfThree)
    ->Name("On/PairInNestOfThree")
    ->Apply(kiv::bench::Medians);

// One iteration grows a fresh tree to a million timers at depth 1, never
// cleared on the way.
void OnPairGrowingToAMillion(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    StartRecording();
    state.ResumeTiming();
    for (std::int64_t i = 0; i < kGrowingNodes; ++i) {
      KivStartTimer("Step");
      KivStopTimer("Step");
    }
  }
  StopRecording();
  state.SetItemsProcessed(kGrowingNodes * state.iterations());
}
BENCHMARK(OnPairGrowingToAMillion)
    ->Name("On/PairGrowingToAMillion")
    ->Apply(kiv::bench::Medians)
    ->Iterations(3);

const bool kFigures[] = {
    kiv::bench::CompareWithFloor("Off/PairAtDepth1", "Floor/EmptyCallPair", 1,
                                 1.1),
    kiv::bench::CompareWithFloor("Off/PairInNestOfThree", "Floor/EmptyCallPair",
                                 1, 1.1),
    kiv::bench::CompareWithFloor("On/PairAtDepth1", "Floor/SteadyClockNow", 2,
                                 1.1),
    kiv::bench::CompareWithFloor("On/PairInNestOfThree", "Floor/SteadyClockNow",
                                 2, 1.1),
    kiv::bench::CompareWithFloor("On/PairGrowingToAMillion",
                                 "Floor/SteadyClockNow", 2, 1.3),
};

}  // namespace
