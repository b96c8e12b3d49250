/*
 * Checks that a block's entries merge into one call path when parent path, name and kind agree.
 * Paths are looked up with Find from the top, -1, downward, and the index it returns serves as
 * parent for the next lookup.
 */
#include "model/call_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kivreport/support/report_text.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::ParseOrFail;

// ---- Merging by call path ----

TEST(CallPathTable, MergesEntriesWithTheSamePath) {
  const ReportFile file =
      ParseOrFail(BlockText("Run", {"  A: 1", "    X: 0.25", "  B: 2",
                                    "    X: 0.5", "  A: 3", "    X: 0.75",
                                    "    Unaccounted: 2.25"}));
  const CallPathTable paths(file.blocks[0]);
  // Six timer lines give four paths, A, A/X, B and B/X; the Unaccounted line makes none.
  ASSERT_EQ(paths.paths().size(), 4u);
  const std::int32_t a = paths.Find(-1, "A", EntryKind::kTimer);
  const std::int32_t ax = paths.Find(a, "X", EntryKind::kTimer);
  const std::int32_t bx = paths.Find(paths.Find(-1, "B", EntryKind::kTimer), "X", EntryKind::kTimer);
  EXPECT_EQ(paths.PathText(ax, "/"), "A/X");
  EXPECT_EQ(paths.paths()[static_cast<std::size_t>(a)].count, 2u);
  EXPECT_DOUBLE_EQ(paths.paths()[static_cast<std::size_t>(a)].total, 4.0);
  EXPECT_DOUBLE_EQ(paths.paths()[static_cast<std::size_t>(ax)].total, 1.0);
  EXPECT_DOUBLE_EQ(paths.paths()[static_cast<std::size_t>(bx)].total, 0.5);
  // A totals 1 + 3 = 4 and A/X 0.25 + 0.75 = 1, which leaves 3.
  EXPECT_DOUBLE_EQ(paths.SelfSeconds(a), 3.0);
  EXPECT_DOUBLE_EQ(paths.rootTotal(), 6.0);
  EXPECT_EQ(paths.Find(-1, "X", EntryKind::kTimer), -1);
}

TEST(CallPathTable, KeepsPlaceholdersApartFromTimersOfTheirName) {
  // A stands one level too deep, so a placeholder becomes its parent.
  const ReportFile file =
      ParseOrFail(BlockText("Run", {"    A: 1", "  (unlisted): 2"}));
  const CallPathTable paths(file.blocks[0]);
  EXPECT_EQ(paths.paths().size(), 3u);
  EXPECT_NE(paths.Find(-1, kUnlistedName, EntryKind::kUnlisted),
            paths.Find(-1, kUnlistedName, EntryKind::kTimer));
}

}  // namespace
}  // namespace kivreport
