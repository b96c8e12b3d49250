/*
 * Drives the Kiv timing calls against the process-wide registry and checks what they leave in its
 * timer tree and its stack of open timers. Ticks are set by hand, 1000 to the second, so elapsed
 * times are exact. The registry is built by whichever call comes first after a clear, and it reads
 * the enabling variable only then. Tests that depend on that moment therefore clear first and set
 * the variable or the tick before the next call.
 */
#include "registry/timing_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "KivTiming.h"
#include "support/environment.h"
#include "support/registry_fixture.h"

namespace kiv {
namespace {

using test_support::ChildrenOf;
using test_support::SetTick;

class TimingRegistryTest : public test_support::RegistryTest {
 protected:
  // The running root holds an entry too: 1 means no named timer is open, and 0 means the root
  // itself has been stopped.
  static std::size_t OpenCount() { return GetRegistry().openTimers.size(); }
};

// ---- Building and the recording switch ----

TEST_F(TimingRegistryTest, FirstCallBuildsARegistryThatRecordsNothing) {
  // Without a null pointer here, the check after KivStartTimer could not show that this call built
  // the registry.
  KivClearTiming();
  ASSERT_EQ(detail::registry, nullptr);
  KivStartTimer("A");
  ASSERT_NE(detail::registry, nullptr);
  EXPECT_FALSE(GetRegistry().enabled);
  EXPECT_TRUE(ChildrenOf(GetRegistry().root).empty());

  // Recording must be on for the stop below to reach the name comparison at all.
  KivStartTiming();
  KivStopTimer("A");  // the innermost open timer is the root
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_EQ(KivGetElapsedTime("A"), 0.0);
}

TEST_F(TimingRegistryTest, VariableIsReadByPresenceWhenARegistryIsBuilt) {
  struct Case {
    const char* value;  // nullptr: variable absent
    bool enabled;
  } cases[] = {{nullptr, false}, {"", true}, {"0", true}, {"yes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "<absent>");
    // The Windows C runtime cannot set an empty value (see environment.h).
    if (c.value && *c.value == '\0' && !test_support::kEnvironmentHoldsEmptyValues) {
      continue;
    }
    // A registry left from the previous case would never look at the new value.
    KivClearTiming();
    if (c.value) {
      test_support::SetEnvironmentValue(kEnableVariable, c.value);
    } else {
      test_support::RemoveEnvironmentVariable(kEnableVariable);
    }
    // A mere lookup is enough to build the registry, and it leaves the switch as the variable set
    // it.
    KivGetElapsedTime("any");
    EXPECT_EQ(GetRegistry().enabled, c.enabled);
  }
}

TEST_F(TimingRegistryTest, VariableIsIgnoredByAnExistingRegistry) {
  KivStartTimer("A");
  test_support::SetEnvironmentValue(kEnableVariable, "1");
  KivStartTimer("A");
  EXPECT_FALSE(GetRegistry().enabled);
  KivClearTiming();
  KivStartTimer("A");
  EXPECT_TRUE(GetRegistry().enabled);
  // Only the start after the clear was recorded; both earlier ones ran with recording off.
  EXPECT_EQ(ChildrenOf(GetRegistry().root).size(), 1u);
}

TEST_F(TimingRegistryTest, StopTimingAsFirstCallWithTheVariableSwitchesOff) {
  test_support::SetEnvironmentValue(kEnableVariable, "1");
  // The build switches recording on because of the variable, then the call itself switches it off,
  // so the call wins.
  KivStopTiming();
  EXPECT_FALSE(GetRegistry().enabled);
}

TEST_F(TimingRegistryTest, ClearForgetsAStartTimingCall) {
  KivStartTiming();
  KivClearTiming();
  KivStartTimer("A");
  EXPECT_TRUE(ChildrenOf(GetRegistry().root).empty());
}

TEST_F(TimingRegistryTest, ClearAsFirstCallLeavesAFreshRootForTheNextCall) {
  KivClearTiming();
  SetTick(10);
  KivClearTiming();
  EXPECT_EQ(detail::registry, nullptr);
  SetTick(20);
  KivStartTiming();
  // A root starting at 10 would mean that the second clear had built a registry.
  EXPECT_EQ(GetRegistry().root.startTick, 20);
}

TEST_F(TimingRegistryTest, RecordingOffTouchesNeitherTreeNorStack) {
  KivStartTiming();
  SetTick(100);
  KivStartTimer("A");
  KivStopTiming();
  KivStartTimer("B");
  KivStopTimer("A");
  EXPECT_EQ(KivGetElapsedTime("A"), 0.0);
  // The root and A: B was not pushed and A was not popped.
  EXPECT_EQ(OpenCount(), 2u);
  EXPECT_EQ(ChildrenOf(ChildrenOf(GetRegistry().root).front()).size(), 0u);

  // Time while off still counts once the timer is stopped.
  KivStartTiming();
  SetTick(1600);
  KivStopTimer("A");
  // Counted from the start at tick 100: (1600 - 100) / 1000 = 1.5.
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("A"), 1.5);
}

// ---- Nesting and stopping ----

TEST_F(TimingRegistryTest, StopsOnlyTheInnermostTimerWithTheExactName) {
  KivStartTiming();
  KivStartTimer("A");
  KivStartTimer("B");
  // "A" and "__Root__" are open but not innermost; the others match no open timer exactly.
  for (const char* wrong : {"A", "b", "B ", "", "__Root__"}) {
    SCOPED_TRACE(wrong);
    KivStopTimer(wrong);
    EXPECT_EQ(OpenCount(), 3u);
  }
  KivStopTimer("B");
  KivStopTimer("A");
  EXPECT_EQ(OpenCount(), 1u);
}

TEST_F(TimingRegistryTest, SameNameTwiceOpenNestsStoppedSiblings) {
  KivStartTiming();
  SetTick(0);
  KivStartTimer("A");
  KivStartTimer("A");
  SetTick(500);
  KivStopTimer("A");
  // The outer A is found first and still runs.
  EXPECT_EQ(KivGetElapsedTime("A"), 0.0);
  SetTick(700);
  KivStopTimer("A");
  // The outer A ran from 0 to 700; the inner one would have given 0.5.
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("A"), 0.7);

  TimeRegion("A", 1000, 3000);
  const TimerNode& root = GetRegistry().root;
  ASSERT_EQ(ChildrenOf(root).size(), 2u);
  EXPECT_EQ(ChildrenOf(ChildrenOf(root)[0]).size(), 1u);
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("A"), 0.7);  // the first one wins
}

TEST_F(TimingRegistryTest, RootIsComparedFirst) {
  KivStartTiming();
  TimeRegion("__Root__", 100, 300);  // a child that bears the root's name
  // The running root gives 0.0, while the child would have given 0.2, so the search ended at the
  // root.
  EXPECT_EQ(KivGetElapsedTime("__Root__"), 0.0);
}

TEST_F(TimingRegistryTest, StoppingTheRootEndsAllTimerCalls) {
  SetTick(1000);
  KivStartTiming();
  SetTick(3500);
  KivStopTimer("__Root__");
  // With the stack empty, a later start has no parent to go under and a later stop has nothing to
  // match.
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("__Root__"), 2.5);

  KivStartTimer("A");
  KivStopTimer("A");
  KivStopTimer("__Root__");
  EXPECT_TRUE(ChildrenOf(GetRegistry().root).empty());
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("__Root__"), 2.5);
}

TEST_F(TimingRegistryTest, NullNamesAreIgnored) {
  KivStartTiming();
  KivStartTimer("A");
  KivStartTimer(nullptr);
  KivStopTimer(nullptr);
  EXPECT_EQ(OpenCount(), 2u);
  EXPECT_EQ(KivGetElapsedTime(nullptr), 0.0);
}

TEST_F(TimingRegistryTest, ClearDiscardsOpenAndStoppedTimers) {
  KivStartTiming();
  TimeRegion("A", 0, 1000);
  KivStartTimer("B");
  KivClearTiming();
  KivStartTiming();
  EXPECT_EQ(KivGetElapsedTime("A"), 0.0);
  EXPECT_EQ(OpenCount(), 1u);
  EXPECT_TRUE(ChildrenOf(GetRegistry().root).empty());
}

TEST_F(TimingRegistryTest, AMillionUnstoppedTimersNestAndClear) {
  KivStartTiming();
  // Code that recursed once per level in the search or the clear could exhaust the call stack at
  // this depth.
  for (int i = 0; i < 1000000; ++i) KivStartTimer("deeper");
  EXPECT_EQ(OpenCount(), 1000001u);
  EXPECT_EQ(KivGetElapsedTime("absent"), 0.0);
  KivClearTiming();
  EXPECT_EQ(detail::registry, nullptr);
}

}  // namespace
}  // namespace kiv
