#include "model/over_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kivreport/support/report_text.h"
#include "model/hidden_time.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::ParseOrFail;

// Adds `listing` to `paths` as the next input, with hidden time added as
// the summary adds it.
void AddInput(CallPathTable& paths, const std::vector<std::string>& listing) {
  const ReportFile file = ParseOrFail(BlockText("Run", listing));
  InputInfo input;
  input.file = "rank-" + std::to_string(paths.inputs().size()) + ".txt";
  input.block = 1;
  paths.AddBlock(WithHiddenTime(file.blocks[0]), input);
}

class OverInputsTest : public ::testing::Test {
 protected:
  void Add(const std::vector<std::string>& listing) {
    AddInput(paths_, listing);
  }

  std::int32_t PathOf(const std::vector<std::string>& names,
                      EntryKind last = EntryKind::kTimer) const {
    std::int32_t path = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
      path = paths_.Find(path, names[i],
                         i + 1 == names.size() ? last : EntryKind::kTimer);
    }
    EXPECT_GE(path, 0);
    return path;
  }

  CallPathTable paths_;
};

// ---- Statistics ----

TEST(OverInputs, GivesTheSpreadOfTheTotals) {
  struct Case {
    std::vector<std::string> seconds;
    double median, p90, stddev;
  };
  // Linear interpolation at rank (n - 1) * p of the sorted totals; the
  // population deviation by hand: 1 2 3 4 10 has mean 4 and squares 50.
  const Case cases[] = {
      {{"3", "1", "10", "2", "4"}, 3.0, 4.0 + 0.6 * 6.0, std::sqrt(10.0)},
      {{"4", "1", "3", "2"}, 2.5, 3.7, std::sqrt(1.25)},
      {{"7"}, 7.0, 7.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds.size());
    CallPathTable paths;
    for (const std::string& value : c.seconds) {
      AddInput(paths, {"  Solve: " + value});
    }
    const OverInputs over =
        InputFigures(paths).Over(paths.Find(-1, "Solve", EntryKind::kTimer));
    EXPECT_EQ(over.inputsCounted, c.seconds.size());
    EXPECT_NEAR(over.median, c.median, 1e-12);
    EXPECT_NEAR(over.p90, c.p90, 1e-12);
    EXPECT_NEAR(over.stddev, c.stddev, 1e-12);
  }
}

TEST_F(OverInputsTest, DecidesTiesAndTheSpreadOnTicks) {
  // 0.1 + 0.05 + 0.008 is 0.15800000000000003 in doubles, 0.158 is not:
  // the same 158 ticks, so the first input is both the least and the most,
  // and eight of them spread by nothing.
  for (int i = 0; i < 8; ++i) {
    if (i % 2 == 0) {
      Add({"  Step: 0.1", "  Step: 0.05", "  Step: 0.008"});
    } else {
      Add({"  Step: 0.158"});
    }
  }
  const OverInputs over = InputFigures(paths_).Over(PathOf({"Step"}));
  EXPECT_EQ(over.minInput, 0u);
  EXPECT_EQ(over.maxInput, 0u);
  EXPECT_EQ(over.stddev, 0.0);
  EXPECT_EQ(over.min, over.max);
  EXPECT_EQ(over.imbalance, 1.0);
}

TEST_F(OverInputsTest, CountsAnInputThatLacksThePathAsZero) {
  Add({"  Write: 2"});
  Add({"  Solve: 1"});
  Add({"  Solve: 1"});
  Add({"  Solve: 1"});
  const CallPath& write =
      paths_.paths()[static_cast<std::size_t>(PathOf({"Write"}))];
  const OverInputs over = InputFigures(paths_).Over(PathOf({"Write"}));
  EXPECT_EQ(write.perInput.size(), 1u);
  EXPECT_EQ(over.inputsCounted, 4u);
  EXPECT_DOUBLE_EQ(over.imbalance, 4.0);
  EXPECT_DOUBLE_EQ(over.mean, 0.5);
  EXPECT_DOUBLE_EQ(over.min, 0.0);
  EXPECT_EQ(over.minInput, 1u);
  EXPECT_EQ(over.maxInput, 0u);
  EXPECT_DOUBLE_EQ(over.median, 0.0);
  EXPECT_FALSE(over.mayBeLow);
}

TEST_F(OverInputsTest, LeavesOutTheInputsThatLackTheParent) {
  Add({"  Solve: 2", "    Step: 2"});
  Add({"  Setup: 1"});
  Add({"  Solve: 1", "    Step: 0.5", "    Unaccounted: 0.5"});
  const OverInputs over = InputFigures(paths_).Over(PathOf({"Solve", "Step"}));
  EXPECT_EQ(over.inputsCounted, 2u);
  EXPECT_DOUBLE_EQ(over.mean, 1.25);
  EXPECT_DOUBLE_EQ(over.min, 0.5);
  EXPECT_EQ(over.minInput, 2u);
}

// ---- The range that holds a total ----

TEST_F(OverInputsTest, BoundsEachInputByTheHiddenTimeItMayHold) {
  // Rank 0 lists its halo exchange; rank 1's took 120 calls of 1 ms, which
  // only its hidden time shows; rank 2's Step lists nothing below it; rank
  // 3's exchange is certain to be absent.
  Add({"  Step: 0.5", "    Compute: 0.3", "    Halo: 0.2"});
  Add({"  Step: 0.5", "    Compute: 0.38"});
  Add({"  Step: 0.4"});
  Add({"  Step: 0.3", "    Compute: 0.3"});
  const std::vector<InputFigure> figures =
      InputFigures(paths_).Of(PathOf({"Step", "Halo"}));
  ASSERT_EQ(figures.size(), 4u);
  const double totals[] = {0.2, 0.0, 0.0, 0.0};
  // A tick either way on each listed value; the hidden time no more than
  // Step's upper end leaves after Compute's lower one; a Step with no line
  // below it may all be Halo's; rank 3's Step leaves a tick to Halo, too
  // little to mark.
  const double uppers[] = {0.201, 0.122, 0.401, 0.0};
  const double lowers[] = {0.199, 0.0, 0.0, 0.0};
  const bool low[] = {false, true, true, false};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(figures[i].input, i);
    EXPECT_EQ(figures[i].present, i == 0);
    EXPECT_DOUBLE_EQ(figures[i].total, totals[i]);
    ASSERT_TRUE(figures[i].range.upper.has_value());
    EXPECT_NEAR(*figures[i].range.upper, uppers[i], 1e-12);
    EXPECT_NEAR(*figures[i].range.lower, lowers[i], 1e-12);
    EXPECT_EQ(figures[i].mayBeLow, low[i]);
    EXPECT_FALSE(figures[i].mayBeHigh);
  }
  const OverInputs over = InputFigures(paths_).Over(PathOf({"Step", "Halo"}));
  EXPECT_TRUE(over.mayBeLow);
  EXPECT_NEAR(*over.totalRange.upper, 0.724, 1e-12);
  EXPECT_NEAR(*over.totalRange.lower, 0.199, 1e-12);
  EXPECT_TRUE(over.totalMayBeLow);
  // The hidden time is no more than it is where the parent lists children,
  // and may be the whole parent where it lists none; at the top nothing is
  // hidden.
  const std::int32_t hidden =
      PathOf({"Step", std::string(kHiddenName)}, EntryKind::kHidden);
  EXPECT_NEAR(*InputFigures(paths_).Over(hidden).totalRange.upper,
              0.122 + 0.401, 1e-12);
  EXPECT_FALSE(InputFigures(paths_).Over(PathOf({"Step"})).mayBeLow);
}

TEST_F(OverInputsTest, LeavesTheUpperEndOpenBelowARunningTimer) {
  // Reports inside a running loop: the loop has no value, so it may hold
  // any number of Kernel calls of 1 ms or less beside those listed, even
  // where it lists none.
  Add({"    Kernel: 0.004", "    Kernel: 0.003"});
  Add({"    Other: 0.004"});
  Add({"  Setup: 0.002"});
  const std::int32_t running =
      paths_.Find(-1, kRunningName, EntryKind::kRunning);
  ASSERT_GE(running, 0);
  const std::int32_t kernel = paths_.Find(running, "Kernel", EntryKind::kTimer);
  ASSERT_GE(kernel, 0);
  const InputFigures figures(paths_);
  const std::vector<InputFigure> each = figures.Of(kernel);
  // The third input has no running timer, so nothing of Kernel below one.
  ASSERT_EQ(each.size(), 2u);
  const double totals[] = {0.007, 0.0};
  const double lowers[] = {0.005, 0.0};
  for (std::size_t i = 0; i < each.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(each[i].total, totals[i]);
    EXPECT_NEAR(*each[i].range.lower, lowers[i], 1e-12);
    EXPECT_FALSE(each[i].range.upper.has_value());
    EXPECT_TRUE(each[i].mayBeLow);
  }
  const OverInputs over = figures.Over(kernel);
  EXPECT_FALSE(over.totalRange.upper.has_value());
  EXPECT_TRUE(over.totalMayBeLow);
  EXPECT_FALSE(over.maxRange.upper.has_value());
  EXPECT_FALSE(over.meanRange.upper.has_value());
  // A timer at the top keeps its bounded range.
  const OverInputs setup = figures.Over(PathOf({"Setup"}));
  ASSERT_TRUE(setup.totalRange.upper.has_value());
  EXPECT_FALSE(setup.totalMayBeLow);
}

// A block taken while Main and Outer ran, read alone: Prepare and Inner
// fit in Read input and are read there, though the running Outer may hold
// them instead. A block that lists that Outer's next call shows where the
// other reading puts them: (running timer)/(running timer)/Inner/Kernel.
TEST(OverInputsOtherReadings, PutTheLinesInDoubtOnThePathsOfTheOtherReading) {
  const std::vector<std::string> inDoubt = {
      "    Read input: 0.024", "      Prepare: 0.004", "      Inner: 0.011",
      "        Kernel: 0.003", "        Kernel: 0.003", "        Kernel: 0.004"};
  std::vector<std::string> closed = inDoubt;
  closed.push_back("      Unaccounted: 0.009");
  // Outer's second call does not fit beside its first: it still ran.
  const std::vector<std::string> outerRunning = {
      "    Read input: 0.024", "    Outer: 0.016",    "      Prepare: 0.004",
      "      Inner: 0.011",    "        Kernel: 0.01", "      Prepare: 0.002",
      "      Inner: 0.007",    "        Kernel: 0.004"};
  // The path's upper end over all inputs.
  const auto upperOf = [](const std::vector<std::vector<std::string>>& inputs) {
    CallPathTable paths;
    for (const std::vector<std::string>& listing : inputs) {
      AddInput(paths, listing);
    }
    std::int32_t path = -1;
    for (int i = 0; i < 2; ++i) {
      path = paths.Find(path, kRunningName, EntryKind::kRunning);
    }
    path = paths.Find(path, "Inner", EntryKind::kTimer);
    path = paths.Find(path, "Kernel", EntryKind::kTimer);
    EXPECT_GE(path, 0);
    if (path < 0) return 0.0;
    const InputFigures figures(paths);
    const SecondsRange total = figures.TotalRange(path);
    // The statistics' total carries the same range.
    const OverInputs over = figures.Over(path);
    EXPECT_EQ(over.totalRange.upper, total.upper);
    return total.upper.value_or(-1.0);
  };
  const double alone = upperOf({outerRunning});
  ASSERT_GT(alone, 0.0);
  const struct Case {
    const char* what;
    std::vector<std::string> first;
    // What the first block adds to the upper end.
    double added;
  } cases[] = {
      // Its three kernels, each a tick above its value at most.
      {"lines in doubt", inDoubt, 0.004 + 0.004 + 0.005},
      // An "Unaccounted" line closes Read input's children: nothing.
      {"lines closed by Unaccounted", closed, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(upperOf({c.first, outerRunning}), alone + c.added, 1e-9);
  }
}

TEST(FarAbove, WantsMoreThanOneMillisecondAndFivePercent) {
  struct Case {
    double total, upper;
    bool low;
  };
  const Case cases[] = {
      {0.010, 0.011, false},  // 1 ms more is not more than 1 ms
      {0.010, 0.012, true},   // 2 ms, 20 %
      {0.100, 0.102, false},  // 2 ms, 2 %
      {0.100, 0.105, false},  // 5 % is not more than 5 %
      {0.100, 0.106, true},  {0.000, 0.002, true},
      {0.000, 0.001, false}, {2.000, 2.000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " " << c.upper);
    EXPECT_EQ(FarAbove(c.total, c.upper), c.low);
  }
}

TEST(SecondsRange, MarksAFigureFarFromEitherEndOrBeforeAnOpenOne) {
  struct Case {
    double figure;
    std::optional<double> lower, upper;
    bool low, high;
  };
  const Case cases[] = {
      {0.100, 0.099, 0.101, false, false},  // one tick either way
      {0.300, 0.200, 0.400, true, true},    // 100 calls of 3 ms
      {0.100, 0.094, 0.100, false, true},   // 6 ms below, 6 %
      {0.100, 0.095, 0.100, false, false},  // 5 % is not more than 5 %
      {0.010, 0.001, std::nullopt, true, true},
      {2.000, std::nullopt, 2.000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.figure);
    const SecondsRange range{c.lower, c.upper};
    EXPECT_EQ(MayBeLow(c.figure, range), c.low);
    EXPECT_EQ(MayBeHigh(c.figure, range), c.high);
  }
  // The range of a sum is open where a part is.
  SecondsRange sum{0.1, 0.2};
  sum += SecondsRange{0.3, std::nullopt};
  EXPECT_NEAR(*sum.lower, 0.4, 1e-12);
  EXPECT_FALSE(sum.upper.has_value());
}

}  // namespace
}  // namespace kivreport
