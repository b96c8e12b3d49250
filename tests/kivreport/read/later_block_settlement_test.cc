// How the next block of a file settles which timer held a block's last
// lines: the lines that fit under a stopped timer, where a timer that was
// still running could hold them too.
#include "read/later_block_settlement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivreport/support/report_text.h"
#include "read/report_parser.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::TreeLines;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Loop running, its second Step stopped with K, or its third Step running
// with K: the first block reads the same either way.
const std::vector<std::string> kInsideTheStep = {
    "    Step: 0.2", "    Step: 0.051", "      K: 0.05"};

// Main and its second Step running: the first Step's K and "Unaccounted"
// line, then the second Step's K.
const std::vector<std::string> kAfterTheUnaccountedLine = {
    "    Step: 0.03", "      K: 0.01", "      Unaccounted: 0.005",
    "      K: 0.009"};
const std::vector<std::string> kTheRunningStepAfterIt = {
    "(running timer)=0.039 *", "  Step=0.03 u=0.005", "    K=0.01",
    "  (running timer)=0.009 *", "    K=0.009"};

TEST(LaterBlockSettlement, PlacesTheLastLinesAsTheNextBlockShows) {
  const struct {
    const char* what;
    std::vector<std::string> earlier;
    std::vector<std::string> later;
    std::vector<std::string> tree;
    // Whether the warning of the first block still names a line in doubt.
    bool doubtLeft;
  } cases[] = {
      {"a timer listed between: K was the running step's",
       kInsideTheStep,
       {"  Loop: 0.5", "    Step: 0.2", "    Step: 0.051", "    Step: 0.06",
        "      K: 0.05", "      Unaccounted: 0.01"},
       {"(running timer)=0.301 *", "  Step=0.2", "  Step=0.051",
        "  (running timer)=0.05 *", "    K=0.05"},
       false},
      {"the same parent and a line after it as high: K was its own",
       kInsideTheStep,
       {"  Loop: 0.5", "    Step: 0.2", "    Step: 0.051", "      K: 0.05",
        "    Step: 0.06"},
       {"(running timer)=0.251 *", "  Step=0.2", "  Step=0.051", "    K=0.05"},
       false},
      {"the same parent, and a timer may still run after it",
       kInsideTheStep,
       kInsideTheStep,
       {"(running timer)=0.251 *", "  Step=0.2", "  Step=0.051",
        "    K=0.05 ~"},
       true},
      {"a cleared file: the next block is another tree",
       kInsideTheStep,
       {"  Other: 1"},
       {"(running timer)=0.251 *", "  Step=0.2", "  Step=0.051",
        "    K=0.05 ~"},
       true},
      // Setup stopped, then Loop and its fourth Step running: nothing in
      // the first block shows a running timer.
      {"a block read with every timer stopped that the next one corrects",
       {"  Setup: 5", "    Step: 0.2", "    Step: 0.2"},
       {"  Setup: 5", "  Loop: 0.8", "    Step: 0.2", "    Step: 0.2",
        "    Step: 0.4"},
       {"Setup=5", "(running timer)=0.4 *", "  Step=0.2", "  Step=0.2"},
       false},
      // The same, with the third step's child, which may still be running
      // in the later block too.
      {"a corrected block whose deeper lines stay open",
       {"  Setup: 5", "    Step: 0.2", "    Step: 0.2", "      K: 0.1"},
       {"  Setup: 5", "  Loop: 0.8", "    Step: 0.2", "    Step: 0.2",
        "      K: 0.1"},
       {"Setup=5", "(running timer)=0.4 *", "  Step=0.2", "  Step=0.2",
        "    K=0.1 ~"},
       true},
      // A loop of steps with short untimed calls, reported inside its third
      // step: the second step's "Unaccounted" line and the third step's K
      // both fit in the second step, so the block alone reads the line as
      // a timer and K under it; the next block lists the third step.
      {"the last step's Unaccounted line, and the running step's lines",
       kAfterTheUnaccountedLine,
       {"    Step: 0.03", "      K: 0.01", "      Unaccounted: 0.005",
        "    Step: 0.02", "      K: 0.009", "    Step: 0.01"},
       kTheRunningStepAfterIt,
       false},
      {"the same, settled by the finished run's block",
       kAfterTheUnaccountedLine,
       {"  Main: 0.2", "    Step: 0.03", "      K: 0.01",
        "      Unaccounted: 0.005", "    Step: 0.02", "      K: 0.009",
        "      Unaccounted: 0.01", "    Unaccounted: 0.15"},
       kTheRunningStepAfterIt,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text =
        BlockText("Run", c.earlier) + BlockText("Run", c.later);
    Warnings warnings;
    const std::vector<Block> blocks = ParseReportText(text, "r.txt", warnings);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_THAT(TreeLines(blocks[0]), ElementsAreArray(c.tree));
    EXPECT_TRUE(blocks[0].writtenWhileRunning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0].block, 1u);
    EXPECT_EQ(warnings[0].concern, Concern::kRunningTimers);
    // Once the later block places every line, the block's other reading
    // of an "Unaccounted" line is gone with it.
    for (const Diagnostic& warning : warnings) {
      if (!c.doubtLeft && warning.block == 1) {
        EXPECT_NE(warning.concern, Concern::kTwoReadings) << warning.message;
      }
    }
    if (c.doubtLeft) {
      EXPECT_THAT(warnings[0].message, HasSubstr(" and the lines after"));
    } else {
      EXPECT_THAT(warnings[0].message, Not(HasSubstr("the lines after")));
    }
  }
}

// A block that reads as finished, whose last line the later block shows
// followed by a running timer's lines (its third Solve cannot fit in
// SOLVE). That timer may have started after the first block was written:
// nothing shows that one ran then, so the block stays as read, with no
// word.
TEST(LaterBlockSettlement, LeavesAFinishedBlockThatARunningTimerFollows) {
  Warnings warnings;
  // The blocks point into the text, which must outlive them.
  const std::string text =
      BlockText("Run", {"  SOLVE: 0.076", "    Solve: 0.021"}) +
      BlockText("Run", {"  SOLVE: 0.076", "    Solve: 0.021",
                        "    Solve: 0.034", "    Solve: 0.03"});
  const std::vector<Block> blocks = ParseReportText(text, "r.txt", warnings);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_THAT(TreeLines(blocks[0]),
              ElementsAreArray({"SOLVE=0.076", "  Solve=0.021"}));
  EXPECT_FALSE(blocks[0].writtenWhileRunning);
  for (const Diagnostic& warning : warnings) {
    EXPECT_NE(warning.block, 1u) << warning.message;
  }
}

// A finished block followed by a later one of the same run stays as it is.
TEST(LaterBlockSettlement, LeavesAFinishedBlockAlone) {
  const std::vector<std::string> finished = {"  Main: 0.8", "    Setup: 0.2"};
  Warnings warnings;
  const std::string text =
      BlockText("Run", finished) +
      BlockText("Run", {"  Main: 0.8", "    Setup: 0.2", "  Next: 1"});
  const std::vector<Block> blocks = ParseReportText(text, "r.txt", warnings);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_THAT(TreeLines(blocks[0]),
              ElementsAreArray({"Main=0.8", "  Setup=0.2"}));
  EXPECT_FALSE(blocks[0].writtenWhileRunning);
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace kivreport
