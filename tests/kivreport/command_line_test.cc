#include "command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("kivreport-" + std::to_string(getpid()) + "-" + info->name());
    std::filesystem::create_directories(folder_);
    report_ = Path("report.txt");
    WriteFile(report_, BlockText("First", {"  A: 1", "    B: 0.5"}) +
                           BlockText("Second", {"  A: 2"}));
    notReport_ = Path("notes.txt");
    WriteFile(notReport_, "Shopping list\n- milk\n");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& leaf) const {
    return (folder_ / leaf).string();
  }

  std::filesystem::path folder_;
  std::string report_;
  std::string notReport_;
};

// ---- Exit statuses ----

TEST_F(CommandLineTest, ExitsWithTheStatusOfWhatWentWrong) {
  const struct {
    std::vector<std::string> arguments;
    int status;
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const testing::CommandResult result = RunKivreport(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

TEST_F(CommandLineTest, HelpNamesEveryCommand) {
  const testing::CommandResult result = RunKivreport({"--help"});
  EXPECT_EQ(result.status, kExitSuccess);
  for (const char* command :
       {"list", "show", "summary", "diff", "svg", "html"}) {
    EXPECT_THAT(result.out, HasSubstr(command));
  }
}

// ---- Choosing blocks ----

TEST_F(CommandLineTest, UsesTheLastBlockUnlessTold) {
  const auto last = RunKivreport({"show", report_, "--format", "csv"});
  EXPECT_EQ(last.out,
            "path,depth,kind,name,seconds,unaccounted,may_be_parent_self\n"
            "A,1,timer,A,2,0,0\n");
  EXPECT_EQ(RunKivreport({"show", report_, "--last", "--format", "csv"}).out,
            last.out);
  EXPECT_EQ(
      RunKivreport({"show", report_, "--block", "1", "--format", "csv"}).out,
      "path,depth,kind,name,seconds,unaccounted,may_be_parent_self\n"
      "A,1,timer,A,1,0,0\n"
      "A/B,2,timer,B,0.5,0,0\n"
      "A/(timers of 1 ms or less),2,hidden,(timers of 1 ms or less),0.5,0,"
      "0.001\n");
}

TEST_F(CommandLineTest, DiffTakesABlockAfterAHash) {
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

TEST(ParseBlockReference, SplitsOnlyAPositiveNumberAfterTheLastHash) {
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
    EXPECT_EQ(reference.choice.index.value_or(0), c.index);
  }
}

TEST_F(CommandLineTest, SvgWritesTheChartToTheNamedFile) {
  const std::string svg = Path("chart.svg");
  const auto result = RunKivreport({"svg", report_, "--block", "1", "-o", svg});
  EXPECT_EQ(result.status, kExitSuccess) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_THAT(testing::ReadWholeFile(svg), HasSubstr("<title>A/B - 0.500 s"));
  EXPECT_THAT(RunKivreport({"svg", report_, "-o", "-"}).out,
              HasSubstr("</svg>"));
}

}  // namespace
}  // namespace kivreport
