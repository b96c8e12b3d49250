#include "registry/node_name.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "registry/timer_store.h"

namespace kiv {
namespace {

static_assert(std::is_trivially_copyable_v<NodeName> &&
                  std::is_trivially_destructible_v<NodeName>,
              "a node owns nothing it would have to free");
static_assert(sizeof(NodeName) == 16);

// ---- Storage, inline and kept by the store ----

// Lengths around the inline limit of 15 bytes, and bytes of every kind.
const std::string kNames[] = {
    "",
    "A",
    "ab",
    "abc",
    "a:\n\xff\xfe b",
    "exactly15bytes!",
    "sixteen bytes!!!",
    "a name much longer than any inline storage could hold",
    std::string(5000, 'x') + "end",
};

// A name as the store makes it for a timer.
class NodeNameTest : public ::testing::Test {
 protected:
  const NodeName& Named(const std::string& text) {
    return tree_.OpenChild(tree_.root(), text).name;
  }

  TimerStore tree_{"__Root__"};
};

TEST_F(NodeNameTest, KeepsEveryByteAtEveryLength) {
  for (const std::string& text : kNames) {
    SCOPED_TRACE(text.substr(0, 60));
    const NodeName& name = Named(text);
    EXPECT_EQ(name.size(), text.size());
    EXPECT_EQ(std::string_view(name), text);
    EXPECT_TRUE(name == text);

    const NodeName copy = name;
    EXPECT_EQ(std::string_view(copy), text);
  }
}

TEST_F(NodeNameTest, EqualityNeedsTheSameLengthAndEveryByte) {
  for (const std::string& text : kNames) {
    SCOPED_TRACE(text.substr(0, 60));
    const NodeName& name = Named(text);
    EXPECT_FALSE(name == text + "x");
    EXPECT_FALSE(name == "x" + text);
    // Each byte changed in turn, so that every piece of the comparison
    // counts.
    for (std::size_t i = 0; i < text.size() && i < 20; ++i) {
      std::string changed = text;
      changed[i] ^= 0x20;
      EXPECT_FALSE(name == changed) << "byte " << i;
    }
    if (!text.empty()) {
      EXPECT_FALSE(name == text.substr(0, text.size() - 1));
    }
  }
}

// ---- Matching ----

TEST_F(NodeNameTest, MatcherMatchesExactlyTheSameBytes) {
  for (const std::string& text : kNames) {
    SCOPED_TRACE(text.substr(0, 60));
    const NodeName& name = Named(text);
    EXPECT_TRUE(NameMatcher(text).Matches(name));
    EXPECT_FALSE(NameMatcher(text + "x").Matches(name));
    EXPECT_FALSE(NameMatcher("x" + text).Matches(name));
    if (!text.empty()) {
      EXPECT_FALSE(NameMatcher(text.substr(0, text.size() - 1)).Matches(name));
      std::string changed = text;
      changed.back() ^= 0x20;
      EXPECT_FALSE(NameMatcher(changed).Matches(name));
    }
  }
}

TEST_F(NodeNameTest, MatcherNeverConfusesTheTwoStorages) {
  const NodeName& fifteen = Named("123456789012345");
  const NodeName& sixteen = Named("1234567890123456");
  EXPECT_FALSE(NameMatcher("1234567890123456").Matches(fifteen));
  EXPECT_FALSE(NameMatcher("123456789012345").Matches(sixteen));
  EXPECT_TRUE(NameMatcher("1234567890123456").Matches(sixteen));
}

// The slot that links two chunks of the store carries a name of its own
// kind: no bytes, and no name or search takes it for the empty name.
TEST(NodeNameLinkTest, ChunkLinkHasNoBytesAndMatchesNoName) {
  const NodeName link = NodeName::ChunkLink();
  EXPECT_TRUE(link.IsLink());
  EXPECT_EQ(link.size(), 0u);
  EXPECT_TRUE(link.empty());
  EXPECT_EQ(std::string_view(link), "");
  EXPECT_FALSE(link == "");
  EXPECT_FALSE(NameMatcher("").Matches(link));
  EXPECT_FALSE(NodeName().IsLink());
  EXPECT_FALSE(NodeName("exactly15bytes!").IsLink());
}

}  // namespace
}  // namespace kiv
