// Every command on report files that the library itself writes, with ticks
// and the calendar time scripted through the library's test seams.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "cli/command_line.h"
#include "kivreport/support/command_runner.h"
#include "kivreport/support/report_text.h"
#include "kivreport/support/summary_rows.h"
#include "kivreport/support/xml_check.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using kiv::test_support::SetTick;
using kivreport::test_support::ReadWholeFile;
using kivreport::test_support::RunKivreport;
using kivreport::test_support::WriteFile;
using ::testing::HasSubstr;
using ::testing::Not;

// Records timers through the library at scripted ticks, has it write the report, and runs the
// commands on that file, so writer and reader are tested against each other. One tick is 1 ms,
// which lets the expected seconds be worked out from the calls. The usual order is RecordRun,
// which starts the timing afresh, then Report, which appends a block to the file, then Succeed or
// RunKivreport. A derived fixture records loops whose timers are too short to get a line. The last
// tests edit the written text or report while timers still run, to check what is made of
// incomplete blocks.
class WrittenReportTest : public kiv::test_support::RegistryTest {
 protected:
  // The tick is set first because the library takes the time during the call. Ticks must not go
  // backwards within a run.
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
    // Carries the time from one timer to the next without gaps, so Solve takes steps * stepTicks +
    // 250 ticks in its children and 500 of its own. With three steps of 1000 that is 3750 ticks,
    // or 3.75 s.
    std::int32_t tick = 2000;
    for (int i = 0; i < steps; ++i) {
      Start("Assemble", tick);
      tick += stepTicks;
      Stop("Assemble", tick);
    }
    Start(" Check: residual", tick);
    tick += 250;
    Stop(" Check: residual", tick);
    Stop("Solve", tick + 500);
    Start("Write", tick + 1000);
    Stop("Write", tick + 1000 + writeTicks);
  }

  static void Report(const std::string& path, const char* title) {
    KivReportElapsedTime(path.c_str(), title, 1);
  }

  static test_support::CommandResult Succeed(const std::vector<std::string>& args) {
    // Returns the result even after a failed check, so the comparisons that follow still run and
    // show what the command printed.
    test_support::CommandResult result = RunKivreport(args);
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
  // Run 1 has Setup, Mesh, Solve, three Assemble, the check and Write: 8 entries, with the
  // unaccounted lines left out. Its top level is 1.5 + 3.75 + 0.25 = 5.5 s. Run 2 has one step
  // less and 1.5 + 3.75 + 0.5 = 5.75 s, so nothing of the first run is carried over.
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
  // Setup runs from 0 to 1500 and Mesh takes 1200 of that, which leaves 0.3 s. Solve below takes
  // 2000 + 250 + 500 ticks, or 2.75 s, with 0.5 s left.
  EXPECT_EQ(setup["seconds"], 1.5);
  EXPECT_EQ(setup["unaccounted"], 0.3);
  const nlohmann::json& solve = json["children"][1];
  EXPECT_EQ(solve["seconds"], 2.75);
  EXPECT_EQ(solve["unaccounted"], 0.5);
  ASSERT_EQ(solve["children"].size(), 3u);
  // The space at the start of the name must survive: the reader may not take it for part of the
  // indentation that gives the depth.
  EXPECT_EQ(solve["children"][2]["name"], " Check: residual");
  EXPECT_EQ(solve["children"][2]["seconds"], 0.25);
  EXPECT_EQ(json["children"][2]["name"], "Write");
}

TEST_F(WrittenReportTest, SummaryMergesTenThousandLoopIterations) {
  const std::string path = ReportPath();
  RecordRun(10000, 2, 250);
  Report(path, "Loop");
  EXPECT_THAT(Succeed({"summary", path}).out,
              HasSubstr("Solve/Assemble          10000  20.000-  20.000-   "
                        "0.002000   0.002   0.002  96.4%  - may be as little "
                        "as 10.000 s\n"));
}

TEST_F(WrittenReportTest, DiffComparesTwoRuns) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Before");
  RecordRun(2, 1000, 750);
  Report(path, "After");
  // Rows come by the size of the change, whatever its sign: 1 s less comes before 0.5 s more, and
  // paths that did not change come last. Solve goes from 3.75 to 2.75 s, a ratio of 0.733.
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
  const test_support::XmlCheck check = test_support::CheckXml(ReadWholeFile(svg));
  EXPECT_EQ(check.problem, "");
  // Setup, Mesh, Solve, Assemble, the check and Write. The three steps share one path and so one
  // rectangle.
  EXPECT_EQ(check.elements.at("rect"), 6);
  EXPECT_EQ(check.withTitle.at("rect"), 6);
}

// ---- Time of timers that got no line ----

// A loop of 500 iterations of 1.2 ms on average: one in five takes 2 ms and
// gets a line, the others take 1 ms and get none. The iterations fill the
// loop, so no Unaccounted line follows them.
class ShortTimerTest : public WrittenReportTest {
 protected:
  // `ownTicks` of the loop's own work follow the iterations.
  static void RecordLoop(std::int32_t longTicks, std::int32_t shortTicks,
                         std::int32_t ownTicks = 0) {
    KivStartTiming();
    std::int32_t tick = 1000;
    Start("Loop", tick);
    for (int i = 0; i < 500; ++i) {
      Start("Iter", tick);
      // One in five is long: with 2 and 1 ticks, 100 * 2 + 400 * 1 = 600 ticks, the 0.6 s of the
      // loop.
      tick += i % 5 == 0 ? longTicks : shortTicks;
      Stop("Iter", tick);
    }
    // Loop stops ownTicks after the last Iter, so that time is in no child.
    Stop("Loop", tick + ownTicks);
  }

  // Block 1 the loop above; block 2 every iteration of 1 ms, then 3 ms of
  // the loop's own work: the Unaccounted line shows that the iterations
  // took 0.5 s.
  static void ReportMixedThenAllShort(const std::string& path) {
    RecordLoop(2, 1);
    Report(path, "Mixed");
    // 500 iterations of 1 ms and 3 ms of own work make 503 ms, and no Iter is listed.
    RecordLoop(1, 1, 3);
    Report(path, "All short");
  }

  static const nlohmann::json& Row(const nlohmann::json& summary,
                                   const std::vector<std::string>& path) {
    return test_support::SummaryRowOf(summary, path);
  }
};

TEST_F(ShortTimerTest, ShowsTheirTimeInEveryView) {
  const std::string path = ReportPath();
  RecordLoop(2, 1);
  Report(path, "Loop");
  const std::string text = ReadWholeFile(path);
  ASSERT_THAT(text, HasSubstr("\n  Loop: 0.6\n    Iter: 0.002\n"));
  EXPECT_THAT(text, ::testing::Not(HasSubstr("Unaccounted")));

  const nlohmann::json summary =
      nlohmann::json::parse(Succeed({"summary", path, "--format", "json"}).out);
  const nlohmann::json& iter = Row(summary, {"Loop", "Iter"});
  const nlohmann::json& hidden =
      Row(summary, {"Loop", "(timers of 1 ms or less)"});
  EXPECT_EQ(iter["count"], 100);
  EXPECT_DOUBLE_EQ(iter["total"], 0.2);
  EXPECT_EQ(hidden["kind"], "hidden");
  EXPECT_DOUBLE_EQ(hidden["total"], 0.4);
  EXPECT_DOUBLE_EQ(hidden["may_be_parent_self"], 0.001);
  EXPECT_EQ(hidden["parent"], iter["parent"]);
  EXPECT_DOUBLE_EQ(iter["share"].get<double>() + hidden["share"].get<double>(),
                   1.0);
  EXPECT_DOUBLE_EQ(Row(summary, {"Loop"})["self"], 0.0);
  EXPECT_THAT(
      Succeed({"summary", path}).out,
      HasSubstr("Loop/(timers of 1 ms or less)      1   0.400\u00b1  "
                "0.400\u00b1  0.400000  0.400  0.400   66.7%  up to 0.001 s "
                "may be the parent's own time; \u00b1 may be 0.000 to "
                "0.501 s\nLoop/Iter                        100   "
                "0.200\u00b1  0.200\u00b1  0.002000  0.002  0.002   33.3%  "
                "\u00b1 may be 0.100 to 0.601 s\n"));

  EXPECT_THAT(Succeed({"show", path}).out,
              HasSubstr("\n0.002    Iter\n0.400    (timers of 1 ms or less)  "
                        "[up to 0.001 s may be the parent's own time]\n"));
  const nlohmann::json tree =
      nlohmann::json::parse(Succeed({"show", path, "--format", "json"}).out);
  const nlohmann::json& children = tree["children"][0]["children"];
  ASSERT_EQ(children.size(), 101u);
  EXPECT_EQ(children[100]["kind"], "hidden");
  EXPECT_DOUBLE_EQ(children[100]["seconds"], 0.4);
  // Each entry's own range: a call of two ticks took one to three; the
  // hidden time's calls anything from next to nothing to all Loop leaves.
  EXPECT_EQ(children[0]["lower"], 0.001);
  EXPECT_EQ(children[0]["upper"], 0.003);
  EXPECT_EQ(children[100]["lower"], 0);
  EXPECT_EQ(children[100]["upper"], 0.501);
  EXPECT_THAT(
      Succeed({"show", path, "--format", "csv"}).out,
      HasSubstr("\nLoop/(timers of 1 ms or less),2,hidden,"
                "(timers of 1 ms or less),0.4,0,0.001,false,0,0.501,true,true\n"));
  EXPECT_EQ(Succeed({"show", path, "--format", "folded"}).out,
            "Loop;Iter 200\nLoop;(timers of 1 ms or less) 400\n");

  const std::string svg = Succeed({"svg", path, "-o", "-"}).out;
  EXPECT_EQ(test_support::CheckXml(svg).problem, "");
  EXPECT_THAT(svg, HasSubstr("fill=\"rgb(190,190,190)\" class=\"hidden\""));
  EXPECT_THAT(svg, HasSubstr("<title>Loop/(timers of 1 ms or less) - 0.400 s"));
}

TEST_F(ShortTimerTest, DiffSaysWhereAPathMayHaveBeenHidden) {
  const std::string path = ReportPath();
  ReportMixedThenAllShort(path);
  EXPECT_EQ(Succeed({"diff", path + "#1", path + "#2"}).out,
            "Path                           Old s  New s  Delta s  "
            "                  Ratio  Note\n"
            "Loop/Iter                      0.200      -   -0.200  "
            "possibly hidden in new\n"
            // The timers of the hidden time may each have taken next to
            // nothing, on either side.
            "Loop/(timers of 1 ms or less)  0.400  0.500   +0.100  "
            "                1.250x\u00b1  \u00b1 ratio may be 0.000x to "
            "unbounded\n"
            "Loop                           0.600  0.503   -0.097  "
            "                0.838x\n");
}

TEST_F(ShortTimerTest, GateSeesNoGrowthWhereIterationsLostTheirLine) {
  const std::string path = ReportPath();
  // The loop got 16 % faster, and the iterations that had a line now fall
  // into the hidden time, which grew by 25 %.
  ReportMixedThenAllShort(path);
  const test_support::CommandResult gate =
      RunKivreport({"diff", path + "#1", path + "#2", "--fail-above", "10",
                    "--format", "json"});
  EXPECT_EQ(gate.status, kExitSuccess) << gate.err;
  const nlohmann::json json = nlohmann::json::parse(gate.out);
  // No row may count as a failure, although the hidden time is 25% up and the limit is 10%.
  EXPECT_EQ(json["fail_above"]["rows"], nlohmann::json::array());
  const nlohmann::json& hidden = json["rows"][1];
  ASSERT_EQ(hidden["path"],
            nlohmann::json({"Loop", "(timers of 1 ms or less)"}));
  EXPECT_DOUBLE_EQ(hidden["new"]["mean"], 0.5);
  // The 0.2 s that the old block lists for Iter may have moved into the hidden time. The old 0.4 s
  // and this bound make 0.6 s, more than the new 0.5 s, so growth is not shown.
  EXPECT_DOUBLE_EQ(hidden["listed_bound"], 0.2);
  EXPECT_EQ(hidden["grew"], false);
}

// ---- Many inputs ----

TEST_F(WrittenReportTest, MergesTheFilesOfSeveralRanks) {
  // Rank r assembles r + 1 steps of 1 s, so Assemble is unbalanced.
  std::vector<std::string> ranks;
  for (int rank = 0; rank < 3; ++rank) {
    ranks.push_back(ReportPath("rank-" + std::to_string(rank) + ".txt"));
    RecordRun(rank + 1, 1000, 250);
    Report(ranks.back(), "Rank");
  }
  std::vector<std::string> arguments = {"summary"};
  arguments.insert(arguments.end(), ranks.begin(), ranks.end());
  arguments.insert(arguments.end(), {"--format", "json"});
  const nlohmann::json json = nlohmann::json::parse(Succeed(arguments).out);
  ASSERT_EQ(json["inputs"].size(), 3u);
  bool found = false;
  for (const nlohmann::json& row : json["rows"]) {
    // All three ranks run the same timers, so every path is in three files; only the number of
    // steps differs.
    EXPECT_EQ(row["files"], 3) << row["path"];
    if (row["path"] != nlohmann::json({"Solve", "Assemble"})) continue;
    found = true;
    // 1 + 2 + 3 steps. The ranks take 1, 2 and 3 s, so the imbalance is the largest over the mean,
    // 3 / 2 = 1.5, and the last rank is named as the largest.
    EXPECT_EQ(row["count"], 6);
    EXPECT_EQ(row["per_input"], nlohmann::json({1.0, 2.0, 3.0}));
    EXPECT_DOUBLE_EQ(row["over_inputs"]["imbalance"], 1.5);
    EXPECT_EQ(row["over_inputs"]["max_input"]["file"], ranks[2]);
  }
  // Without this the test would pass if the row for Assemble were missing, since the checks inside
  // the loop would be skipped.
  EXPECT_TRUE(found);

  // The same ranks, compared with a faster set of two.
  const std::string fast = ReportPath("fast.txt");
  RecordRun(1, 500, 250);
  Report(fast, "Fast");
  // Each side is the mean over its files: Assemble compares 2.0 s with 0.5 s. Comparing sums would
  // set 6 s against 0.5 s. With a limit of 0 any growth fails, and paths that took the same time
  // must not count as growth.
  const test_support::CommandResult diff = RunKivreport(
      {"diff", "--before", ranks[0], ranks[1], ranks[2], "--after", fast,
       "--fail-above", "0"});
  EXPECT_EQ(diff.status, kExitSuccess) << diff.err;
  EXPECT_THAT(diff.out, HasSubstr("\nSolve/Assemble          2.000  0.500   "
                                  "-1.500  0.250x          3          1\n"));
}

TEST_F(WrittenReportTest, DiffComparesSidesOfDifferentRankCountsEvenly) {
  // Every rank solves; rank 0 alone writes, and in the new run also
  // checkpoints, a timer the old run may have had as calls of 1 ms or less.
  auto recordRanks = [&](const std::string& name, int ranks,
                         std::int32_t solveTicks, bool checkpoint) {
    std::vector<std::string> files;
    for (int rank = 0; rank < ranks; ++rank) {
      files.push_back(ReportPath(name + "-" + std::to_string(rank) + ".txt"));
      // Starts afresh for each rank, so that a file holds only that rank's timers.
      KivStartTiming();
      Start("Solve", 0);
      Stop("Solve", solveTicks);
      if (rank == 0) {
        Start("Write", solveTicks);
        Stop("Write", solveTicks + 1000);
        if (checkpoint) {
          Start("Checkpoint", solveTicks + 1000);
          Stop("Checkpoint", solveTicks + 1500);
        }
      }
      Report(files.back(), "Rank");
    }
    return files;
  };
  const std::vector<std::string> before = recordRanks("old", 2, 2000, false);
  const std::vector<std::string> after = recordRanks("new", 4, 1000, true);
  std::vector<std::string> arguments = {"diff", "--before"};
  arguments.insert(arguments.end(), before.begin(), before.end());
  arguments.push_back("--after");
  arguments.insert(arguments.end(), after.begin(), after.end());
  // Ranks without a path count as zero. Write takes 1 s on rank 0 in both runs, so its means are 1
  // / 2 = 0.5 and 1 / 4 = 0.25 s; Checkpoint's 0.5 s over four ranks gives 0.125 s.
  EXPECT_EQ(Succeed(arguments).out,
            "Path        Old s  New s  Delta s                   Ratio  "
            "Old files  New files\n"
            "Solve       2.000  1.000   -1.000                  0.500x  "
            "        2          4\n"
            "Write       0.500  0.250   -0.250                  0.500x  "
            "        1          1\n"
            "Checkpoint      -  0.125   +0.125  possibly hidden in old  "
            "        0          1\n");
  // Even at a limit of 0 the new Checkpoint does not fail the gate, because the old run may have
  // had it as short timers. The gate must say on stderr that it left the path out.
  arguments.insert(arguments.end(), {"--fail-above", "0"});
  const test_support::CommandResult gate = RunKivreport(arguments);
  EXPECT_EQ(gate.status, kExitSuccess) << gate.err;
  EXPECT_THAT(gate.err, HasSubstr("1 path was not checked: the old inputs "
                                  "may have held it as timers of 1 ms or "
                                  "less at the top"));
  EXPECT_THAT(gate.err, HasSubstr(":\n  Checkpoint\n"));
}

TEST_F(WrittenReportTest, MarksABlockWrittenWhileTimersRan) {
  const std::string path = ReportPath();
  KivStartTiming();
  Start("Main", 0);
  Start("Load", 0);
  Stop("Load", 2000);
  // Written while Main is running, so Main has no line and Load is indented under nothing. The
  // reader puts a placeholder in Main's place, and Load's path starts with it.
  KivReportElapsedTime(path.c_str(), "While running", 0);
  const nlohmann::json json =
      nlohmann::json::parse(Succeed({"summary", path, "--format", "json"}).out);
  EXPECT_EQ(json["inputs"][0]["running"], true);
  EXPECT_EQ(json["rows"][0]["kind"], "running");
  EXPECT_EQ(json["rows"][1]["path"],
            nlohmann::json({"(running timer)", "Load"}));
}

// ---- Damaged and foreign files ----

TEST_F(WrittenReportTest, ReadsACrLfCopyLikeTheOriginal) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Run 1");
  RecordRun(2, 1000, 250);
  Report(path, "Run 2");
  const std::string crlf = ReportPath("crlf.txt");
  // Only the line ends differ, so both commands must print the same bytes and no warning; a
  // carriage return left on a title or a number would show.
  WriteFile(crlf, test_support::WithCrLf(ReadWholeFile(path)));
  for (const char* command : {"list", "summary"}) {
    SCOPED_TRACE(command);
    const test_support::CommandResult result = Succeed({command, crlf});
    EXPECT_EQ(result.out, Succeed({command, path}).out);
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
  WriteFile(path, text);
  RecordRun(1, 1000, 250);
  Report(path, "Next");

  const test_support::CommandResult list = Succeed({"list", path});
  EXPECT_THAT(list.out, HasSubstr("1  Died   Sun Sep  9 01:46:40 2001        2"
                                  "        1.500  cut short\n"));
  EXPECT_THAT(list.err, HasSubstr("report.txt:1: block 'Died' is cut short: a "
                                  "new block starts on line 6"));
  EXPECT_EQ(Succeed({"show", path, "--block", "1"}).out,
            "1.500  Setup\n1.200    Mesh\n0.300    (unaccounted)\n");

  // A write that failed in the middle of Mesh's value: the next report
  // ends the fragment with a line end, and "1" of "1.2" is not read as 1 s.
  const std::string cut = ReportPath("cut.txt");
  WriteFile(cut, text.substr(0, text.find("1.2\n") + 1));
  RecordRun(1, 1000, 250);
  Report(cut, "Next");
  const test_support::CommandResult show = Succeed({"show", cut, "--block", "1"});
  EXPECT_EQ(show.out, "1.500  Setup\n    ?    Mesh  [value unreadable]\n");
  EXPECT_THAT(show.err, HasSubstr("cut.txt:4: the value '1' may be the start "
                                  "of a longer one"));

  // An older library at a full disk cut its part-line back to the last
  // whole line, its header, and the next report followed once there was
  // room: every complete block is read, and the file is no less a report.
  const std::string alone = ReportPath("alone.txt");
  RecordRun(3, 1000, 250);
  Report(alone, "First");
  RecordRun(3, 1000, 250);
  Report(alone, "Full");
  std::string first = ReadWholeFile(alone);
  const std::size_t full = first.find("Full    ");
  WriteFile(alone, first.substr(0, first.find('\n', full) + 1));
  RecordRun(2, 1500, 500);
  Report(alone, "Later");
  const test_support::CommandResult blocks = Succeed({"list", alone});
  EXPECT_THAT(blocks.out, HasSubstr("1  First"));
  EXPECT_THAT(blocks.out, HasSubstr("2  Full   Sun Sep  9 01:46:40 2001        0"
                                    "        0.000  cut short\n"));
  EXPECT_THAT(blocks.out, HasSubstr("3  Later"));
  EXPECT_THAT(blocks.err, HasSubstr("alone.txt:" + std::to_string(
                                        std::count(first.begin(),
                                                   first.begin() + full, '\n') +
                                        1) +
                                    ": block 'Full' is cut short: its header "
                                    "has no rule of hyphens"));
  EXPECT_EQ(Succeed({"show", alone}).out,
            Succeed({"show", alone, "--block", "3"}).out);
  EXPECT_EQ(Succeed({"summary", alone, "--block", "all"}).status, kExitSuccess);
}

// The report inside a time loop: Setup stopped, Loop and the fourth Step
// running. The three stopped steps are listed right under Setup, and
// nothing in the block tells that they are not its children; the next
// block of the file, which lists Loop above them, does.
TEST_F(WrittenReportTest, ReadsAReportInsideATimeLoop) {
  const std::string path = ReportPath();
  KivStartTiming();
  Start("Setup", 0);
  Stop("Setup", 5000);
  Start("Loop", 5000);
  std::int32_t tick = 5000;
  for (int step = 0; step < 4; ++step) {
    Start("Step", tick);
    tick += 200;
    if (step < 3) Stop("Step", tick);
  }
  SetTick(tick);
  KivReportElapsedTime(path.c_str(), "Loop", 0);
  Stop("Step", tick + 200);
  Stop("Loop", tick + 200);
  Report(path, "Done");

  const test_support::CommandResult inside =
      Succeed({"show", path, "--block", "1", "--format", "csv"});
  EXPECT_EQ(inside.out,
            "path,depth,kind,name,seconds,unaccounted,may_be_parent_self,"
            "unreadable,lower,upper,may_be_low,may_be_high\n"
            "Setup,1,timer,Setup,5,0,0,false,4.999,5.001,false,false\n"
            // The running timer took at least its children's time, and
            // nothing tells how much more.
            "(running timer),1,running,(running timer),0.6,0,0,false,0.597,,true,"
            "false\n"
            "(running timer)/Step,2,timer,Step,0.2,0,0,false,0.199,0.201,false,"
            "false\n"
            "(running timer)/Step,2,timer,Step,0.2,0,0,false,0.199,0.201,false,"
            "false\n"
            "(running timer)/Step,2,timer,Step,0.2,0,0,false,0.199,0.201,false,"
            "false\n");
  EXPECT_THAT(inside.err,
              HasSubstr("report.txt:1: block 'Loop' was written while timers "
                        "ran: a running timer has no line and its time is not "
                        "in the file; the listed timers below it, from line 4, "
                        "are shown under \"(running timer)\"\n"));
  // Read alone, as when the run was killed before its next report, the
  // block is read as the library most often writes it: every timer
  // stopped.
  const std::string alone = ReportPath("alone.txt");
  const std::string text = ReadWholeFile(path);
  WriteFile(alone, text.substr(0, text.find("Done")));
  const test_support::CommandResult lone =
      Succeed({"show", alone, "--format", "csv"});
  EXPECT_EQ(lone.out,
            "path,depth,kind,name,seconds,unaccounted,may_be_parent_self,"
            "unreadable,lower,upper,may_be_low,may_be_high\n"
            "Setup,1,timer,Setup,5,0,0,false,4.999,5.001,false,false\n"
            "Setup/Step,2,timer,Step,0.2,0,0,false,0.199,0.201,false,false\n"
            "Setup/Step,2,timer,Step,0.2,0,0,false,0.199,0.201,false,false\n"
            "Setup/Step,2,timer,Step,0.2,0,0,false,0.199,0.201,false,false\n"
            "Setup/(timers of 1 ms or less),2,hidden,(timers of 1 ms or "
            "less),4.4,0,0.001,false,0,4.404,false,true\n");
  EXPECT_EQ(lone.err, "");
  // Once Loop has stopped, it has a line of its own.
  const test_support::CommandResult done =
      Succeed({"show", path, "--block", "2"});
  EXPECT_EQ(done.out,
            "5.000  Setup\n1.000  Loop\n0.200    Step\n0.200    Step\n"
            "0.200    Step\n0.400    Step\n");
}

// A host whose global C++ locale groups digits writes 1234 s as "1,234" or
// "1.234": read by the block's other values, as the same run in the classic
// locale reads. Outside CI a locale that is not installed is skipped.
TEST_F(WrittenReportTest, ReadsReportsWrittenUnderLocalesThatGroupDigits) {
  const std::string classic = ReportPath("classic.txt");
  RecordRun(2, 1234000, 250);
  Report(classic, "Run");
  const std::string expected =
      Succeed({"show", classic, "--format", "json"}).out;
  // Checks the reference itself, as the comparisons below would prove nothing if it were wrong.
  ASSERT_THAT(expected, HasSubstr("\"seconds\": 1234,"));
  // The German text is the hard case: '1.234' is also a valid number in the classic locale, where
  // it would mean a little over one second.
  const struct {
    const char* locale;
    const char* step;
  } cases[] = {
      {"en_US.UTF-8", "  Assemble: 1,234\n"},
      {"en_IN.UTF-8", "  Assemble: 1,234\n"},
      {"de_DE.UTF-8", "  Assemble: 1.234\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    std::locale locale;
    try {
      locale = std::locale(c.locale);
    } catch (const std::runtime_error&) {
      // With this variable set a missing locale is a failure, so a machine meant to run every case
      // cannot skip one unnoticed.
      if (std::getenv("KIVTIMING_REQUIRE_LOCALES") != nullptr) {
        ADD_FAILURE() << c.locale << " is not installed";
      } else {
        std::printf("skipped: the locale %s is not installed\n", c.locale);
      }
      continue;
    }
    const std::string path = ReportPath(std::string(c.locale) + ".txt");
    // The locale is global for the whole process. It is held only while the report is written and
    // put back before the command runs, so that only the file differs from the classic run.
    const std::locale before = std::locale::global(locale);
    RecordRun(2, 1234000, 250);
    Report(path, "Run");
    std::locale::global(before);
    EXPECT_THAT(ReadWholeFile(path), HasSubstr(c.step));
    const test_support::CommandResult shown =
        Succeed({"show", path, "--format", "json"});
    EXPECT_EQ(shown.out, expected);
    EXPECT_THAT(shown.err, Not(HasSubstr("unreadable")));
  }
}

TEST_F(WrittenReportTest, GateGivesNoVerdictOnABlockCutShort) {
  const std::string full = ReportPath("full.txt");
  RecordRun(3, 1000, 250);
  Report(full, "Full");
  const std::string cut = ReportPath("died.txt");
  RecordRun(3, 1000, 250);
  Report(cut, "Died");
  std::string text = ReadWholeFile(cut);
  // The process died after Solve's first step.
  const std::string step = "    Assemble: 1\n";
  text.erase(text.find(step) + step.size());
  WriteFile(cut, text);

  // The 2.75 s of Solve that the cut took are not timers of 1 ms or less.
  const nlohmann::json tree =
      nlohmann::json::parse(Succeed({"show", cut, "--format", "json"}).out);
  const nlohmann::json& solve = tree["children"][1];
  EXPECT_EQ(solve["seconds"], 3.75);
  ASSERT_EQ(solve["children"].size(), 1u);
  EXPECT_EQ(solve["children"][0]["name"], "Assemble");

  const test_support::CommandResult diff = Succeed({"diff", full, cut});
  EXPECT_THAT(diff.err, HasSubstr("died.txt:1: block 'Died' is cut short"));
  EXPECT_THAT(diff.out, Not(HasSubstr("timers of 1 ms or less")));
  // The check may have been among what the cut took.
  EXPECT_THAT(diff.out, HasSubstr("\nSolve/ Check: residual  0.250      -   "
                                  "-0.250  possibly hidden in new\n"));
  const std::vector<std::string> gates[] = {
      {"diff", full, cut, "--fail-above", "10"},
      {"diff", cut, full, "--fail-above", "10"},
      {"diff", "--before", full, "--after", full, cut, "--fail-above", "10"},
      // Each reason is named.
      {"diff", "--before", full, ReportPath("missing.txt"), "--after", cut,
       "--fail-above", "10", "--skip-bad"},
  };
  for (const std::vector<std::string>& gate : gates) {
    SCOPED_TRACE(::testing::PrintToString(gate));
    const test_support::CommandResult result = RunKivreport(gate);
    EXPECT_EQ(result.status, kExitTrouble);
    EXPECT_THAT(result.err, HasSubstr("error: no verdict: " + cut +
                                      "#1 is cut short"));
    EXPECT_THAT(result.err, Not(HasSubstr("grew by more than")));
  }
}

TEST_F(WrittenReportTest, NamesTheDamagedLineAndExitsWithTwo) {
  const std::string path = ReportPath();
  RecordRun(3, 1000, 250);
  Report(path, "Run");
  std::string text = ReadWholeFile(path);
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
    const test_support::CommandResult result = RunKivreport(command);
    EXPECT_EQ(result.status, kExitTrouble);
    EXPECT_THAT(result.err, HasSubstr("report.txt:4: '1.2.x' is not a number"));
  }
}

TEST_F(WrittenReportTest, PlacesTimersUnderARunningOneInAPlaceholder) {
  const std::string path = ReportPath();
  KivStartTiming();
  Start("Main", 0);
  Start("Load", 0);
  Stop("Load", 2000);
  Start("Step", 2000);
  Stop("Step", 3500);
  KivReportElapsedTime(path.c_str(), "While running", 0);
  // Main is not listed, so the placeholder's time is what its stopped children add up to: 2.0 +
  // 1.5 = 3.5 s.
  EXPECT_EQ(Succeed({"show", path}).out,
            "3.500  (running timer)\n"
            "2.000    Load\n"
            "1.500    Step\n");
}

}  // namespace
}  // namespace kivreport
