/*
 * Drives the C entry points with scripted ticks and compares each report file, byte for byte, with
 * the block it should hold. A typical test switches recording on, records regions at chosen ticks,
 * reports to a path in its own folder and reads the file back. Ticks are milliseconds and listings
 * show seconds, so a region from 1000 to 2250 must read 1.25. Registry, layout and outline
 * counters are process-wide, so the tests rely on the fixture to reset them in between.
 */
#include "report/report_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>

#include "KivTiming.h"
#include "platform/time_text.h"
#include "registry/timing_registry.h"
#include "report/outline_counters.h"
#include "report/report_settings.h"
#include "support/environment.h"
#include "support/registry_fixture.h"
#include "support/report_fixture.h"

namespace kiv {
namespace {

using test_support::kReportTimeText;
using test_support::ReadFile;
using test_support::ReportFileTest;
using test_support::SetTick;

// ---- The block ----

TEST_F(ReportFileTest, WritesAFramedDatedBlock) {
  KivStartTiming();
  TimeRegion("Solve", 1000, 2250);
  const std::string path = ReportPath();
  KivReportElapsedTime(path.c_str(), "Solve", 0);

  // Spelled out in full instead of built with Block(), so that a mistake shared by that helper and
  // the writer would still show up here.
  const std::string expected = std::string("Solve    ") + kReportTimeText +
                               "----------------------------------\n"
                               "  Solve: 1.25\n"
                               "==================================\n"
                               "\n"
                               "\n";
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(ReportFileTest, RuleLengthCountsTitleBytesPlusTwentyNine) {
  struct Case {
    const char* title;
    // Title bytes, four spaces and the 25 bytes of the time text, whose newline counts too: 5 + 4
    // + 25 = 34 for "Solve".
    std::size_t rule;
  } cases[] = {
      {"", 29},
      {"Solve", 34},
      {"\xc3\xa9t\xc3\xa9", 34},  // three letters, five bytes
  };
  KivStartTiming();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Two cases share the length 34, so the title is part of the file name as well; reports
    // append, and a shared file would hold both blocks.
    const std::string path = ReportPath(std::to_string(c.rule) + c.title);
    KivReportElapsedTime(path.c_str(), c.title, 0);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text, Block(c.title, ""));
    // Measures the first rule in the file itself. Neither the titles nor the time text hold a '-',
    // so the first one found starts the rule.
    EXPECT_EQ(text.find('\n', text.find('-')) - text.find('-'), c.rule);
  }
}

TEST_F(ReportFileTest, LinesEndAsTheTextModeWritesThem) {
  KivStartTiming();
  TimeRegion("Solve", 0, 1000);
  const std::string path = ReportPath();
  KivReportElapsedTime(path.c_str(), "Solve", 0);
  // The rules count the header's bytes as built, before the text mode adds
  // its CR: 34 characters for "Solve" on every platform.
  std::string expected = Block("Solve", "  Solve: 1\n");
#ifdef _WIN32
  // Inserting the CR at `at` moves the newline to `at + 1`, so the search resumes at `at + 2`;
  // resuming any earlier would find the same newline again.
  for (std::size_t at = expected.find('\n'); at != std::string::npos;
       at = expected.find('\n', at + 2)) {
    expected.insert(at, 1, '\r');
  }
#endif
  // Compares raw bytes, because ReadFile() folds CR LF back into a newline and would hide the
  // difference.
  EXPECT_EQ(test_support::ReadFileBytes(path), expected);
}

TEST_F(ReportFileTest, AppendsAndNeverTruncates) {
  const std::string path = ReportPath();
  {
    // The inner scope closes the stream, so its line is on disk before the first report is
    // appended.
    std::ofstream existing(path);
    existing << "kept\n";
  }
  KivStartTiming();
  TimeRegion("A", 0, 1000);
  KivReportElapsedTime(path.c_str(), "one", 0);
  KivReportElapsedTime(path.c_str(), "two", 0);
  // A clearAfter of 0 keeps the data, so the second block lists the same timer again.
  EXPECT_EQ(ReadFile(path),
            "kept\n" + Block("one", "  A: 1\n") + Block("two", "  A: 1\n"));
}

TEST_F(ReportFileTest, ListsOpenTimersAsUntimedAndLeavesThemOpen) {
  KivStartTiming();
  SetTick(0);
  KivStartTimer("Outer");
  TimeRegion("Inner", 0, 1500);
  const std::string path = ReportPath();
  KivReportElapsedTime(path.c_str(), "t", 0);
  // Outer has no line of its own, yet Inner keeps the four-space indent of the second level.
  EXPECT_EQ(ReadFile(path), Block("t", "    Inner: 1.5\n"));
  SetTick(4000);
  KivStopTimer("Outer");
  // Stopping Outer still works after the report and measures from its original start: 4000 - 0
  // ticks.
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("Outer"), 4.0);
}

TEST_F(ReportFileTest, NullTitleReadsAsEmpty) {
  KivStartTiming();
  const std::string path = ReportPath();
  KivReportElapsedTime(path.c_str(), nullptr, 0);
  EXPECT_EQ(ReadFile(path), Block("", ""));
}

TEST_F(ReportFileTest, UnknownTimeKeepsTheHeaderShape) {
  // -1 is the value time() returns on failure.
  SetCalendarClockForTesting([]() -> std::time_t { return -1; });
  KivStartTiming();
  const std::string path = ReportPath();
  KivReportElapsedTime(path.c_str(), "T", 0);
  // The placeholder is as long as a real time text, 25 bytes with its newline, so the rules are 1
  // + 4 + 25 = 30 long.
  EXPECT_EQ(ReadFile(path), "T    ??? ??? ?? ??:??:?? ????\n" +
                                std::string(30, '-') + "\n" +
                                std::string(30, '=') + "\n\n\n");
}

TEST_F(ReportFileTest, SecondNumberedReportOfTheSameTreeCountsOn) {
  // Selects the numbered listing with its Unaccounted lines; TearDown() resets the layout for the
  // next test.
  SetListingLayoutForTesting({false, true});
  KivStartTiming();
  SetTick(1000);
  KivStartTimer("Setup");
  TimeRegion("Mesh", 1100, 2300);
  SetTick(2500);
  KivStopTimer("Setup");
  SetTick(3000);
  KivStartTimer("Solve");
  // Assemble starts at the same tick as Solve, and Factor at the tick where Assemble stops.
  // Solve's unaccounted time is therefore just its tail from 6500 to 7000: 4 - 1.5 - 2 = 0.5.
  KivStartTimer("Assemble");
  TimeRegion("Elements", 3100, 4100);
  SetTick(4500);
  KivStopTimer("Assemble");
  KivStartTimer("Factor");
  TimeRegion("Pivot", 4600, 6100);
  SetTick(6500);
  KivStopTimer("Factor");
  SetTick(7000);
  KivStopTimer("Solve");
  TimeRegion("Write", 7000, 7250);

  const std::string path = ReportPath();
  KivReportElapsedTime(path.c_str(), "Run", 0);
  KivReportElapsedTime(path.c_str(), "Run", 0);
  std::string expected;
  // Just the leading report number differs between the two blocks. The numbers behind it give the
  // positions of the enclosing timers: Elements reads "2  1" because Solve is the second top-level
  // timer and Assemble its first child. They start over in each report.
  for (const char* n : {"1", "2"}) {
    const std::string p = n;
    expected += Block("Run", p + "  Setup: 1.5\n" +                  //
                                 p + "  1  Mesh: 1.2\n" +            //
                                 p + "  1  Unaccounted: 0.3\n" +     //
                                 p + "  Solve: 4\n" +                //
                                 p + "  2  Assemble: 1.5\n" +        //
                                 p + "  2  1  Elements: 1\n" +       //
                                 p + "  2  1  Unaccounted: 0.5\n" +  //
                                 p + "  2  Factor: 2\n" +            //
                                 p + "  2  2  Pivot: 1.5\n" +        //
                                 p + "  2  2  Unaccounted: 0.5\n" +  //
                                 p + "  2  Unaccounted: 0.5\n" +     //
                                 p + "  Write: 0.25\n");
  }
  EXPECT_EQ(ReadFile(path), expected);
}

// ---- Clearing ----

TEST_F(ReportFileTest, AnyNonZeroClearAfterDiscardsTheData) {
  // 2 and -1 rule out a test for exactly 1 or for a positive value.
  for (int clearAfter : {1, 2, -1}) {
    SCOPED_TRACE(clearAfter);
    KivStartTiming();
    TimeRegion("A", 0, 1000);
    const std::string path = ReportPath(std::to_string(clearAfter));
    KivReportElapsedTime(path.c_str(), "t", clearAfter);
    EXPECT_EQ(ReadFile(path), Block("t", "  A: 1\n"));
    // The fresh registry records nothing until switched on again.
    KivStartTimer("B");
    // Starting a timer does not switch recording on by itself; SetUp() has removed the environment
    // variable that could.
    EXPECT_FALSE(GetRegistry().enabled);
    KivStartTiming();
    // A would still read 1.0 here if its data had survived the report.
    EXPECT_EQ(KivGetElapsedTime("A"), 0.0);
  }
}

// The numbered layout counts the reports of the data: the first number goes
// up with each report and starts again at 1 once the data is discarded,
// whether by the report itself or by KivClearTiming().
TEST_F(ReportFileTest, DiscardingTheDataRestartsTheOutlineNumbers) {
  struct Case {
    const char* label;
    int clearAfterSecondReport;
    bool clearTimingAfterSecondReport;
  } cases[] = {
      {"report with clearAfter", 1, false},
      {"KivClearTiming", 0, true},
  };
  SetListingLayoutForTesting({false, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The last report of the previous case leaves its count behind; without this clear the second
    // case would not start at 1.
    KivClearTiming();
    const std::string path = ReportPath(std::string(c.label) + ".txt");
    // Run holds Step, so that the numbers go two levels deep.
    const auto record = [] {
      // Needed on each call, because discarding the data also leaves recording off.
      KivStartTiming();
      SetTick(0);
      KivStartTimer("Run");
      TimeRegion("Step", 0, 1000);
      SetTick(2000);
      KivStopTimer("Run");
    };
    record();
    KivReportElapsedTime(path.c_str(), "t", 0);
    KivReportElapsedTime(path.c_str(), "t", c.clearAfterSecondReport);
    if (c.clearTimingAfterSecondReport) KivClearTiming();
    // Looks at the counters before anything new is recorded, so a leftover count shows up here and
    // not just in the numbers of the third block.
    EXPECT_TRUE(ProcessOutlineCounters().empty());
    record();
    KivReportElapsedTime(path.c_str(), "t", 0);
    const auto numbered = [](const char* n) {
      const std::string p = n;
      return Block("t", p + "  Run: 2\n" + p + "  1  Step: 1\n" + p +
                            "  1  Unaccounted: 1\n");
    };
    EXPECT_EQ(ReadFile(path), numbered("1") + numbered("2") + numbered("1"));
  }
}

// ---- Recording off ----

TEST_F(ReportFileTest, RecordingOffCreatesNoFileAndKeepsTheData) {
  KivStartTiming();
  TimeRegion("A", 0, 1000);
  KivStopTiming();
  const std::string path = ReportPath();
  // Asks for a clear as well: with recording off the whole call must do nothing, or A would be
  // lost.
  KivReportElapsedTime(path.c_str(), "t", 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  KivStartTiming();
  EXPECT_DOUBLE_EQ(KivGetElapsedTime("A"), 1.0);
}

TEST_F(ReportFileTest, ReportAsFirstCallWritesAnEmptyBlockWhenEnabled) {
  KivClearTiming();
  // Set after the clear and before the report, with no KivStartTiming() in between, so the
  // variable alone has to switch recording on.
  test_support::SetEnvironmentValue(kEnableVariable, "1");
  const std::string path = ReportPath();
  KivReportElapsedTime(path.c_str(), "first", 0);
  EXPECT_EQ(ReadFile(path), Block("first", ""));
}

// ---- Locale ----

struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(ReportFileTest, NumbersFollowTheHostsGlobalLocale) {
  // The new locale owns the facet, whose reference count starts at 0, so nothing here deletes it.
  const std::locale previous = std::locale::global(
      std::locale(std::locale::classic(), new CommaDecimal));
  KivStartTiming();
  TimeRegion("A", 0, 1500);
  const std::string path = ReportPath();
  KivReportElapsedTime(path.c_str(), "t", 0);
  // The global locale belongs to the whole process; later tests expect a '.' in their numbers.
  std::locale::global(previous);
  EXPECT_EQ(ReadFile(path), Block("t", "  A: 1,5\n"));
}

}  // namespace
}  // namespace kiv
