/*
 * Tests the timer nodes and the store that holds them: tick stamps, elapsed seconds, lookup by
 * name, and trees far deeper or wider than a real program would build. The tests open nodes
 * directly in a store of their own instead of going through the C calls. Lookups are compared by
 * address, so a second node of the same name cannot pass for the expected one, and references to
 * earlier nodes must stay valid as the store grows.
 */
#include "registry/timer_node.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "registry/timer_store.h"
#include "support/registry_fixture.h"

namespace kiv {
namespace {

using test_support::SetTick;

// ---- Elapsed seconds ----

TEST(ElapsedSeconds, FollowsTheWrappingTickDifference) {
  // Ticks are milliseconds in 32 bits, and a stop of 0 means not stopped. From INT_MAX to -INT_MAX
  // the plain difference is 2 - 2^32, which wraps to 2 ticks, or 0.002 seconds. A stop below its
  // start otherwise gives a negative time.
  struct Case {
    std::int32_t start, stop;
    double seconds;
  } cases[] = {
      {0, 0, 0.0},
      {123, 0, 0.0},  // not stopped, whatever the start says
      {5000, 6234, 1.234},
      {7, 7, 0.0},
      {6234, 5000, -1.234},
      {INT_MAX, -INT_MAX, 0.002},  // wraps across the 32-bit range
      {-5, 3, 0.008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.stop);
    EXPECT_DOUBLE_EQ(TimerNode::ElapsedSeconds(c.start, c.stop), c.seconds);
  }
}

class TimerNodeTest : public test_support::RegistryTest {
 protected:
  // Built with the fixture object, before SetUp() installs the scripted clock, so the start tick
  // of this root is not predictable.
  TimerStore tree_{"__Root__"};
  // Has to be declared after `tree_`, since members are initialized in order of declaration.
  TimerNode& root_ = tree_.root();
};

TEST_F(TimerNodeTest, StampsStartAtCreationAndStopOnEachStop) {
  SetTick(40);
  TimerNode& node = tree_.OpenChild(root_, "A");
  EXPECT_EQ(node.startTick, 40);
  EXPECT_EQ(node.stopTick, 0);
  SetTick(50);
  node.StopNode();
  SetTick(75);
  node.StopNode();
  // The later stop replaces the earlier one: 75 - 40 = 35 ticks.
  EXPECT_EQ(node.stopTick, 75);
  EXPECT_DOUBLE_EQ(node.ElapsedSeconds(), 0.035);
}

TEST_F(TimerNodeTest, RootIsStampedWhenTheStoreIsBuilt) {
  SetTick(1234);
  // A local store, built after the tick was set, because `tree_` already has its stamp.
  const TimerStore tree("__Root__");
  EXPECT_EQ(tree.root().startTick, 1234);
  EXPECT_EQ(tree.root().parent, nullptr);
  EXPECT_EQ(tree.root().name, "__Root__");
}

// ---- Lookup ----

TEST_F(TimerNodeTest, FindsTheFirstMatchInPreOrder) {
  TimerNode& a = tree_.OpenChild(root_, "A");
  TimerNode& nestedB = tree_.OpenChild(a, "B");
  tree_.OpenChild(root_, "B");
  TimerNode& empty = tree_.OpenChild(root_, "");

  // The B inside A wins over the top-level B: A's subtree is searched before A's next sibling.
  EXPECT_EQ(tree_.FindByName(root_, "B"), &nestedB);
  // An empty name is an ordinary name that matches a node called "", not a wildcard.
  EXPECT_EQ(tree_.FindByName(root_, ""), &empty);
  EXPECT_EQ(tree_.FindByName(root_, "__Root__"), &root_);
}

TEST_F(TimerNodeTest, MatchesNamesExactly) {
  tree_.OpenChild(root_, "Solve");
  for (const char* miss : {"solve", "Solv", "Solve ", " Solve", "", "SOLVE"}) {
    SCOPED_TRACE(miss);
    EXPECT_EQ(tree_.FindByName(root_, miss), nullptr);
  }
}

TEST_F(TimerNodeTest, ReturnsTheStartNodeBeforeItsChildren) {
  TimerNode& x = tree_.OpenChild(root_, "X");
  tree_.OpenChild(x, "X");
  EXPECT_EQ(tree_.FindByName(x, "X"), &x);
}

TEST_F(TimerNodeTest, MatchesNamesHoldingAnyBytes) {
  // The space ends the escape \xfe; a 'b' right behind it would be read as another hex digit.
  const std::string odd("a:\n\xff\xfe b");
  // Shares its first two bytes with the wanted name, so a comparison that stopped at the newline
  // would pick this node.
  tree_.OpenChild(root_, "a:");
  TimerNode& wanted = tree_.OpenChild(root_, odd);
  EXPECT_EQ(tree_.FindByName(root_, odd), &wanted);
}

// A search from a node inside the tree stays in that node's subtree: the
// nodes after it in the store that belong to its later siblings, or to the
// later siblings of its ancestors, are not its own.
TEST_F(TimerNodeTest, SearchFromAnInnerNodeStaysInItsSubtree) {
  TimerNode& a = tree_.OpenChild(root_, "A");
  TimerNode& b = tree_.OpenChild(a, "B");
  TimerNode& c = tree_.OpenChild(b, "C");
  tree_.OpenChild(a, "Later");        // b's sibling
  tree_.OpenChild(root_, "Outside");  // a's sibling
  EXPECT_EQ(tree_.FindByName(b, "C"), &c);
  EXPECT_EQ(tree_.FindByName(b, "Later"), nullptr);
  EXPECT_EQ(tree_.FindByName(b, "Outside"), nullptr);
  // c has no children, so the search must end at once, although Later comes next in the store.
  EXPECT_EQ(tree_.FindByName(c, "Later"), nullptr);
  EXPECT_NE(tree_.FindByName(a, "Later"), nullptr);
  EXPECT_EQ(tree_.FindByName(a, "Outside"), nullptr);
}

// ---- Deep and wide trees ----

constexpr int kHuge = 1000000;

TEST_F(TimerNodeTest, WalksAndDestroysAMillionLevelsWithoutRecursion) {
  auto tree = std::make_unique<TimerStore>("__Root__");
  TimerNode* node = &tree->root();
  // Each node becomes the parent of the next, giving one chain a million deep. A walk that
  // recursed per level would risk running out of stack.
  for (int i = 0; i < kHuge; ++i) node = &tree->OpenChild(*node, "level");
  TimerNode& bottom = tree->OpenChild(*node, "bottom");

  EXPECT_EQ(tree->FindByName(tree->root(), "absent"), nullptr);
  EXPECT_EQ(tree->FindByName(tree->root(), "bottom"), &bottom);
  // The levels of the chain plus the root and the bottom node.
  EXPECT_EQ(tree->size(), std::size_t{kHuge} + 2);
  // Destroys the chain inside the test body, where a crash is attributed to this test.
  tree.reset();
}

TEST_F(TimerNodeTest, SearchesAMillionSiblings) {
  // Adding a child must not walk the existing siblings, or this loop would take quadratic time.
  for (int i = 0; i < kHuge; ++i) tree_.OpenChild(root_, "sibling");
  TimerNode& last = tree_.OpenChild(root_, "last");
  EXPECT_EQ(tree_.FindByName(root_, "absent"), nullptr);
  EXPECT_EQ(tree_.FindByName(root_, "last"), &last);
  EXPECT_EQ(&tree_.Children(root_).back(), &last);
}

}  // namespace
}  // namespace kiv
