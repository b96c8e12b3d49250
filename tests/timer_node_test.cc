#include "registry/timer_node.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <type_traits>

#include "support/registry_fixture.h"

namespace kiv {
namespace {

using testing::SetTick;

static_assert(std::is_nothrow_move_constructible_v<TimerNode>,
              "growing children must move subtrees, never copy them");
static_assert(!std::is_copy_constructible_v<TimerNode>);

// ---- Elapsed seconds ----

TEST(ElapsedSeconds, FollowsTheWrappingTickDifference) {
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

class TimerNodeTest : public testing::RegistryTest {};

TEST_F(TimerNodeTest, StampsStartAtCreationAndStopOnEachStop) {
  SetTick(40);
  TimerNode node("A", nullptr);
  EXPECT_EQ(node.startTick, 40);
  EXPECT_EQ(node.stopTick, 0);
  SetTick(50);
  node.StopNode();
  SetTick(75);
  node.StopNode();
  EXPECT_EQ(node.stopTick, 75);
  EXPECT_DOUBLE_EQ(node.ElapsedSeconds(), 0.035);
}

// ---- Lookup ----

TEST_F(TimerNodeTest, FindsTheFirstMatchInPreOrder) {
  TimerNode root("__Root__", nullptr);
  TimerNode& a = root.OpenChild("A");
  TimerNode& nestedB = a.OpenChild("B");
  root.OpenChild("B");
  root.OpenChild("");

  EXPECT_EQ(root.FindByName("B"), &nestedB);
  EXPECT_EQ(root.FindByName(""), &root.children.back());
  EXPECT_EQ(root.FindByName("__Root__"), &root);
}

TEST_F(TimerNodeTest, MatchesNamesExactly) {
  TimerNode root("__Root__", nullptr);
  root.OpenChild("Solve");
  for (const char* miss : {"solve", "Solv", "Solve ", " Solve", "", "SOLVE"}) {
    SCOPED_TRACE(miss);
    EXPECT_EQ(root.FindByName(miss), nullptr);
  }
}

TEST_F(TimerNodeTest, ReturnsTheStartNodeBeforeItsChildren) {
  TimerNode root("X", nullptr);
  root.OpenChild("X");
  EXPECT_EQ(root.FindByName("X"), &root);
}

TEST_F(TimerNodeTest, MatchesNamesHoldingAnyBytes) {
  TimerNode root("__Root__", nullptr);
  const std::string odd("a:\n\xff\xfe b");
  root.OpenChild("a:");
  TimerNode& wanted = root.OpenChild(odd);
  EXPECT_EQ(root.FindByName(odd), &wanted);
}

// ---- Relocation ----

// Checks every parent link of the subtree and returns its node count.
std::size_t CheckParentLinks(const TimerNode& top) {
  std::size_t count = 0;
  for (const TimerNode* node = &top; node != nullptr;
       node = NextInPreOrder(node, &top)) {
    ++count;
    for (const TimerNode& child : node->children) {
      EXPECT_EQ(child.parent, node) << child.name;
    }
  }
  return count;
}

TEST_F(TimerNodeTest, GrowingChildrenKeepsEveryParentLink) {
  TimerNode root("__Root__", nullptr);
  for (int i = 0; i < 100; ++i) {
    TimerNode& child = root.OpenChild("child" + std::to_string(i));
    TimerNode& grandchild = child.OpenChild("grandchild");
    grandchild.OpenChild("leaf");
    child.OpenChild("second");
  }
  EXPECT_EQ(CheckParentLinks(root), 1u + 100u * 4u);
  EXPECT_EQ(root.FindByName("child99")->children.size(), 2u);
}

TEST_F(TimerNodeTest, LongNamesMoveWithTheirNodes) {
  TimerNode root("__Root__", nullptr);
  const std::string prefix = "a name too long to be stored inline, number ";
  for (int i = 0; i < 100; ++i) {
    root.OpenChild(prefix + std::to_string(i)).OpenChild(prefix);
  }
  EXPECT_EQ(CheckParentLinks(root), 1u + 100u * 2u);
  for (int i = 0; i < 100; i += 33) {
    const TimerNode* found = root.FindByName(prefix + std::to_string(i));
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found, &root.children[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(root.FindByName(prefix), &root.children.front().children.front());
}

TEST_F(TimerNodeTest, MoveAssignmentReplacesTheWholeSubtree) {
  TimerNode target("target", nullptr);
  target.OpenChild("old").OpenChild("older");
  TimerNode source("source", nullptr);
  source.OpenChild("new").OpenChild("newer");

  target = std::move(source);

  EXPECT_EQ(target.name, "source");
  EXPECT_EQ(target.FindByName("old"), nullptr);
  ASSERT_NE(target.FindByName("newer"), nullptr);
  CheckParentLinks(target);
}

// ---- Deep and wide trees ----

constexpr int kHuge = 1000000;

TEST_F(TimerNodeTest, WalksAndDestroysAMillionLevelsWithoutRecursion) {
  auto root = std::make_unique<TimerNode>("__Root__", nullptr);
  TimerNode* node = root.get();
  for (int i = 0; i < kHuge; ++i) node = &node->OpenChild("level");
  node->OpenChild("bottom");

  EXPECT_EQ(root->FindByName("absent"), nullptr);
  EXPECT_EQ(root->FindByName("bottom"), &node->children.front());
  root.reset();  // a recursive destructor would overflow the stack here
}

TEST_F(TimerNodeTest, SearchesAMillionSiblings) {
  TimerNode root("__Root__", nullptr);
  for (int i = 0; i < kHuge; ++i) root.OpenChild("sibling");
  root.OpenChild("last");
  EXPECT_EQ(root.FindByName("absent"), nullptr);
  EXPECT_EQ(root.FindByName("last"), &root.children.back());
}

}  // namespace
}  // namespace kiv
