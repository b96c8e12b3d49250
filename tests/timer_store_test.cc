#include "registry/timer_store.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "registry/subtree_walk.h"

namespace kiv {
namespace {

// A tree built through OpenChild(), with every node also kept in a list in
// the order of opening, which for a tree built this way is pre-order.
class TimerStoreTest : public ::testing::Test {
 protected:
  TimerNode& Open(TimerNode& parent, const std::string& name) {
    TimerNode& node = tree_.OpenChild(parent, name);
    opened_.push_back(&node);
    names_.push_back(name);
    return node;
  }

  // Every node the store walks to, from the root.
  std::vector<const TimerNode*> Walked() const {
    std::vector<const TimerNode*> nodes;
    for (const TimerNode* node = &tree_.root(); node != nullptr;
         node = tree_.Next(node)) {
      nodes.push_back(node);
    }
    return nodes;
  }

  // Checks that the walk meets the opened nodes in order, each unchanged.
  void ExpectWalkMeetsEveryNodeInOrder() const {
    const std::vector<const TimerNode*> walked = Walked();
    ASSERT_EQ(walked.size(), opened_.size() + 1);
    EXPECT_EQ(tree_.size(), walked.size());
    for (std::size_t i = 0; i < opened_.size(); ++i) {
      ASSERT_EQ(walked[i + 1], opened_[i]) << "node " << i;
      EXPECT_EQ(walked[i + 1]->name, names_[i]) << "node " << i;
    }
  }

  TimerStore tree_{"__Root__"};
  std::vector<const TimerNode*> opened_;
  std::vector<std::string> names_;
};

// ---- Nodes stay where they were built ----

TEST_F(TimerStoreTest, NodesNeverMoveAsTheStoreGrows) {
  // Groups of one timer holding two, across many chunks of every size.
  TimerNode* firstGroup = nullptr;
  for (int i = 0; i < 30000; ++i) {
    TimerNode& group = Open(tree_.root(), "group" + std::to_string(i));
    if (firstGroup == nullptr) firstGroup = &group;
    Open(group, "a");
    Open(group, i % 7 == 0 ? "a name too long to be held in the node" : "b");
  }
  ExpectWalkMeetsEveryNodeInOrder();
  EXPECT_EQ(&tree_.Children(tree_.root()).front(), firstGroup);
  for (const TimerNode* node : opened_) {
    const TimerNode* parent = node->parent;
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent == &tree_.root() || parent->parent == &tree_.root());
  }
}

// A node whose first child lands in the next chunk: wherever the chunk
// boundary falls, the walk, the children and the listing walk see the same
// tree.
TEST_F(TimerStoreTest, ChildrenAndWalksCrossChunkBoundaries) {
  for (int leaves = 0; leaves < 400; ++leaves) {
    SCOPED_TRACE(leaves);
    TimerStore tree("__Root__");
    for (int i = 0; i < leaves; ++i) tree.OpenChild(tree.root(), "leaf");
    TimerNode& parent = tree.OpenChild(tree.root(), "parent");
    TimerNode& first = tree.OpenChild(parent, "first");
    TimerNode& second = tree.OpenChild(parent, "second");
    TimerNode& after = tree.OpenChild(tree.root(), "after");

    ASSERT_EQ(tree.FirstChild(parent), &first);
    EXPECT_EQ(tree.Children(parent).size(), 2u);
    EXPECT_EQ(&tree.Children(parent)[1], &second);
    EXPECT_EQ(tree.FirstChild(first), nullptr);
    EXPECT_EQ(tree.Next(&second), &after);
    EXPECT_EQ(tree.Next(&after), nullptr);
    EXPECT_EQ(TimerStore::SubtreeEnd(parent), &after);
    EXPECT_EQ(tree.FindByName(parent, "after"), nullptr);
    EXPECT_EQ(tree.Children(tree.root()).size(),
              static_cast<std::size_t>(leaves) + 2);

    std::vector<std::pair<std::string, std::int32_t>> closed;
    std::int32_t deepest = 0;
    for (SubtreeWalk walk(tree, tree.root(), 0); walk.node() != nullptr;
         walk.Advance([&](const TimerNode& node, std::int32_t depth) {
           closed.emplace_back(std::string(node.name), depth);
         })) {
      deepest = std::max(deepest, walk.depth());
    }
    EXPECT_EQ(deepest, 2);
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"parent", 1}, {"__Root__", 0}};
    EXPECT_EQ(closed, expected);
  }
}

// ---- Walks ----

TEST_F(TimerStoreTest, WalkReportsEachClosedSubtreeDeepestFirst) {
  TimerNode& a = Open(tree_.root(), "A");
  TimerNode& b = Open(a, "B");
  Open(b, "C");
  Open(tree_.root(), "D");
  TimerNode& e = Open(tree_.root(), "E");
  Open(e, "F");
  ExpectWalkMeetsEveryNodeInOrder();

  std::vector<std::string> events;
  for (SubtreeWalk walk(tree_, tree_.root(), 0); walk.node() != nullptr;
       walk.Advance([&](const TimerNode& node, std::int32_t depth) {
         events.push_back("close " + std::string(node.name) + "@" +
                          std::to_string(depth));
       })) {
    events.push_back(std::string(walk.node()->name) + "@" +
                     std::to_string(walk.depth()) +
                     (walk.HasChildren() ? "+" : ""));
  }
  const std::vector<std::string> expected = {
      "__Root__@0+", "A@1+",    "B@2+",    "C@3",   "close B@2", "close A@1",
      "D@1",         "E@1+",    "F@2",     "close E@1", "close __Root__@0"};
  EXPECT_EQ(events, expected);

  // A walk of one subtree ends with it, at the depth it was given.
  events.clear();
  for (SubtreeWalk walk(tree_, a, 5); walk.node() != nullptr;
       walk.Advance([&](const TimerNode& node, std::int32_t depth) {
         events.push_back("close " + std::string(node.name) + "@" +
                          std::to_string(depth));
       })) {
    events.push_back(std::string(walk.node()->name) + "@" +
                     std::to_string(walk.depth()));
  }
  const std::vector<std::string> subtree = {"A@5", "B@6", "C@7", "close B@6",
                                            "close A@5"};
  EXPECT_EQ(events, subtree);
}

// ---- Long names ----

TEST_F(TimerStoreTest, LongNamesOfEverySizeStayWhole) {
  // Shared blocks fill up and grow; the longest names get blocks of their
  // own.
  for (std::size_t length = 16; length < 70000; length = length * 3 / 2 + 1) {
    for (int copy = 0; copy < 3; ++copy) {
      std::string name(length, static_cast<char>('a' + copy));
      name.front() = 'x';
      Open(tree_.root(), name);
    }
  }
  ExpectWalkMeetsEveryNodeInOrder();
}

// ---- Misuse ----

TEST_F(TimerStoreTest, OpeningUnderAClosedSubtreeIsRefused) {
  TimerNode& a = Open(tree_.root(), "A");
  Open(tree_.root(), "B");
  EXPECT_THROW(tree_.OpenChild(a, "late"), std::invalid_argument);
  ExpectWalkMeetsEveryNodeInOrder();
}

#ifdef KIVTIMING_DEBUG_CHECKS
// Debug builds check what the store's callers must ensure; a release build
// trusts them.
TEST_F(TimerStoreTest, DebugBuildsCheckThePreconditions) {
  TimerNode& a = Open(tree_.root(), "A");
  TimerNode& b = Open(tree_.root(), "B");
  const ChildRange none = tree_.Children(b);
  const struct {
    const char* label;
    void (*misuse)(TimerStore&, TimerNode&, TimerNode&, const ChildRange&);
  } cases[] = {
      {"a parent whose subtree has closed",
       [](TimerStore& tree, TimerNode& closed, TimerNode&, const ChildRange&) {
         tree.Append("late", closed, nullptr);
       }},
      {"a last child that is not the last",
       [](TimerStore& tree, TimerNode& first, TimerNode&, const ChildRange&) {
         tree.Append("C", tree.root(), &first);
       }},
      {"no last child where there is one",
       [](TimerStore& tree, TimerNode&, TimerNode&, const ChildRange&) {
         tree.Append("C", tree.root(), nullptr);
       }},
      {"the first of no children",
       [](TimerStore&, TimerNode&, TimerNode&, const ChildRange& empty) {
         static_cast<void>(empty.front());
       }},
      {"the last of no children",
       [](TimerStore&, TimerNode&, TimerNode&, const ChildRange& empty) {
         static_cast<void>(empty.back());
       }},
      {"a child past the last",
       [](TimerStore& tree, TimerNode&, TimerNode&, const ChildRange&) {
         static_cast<void>(tree.Children(tree.root())[2]);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_DEATH(c.misuse(tree_, a, b, none), "KivTiming assertion failed");
  }
  // The right last child passes.
  Open(tree_.root(), "C");
  ExpectWalkMeetsEveryNodeInOrder();
}
#endif

}  // namespace
}  // namespace kiv
