// The reader's decisions, one table each: running timers, placement,
// "Unaccounted", cut lines and what the other reading of an undecided
// decimal mark moves. (The decimal mark's table is read through
// whole blocks in tree_reading_test.cc.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "read/cut_line_policy.h"
#include "read/decimal_mark_placement.h"
#include "read/running_timer_policy.h"
#include "read/unaccounted_policy.h"

namespace kivreport {
namespace {

// A listed parent at depth 1 of `seconds`, with `children` read so far.
ParentSoFar Listed(double seconds, double children = 0.0) {
  ParentSoFar parent;
  // The tables use a ParentSoFar with this flag left at its default for a placeholder or for the
  // top, where no measured total limits the children.
  parent.listed = true;
  parent.depth = 1;
  parent.seconds = seconds;
  // The room for a further child is seconds less childSeconds, so Listed(1.0, 0.4) leaves 0.6 s.
  parent.childSeconds = children;
  return parent;
}

// The name defaults to that of an ordinary timer, so a row about the writer's own line has to pass
// "Unaccounted" itself.
EntryLine Line(std::int32_t depth, double seconds,
               std::string_view name = "Solve") {
  EntryLine line;
  line.depth = depth;
  line.seconds = seconds;
  line.name = name;
  return line;
}

// Two things prove a timer that was still running: a depth more than one below the parent, or a
// value larger than the room left. Under Listed(1.0, 0.4), 0.6 s fills the room exactly and proves
// nothing, while 0.7 s does not fit. A small child that leaves most of its parent unexplained is
// no proof either.
TEST(RunningTimerPolicy, OnlyTheTextProvesARunningTimer) {
  // It has a depth but no measured time, so the 9 s child at depth 2 is directly below it and has
  // no total to exceed.
  ParentSoFar placeholder;
  placeholder.depth = 1;
  const struct {
    const char* what;
    std::int32_t depth;
    double seconds;
    bool unreadable;
    ParentSoFar parent;
    bool proves;
  } cases[] = {
      {"a child that fits", 2, 0.5, false, Listed(1.0, 0.4), false},
      {"a child that fills the rest", 2, 0.6, false, Listed(1.0, 0.4), false},
      {"a child that leaves most of the parent", 2, 0.002, false, Listed(5.0),
       false},
      {"a child that does not fit", 2, 0.7, false, Listed(1.0, 0.4), true},
      {"a line two levels down", 3, 0.1, false, Listed(1.0), true},
      {"a value that cannot be read", 2, 0.0, true, Listed(1.0, 0.9), false},
      {"under a placeholder", 2, 9.0, false, placeholder, false},
      {"at the top", 1, 9.0, false, ParentSoFar(), false},
      {"below the top by two", 2, 9.0, false, ParentSoFar(), true},
  };
  for (const auto& c : cases) {
    // The expectation below does not stop the loop, so the trace is what tells which row failed.
    SCOPED_TRACE(c.what);
    Entry entry;
    entry.depth = c.depth;
    entry.seconds = c.seconds;
    entry.unreadable = c.unreadable;
    EXPECT_EQ(ProvesRunningTimer(entry, c.parent), c.proves);
  }
}

// Doubt needs three things at once: a listed parent without an Unaccounted amount, a line that a
// running timer could hold, and a block that was not cut short. The last four rows take away one
// condition at a time.
TEST(RunningTimerPolicy, PutsInDoubtOnlyWhatARunningTimerCouldHold) {
  Entry listed;
  Entry withUnaccounted;
  // An amount here means that the parent's own closing line was read, so its children are complete
  // and their place is settled.
  withUnaccounted.unaccounted = 0.2;
  Entry running;
  running.kind = EntryKind::kRunning;
  const struct {
    const char* what;
    Entry parent;
    bool couldHold;
    bool cutShort;
    bool inDoubt;
  } cases[] = {
      {"a trailing line under a listed timer", listed, true, false, true},
      {"a line that a later one rules out", listed, false, false, false},
      {"under a timer whose Unaccounted line follows", withUnaccounted, true,
       false, false},
      {"under a placeholder", running, true, false, false},
      {"in a block cut short", listed, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlacementInDoubt(c.parent, c.couldHold, c.cutShort), c.inDoubt);
  }
}

// The line leaves two budgets to test the next one against: 0.3 s if it is a timer with children,
// and 1 - 0.6 - 0.3 = 0.1 s for a further sibling. Hence 0.1 s fits at depth 3 and at depth 2, and
// 0.5 s fits at neither.
TEST(UnaccountedPolicy, ReadsTheLineByTheOneAfterIt) {
  const EntryLine unaccounted = Line(2, 0.3, "Unaccounted");
  const EntryLine deeper = Line(3, 0.1);
  const EntryLine tooDeep = Line(3, 0.5);
  const EntryLine sibling = Line(2, 0.1);
  // Its 0.1 s is just what Setup has left after 0.6 s and 0.3 s, so this second line can be
  // Setup's own and the first one a timer.
  const EntryLine unaccountedSibling = Line(2, 0.1, "Unaccounted");
  const EntryLine largeSibling = Line(2, 0.5);
  const EntryLine above = Line(1, 2.0);
  using R = UnaccountedReading;
  const struct {
    const char* what;
    // Null stands for the end of the listing; otherwise it points to one of the locals above,
    // which outlive the table.
    const EntryLine* next;
    bool couldHold;
    bool aboveChain;
    UnaccountedReading reading;
  } cases[] = {
      {"the last line", nullptr, false, false, R::kParentsUnaccounted},
      {"a line above", &above, false, false, R::kParentsUnaccounted},
      {"a child that fits", &deeper, false, false, R::kTimer},
      {"a child that fits, that a running timer could hold", &deeper, true,
       false, R::kParentsUnaccountedBesideARunningTimer},
      {"a child that does not fit", &tooDeep, true, false,
       R::kParentsUnaccounted},
      {"a sibling that still fits", &sibling, false, false, R::kTimer},
      {"a sibling that still fits, above the running chain", &sibling, false,
       true, R::kTimerUnlessATimerRan},
      {"a sibling that still fits, that a running timer could hold",
       &sibling, true, true, R::kParentsUnaccountedBeforeARunningTimer},
      {"the same, where the sibling can be the parent's own line",
       &unaccountedSibling, true, true, R::kTimerUnlessATimerRan},
      {"a sibling that does not fit", &largeSibling, false, false,
       R::kParentsUnaccounted},
  };
  // Mesh took 0.6 s of Setup's 1 s: the line of 0.3 s fits what is left.
  const ParentSoFar setup = Listed(1.0, 0.6);
  // The readings are about a line that is already a candidate; if this fails, the rows below would
  // test nothing meaningful, so the test stops here.
  ASSERT_TRUE(MayBeParentsUnaccounted(unaccounted, setup));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadUnaccounted(unaccounted, setup, c.next, c.couldHold,
                              c.aboveChain),
              c.reading);
  }
}

TEST(UnaccountedPolicy, TakesOnlyALineThatCanBeTheWritersOwn) {
  const struct {
    const char* what;
    EntryLine line;
    ParentSoFar parent;
    bool candidate;
  } cases[] = {
      {"fits what the children leave", Line(2, 0.3, "Unaccounted"),
       Listed(1.0, 0.6), true},
      {"more than they leave", Line(2, 0.5, "Unaccounted"), Listed(1.0, 0.6),
       false},
      // With no child listed, short ones took more than 1 ms.
      {"all of a childless parent", Line(2, 1.0, "Unaccounted"), Listed(1.0),
       false},
      {"a tick and a half below a childless parent",
       Line(2, 0.998, "Unaccounted"), Listed(1.0), true},
      {"another name", Line(2, 0.3), Listed(1.0, 0.6), false},
      {"two levels down", Line(3, 0.3, "Unaccounted"), Listed(1.0, 0.6),
       false},
      {"under a placeholder", Line(2, 0.3, "Unaccounted"), ParentSoFar(),
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MayBeParentsUnaccounted(c.line, c.parent), c.candidate);
  }
}

// The digits that survive a cut are the start of the written value, which can therefore be larger.
// With 1 - 0.6 = 0.4 s left, a value of 0.4 has no room to grow and must be whole, but 0.399 could
// have lost digits. At the top no parent sets a limit.
TEST(CutLinePolicy, KeepsACutValueOnlyWhereNoTickIsLeft) {
  const struct {
    const char* what;
    EntryLine line;
    ParentSoFar parent;
    bool certain;
  } cases[] = {
      {"fills the rest of its parent", Line(2, 0.4), Listed(1.0, 0.6), true},
      {"leaves a tick", Line(2, 0.399), Listed(1.0, 0.6), false},
      {"does not fit", Line(2, 0.5), Listed(1.0, 0.6), false},
      {"at the top", Line(1, 0.4), ParentSoFar(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CutValueIsCertain(c.line, c.parent), c.certain);
  }
}

// A value in doubt is a thousand times smaller or larger by the other reading, and values not in
// doubt keep theirs. With 2345 s read as 2.345 s, children of 1 s and 2 s no longer fit together,
// and the 0.002 s after them moves too. Children of 1234 s and 1110 s shrink to 2.344 s in total
// and stay.
TEST(DecimalMarkPlacement, PutsInDoubtWhatTheOtherReadingMoves) {
  // Entries of one block: a timer `S` at the top and its children, each
  // value read as written ("2,345" as 2345 s); `doubt` marks the values of
  // two readings.
  struct Child {
    double seconds;
    bool doubt;
    bool unreadable;
  };
  const struct {
    const char* what;
    double parent;
    bool parentDoubt;
    bool parentListed;
    std::vector<Child> children;
    // The children's placementInDoubt, "y" or "n" each.
    std::string moved;
  } cases[] = {
      // 2.345 s by the other reading holds neither.
      {"a child that fits only by the reading taken", 2345, true, true,
       {{3, false, false}}, "y"},
      {"a child that fits by both", 2345, true, true, {{2, false, false}},
       "n"},
      {"the siblings after the first that does not fit", 2345, true, true,
       {{1, false, false}, {2, false, false}, {0.002, false, false}}, "nyy"},
      {"children whose values scale with it", 2345, true, true,
       {{1234, true, false}, {1110, true, false}}, "nn"},
      // Each value of two readings the other way round: 5005 s and 5.004 s
      // by the other, where the child fits.
      {"a parent read small, a child read large", 5.005, true, true,
       {{5004, true, false}}, "n"},
      {"a value that cannot be read", 2345, true, true,
       {{0, false, true}, {2, false, false}}, "nn"},
      {"under a placeholder", 2345, false, false, {{3, true, false}}, "n"},
      {"no value in doubt", 2345, false, true, {{3, false, false}}, "n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The parent goes first, because the children refer to it by its index.
    std::vector<Entry> entries(1);
    entries[0].name = "S";
    entries[0].seconds = c.parent;
    entries[0].decimalMarkInDoubt = c.parentDoubt;
    // A placeholder has no written value, so no second reading of it can push a child out.
    if (!c.parentListed) entries[0].kind = EntryKind::kRunning;
    for (const Child& child : c.children) {
      Entry entry;
      entry.name = "K";
      entry.depth = 2;
      entry.parent = 0;
      entry.seconds = child.seconds;
      entry.decimalMarkInDoubt = child.doubt;
      entry.unreadable = child.unreadable;
      // Listing order matters here: the first child that does not fit also moves those after it.
      entries.push_back(entry);
    }
    MarkPlacementsTheOtherMarkMoves(entries);
    std::string moved;
    // Starts behind the parent; one letter per child lets a failure show the whole pattern at
    // once.
    for (std::size_t i = 1; i < entries.size(); ++i) {
      moved += entries[i].placementInDoubt ? 'y' : 'n';
    }
    EXPECT_EQ(moved, c.moved);
    // The mark is for children that could move; the timer at the top stays where it is even when
    // its own value has two readings.
    EXPECT_FALSE(entries[0].placementInDoubt);
  }
}

}  // namespace
}  // namespace kivreport
