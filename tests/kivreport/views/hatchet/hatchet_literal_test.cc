/*
 * Builds small HatchetTree values by hand, writes them as a Hatchet literal and compares the text,
 * then tries CheckHatchetLiteral on one good and several bad literals. AddNode takes the parent's
 * index, or -1 for a root, and returns an index that can serve as the parent of later nodes.
 * Metric values lie in one flat list: node by node, in the order of the tree's metrics.
 */
#include "views/hatchet_literal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kivreport/support/hatchet_check.h"

namespace kivreport {
namespace {

using test_support::CheckHatchetLiteral;

std::string Written(const HatchetTree& tree) {
  std::ostringstream out;
  WriteHatchetLiteral(tree, out);
  return out.str();
}

TEST(HatchetLiteral, WritesRootsWithTheirChildrenInIndexOrder) {
  HatchetTree tree;
  tree.metrics = {kHatchetInclusive, kHatchetExclusive};
  const std::int32_t solve = tree.AddNode("Solve", -1);
  tree.AddNode("Write \"out\"", -1);
  tree.AddNode("Step", solve);
  // Two values per node in order of adding: Solve 2 and 0.5, Write 0.25 and 0.25, Step 1.5 and
  // unknown. Step was added last but is written inside Solve, ahead of Write.
  tree.values = {2.0, 0.5, 0.25, 0.25, 1.5, std::nullopt};
  EXPECT_EQ(Written(tree),
            "[\n"
            "  {\"frame\": {\"name\": \"Solve\", \"type\": \"region\"}, "
            "\"metrics\": {\"time (inc)\": 2, \"time\": 0.5}, \"children\": [\n"
            "    {\"frame\": {\"name\": \"Step\", \"type\": \"region\"}, "
            "\"metrics\": {\"time (inc)\": 1.5, \"time\": null}, "
            "\"children\": []}\n"
            "  ]},\n"
            "  {\"frame\": {\"name\": \"Write \\\"out\\\"\", \"type\": "
            "\"region\"}, \"metrics\": {\"time (inc)\": 0.25, \"time\": 0.25}, "
            "\"children\": []}\n"
            "]\n");
  EXPECT_EQ(UnknownHatchetValues(tree), 1u);
}

TEST(HatchetLiteral, WritesAnEmptyTreeAsAnEmptyList) {
  HatchetTree tree;
  tree.metrics = {kHatchetInclusive, kHatchetExclusive};
  EXPECT_EQ(Written(tree), "[]\n");
}

TEST(HatchetLiteral, NestsFiftyThousandLevelsWithoutRecursing) {
  HatchetTree tree;
  tree.metrics = {kHatchetInclusive, kHatchetExclusive};
  // Two more spaces per level would take about 2.5 billion characters for the opening lines alone;
  // the bound below is 20 million.
  constexpr int kLevels = 50000;
  for (int i = 0; i < kLevels; ++i) tree.AddNode("L", i - 1);
  const std::string text = Written(tree);
  EXPECT_THAT(text, ::testing::EndsWith("]}\n]\n"));
  // The indentation stops growing, so the text grows with the levels only.
  EXPECT_LT(text.size(), static_cast<std::size_t>(kLevels) * 400);
  // A node's text ends its child list and then itself, giving one "]}" per node, leaf or not.
  std::size_t closed = 0;
  for (std::size_t at = text.find("]}"); at != std::string::npos;
       at = text.find("]}", at + 2)) {
    ++closed;
  }
  EXPECT_EQ(closed, static_cast<std::size_t>(kLevels));
}

// The checker that the export is held to finds what would make Hatchet read
// a tree other than the one meant.
TEST(HatchetCheck, FindsWhatHatchetWouldMisread) {
  const std::string node =
      R"j({"frame": {"name": "A", "type": "region"}, "metrics": {"time (inc)": 1, "time": 1}})j";
  const struct {
    std::string text;
    std::string problem;
  } cases[] = {
      {"[" + node + "]", ""},
      {node, "the top is not a list"},
      {R"j([{"frame": {"name": "", "type": "region"}, "metrics": {"time (inc)": 1, "time": 1}}])j",
       "non-empty name"},
      {R"j([{"frame": {"name": "A", "type": "region"}, "metrics": {"time (inc)": 1, "time": 1}, "children": [{"frame": {"name": "B", "type": "region"}, "metrics": {"time (inc)": 1}}]}])j",
       "other metric keys"},
      {R"j([{"frame": {"name": "A", "type": "region"}, "metrics": {"time (inc)": 1, "time": 2}}])j",
       "time above time (inc)"},
      {R"j([{"frame": {"name": "A", "type": "region"}, "metrics": {"time (inc)": "1", "time": 1}}])j",
       "not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string problem = CheckHatchetLiteral(c.text).problem;
    // An empty expectation needs an exact comparison, since HasSubstr("") would match whatever
    // problem was reported.
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_THAT(problem, ::testing::HasSubstr(c.problem));
    }
  }
}

}  // namespace
}  // namespace kivreport
