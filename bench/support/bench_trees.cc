// Scripted trees and scratch files of the tree benchmarks.
#include "support/bench_trees.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "KivTiming.h"
#include "platform/tick_source.h"

namespace kiv::bench {
namespace {

// Counts the depth-1 timer itself, so a full group is one parent and nine leaves.
constexpr std::int64_t kGroupSize = 10;

// Keeps counting across trees: neither UseScriptedClock() nor BuildGroupedTree() resets it.
std::int32_t scriptedTick = 0;

std::int32_t AdvancingTick() { return scriptedTick += 5; }

std::string NodeName(std::int64_t index) { return "N" + std::to_string(index); }

}  // namespace

void UseScriptedClock() { SetTickSourceForTesting(&AdvancingTick); }

void BuildGroupedTree(std::int64_t nodes) {
  // The clear comes first because it also switches recording off unless KIV_ENABLE_TIMING_ANALYSIS
  // is set; in the other order the tree could stay empty.
  KivClearTiming();
  KivStartTiming();
  std::int64_t index = 0;
  while (index < nodes) {
    const std::string group = NodeName(index++);
    KivStartTimer(group.c_str());
    // Starts at 1 because the group has taken one index. With 12 nodes, N0 holds N1 to N9 and N10
    // holds only N11.
    for (std::int64_t i = 1; i < kGroupSize && index < nodes; ++i) {
      const std::string leaf = NodeName(index++);
      KivStartTimer(leaf.c_str());
      KivStopTimer(leaf.c_str());
    }
    KivStopTimer(group.c_str());
  }
}

// Needs at least one node, since 0 would give "N-1".
std::string LastNodeName(std::int64_t nodes) { return NodeName(nodes - 1); }

std::string ScratchPath(const std::string& leaf) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("kivtiming-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return (folder / leaf).string();
}

// Counts newline characters, so a last line without one is left out.
std::int64_t CountLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::count(std::istreambuf_iterator<char>(in),
                    std::istreambuf_iterator<char>(), '\n');
}

}  // namespace kiv::bench
