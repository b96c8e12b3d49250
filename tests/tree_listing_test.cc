/*
 * Builds timer trees by writing ticks straight into the nodes, lists them into a string and
 * compares the exact text. No timer calls or clock are involved, so a case can hold spans that are
 * awkward to time, such as one that wraps. The listing also steps outline counters that belong to
 * the process, not to the tree, so a second listing in the same test continues the report count.
 * Layout switches are likewise set outside the tree, before listing.
 */
#include "report/tree_listing.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "report/outline_counters.h"
#include "report/report_settings.h"
#include "support/registry_fixture.h"

namespace kiv {
namespace {

// Trees must be added in pre-order: once a sibling is opened, the store refuses further children
// under the earlier subtree.
class TreeListingTest : public test_support::RegistryTest {
 protected:
  // Adds a child with the given ticks (stop 0: still running).
  TimerNode& Add(TimerNode& parent, const std::string& name,
                 std::int32_t start, std::int32_t stop) {
    TimerNode& child = tree_->OpenChild(parent, name);
    child.startTick = start;
    child.stopTick = stop;
    return child;
  }

  // Starts again with a root alone.
  void NewTree() {
    // The old root dies with the old store, so root_ must be set again each time tree_ is
    // replaced.
    tree_ = std::make_unique<TimerStore>("__Root__");
    root_ = &tree_->root();
  }

  std::string List() {
    std::ostringstream out;
    // The root is at depth 0 and gets no entry line; its children start at depth 1.
    WriteNodeListing(*tree_, *root_, out, 0);
    return out.str();
  }

  // The tree of the format documentation: Setup, Solve and Write, all
  // stopped, under a running root.
  void BuildWorkedExample() {
    TimerNode& setup = Add(*root_, "Setup", 1000, 2500);
    Add(setup, "Mesh", 1100, 2300);
    // Solve takes 4 s and its children 1.5 + 2, which leaves the 0.5 of its Unaccounted line.
    TimerNode& solve = Add(*root_, "Solve", 3000, 7000);
    TimerNode& assemble = Add(solve, "Assemble", 3000, 4500);
    Add(assemble, "Elements", 3100, 4100);
    TimerNode& factor = Add(solve, "Factor", 4500, 6500);
    Add(factor, "Pivot", 4600, 6100);
    Add(*root_, "Write", 7000, 7250);
  }

  std::unique_ptr<TimerStore> tree_ = std::make_unique<TimerStore>("__Root__");
  TimerNode* root_ = &tree_->root();
};

// ---- Entry lines ----

TEST_F(TreeListingTest, WritesOneTimerAtDepthOne) {
  struct Case {
    const char* label;
    std::string name;
    // A span needs more than one tick to count as timed. Differences wrap at 32 bits: from
    // 2147483600 to -2147483600 is -4294967200, plus 4294967296 gives 96 ticks, or 0.096.
    std::int32_t start, stop;
    // A name's first space turns into a line break ahead of the indentation, and is written even
    // when the entry itself has no line. A second space stays part of the name.
    std::string lines;
  } cases[] = {
      {"two ticks", "A", 10, 12, "  A: 0.002\n"},
      {"one tick is untimed", "A", 10, 11, ""},
      {"running", "A", 10, 0, ""},
      {"negative", "A", 20, 10, ""},
      {"whole seconds", "A", 0, 2000, "  A: 2\n"},
      {"ten digits", "A", 1, 1234567891, "  A: 1234567.89\n"},
      {"largest span", "A", 0, 2147483647, "  A: 2147483.647\n"},
      {"wrapped span", "A", 2147483600, -2147483600, "  A: 0.096\n"},
      {"one leading space", " Phase", 0, 1500, "\n  Phase: 1.5\n"},
      {"only a space", " ", 0, 1500, "\n  : 1.5\n"},
      {"empty name", "", 0, 1500, "  : 1.5\n"},
      {"two leading spaces", "  Phase", 0, 1500, "\n   Phase: 1.5\n"},
      {"space, untimed", " Phase", 0, 1, "\n"},
      {"value separator inside", "a: b", 0, 1500, "  a: b: 1.5\n"},
      {"real timer named Unaccounted", "Unaccounted", 0, 1500,
       "  Unaccounted: 1.5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewTree();
    Add(*root_, c.name, c.start, c.stop);
    EXPECT_EQ(List(), c.lines);
  }
}

TEST_F(TreeListingTest, IndentsTwoSpacesPerLevelAndSkipsHiddenParents) {
  // Outer is still running and has no line, but its level counts, so Middle is indented by four
  // spaces. Middle's 3 s less Inner's 1 s leaves 2.
  TimerNode& running = Add(*root_, "Outer", 0, 0);
  TimerNode& middle = Add(running, " Middle", 0, 3000);
  Add(middle, "Inner", 0, 1000);
  EXPECT_EQ(List(),
            "\n    Middle: 3\n"
            "      Inner: 1\n"
            "      Unaccounted: 2\n");
}

TEST_F(TreeListingTest, TreeWithoutTimersWritesNothingAndCountsNothing) {
  EXPECT_EQ(List(), "");
  EXPECT_TRUE(ProcessOutlineCounters().empty());
}

// Values are formatted without the stream's number machinery where that
// gives the same text; these compare both ways across the range of values.
TEST_F(TreeListingTest, ValueTextMatchesTheStreamsOwnFormatting) {
  // Ten significant digits decide the text: 1.0 - 0.8 falls just short of 0.2 yet prints as 0.2,
  // 1000000.0001 loses its last digit, and 1e-3 + 1e-12 needs all ten.
  const double values[] = {
      0.002,       0.2,         1.0 - 0.8, 1.25,         2,
      1234567.891, 2147483.647, 0.1 + 0.2, 1000000.0001, 1e-3 + 1e-12};
  for (double value : values) {
    std::ostringstream expected;
    expected << "  A: " << std::setprecision(10) << value << "\n";
    std::ostringstream out;
    WriteEntryLine(out, 1, "A", value, ProcessOutlineCounters());
    EXPECT_EQ(out.str(), expected.str());
    // The writer leaves the precision at ten even where it formats the value without the stream.
    EXPECT_EQ(out.precision(), 10);
  }
}

TEST_F(TreeListingTest, EntryLineHonoursTheStreamsFormatState) {
  struct Case {
    const char* label;
    void (*setUp)(std::ostream&);
    // The indentation is one space padded to two columns per level, so at depth 2 three fill
    // characters show, before the space or after it depending on the adjustment. The precision of
    // ten means ten significant digits with showpoint, but ten decimals with fixed.
    std::string line;
  } cases[] = {
      {"own fill", [](std::ostream& s) { s.fill('.'); }, "... A: 2\n"},
      {"left adjustment",
       [](std::ostream& s) {
         s.fill('.');
         s.setf(std::ios_base::left, std::ios_base::adjustfield);
       },
       " ...A: 2\n"},
      {"showpoint", [](std::ostream& s) { s.setf(std::ios_base::showpoint); },
       "    A: 2.000000000\n"},
      {"fixed", [](std::ostream& s) { s.setf(std::ios_base::fixed); },
       "    A: 2.0000000000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::ostringstream out;
    c.setUp(out);
    WriteEntryLine(out, 2, "A", 2.0, ProcessOutlineCounters());
    EXPECT_EQ(out.str(), c.line);
  }
}

// ---- Unaccounted lines ----

TEST_F(TreeListingTest, WritesUnaccountedOnlyAboveTheThreshold) {
  // Both the children's sum and the remainder must exceed 0.001. For 2000 with children of 800 and
  // 1000, the remainder is 0.2. One tick can fall on either side in doubles: 1.001 - 1.0 comes out
  // slightly below the bar.
  struct Case {
    const char* label;
    std::int32_t parentStop;
    std::int32_t childStops[2];  // children start at 0; 0 = none
    std::string unaccounted;     // the expected last line, or ""
  } cases[] = {
      {"children sum at the bar", 5000, {1, 0}, ""},
      {"difference of zero", 1000, {1000, 0}, ""},
      {"fraction", 2000, {800, 1000}, "    Unaccounted: 0.2\n"},
      {"difference of one tick", 1001, {1000, 0}, ""},
      // 0.010 - 0.009 is slightly above 0.001 in doubles.
      {"one tick above the bar by rounding", 10, {9, 0},
       "    Unaccounted: 0.001\n"},
      {"difference of two ticks", 1002, {1000, 0}, "    Unaccounted: 0.002\n"},
      {"running parent", 0, {1000, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewTree();
    TimerNode& parent = Add(*root_, "P", 0, c.parentStop);
    for (std::int32_t stop : c.childStops) {
      // A stop of 0 would add a running child instead of none.
      if (stop != 0) Add(parent, "C", 0, stop);
    }
    const std::string lines = List();
    const bool hasLine = lines.find("Unaccounted") != std::string::npos;
    if (c.unaccounted.empty()) {
      EXPECT_FALSE(hasLine) << lines;
    } else {
      // P's remainder is known only after its children, so its line comes last and the tail is
      // enough to compare.
      EXPECT_EQ(lines.substr(lines.size() - c.unaccounted.size()),
                c.unaccounted);
    }
  }
}

TEST_F(TreeListingTest, NoUnaccountedAtDepthOneEvenWhenTheRootIsStopped) {
  root_->startTick = 0;
  root_->stopTick = 9000;
  // The stopped root has 8 s left over, yet no line reports it.
  Add(*root_, "A", 0, 1000);
  EXPECT_EQ(List(), "  A: 1\n");
}

// ---- The worked example, both layouts ----

constexpr char kIndentedExample[] =
    "  Setup: 1.5\n"
    "    Mesh: 1.2\n"
    "    Unaccounted: 0.3\n"
    "  Solve: 4\n"
    "    Assemble: 1.5\n"
    "      Elements: 1\n"
    "      Unaccounted: 0.5\n"
    "    Factor: 2\n"
    "      Pivot: 1.5\n"
    "      Unaccounted: 0.5\n"
    "    Unaccounted: 0.5\n"
    "  Write: 0.25\n";

// The first number is the report, followed by the ordinals of the entry's ancestors, not its own:
// Elements has "2  1" for Solve and Assemble. An Unaccounted line takes the same prefix as its
// siblings.
std::string NumberedExample(int report) {
  const std::string n = std::to_string(report);
  return n + "  Setup: 1.5\n" +              //
         n + "  1  Mesh: 1.2\n" +            //
         n + "  1  Unaccounted: 0.3\n" +     //
         n + "  Solve: 4\n" +                //
         n + "  2  Assemble: 1.5\n" +        //
         n + "  2  1  Elements: 1\n" +       //
         n + "  2  1  Unaccounted: 0.5\n" +  //
         n + "  2  Factor: 2\n" +            //
         n + "  2  2  Pivot: 1.5\n" +        //
         n + "  2  2  Unaccounted: 0.5\n" +  //
         n + "  2  Unaccounted: 0.5\n" +     //
         n + "  Write: 0.25\n";
}

TEST_F(TreeListingTest, WorkedExampleIndented) {
  BuildWorkedExample();
  EXPECT_EQ(List(), kIndentedExample);
  // One report, two timers with children at depth one (Setup, Solve) and two under Solve
  // (Assemble, Factor). Leaves such as Write are not counted.
  EXPECT_EQ(ProcessOutlineCounters(), (OutlineCounters{1, 2, 2}));
  EXPECT_EQ(List(), kIndentedExample);
  // Only the report count carries over; deeper counters start again.
  EXPECT_EQ(ProcessOutlineCounters(), (OutlineCounters{2, 2, 2}));
}

TEST_F(TreeListingTest, WorkedExampleNumberedCountsReports) {
  // The first flag shows untimed entries, the second replaces indentation with numbers.
  SetListingLayoutForTesting({false, true});
  BuildWorkedExample();
  EXPECT_EQ(List(), NumberedExample(1));
  EXPECT_EQ(List(), NumberedExample(2));
  EmptyOutlineCounters();
  EXPECT_EQ(List(), NumberedExample(1));
}

TEST_F(TreeListingTest, ShowsUntimedEntriesWithADash) {
  SetListingLayoutForTesting({true, false});
  Add(*root_, "Done", 0, 1500);
  Add(*root_, "Wait", 1500, 0);
  // The running root has no time to subtract from, so its remainder is a dash too.
  EXPECT_EQ(List(),
            "  Done: 1.5\n"
            "  Wait: -\n"
            "  Unaccounted: -\n");
}

TEST_F(TreeListingTest, NumberedUntimedEntriesKeepTheirPrefix) {
  SetListingLayoutForTesting({true, true});
  TimerNode& outer = Add(*root_, "Outer", 0, 0);
  Add(outer, "Tick", 0, 1);
  EXPECT_EQ(List(),
            "1  Outer: -\n"
            "1  1  Tick: -\n");
}

TEST_F(TreeListingTest, FailedStreamStillWalksAndCounts) {
  BuildWorkedExample();
  std::ostringstream failed;
  // Insertions into a bad stream write nothing, but the counters must still advance so that later
  // reports keep their numbers.
  failed.setstate(std::ios::badbit);
  WriteNodeListing(*tree_, *root_, failed, 0);
  EXPECT_EQ(failed.str(), "");
  EXPECT_EQ(ProcessOutlineCounters(), (OutlineCounters{1, 2, 2}));
}

TEST_F(TreeListingTest, ListsAMillionLevels) {
  constexpr int kLevels = 1000000;
  TimerNode* node = root_;
  for (int i = 0; i < kLevels; ++i) node = &Add(*node, "open", 0, 0);
  Add(*node, "L", 0, 2000);
  // Only the stopped timer at the bottom has a line.
  EXPECT_EQ(List(), std::string(2 * (kLevels + 1), ' ') + "L: 2\n");
  // One counter for the root and one for each open timer; the leaf L adds none.
  EXPECT_EQ(ProcessOutlineCounters().size(), std::size_t{kLevels} + 1);
}

}  // namespace
}  // namespace kiv
