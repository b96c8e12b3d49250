/*
 * Checks that ScopedTimer and its macros pair each start with at most one stop, whichever way the
 * scope is left. The tests move the scripted tick inside a scope, then inspect the registry's
 * stack of open timers, its tree and the elapsed seconds. The root always sits at the bottom of
 * that stack, so a count of 1 means that no timer is open. Stops are matched by name against the
 * top of the stack, which is why the order of destruction and the lifetime of the name matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "KivTiming.hpp"
#include "registry/timing_registry.h"
#include "support/registry_fixture.h"

namespace kiv {
namespace {

using test_support::ChildrenOf;
using test_support::SetTick;

static_assert(!std::is_copy_constructible_v<ScopedTimer> &&
                  !std::is_copy_assignable_v<ScopedTimer>,
              "a copy would stop the same timer twice");
// Direct initialization still works, as the tests below show; just the implicit conversion is
// ruled out.
static_assert(!std::is_convertible_v<const char*, ScopedTimer> &&
                  !std::is_convertible_v<std::string_view, ScopedTimer>,
              "a name must not turn into a timer by accident");

// Times itself under the name "SolveStep".
void SolveStep() {
  KIV_SCOPED_FUNCTION();
  SetTick(12);
}

class ScopedTimerTest : public test_support::RegistryTest {
 protected:
  // The base class clears the registry, which leaves recording off, so it has to run before
  // recording is switched on.
  void SetUp() override {
    RegistryTest::SetUp();
    KivStartTiming();
  }
  static std::size_t OpenCount() { return GetRegistry().openTimers.size(); }
  static const TimerNode& Root() { return GetRegistry().root; }
};

// ---- Start and stop ----

TEST_F(ScopedTimerTest, StopsWhenItsScopeEnds) {
  {
    ScopedTimer timer("Solve");
    EXPECT_EQ(OpenCount(), 2u);
    SetTick(250);
  }
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Solve"), 0.25);
}

TEST_F(ScopedTimerTest, StopsWhenAnExceptionUnwindsThroughItsScope) {
  try {
    ScopedTimer outer("Outer");
    ScopedTimer inner(std::string("Inner"));
    SetTick(40);
    throw std::runtime_error("solver diverged");
  } catch (const std::runtime_error&) {
    // Unwinding is complete when the handler runs: inner was destroyed first, then outer, so each
    // stop met its own timer on top.
    EXPECT_EQ(OpenCount(), 1u);
  }
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Inner"), 0.04);
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Outer"), 0.04);
}

TEST_F(ScopedTimerTest, TwoScopesNestAsParentAndChild) {
  {
    ScopedTimer outer("Outer");
    SetTick(10);
    {
      ScopedTimer inner("Inner");
      SetTick(30);
    }
    SetTick(100);
  }
  ASSERT_EQ(ChildrenOf(Root()).size(), 1u);
  const TimerNode& outer = ChildrenOf(Root()).front();
  EXPECT_EQ(outer.name, "Outer");
  ASSERT_EQ(ChildrenOf(outer).size(), 1u);
  EXPECT_EQ(ChildrenOf(outer).front().name, "Inner");
  // Inner runs from tick 10 to 30, Outer from 0 to 100, including the time spent in Inner.
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Inner"), 0.02);
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Outer"), 0.1);
}

TEST_F(ScopedTimerTest, StringFormKeepsItsOwnCopyOfTheName) {
  std::string name = "Assemble";
  {
    ScopedTimer timer(name);
    // A timer that merely pointed into `name` would send its stop under other text, and Assemble
    // would stay open.
    name = "Something else entirely, long enough to reallocate the buffer";
    SetTick(5);
  }
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Assemble"), 0.005);
}

TEST_F(ScopedTimerTest, StringViewFormKeepsItsOwnCopyOfTheName) {
  char buffer[] = "Alpha";
  {
    ScopedTimer timer{std::string_view(buffer)};
    // Both words have five letters and the copy includes the terminator, so a kept view would
    // still be readable but name another timer.
    std::memcpy(buffer, "Bravo", sizeof buffer);
    SetTick(5);
  }  // a timer that kept the view would send a stop of Bravo
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Alpha"), 0.005);
}

TEST_F(ScopedTimerTest, NullNameTimesNothing) {
  { ScopedTimer timer(static_cast<const char*>(nullptr)); }
  EXPECT_TRUE(ChildrenOf(Root()).empty());
  EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(ScopedTimerTest, ScopeEnteredWhileRecordingIsOffLeavesNothingOpen) {
  KivStopTiming();
  {
    ScopedTimer timer("Skipped");
    // Recording is back on before the scope ends, so the stop reaches a registry that is
    // listening.
    KivStartTiming();
  }  // the stop meets the root on top and is ignored
  EXPECT_TRUE(ChildrenOf(Root()).empty());
  EXPECT_EQ(OpenCount(), 1u);
}

// ---- Early stop ----

TEST_F(ScopedTimerTest, StopEndsTheTimerAndTheScopeSendsNoSecondStop) {
  {
    ScopedTimer timer("Step");
    SetTick(20);
    timer.stop();
    timer.stop();
    EXPECT_EQ(OpenCount(), 1u);
    KivStartTimer("Step");  // a later timer of the same name
    SetTick(50);
  }
  // The root and the second Step. Another stop from the destructor would have closed that Step and
  // left 1.
  EXPECT_EQ(OpenCount(), 2u);
  // The lookup finds the first Step, which ran from 0 to 20, and not the later one that is still
  // open.
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Step"), 0.02);
  KivStopTimer("Step");
  ASSERT_EQ(ChildrenOf(Root()).size(), 2u);
  EXPECT_EQ(ChildrenOf(Root()).back().name, "Step");
}

TEST_F(ScopedTimerTest, StopWhileAnInnerTimerIsOpenIsIgnoredLikeTheCCall) {
  ScopedTimer outer("Outer");
  KivStartTimer("Inner");
  // Inner is on top of the stack, so this stop matches nothing and all three entries stay.
  outer.stop();
  EXPECT_EQ(OpenCount(), 3u);
  KivStopTimer("Inner");
  KivStopTimer("Outer");
  EXPECT_EQ(OpenCount(), 1u);
}

// ---- The macros ----

TEST_F(ScopedTimerTest, FunctionMacroTimesTheFunctionUnderItsOwnName) {
  SolveStep();
  EXPECT_EQ(OpenCount(), 1u);
  ASSERT_EQ(ChildrenOf(Root()).size(), 1u);
  EXPECT_EQ(ChildrenOf(Root()).front().name, "SolveStep");
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("SolveStep"), 0.012);
}

// Two timers in one scope compile only if the macro gives each line its own variable name. It also
// has to accept both a literal and a std::string.
TEST_F(ScopedTimerTest, MacroDeclaresOneTimerPerLineThatNestInOrder) {
  const std::string inner = "Inner";
  {
    KIV_SCOPED_TIMER("Outer");
    KIV_SCOPED_TIMER(inner);
    EXPECT_EQ(OpenCount(), 3u);
    SetTick(7);
  }
  EXPECT_EQ(OpenCount(), 1u);
  ASSERT_EQ(ChildrenOf(Root()).size(), 1u);
  ASSERT_EQ(ChildrenOf(ChildrenOf(Root()).front()).size(), 1u);
  EXPECT_EQ(ChildrenOf(ChildrenOf(Root()).front()).front().name, "Inner");
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Inner"), 0.007);
}

}  // namespace
}  // namespace kiv
