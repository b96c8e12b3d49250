// The spread of a path over the rank files of a run, and the figures that
// may be low, on files the library writes with scripted per-rank times.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "cli/command_line.h"
#include "kivreport/support/command_runner.h"
#include "kivreport/support/summary_rows.h"
#include "kivreport/support/xml_check.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using kiv::test_support::SetTick;
using kivreport::test_support::RunKivreport;
using kivreport::test_support::SummaryRowOf;
using ::testing::HasSubstr;

constexpr int kRanks = 4;

// The statistics the summary should give, worked out here from the ranks'
// totals: sorted copy, mean, population deviation and the percentile by
// linear interpolation at rank (n - 1) * p.
struct Expected {
  double min, mean, median, p90, max, stddev;
};
Expected Statistics(std::vector<double> totals) {
  std::sort(totals.begin(), totals.end());
  const double n = static_cast<double>(totals.size());
  double sum = 0.0;
  for (double t : totals) sum += t;
  const double mean = sum / n;
  double squares = 0.0;
  for (double t : totals) squares += (t - mean) * (t - mean);
  const auto at = [&](double p) {
    const double rank = (n - 1) * p;
    const std::size_t low = static_cast<std::size_t>(rank);
    const std::size_t high = std::min(low + 1, totals.size() - 1);
    return totals[low] +
           (rank - std::floor(rank)) * (totals[high] - totals[low]);
  };
  return {totals.front(), mean,          at(0.5),
          at(0.9),        totals.back(), std::sqrt(squares / n)};
}

// Four ranks of one time step. Rank r computes for 1 + 0.2 r s; ranks 0
// and 1 reset ten times for 2 ms each, ranks 2 and 3 for 1 ms each, which
// gets no line; ranks 0 to 2 exchange halos in one call of 0.1 + 0.01 r s,
// rank 3 in 120 calls of 1 ms; rank 0 alone writes, for 50 ms.
class RankSpreadTest : public kiv::test_support::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    for (int rank = 0; rank < kRanks; ++rank) {
      files_.push_back(ReportPath("rank-" + std::to_string(rank) + ".txt"));
      RecordRank(rank);
      KivReportElapsedTime(files_.back().c_str(), "Rank", 1);
    }
  }

  static void Time(const char* name, std::int32_t& tick, std::int32_t ticks) {
    SetTick(tick);
    KivStartTimer(name);
    tick += ticks;
    SetTick(tick);
    KivStopTimer(name);
  }

  static void RecordRank(int rank) {
    KivStartTiming();
    std::int32_t tick = 0;
    SetTick(tick);
    KivStartTimer("Step");
    Time("Compute", tick, 1000 + 200 * rank);
    for (int i = 0; i < 10; ++i) Time("Reset", tick, rank < 2 ? 2 : 1);
    if (rank < 3) {
      Time("Halo", tick, 100 + 10 * rank);
    } else {
      for (int i = 0; i < 120; ++i) Time("Halo", tick, 1);
    }
    SetTick(tick);
    KivStopTimer("Step");
    if (rank == 0) Time("Write", tick, 50);
  }

  std::string Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin() + 1, files_.begin(), files_.end());
    const test_support::CommandResult result = RunKivreport(arguments);
    EXPECT_EQ(result.status, kExitSuccess) << result.err;
    return result.out;
  }

  std::vector<std::string> files_;
};

TEST_F(RankSpreadTest, GivesTheSpreadOverTheRanksWithAbsentRanksAsZero) {
  const nlohmann::json summary =
      nlohmann::json::parse(Run({"summary", "--format", "json"}));
  const struct {
    std::vector<std::string> path;
    std::vector<double> totals;
    int files, minRank, maxRank;
  } cases[] = {
      {{"Step", "Compute"}, {1.0, 1.2, 1.4, 1.6}, 4, 0, 3},
      {{"Step", "Reset"}, {0.02, 0.02, 0, 0}, 2, 2, 0},
      {{"Step", "Halo"}, {0.1, 0.11, 0.12, 0}, 3, 3, 2},
      {{"Write"}, {0.05, 0, 0, 0}, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.back());
    const nlohmann::json& row = SummaryRowOf(summary, c.path);
    const nlohmann::json& over = row["over_inputs"];
    const Expected expected = Statistics(c.totals);
    EXPECT_EQ(row["files"], c.files);
    EXPECT_NEAR(over["min"], expected.min, 1e-9);
    EXPECT_NEAR(over["mean"], expected.mean, 1e-9);
    EXPECT_NEAR(over["median"], expected.median, 1e-9);
    EXPECT_NEAR(over["p90"], expected.p90, 1e-9);
    EXPECT_NEAR(over["max"], expected.max, 1e-9);
    EXPECT_NEAR(over["stddev"], expected.stddev, 1e-9);
    EXPECT_NEAR(over["imbalance"], expected.max / expected.mean, 1e-9);
    EXPECT_EQ(over["min_input"]["file"], files_[c.minRank]);
    EXPECT_EQ(over["max_input"]["file"], files_[c.maxRank]);
  }
  // On one rank of four, Write has imbalance 4.
  EXPECT_NEAR(SummaryRowOf(summary, {"Write"})["over_inputs"]["imbalance"], 4.0,
              1e-9);
}

TEST_F(RankSpreadTest, SaysWhichFiguresMayBeLow) {
  const nlohmann::json summary =
      nlohmann::json::parse(Run({"summary", "--format", "json"}));
  // Step's timers of 1 ms or less: 10 ms on rank 2, 130 ms on rank 3, which
  // any of its children may hold, each of them a tick or just under two;
  // each listed value a tick either way, and no child more than Step's
  // upper end leaves after the lower ends of the others.
  const struct {
    std::vector<std::string> path;
    std::vector<double> uppers;
    std::vector<bool> low;
  } cases[] = {
      {{"Step", "Compute"},
       {1.001, 1.201, 1.412, 1.731},
       {false, false, false, true}},
      // Ten calls of two ticks may have taken up to 30 ms, of which Step
      // leaves 23.
      {{"Step", "Reset"},
       {0.023, 0.023, 0.013, 0.132},
       {true, true, true, true}},
      {{"Step", "Halo"},
       {0.101, 0.111, 0.132, 0.132},
       {false, false, true, true}},
      {{"Write"}, {0.051, 0, 0, 0}, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.back());
    const nlohmann::json& row = SummaryRowOf(summary, c.path);
    bool anyLow = false;
    double upper = 0.0;
    for (std::size_t rank = 0; rank < kRanks; ++rank) {
      EXPECT_NEAR(row["per_input_upper"][rank], c.uppers[rank], 1e-9) << rank;
      EXPECT_EQ(row["per_input_may_be_low"][rank], c.low[rank]) << rank;
      anyLow = anyLow || c.low[rank];
      upper += c.uppers[rank];
    }
    EXPECT_EQ(row["over_inputs"]["may_be_low"], anyLow);
    EXPECT_NEAR(row["upper"], upper, 1e-9);
  }
  EXPECT_EQ(SummaryRowOf(summary, {"Step", "Halo"})["may_be_low"], true);
  EXPECT_EQ(SummaryRowOf(summary, {"Step", "Compute"})["may_be_low"], false);

  const std::string table = Run({"summary"});
  EXPECT_THAT(table, HasSubstr("  Min in "));
  EXPECT_THAT(
      table,
      ::testing::ContainsRegex(
          "\nStep/Reset +2 +20 +0\\.040\u00b1 +0\\.040\u00b1 .* 0\\.000\\+ +"
          "0\\.010000\u00b1 +0\\.020\u00b1 +\\S*rank-2\\.txt +"
          "\\S*rank-0\\.txt +2\\.00~ +\u00b1 may be 0\\.020 to "
          "0\\.191 s, per input \u00b1, ~ imbalance uncertain\n"));
  const std::string csv = Run({"summary", "--format", "csv"});
  EXPECT_THAT(csv,
              HasSubstr(",unreadable,upper,may_be_low,median_over_inputs,"
                        "p90_over_inputs,stddev_over_inputs,min_input_file,"
                        "min_input_block,may_be_low_over_inputs,lower,"
                        "may_be_high,min_over_inputs_lower,"
                        "min_over_inputs_upper,mean_over_inputs_lower,"
                        "mean_over_inputs_upper,max_over_inputs_lower,"
                        "max_over_inputs_upper,may_be_high_over_inputs,"
                        "self_lower,self_upper\n"));

  // Rank 3's chart hatches Compute, which its 130 ms hidden time may hold.
  const test_support::CommandResult svg =
      RunKivreport({"svg", files_[3], "-o", "-"});
  EXPECT_EQ(test_support::CheckXml(svg.out).problem, "");
  EXPECT_THAT(svg.out, HasSubstr("<title>Step/Compute - 1.600 s in 1 entry; + "
                                 "may be as much as 1.731 s"));
  EXPECT_THAT(svg.out, HasSubstr("class=\"may-be-low\""));
}

}  // namespace
}  // namespace kivreport
