// The views over merged call paths: deep trees, the summary and the diff.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kivreport/support/report_text.h"
#include "model/call_paths.h"
#include "model/hidden_time.h"
#include "read/tree_builder.h"
#include "views/diff/diff_writers.h"
#include "views/show/show_view.h"
#include "views/summary/summary_writers.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using ::testing::ElementsAre;
using test_support::ParseOrFail;

// A loop that timed Assemble three times inside Solve.
const std::vector<std::string> kLoopListing = {
    "  Solve: 4",        "    Assemble: 1",    "    Assemble: 1.5",
    "    Assemble: 0.5", "    Unaccounted: 1", "  Write: 1",
};

// ---- Trees of any depth ----

TEST(CallPathTable, HandlesDeepTreesWithoutRecursion) {
  // The entries go straight to the builder, without report text in between.
  Block block;
  Warnings warnings;
  TreeBuilder builder(block, "deep", warnings);
  // Deep enough to overflow any call stack that followed the tree.
  constexpr std::int32_t kDepth = 300000;
  // Each line lies one level below the one before it, so the tree is a single chain.
  for (std::int32_t depth = 1; depth <= kDepth; ++depth) {
    EntryLine line;
    line.depth = depth;
    line.name = "Level";
    line.seconds = 1.0;
    builder.Add(line, static_cast<std::uint64_t>(depth));
  }
  // Ends the build; `block` is read only after this.
  builder.Finish();
  ASSERT_EQ(block.entries.size(), static_cast<std::size_t>(kDepth));
  const CallPathTable paths(block);
  // The last path runs through the whole chain, one name per level.
  EXPECT_EQ(paths.paths().back().length, kDepth);
  // Each order has to cope with the depth on its own. With 0.0 and 0 as the other options no row
  // is dropped.
  for (SortKey key : {SortKey::kTotal, SortKey::kName, SortKey::kTree}) {
    EXPECT_EQ(BuildSummary(paths, {key, 0.0, 0}).size(),
              static_cast<std::size_t>(kDepth));
  }
  // Compared with itself, each path finds its partner, so the rows do not double.
  EXPECT_EQ(BuildDiff(paths, paths).size(), static_cast<std::size_t>(kDepth));
  // Each level's only child takes up its full 1 s, so there is no hidden time to add as an entry.
  EXPECT_EQ(WithHiddenTime(block).entries.size(),
            static_cast<std::size_t>(kDepth));
  EXPECT_EQ(ArrangeBlock(block, {SortKey::kName, 0.0, 0}).entries.size(),
            static_cast<std::size_t>(kDepth));
}

// ---- Summary ----

TEST(Summary, ListsCountTotalMeanMinMaxAndShareByTotal) {
  // Assemble merges three calls: 1 + 1.5 + 0.5 = 3 s, with a mean of 1 s. Solve keeps 4 - 3 = 1 s
  // for itself. The share is that of the parent's total, 3 / 4 = 75%, and at the top that of all
  // roots together, 4 / 5 = 80%.
  const ReportFile file = ParseOrFail(BlockText("Run", kLoopListing));
  const CallPathTable paths(file.blocks[0]);
  std::ostringstream out;
  WriteSummaryTable(paths, BuildSummary(paths), out);
  EXPECT_EQ(out.str(),
            "Path            Count  Total s  Self s    Mean s  Min s  Max s  "
            "Share  Note\n"
            "Solve               1    4.000   1.000  4.000000  4.000  4.000  "
            "80.0%\n"
            "Solve/Assemble      3    3.000   3.000  1.000000  0.500  1.500  "
            "75.0%\n"
            "Write               1    1.000   1.000  1.000000  1.000  1.000  "
            "20.0%\n");
}

// ---- Diff ----

TEST(Diff, ComparesTotalsPerPathLargestChangeFirst) {
  // The size of the change sets the order, whatever its sign, so Read's +0.5 comes after Write's
  // -1. Assemble's three old calls count as one total of 3 s, which gives 2.5 / 3 = 0.833. Write
  // and Read each lack a side and get a note in place of a ratio.
  const ReportFile before = ParseOrFail(BlockText("Run", kLoopListing));
  const ReportFile after = ParseOrFail(
      BlockText("Run", {"  Solve: 3", "    Assemble: 2.5", "  Read: 0.5"}));
  const CallPathTable oldPaths(before.blocks[0]);
  const CallPathTable newPaths(after.blocks[0]);
  std::ostringstream out;
  // std::nullopt stands for no growth limit.
  WriteDiffTable({oldPaths, newPaths, BuildDiff(oldPaths, newPaths),
                  std::nullopt},
                 out);
  EXPECT_EQ(out.str(),
            "Path            Old s  New s  Delta s                   Ratio\n"
            "Solve           4.000  3.000   -1.000                  0.750x\n"
            "Write           1.000      -   -1.000  possibly hidden in new\n"
            "Solve/Assemble  3.000  2.500   -0.500                  0.833x\n"
            "Read                -  0.500   +0.500  possibly hidden in old\n");
}

// X has the same name and time on both sides, but a path is matched from the root down: A/X and
// B/X are different paths. That leaves four rows, two from each side.
TEST(Diff, DoesNotMatchAChildWhoseParentIsUnmatched) {
  const ReportFile before =
      ParseOrFail(BlockText("Run", {"  A: 1", "    X: 1"}));
  const ReportFile after =
      ParseOrFail(BlockText("Run", {"  B: 1", "    X: 1"}));
  const CallPathTable oldPaths(before.blocks[0]);
  const CallPathTable newPaths(after.blocks[0]);
  const std::vector<DiffRow> rows = BuildDiff(oldPaths, newPaths);
  ASSERT_EQ(rows.size(), 4u);
  for (const DiffRow& row : rows) {
    // A negative index means that the side lacks the path.
    EXPECT_TRUE(row.oldPath < 0 || row.newPath < 0);
  }
}

}  // namespace
}  // namespace kivreport
