/*
 * Runs the kivreport command line as a user would: a test writes report files into its folder,
 * hands an argument list to RunKivreport and checks the exit status, output and error text that
 * come back. Cases of one shape sit in a table walked by a loop, with a SCOPED_TRACE to tell which
 * row failed. The fixture writes its two files before each test, one readable and one not, and a
 * test that needs other content writes its own file beside them. A few tests call a function
 * directly instead: NearestName, JobCount, ParseBlockReference, and RunCommandLine where the
 * output stream itself has to fail.
 */
#include "cli/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/argument_names.h"
#include "cli/tool_version.h"
#include "kivreport/support/command_runner.h"
#include "kivreport/support/folder_test.h"
#include "kivreport/support/report_text.h"
#include "read/block_choice.h"
#include "read/input_loading.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using ::testing::HasSubstr;
using test_support::RunKivreport;
using test_support::WriteFile;

// Gives each test a folder holding a two-block report and a file that is
// not a report.
class CommandLineTest : public test_support::FolderTest {
 protected:
  // The base class supplies Path and the folder, so its SetUp has to run before the first file is
  // named.
  void SetUp() override {
    FolderTest::SetUp();
    report_ = Path("report.txt");
    // Both blocks time A, with 1 s in the first and 2 s in the second, so a result shows which
    // block was read. Only the first has a child, B, and it leaves 1 - 0.995 = 0.005 s of A
    // unlisted. Many expected tables below are worked out from these three values, so changing one
    // changes them all.
    WriteFile(report_, BlockText("First", {"  A: 1", "    B: 0.995"}) +
                           BlockText("Second", {"  A: 2"}));
    // Refused at its very first line, which is why the tests look for "notes.txt:1:".
    notReport_ = Path("notes.txt");
    WriteFile(notReport_, "Shopping list\n- milk\n");
  }
  std::string report_;
  std::string notReport_;
};

// ---- Exit statuses ----

TEST_F(CommandLineTest, ExitsWithTheStatusOfWhatWentWrong) {
  // One row per way to go right or wrong. Some rows come in pairs that mark a border: "--block
  // all" is accepted by summary while "--block some" is refused by html, and "--format jsonl"
  // passes only together with "--by input". The summary row with a missing file between two good
  // ones shows that a single bad input is enough for trouble.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  } cases[] = {
      {{"list", report_}, kExitSuccess, ""},
      {{"show", report_, "--block", "1", "--format", "csv"}, kExitSuccess, ""},
      {{}, kExitTrouble, "A subcommand is required"},
      {{"draw", report_}, kExitTrouble, "unknown command \"draw\""},
      {{"show"}, kExitTrouble, "FILE is required"},
      {{"show", report_, "--format", "xml"}, kExitTrouble, "xml"},
      {{"show", report_, "--block", "0"},
       kExitTrouble,
       "--block: expected a whole number from 1, not '0'"},
      {{"show", report_, "--block", "-1"}, kExitTrouble, "not '-1'"},
      {{"show", report_, "--block", "2x"}, kExitTrouble, "not '2x'"},
      {{"show", report_, "--depth", "0"}, kExitTrouble, "from 1, not '0'"},
      {{"show", report_, "--block", "1", "--last"}, kExitTrouble, "excludes"},
      {{"summary", report_, "--block", "3"},
       kExitTrouble,
       "has no block 3 (it has 2; blocks count from 1)"},
      {{"list", Path("missing.txt")},
       kExitTrouble,
       "missing.txt: cannot open: No such file or directory"},
      {{"list", folder_.string()}, kExitTrouble, "is a directory"},
      {{"summary", report_, Path("missing.txt"), report_},
       kExitTrouble,
       "missing.txt: cannot open"},
      {{"summary", report_, "--jobs", "0"},
       kExitTrouble,
       "--jobs: expected a whole number from 1, not '0'"},
      {{"svg", report_}, kExitTrouble, "--output is required"},
      {{"svg", report_, "-o", Path("no/such/dir.svg")},
       kExitTrouble,
       "dir.svg: cannot write"},
      {{"summary", report_, "--format", "yaml"}, kExitTrouble, "yaml"},
      {{"html", report_}, kExitTrouble, "--output is required"},
      {{"html", "-o", Path("page.html")}, kExitTrouble, "no report file given"},
      {{"html", report_, "--block", "3", "-o", Path("page.html")},
       kExitTrouble,
       "has no block 3"},
      {{"html", report_, "--block", "some", "-o", Path("page.html")},
       kExitTrouble,
       "--block"},
      {{"html", report_, "-o", Path("no/such/page.html")},
       kExitTrouble,
       "page.html: cannot write"},
      {{"html", report_, notReport_, "-o", Path("page.html")},
       kExitTrouble,
       "notes.txt:1:"},
      {{"list", notReport_},
       kExitTrouble,
       "notes.txt:1: expected a report header"},
      {{"diff", report_, notReport_}, kExitTrouble, "notes.txt:1:"},
      {{"summary", report_, report_, "--block", "all"}, kExitSuccess, ""},
      {{"summary", report_, "--block", "x"}, kExitTrouble, "'x'"},
      {{"summary", report_, "--format", "xml"}, kExitTrouble, "xml"},
      {{"summary", report_, "--sort", "size"}, kExitTrouble, "size"},
      {{"show", report_, "--format", "hatchet"}, kExitSuccess, ""},
      {{"summary", report_, "--format", "hatchet"}, kExitSuccess, ""},
      {{"summary", report_, "--by", "name", "--format", "csv"},
       kExitSuccess,
       ""},
      {{"summary", report_, "--by", "file"}, kExitTrouble, "file"},
      {{"summary", report_, "--by", "name", "--format", "hatchet"},
       kExitTrouble,
       "cannot be used with --by name"},
      {{"summary", report_, "--by", "name", "--depth", "1"},
       kExitTrouble,
       "--depth cannot be used with --by name"},
      {{"summary", report_, "--by", "name", "--format", "thicket"},
       kExitTrouble,
       "cannot be used with --by name"},
      {{"summary", report_, "--format", "thicket"}, kExitSuccess, ""},
      {{"summary", report_, "--by", "input"}, kExitSuccess, ""},
      {{"summary", report_, "--by", "input", "--format", "jsonl"},
       kExitSuccess,
       ""},
      {{"summary", report_, "--format", "jsonl"},
       kExitTrouble,
       "--format jsonl writes a row per input and call path; it needs --by "
       "input"},
      {{"summary", report_, "--by", "input", "--format", "table"},
       kExitTrouble,
       "not --format table"},
      {{"summary", report_, "--by", "input", "--sort", "self"},
       kExitTrouble,
       "--sort, --depth and --min-share work on merged paths"},
      {{"show", report_, "--min-share", "150"}, kExitTrouble, "--min-share"},
      {{"show", report_, "--depth", "0"}, kExitTrouble, "--depth"},
      {{"diff", report_}, kExitTrouble, "diff takes OLD NEW"},
      {{"diff", report_, report_, report_}, kExitTrouble, "not expected"},
      {{"diff", "--before", report_}, kExitTrouble, "--after"},
      {{"diff", report_, "--before", report_, "--after", report_},
       kExitTrouble,
       "not both"},
      {{"diff", report_, report_, "--min-seconds", "1"},
       kExitTrouble,
       "--fail-above"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const test_support::CommandResult result = RunKivreport(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    // An empty message is part of any text, so the rows that expect success check the status alone
    // and would let a warning pass.
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

// A typo is trouble (2), never the gate's growth (1), and the message names
// what was typed and what it may stand for.
TEST_F(CommandLineTest, NamesAnUnknownCommandOrOptionAndTheNearestOne) {
  // These messages are compared whole, not searched for, so a row also proves that nothing follows
  // its text. The rows that end in a newline are the ones where no suggestion may be added.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"sumary", report_},
       "unknown command \"sumary\", did you mean \"summary\"?"},
      {{"shwo", report_}, "unknown command \"shwo\", did you mean \"show\"?"},
      {{"draw", report_},
       "unknown command \"draw\": the commands are list, show, summary, "
       "diff, svg and html"},
      {{"diff", report_, report_, "--fail-abov", "10"},
       "unknown option \"--fail-abov\" for diff, did you mean "
       "\"--fail-above\"?"},
      {{"diff", report_, report_, "--fail-abov=10"},
       "unknown option \"--fail-abov\" for diff, did you mean "
       "\"--fail-above\"?"},
      {{"summary", report_, "--sotr", "name"},
       "unknown option \"--sotr\" for summary, did you mean \"--sort\"?"},
      // An option of another command, with none near it in this one.
      {{"show", report_, "--fail-above", "5"},
       "unknown option \"--fail-above\" for show\n"},
      {{"show", report_, "-x"}, "unknown option \"-x\" for show\n"},
      {{"--verison"}, "unknown option \"--verison\", did you mean "
                      "\"--version\"?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const test_support::CommandResult result = RunKivreport(c.arguments);
    EXPECT_EQ(result.status, kExitTrouble);
    // The newline is added only where the row does not bring its own, so `unknown option "-x" for
    // show` is not expected to end in two. Because back() needs at least one character, a row must
    // not have an empty message.
    EXPECT_EQ(result.err, "kivreport: error: " + c.message +
                              (c.message.back() == '\n' ? "" : "\n"));
    // A refused command line leaves the output empty, so a script reading it gets no half result.
    EXPECT_EQ(result.out, "");
  }
  // After "--" an argument that starts with a dash is a file.
  const auto file = RunKivreport({"show", "--", "-x.txt"});
  // A refused option would give the same status, so it is the message below that proves -x.txt was
  // taken as a path. The name is relative: the check counts on no such file where the command
  // runs.
  EXPECT_EQ(file.status, kExitTrouble);
  EXPECT_THAT(file.err, HasSubstr("-x.txt: cannot open"));
  // A negative number is a value, which its option's check refuses.
  EXPECT_THAT(
      RunKivreport({"diff", report_, report_, "--fail-above", "-5"}).err,
      HasSubstr("--fail-above: expected a number of 0 or more, not '-5'"));
}

// An empty result means that no name is near enough. One edit is not always enough: "lst" finds
// "list", but "sv" does not find "svg", though each lacks a single letter. "summ" is three letters
// short of "summary" and finds nothing, and "SHOW" shows that capitals do not match small letters.
TEST(NearestName, TakesOnlyANameFewEditsAway) {
  const std::vector<std::string> known = {"list", "show", "svg", "summary"};
  const struct {
    const char* given;
    const char* nearest;
  } cases[] = {
      {"lst", "list"},       {"summray", "summary"}, {"sumary", "summary"},
      {"summaryy", "summary"}, {"SHOW", ""},         {"sv", ""},
      {"summ", ""},          {"xyz", ""},            {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(NearestName(c.given, known), c.nearest);
  }
}

TEST_F(CommandLineTest, HelpNamesEveryCommand) {
  const test_support::CommandResult result = RunKivreport({"--help"});
  EXPECT_EQ(result.status, kExitSuccess);
  // A name counts as found anywhere in the help, even inside a sentence, so this does not prove
  // that it has an entry of its own.
  for (const char* command :
       {"list", "show", "summary", "diff", "svg", "html"}) {
    EXPECT_THAT(result.out, HasSubstr(command));
  }
  // Scripts branch on statuses 1 and 2, so their wording is pinned here, line breaks included.
  EXPECT_THAT(result.out,
              HasSubstr("\n  1  diff --fail-above found growth, and nothing "
                        "else went wrong\n  2  trouble: a bad command line"));
  // OLD and NEW stand in brackets because --before and --after can take their place; their absence
  // is reported by diff itself ("diff takes OLD NEW").
  EXPECT_THAT(RunKivreport({"diff", "--help"}).out,
              HasSubstr("Usage: kivreport diff [OPTIONS] [OLD] [NEW]\n"));
}

// An empty command line is refused for want of a subcommand, so --version has to be answered ahead
// of that check.
TEST_F(CommandLineTest, VersionPrintsTheProjectVersionWithNoCommand) {
  const test_support::CommandResult result = RunKivreport({"--version"});
  EXPECT_EQ(result.status, kExitSuccess) << result.err;
  EXPECT_EQ(result.out, std::string("kivreport ") + kToolVersion + "\n");
  EXPECT_EQ(result.err, "");
}

// ---- Choosing blocks ----

TEST_F(CommandLineTest, UsesTheLastBlockUnlessTold) {
  // The single row for A at 2 s proves that the second block was chosen, since the first would
  // also list B. The bounds 1.999 and 2.001 allow 0.001 s either way around the printed value.
  const auto last = RunKivreport({"show", report_, "--format", "csv"});
  EXPECT_EQ(last.out,
            "path,depth,kind,name,seconds,unaccounted,may_be_parent_self,"
            "unreadable,lower,upper,may_be_low,may_be_high\n"
            "A,1,timer,A,2,0,0,false,1.999,2.001,false,false\n");
  // Asking for the default by name must change nothing.
  EXPECT_EQ(RunKivreport({"show", report_, "--last", "--format", "csv"}).out,
            last.out);
  // The last row is the time that the first block does not list: 1 - 0.995 = 0.005 s. Its upper
  // bound takes both printed values at their extremes, 1.001 - 0.994 = 0.007.
  EXPECT_EQ(
      RunKivreport({"show", report_, "--block", "1", "--format", "csv"}).out,
      "path,depth,kind,name,seconds,unaccounted,may_be_parent_self,"
      "unreadable,lower,upper,may_be_low,may_be_high\n"
      "A,1,timer,A,1,0,0,false,0.999,1.001,false,false\n"
      "A/B,2,timer,B,0.995,0,0,false,0.994,0.996,false,false\n"
      "A/(timers of 1 ms or less),2,hidden,(timers of 1 ms or less),0.005,0,"
      "0.001,false,0,0.007,true,true\n");
}

// The same file serves as both sides: "#1" picks its first block, and the bare path falls back to
// its last. A path missing from the new side shows a dash and a note in place of a ratio, because
// it may have shrunk below what a report lists.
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
            "A/B                         0.995      -   -0.995  "
            "possibly hidden in new\n"
            "A/(timers of 1 ms or less)  0.005      -   -0.005  "
            "possibly hidden in new\n");
}

// ---- Values that cannot be read ----

TEST_F(CommandLineTest, NeverShowsAnUnreadableValueAsATime) {
  // 1.5 written where the decimal point is a two-byte character, of which
  // the stream wrote only the first byte.
  const std::string cut = Path("cut.txt");
  // The literal is split after \xD9 because a hex escape takes in every hex digit that follows,
  // and the 5 would become part of it.
  WriteFile(cut, BlockText("Cut", {"  Solve: 2",
                                   "    Step: 1\xD9"
                                   "5",
                                   "    Step: 0.5"}));
  const auto tree = RunKivreport({"show", cut});
  EXPECT_EQ(tree.status, kExitSuccess) << tree.err;
  // An unreadable value costs a warning, not the status. The damaged line is the fourth of the
  // file: header, rule, Solve, Step.
  EXPECT_THAT(tree.err, HasSubstr("cut.txt:4:"));
  // Without Step's value nothing tells Solve's hidden time, and Step's
  // total may be up to all of Solve.
  EXPECT_EQ(tree.out,
            "2.000  Solve\n"
            "    ?    Step  [value unreadable]\n"
            "0.500    Step\n");
  const nlohmann::json json = nlohmann::json::parse(
      RunKivreport({"show", cut, "--format", "json"}).out);
  // The first child of the root is Solve, and its first child is the Step whose value was cut. The
  // parsed document is const, so operator[] adds nothing: both keys must exist, or the lookup
  // itself is invalid.
  const nlohmann::json& step = json["children"][0]["children"][0];
  // Null together with the flag below keeps a reader from taking the lost value for a time of 0 s.
  EXPECT_EQ(step["seconds"], nullptr);
  EXPECT_EQ(step["unreadable"], true);
  // The seconds and upper fields stay empty, as neither is known. The lower bound is 0.001 because
  // a timer of 1 ms or less would not have been listed at all.
  EXPECT_THAT(RunKivreport({"show", cut, "--format", "csv"}).out,
              HasSubstr("\nSolve/Step,2,timer,Step,,0,0,true,0.001,,true,false\n"));
  // Count includes both Step lines, but the figures use only the readable one: the mean is 0.5 /
  // 1, not 0.5 / 2, and the share is 0.5 of 2 s. The note's limit of 2.001 s is Solve's 2 s plus
  // the 0.001 s allowed for a printed value.
  EXPECT_EQ(
      RunKivreport({"summary", cut}).out,
      "Path        Count  Total s  Self s    Mean s  Min s  Max s   Share  "
      "Note\n"
      "Solve           1   2.000       ?   2.000000  2.000  2.000  100.0%\n"
      "Solve/Step      2   0.500+  0.500+  0.500000  0.500  0.500   25.0%  "
      "1 value unreadable, left out; + may be as much as 2.001 s\n");
  // Compared with itself at a limit of 0, the file shows no growth, so the gate passes. The path
  // with the lost value cannot be judged, though, and the gate has to say so rather than count it
  // as checked.
  const auto gate = RunKivreport({"diff", cut, cut, "--fail-above", "0"});
  EXPECT_EQ(gate.status, kExitSuccess);
  EXPECT_THAT(gate.out, HasSubstr("\nSolve/Step  0.500  0.500    0.000  "
                                  "unreadable\n"));
  EXPECT_THAT(gate.err, HasSubstr("1 path was not checked"));
}

// ---- Regression gate ----

TEST_F(CommandLineTest, FailAboveExitsWithOneOnlyWhenPathsGrew) {
  // The first block as the old side against the bare path as the new one makes A grow from 1 s to
  // 2 s; swapping the two gives a fall, which passes even at a limit of 0.
  const std::string first = report_ + "#1";
  // Both limits are strict: growth of exactly 100% passes "--fail-above 100", and growth of
  // exactly 1 s passes "--min-seconds 1". A skipped file gives 2 even with a limit of 500, which
  // A's growth would not reach, because a verdict on part of the input is no verdict. The statuses
  // are written as plain numbers, so renumbering the constants would fail here.
  const struct {
    std::vector<std::string> arguments;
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
      {{"diff", Path("missing.txt"), report_, "--fail-above", "5",
        "--skip-bad"},
       2,
       "no verdict: 1 file was skipped"},
      {{"diff", "--before", first, Path("missing.txt"), "--after", report_,
        "--fail-above", "500", "--skip-bad"},
       2,
       "no verdict: 1 file was skipped"},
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
    const test_support::CommandResult result = RunKivreport(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.err));
  }
}

TEST_F(CommandLineTest, FailAboveFailsOnlyGrowthThatIsCertain) {
  // The old P's 0.1 s of timers of 1 ms or less may have been more of A, so
  // A's growth from 0.05 to 0.06 s is possible, not certain; a growth from
  // 0.05 to 0.5 s is certain whatever the old hidden time held.
  const std::string before = Path("before.txt");
  // The hidden time is 0.2 - 0.05 - 0.05 = 0.1 s, so A may really have taken up to about 0.15 s. A
  // new value of 0.06 s could then even be a fall, while 0.5 s lies above anything the old side
  // allows.
  WriteFile(before, BlockText("Old", {"  P: 0.2", "    A: 0.05",
                                      "    Unaccounted: 0.05"}));
  // In both rows the children and the unaccounted time add up to P, so the new side hides nothing
  // and all doubt comes from the old one. In the second row P grows too, from 0.2 to 0.6 s, yet
  // P/A has to follow the colon directly, so P may not be listed ahead of it.
  const struct {
    std::vector<std::string> after;
    int status;
    std::string err;
  } cases[] = {
      {{"  P: 0.2", "    A: 0.06", "    Unaccounted: 0.14"},
       0,
       "warning: 1 path may have grown by more than 10% and more than 0 s, "
       "but not for certain"},
      {{"  P: 0.6", "    A: 0.5", "    Unaccounted: 0.1"},
       1,
       "grew by more than 10% and more than 0 s:\n  P/A\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after[1]);
    const std::string after = Path("after.txt");
    WriteFile(after, BlockText("New", c.after));
    const test_support::CommandResult result =
        RunKivreport({"diff", before, after, "--fail-above", "10"});
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.err));
    // Growth that is only possible passes the gate, but the warning must still name the path so
    // that someone can look into it.
    if (c.status == 0) {
      EXPECT_THAT(result.err, HasSubstr("\n  P/A\n"));
    }
  }
}

// ---- Many inputs ----

TEST_F(CommandLineTest, SkipBadReadsTheOtherFilesAndSaysWhatItSkipped) {
  const std::string empty = Path("empty.txt");
  WriteFile(empty, "");
  // One file for each way an input can fail: it cannot be opened, it holds no block, or its first
  // line is not a header.
  const std::vector<std::string> bad = {Path("missing.txt"), empty, notReport_};
  // Every command that reads many files.
  const std::vector<std::vector<std::string>> commands = {
      {"summary"}, {"html", "-o", "-"}};
  // The page is sent to "-" so that it arrives in result.out and can be compared just as the
  // summary is.
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    // The reference run gets report_ twice, matching the two good files that stand around the bad
    // ones below.
    std::vector<std::string> good = command;
    good.push_back(report_);
    good.push_back(report_);
    std::vector<std::string> arguments = command;
    arguments.push_back(report_);
    // The bad files go in the middle, so the last good file is reached only if reading carries on
    // past them.
    arguments.insert(arguments.end(), bad.begin(), bad.end());
    arguments.push_back(report_);
    const auto stopped = RunKivreport(arguments);
    EXPECT_EQ(stopped.status, kExitTrouble);
    EXPECT_THAT(stopped.err, HasSubstr("missing.txt: cannot open"));
    // Nothing is written although the first file was readable: without --skip-bad a result is
    // whole or absent.
    EXPECT_EQ(stopped.out, "");

    arguments.push_back("--skip-bad");
    const auto skipped = RunKivreport(arguments);
    // Skipping still ends in trouble, so a caller that looks only at the status does not take a
    // partial result for a full one.
    EXPECT_EQ(skipped.status, kExitTrouble);
    EXPECT_THAT(skipped.err,
                HasSubstr("skipped: " + bad[0] + ": cannot open"));
    EXPECT_THAT(skipped.err,
                HasSubstr("skipped: " + empty + ": no report block found"));
    EXPECT_THAT(skipped.err, HasSubstr("skipped: " + notReport_ +
                                       ":1: expected a report header"));
    EXPECT_THAT(skipped.err, HasSubstr("3 files were skipped"));
    // The output must equal that of a run which was never given the bad files; what was skipped is
    // told in the error text alone.
    EXPECT_EQ(skipped.out, RunKivreport(good).out);
  }
}

TEST_F(CommandLineTest, GivesTheSameOutputForAnyNumberOfJobs) {
  std::vector<std::string> arguments = {"summary", "--block", "all",
                                        "--format", "json"};
  // A is different in each file, 1 to 40 s, so results put together in the order the threads
  // finish would change the JSON. There are more files than the 16 jobs tried below.
  for (int i = 0; i < 40; ++i) {
    const std::string path = Path("rank-" + std::to_string(i) + ".txt");
    WriteFile(path, BlockText("Run", {"  A: " + std::to_string(i + 1),
                                      "    B: 0.5", "  C: 0.25"}));
    arguments.push_back(path);
  }
  // The value of --jobs goes last so that the loop below can replace it through arguments.back().
  arguments.push_back("--jobs");
  arguments.push_back("1");
  const auto one = RunKivreport(arguments);
  // Without this stop, runs that all failed with empty output would compare as equal.
  ASSERT_EQ(one.status, kExitSuccess) << one.err;
  for (const char* jobs : {"3", "16"}) {
    arguments.back() = jobs;
    EXPECT_EQ(RunKivreport(arguments).out, one.out) << jobs << " jobs";
  }
}

// A --jobs beyond the cores only makes threads take turns, each holding
// memory: 20,000 took seconds and 1,000,000 could not start.
TEST(JobCount, NeverExceedsTheCoresTheProcessMayRunOn) {
  // The number of cores depends on the machine, so the test fixes no figure: it takes what the
  // default options give and expects a million jobs to be cut down to the same count.
  const std::size_t cores = JobCount(InputOptions{});
  EXPECT_GE(cores, 1u);
  InputOptions many;
  many.jobs = 1000000;
  EXPECT_EQ(JobCount(many), cores);
  InputOptions one;
  // One job is within the limit on any machine, so it has to come back unchanged, not raised to
  // the number of cores.
  one.jobs = 1;
  EXPECT_EQ(JobCount(one), 1u);
}

// Several processes appending to one file: the blocks before the first
// mixed line are listed, and the rest is refused with advice.
TEST_F(CommandLineTest, ListShowsTheBlocksBeforeLinesOfSeveralWriters) {
  const std::string mixed = Path("mixed.txt");
  std::string text = BlockText("Rank 0", {"  A: 1"});
  text += "Rank 1    Tue Dec 22 16:03:34 2026\n" + std::string(35, '-') +
          "\n  A: 1\nRank 2    Tue Dec 22 16:03:34 2026\n  B: 1\n";
  WriteFile(mixed, text);
  const auto result = RunKivreport({"list", mixed});
  // The command prints what it could read and still reports trouble, so both the output and the
  // status are checked.
  EXPECT_EQ(result.status, kExitTrouble);
  EXPECT_THAT(result.out, HasSubstr("Rank 0"));
  EXPECT_THAT(result.out, ::testing::Not(HasSubstr("Rank 1")));
  EXPECT_THAT(result.err, HasSubstr("mixed.txt:11: expected a rule of "
                                    "hyphens after the header on line 10"));
  EXPECT_THAT(result.err, HasSubstr("write one report file per process"));
  // By default show takes the last block, and which one that is cannot be told once reading has
  // stopped.
  EXPECT_EQ(RunKivreport({"show", mixed}).status, kExitTrouble);
}

// A stream that takes nothing, as a full disk or a closed pipe does.
class FailingBuffer : public std::streambuf {
 protected:
  // The buffer sets no put area, so a character written singly comes straight here; returning eof
  // makes the stream set its badbit.
  int overflow(int) override { return traits_type::eof(); }
  // Text written in bulk comes here, and a count of 0 is a short write, which fails the stream as
  // well. sync is not overridden and still reports success, so the failure shows in the writes,
  // not in a flush of an untouched stream.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(CommandLineTest, SaysWhenTheOutputCannotBeWritten) {
  // The argument lists below hold bare pointers into this string, so it has to outlive them and
  // stay unchanged.
  const std::string path = report_;
  // The help and the version are output too.
  const std::vector<std::vector<const char*>> runs = {
      {"kivreport", "show", path.c_str()},
      {"kivreport", "--help"},
      {"kivreport", "--version"},
      {"kivreport", "diff", "--help"},
  };
  for (const std::vector<const char*>& argv : runs) {
    SCOPED_TRACE(argv[1]);
    // A stream that has failed stays failed, so each run gets a new one. The buffer is declared
    // first because the stream keeps a pointer to it and must be destroyed before it.
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    // Called directly so that the test can hand in its own output stream. The list has no null
    // pointer after its last argument, so the callee has to go by the count.
    EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out,
                             err),
              kExitTrouble);
    EXPECT_THAT(err.str(),
                HasSubstr("kivreport: error: cannot write the output"));
  }
}

TEST_F(CommandLineTest, SummaryMergesEveryFileAndBlockGiven) {
  const std::string other = Path("other.txt");
  WriteFile(other, BlockText("Third", {"  A: 4", "  C: 1"}));
  const auto result = RunKivreport(
      {"summary", report_, other, "--block", "all", "--format", "json"});
  ASSERT_EQ(result.status, kExitSuccess) << result.err;
  const nlohmann::json json = nlohmann::json::parse(result.out);
  // Two blocks of report.txt and one of other.txt. The test stops here on a mismatch because the
  // lines below index into the array.
  ASSERT_EQ(json["inputs"].size(), 3u);
  EXPECT_EQ(json["inputs"][0]["title"], "First");
  EXPECT_EQ(json["inputs"][2]["file"], other);
  // Blocks are numbered within their own file: the third input is block 1 of other.txt, not block
  // 3.
  EXPECT_EQ(json["inputs"][2]["block"], 1);
  const nlohmann::json& a = json["rows"][0];
  EXPECT_EQ(a["path"], nlohmann::json({"A"}));
  // "files" counts inputs, so the two blocks of report.txt count twice and the result is 3 from
  // two files.
  EXPECT_EQ(a["files"], 3);
  // The values keep the order of the arguments and, within a file, that of its blocks.
  EXPECT_EQ(a["per_input"], nlohmann::json({1, 2, 4}));
  // JSON numbers carry 12 significant digits.
  EXPECT_NEAR(a["over_inputs"]["imbalance"], 4.0 / (7.0 / 3.0), 1e-11);
  EXPECT_EQ(a["over_inputs"]["max_input"]["file"], other);

  // Without --block, each file gives its last block.
  const auto last =
      RunKivreport({"summary", report_, other, "--format", "csv"});
  // A appears 2 times: 2 s from the last block of report.txt and 4 s from other.txt, giving a
  // total of 6, a mean of 3, and 2 and 4 as extremes. The 1 s of the first block must not enter.
  EXPECT_THAT(last.out, HasSubstr("\nA,1,timer,A,2,6,6,3,2,4,"));
}

TEST_F(CommandLineTest, DiffComparesTwoSetsOfFiles) {
  const std::string slow = Path("slow.txt");
  WriteFile(slow, BlockText("Slow", {"  A: 5"}));
  // Each side shows the mean over its inputs. The old A is (1 + 2) / 2 = 1.5 s, hence the ratio 5
  // / 1.5 = 3.333. An input that lacks a path counts as 0 for it: B is 0.995 / 2, printed as
  // 0.498, although its "Old files" is 1.
  const auto result = RunKivreport(
      {"diff", "--before", report_ + "#1", report_, "--after", slow});
  EXPECT_EQ(result.status, kExitSuccess) << result.err;
  EXPECT_EQ(result.out,
            "Path                        Old s  New s  Delta s  "
            "                 Ratio  Old files  New files\n"
            "A                           1.500  5.000   +3.500  "
            "                3.333x          2          1\n"
            "A/B                         0.498      -   -0.498  "
            "possibly hidden in new          1          0\n"
            "A/(timers of 1 ms or less)  0.003      -   -0.003  "
            "possibly hidden in new          1          0\n");
}

// Whatever does not end in a hash and a number after a nonempty path is left whole as the path:
// "run#x", "run.txt#", and "#3", which has nothing before its hash. In "a#1#12" only the last hash
// splits, so "a#1" stays as the path.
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
    // Blocks count from 1, so 0 is free to stand for an absent index in the table.
    EXPECT_EQ(reference.choice.index.value_or(0), c.index);
  }
}

TEST_F(CommandLineTest, SvgWritesTheChartToTheNamedFile) {
  const std::string svg = Path("chart.svg");
  // The first block is asked for by number because only it holds A/B, the path looked for in the
  // chart.
  const auto result = RunKivreport({"svg", report_, "--block", "1", "-o", svg});
  EXPECT_EQ(result.status, kExitSuccess) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_THAT(test_support::ReadWholeFile(svg), HasSubstr("<title>A/B - 0.995 s"));
  // With "-" the chart goes to the output, where a named file leaves the output empty.
  EXPECT_THAT(RunKivreport({"svg", report_, "-o", "-"}).out,
              HasSubstr("</svg>"));
}

}  // namespace
}  // namespace kivreport
