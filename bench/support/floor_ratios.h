// Figures of the benchmark suite set against their floors: each benchmark's
// median time per item is divided by the median time per item of a floor
// benchmark measured in the same run, so the ratio holds on a noisy machine.
#ifndef KIVTIMING_BENCH_SUPPORT_FLOOR_RATIOS_H_
#define KIVTIMING_BENCH_SUPPORT_FLOOR_RATIOS_H_

#include <benchmark/benchmark.h>

namespace kiv::bench {

// CompareWithFloor()
//
// After the run, prints the median time per item of `benchmark` divided by
// `floorItems` times that of `floor`, next to `targetRatio`. Names are the
// names the benchmarks were registered under. Returns true, so a file can
// register its figures in a namespace-scope initialiser.
bool CompareWithFloor(const char* benchmark, const char* floor,
                      double floorItems, double targetRatio);

// CompareWithMargin()
//
// After the run, prints the median time per item of `benchmark` minus that
// of `floor`, next to the most it may exceed the floor by, in nanoseconds.
bool CompareWithMargin(const char* benchmark, const char* floor,
                       double marginNanoseconds);

// CompareWithTarget()
//
// After the run, prints the median time per item of `benchmark` next to an
// absolute target in nanoseconds per item.
bool CompareWithTarget(const char* benchmark, double targetNanoseconds);

// Medians()
//
// The settings every benchmark of the suite runs with: real time, several
// repetitions, only their aggregates reported. Use as ->Apply(Medians).
void Medians(benchmark::internal::Benchmark* bench);

// RunBenchmarks()
//
// The whole main: runs the benchmarks selected by the command line, then
// prints the table of figures against floors and targets.
int RunBenchmarks(int argc, char** argv);

}  // namespace kiv::bench

#endif  // KIVTIMING_BENCH_SUPPORT_FLOOR_RATIOS_H_
