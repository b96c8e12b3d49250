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
       // Deeper fits in Deep, yet it may belong to a running timer after
       // Deep: once timers are shown to run, its place is in doubt.
       {"Setup=1", "(running timer)=0.5 *", "  Deep=0.5",
        "    Deeper=0.5 ~"},
       true,
       {Concern::kRunningTimers}},
      // Steps that fit stay under the stopped timer, whatever they leave of
      // it to timers of 1 ms or less: a loop of short calls beside one
      // listed phase leaves as much. Only the text can show a running
      // timer (a report inside a time loop, with Loop and the fourth Step
      // running, reads the same: a later block of the file tells).
      {"steps that fit stay under a stopped timer, however much they leave",
       {"  Setup: 5", "    Step: 0.2", "    Step: 0.2", "    Step: 0.2"},
       {"Setup=5", "  Step=0.2", "  Step=0.2", "  Step=0.2"},
       false,
       {}},
      // Main holding Setup and 2,000 steps of 0.3 ms, every timer
      // stopped: once read with Setup under a running timer.
      {"a listed phase beside many short calls stays under its timer",
       {"  Main: 0.8", "    Setup: 0.2"},
       {"Main=0.8", "  Setup=0.2"},
       false,
       {}},
      // A step with 300 resets of 1 ms that got no line beside five listed.
      {"listed resets beside many short ones stay under their step",
       {"  Step: 0.31", "    Reset: 0.002", "    Reset: 0.002",
        "    Reset: 0.002", "    Reset: 0.002", "    Reset: 0.002"},
       {"Step=0.31", "  Reset=0.002", "  Reset=0.002", "  Reset=0.002",
        "  Reset=0.002", "  Reset=0.002"},
       false,
       {}},
      // S stopped, R running with K inside: once read with S as 2345 s, as
      // only that mark lets K fit in S.
      {"a child too large for the timer above it, by the classic mark",
       {"  S: 2.345", "    K: 3"},
       {"S=2.345", "(running timer)=3 *", "  K=3"},
       true,
       {Concern::kRunningTimers}},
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
       // With every timer stopped, the other reading is not open enough to
       // warn about; the first line's range still keeps 0, as a timer that
       // ran after Outer would make it Outer's unaccounted time.
       {"Outer=0.1 u=0.005", "  Unaccounted=0.02 u?"},
       false,
       {}},
      {"an Unaccounted line, then a running timer's child",
       {"  P: 1", "    X: 0.5", "    Unaccounted: 0.5", "    Y: 0.2"},
       {"P=1 u=0.5", "  X=0.5", "(running timer)=0.2 *", "  Y=0.2"},
       true,
       {Concern::kRunningTimers}},
      // A phase stopped with its own "Unaccounted" line, the next phase
      // running with Y inside: both fit in P, and once read as a timer
      // named "Unaccounted" beside Y, with no word.
      {"an Unaccounted line, then a sibling that fits beside it",
       {"  P: 1", "    X: 0.5", "    Unaccounted: 0.2", "    Y: 0.2"},
       {"P=1 u=0.2", "  X=0.5", "(running timer)=0.2 *", "  Y=0.2"},
       true,
       {Concern::kTwoReadings, Concern::kRunningTimers}},
      {"the same under a stopped timer, where no timer can run after P",
       {"  Main: 2", "    P: 1", "      X: 0.5", "      Unaccounted: 0.2",
        "      Y: 0.2"},
       {"Main=2", "  P=1", "    X=0.5", "    Unaccounted=0.2", "    Y=0.2"},
       false,
       {}},
      {"children that leave time uncovered in a block with running timers",
       {"    Step: 0.5", "      Solve: 0.05"},
       {"(running timer)=0.5 *", "  Step=0.5", "    Solve=0.05 ~"},
       true,
       {Concern::kRunningTimers}},
      {"a few short timers' time stays under their parent",
       {"  Loop: 0.015", "    Iter: 0.002", "    Iter: 0.002",
        "    Iter: 0.002"},
       {"Loop=0.015", "  Iter=0.002", "  Iter=0.002", "  Iter=0.002"},
       false,
       {}},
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
// A value that leaves the mark open is read by what the block, or the
// file's blocks before it, show, else by the classic '.'.
TEST(TreeReading, ReadsALoneMarkByTheDecimalMarkTheFileShows) {
  const struct {
    const char* what;
    std::vector<std::vector<std::string>> blocks;
    DecimalMarkChoice choice;
    // The last block's tree.
    std::vector<std::string> tree;
    std::size_t unreadable;
    std::size_t decimalMarkWarnings;
  } cases[] = {
      {"another value shows the point",
       {{"  Total: 2,468.582", "    Setup: 1,234", "    Solve: 1,234.582"}},
       DecimalMarkChoice::kAuto,
       {"Total=2468.58", "  Setup=1234", "  Solve=1234.58"},
       0,
       0},
      {"another value shows the comma",
       {{"  Setup: 1.234", "    Mesh: 0,5", "    Unaccounted: 1.233,5"}},
       DecimalMarkChoice::kAuto,
       {"Setup=1234 u=1233.5", "  Mesh=0.5"},
       0,
       0},
      {"a value grouped by '.' shows the comma",
       {{"  Setup: 1.234.567", "    Mesh: 1.234",
         "    Unaccounted: 1.233.333"}},
       DecimalMarkChoice::kAuto,
       {"Setup=1.23457e+06 u=1.23333e+06", "  Mesh=1234"},
       0,
       0},
      {"three decimals ending in 0 can only group",
       {{"  Setup: 1.500", "    Mesh: 1,234"}},
       DecimalMarkChoice::kAuto,
       {"Setup=1500", "  Mesh=1.234"},
       0,
       0},
      {"the classic point",
       {{"  Setup: 1.234", "    Mesh: 0.25", "    Unaccounted: 0.984"}},
       DecimalMarkChoice::kAuto,
       {"Setup=1.234 u=0.984", "  Mesh=0.25"},
       0,
       0},
      // Once '?' for both.
      {"nothing tells: the classic point, with no word",
       {{"  Read: 1.234", "  Solve: 2.345"}},
       DecimalMarkChoice::kAuto,
       {"Read=1.234", "Solve=2.345"},
       0,
       0},
      {"a ',' that nothing decides is read by the classic point, with a word",
       {{"  Read: 1,234", "  Solve: 2,345"}},
       DecimalMarkChoice::kAuto,
       {"Read=1234", "Solve=2345"},
       0,
       1},
      // The de_DE run of S stopped and K under a running R: nothing tells
      // the ',' apart from en_US grouping, so the value is named, and K,
      // which does not fit in 2.345 s, may be the running timer's.
      {"a stopped value with a running timer's child, under de_DE",
       {{"  S: 2,345", "    K: 3"}},
       DecimalMarkChoice::kAuto,
       {"S=2345", "  K=3 ~"},
       0,
       1},
      {"a sum that only the comma makes fit, with no running timer in play",
       {{"  Setup: 1.234", "    Mesh: 2", "  Write: 3"}},
       DecimalMarkChoice::kAuto,
       {"Setup=1234", "  Mesh=2", "Write=3"},
       0,
       1},
      // The locale groups by ',' (en_US): the classic reading, no word.
      {"a sum that only the point makes fit",
       {{"  Setup: 1,234", "    Mesh: 1.233", "  Write: 3"}},
       DecimalMarkChoice::kAuto,
       {"Setup=1234", "  Mesh=1.233", "Write=3"},
       0,
       0},
      {"a block before shows the comma",
       {{"  A: 0,5"}, {"  Setup: 1.234"}},
       DecimalMarkChoice::kAuto,
       {"Setup=1234"},
       0,
       0},
      {"a block after shows the comma that the one before was not read by",
       {{"  Setup: 1.234"}, {"  A: 0,5"}},
       DecimalMarkChoice::kAuto,
       {"A=0.5"},
       0,
       1},
      {"the option decides",
       {{"  Setup: 1.234", "  Solve: 0.5"}},
       DecimalMarkChoice::kComma,
       {"Setup=1234", "Solve=0.5"},
       0,
       0},
      {"values that disagree",
       {{"  Setup: 1,234", "  Solve: 0,5", "  Write: 0.5"}},
       DecimalMarkChoice::kAuto,
       {"Setup=?", "Solve=0.5", "Write=0.5"},
       1,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Warnings warnings;
    std::string text;
    for (const auto& listing : c.blocks) text += BlockText("Run", listing);
    ReadOptions options;
    options.decimalMark = c.choice;
    const std::vector<Block> blocks =
        ParseReportText(text, "r.txt", warnings, options);
    ASSERT_EQ(blocks.size(), c.blocks.size());
    EXPECT_THAT(TreeLines(blocks.back()), ElementsAreArray(c.tree));
    std::size_t unreadable = 0, decimalMark = 0;
    for (const Diagnostic& d : warnings) {
      SCOPED_TRACE(FormatDiagnostic(d));
      if (d.concern == Concern::kUnreadableValue) ++unreadable;
      if (d.concern == Concern::kDecimalMark) ++decimalMark;
    }
    EXPECT_EQ(unreadable, c.unreadable);
    EXPECT_EQ(decimalMark, c.decimalMarkWarnings);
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
