// Lookup, report and clear on large trees, per node visited, per listing
// line and per node destroyed.
#include <cstdint>
#include <cstdio>
#include <string>

#include "KivTiming.h"
#include "support/bench_trees.h"
#include "support/floor_ratios.h"

namespace {

using kiv::bench::BuildGroupedTree;

// The last-created name is the last node in pre-order, so the search visits
// every node, the root included.
void LookupLastName(benchmark::State& state) {
  const std::int64_t nodes = state.range(0);
  kiv::bench::UseScriptedClock();
  BuildGroupedTree(nodes);
  const std::string name = kiv::bench::LastNodeName(nodes);
  for (auto _ : state) {
    benchmark::DoNotOptimize(KivGetElapsedTime(name.c_str()));
  }
  if (KivGetElapsedTime(name.c_str()) <= 0.0) state.SkipWithError("not found");
  KivClearTiming();
  state.SetItemsProcessed((nodes + 1) * state.iterations());
}
BENCHMARK(LookupLastName)
    ->Name("Lookup/LastName")
    ->Arg(1000)
    ->Arg(100000)
    ->Apply(kiv::bench::Medians);

// One report of a tree whose every timer is listed; an item is one listing
// line (timers and "Unaccounted" lines, not the framing).
void ReportPerLine(benchmark::State& state) {
  constexpr std::int64_t kNodes = 100000;
  constexpr std::int64_t kFramingLines = 5;
  kiv::bench::UseScriptedClock();
  BuildGroupedTree(kNodes);
  const std::string path = kiv::bench::ScratchPath("report.txt");
  std::remove(path.c_str());
  KivReportElapsedTime(path.c_str(), "Bench", 0);
  const std::int64_t lines = kiv::bench::CountLines(path) - kFramingLines;
  if (lines < kNodes) state.SkipWithError("some timers were not listed");
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(path.c_str());
    state.ResumeTiming();
    KivReportElapsedTime(path.c_str(), "Bench", 0);
  }
  std::remove(path.c_str());
  KivClearTiming();
  state.SetItemsProcessed(lines * state.iterations());
}
BENCHMARK(ReportPerLine)
    ->Name("Report/PerLine")
    ->Apply(kiv::bench::Medians)
    ->Iterations(5);

void ClearPerNode(benchmark::State& state) {
  constexpr std::int64_t kNodes = 1000000;
  kiv::bench::UseScriptedClock();
  for (auto _ : state) {
    state.PauseTiming();
    BuildGroupedTree(kNodes);
    state.ResumeTiming();
    KivClearTiming();
  }
  state.SetItemsProcessed(kNodes * state.iterations());
}
BENCHMARK(ClearPerNode)
    ->Name("Clear/PerNode")
    ->Apply(kiv::bench::Medians)
    ->Iterations(3);

const bool kFigures[] = {
    kiv::bench::CompareWithTarget("Lookup/LastName/1000", 1.0),
    kiv::bench::CompareWithTarget("Lookup/LastName/100000", 1.0),
    kiv::bench::CompareWithFloor("Report/PerLine", "Floor/FlushedLineWrite", 1,
                                 1.15),
    kiv::bench::CompareWithTarget("Clear/PerNode", 2.5),
};

}  // namespace
