#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "kivreport/support/report_text.h"
#include "model/hidden_time.h"
#include "views/summary/name_summary_view.h"
#include "views/summary/name_summary_writers.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::ParseOrFail;

// The rows by name of one block with its hidden time, as summary builds
// them.
class NameSummaryTest : public ::testing::Test {
 protected:
  void Read(const std::vector<std::string>& listing) {
    file_ = ParseOrFail(BlockText("Run", listing));
    paths_ = std::make_unique<CallPathTable>(WithHiddenTime(file_.blocks[0]));
  }

  std::vector<NameRow> Rows(const ViewOptions& options = {}) const {
    return BuildNameSummary(*paths_, options);
  }

  static const NameRow& RowOf(const std::vector<NameRow>& rows,
                              std::string_view name,
                              EntryKind kind = EntryKind::kTimer) {
    for (const NameRow& row : rows) {
      if (row.name == name && row.kind == kind) return row;
    }
    ADD_FAILURE() << "no row " << name;
    return rows.front();
  }

  std::string Written(void (*write)(const CallPathTable&,
                                    const std::vector<NameRow>&,
                                    std::ostream&)) const {
    std::ostringstream out;
    write(*paths_, Rows(), out);
    return out.str();
  }

  ReportFile file_;
  std::unique_ptr<CallPathTable> paths_;
};

// A on three paths, once inside itself: the inner A lies within the outer
// one's 3 s, so A covers 3 + 0.5 s, while each A's own time counts.
const std::vector<std::string> kNested = {
    "  A: 3",
    "    B: 2",
    "      A: 1",
    "      Unaccounted: 1",
    "    Unaccounted: 1",
    "  C: 1",
    "    A: 0.5",
    "    Unaccounted: 0.5",
};

TEST_F(NameSummaryTest, CountsANameNestedInItselfOnceInItsTotal) {
  Read(kNested);
  const std::vector<NameRow> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* name;
    std::size_t count;
    double total, self, mean, min, max;
    std::size_t paths;
  } cases[] = {
      {"A", 3, 3.5, 1 + 1 + 0.5, (3 + 1 + 0.5) / 3.0, 0.5, 3, 3},
      {"B", 1, 2, 1, 2, 2, 2, 1},
      {"C", 1, 1, 0.5, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NameRow& row = RowOf(rows, c.name);
    EXPECT_EQ(row.count, c.count);
    EXPECT_DOUBLE_EQ(row.total, c.total);
    EXPECT_DOUBLE_EQ(row.self, c.self);
    EXPECT_DOUBLE_EQ(row.mean, c.mean);
    EXPECT_DOUBLE_EQ(row.min, c.min);
    EXPECT_DOUBLE_EQ(row.max, c.max);
    // Of the whole, the 4 s of the top level.
    EXPECT_DOUBLE_EQ(row.share, c.total / 4.0);
    EXPECT_EQ(row.paths, c.paths);
    EXPECT_FALSE(row.totalUnknown || row.valuesUnknown || row.selfUnknown);
  }
  // Largest total first.
  EXPECT_EQ(rows[0].name, "A");
  EXPECT_EQ(rows[1].name, "B");
}

TEST_F(NameSummaryTest, KeepsHiddenTimeApartFromATimerOfItsName) {
  Read({"  Loop: 0.6", "    Iter: 0.2", "  (timers of 1 ms or less): 0.1",
        "  Step: 0.5", "    Iter: 0.25"});
  const std::vector<NameRow> rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  const NameRow& hidden = RowOf(rows, kHiddenName, EntryKind::kHidden);
  EXPECT_EQ(hidden.count, 2u);
  EXPECT_EQ(hidden.paths, 2u);
  EXPECT_DOUBLE_EQ(hidden.total, 0.4 + 0.25);
  EXPECT_DOUBLE_EQ(hidden.mayBeParentSelf, 0.002);
  EXPECT_DOUBLE_EQ(RowOf(rows, kHiddenName).total, 0.1);
  EXPECT_DOUBLE_EQ(RowOf(rows, "Iter").total, 0.45);
  EXPECT_THAT(Written(WriteNameSummaryCsv),
              ::testing::HasSubstr(
                  "\n(timers of 1 ms or less),hidden,2,0.65,0.65,0.325,0.25,"
                  "0.4,0.541666666667,2,0.002,0,0,0.654,false,true,0,0.654,1,"
                  "0.65,0.65,0.65,1\n"));
}

TEST_F(NameSummaryTest, OrdersAndTrimsAsTheOptionsAsk) {
  // Totals: Mid 3, Alpha 2.5, Zeta 2; self: Alpha 2.5, Zeta 2, Mid 0.5.
  Read({"  Zeta: 1", "  Mid: 3", "    Alpha: 2", "    Alpha: 0.5",
        "    Unaccounted: 0.5", "  Zeta: 1"});
  const struct {
    ViewOptions options;
    std::vector<std::string_view> names;
  } cases[] = {
      {{SortKey::kTotal, 0.0, 0}, {"Mid", "Alpha", "Zeta"}},
      {{SortKey::kSelf, 0.0, 0}, {"Alpha", "Zeta", "Mid"}},
      {{SortKey::kName, 0.0, 0}, {"Alpha", "Mid", "Zeta"}},
      {{SortKey::kTree, 0.0, 0}, {"Zeta", "Mid", "Alpha"}},
      {{SortKey::kMax, 0.0, 0}, {"Mid", "Alpha", "Zeta"}},
      // Ties keep the order of first appearance.
      {{SortKey::kCount, 0.0, 0}, {"Zeta", "Alpha", "Mid"}},
      {{SortKey::kMean, 0.0, 0}, {"Mid", "Alpha", "Zeta"}},
      // Of the whole, 5 s: Zeta's 40 % is below the bar.
      {{SortKey::kTotal, 45.0, 0}, {"Mid", "Alpha"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.names));
    std::vector<std::string_view> names;
    for (const NameRow& row : Rows(c.options)) names.push_back(row.name);
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(NameSummaryTest, NeverShowsAFigureThatRestsOnAnUnreadableValue) {
  // The outer A's value is cut to the first byte of a two-byte decimal
  // point: what A covers is not known, though the inner A's value is.
  Read(
      {"  A: 1\xD9"
       "5",
       "    A: 0.5", "    Unaccounted: 0.5", "  B: 1"});
  const std::vector<NameRow> rows = Rows({SortKey::kTree, 0.0, 0});
  const NameRow& a = RowOf(rows, "A");
  EXPECT_TRUE(a.totalUnknown);
  EXPECT_TRUE(a.selfUnknown);
  EXPECT_FALSE(a.valuesUnknown);
  EXPECT_DOUBLE_EQ(a.mean, 0.5);
  EXPECT_EQ(a.unreadable, 1u);

  const nlohmann::json json =
      nlohmann::json::parse(Written(WriteNameSummaryJson));
  EXPECT_EQ(json["by"], "name");
  // A's unknown total sorts as 0, after B.
  const nlohmann::json& row = json["rows"][1];
  EXPECT_EQ(row["name"], "A");
  for (const char* key : {"total", "self", "share"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(row[key].is_null());
  }
  EXPECT_EQ(row["mean"], 0.5);
  EXPECT_EQ(row["unreadable"], 1);
  EXPECT_THAT(Written(WriteNameSummaryTable),
              ::testing::MatchesRegex(
                  "Name +Count +Total s +Self s +Mean s +Min s +Max s +Share "
                  "+Paths +Note\n"
                  "B +1 +1.000 .*\n"
                  "A +2 +\\? +\\? +0.500000 +0.500 +0.500 +\\? +2 +1 value "
                  "unreadable, left out\n"));
}

// ---- Ranges ----

TEST_F(NameSummaryTest, BoundsASelfTimeThatTheChildrensTicksMayHide) {
  // 400 waits of 1.05 ms, each begun late in a tick, read two ticks: the
  // exchange's own time, 0.48 s, reads 0.1 s.
  std::vector<std::string> listing = {"  Halo Exchange: 0.9"};
  for (int i = 0; i < 400; ++i) listing.push_back("    Wait: 0.002");
  listing.push_back("    Unaccounted: 0.1");
  Read(listing);
  const std::vector<NameRow> rows = Rows();
  const NameRow& halo = RowOf(rows, "Halo Exchange");
  EXPECT_NEAR(halo.self, 0.1, 1e-12);
  ASSERT_TRUE(halo.selfRange.upper.has_value());
  EXPECT_GE(*halo.selfRange.upper, 0.48);
  EXPECT_LE(*halo.selfRange.lower, 0.1);
  const NameRow& wait = RowOf(rows, "Wait");
  EXPECT_LE(*wait.over.totalRange.lower, 0.42);
  EXPECT_THAT(Written(WriteNameSummaryTable),
              ::testing::HasSubstr("\nHalo Exchange      1   0.900   "
                                   "0.100\u00b1  0.900000  0.900  0.900  "
                                   "100.0%      1  self \u00b1 may be 0.000 "
                                   "to 0.501 s\n"));
  const nlohmann::json json =
      nlohmann::json::parse(Written(WriteNameSummaryJson));
  EXPECT_EQ(json["rows"][0]["self_upper"], 0.501);
  EXPECT_EQ(json["rows"][0]["files"], 1);
  EXPECT_EQ(json["rows"][0]["per_input"], nlohmann::json::parse("[0.9]"));
}

TEST_F(NameSummaryTest, LeavesOpenANameWithATimerBelowARunningOne) {
  // Setup stopped; Kernel inside the loop that still ran, which may hold
  // any number of Kernel calls too short for a line.
  Read({"  Setup: 0.2", "      Kernel: 0.004", "      Kernel: 0.003"});
  const std::vector<NameRow> rows = Rows();
  const NameRow& kernel = RowOf(rows, "Kernel");
  EXPECT_FALSE(kernel.over.totalRange.upper.has_value());
  EXPECT_TRUE(kernel.over.totalMayBeLow);
  EXPECT_TRUE(kernel.perInput[0].mayBeLow);
  EXPECT_FALSE(RowOf(rows, "Setup").over.totalMayBeLow);
  const nlohmann::json json =
      nlohmann::json::parse(Written(WriteNameSummaryJson));
  for (const nlohmann::json& row : json["rows"]) {
    if (row["name"] != "Kernel") continue;
    EXPECT_TRUE(row["upper"].is_null());
    EXPECT_EQ(row["may_be_low"], true);
    EXPECT_TRUE(row["per_input_upper"][0].is_null());
  }
}

// A name's calls of 1 ms or less may hide below a parent where no block
// lists the name: below a timer named and placed as one it is listed under
// (the Outer of a block taken while Main ran), or below a running timer at
// such a depth. Each input is one block read alone.
TEST(NameSummaryUnseenCalls, BoundsANamesCallsBelowParentsThatDoNotListIt) {
  // Write after Solve: Solve is Outer's, not a running timer's.
  const std::vector<std::string> mainRunning = {
      "    Outer: 0.01", "      Solve: 0.008", "    Write: 0.003"};
  const std::vector<std::string> finished = {
      "  Main: 0.05",       "    Outer: 0.01", "      Solve: 0.006",
      "      Finish: 0.002", "    Unaccounted: 0.04"};
  // Solve does not fit in Read: Main and a timer at Outer's depth ran.
  const std::vector<std::string> outerRunning = {"    Read: 0.004",
                                                 "      Solve: 0.008"};
  const std::vector<std::string> outerAtTop = {"  Outer: 0.01",
                                               "    Solve: 0.008"};
  const std::vector<std::string> applyUnderRunning = {"    Apply: 0.002",
                                                      "    Apply: 0.003"};
  const std::vector<std::string> phaseWithShortCalls = {
      "  Phase: 0.412", "    Assemble: 0.4", "    Unaccounted: 0.004"};
  const struct Case {
    const char* what;
    std::vector<std::vector<std::string>> inputs;
    const char* name;
    std::size_t input;
    // The least upper end of that input's range, or a negative for open.
    double upperAtLeast;
    double upperAtMost;
  } cases[] = {
      // Outer's 2 ms not covered may be one call of Finish of nearly 2 ms
      // read one tick, or two of 1 ms each: twice the hidden time.
      {"the same name and depth", {mainRunning, finished}, "Finish", 0, 0.002,
       0.004},
      {"a running timer at the parent's depth", {outerRunning, finished},
       "Finish", 0, -1, -1},
      {"any timer at the depth of a running parent",
       {applyUnderRunning, phaseWithShortCalls}, "Apply", 1, 0.008, 0.016},
      {"not a timer of the name at another depth", {outerAtTop, finished},
       "Finish", 0, 0.0, 0.0},
      {"not the parent's own path: its range holds the rest", {finished},
       "Solve", 0, 0.006, 0.010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallPathTable paths;
    for (const std::vector<std::string>& listing : c.inputs) {
      const ReportFile file = ParseOrFail(BlockText("Run", listing));
      InputInfo input;
      input.file = "run-" + std::to_string(paths.inputs().size()) + ".txt";
      input.block = 1;
      paths.AddBlock(WithHiddenTime(file.blocks[0]), input);
    }
    const std::vector<NameRow> rows = BuildNameSummary(paths);
    const NameRow* row = nullptr;
    for (const NameRow& each : rows) {
      if (each.name == c.name && each.kind == EntryKind::kTimer) row = &each;
    }
    ASSERT_NE(row, nullptr);
    const SecondsRange& range = row->perInput[c.input].range;
    if (c.upperAtLeast < 0) {
      EXPECT_FALSE(range.upper.has_value());
      continue;
    }
    ASSERT_TRUE(range.upper.has_value());
    EXPECT_GE(*range.upper, c.upperAtLeast - 1e-9);
    EXPECT_LE(*range.upper, c.upperAtMost + 1e-9);
  }
}

}  // namespace
}  // namespace kivreport
