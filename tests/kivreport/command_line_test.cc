/*
 * Runs whole kivreport commands through RunKivreport and checks the exit status, the output text
 * and the files they write. The fixture writes fresh input for each test: in the first block A
 * takes 1 s and has a child B of 0.5 s, in the second A takes 2 s and has no children, so the
 * numbers in the output tell which block a command read. Two tests loop over tables of argument
 * lists, others compare output exactly, down to the column padding. The ParseBlockReference test
 * needs no files and calls the parser directly.
 */
#include "command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command_runner.h"
#include "report_loader.h"
#include "report_text.h"

namespace kivreport {
namespace {

using testing::BlockText;
using ::testing::HasSubstr;
using testing::RunKivreport;
using testing::WriteFile;

// Gives each test a folder holding a two-block report and a file that is
// not a report.
class CommandLineTest : public ::testing::Test {
 protected:
  // The process id and the test name keep tests that run at the same time out of each other's
  // folders. The order matters: Path() joins onto folder_, and the folder must exist before
  // WriteFile puts anything in it.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("kivreport-" + std::to_string(getpid()) + "-" + info->name());
    std::filesystem::create_directories(folder_);
    report_ = Path("report.txt");
    WriteFile(report_, BlockText("First", {"  A: 1", "    B: 0.5"}) +
                           BlockText("Second", {"  A: 2"}));
    // Its first line is not a report header, so the tests expect errors that point at notes.txt:1.
    notReport_ = Path("notes.txt");
    WriteFile(notReport_, "Shopping list\n- milk\n");
  }
  // GoogleTest also runs this after a failed ASSERT, so a failing test leaves no folder behind.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Only joins names and creates nothing. Tests rely on that: Path("missing.txt") names a file
  // that is not there, and Path("no/such/dir.svg") one whose folder is not there.
  std::string Path(const std::string& leaf) const {
    return (folder_ / leaf).string();
  }

  std::filesystem::path folder_;
  std::string report_;
  std::string notReport_;
};

// ---- Exit statuses ----

TEST_F(CommandLineTest, ExitsWithTheStatusOfWhatWentWrong) {
  // Each row is one command line. Rows that name an output file in a missing folder check that a
  // failed write is reported as kExitUsage, while input that can be read but not parsed gives
  // kExitNotAReport.
  const struct {
    std::vector<std::string> arguments;
    int status;
    // Looked for as a substring of the error text. An empty string matches any text, so those rows
    // check the status alone.
    std::string message;
  } cases[] = {
      {{"list", report_}, kExitSuccess, ""},
      {{"show", report_, "--block", "1", "--format", "csv"}, kExitSuccess, ""},
      {{}, kExitUsage, "A subcommand is required"},
      {{"draw", report_}, kExitUsage, "A subcommand is required"},
      {{"show"}, kExitUsage, "FILE is required"},
      {{"show", report_, "--format", "xml"}, kExitUsage, "xml"},
      {{"show", report_, "--block", "0"}, kExitUsage, "--block"},
      {{"show", report_, "--block", "1", "--last"}, kExitUsage, "excludes"},
      {{"summary", report_, "--block", "3"},
       kExitUsage,
       "has no block 3 (it has 2; blocks count from 1)"},
      {{"list", Path("missing.txt")}, kExitUsage, "missing.txt: cannot open"},
      {{"svg", report_}, kExitUsage, "--output is required"},
      {{"svg", report_, "-o", Path("no/such/dir.svg")},
       kExitUsage,
       "dir.svg: cannot write"},
      {{"summary", report_, "--format", "yaml"}, kExitUsage, "yaml"},
      {{"html", report_}, kExitUsage, "--output is required"},
      {{"html", "-o", Path("page.html")}, kExitUsage, "FILE is required"},
      {{"html", report_, "--block", "3", "-o", Path("page.html")},
       kExitUsage,
       "has no block 3"},
      {{"html", report_, "--block", "some", "-o", Path("page.html")},
       kExitUsage,
       "--block"},
      {{"html", report_, "-o", Path("no/such/page.html")},
       kExitUsage,
       "page.html: cannot write"},
      {{"html", report_, notReport_, "-o", Path("page.html")},
       kExitNotAReport,
       "notes.txt:1:"},
      {{"list", notReport_},
       kExitNotAReport,
       "notes.txt:1: expected a report header"},
      {{"diff", report_, notReport_}, kExitNotAReport, "notes.txt:1:"},
      {{"summary", report_, report_, "--block", "all"}, kExitSuccess, ""},
      {{"summary", report_, "--block", "x"}, kExitUsage, "'x'"},
      {{"summary", report_, "--format", "xml"}, kExitUsage, "xml"},
      {{"summary", report_, "--sort", "size"}, kExitUsage, "size"},
      {{"show", report_, "--min-share", "150"}, kExitUsage, "--min-share"},
      {{"show", report_, "--depth", "0"}, kExitUsage, "--depth"},
      {{"diff", report_}, kExitUsage, "diff takes OLD NEW"},
      {{"diff", report_, report_, report_}, kExitUsage, ""},
      {{"diff", "--before", report_}, kExitUsage, "--after"},
      {{"diff", report_, "--before", report_, "--after", report_},
       kExitUsage,
       "not both"},
      {{"diff", report_, report_, "--min-seconds", "1"},
       kExitUsage,
       "--fail-above"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const testing::CommandResult result = RunKivreport(c.arguments);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the error text
    // is printed to show why the status differed.
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

TEST_F(CommandLineTest, HelpNamesEveryCommand) {
  // Help that was asked for is a success and goes to the normal output, unlike the call with no
  // arguments above, which is a usage error.
  const testing::CommandResult result = RunKivreport({"--help"});
  EXPECT_EQ(result.status, kExitSuccess);
  for (const char* command :
       {"list", "show", "summary", "diff", "svg", "html"}) {
    EXPECT_THAT(result.out, HasSubstr(command));
  }
}

// ---- Choosing blocks ----

TEST_F(CommandLineTest, UsesTheLastBlockUnlessTold) {
  // The fixture's last block holds only A with 2 s, so a single row is expected. A read of the
  // first block would show A with 1 s and rows below it.
  const auto last = RunKivreport({"show", report_, "--format", "csv"});
  EXPECT_EQ(last.out,
            "path,depth,kind,name,seconds,unaccounted,may_be_parent_self\n"
            "A,1,timer,A,2,0,0\n");
  EXPECT_EQ(RunKivreport({"show", report_, "--last", "--format", "csv"}).out,
            last.out);
  // In block 1, A has 1 s and its listed child B 0.5 s. The remaining 1 - 0.5 = 0.5 s appears as a
  // row of kind hidden, since timers of 1 ms or less are not listed.
  EXPECT_EQ(
      RunKivreport({"show", report_, "--block", "1", "--format", "csv"}).out,
      "path,depth,kind,name,seconds,unaccounted,may_be_parent_self\n"
      "A,1,timer,A,1,0,0\n"
      "A/B,2,timer,B,0.5,0,0\n"
      "A/(timers of 1 ms or less),2,hidden,(timers of 1 ms or less),0.5,0,"
      "0.001\n");
}

TEST_F(CommandLineTest, DiffTakesABlockAfterAHash) {
  // The old side is block 1 through the suffix, the new side has no suffix and so gives its last
  // block: A goes from 1 to 2 s, a ratio of 2.000x. Without --fail-above this growth still exits
  // with success.
  const auto result = RunKivreport({"diff", report_ + "#1", report_});
  EXPECT_EQ(result.status, kExitSuccess) << result.err;
  // The second block lists nothing below A, so A's children may all have
  // been of 1 ms or less there.
  EXPECT_EQ(result.out,
            "Path                        Old s  New s  Delta s  "
            "                 Ratio\n"
            "A                           1.000  2.000   +1.000  "
            "                2.000x\n"
            "A/B                         0.500      -   -0.500  "
            "possibly hidden in new\n"
            "A/(timers of 1 ms or less)  0.500      -   -0.500  "
            "possibly hidden in new\n");
}

// ---- Regression gate ----

TEST_F(CommandLineTest, FailAboveExitsWithOneOnlyWhenPathsGrew) {
  // Used as the old side against plain report_, which means block 2, this makes A grow by 1 s or
  // 100 %. Swapped, A shrinks.
  const std::string first = report_ + "#1";
  // Both limits must be exceeded, not just met: growth of 100 % passes --fail-above 100, and
  // growth of 1 s passes --min-seconds 1. In the swapped row, A/B has time only on the new side,
  // and that does not count as growth even with a limit of 0.
  const struct {
    std::vector<std::string> arguments;
    // With the gate on, 1 means that paths grew and 2 that no comparison was made, whether through
    // a bad option, a missing file or block, or a file that is not a report. A build script can
    // thus tell a regression from a broken run.
    int status;
    std::string err;
  } cases[] = {
      // A grew from 1 s to 2 s: by 100 %.
      {{"diff", first, report_, "--fail-above", "50"},
       1,
       "1 path grew by more than 50% and more than 0 s:\n  A\n"},
      {{"diff", first, report_, "--fail-above", "100"}, 0, ""},
      {{"diff", first, report_, "--fail-above", "50", "--min-seconds", "1"},
       0,
       ""},
      {{"diff", report_, first, "--fail-above", "0"}, 0, ""},
      {{"diff", first, Path("missing.txt"), "--fail-above", "5"},
       2,
       "missing.txt: cannot open"},
      {{"diff", first, report_ + "#7", "--fail-above", "5"}, 2, "no block 7"},
      {{"diff", first, notReport_, "--fail-above", "5"}, 2, "notes.txt:1:"},
      {{"diff", first, "--fail-above", "5"}, 2, "diff takes OLD NEW"},
      {{"diff", first, report_, "--fail-above", "-5"},
       2,
       "--fail-above: expected a number of 0 or more, not '-5'"},
      {{"diff", first, report_, "--fail-above=x"}, 2, "not 'x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const testing::CommandResult result = RunKivreport(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.err));
  }
}

// ---- Many inputs ----

TEST_F(CommandLineTest, SummaryMergesEveryFileAndBlockGiven) {
  const std::string other = Path("other.txt");
  WriteFile(other, BlockText("Third", {"  A: 4", "  C: 1"}));
  // With --block all the inputs follow the order of the arguments and, within a file, of its
  // blocks: First with A at 1 s, Second with 2 s, Third with 4 s.
  const auto result = RunKivreport(
      {"summary", report_, other, "--block", "all", "--format", "json"});
  ASSERT_EQ(result.status, kExitSuccess) << result.err;
  const nlohmann::json json = nlohmann::json::parse(result.out);
  // Must stop the test on failure: json is const, and reading past the end of a const nlohmann
  // array is undefined.
  ASSERT_EQ(json["inputs"].size(), 3u);
  EXPECT_EQ(json["inputs"][0]["title"], "First");
  EXPECT_EQ(json["inputs"][2]["file"], other);
  EXPECT_EQ(json["inputs"][2]["block"], 1);
  const nlohmann::json& a = json["rows"][0];
  EXPECT_EQ(a["path"], nlohmann::json({"A"}));
  // Counts the inputs that hold the path, not distinct files: two files give 3 here because one
  // has two blocks.
  EXPECT_EQ(a["files"], 3);
  EXPECT_EQ(a["per_input"], nlohmann::json({1, 2, 4}));
  // JSON numbers carry 12 significant digits.
  EXPECT_NEAR(a["over_inputs"]["imbalance"], 4.0 / (7.0 / 3.0), 1e-11);
  EXPECT_EQ(a["over_inputs"]["max_input"]["file"], other);

  // Without --block, each file gives its last block.
  const auto last = RunKivreport({"summary", report_, other, "--format", "csv"});
  // A has 2 s in the last block of report_ and 4 s in the other file: count 2, total and self 6,
  // mean 3, min 2, max 4. The leading newline ties the match to the start of a row.
  EXPECT_THAT(last.out, HasSubstr("\nA,1,timer,A,2,6,6,3,2,4,"));
}

TEST_F(CommandLineTest, DiffComparesTwoSetsOfFiles) {
  const std::string slow = Path("slow.txt");
  WriteFile(slow, BlockText("Slow", {"  A: 5"}));
  // --before takes values up to the next option, here two blocks of the same file. A's old time is
  // their mean, (1 + 2) / 2 = 1.5 s, and 5 / 1.5 gives 3.333x. A/B is in one of the two and stays
  // at 0.500 rather than 0.250, so the mean covers only the inputs that have the path.
  const auto result = RunKivreport({"diff", "--before", report_ + "#1",
                                    report_, "--after", slow});
  EXPECT_EQ(result.status, kExitSuccess) << result.err;
  EXPECT_EQ(result.out,
            "Path                        Old s  New s  Delta s  "
            "                 Ratio  Old files  New files\n"
            "A                           1.500  5.000   +3.500  "
            "                3.333x          2          1\n"
            "A/B                         0.500      -   -0.500  "
            "possibly hidden in new          1          0\n"
            "A/(timers of 1 ms or less)  0.500      -   -0.500  "
            "possibly hidden in new          1          0\n");
}

TEST(ParseBlockReference, SplitsOnlyAPositiveNumberAfterTheLastHash) {
  // Only the last hash can split, so "a#1#12" keeps "a#1" as its path. If what follows is empty or
  // not a number, or if no path would remain as in "#3", the whole argument is the path, which
  // keeps file names with a hash usable.
  const struct {
    const char* argument;
    const char* path;
    std::size_t index;  // 0: no index
  } cases[] = {
      {"run.txt#2", "run.txt", 2}, {"a#1#12", "a#1", 12},
      {"run.txt", "run.txt", 0},   {"run#x", "run#x", 0},
      {"run.txt#", "run.txt#", 0}, {"#3", "#3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    const BlockReference reference = ParseBlockReference(c.argument);
    EXPECT_EQ(reference.path, c.path);
    // Blocks count from 1, so 0 can stand for a missing index without hiding a real one.
    EXPECT_EQ(reference.choice.index.value_or(0), c.index);
  }
}

TEST_F(CommandLineTest, SvgWritesTheChartToTheNamedFile) {
  const std::string svg = Path("chart.svg");
  // Block 1 is named because only that block has the A/B bar looked for below. With a file as the
  // target, nothing may reach the normal output; with "-" the chart goes there instead.
  const auto result = RunKivreport({"svg", report_, "--block", "1", "-o", svg});
  EXPECT_EQ(result.status, kExitSuccess) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_THAT(testing::ReadWholeFile(svg), HasSubstr("<title>A/B - 0.500 s"));
  EXPECT_THAT(RunKivreport({"svg", report_, "-o", "-"}).out,
              HasSubstr("</svg>"));
}

}  // namespace
}  // namespace kivreport
