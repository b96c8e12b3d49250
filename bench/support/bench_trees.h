// Trees for the tree benchmarks, built through the timer entry points with a
// scripted clock, and a scratch folder for their report files.
#ifndef KIVTIMING_BENCH_SUPPORT_BENCH_TREES_H_
#define KIVTIMING_BENCH_SUPPORT_BENCH_TREES_H_

#include <cstdint>
#include <string>

namespace kiv::bench {

// UseScriptedClock()
//
// Installs a tick source that advances five ticks on every read, so every
// timer of a built tree measures more than the untimed threshold.
void UseScriptedClock();

// BuildGroupedTree()
//
// Clears the timing data, switches recording on and records `nodes` timers:
// groups of one timer at depth 1 holding up to nine at depth 2. Timer k (from
// 0, in order of opening) is named "N<k>", so the last one is the last node
// in pre-order.
void BuildGroupedTree(std::int64_t nodes);

// The name BuildGroupedTree() gives its last timer.
std::string LastNodeName(std::int64_t nodes);

// ScratchPath()
//
// A path in a folder of this process under the temporary directory.
std::string ScratchPath(const std::string& leaf);

// Lines in the file at `path`; 0 when it cannot be read.
std::int64_t CountLines(const std::string& path);

}  // namespace kiv::bench

#endif  // KIVTIMING_BENCH_SUPPORT_BENCH_TREES_H_
