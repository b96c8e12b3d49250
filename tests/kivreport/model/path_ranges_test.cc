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
#include <string_view>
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
  // Outer's first "Unaccounted" line, read as a timer of that name as its
  // own line follows; had a timer run after Outer, the first would be
  // Outer's unaccounted time and no timer at all.
  const ReportFile file = ParseOrFail(BlockText(
      "Run", {"  Outer: 0.1", "    Work: 0.07", "    Unaccounted: 0.02",
              "    Unaccounted: 0.005"}));
  const Block block = WithHiddenTime(file.blocks[0]);
  const CallPathTable paths(block);
  const InputFigures figures(paths);
  const std::int32_t outer = paths.Find(-1, "Outer", EntryKind::kTimer);
  const std::int32_t unaccounted =
      paths.Find(outer, "Unaccounted", EntryKind::kTimer);
  ASSERT_GE(unaccounted, 0);
  const OverInputs timer = figures.Over(unaccounted);
  EXPECT_NEAR(*timer.totalRange.lower, 0.0, 1e-12);
  // Above, its own tick and what Outer's 5 ms of short timers may hold.
  EXPECT_NEAR(*timer.totalRange.upper, 0.021 + 2 * 0.005, 1e-12);
  EXPECT_TRUE(timer.totalMayBeHigh);
  // The timer beside it keeps its range.
  const OverInputs work =
      figures.Over(paths.Find(outer, "Work", EntryKind::kTimer));
  EXPECT_NEAR(*work.totalRange.lower, 0.069, 1e-12);
  EXPECT_FALSE(work.totalMayBeHigh);
}

// ---- Values whose decimal mark nothing decides ----

// The path "A/B" of `paths`; "(timers of 1 ms or less)" names a hidden
// entry.
std::int32_t PathOf(const CallPathTable& paths, std::string_view text) {
  std::int32_t path = -1;
  while (!text.empty()) {
    const std::size_t slash = text.find('/');
    const std::string_view name = text.substr(0, slash);
    path = paths.Find(path, name,
                      name == kHiddenName ? EntryKind::kHidden
                                          : EntryKind::kTimer);
    if (path < 0 || slash == std::string_view::npos) return path;
    text.remove_prefix(slash + 1);
  }
  return path;
}

TEST(PathRanges, CarryBothReadingsOfAMarkThatNothingDecides) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* path;
    double lower, upper;
    bool mayBeLow, mayBeHigh;
  } cases[] = {
      // de_DE long phases (12.345 s), read as en_US grouping (12345 s).
      {"a ',' alone: from the smaller reading to the larger",
       {"  Main: 12,345", "    Solve: 11,876"}, "Main", 12.344, 12345.001,
       false, true},
      {"a child of one: as far as its parent reaches",
       {"  Main: 12,345", "    Solve: 11,876"}, "Main/Solve", 11.875,
       12345.001, false, true},
      // 469 s by one reading, 0.469 s by the other.
      {"the hidden time between them: twice the larger gap",
       {"  Main: 12,345", "    Solve: 11,876"},
       "Main/(timers of 1 ms or less)", 0.0, 938, true, true},
      // en_US: Main 5.005 s, its hidden time 5 ms; de_DE: 5005 s and 5000 s.
      {"a '.' beside a ',': its hidden time holds by the other reading",
       {"  Main: 5.005", "    A: 5", "  B: 1,234"},
       "Main/(timers of 1 ms or less)", 0.0, 5000.002, true, true},
      {"a '.' beside a ',': the '.' value",
       {"  Main: 5.005", "    A: 5", "  B: 1,234"}, "Main", 5.004, 5005.001,
       true, false},
      {"an \"Unaccounted\" value is read by the same reading",
       {"  Main: 5,678", "    Solve: 1,234", "    Unaccounted: 4,443"},
       "Main/(timers of 1 ms or less)", 0.0, 2, true, true},
      // K does not fit in 2.345 s: it may be a running timer's child.
      {"a child that the other reading moves: certain on no path",
       {"  S: 2,345", "    K: 3"}, "S/K", 0.0, 2345.001, true,
       true},
      // Where the mark is decided, a tick either way.
      {"a value with a leading 0 decides the comma",
       {"  Main: 12,345", "    Setup: 0,5"}, "Main", 12.344, 12.346, false,
       false},
      {"a value that can only group decides the point",
       {"  Main: 12,345", "    Solve: 11,500"}, "Main", 12344.999,
       12345.001, false, false},
      {"the classic point with no ',': no doubt",
       {"  Read: 1.234", "  Solve: 2.345"}, "Read", 1.233, 1.235, false,
       false},
      {"the sums decide the point",
       {"  Setup: 1,234", "    Mesh: 1.233", "  Write: 3"}, "Setup",
       1233.999, 1234.001, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportFile file = ParseOrFail(BlockText("Run", c.lines));
    const CallPathTable paths(WithHiddenTime(file.blocks[0]));
    const std::int32_t path = PathOf(paths, c.path);
    ASSERT_GE(path, 0) << c.path;
    const OverInputs over = InputFigures(paths).Over(path);
    ASSERT_TRUE(over.totalRange.upper.has_value());
    EXPECT_NEAR(*over.totalRange.lower, c.lower, 1e-9);
    EXPECT_NEAR(*over.totalRange.upper, c.upper, 1e-9);
    EXPECT_EQ(over.totalMayBeLow, c.mayBeLow);
    EXPECT_EQ(over.totalMayBeHigh, c.mayBeHigh);
  }
}

}  // namespace
}  // namespace kivreport
