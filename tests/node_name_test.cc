#include "registry/node_name.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstring>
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

// The comparison with a NUL-terminated text, which the stop of a timer
// makes without measuring the text first.
TEST_F(NodeNameTest, IsNeedsTheSameLengthAndEveryByte) {
  for (const std::string& text : kNames) {
    SCOPED_TRACE(text.substr(0, 60));
    EXPECT_EQ(NodeName::Length(text.c_str()), text.size());
    EXPECT_EQ(NodeName::ShortLength(text.c_str()),
              std::min(text.size(), NodeName::kInlineCapacity + 1));
    const NodeName& name = Named(text);
    EXPECT_TRUE(name.Is(text.c_str()));
    EXPECT_FALSE(name.Is((text + "x").c_str()));
    EXPECT_FALSE(name.Is(("x" + text).c_str()));
    for (std::size_t i = 0; i < text.size() && i < 20; ++i) {
      std::string changed = text;
      changed[i] ^= 0x20;
      EXPECT_FALSE(name.Is(changed.c_str())) << "byte " << i;
    }
    if (!text.empty()) {
      EXPECT_FALSE(name.Is(text.substr(0, text.size() - 1).c_str()));
    }
  }
  EXPECT_FALSE(NodeName::ChunkLink().Is(""));
}

#ifndef _WIN32
// A text that ends right before memory that may not be read: measuring and
// comparing it stop at its NUL.
TEST_F(NodeNameTest, ReadsNoBytePastTheNul) {
  const long page = sysconf(_SC_PAGESIZE);
  void* pages = mmap(nullptr, static_cast<std::size_t>(2 * page),
                     PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  char* guard = static_cast<char*>(pages) + page;
  ASSERT_EQ(mprotect(guard, static_cast<std::size_t>(page), PROT_NONE), 0);
  const NodeName& longer = Named("Solve the system");
  for (const std::string text : {"", "S", "Solve", "exactly15bytes!"}) {
    SCOPED_TRACE(text);
    char* placed = guard - text.size() - 1;
    std::memcpy(placed, text.c_str(), text.size() + 1);
    EXPECT_EQ(NodeName::Length(placed), text.size());
    EXPECT_TRUE(Named(text).Is(placed));
    EXPECT_FALSE(Named("exactly15bytes?").Is(placed));
    EXPECT_FALSE(longer.Is(placed));
  }
  munmap(pages, static_cast<std::size_t>(2 * page));
}
#endif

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
