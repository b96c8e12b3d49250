/*
 * Checks the output formats of show: indented tree, JSON, CSV, folded stacks and the Hatchet
 * literal. Apart from the path escaping test, each one builds a report text from listing lines,
 * parses it, hands its first block to a writer and compares the text, or the structure parsed back
 * from it, with literal figures. The fixture shares one listing among the tree, JSON and folded
 * tests; the others bring their own to reach one edge case. Where hidden time or view options
 * matter, the block first passes through WithHiddenTime or ShowBlock.
 */
#include "views/show/show_writers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "kivreport/support/hatchet_check.h"
#include "kivreport/support/report_text.h"
#include "model/hidden_time.h"
#include "text/csv_text.h"
#include "views/show/show_view.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::ParseOrFail;

// A small tree with unaccounted time, a placeholder and an empty name.
const std::vector<std::string> kListing = {
    "  Solve: 4",           "    Assemble: 1.5",
    "      Elements: 1",    "    Factor: 2",
    "    Unaccounted: 0.5", "  Write: 0.25",
    "      Flush: 0.2",     "  : 0.125",
};

class ShowFormatTest : public ::testing::Test {
 protected:
  ShowFormatTest()
      : file_(ParseOrFail(BlockText("Run \"A\"", kListing))) {}
  // The reference points into file_, so it must not outlive the fixture, and it needs a parse that
  // gave at least one block.
  const Block& block() const { return file_.blocks[0]; }

  ReportFile file_;
};

// Flush is indented for depth 3 but follows Write at depth 1, so a placeholder row fills depth 2
// and takes Flush's 0.200 s. Depth 1 names get no extra indentation after the seconds, and each
// further level adds two spaces.
TEST_F(ShowFormatTest, TreeShowsSecondsThenIndentedNames) {
  std::ostringstream out;
  WriteTree(block(), out);
  EXPECT_EQ(out.str(),
            "4.000  Solve\n"
            "1.500    Assemble\n"
            "1.000      Elements\n"
            "2.000    Factor\n"
            "0.500    (unaccounted)\n"
            "0.250  Write\n"
            "0.200    (unlisted)\n"
            "0.200      Flush\n"
            "0.125  (no name)\n");
}

TEST_F(ShowFormatTest, JsonNestsEntriesWithTheirFields) {
  std::ostringstream out;
  WriteJson(block(), out);
  // Parsing the text back leaves key order and spacing free to change, while malformed JSON still
  // fails the test by throwing.
  const nlohmann::json json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json["title"], "Run \"A\"");
  EXPECT_EQ(json["date"], test_support::kDate);
  EXPECT_EQ(json["format_version"], 1);
  EXPECT_EQ(json["cut_short"], false);
  EXPECT_EQ(json["running"], false);
  // Fatal on a mismatch, because the lines below index up to child 2 and a const json does not
  // check array bounds.
  ASSERT_EQ(json["children"].size(), 3u);
  const nlohmann::json& solve = json["children"][0];
  EXPECT_EQ(solve["name"], "Solve");
  EXPECT_EQ(solve["seconds"], 4.0);
  // The Unaccounted line becomes a field of its parent here, whereas the tree shows it as a row.
  EXPECT_EQ(solve["unaccounted"], 0.5);
  EXPECT_EQ(solve["children"][0]["children"][0]["name"], "Elements");
  const nlohmann::json& unlisted = json["children"][1]["children"][0];
  EXPECT_EQ(unlisted["kind"], "unlisted");
  EXPECT_EQ(solve["kind"], "timer");
  EXPECT_EQ(json["children"][2]["name"], "");
}

TEST(JsonFormat, ReplacesBytesThatAreNotUtf8) {
  // 0xFF can never occur in UTF-8, and 0xC3 opens a two-byte sequence that the colon then breaks
  // off. Each stray byte must turn into one U+FFFD, which is EF BF BD in UTF-8.
  const ReportFile file = ParseOrFail(BlockText("R\xff", {"  A\xc3: 1"}));
  std::ostringstream out;
  WriteJson(file.blocks[0], out);
  const nlohmann::json json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json["title"], "R\xEF\xBF\xBD");
  EXPECT_EQ(json["children"][0]["name"], "A\xEF\xBF\xBD");
}

TEST(CsvFormat, HasOneQuotedRowPerEntry) {
  const ReportFile file =
      ParseOrFail(BlockText("Run", {"  a, \"b\": 1.5", "    c: 0.25",
                                    "    Unaccounted: 1.25", "   d: 0.5"}));
  std::ostringstream out;
  WriteCsv(file.blocks[0], out);
  // Unaccounted gives no row but fills its parent's column: 1.5 - 0.25 = 1.25. The line for d has
  // three leading spaces, one more than depth 1 takes, so the third stays in the name and the
  // field is quoted.
  EXPECT_EQ(out.str(),
            "path,depth,kind,name,seconds,unaccounted,may_be_parent_self,"
            "unreadable,lower,upper,may_be_low,may_be_high\n"
            "\"a, \"\"b\"\"\",1,timer,\"a, \"\"b\"\"\",1.5,1.25,0,false,1.499,"
            "1.501,false,false\n"
            "\"a, \"\"b\"\"/c\",2,timer,c,0.25,0,0,false,0.249,0.251,false,false\n"
            "\" d\",1,timer,\" d\",0.5,0,0,false,0.499,0.501,false,false\n");
}

// The backslash has to be escaped as well as the slash: otherwise a name ending in a backslash,
// followed by the separator, would read like an escaped slash inside one name.
TEST(CsvFormat, EscapesSlashesSoThatPathsSplitAtNamesOnly) {
  const struct {
    std::vector<std::string_view> names;
    const char* path;
  } cases[] = {
      {{"a/b", "c"}, "a\\/b/c"},
      {{"a", "b/c"}, "a/b\\/c"},
      {{"back\\slash", "/"}, "back\\\\slash/\\/"},
      {{"plain"}, "plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CsvPath(c.names), c.path);
  }
}

// Own time is the value less the children: Solve has 4 - 1.5 - 2 = 0.5 s, so 500. The placeholder
// gets no line of its own since Flush uses up its 0.2 s. The lines add up to 4375 ms, the sum of
// the three top-level values, so no time is counted twice.
TEST_F(ShowFormatTest, FoldedGivesSelfTimeInMilliseconds) {
  std::ostringstream out;
  WriteFolded(block(), out);
  EXPECT_EQ(out.str(),
            "Solve 500\n"
            "Solve;Assemble 500\n"
            "Solve;Assemble;Elements 1000\n"
            "Solve;Factor 2000\n"
            "Write 50\n"
            "Write;(unlisted);Flush 200\n"
            "(no name) 125\n");
}

// A semicolon separates the frames of a folded stack, so an unchanged "a;b" would read as b called
// from a.
TEST(FoldedFormat, KeepsSemicolonsOutOfNames) {
  const ReportFile file = ParseOrFail(BlockText("Run", {"  a;b: 1"}));
  std::ostringstream out;
  WriteFolded(file.blocks[0], out);
  EXPECT_EQ(out.str(), "a:b 1000\n");
}

// The literals are split after \xD9 because a hex escape takes in every hex digit that follows;
// joined, the 2 would become part of the escape.
TEST(FoldedFormat, GivesNoPathTheTimeOfAValueThatCannotBeRead) {
  // Step's value lost the second byte of its decimal point: Solve's 1.4 s
  // beside the other Step are Step's or Solve's own, nobody knows, and
  // Step's Inner keeps its own time.
  const ReportFile file = ParseOrFail(BlockText(
      "Run", {"  Solve: 2", "    Step: 1\xD9"
                            "2",
              "      Inner: 0.3", "    Other: 0.6", "  Write: 0.5"}));
  std::ostringstream out;
  const std::vector<std::string> leftOut =
      WriteFoldedStacks(WithHiddenTime(file.blocks[0]), out);
  EXPECT_EQ(out.str(),
            "Solve;Step;Inner 300\n"
            "Solve;Other 600\n"
            "Write 500\n");
  // The writer returns the paths it gave no line, so a caller can tell that time is missing from
  // the stacks.
  EXPECT_EQ(leftOut, (std::vector<std::string>{"Solve", "Solve;Step"}));
}

// ---- Hatchet ----

// The Hatchet export of `listing` as show shapes it, checked against the
// literal format.
test_support::HatchetCheck ShowHatchet(const std::vector<std::string>& listing,
                                       const ViewOptions& options = {
                                           SortKey::kTree, 0.0, 0}) {
  const ReportFile file = ParseOrFail(BlockText("Run", listing));
  std::ostringstream out;
  WriteHatchet(ShowBlock(file.blocks[0], options), out);
  test_support::HatchetCheck check =
      test_support::CheckHatchetLiteral(out.str());
  // This cannot be an ASSERT, which needs a function returning void. Callers therefore carry on
  // with the check even after a problem was reported.
  EXPECT_EQ(check.problem, "") << out.str();
  return check;
}

TEST(HatchetFormat, GivesEachEntryItsSecondsAndWhatItsChildrenLeave) {
  const test_support::HatchetCheck check = ShowHatchet(
      {"  Solve: 4", "    Assemble: 1.5", "      Elements: 1",
       "      Unaccounted: 0.5", "    Factor: 2", "    Unaccounted: 0.5",
       "  Loop: 0.6", "    Iter: 0.2", "  : 0.125"});
  // The hidden node's upper end is the loop's highest value less Iter's lowest: 0.601 - 0.199 =
  // 0.402. Solve and Assemble have Unaccounted lines instead, so their 0.5 s stays their own time
  // and no hidden child appears.
  const struct {
    std::string path;
    double inclusive;
    double exclusive;
    double lower, upper;
  } cases[] = {
      // A listed value lies within a tick of the truth either way.
      {"Solve", 4, 0.5, 3.999, 4.001},
      {"Solve/Assemble", 1.5, 0.5, 1.499, 1.501},
      {"Solve/Assemble/Elements", 1, 1, 0.999, 1.001},
      {"Solve/Factor", 2, 2, 1.999, 2.001},
      // The loop's 0.4 s that no line shows is a child of its own, whose
      // timers may each have taken nothing to just under two ticks, within
      // what the loop leaves.
      {"Loop", 0.6, 0, 0.599, 0.601},
      {"Loop/Iter", 0.2, 0.2, 0.199, 0.201},
      {"Loop/(timers of 1 ms or less)", 0.4, 0.4, 0, 0.402},
      {"(no name)", 0.125, 0.125, 0.124, 0.126},
  };
  // The loop looks up only the paths it expects, so this count is what catches a surplus node.
  ASSERT_EQ(check.nodes.size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const nlohmann::json metrics = test_support::HatchetMetrics(check, c.path);
    EXPECT_EQ(metrics.size(), 4u);
    EXPECT_DOUBLE_EQ(metrics["time (inc)"].get<double>(), c.inclusive);
    EXPECT_DOUBLE_EQ(metrics["time"].get<double>(), c.exclusive);
    EXPECT_NEAR(metrics["time (inc) lower"].get<double>(), c.lower, 1e-12);
    EXPECT_NEAR(metrics["time (inc) upper"].get<double>(), c.upper, 1e-12);
  }
}

// The last option limits the depth to 1. Solve then stands alone with all 4 s as its own time, not
// the 0.5 s left beside Assemble and Factor, so the exported times still add up.
TEST(HatchetFormat, CountsWhatIsLeftOutAsTheParentsOwnTime) {
  const test_support::HatchetCheck check = ShowHatchet(
      {"  Solve: 4", "    Assemble: 1.5", "    Factor: 2"},
      {SortKey::kTree, 0.0, 1});
  ASSERT_EQ(check.nodes.size(), 1u);
  EXPECT_DOUBLE_EQ(check.nodes[0].metrics["time"].get<double>(), 4.0);
}

TEST(HatchetFormat, KeepsAParentWholeAroundAnUnreadableValue) {
  const ReportFile file = ParseOrFail(BlockText(
      "Run", {"  Solve: 2", "    Step: 1\xD9"
                            "5",
              "    Step: 0.5"}));
  const HatchetTree tree =
      ShowHatchetTree(ShowBlock(file.blocks[0], {SortKey::kTree, 0.0, 0}));
  ASSERT_EQ(tree.names.size(), 4u);
  ASSERT_EQ(tree.metrics.size(), 4u);
  // The values lie in one flat array, four to a node, in the order time (inc), time, lower, upper;
  // hence the check above that there are four metrics.
  const auto value = [&](std::size_t node, std::size_t metric) {
    return tree.values[node * 4 + metric];
  };
  // Solve's time (inc) is known; its time, and the first Step's time and
  // upper end, not.
  EXPECT_EQ(value(0, 0), std::optional<double>(2.0));
  EXPECT_EQ(value(0, 1), std::nullopt);
  EXPECT_EQ(value(1, 0), std::nullopt);
  EXPECT_EQ(value(1, 1), std::nullopt);
  EXPECT_EQ(value(1, 3), std::nullopt);
  EXPECT_EQ(value(2, 0), std::optional<double>(0.5));
  // The 1.5 s that the first Step and Solve's own time share, in a node
  // of its own below Solve, so that Solve's parts still add up to it.
  EXPECT_EQ(tree.names[3], kHatchetUnreadableRest);
  EXPECT_EQ(tree.parents[3], 0);
  EXPECT_EQ(value(3, 0), std::optional<double>(1.5));
  EXPECT_EQ(value(3, 1), std::optional<double>(1.5));
  // Solve lacks its own time and the first Step lacks its value, yet the count is 1: a node whose
  // time (inc) is known does not count as unknown.
  EXPECT_EQ(UnknownHatchetNodes(tree), 1u);
}

}  // namespace
}  // namespace kivreport
