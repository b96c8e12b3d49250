// How the parser reads the shapes that the listing rules leave open: running
// timers, "Unaccounted" as a real name, names and titles with line feeds.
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

struct ReadingCase {
  const char* what;
  std::vector<std::string> listing;
  std::vector<std::string> tree;
  bool running;
  // The concerns of the block's warnings, in order.
  std::vector<Concern> concerns;
};

TEST(TreeReading, FollowsWhatTheListingRulesAllow) {
  const ReadingCase cases[] = {
      // With Main and the second Step running, Step 2's Solve cannot be a
      // child of Step 1: it does not fit in it.
      {"a child larger than the timer above it",
       {"    Step: 0.005", "      Solve: 0.05"},
       {"(running timer)=0.055 *", "  Step=0.005", "  (running timer)=0.05 *",
        "    Solve=0.05"},
       true,
       {Concern::kRunningTimers}},
      {"children that fit stay under a stopped timer",
       {"  Main: 2", "    Step: 0.5", "      Solve: 0.4",
        "      Unaccounted: 0.1", "    Unaccounted: 1.5"},
       {"Main=2 u=1.5", "  Step=0.5 u=0.1", "    Solve=0.4"},
       false,
       {}},
      {"running timers several levels down are one placeholder",
       {"  Setup: 1", "        Deep: 0.5", "          Deeper: 0.5"},
       {"Setup=1", "(running timer)=0.5 *", "  Deep=0.5", "    Deeper=0.5"},
       true,
       // Deeper covers Deep, yet it may belong to a running timer after Deep.
       {Concern::kTwoReadings, Concern::kRunningTimers}},
      // The report inside a time loop: Setup stopped, Loop and the fourth
      // Step running. Read under Setup, the steps would leave 4.4 s of it
      // to 4,399 or more timers of 1 ms or less.
      {"steps that would leave their parent mostly uncovered",
       {"  Setup: 5", "    Step: 0.2", "    Step: 0.2", "    Step: 0.2"},
       {"Setup=5", "(running timer)=0.6 *", "  Step=0.2", "  Step=0.2",
        "  Step=0.2"},
       true,
       {Concern::kTwoReadings, Concern::kRunningTimers}},
      {"a line after the steps rules the running timer out",
       {"  Setup: 5", "    Step: 0.2", "    Step: 0.2", "  Write: 1"},
       {"Setup=5", "  Step=0.2", "  Step=0.2", "Write=1"},
       false,
       {}},
      {"siblings after a running timer's first child join it",
       {"    A: 1", "    B: 2", "      C: 0.5", "    D: 1"},
       {"(running timer)=4 *", "  A=1", "  B=2", "    C=0.5", "  D=1"},
       true,
       {Concern::kRunningTimers}},
      // Issue fault: a childless timer named "Unaccounted" and then the
      // parent's own line were read the wrong way round.
      {"a timer named Unaccounted before the parent's Unaccounted line",
       {"  Outer: 0.1", "    Unaccounted: 0.02", "    Unaccounted: 0.005",
        "  Next: 1"},
       {"Outer=0.1 u=0.005", "  Unaccounted=0.02", "Next=1"},
       false,
       {}},
      {"the same at the end, where a running timer would also explain it",
       {"  Outer: 0.1", "    Unaccounted: 0.02", "    Unaccounted: 0.005"},
       {"Outer=0.1 u=0.005", "  Unaccounted=0.02"},
       false,
       // Each 'Unaccounted' may be the other; the last leaves 75 ms of
       // Outer to short timers.
       {Concern::kTwoReadings, Concern::kTwoReadings}},
      {"an Unaccounted line, then a running timer's child",
       {"  P: 1", "    X: 0.5", "    Unaccounted: 0.5", "    Y: 0.2"},
       {"P=1 u=0.5", "  X=0.5", "(running timer)=0.2 *", "  Y=0.2"},
       true,
       {Concern::kRunningTimers}},
      {"children that leave time uncovered in a block with running timers",
       {"    Step: 0.5", "      Solve: 0.05"},
       {"(running timer)=0.55 *", "  Step=0.5", "  (running timer)=0.05 *",
        "    Solve=0.05"},
       true,
       {Concern::kTwoReadings, Concern::kRunningTimers}},
      // Nine timers of 1 ms or less beside the three listed ones, or a
      // running timer: the first is taken, and the other named.
      {"a few short timers' time stays under their parent",
       {"  Loop: 0.015", "    Iter: 0.002", "    Iter: 0.002",
        "    Iter: 0.002"},
       {"Loop=0.015", "  Iter=0.002", "  Iter=0.002", "  Iter=0.002"},
       false,
       {Concern::kTwoReadings}},
      {"short timers' time is no doubt where no timer can have run",
       {"  Loop: 0.6", "    Iter: 0.002", "    Iter: 0.002", "  End: 0.5"},
       {"Loop=0.6", "  Iter=0.002", "  Iter=0.002", "End=0.5"},
       false,
       {}},
      {"a line that rules out the running timer is read by indentation",
       {"  A: 1", "    B: 2", "  C: 1"},
       {"A=1", "  B=2", "C=1"},
       false,
       {Concern::kValuesDoNotAddUp}},
      {"a jump that a later line rules out gets an unlisted placeholder",
       {"  A: 1", "      B: 0.5", "  C: 1"},
       {"A=1", "  (unlisted)=0.5 *", "    B=0.5", "C=1"},
       false,
       {Concern::kValuesDoNotAddUp}},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = BlockText("Run", c.listing);
    Warnings warnings;
    const std::vector<Block> blocks = ParseReportText(text, "r.txt", warnings);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_THAT(TreeLines(blocks[0]), ElementsAreArray(c.tree));
    EXPECT_EQ(blocks[0].writtenWhileRunning, c.running);
    std::vector<Concern> concerns;
    for (const Diagnostic& d : warnings) concerns.push_back(d.concern);
    EXPECT_THAT(concerns, ElementsAreArray(c.concerns));
    for (const Diagnostic& d : warnings) SCOPED_TRACE(FormatDiagnostic(d));
  }
}

// A host whose global locale groups thousands writes 1234 s as "1,234"
// (en_US) or "1.234" (de_DE); the classic locale writes 1.234 s as "1.234".
TEST(TreeReading, ReadsALoneMarkByTheDecimalMarkOfTheBlock) {
  const struct {
    const char* what;
    std::vector<std::string> listing;
    std::vector<std::string> tree;
    std::size_t unreadable;
  } cases[] = {
      {"another value shows the point",
       {"  Total: 2,468.582", "    Setup: 1,234", "    Solve: 1,234.582"},
       {"Total=2468.58", "  Setup=1234", "  Solve=1234.58"},
       0},
      {"another value shows the comma",
       {"  Setup: 1.234", "    Mesh: 0,5", "    Unaccounted: 1.233,5"},
       {"Setup=1234 u=1233.5", "  Mesh=0.5"},
       0},
      {"a value grouped by '.' shows the comma",
       {"  Setup: 1.234.567", "    Mesh: 1.234", "    Unaccounted: 1.233.333"},
       {"Setup=1.23457e+06 u=1.23333e+06", "  Mesh=1234"},
       0},
      {"the classic point",
       {"  Setup: 1.234", "    Mesh: 0.25", "    Unaccounted: 0.984"},
       {"Setup=1.234 u=0.984", "  Mesh=0.25"},
       0},
      {"only one reading lets the children fit",
       {"  Setup: 2", "    Mesh: 1.234", "    Unaccounted: 0.766"},
       {"Setup=2 u=0.766", "  Mesh=1.234"},
       0},
      {"nothing tells",
       {"  Setup: 1.234", "  Solve: 12", "  Write: 2.345"},
       {"Setup=?", "Solve=12", "Write=?"},
       2},
      {"values that disagree",
       {"  Setup: 1,234", "  Solve: 0,5", "  Write: 0.5"},
       {"Setup=?", "Solve=0.5", "Write=0.5"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Warnings warnings;
    const std::string text = BlockText("Run", c.listing);
    const std::vector<Block> blocks = ParseReportText(text, "r.txt", warnings);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_THAT(TreeLines(blocks[0]), ElementsAreArray(c.tree));
    std::size_t unreadable = 0;
    for (const Diagnostic& d : warnings) {
      if (d.concern == Concern::kUnreadableValue) ++unreadable;
    }
    EXPECT_EQ(unreadable, c.unreadable);
  }
}

TEST(TreeReading, SaysWhereTheRunningTimersAre) {
  const std::string text =
      BlockText("Loop", {"  Setup: 1", "      Solve: 0.25"});
  Warnings warnings;
  ParseReportText(text, "r.txt", warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(FormatDiagnostic(warnings[0]),
            "r.txt:1: block 'Loop' was written while timers ran: a running "
            "timer has no line and its time is not in the file; the listed "
            "timers below it, from line 4, are shown under \"(running "
            "timer)\"");
}

// A name or a title with line feeds: the writer puts it out as it is, so it
// spans lines; the parts after the first line are not indented.
TEST(TreeReading, ReadsNamesAndTitlesWithLineFeedsAsOne) {
  const struct {
    const char* what;
    std::string text;
    std::string title;
    std::vector<std::string> names;
  } cases[] = {
      {"a name with a line feed",
       BlockText("Run", {"  a:b", "c: 0.5", "  d: 1"}),
       "Run",
       {"a:b\nc", "d"}},
      {"a name whose first line looks like an entry",
       BlockText("Run", {"  x: 1", "y: 0.5"}),
       "Run",
       {"x: 1\ny"}},
      {"a name that goes on indented",
       BlockText("Run", {"  a", "  b: 0.5"}),
       "Run",
       {"a\n  b"}},
      {"a name with empty lines inside",
       BlockText("Run", {"  a", "", "b: 0.5"}),
       "Run",
       {"a\n\nb"}},
      {"a name that ends with a line feed",
       BlockText("Run", {"  a", ": 0.5"}),
       "Run",
       {"a\n"}},
      {"a title with a line feed",
       BlockText("two\nlines:", {"  A: 1"}),
       "two\nlines:",
       {"A"}},
      {"both in a CR LF file",
       test_support::WithCrLf(BlockText("two\nlines:", {"  a:b", "c: 0.5"})),
       "two\nlines:",
       {"a:b\nc"}},
      {"a CR before a line feed of a name in an LF file",
       BlockText("Run", {"  a\r", "b: 0.5"}),
       "Run",
       {"a\r\nb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Warnings warnings;
    const std::vector<Block> blocks =
        ParseReportText(c.text, "r.txt", warnings);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].title, c.title);
    std::vector<std::string> names;
    for (const Entry& entry : blocks[0].entries) {
      names.emplace_back(entry.name);
    }
    EXPECT_THAT(names, ElementsAreArray(c.names));
    EXPECT_TRUE(warnings.empty());
  }
}

}  // namespace
}  // namespace kivreport
