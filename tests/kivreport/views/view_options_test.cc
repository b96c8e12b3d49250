// Sorting and trimming in summary and show.
#include "views/view_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivreport/support/report_text.h"
#include "model/call_paths.h"
#include "views/show/show_view.h"
#include "views/summary/summary_view.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using test_support::ParseOrFail;
using test_support::TreeLines;

// Keys that order the paths differently: B is the largest in total, B/z in
// self time, A/y in count, and A (twice) leaves its mean below C's.
const std::vector<std::string> kListing = {
    "  B: 6",     "    z: 5",    "  A: 4", "    y: 0.5", "    y: 0.5",
    "    y: 0.5", "    x: 0.25", "  C: 3", "  A: 1",
};

// Rows stand for merged paths: the two A entries give 4 + 1 = 5 s in total, a count of 2, a mean
// of 2.5 s and a maximum of 4 s. Self time is the total less the children, so A has 5 - 1.75 =
// 3.25 s and B only 6 - 5 = 1 s. Equal keys keep the order of the listing, as B, B/z, A/x and C do
// with a count of 1.
TEST(SummaryOrder, SortsByTheKeyAskedForAndKeepsParentsLinked) {
  const ReportFile file = ParseOrFail(BlockText("Run", kListing));
  const CallPathTable paths(file.blocks[0]);
  const struct {
    SortKey key;
    std::vector<std::string> order;
  } cases[] = {
      // A's 5 s tie with B/z, which came first.
      {SortKey::kTotal, {"B", "B/z", "A", "C", "A/y", "A/x"}},
      {SortKey::kSelf, {"B/z", "A", "C", "A/y", "B", "A/x"}},
      {SortKey::kCount, {"A/y", "A", "B", "B/z", "A/x", "C"}},
      {SortKey::kMean, {"B", "B/z", "C", "A", "A/y", "A/x"}},
      {SortKey::kMax, {"B", "B/z", "A", "C", "A/y", "A/x"}},
      {SortKey::kName, {"A", "A/x", "A/y", "B", "B/z", "C"}},
      {SortKey::kTree, {"B", "B/z", "A", "A/y", "A/x", "C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // A share of 0.0 and a depth of 0 switch trimming off, so all six paths must come back.
    const std::vector<SummaryRow> rows = BuildSummary(paths, {c.key, 0.0, 0});
    std::vector<std::string> order;
    for (const SummaryRow& row : rows) {
      order.push_back(paths.PathText(row.path, "/"));
      const std::int32_t parent =
          paths.paths()[static_cast<std::size_t>(row.path)].parent;
      // This has to stop the test on a mismatch, because a negative parentRow would become a huge
      // index below.
      ASSERT_EQ(parent < 0, row.parentRow < 0);
      if (parent >= 0) {
        // parentRow counts in the sorted rows, not in the path table. By self time B/z is row 0
        // and its parent B only row 4, so a parent may come after its child.
        EXPECT_EQ(rows[static_cast<std::size_t>(row.parentRow)].path, parent);
      }
    }
    EXPECT_THAT(order, ElementsAreArray(c.order));
  }
}

// The limit is a share of the 14 s at top level and applies to merged totals. 25 % are 3.5 s,
// which drops C (3 s); 40 % are 5.6 s, which drops B/z and A (5 s each) as well. At 100 % no path
// reaches the limit, and an empty result is valid.
TEST(SummaryOrder, LeavesOutSmallAndDeepPathsWithEverythingBelow) {
  const ReportFile file = ParseOrFail(BlockText("Run", kListing));
  const CallPathTable paths(file.blocks[0]);
  const struct {
    double minShare;
    std::int32_t depth;
    std::vector<std::string> kept;
  } cases[] = {
      {0.0, 1, {"B", "A", "C"}},
      // 5 % of the 14 s are 0.7 s: A/x (0.25 s) goes, A/y (1.5 s) stays.
      {5.0, 0, {"B", "B/z", "A", "C", "A/y"}},
      {25.0, 0, {"B", "B/z", "A"}},
      {40.0, 0, {"B"}},
      {30.0, 1, {"B", "A"}},
      {100.0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.minShare << "% " << c.depth);
    std::vector<std::string> kept;
    for (const SummaryRow& row :
         BuildSummary(paths, {SortKey::kTotal, c.minShare, c.depth})) {
      kept.push_back(paths.PathText(row.path, "/"));
    }
    EXPECT_THAT(kept, ElementsAreArray(c.kept));
  }
}

// Here entries are not merged: both A entries stay apart, and each y is held against the limit
// alone. That is why 10 % (1.4 s) removes all three, although together they have 1.5 s.
TEST(ArrangeBlock, SortsSiblingsAndTrimsTheTree) {
  const ReportFile file = ParseOrFail(BlockText("Run", kListing));
  const Block& block = file.blocks[0];
  EXPECT_THAT(TreeLines(ArrangeBlock(block, {SortKey::kTree, 0.0, 0})),
              ElementsAreArray(TreeLines(block)));
  EXPECT_THAT(TreeLines(ArrangeBlock(block, {SortKey::kTotal, 0.0, 0})),
              ElementsAre("B=6", "  z=5", "A=4", "  y=0.5", "  y=0.5",
                          "  y=0.5", "  x=0.25", "C=3", "A=1"));
  // Self time per entry is 3 s for C, 4 - 1.75 = 2.25 s for the first A, and 1 s for both B and
  // the second A, which keep their listed order.
  EXPECT_THAT(TreeLines(ArrangeBlock(block, {SortKey::kSelf, 0.0, 0})),
              ElementsAre("C=3", "A=4", "  y=0.5", "  y=0.5", "  y=0.5",
                          "  x=0.25", "B=6", "  z=5", "A=1"));
  // Children are sorted within their own parent and move along with it; the two A entries stay in
  // listed order.
  EXPECT_THAT(TreeLines(ArrangeBlock(block, {SortKey::kName, 0.0, 0})),
              ElementsAre("A=4", "  x=0.25", "  y=0.5", "  y=0.5", "  y=0.5",
                          "A=1", "B=6", "  z=5", "C=3"));
  EXPECT_THAT(TreeLines(ArrangeBlock(block, {SortKey::kTree, 0.0, 1})),
              ElementsAre("B=6", "A=4", "C=3", "A=1"));
  // 10 % of 14 s: every y (0.5 s) and x go, and so does the second A.
  EXPECT_THAT(TreeLines(ArrangeBlock(block, {SortKey::kTree, 10.0, 0})),
              ElementsAre("B=6", "  z=5", "A=4", "C=3"));
}

}  // namespace
}  // namespace kivreport
