// Every command on report files that the library itself writes, with ticks
// and the calendar time scripted through the library's test seams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "command_line.h"
#include "command_runner.h"
#include "report_text.h"
#include "support/registry_fixture.h"
#include "xml_check.h"

namespace kivreport {
namespace {

using kiv::testing::SetTick;
using kivreport::testing::ReadWholeFile;
using kivreport::testing::RunKivreport;
using kivreport::testing::WriteFile;
using ::testing::HasSubstr;

// Drives the library with scripted ticks, lets it write the report, and runs the kivreport
// commands on that file. A tick is a millisecond, so a timer from 0 to 1500 is listed as 1.5 s.
class WrittenReportTest : public kiv::testing::RegistryTest {
 protected:
  // The tick has to be set before the timer call, which takes its time from it.
  static void Start(const char* name, std::int32_t tick) {
    SetTick(tick);
    KivStartTimer(name);
  }
  static void Stop(const char* name, std::int32_t tick) {
    SetTick(tick);
    KivStopTimer(name);
  }

  // Setup (with Mesh), Solve with `steps` Assemble steps of `stepTicks`
  // each, a step name that begins with a space, and Write.
  static void RecordRun(int steps, std::int32_t stepTicks,
                        std::int32_t writeTicks) {
    KivStartTiming();
    Start("Setup", 0);
    Start("Mesh", 100);
    Stop("Mesh", 1300);
    Stop("Setup", 1500);
    Start("Solve", 2000);
    // Steps follow each other without a gap, the first at the very tick Solve starts. Solve
    // therefore lasts steps * stepTicks + 250 + 500 ticks: 3750 for three steps of 1000.
    std::int32_t tick = 2000;
    for (int i = 0; i < steps; ++i) {
      Start("Assemble", tick);
      tick += stepTicks;
      Stop("Assemble", tick);
    }
    Start(" Check: residual", tick);
    tick += 250;
    Stop(" Check: residual", tick);
    // The 500 ticks after the last child belong to no child and show up as Solve's unaccounted
    // time.
    Stop("Solve", tick + 500);
    Start("Write", tick + 1000);
    Stop("Write", tick + 1000 + writeTicks);
  }

  // The final 1 clears the recorded data once it is written, so the next RecordRun starts from
  // nothing. Reporting to the same path again adds a further block behind the first.
  static void Report(const std::string& path, const char* title) {
    KivReportElapsedTime(path.c_str(), title, 1);
  }

  // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value; the
  // caller gets the result even after a failure, and the message carries the error output.
  static testing::CommandResult Succeed(const std::vector<std::string>& args) {
    testing::CommandResult result = RunKivreport(args);
    EXPECT_EQ(result.status, kExitSuccess) << result.err;
    return result;
  }
};

// ---- A multi-block file ----

TEST_F(WrittenReportTest, ListsEveryBlockOfAFile) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Run 1");
  RecordRun(2, 1500, 500);
  Report(path, "Run 2");
  // Run 1 has Setup, Mesh, Solve, three Assemble, the check and Write, 8 entries, with 1.5 + 3.75
  // + 0.25 = 5.5 s at top level. Mesh and the steps are already inside their parents' time and are
  // not added again.
  EXPECT_EQ(Succeed({"list", path}).out,
            "#  Title  Date                      Entries  Top-level s  Note\n"
            "1  Run 1  Sun Sep  9 01:46:40 2001        8        5.500\n"
            "2  Run 2  Sun Sep  9 01:46:40 2001        7        5.750\n");
}

TEST_F(WrittenReportTest, ShowRebuildsTheTreeTheLibraryListed) {
  const std::string path = ReportPath();
  RecordRun(2, 1000, 250);
  Report(path, "Run");
  const nlohmann::json json =
      nlohmann::json::parse(Succeed({"show", path, "--format", "json"}).out);
  ASSERT_EQ(json["children"].size(), 3u);
  const nlohmann::json& setup = json["children"][0];
  EXPECT_EQ(setup["seconds"], 1.5);
  // The comparison is exact: subtracting 1.2 from 1.5 in doubles gives slightly more than 0.3 and
  // would fail here.
  EXPECT_EQ(setup["unaccounted"], 0.3);
  const nlohmann::json& solve = json["children"][1];
  EXPECT_EQ(solve["seconds"], 2.75);
  EXPECT_EQ(solve["unaccounted"], 0.5);
  // The two Assemble steps stay separate children, which puts the check at index 2. Its leading
  // space must not be taken for indentation.
  ASSERT_EQ(solve["children"].size(), 3u);
  EXPECT_EQ(solve["children"][2]["name"], " Check: residual");
  EXPECT_EQ(solve["children"][2]["seconds"], 0.25);
  EXPECT_EQ(json["children"][2]["name"], "Write");
}

TEST_F(WrittenReportTest, SummaryMergesTenThousandLoopIterations) {
  const std::string path = ReportPath();
  RecordRun(10000, 2, 250);
  Report(path, "Loop");
  // 10000 steps of 2 ticks make 20 s. The percentage is the share of the parent: 20 of Solve's
  // 20.75 s are 96.4 %.
  EXPECT_THAT(Succeed({"summary", path}).out,
              HasSubstr("Solve/Assemble          10000   20.000   0.002000   "
                        "0.002   0.002  96.4%\n"));
}

TEST_F(WrittenReportTest, DiffComparesTwoRuns) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Before");
  RecordRun(2, 1000, 750);
  Report(path, "After");
  // Rows are ordered by the size of the change whatever its sign, so Write's +0.500 comes after
  // the two -1.000 rows and ahead of the unchanged ones. The ratio is new to old: 0.75 / 0.25 = 3.
  // The #1 and #2 behind the path pick the block.
  EXPECT_EQ(Succeed({"diff", path + "#1", path + "#2"}).out,
            "Path                    Old s  New s  Delta s   Ratio\n"
            "Solve                   3.750  2.750   -1.000  0.733x\n"
            "Solve/Assemble          3.000  2.000   -1.000  0.667x\n"
            "Write                   0.250  0.750   +0.500  3.000x\n"
            "Setup                   1.500  1.500    0.000  1.000x\n"
            "Setup/Mesh              1.200  1.200    0.000  1.000x\n"
            "Solve/ Check: residual  0.250  0.250    0.000  1.000x\n");
}

TEST_F(WrittenReportTest, SvgHasOneTitledRectPerPath) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Run");
  const std::string svg = ReportPath("chart.svg");
  Succeed({"svg", path, "-o", svg});
  const testing::XmlCheck check = testing::CheckXml(ReadWholeFile(svg));
  EXPECT_EQ(check.problem, "");
  // The three Assemble steps share one rect, so 8 entries give 6.
  EXPECT_EQ(check.elements.at("rect"), 6);
  EXPECT_EQ(check.withTitle.at("rect"), 6);
}

// ---- Damaged and foreign files ----

TEST_F(WrittenReportTest, ReadsACrLfCopyLikeTheOriginal) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Run 1");
  RecordRun(2, 1000, 250);
  Report(path, "Run 2");
  const std::string crlf = ReportPath("crlf.txt");
  WriteFile(crlf, testing::WithCrLf(ReadWholeFile(path)));
  for (const char* command : {"list", "summary"}) {
    SCOPED_TRACE(command);
    const testing::CommandResult result = Succeed({command, crlf});
    EXPECT_EQ(result.out, Succeed({command, path}).out);
    // Line ends of this kind must not even cause a warning.
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(WrittenReportTest, UsesWhatABlockCutShortHolds) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Died");
  std::string text = ReadWholeFile(path);
  // The process died after the line of Mesh.
  text.erase(text.find("  Solve:"));
  // The torn text has to be in place before the next report, so that the library adds its block
  // right behind the tear.
  WriteFile(path, text);
  RecordRun(1, 1000, 250);
  Report(path, "Next");

  const testing::CommandResult list = Succeed({"list", path});
  EXPECT_THAT(list.out, HasSubstr("1  Died   Sun Sep  9 01:46:40 2001        2"
                                  "        1.500  cut short\n"));
  // A cut block is only warned about on the error output; the command still succeeds with the
  // entries that were read.
  EXPECT_THAT(list.err, HasSubstr("report.txt:1: block 'Died' is cut short: a "
                                  "new block starts on line 6"));
  EXPECT_EQ(Succeed({"show", path, "--block", "1"}).out,
            "1.500  Setup\n1.200    Mesh\n0.300    (unaccounted)\n");
}

TEST_F(WrittenReportTest, NamesTheDamagedLineAndExitsWithTwo) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Run");
  std::string text = ReadWholeFile(path);
  // The line end in the search text ties the match to a value that is exactly 1.2, which is
  // Mesh's. Only the three digits and point are replaced, so the line structure stays whole.
  text.replace(text.find("1.2\n"), 3, "1.2.x");
  WriteFile(path, text);
  const std::vector<std::string> commands[] = {
      {"list", path},
      {"show", path},
      {"summary", path},
      {"diff", path, path},
      {"svg", path, "-o", ReportPath("x.svg")}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    // Calls RunKivreport directly, since Succeed would count the expected exit status as a
    // failure.
    const testing::CommandResult result = RunKivreport(command);
    EXPECT_EQ(result.status, kExitNotAReport);
    EXPECT_THAT(result.err, HasSubstr("report.txt:4: '1.2.x' is not a number"));
  }
}

// Main is never stopped, so the report has no line for it, only its indented children. Their
// placeholder gets the sum of what is known, 2.0 + 1.5 = 3.5 s.
TEST_F(WrittenReportTest, PlacesTimersUnderARunningOneInAPlaceholder) {
  const std::string path = ReportPath();
  KivStartTiming();
  Start("Main", 0);
  Start("Load", 0);
  Stop("Load", 2000);
  Start("Step", 2000);
  Stop("Step", 3500);
  // Report() would pass 1 and clear; here 0 leaves the data, with Main still running.
  KivReportElapsedTime(path.c_str(), "While running", 0);
  EXPECT_EQ(Succeed({"show", path}).out,
            "3.500  (running timer)\n"
            "2.000    Load\n"
            "1.500    Step\n");
}

}  // namespace
}  // namespace kivreport
