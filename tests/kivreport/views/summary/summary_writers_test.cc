// The summary's rows over one and many inputs, and their machine formats.
#include "views/summary/summary_writers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "kivreport/support/hatchet_check.h"
#include "kivreport/support/report_text.h"
#include "model/call_paths.h"
#include "model/hidden_time.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using ::testing::ElementsAre;
using test_support::ParseOrFail;

// Three ranks of one run: rank 2 solves twice as long, rank 1 never writes.
class MergedSummaryTest : public ::testing::Test {
 protected:
  // Solve's hidden time is what its lines leave open: 1 - 0.5 - 0.25 = 0.25 s in rank 0, nothing
  // in rank 1, and 2 - 1 - 0.5 = 0.5 s in rank 2, where the Unaccounted line gives 0.5 s to Solve
  // itself. The expected figures of the tests below follow from these numbers.
  MergedSummaryTest() {
    Add("rank-0.txt",
        {"  Solve: 1", "    Iter: 0.5", "    Iter: 0.25", "  Write: 0.5"});
    Add("rank-1.txt", {"  Solve: 1", "    Iter: 1"});
    Add("rank-2.txt",
        {"  Solve: 2", "    Iter: 1", "    Unaccounted: 0.5", "  Write: 0.5"});
  }

  // The order of the Add calls fixes each input's index, which maxInput and the positions in
  // per_input refer to. Adding a rank in between would shift them.
  void Add(const std::string& name, const std::vector<std::string>& lines) {
    files_.push_back(ParseOrFail(BlockText("Run", lines)));
    InputInfo input;
    input.file = name;
    input.block = 1;
    paths_.AddBlock(WithHiddenTime(files_.back().blocks[0]), input);
  }

  // Rows carry an index into paths_, so they must have been built from that table. If the path is
  // not found, the failure is recorded and the first row returned so that the test can go on; rows
  // must therefore not be empty.
  const SummaryRow& RowOf(const std::vector<SummaryRow>& rows,
                          const std::string& path) const {
    for (const SummaryRow& row : rows) {
      if (paths_.PathText(row.path, "/") == path) return row;
    }
    ADD_FAILURE() << "no row " << path;
    return rows.front();
  }

  nlohmann::json Json(const std::vector<SummaryRow>& rows) const {
    std::ostringstream out;
    WriteSummaryJson(paths_, rows, out);
    return nlohmann::json::parse(out.str());
  }

  std::vector<ReportFile> files_;
  CallPathTable paths_;
};

// Sums of tick values in double arithmetic leave rounding behind (A's self
// time, 0.3 - 0.1 - 0.2, is 5.55e-17): tick figures are written rounded to
// the tick, and a 0 as 0.
TEST(SummaryWriters, WriteTickFiguresRoundedToTheTick) {
  const ReportFile file = ParseOrFail(
      BlockText("Run", {"  A: 0.3", "    B: 0.1", "    C: 0.2", "  D: 0.7",
                        "    E: 0.1", "    F: 0.6"}));
  CallPathTable paths;
  InputInfo input;
  input.file = "r.txt";
  input.block = 1;
  paths.AddBlock(WithHiddenTime(file.blocks[0]), input);
  const std::vector<SummaryRow> rows = BuildSummary(paths);
  std::ostringstream json, csv;
  WriteSummaryJson(paths, rows, json);
  WriteSummaryCsv(paths, rows, csv);
  // An unrounded leftover such as 5.55e-17 would be printed with a negative exponent, so one
  // search covers the figures of every column. Names and file names in this test must not contain
  // "e-" themselves.
  EXPECT_THAT(json.str(), ::testing::Not(::testing::HasSubstr("e-")));
  EXPECT_THAT(csv.str(), ::testing::Not(::testing::HasSubstr("e-")));
  const nlohmann::json parsed = nlohmann::json::parse(json.str());
  for (const nlohmann::json& row : parsed["rows"]) {
    SCOPED_TRACE(row["path"].dump());
    // The tick is 1 ms, so a rounded self time multiplied by 1000 has to be a whole number.
    const double self = row["self"];
    EXPECT_EQ(self * 1000.0, std::round(self * 1000.0));
    EXPECT_GE(self, 0.0);
  }
  // Rows come with the largest total first, so row 0 is D, whose 0.7 s is filled by 0.1 and 0.6.
  // The overall total counts the top level alone: 0.3 + 0.7.
  EXPECT_EQ(parsed["rows"][0]["self"], 0);
  EXPECT_EQ(parsed["total"], 1);
}

TEST_F(MergedSummaryTest, GivesEachPathItsStatisticsOverTheInputs) {
  const std::vector<SummaryRow> rows = BuildSummary(paths_);
  const SummaryRow& solve = RowOf(rows, "Solve");
  const CallPath& path = paths_.paths()[static_cast<std::size_t>(solve.path)];
  EXPECT_EQ(path.count, 3u);
  EXPECT_DOUBLE_EQ(path.total, 4.0);
  EXPECT_EQ(path.perInput.size(), 3u);
  // Solve takes 1, 1 and 2 s. The imbalance is the maximum over the mean, 2 / (4/3) = 1.5, and the
  // share is taken of all top-level time, 4 s of Solve plus 1 s of Write.
  const OverInputs& over = solve.over;
  EXPECT_DOUBLE_EQ(over.min, 1.0);
  EXPECT_DOUBLE_EQ(over.max, 2.0);
  EXPECT_DOUBLE_EQ(over.mean, 4.0 / 3.0);
  EXPECT_EQ(over.maxInput, 2u);
  EXPECT_DOUBLE_EQ(over.imbalance, 1.5);
  EXPECT_DOUBLE_EQ(solve.share, 4.0 / 5.0);

  // Hidden time merges like any path: 0.25 and 0.5 s in two of the inputs.
  const SummaryRow& hidden = RowOf(rows, "Solve/(timers of 1 ms or less)");
  const CallPath& hiddenPath =
      paths_.paths()[static_cast<std::size_t>(hidden.path)];
  EXPECT_EQ(hiddenPath.kind, EntryKind::kHidden);
  EXPECT_DOUBLE_EQ(hiddenPath.total, 0.75);
  // Only rank 0 lacks the Unaccounted line that makes its part exact.
  EXPECT_DOUBLE_EQ(hiddenPath.mayBeParentSelf, 0.001);
  EXPECT_EQ(hiddenPath.perInput.size(), 2u);
  // Solve keeps 4 - 2.75 - 0.75 = 0.5 s for itself. Below the top level a share is taken of the
  // parent's total, so Iter and the hidden time together have 3.5 of Solve's 4 s.
  EXPECT_DOUBLE_EQ(RowOf(rows, "Solve").self, 0.5);
  EXPECT_DOUBLE_EQ(hidden.share + RowOf(rows, "Solve/Iter").share, 3.5 / 4.0);
}

TEST_F(MergedSummaryTest, JsonHasTheAgreedShape) {
  const nlohmann::json json = Json(BuildSummary(paths_));
  EXPECT_EQ(json["format_version"], 1);
  EXPECT_EQ(json["command"], "summary");
  ASSERT_EQ(json["inputs"].size(), 3u);
  EXPECT_EQ(json["inputs"][1],
            nlohmann::json::parse(
                R"({"file": "rank-1.txt", "block": 1, "title": "Run",
                    "date": "Tue Dec 22 16:03:34 2026", "cut_short": false,
                    "running": false, "total": 1})"));
  EXPECT_DOUBLE_EQ(json["total"], 5.0);
  const nlohmann::json& rows = json["rows"];
  ASSERT_EQ(rows.size(), 4u);
  // Largest total first.
  EXPECT_EQ(rows[0]["path"], nlohmann::json({"Solve"}));
  EXPECT_EQ(rows[1]["path"], nlohmann::json({"Solve", "Iter"}));
  const nlohmann::json& write = rows[2];
  EXPECT_EQ(write["path"], nlohmann::json({"Write"}));
  EXPECT_EQ(write["parent"], -1);
  EXPECT_EQ(write["kind"], "timer");
  EXPECT_EQ(write["files"], 2);
  EXPECT_EQ(write["per_input"], nlohmann::json::parse("[0.5, null, 0.5]"));
  // Rank 1 holds the top (the parent of every top-level path) but no
  // Write: it counts as 0.
  const nlohmann::json& over = write["over_inputs"];
  EXPECT_EQ(over["min"], 0);
  EXPECT_EQ(over["min_input"],
            nlohmann::json::parse(R"({"file": "rank-1.txt", "block": 1})"));
  EXPECT_EQ(over["max_input"],
            nlohmann::json::parse(R"({"file": "rank-0.txt", "block": 1})"));
  EXPECT_NEAR(over["mean"], 1.0 / 3.0, 1e-11);
  EXPECT_EQ(over["median"], 0.5);
  EXPECT_EQ(over["max"], 0.5);
  EXPECT_NEAR(over["stddev"], std::sqrt(1.0 / 18.0), 1e-11);
  EXPECT_NEAR(over["imbalance"], 1.5, 1e-11);
  EXPECT_EQ(over["may_be_low"], false);
  EXPECT_EQ(write["may_be_low"], false);
  // Each listed value a tick either way; rank 1 has no Write at all.
  EXPECT_EQ(write["per_input_upper"],
            nlohmann::json::parse("[0.501, 0, 0.501]"));
  EXPECT_EQ(write["per_input_lower"],
            nlohmann::json::parse("[0.499, 0, 0.499]"));
  EXPECT_EQ(write["lower"], 0.998);
  EXPECT_EQ(write["may_be_high"], false);
  // Solve's hidden time in ranks 0 and 2 may be more of Iter, up to all of
  // Solve there.
  const nlohmann::json& iter = rows[1];
  EXPECT_EQ(iter["per_input_upper"],
            nlohmann::json::parse("[1.001, 1.001, 2.001]"));
  EXPECT_EQ(iter["per_input_may_be_low"],
            nlohmann::json::parse("[true, false, true]"));
  EXPECT_EQ(iter["per_input_may_be_high"],
            nlohmann::json::parse("[false, false, false]"));
  EXPECT_EQ(iter["upper"], 4.003);
  EXPECT_EQ(iter["lower"], 2.746);
  EXPECT_EQ(iter["may_be_low"], true);
  EXPECT_EQ(iter["over_inputs"]["may_be_low"], true);
  const struct {
    const char* key;
    double lower;
  } lowers[] = {{"min", 0.748},
                {"mean", 2.746 / 3},
                {"median", 0.999},
                {"p90", 0.999},
                {"max", 0.999}};
  for (const auto& each : lowers) {
    EXPECT_NEAR(iter["over_inputs"]["lower"][each.key], each.lower, 1e-9)
        << each.key;
  }
  EXPECT_EQ(iter["over_inputs"]["upper"]["max"], 2.001);
  const nlohmann::json& hidden = rows[3];
  EXPECT_EQ(hidden["kind"], "hidden");
  EXPECT_EQ(hidden["parent"], 0);
  for (const char* key : {"count", "total", "self", "mean", "min", "max",
                          "share", "may_be_parent_self"}) {
    EXPECT_TRUE(hidden.contains(key)) << key;
  }
}

TEST_F(MergedSummaryTest, TableAddsThePerInputColumnsForManyInputs) {
  std::ostringstream out;
  WriteSummaryTable(paths_, BuildSummary(paths_), out);
  // Iter's figures may be low (Solve's hidden time may hold more of it);
  // rank 1 lacks Write and the hidden time, which count as 0 there. The
  // hidden time's timers may each have run next to nothing or just under
  // two ticks.
  EXPECT_EQ(
      out.str(),
      "Path                            Files  Count  Total s  Self s  "
      "  Mean s  Min s  Max s  Share  Min/in s  Mean/in s  Max/in s  "
      "Min in      Max in      Imbalance  Note\n"
      "Solve                               3      3   4.000   0.500\u00b1  "
      "1.333333  1.000  2.000  80.0%    1.000   1.333333     2.000   "
      "rank-0.txt  rank-2.txt      1.50   self \u00b1 may be 0.000 to "
      "1.257 s\n"
      "Solve/Iter                          3      4   2.750+  2.750+  "
      "0.687500  0.250  1.000  68.8%    0.750+  0.916667+    1.000+  "
      "rank-0.txt  rank-1.txt      1.09~  + may be as much as 4.003 s, "
      "per input +, ~ imbalance uncertain\n"
      "Write                               2      2   1.000   1.000   "
      "0.500000  0.500  0.500  20.0%    0.000   0.333333     0.500   "
      "rank-1.txt  rank-0.txt      1.50\n"
      "Solve/(timers of 1 ms or less)      2      2   0.750\u00b1  0.750\u00b1 "
      " "
      "0.375000  0.250  0.500  18.8%    0.000   0.250000\u00b1    0.500\u00b1  "
      "rank-1.txt  rank-2.txt      2.00~  up to 0.001 s may be the "
      "parent's own time; \u00b1 may be 0.000 to 1.253 s, per input "
      "\u00b1, ~ imbalance uncertain\n");
}

TEST_F(MergedSummaryTest, HatchetGivesTheMeansOverTheInputsAndTheirSpread) {
  std::ostringstream out;
  WriteSummaryHatchet(paths_, BuildSummary(paths_), out);
  const test_support::HatchetCheck check =
      test_support::CheckHatchetLiteral(out.str());
  ASSERT_EQ(check.problem, "") << out.str();
  // Solve takes 1, 1 and 2 s; its paths below take 2.75 s and 0.75 s of
  // hidden time in all, which leaves it 0.5 s of its own over three ranks.
  const struct {
    std::string path;
    double inclusive, exclusive, min, max, lower, upper;
  } cases[] = {
      // Each listed value within a tick either way.
      {"Solve", 4.0 / 3, 0.5 / 3, 1, 2, 3.997 / 3, 4.003 / 3},
      // Iter may also hold the timers of 1 ms or less, each of which may
      // have run for just under two ticks, up to all of its parent.
      {"Solve/Iter", 2.75 / 3, 2.75 / 3, 0.75, 1, 2.746 / 3, 4.003 / 3},
      // Averaged over all ranks, rank 1 lacking the path and counting as
      // 0; a path with nothing below has as much time of its own.
      {"Solve/(timers of 1 ms or less)", 0.75 / 3, 0.75 / 3, 0, 0.5, 0,
       1.253 / 3},
      {"Write", 1.0 / 3, 1.0 / 3, 0, 0.5, 0.998 / 3, 1.002 / 3},
  };
  ASSERT_EQ(check.nodes.size(), std::size(cases));
  // The text holds 12 significant digits.
  constexpr double kDigits = 1e-11;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const nlohmann::json metrics = test_support::HatchetMetrics(check, c.path);
    EXPECT_NEAR(metrics["time (inc)"].get<double>(), c.inclusive, kDigits);
    EXPECT_NEAR(metrics["time"].get<double>(), c.exclusive, kDigits);
    EXPECT_NEAR(metrics["time (inc) min"].get<double>(), c.min, kDigits);
    EXPECT_NEAR(metrics["time (inc) max"].get<double>(), c.max, kDigits);
    EXPECT_NEAR(metrics["time (inc) imbalance"].get<double>(),
                c.max / c.inclusive, kDigits);
    EXPECT_NEAR(metrics["time (inc) lower"].get<double>(), c.lower, kDigits);
    EXPECT_NEAR(metrics["time (inc) upper"].get<double>(), c.upper, kDigits);
  }
}

TEST(SummaryHatchet, GivesOneInputItsTotalsAndNullWhereAValueIsUnreadable) {
  const ReportFile file = ParseOrFail(BlockText(
      "Run", {"  Solve: 3", "    Step: 1\xD9"
                            "5",
              "    Step: 0.5", "  Write: 0.5"}));
  const CallPathTable paths(WithHiddenTime(file.blocks[0]));
  std::ostringstream out;
  WriteSummaryHatchet(paths, BuildSummary(paths), out);
  const test_support::HatchetCheck check =
      test_support::CheckHatchetLiteral(out.str());
  ASSERT_EQ(check.problem, "") << out.str();
  const nlohmann::json solve = test_support::HatchetMetrics(check, "Solve");
  EXPECT_EQ(solve, nlohmann::json::parse(R"j({"time (inc)": 3, "time": null,
      "time (inc) lower": 2.999, "time (inc) upper": 3.001})j"));
  // Step's total lacks a value, so it has no figure at all, and all of
  // Solve's time is in a node of its own: Solve's own and Step's, which
  // cannot be told apart.
  EXPECT_EQ(test_support::HatchetMetrics(check, "Solve/Step"),
            nlohmann::json::parse(R"j({"time (inc)": null, "time": null,
      "time (inc) lower": null, "time (inc) upper": null})j"));
  EXPECT_EQ(test_support::HatchetMetrics(check, "Solve/(unreadable)"),
            nlohmann::json::parse(R"j({"time (inc)": 3, "time": 3,
      "time (inc) lower": null, "time (inc) upper": null})j"));
  EXPECT_EQ(test_support::HatchetMetrics(check, "Write"),
            nlohmann::json::parse(R"j({"time (inc)": 0.5, "time": 0.5,
      "time (inc) lower": 0.499, "time (inc) upper": 0.501})j"));
}

TEST(SummaryHatchet, GivesNoTimeToAParentItsPartsFill) {
  // 0.6 s less 0.4 s of hidden time less 100 times 0.002 s is 3e-17 in
  // doubles: the rounding of the sums, not time of the loop's own.
  std::vector<std::string> listing = {"  Loop: 0.6"};
  // The Iter lines add up to 0.2 s, which leaves 0.4 s of hidden time and nothing for Loop itself.
  listing.insert(listing.end(), 100, "    Iter: 0.002");
  const ReportFile file = ParseOrFail(BlockText("Loop", listing));
  const CallPathTable paths(WithHiddenTime(file.blocks[0]));
  const HatchetTree tree = SummaryHatchetTree(paths, BuildSummary(paths));
  // Loop is node 0, so values[1] is its time. The comparison is exact on purpose: a leftover of
  // 3e-17 must fail it.
  ASSERT_EQ(tree.names[0], "Loop");
  EXPECT_EQ(tree.values[1], std::optional<double>(0.0));
}

TEST(CallPathTable, MergesATableOfOneInputAsItMergesItsBlock) {
  // The first input's only Step has a value that cannot be read, so min
  // and max come from the second input alone.
  const ReportFile first = ParseOrFail(BlockText(
      "Run", {"  Solve: 2", "    Step: 1\xD9"
                            "5"}));
  const ReportFile second = ParseOrFail(BlockText(
      "Run", {"  Solve: 2", "    Step: 0.5", "    Step: 1.5"}));
  // One table takes in each block directly, the other first builds a table of that block alone and
  // merges it. Both ways have to agree in every field compared below.
  CallPathTable byBlock, byTable;
  for (const ReportFile* file : {&first, &second}) {
    const Block block = WithHiddenTime(file->blocks[0]);
    byBlock.AddBlock(block, {});
    byTable.AddTable(CallPathTable(block), {});
  }
  ASSERT_EQ(byBlock.paths().size(), byTable.paths().size());
  // Paths are compared index by index, so both ways must also create them in the same order.
  for (std::size_t i = 0; i < byBlock.paths().size(); ++i) {
    const CallPath& a = byBlock.paths()[i];
    const CallPath& b = byTable.paths()[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.unreadable, b.unreadable);
    EXPECT_DOUBLE_EQ(a.total, b.total);
    EXPECT_DOUBLE_EQ(a.min, b.min);
    EXPECT_DOUBLE_EQ(a.max, b.max);
    EXPECT_DOUBLE_EQ(a.mayBeParentSelf, b.mayBeParentSelf);
    EXPECT_EQ(a.perInput.size(), b.perInput.size());
  }
  // Find goes down one level at a time: -1 stands for the top, and the index found for Solve is
  // the parent for Step. A min of 0 here would mean that the first input's Step, which has no
  // readable value, had been merged as if it had one.
  const CallPath& step =
      byTable.paths()[static_cast<std::size_t>(byTable.Find(
          byTable.Find(-1, "Solve", EntryKind::kTimer), "Step",
          EntryKind::kTimer))];
  EXPECT_EQ(step.unreadable, 1u);
  EXPECT_DOUBLE_EQ(step.min, 0.5);
  EXPECT_DOUBLE_EQ(step.max, 1.5);
}

TEST(SummaryFormats, APathWithNoReadableValueShowsNoFigures) {
  // The multi-byte decimal point cut to its first byte: the value is not
  // known, so no format may give it as 0.
  const ReportFile file = ParseOrFail(BlockText(
      "Run", {"  Solve: 1\xD9"
              "5",
              "  Write: 0.5"}));
  const CallPathTable paths(WithHiddenTime(file.blocks[0]));
  const std::vector<SummaryRow> rows = BuildSummary(paths);
  const std::string solve = paths.PathText(rows[1].path, "/");
  ASSERT_EQ(solve, "Solve");

  std::ostringstream json;
  WriteSummaryJson(paths, rows, json);
  const nlohmann::json row = nlohmann::json::parse(json.str())["rows"][1];
  for (const char* key : {"total", "self", "mean", "min", "max", "share"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(row[key].is_null());
  }
  EXPECT_TRUE(row["per_input"][0].is_null());
  EXPECT_TRUE(row["over_inputs"]["imbalance"].is_null());
  for (const char* key : {"upper", "may_be_low", "lower", "may_be_high"}) {
    EXPECT_TRUE(row[key].is_null()) << key;
  }
  for (const char* key : {"median", "p90", "stddev", "may_be_low"}) {
    EXPECT_TRUE(row["over_inputs"][key].is_null()) << key;
  }
  EXPECT_TRUE(row["per_input_upper"][0].is_null());
  EXPECT_TRUE(row["per_input_lower"][0].is_null());
  EXPECT_EQ(row["unreadable"], 1);

  std::ostringstream csv;
  WriteSummaryCsv(paths, rows, csv);
  EXPECT_THAT(
      csv.str(),
      ::testing::HasSubstr(
          "\nSolve,1,timer,Solve,1,,,,,,,0,1,,,,,1,,1,,,,,,,1,,,,,,,,,,,,\n"));

  std::ostringstream table;
  WriteSummaryTable(paths, rows, table);
  EXPECT_THAT(table.str(),
              ::testing::MatchesRegex(
                  ".*\nSolve +1 +\\? +\\? +\\? +\\? +\\? +\\? +1 value "
                  "unreadable, left out\n"));
}

TEST(SummaryCsv, QuotesFieldsAndKeepsSlashesInsideNames) {
  const ReportFile file =
      ParseOrFail(BlockText("Run", {"  read/write, \"all\": 2", "    a/b: 1",
                                    "    Unaccounted: 0.5"}));
  const CallPathTable paths(WithHiddenTime(file.blocks[0]));
  std::ostringstream out;
  WriteSummaryCsv(paths, BuildSummary(paths), out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_THAT(
      lines,
      ElementsAre(
          "path,depth,kind,name,count,total,self,mean,min,max,share,"
          "may_be_parent_self,files,min_over_inputs,mean_over_inputs,"
          "max_over_inputs,max_input_file,max_input_block,imbalance,unreadable,"
          "upper,may_be_low,median_over_inputs,p90_over_inputs,"
          "stddev_over_inputs,min_input_file,min_input_block,"
          "may_be_low_over_inputs,lower,may_be_high,min_over_inputs_lower,"
          "min_over_inputs_upper,mean_over_inputs_lower,"
          "mean_over_inputs_upper,max_over_inputs_lower,"
          "max_over_inputs_upper,may_be_high_over_inputs,self_lower,"
          "self_upper",
          R"x("read\/write, ""all""",1,timer,"read/write, ""all""",1,2,0.5,2,2,2,1,0,1,2,2,2,,1,1,0,2.001,false,2,2,0,,1,false,1.999,false,1.999,2.001,1.999,2.001,1.999,2.001,false,0,1.002)x",
          R"x("read\/write, ""all""/a\/b",2,timer,a/b,1,1,1,1,1,1,0.5,0,1,1,1,1,,1,1,0,2.001,true,1,1,0,,1,true,0.999,false,0.999,2.001,0.999,2.001,0.999,2.001,false,0.999,2.001)x",
          R"x("read\/write, ""all""/(timers of 1 ms or less)",2,hidden,(timers of 1 ms or less),1,0.5,0.5,0.5,0.5,0.5,0.25,0,1,0.5,0.5,0.5,,1,1,0,1,true,0.5,0.5,0,,1,true,0,true,0,1,0,1,0,1,true,0,1)x"));
}

}  // namespace
}  // namespace kivreport
