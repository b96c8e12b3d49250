// Reports that the library writes inside a time loop, on several ranks, and
// how their file's later blocks settle which timer held each block's last
// lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "kivreport/support/command_runner.h"
#include "kivreport/support/report_text.h"
#include "read/report_parser.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using kiv::test_support::SetTick;

class WrittenMidRunTest : public kiv::test_support::RegistryTest {
 protected:
  // One rank: Main holding Setup, then Loop with `steps` steps of three
  // kernels (K1 of 2 to 4 ms, K2 of 20 ms, a halo exchange of a few ms);
  // every fifth step reports inside the step, after K1, and after the
  // step; a final report once every timer has stopped. No report clears.
  static void RecordRank(const std::string& path, int rank, int steps) {
    KivClearTiming();
    KivStartTiming();
    std::int32_t tick = 0;
    auto start = [&](const char* name, std::int32_t ticks) {
      SetTick(tick);
      KivStartTimer(name);
      tick += ticks;
    };
    auto stop = [&](const char* name) {
      SetTick(tick);
      KivStopTimer(name);
    };
    auto report = [&](const char* title) {
      SetTick(tick);
      KivReportElapsedTime(path.c_str(), title, 0);
    };
    start("Main", 1);
    start("Setup", 200 + rank);
    stop("Setup");
    start("Loop", 0);
    for (int step = 0; step < steps; ++step) {
      start("Step", 1);
      start("K1", 2 + (step + rank) % 3);
      stop("K1");
      if (step % 5 == 2) report("Inside the step");
      start("K2", 20);
      stop("K2");
      start("Halo", 2 + rank % 4);
      stop("Halo");
      tick += 1;
      stop("Step");
      if (step % 5 == 4) report("After the step");
    }
    stop("Loop");
    stop("Main");
    report("Done");
  }
};

// Where each entry is in the tree, by the names of the entries above it
// ("?" for a placeholder).
std::string PathOf(const Block& block, std::size_t index) {
  std::string path;
  for (std::int32_t i = static_cast<std::int32_t>(index); i >= 0;
       i = block.entries[static_cast<std::size_t>(i)].parent) {
    const Entry& entry = block.entries[static_cast<std::size_t>(i)];
    path = (IsListed(entry) ? std::string(entry.name) : "?") +
           (path.empty() ? "" : "/" + path);
  }
  return path;
}

TEST_F(WrittenMidRunTest, ReadsBlocksInsideTheStepByTheLaterBlocks) {
  constexpr int kRanks = 8;
  std::size_t blocks = 0, exact = 0;
  for (int rank = 0; rank < kRanks; ++rank) {
    const std::string path = ReportPath("rank" + std::to_string(rank) + ".txt");
    RecordRank(path, rank, 20);
    Warnings warnings;
    const std::string text = test_support::ReadWholeFile(path);
    const std::vector<Block> read = ParseReportText(text, path, warnings);
    ASSERT_EQ(read.size(), 9u);
    for (std::size_t b = 0; b < read.size(); ++b) {
      const Block& block = read[b];
      SCOPED_TRACE("rank " + std::to_string(rank) + " block " +
                   std::to_string(b + 1) + " '" + std::string(block.title) +
                   "'");
      const bool done = b + 1 == read.size();
      const bool inside = block.title == "Inside the step";
      // While Main and Loop run, each listed step is a child of the
      // running Loop under the running Main, and in a block inside the step
      // its K1 is the running step's.
      bool right = block.writtenWhileRunning == !done;
      std::size_t runningK1 = 0;
      for (std::size_t i = 0; i < block.entries.size(); ++i) {
        const Entry& entry = block.entries[i];
        if (!IsListed(entry)) continue;
        const std::string where = PathOf(block, i);
        right = right && !entry.placementInDoubt;
        if (entry.name == "Main" || entry.name == "Loop") {
          right = right && done &&
                  where == (entry.name == "Main" ? "Main" : "Main/Loop");
        } else if (entry.name == "Step") {
          right = right && where == (done ? "Main/Loop/Step" : "?/?/Step");
        } else if (entry.name == "Setup") {
          right = right && where == (done ? "Main/Setup" : "?/Setup");
        } else if (where == "?/?/?/K1") {
          ++runningK1;
        } else {
          right = right && where == (done ? "Main/Loop/Step/" : "?/?/Step/") +
                                        std::string(entry.name);
        }
      }
      right = right && runningK1 == (inside ? 1u : 0u);
      ++blocks;
      if (right) ++exact;
      if (!right) {
        std::string tree;
        for (std::size_t i = 0; i < block.entries.size(); ++i) {
          tree += PathOf(block, i) +
                  (block.entries[i].placementInDoubt ? " ~" : "") + "\n";
        }
        ADD_FAILURE() << tree;
      }
    }
    // Each block's own warning says that timers ran; none names a line as
    // in doubt, as the later blocks settle them all.
    for (const Diagnostic& d : warnings) {
      EXPECT_EQ(d.concern, Concern::kRunningTimers) << FormatDiagnostic(d);
      EXPECT_EQ(d.message.find("may belong"), std::string::npos)
          << FormatDiagnostic(d);
    }
  }
  EXPECT_EQ(exact, blocks);
}

}  // namespace
}  // namespace kivreport
