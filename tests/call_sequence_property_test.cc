/*
 * Runs generated call sequences on the library and on a reference model, and reports where the two
 * differ. The seed decides the sequence, so a failing one can be replayed by itself. The first
 * test compares through one ModelRunner that serves all its seeds; the second runs the same
 * generator on the model alone, to show that the sequences reach deep trees and written reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/call_sequence.h"
#include "model/model_runner.h"
#include "support/registry_fixture.h"

namespace kiv {
namespace {

using model::Call;
using model::CallKind;

class CallSequenceProperty : public test_support::RegistryTest {
 protected:
  // Seeds 1 to kSeeds, or only KIVTIMING_SEED when it is set, to replay one.
#ifdef KIVTIMING_PROPERTY_SEQUENCES
  static constexpr std::uint64_t kSeeds = KIVTIMING_PROPERTY_SEQUENCES;
#else
  static constexpr std::uint64_t kSeeds = 10000;
#endif
  static constexpr std::size_t kCallsPerSequence = 200;
};

TEST_F(CallSequenceProperty, LibraryMatchesTheModelForFixedSeeds) {
  std::uint64_t first = 1;
  std::uint64_t last = kSeeds;
  // Both bounds become the given seed, so the loop runs once. Text that is not a number reads as 0
  // and runs seed 0.
  if (const char* only = std::getenv("KIVTIMING_SEED")) {
    first = last = std::strtoull(only, nullptr, 10);
  }
  const std::string folder = ReportPath("files");
  std::filesystem::create_directory(folder);
  model::ModelRunner runner(folder);
  std::uint64_t calls = 0;
  int failures = 0;
  // Stops at the third differing seed, so a broad break does not print thousands of messages.
  for (std::uint64_t seed = first; seed <= last && failures < 3; ++seed) {
    model::SeededChoices choices(seed);
    const std::vector<Call> sequence =
        model::GenerateCalls(choices, kCallsPerSequence);
    calls += sequence.size();
    const std::string difference = runner.Run(sequence);
    if (!difference.empty()) {
      ++failures;
      ADD_FAILURE() << "seed " << seed
                    << " (replay with KIVTIMING_SEED=" << seed
                    << "): " << difference;
    }
  }
  std::printf("checked %llu sequences, %llu calls\n",
              static_cast<unsigned long long>(last - first + 1),
              static_cast<unsigned long long>(calls));
}

// The generator must reach the states the property is about, or a pass
// would mean little.
TEST_F(CallSequenceProperty, SequencesReachDeepTreesWrapsAndReports) {
  std::size_t deepest = 0, widest = 0, blocks = 0, negative = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    model::SeededChoices choices(seed);
    // A fresh state for each seed: nothing left open by one sequence deepens the next.
    model::ModelState state;
    for (const Call& call : model::GenerateCalls(choices, kCallsPerSequence)) {
      if (model::ModelRunner::RunOnModel(call, state) < 0) ++negative;
      deepest = std::max(deepest, state.open.size());
      widest = std::max(widest, state.nodes.size());
      if (call.kind == CallKind::kReport && state.files[0]) ++blocks;
    }
  }
  std::printf("deepest %zu widest %zu blocks %zu negative %zu\n", deepest,
              widest, blocks, negative);
  // Lower bounds over all 200 seeds together: a single sequence with 8 open entries meets the
  // first.
  EXPECT_GE(deepest, 8u);
  EXPECT_GE(widest, 30u);
  EXPECT_GE(blocks, 100u);
  EXPECT_GE(negative, 1u);
}

}  // namespace
}  // namespace kiv
