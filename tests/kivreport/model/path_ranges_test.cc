// The ranges of entries and of paths: the truth of loops timed on a
// millisecond clock lies in them, and doubt that the file leaves open
// widens them.
#include "model/entry_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kivreport/support/report_text.h"
#include "model/call_paths.h"
#include "model/hidden_time.h"
#include "model/over_inputs.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::ParseOrFail;

constexpr std::int64_t kMicrosPerTick = 1000;

std::string Seconds(std::int64_t ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", static_cast<double>(ticks) / 1e3);
  return text;
}

// A timer's value as the library takes it: its stop tick minus its start
// tick, on a clock that ticks each millisecond.
std::int64_t Ticks(std::int64_t startMicros, std::int64_t micros) {
  return (startMicros + micros) / kMicrosPerTick - startMicros / kMicrosPerTick;
}

// The listing of one "Step" that holds `calls` of kernel "K" of the given
// microseconds each, started `gap` microseconds after the one before, as
// the library writes it: no line for a timer of one tick or less, an
// "Unaccounted" line where the rest is more than one.
struct Loop {
  std::vector<std::string> lines;
  double trueSeconds = 0.0;
};
Loop TimeLoop(const std::vector<std::int64_t>& calls, std::int64_t startMicros,
              std::int64_t gap) {
  Loop loop;
  std::int64_t now = startMicros;
  std::int64_t childTicks = 0;
  std::vector<std::string> children;
  for (std::int64_t micros : calls) {
    now += gap;
    const std::int64_t ticks = Ticks(now, micros);
    childTicks += ticks;
    if (ticks > 1) children.push_back("    K: " + Seconds(ticks));
    loop.trueSeconds += static_cast<double>(micros) / 1e6;
    now += micros;
  }
  now += gap;
  const std::int64_t stepTicks = Ticks(startMicros, now - startMicros);
  loop.lines.push_back("  Step: " + Seconds(stepTicks));
  loop.lines.insert(loop.lines.end(), children.begin(), children.end());
  if (stepTicks - childTicks > 1) {
    loop.lines.push_back("    Unaccounted: " + Seconds(stepTicks - childTicks));
  }
  return loop;
}

std::vector<std::int64_t> Repeated(std::size_t n, std::int64_t micros) {
  return std::vector<std::int64_t>(n, micros);
}

// ---- The truth lies in the range ----

TEST(PathRanges, HoldTheTruthOfLoopsOnAMillisecondClock) {
  std::vector<std::int64_t> fluxes;
  for (std::int64_t i = 0; i < 120; ++i) fluxes.push_back(2000 + i * 17 % 2000);
  const struct {
    const char* what;
    std::vector<std::int64_t> calls;
    std::int64_t start, gap;
  } cases[] = {
      // Started at a fixed phase, every call reads 3 ticks or every call 2.
      {"100 kernels of 2.5 ms, late in the tick", Repeated(100, 2500), 600, 0},
      {"100 kernels of 2.5 ms, early in the tick", Repeated(100, 2500), 0,
       1000},
      {"120 kernels of 2 to 4 ms", fluxes, 300, 150},
      // Most calls get one tick and no line, the rest two.
      {"kernels of 1.2 ms", Repeated(500, 1200), 0, 0},
      {"kernels of 1.9 ms with gaps", Repeated(300, 1900), 950, 350},
      {"kernels of 40 ms", Repeated(10, 40000), 999, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Loop loop = TimeLoop(c.calls, c.start, c.gap);
    const ReportFile file = ParseOrFail(BlockText("Run", loop.lines));
    const CallPathTable paths(WithHiddenTime(file.blocks[0]));
    const std::int32_t step = paths.Find(-1, "Step", EntryKind::kTimer);
    const std::int32_t kernel = paths.Find(step, "K", EntryKind::kTimer);
    ASSERT_GE(kernel, 0);
    const CallPath& path = paths.paths()[static_cast<std::size_t>(kernel)];
    const OverInputs over = InputFigures(paths).Over(kernel);
    ASSERT_TRUE(over.totalRange.upper.has_value());
    EXPECT_LE(*over.totalRange.lower, loop.trueSeconds);
    EXPECT_GE(*over.totalRange.upper, loop.trueSeconds);
    // A figure that far from the truth says so.
    const double off = std::abs(path.total - loop.trueSeconds);
    if (off > 0.001 && off > 0.05 * loop.trueSeconds) {
      EXPECT_TRUE(path.total < loop.trueSeconds ? over.totalMayBeLow
                                                : over.totalMayBeHigh)
          << path.total << " for " << loop.trueSeconds;
    }
  }
}

// ---- Entries the file leaves in doubt ----

Entry Listed(std::string_view name, double seconds, std::int32_t parent) {
  Entry entry;
  entry.name = name;
  entry.seconds = seconds;
  entry.parent = parent;
  entry.depth = parent < 0 ? 1 : 2;
  return entry;
}

TEST(EntryRanges, OpenTheSideThatNothingBounds) {
  Block block;
  // A running timer holding a stopped child; a listed timer whose value
  // could not be read, holding one of 0.3 s; its hidden time.
  Entry running;
  running.name = kRunningName;
  running.kind = EntryKind::kRunning;
  running.seconds = 0.5;
  block.entries.push_back(running);
  block.entries.push_back(Listed("Solve", 0.5, 0));
  Entry unread = Listed("Read", 0.0, -1);
  unread.unreadable = true;
  block.entries.push_back(unread);
  block.entries.push_back(Listed("Parse", 0.3, 2));
  block.entries.push_back(Listed("Write", 0.2, -1));
  Entry hidden = Listed(kHiddenName, 0.05, 4);
  hidden.kind = EntryKind::kHidden;
  block.entries.push_back(hidden);

  const std::vector<SecondsRange> ranges = EntryRanges(block);
  const struct {
    std::optional<double> lower, upper;
  } expected[] = {
      {0.499, std::nullopt}, {0.499, 0.501}, {0.299, std::nullopt},
      {0.299, 0.301},        {0.199, 0.201}, {0.0, 0.1},
  };
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(ranges[i].lower.has_value());
    EXPECT_NEAR(*ranges[i].lower, *expected[i].lower, 1e-12);
    EXPECT_EQ(ranges[i].upper.has_value(), expected[i].upper.has_value());
    if (ranges[i].upper && expected[i].upper) {
      EXPECT_NEAR(*ranges[i].upper, *expected[i].upper, 1e-12);
    }
  }
  // Write's hidden time leaves it no more than Write's upper end allows.
  block.entries[5].seconds = 0.19;
  EXPECT_NEAR(*EntryRanges(block)[5].upper, 0.201, 1e-12);
}

TEST(PathRanges, ReachDownToZeroForAnUnaccountedLineThatMayBeItsParents) {
  // Phase's "Unaccounted" line, read as a timer of that name as Apply
  // follows it; had a timer run after Phase, it would be Phase's
  // unaccounted time and no timer at all.
  const ReportFile file = ParseOrFail(
      BlockText("Run", {"  Phase: 0.441", "    Assemble: 0.4",
                        "    Unaccounted: 0.009", "    Apply: 0.002"}));
  const Block block = WithHiddenTime(file.blocks[0]);
  const CallPathTable paths(block);
  const InputFigures figures(paths);
  const std::int32_t phase = paths.Find(-1, "Phase", EntryKind::kTimer);
  const OverInputs unaccounted =
      figures.Over(paths.Find(phase, "Unaccounted", EntryKind::kTimer));
  EXPECT_NEAR(*unaccounted.totalRange.lower, 0.0, 1e-12);
  // Above, its own tick and what Phase's 30 ms of short timers may hold,
  // within what Phase leaves after Assemble and Apply.
  EXPECT_NEAR(*unaccounted.totalRange.upper, 0.442 - 0.399 - 0.001, 1e-12);
  EXPECT_TRUE(unaccounted.totalMayBeHigh);
  // The timers beside it keep their ranges.
  const OverInputs assemble =
      figures.Over(paths.Find(phase, "Assemble", EntryKind::kTimer));
  EXPECT_NEAR(*assemble.totalRange.lower, 0.399, 1e-12);
  EXPECT_FALSE(assemble.totalMayBeHigh);
}

TEST(PathRanges, GiveAnEntryPlacedInDoubtTheRangeOfBothReadings) {
  // Step lists Halo, which may instead belong to a timer still running.
  const ReportFile file = ParseOrFail(
      BlockText("Run", {"  Step: 0.5", "    Compute: 0.3", "    Halo: 0.2"}));
  Block block = WithHiddenTime(file.blocks[0]);
  ASSERT_EQ(block.entries.size(), 3u);
  block.entries[2].placementInDoubt = true;
  const CallPathTable paths(block);
  const InputFigures figures(paths);
  const std::int32_t step = paths.Find(-1, "Step", EntryKind::kTimer);
  const OverInputs halo =
      figures.Over(paths.Find(step, "Halo", EntryKind::kTimer));
  // Read elsewhere, Halo has nothing here; read here, its own range, and
  // no more than Step leaves after Compute.
  EXPECT_NEAR(*halo.totalRange.lower, 0.0, 1e-12);
  EXPECT_NEAR(*halo.totalRange.upper, 0.202, 1e-12);
  EXPECT_TRUE(halo.totalMayBeHigh);
  // Read elsewhere, Halo's time is Step's hidden time, which Compute may
  // hold.
  const OverInputs compute =
      figures.Over(paths.Find(step, "Compute", EntryKind::kTimer));
  EXPECT_NEAR(*compute.totalRange.upper, 0.501, 1e-12);
  EXPECT_TRUE(compute.totalMayBeLow);
}

}  // namespace
}  // namespace kivreport
