// --decimal-mark and --warnings, and which warnings each command gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kivreport/support/command_runner.h"
#include "kivreport/support/folder_test.h"
#include "kivreport/support/report_text.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::RunKivreport;
using test_support::WriteFile;
using ::testing::HasSubstr;
using ::testing::Not;

using ReadingOptionsTest = test_support::FolderTest;

// Runs whole kivreport commands on small report files built as text, and checks the exit status
// and both output streams. The first test changes how a value's mark is read, the second which
// block's warnings come out, the third how many of one kind are listed. Each writes its files
// before running a command, and the later two reuse the same files for a second command to show
// the contrast.
TEST_F(ReadingOptionsTest, ReadsValuesByTheDecimalMarkAsked) {
  const std::string path = Path("run.txt");
  WriteFile(path, BlockText("Run", {"  Read: 1.234", "  Solve: 2.345"}));
  const struct {
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
      // A finished report in the classic locale: read as it is, no word.
      {{}, "1.234  Read\n2.345  Solve\n"},
      {{"--decimal-mark", "auto"}, "1.234  Read\n2.345  Solve\n"},
      {{"--decimal-mark", "."}, "1.234  Read\n2.345  Solve\n"},
      {{"--decimal-mark", ","}, "1234.000  Read\n2345.000  Solve\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"show", path};
    // The options go after the path; the first case adds none and so tests the default.
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const test_support::CommandResult result = RunKivreport(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
    // Even with ',' as the mark, where the '.' of 1.234 groups digits and the value becomes 1234
    // s, nothing is warned: the user has decided the reading.
    EXPECT_EQ(result.err, "");
  }
  const test_support::CommandResult wrong =
      RunKivreport({"summary", path, "--decimal-mark", ";"});
  EXPECT_NE(wrong.status, 0);
  EXPECT_THAT(wrong.err, HasSubstr("--decimal-mark"));
}

TEST_F(ReadingOptionsTest, ShowGivesTheWarningsOfItsBlockOnly) {
  const std::string path = Path("run.txt");
  // Block 1 was written while a timer ran; block 2 holds a ',' that no
  // other value decides.
  WriteFile(path, BlockText("One", {"    A: 1"}) +
                      BlockText("Two", {"  B: 1,234"}));
  const test_support::CommandResult first =
      RunKivreport({"show", path, "--block", "1"});
  EXPECT_THAT(first.err, HasSubstr("block 'One' was written while timers ran"));
  EXPECT_THAT(first.err, Not(HasSubstr("1,234")));
  // Without --block, show takes the last block, so block 1's warning must be absent here. The 9
  // counts lines from the start of the file, not of the block.
  const test_support::CommandResult last = RunKivreport({"show", path});
  EXPECT_THAT(last.err, Not(HasSubstr("block 'One'")));
  EXPECT_THAT(last.err, HasSubstr(path + ":9: the value '1,234' is read as "
                                         "1234 s"));
  // list reads every block, and gives every warning.
  const test_support::CommandResult list = RunKivreport({"list", path});
  EXPECT_THAT(list.err, HasSubstr("block 'One'"));
  EXPECT_THAT(list.err, HasSubstr("1,234"));
}

TEST_F(ReadingOptionsTest, CountsTheWarningsOfOneKindOverManyFiles) {
  std::vector<std::string> files;
  for (int rank = 0; rank < 6; ++rank) {
    files.push_back(Path("rank" + std::to_string(rank) + ".txt"));
    WriteFile(files.back(), BlockText("Run", {"    Step: 0.5"}));
  }
  std::vector<std::string> arguments = {"summary"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const test_support::CommandResult first = RunKivreport(arguments);
  EXPECT_EQ(first.status, 0);
  EXPECT_THAT(first.err, HasSubstr(files[2] + ":1: block 'Run'"));
  // The file's place still appears in the counting line, so the text sought runs on to "block
  // 'Run'", which only a listed warning has.
  EXPECT_THAT(first.err, Not(HasSubstr(files[3] + ":1: block 'Run'")));
  // Six files give six warnings: ranks 0 to 2 are listed, and the other three are counted with
  // their places.
  EXPECT_THAT(first.err,
              HasSubstr("kivreport: warning: 3 more warnings about blocks "
                        "written while timers ran, from " +
                        files[3] + ":1, " + files[4] + ":1, " + files[5] +
                        ":1; --warnings all lists each\n"));
  arguments.push_back("--warnings");
  arguments.push_back("all");
  const test_support::CommandResult all = RunKivreport(arguments);
  EXPECT_THAT(all.err, HasSubstr(files[5] + ":1: block 'Run'"));
  EXPECT_THAT(all.err, Not(HasSubstr("more warnings")));
}

}  // namespace
}  // namespace kivreport
