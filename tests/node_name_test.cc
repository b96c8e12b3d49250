#include "registry/node_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kiv {
namespace {

// ---- Storage, inline and on the heap ----

// Lengths around the inline limit of 15 bytes, and bytes of every kind.
const std::string kNames[] = {
    "",
    "A",
    "a:\n\xff\xfe b",
    "exactly15bytes!",
    "sixteen bytes!!!",
    "a name much longer than any inline storage could hold",
};

TEST(NodeName, KeepsEveryByteAtEveryLength) {
  for (const std::string& text : kNames) {
    SCOPED_TRACE(text);
    NodeName name(text);
    EXPECT_EQ(name.size(), text.size());
    EXPECT_EQ(std::string_view(name), text);
    EXPECT_TRUE(name == text);

    NodeName moved(std::move(name));
    EXPECT_EQ(std::string_view(moved), text);
    EXPECT_TRUE(name.empty());

    NodeName assigned("old");
    assigned = std::move(moved);
    EXPECT_EQ(std::string_view(assigned), text);
  }
}

// ---- Matching ----

TEST(NameMatcher, MatchesExactlyTheSameBytes) {
  for (const std::string& text : kNames) {
    SCOPED_TRACE(text);
    const NodeName name(text);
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

TEST(NameMatcher, NeverConfusesTheTwoStorages) {
  const NodeName fifteen("123456789012345");
  const NodeName sixteen("1234567890123456");
  EXPECT_FALSE(NameMatcher("1234567890123456").Matches(fifteen));
  EXPECT_FALSE(NameMatcher("123456789012345").Matches(sixteen));
  EXPECT_TRUE(NameMatcher("1234567890123456").Matches(sixteen));
}

}  // namespace
}  // namespace kiv
