/*
 * Checks the entries that WithHiddenTime adds for time a parent's listed children and its
 * Unaccounted value leave uncovered. Listings are parsed, whole or cut off before the closing
 * rule, passed through WithHiddenTime and reduced by HiddenEntries to short strings that can be
 * compared in order. One test builds its block by hand to control whether a value is readable.
 */
#include "model/hidden_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kivreport/support/report_text.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using test_support::ParseOrFail;
using test_support::TreeLines;

// "Parent=seconds", then "~bound" when part of it may be the parent's own
// time, for each hidden entry in order.
std::vector<std::string> HiddenEntries(const Block& block) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    if (entry.kind != EntryKind::kHidden) continue;
    EXPECT_EQ(entry.name, kHiddenName);
    char text[64];
    std::snprintf(text, sizeof text, "=%g", entry.seconds);
    // The parent index is used unchecked, so a hidden entry must have a parent; -1 would index out
    // of range. The text is copied into the line here, which frees the buffer for the bound below.
    std::string line =
        std::string(
            block.entries[static_cast<std::size_t>(entry.parent)].name) +
        text;
    const double bound = MayBeParentSelf(block, i);
    // A bound of 0 means the hidden time is exact, and the string then has no "~" part.
    if (bound > 0.0) {
      std::snprintf(text, sizeof text, "~%g", bound);
      line += text;
    }
    found.push_back(line);
  }
  return found;
}

TEST(WithHiddenTime, AddsWhatTheListedLinesLeaveUncovered) {
  const struct {
    const char* what;
    std::vector<std::string> listing;
    std::vector<std::string> hidden;
  } cases[] = {
      {"an Unaccounted line makes the rest exact",
       {"  A: 2", "    B: 1", "    Unaccounted: 0.5"},
       {"A=0.5"}},
      {"without one, up to 1 ms may be the parent's own",
       {"  A: 0.61", "    B: 0.6"},
       {"A=0.01~0.001"}},
      {"a gap of one tick may be all the parent's own",
       {"  A: 0.01", "    B: 0.009"},
       {"A=0.001~0.001"}},
      {"an Unaccounted line alone shows children too short for a line",
       {"  A: 0.6", "    Unaccounted: 0.1"},
       {"A=0.5"}},
      {"a timer without lines below may have had no children",
       {"  A: 1", "  B: 2"},
       {}},
      {"children that cover their parent leave nothing",
       {"  A: 1", "    B: 0.4", "    C: 0.6"},
       {}},
      {"the rounding of summed values is no gap",
       {"  A: 0.3", "    B: 0.1", "    C: 0.2"},
       {}},
      {"each level on its own",
       {"  A: 3", "    B: 2", "      C: 1", "    Unaccounted: 0.5"},
       {"B=1~0.001", "A=0.5"}},
      {"placeholders have no value of their own",
       {"    Load: 2", "    Step: 1.5"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportFile file = ParseOrFail(BlockText("Run", c.listing));
    // Order counts as well as content: in the nested case B's entry, 2 - 1 = 1, closes B's subtree
    // and so comes before A's, 3 - 2 - 0.5 = 0.5.
    EXPECT_THAT(HiddenEntries(WithHiddenTime(file.blocks[0])),
                ElementsAreArray(c.hidden));
  }
}

TEST(WithHiddenTime, PutsTheEntryLastAmongTheChildrenInPreOrder) {
  const ReportFile file =
      ParseOrFail(BlockText("Run", {"  A: 3", "    B: 2", "      C: 1",
                                    "    Unaccounted: 0.5", "  D: 1"}));
  const Block block = WithHiddenTime(file.blocks[0]);
  EXPECT_EQ(block.title, "Run");
  EXPECT_THAT(TreeLines(block),
              ElementsAre("A=3 u=0.5", "  B=2", "    C=1",
                          "    (timers of 1 ms or less)=1 *",
                          "  (timers of 1 ms or less)=0.5 *", "D=1"));
  // Inserting entries shifts the ones after them, so parent indices must be renumbered to match; a
  // parent still has to come before its children, with -1 for the top.
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    EXPECT_LT(block.entries[i].parent, static_cast<std::int32_t>(i));
  }
}

TEST(WithHiddenTime, LeavesAGapUnknownWhereAValueIsUnreadable) {
  Block block;
  block.entries.push_back({"A", 1.0, 0.0, 1, -1, 1, EntryKind::kTimer, false});
  // B's 0.0 only fills the field, since the last value marks it unreadable. Taken as a real zero,
  // it would give A a hidden second.
  block.entries.push_back({"B", 0.0, 0.0, 2, 0, 2, EntryKind::kTimer, true});
  EXPECT_THAT(HiddenEntries(WithHiddenTime(block)), ElementsAre());
  // The same block with a readable B shows that the flag alone held the entry back: 1 - 0.25 =
  // 0.75, with up to 1 ms perhaps A's own because A has no Unaccounted value.
  block.entries[1].unreadable = false;
  block.entries[1].seconds = 0.25;
  EXPECT_THAT(HiddenEntries(WithHiddenTime(block)),
              ElementsAre("A=0.75~0.001"));
}

// A block whose process died while writing it: the text up to the rule of
// '=' that never came.
std::string CutText(const std::vector<std::string>& listing) {
  const std::string text = BlockText("Died", listing);
  // Adding 1 keeps the newline, so the last listed line stays whole and only what follows it is
  // lost.
  return text.substr(0, text.find("\n=") + 1);
}

TEST(WithHiddenTime, AddsNothingForTimersWhoseChildrenWereCutOff) {
  // A timer still open at the cut may have lost children, so its gap proves nothing. In the third
  // case C closes A, which gets 2 - 1 = 1, while C and D stay open and get none. In the last, B is
  // closed and gets 2 - 1 - 0.5 = 0.5, but A gets no entry for its remaining second.
  const struct {
    const char* what;
    std::vector<std::string> listing;
    std::vector<std::string> hidden;
  } cases[] = {
      {"the cut fell among the children",
       {"  A: 2", "    B: 0.5"},
       {}},
      {"an Unaccounted line read shows the parent complete",
       {"  A: 2", "    B: 1", "    Unaccounted: 0.5"},
       {"A=0.5"}},
      {"a timer left before the cut is complete",
       {"  A: 2", "    B: 1", "  C: 3", "    D: 1", "      E: 0.5"},
       {"A=1~0.001"}},
      {"an inner timer closed by its Unaccounted line",
       {"  A: 3", "    B: 2", "      C: 1", "      Unaccounted: 0.5"},
       {"B=0.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportFile file = ParseOrFail(CutText(c.listing));
    // Without this check, a block read as complete would be tested under the ordinary rules
    // instead of those for a cut.
    ASSERT_TRUE(file.blocks[0].cutShort);
    EXPECT_THAT(HiddenEntries(WithHiddenTime(file.blocks[0])),
                ElementsAreArray(c.hidden));
  }
}

}  // namespace
}  // namespace kivreport
