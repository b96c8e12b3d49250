// The summary by name and the Hatchet export on rank files that the library
// writes, with ticks scripted through the library's test seams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "cli/exit_status.h"
#include "kivreport/support/command_runner.h"
#include "kivreport/support/hatchet_check.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using kiv::test_support::SetTick;
using kivreport::test_support::HatchetCheck;
using kivreport::test_support::HatchetMetrics;
using kivreport::test_support::RunKivreport;
using ::testing::HasSubstr;

// The ticks of one rank's run. Rank r assembles r + 1 times; each Assemble
// applies once, and each Apply applies again inside itself.
constexpr std::int32_t kSetup = 500;
// This span holds the whole outer Apply, so one step of Assemble has 1000 - 300 = 700 ticks of its
// own.
constexpr std::int32_t kAssemble = 1000;
constexpr std::int32_t kApply = 300;
// The inner Apply lies within the 300 ticks of the outer one, which leaves the outer one 200 of
// its own.
constexpr std::int32_t kInnerApply = 100;
constexpr std::int32_t kSolveOwn = 400;
constexpr std::int32_t kWrite = 250;
constexpr std::int32_t kMainOwn = 100;
constexpr int kRanks = 3;

// A thousand ticks make a second, so the 500 ticks of Setup are 0.5 s in a report.
double Seconds(std::int32_t ticks) { return ticks / 1000.0; }

// Before each test the fixture writes one report file per rank. The tests work out the figures
// they expect from the same tick constants, so a change to RecordRank must be matched in
// MainSeconds and in the tables of cases.
class RankFilesTest : public kiv::test_support::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    for (int rank = 0; rank < kRanks; ++rank) {
      // Files are added in rank order, so ranks_[r] is the file of rank r; the tests that index
      // ranks_ rely on this.
      ranks_.push_back(ReportPath("rank-" + std::to_string(rank) + ".txt"));
      RecordRank(rank);
      KivReportElapsedTime(ranks_.back().c_str(), "Rank", 1);
    }
  }

  // The tick is set before the call, because the timer call takes the time that the scripted clock
  // shows at that moment.
  static void At(std::int32_t tick, void (*call)(const char*),
                 const char* name) {
    SetTick(tick);
    call(name);
  }

  static void RecordRank(int rank) {
    KivStartTiming();
    std::int32_t tick = 0;
    At(tick, KivStartTimer, "Main");
    At(tick, KivStartTimer, "Setup");
    At(tick += kSetup, KivStopTimer, "Setup");
    At(tick, KivStartTimer, "Solve");
    // The bound is inclusive: rank 0 assembles once and rank 2 three times, which gives the ranks
    // their imbalance.
    for (int step = 0; step <= rank; ++step) {
      At(tick, KivStartTimer, "Assemble");
      At(tick, KivStartTimer, "Apply");
      At(tick, KivStartTimer, "Apply");
      // The stops of both Apply timers are offsets from the start of the step and leave tick
      // alone; only the stop of Assemble moves it on. In the first step tick is 500, so the stops
      // fall at 600, 800 and 1500.
      At(tick + kInnerApply, KivStopTimer, "Apply");
      At(tick + kApply, KivStopTimer, "Apply");
      At(tick += kAssemble, KivStopTimer, "Assemble");
    }
    At(tick += kSolveOwn, KivStopTimer, "Solve");
    At(tick, KivStartTimer, "Write");
    At(tick += kWrite, KivStopTimer, "Write");
    At(tick + kMainOwn, KivStopTimer, "Main");
  }

  // Main's seconds in rank r.
  static double MainSeconds(int rank) {
    // Ranks 0, 1 and 2 give 2.25, 3.25 and 4.25 s, together 9.75 s.
    return Seconds(kSetup + (rank + 1) * kAssemble + kSolveOwn + kWrite +
                   kMainOwn);
  }

  // Runs a command that must succeed and hands back its output. With allRanks the rank files go in
  // right after the subcommand, so arguments must not be empty; a test that names its own files
  // passes false.
  test_support::CommandResult Succeed(std::vector<std::string> arguments,
                                      bool allRanks = true) const {
    if (allRanks) {
      arguments.insert(arguments.begin() + 1, ranks_.begin(), ranks_.end());
    }
    test_support::CommandResult result = RunKivreport(arguments);
    // ASSERT_EQ would not compile here, since it returns without a value; a failed command is
    // recorded and the caller goes on with whatever was printed.
    EXPECT_EQ(result.status, kExitSuccess) << result.err;
    return result;
  }

  std::vector<std::string> ranks_;
};

// ---- By name ----

TEST_F(RankFilesTest, SummaryByNameSumsEveryPathOfANameOnce) {
  const nlohmann::json json = nlohmann::json::parse(
      Succeed({"summary", "--by", "name", "--format", "json"}).out);
  double whole = 0.0;
  int steps = 0;
  for (int rank = 0; rank < kRanks; ++rank) {
    whole += MainSeconds(rank);
    steps += rank + 1;
  }
  EXPECT_DOUBLE_EQ(json["total"].get<double>(), whole);
  const struct {
    std::string name;
    int count;
    double total, self, min, max;
    int paths;
  } cases[] = {
      // The inner Apply lies inside the outer one: it adds to the count
      // and to the self time, not to what Apply covers.
      {"Apply", 2 * steps, steps * Seconds(kApply),
       steps * Seconds(kApply - kInnerApply + kInnerApply),
       Seconds(kInnerApply), Seconds(kApply), 2},
      {"Assemble", steps, steps * Seconds(kAssemble),
       steps * Seconds(kAssemble - kApply), Seconds(kAssemble),
       Seconds(kAssemble), 1},
      {"Main", kRanks, whole, kRanks * Seconds(kMainOwn), MainSeconds(0),
       MainSeconds(kRanks - 1), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json* found = nullptr;
    for (const nlohmann::json& row : json["rows"]) {
      if (row["name"] == c.name) found = &row;
    }
    ASSERT_NE(found, nullptr);
    const nlohmann::json& row = *found;
    EXPECT_EQ(row["count"], c.count);
    EXPECT_NEAR(row["total"].get<double>(), c.total, 1e-9);
    EXPECT_NEAR(row["self"].get<double>(), c.self, 1e-9);
    EXPECT_DOUBLE_EQ(row["min"].get<double>(), c.min);
    EXPECT_DOUBLE_EQ(row["max"].get<double>(), c.max);
    EXPECT_NEAR(row["share"].get<double>(), c.total / whole, 1e-9);
    EXPECT_EQ(row["paths"], c.paths);
  }
  // The table and CSV give the same rows, the table with the spread over
  // the ranks as by path.
  EXPECT_THAT(Succeed({"summary", "--by", "name"}).out,
              HasSubstr("\nApply         3     12    1.800   1.800  0.200000  "
                        "0.100  0.300   18.5%      2     0.300   0.600000     "
                        "0.900  "));
  EXPECT_THAT(Succeed({"summary", "--by", "name", "--format", "csv"}).out,
              HasSubstr("\nApply,timer,12,1.8,1.8,0.2,0.1,0.3,"));
}

// ---- Hatchet ----

// Every node's time (inc) is its time plus its children's time (inc) where
// every rank holds every path, as here.
void ExpectAdditive(const HatchetCheck& check) {
  // Rebuilds the parent links from the pre-order list and the child counts alone. Every figure
  // must be a number, since get<double>() throws on a null, so this does not suit a tree with
  // unreadable values.
  const auto& nodes = check.nodes;
  std::vector<double> children(nodes.size(), 0.0);
  // The open nodes in pre-order, each with the number of children to come.
  std::vector<std::pair<std::size_t, std::size_t>> open;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    while (!open.empty() && open.back().second == 0) open.pop_back();
    if (!open.empty()) {
      // The innermost open node is the parent. Only direct children are added, as their inclusive
      // times already hold everything below them.
      children[open.back().first] +=
          nodes[i].metrics["time (inc)"].get<double>();
      // This must come before the node itself is pushed, while the top of the stack is still its
      // parent.
      --open.back().second;
    }
    open.emplace_back(i, nodes[i].children);
  }
  // Needs a second pass, because a node's sum is complete only after its last child has been
  // walked.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(nodes[i].path);
    EXPECT_NEAR(nodes[i].metrics["time (inc)"].get<double>(),
                nodes[i].metrics["time"].get<double>() + children[i], 1e-9);
  }
}

TEST_F(RankFilesTest, SummaryExportsTheMergedTreeWithTheSpreadOverRanks) {
  const HatchetCheck check = test_support::CheckHatchetLiteral(
      Succeed({"summary", "--format", "hatchet", "--sort", "tree"}).out);
  ASSERT_EQ(check.problem, "");
  ASSERT_EQ(check.nodes.size(), 7u);
  const double meanSteps = (1.0 + 2.0 + 3.0) / kRanks;
  const struct {
    std::string path;
    double mean, self, min, max;
  } cases[] = {
      {"Main", (MainSeconds(0) + MainSeconds(1) + MainSeconds(2)) / kRanks,
       Seconds(kMainOwn), MainSeconds(0), MainSeconds(2)},
      {"Main/Setup", Seconds(kSetup), Seconds(kSetup), Seconds(kSetup),
       Seconds(kSetup)},
      {"Main/Solve/Assemble", meanSteps * Seconds(kAssemble),
       meanSteps * Seconds(kAssemble - kApply), Seconds(kAssemble),
       kRanks * Seconds(kAssemble)},
      {"Main/Solve/Assemble/Apply/Apply", meanSteps * Seconds(kInnerApply),
       meanSteps * Seconds(kInnerApply), Seconds(kInnerApply),
       kRanks * Seconds(kInnerApply)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const nlohmann::json metrics = HatchetMetrics(check, c.path);
    EXPECT_NEAR(metrics["time (inc)"].get<double>(), c.mean, 1e-9);
    EXPECT_NEAR(metrics["time"].get<double>(), c.self, 1e-9);
    EXPECT_NEAR(metrics["time (inc) min"].get<double>(), c.min, 1e-9);
    EXPECT_NEAR(metrics["time (inc) max"].get<double>(), c.max, 1e-9);
    EXPECT_NEAR(metrics["time (inc) imbalance"].get<double>(), c.max / c.mean, 1e-9);
  }
  ExpectAdditive(check);
}

TEST_F(RankFilesTest, ShowExportsTheTreeOfOneRank) {
  const HatchetCheck check = test_support::CheckHatchetLiteral(
      Succeed({"show", ranks_[2], "--format", "hatchet"}, false).out);
  ASSERT_EQ(check.problem, "");
  // Main, Setup, Solve, three times Assemble, Apply and Apply, and Write.
  ASSERT_EQ(check.nodes.size(), 13u);
  int assembles = 0;
  for (const auto& node : check.nodes) {
    if (node.path != "Main/Solve/Assemble") continue;
    ++assembles;
    EXPECT_EQ(node.metrics.size(), 4u);
    EXPECT_DOUBLE_EQ(node.metrics["time (inc)"].get<double>(),
                     Seconds(kAssemble));
    EXPECT_NEAR(node.metrics["time"].get<double>(), Seconds(kAssemble - kApply),
                1e-9);
  }
  EXPECT_EQ(assembles, 3);
  EXPECT_DOUBLE_EQ(HatchetMetrics(check, "Main")["time (inc)"].get<double>(),
                   MainSeconds(2));
  ExpectAdditive(check);
}

TEST_F(RankFilesTest, LeavesOutAndNamesWhatCannotBeRead) {
  // Rank 0's Write as a stream writes it where the decimal point is a
  // two-byte character, of which it writes the first byte only.
  std::string text = test_support::ReadWholeFile(ranks_[0]);
  text.replace(text.find("Write: 0.25"), 11,
               "Write: 0\xD9"
               "25");
  test_support::WriteFile(ranks_[0], text);

  const test_support::CommandResult show =
      Succeed({"show", ranks_[0], "--format", "hatchet"}, false);
  const HatchetCheck one = test_support::CheckHatchetLiteral(show.out);
  ASSERT_EQ(one.problem, "");
  EXPECT_TRUE(HatchetMetrics(one, "Main/Write")["time (inc)"].is_null());
  EXPECT_TRUE(HatchetMetrics(one, "Main")["time"].is_null());
  EXPECT_DOUBLE_EQ(HatchetMetrics(one, "Main")["time (inc)"].get<double>(),
                   MainSeconds(0));
  EXPECT_THAT(show.err, HasSubstr("rank-0.txt:"));
  // Main keeps the 0.25 s it cannot tell apart from Write's time (inc).
  EXPECT_DOUBLE_EQ(
      HatchetMetrics(one, "Main/(unreadable)")["time"].get<double>(),
      Seconds(kWrite + kMainOwn));
  EXPECT_THAT(show.err, HasSubstr("warning: 1 node of the Hatchet export "
                                  "rests on values that could not be read "
                                  "for certain"));

  // Over the ranks, Write's seven figures and Main's time.
  const test_support::CommandResult merged =
      Succeed({"summary", "--format", "hatchet"});
  const HatchetCheck all = test_support::CheckHatchetLiteral(merged.out);
  ASSERT_EQ(all.problem, "");
  const nlohmann::json write = HatchetMetrics(all, "Main/Write");
  EXPECT_EQ(write.size(), 7u);
  for (const auto& item : write.items()) {
    EXPECT_TRUE(item.value().is_null()) << item.key();
  }
  EXPECT_THAT(merged.err, HasSubstr("warning: 1 node of"));
}

}  // namespace
}  // namespace kivreport
