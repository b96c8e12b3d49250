// The inputs a command reads (files, directories, standard input, lists of
// names, each file once) and the outputs it writes with -o.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_context.h"
#include "cli/exit_status.h"
#include "kivreport/support/command_runner.h"
#include "kivreport/support/folder_test.h"
#include "kivreport/support/report_text.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::ReadWholeFile;
using test_support::RunKivreport;
using test_support::WriteFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes one-timer reports into the test's folder, runs commands on them and can put one of those
// files behind standard input. That redirection belongs to the whole process, not to the fixture
// object, so TearDown has to undo it or the next test would start with this one's file.
class InputsAndOutputsTest : public test_support::FolderTest {
 protected:
  // The reopening comes before the base class's part, so stdin no longer holds a file of the
  // test's folder by the time FolderTest tears down.
  void TearDown() override {
    // Standard input back to nothing, for the tests that gave it a file.
    if (std::freopen("/dev/null", "rb", stdin) == nullptr) std::clearerr(stdin);
    FolderTest::TearDown();
  }
  // A report whose one timer takes `seconds`.
  std::string Report(const std::string& leaf, const std::string& seconds) {
    // The text of `seconds` goes into the timer line as it stands: "2" gives "  A: 2". With one
    // timer a file, the total of a merge is the plain sum of these numbers.
    WriteFile(Path(leaf), BlockText("Run", {"  A: " + seconds}));
    return Path(leaf);
  }
  // Each call starts the file from its first byte, so a test calls this again before another run
  // that is to read it. A failed ASSERT leaves only this function; the test itself goes on.
  void StandardInputFrom(const std::string& path) {
    ASSERT_NE(std::freopen(path.c_str(), "rb", stdin), nullptr);
    // std::cin, which reads a list of files, may be at the end of the
    // last one.
    std::cin.clear();
  }

  // The files of the inputs of `summary --format json` over `arguments`.
  std::vector<std::string> SummaryInputs(std::vector<std::string> arguments) {
    // The vector is a copy, so the caller's list stays as it was. {a, "--files-from", list}
    // becomes summary a --files-from list --format json.
    arguments.insert(arguments.begin(), "summary");
    arguments.insert(arguments.end(), {"--format", "json"});
    const auto result = RunKivreport(arguments);
    EXPECT_EQ(result.status, kExitSuccess) << result.err;
    std::vector<std::string> files;
    // An ASSERT cannot stand in a function that returns a value. Returning here keeps the parser,
    // which throws on text that is not JSON, away from the output of a failed run.
    if (result.status != kExitSuccess) return files;
    const nlohmann::json json = nlohmann::json::parse(result.out);
    // The order of the array is kept, so ElementsAre in the tests checks the order of reading as
    // well as the set of files.
    for (const auto& input : json["inputs"]) {
      files.push_back(input["file"]);
    }
    return files;
  }
};

// ---- Inputs ----

TEST_F(InputsAndOutputsTest, ADirectoryReadsItsRegularFilesInByteOrder) {
  const std::string ranks = Path("ranks");
  std::filesystem::create_directories(ranks + "/sub");
  // Byte order puts 'B' (0x42) before 'a' (0x61) and 'b' (0x62), and the two-byte letter, which
  // begins with 0xC3, last. Compared as signed characters, 0xC3 would be negative and come first.
  // The files are created in a different order from the one expected.
  for (const char* name : {"b.txt", "B.txt", "a.txt", "\xc3\xa9.txt"}) {
    Report(std::string("ranks/") + name, "1");
  }
  // This one is missing from the lists expected below: a directory gives its own files, not those
  // of its subdirectories.
  Report("ranks/sub/deeper.txt", "1");
  EXPECT_THAT(SummaryInputs({ranks}),
              ElementsAre(ranks + "/B.txt", ranks + "/a.txt", ranks + "/b.txt",
                          ranks + "/\xc3\xa9.txt"));
  // A trailing slash gives the same names.
  EXPECT_THAT(SummaryInputs({ranks + "/"}),
              ElementsAre(ranks + "/B.txt", ranks + "/a.txt", ranks + "/b.txt",
                          ranks + "/\xc3\xa9.txt"));

  // A name from a directory is shown escaped in a table.
  const std::string odd = Report("ranks/z\x1b[2J.txt", "5");
  const auto table = RunKivreport({"summary", ranks});
  EXPECT_THAT(table.out, HasSubstr("z\\x1b[2J.txt"));
  // Finding the escaped name is not enough: a raw escape byte anywhere else in the table would
  // still act on the terminal.
  EXPECT_EQ(table.out.find('\x1b'), std::string::npos);

  std::filesystem::create_directories(Path("empty"));
  const auto empty = RunKivreport({"summary", Path("empty")});
  EXPECT_EQ(empty.status, kExitTrouble);
  EXPECT_THAT(empty.err, HasSubstr("empty: the directory holds no regular "
                                   "file"));
}

// The same file twice doubled every figure of the merge.
TEST_F(InputsAndOutputsTest, ReadsAFileNamedTwiceOnceAndSaysSo) {
  const std::string a = Report("a.txt", "1");
  const std::string b = Report("b.txt", "2");
  std::filesystem::create_symlink(a, Path("link.txt"));
  std::filesystem::create_directories(Path("dir"));
  // A hard link has a path of its own that resolves to nothing else, so comparing resolved paths
  // would find link.txt and the dotted name but miss this one. It is also reached through its
  // directory rather than named.
  std::filesystem::create_hard_link(b, Path("dir/b-again.txt"));
  const std::string dotted = folder_.string() + "/./a.txt";
  const auto result = RunKivreport({"summary", a, b, dotted, Path("link.txt"),
                                    Path("dir"), "--format", "json"});
  ASSERT_EQ(result.status, kExitSuccess) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["inputs"].size(), 2u);
  // a and b once each give 1 + 2 = 3. Counting all five ways to reach them would give 1 + 2 + 1 +
  // 1 + 2 = 7.
  EXPECT_EQ(json["total"], 3.0);
  EXPECT_THAT(result.err,
              HasSubstr("warning: " + dotted + ": is the same file as '" + a +
                        "', given before; it is read once"));
  EXPECT_THAT(result.err, HasSubstr("warning: " + Path("link.txt") +
                                    ": is the same file as '" + a + "'"));
  EXPECT_THAT(result.err, HasSubstr("warning: " + Path("dir/b-again.txt") +
                                    ": is the same file as '" + b + "'"));

  // Two blocks of one file are two inputs.
  WriteFile(Path("two.txt"),
            BlockText("One", {"  A: 1"}) + BlockText("Two", {"  A: 2"}));
  // What makes an input a repeat is the file together with its block: of #1, #2 and #1 again, two
  // inputs are left and the second #1 draws the warning.
  const auto blocks =
      RunKivreport({"diff", "--before", Path("two.txt#1"), Path("two.txt#2"),
                    Path("two.txt#1"), "--after", a, "--format", "json"});
  ASSERT_EQ(blocks.status, kExitSuccess) << blocks.err;
  EXPECT_EQ(nlohmann::json::parse(blocks.out)["old"]["inputs"].size(), 2u);
  EXPECT_THAT(blocks.err,
              HasSubstr(Path("two.txt#1") + ": is the same file as"));
}

TEST_F(InputsAndOutputsTest, ReadsStandardInputOnce) {
  const std::string a = Report("a.txt", "1");
  StandardInputFrom(a);
  const auto shown = RunKivreport({"show", "-"});
  EXPECT_EQ(shown.status, kExitSuccess) << shown.err;
  // Equal output also means that `show` does not print where the report came from.
  EXPECT_EQ(shown.out, RunKivreport({"show", a}).out);

  // The run above has read the file, so it is opened afresh.
  StandardInputFrom(a);
  EXPECT_THAT(SummaryInputs({"-", Report("b.txt", "2")}),
              ElementsAre("-", Path("b.txt")));

  // The ways to ask for standard input twice: as two inputs, as an input and the list of files,
  // with another file in between, and across the two sides of a diff.
  const struct {
    std::vector<std::string> arguments;
  } twice[] = {{{"summary", "-", "-"}},
               {{"summary", "-", "--files-from", "-"}},
               {{"html", "-", a, "-", "-o", Path("page.html")}},
               {{"diff", "-", "-"}},
               {{"diff", "--before", a, "-", "--after", "-"}}};
  // Standard input is not reopened between the cases, so the refusal must not depend on what is
  // left there to read.
  for (const auto& c : twice) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const auto result = RunKivreport(c.arguments);
    EXPECT_EQ(result.status, kExitTrouble);
    EXPECT_THAT(result.err, HasSubstr("standard input ('-') can be read only "
                                      "once"));
  }

  WriteFile(Path("notes.txt"), "not a report\n");
  StandardInputFrom(Path("notes.txt"));
  const auto bad = RunKivreport({"list", "-"});
  EXPECT_EQ(bad.status, kExitTrouble);
  // Messages call it "(standard input)", with a line number as for a file, while the JSON inputs
  // above keep the "-" that was given.
  EXPECT_THAT(bad.err, HasSubstr("(standard input):1: expected a report "
                                 "header"));
}

// A run of many ranks has more names than a command line holds.
TEST_F(InputsAndOutputsTest, FilesFromReadsOneNameALine) {
  const std::string a = Report("a.txt", "1");
  const std::string b = Report("b.txt", "2");
  // The space shows that a list is split at line ends, not at blanks.
  const std::string c = Report("c d.txt", "3");
  // The empty line is skipped, and the directory stands for its files just as it does on the
  // command line.
  WriteFile(Path("list"), b + "\n\n" + c + "\n" + Path("ranks") + "\n");
  std::filesystem::create_directories(Path("ranks"));
  Report("ranks/r0.txt", "4");
  EXPECT_THAT(SummaryInputs({a, "--files-from", Path("list")}),
              ElementsAre(a, b, c, Path("ranks/r0.txt")));

  StandardInputFrom(Path("list"));
  EXPECT_THAT(SummaryInputs({"--files-from", "-"}),
              ElementsAre(b, c, Path("ranks/r0.txt")));

  // A list written on Windows: each CR goes with its line end.
  WriteFile(Path("crlf-list"), a + "\r\n" + b + "\r\n\r\n");
  // The last line holds a CR alone. Once that is dropped the line is blank and skipped; otherwise
  // it would be taken for a file name.
  EXPECT_THAT(SummaryInputs({"--files-from", Path("crlf-list")}),
              ElementsAre(a, b));

  // A list on standard input that names '-' reads standard input twice, as
  // a second '-' does, and is refused the same way.
  WriteFile(Path("dash-list"), a + "\n-\n");
  StandardInputFrom(Path("dash-list"));
  const auto dash = RunKivreport({"summary", "--files-from", "-"});
  EXPECT_EQ(dash.status, kExitTrouble);
  EXPECT_THAT(dash.err, HasSubstr("standard input ('-') can be read only "
                                  "once: it holds the list of files"));
  EXPECT_EQ(dash.status, RunKivreport({"summary", "-", "-"}).status);

  const auto missing =
      RunKivreport({"summary", "--files-from", Path("no-list")});
  EXPECT_EQ(missing.status, kExitTrouble);
  EXPECT_THAT(missing.err, HasSubstr("no-list: cannot read the list of files"));
  // This list can be read but names nothing, which is a different error from a list that cannot be
  // opened.
  WriteFile(Path("empty-list"), "\n");
  const auto none =
      RunKivreport({"summary", "--files-from", Path("empty-list")});
  EXPECT_EQ(none.status, kExitTrouble);
  EXPECT_THAT(none.err, HasSubstr("no report file given"));
}

// ---- Outputs ----

TEST_F(InputsAndOutputsTest, RefusesAnOutputThatIsAnInput) {
  const std::string a = Report("a.txt", "1");
  std::filesystem::create_directories(Path("ranks"));
  const std::string rank = Report("ranks/r0.txt", "2");
  std::filesystem::create_symlink(a, Path("link.txt"));
  const std::string list = Path("list");
  WriteFile(list, a + "\n");
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    // The file behind standard input, when it is one.
    std::string standardInput;
    // How the message refers to the input: by the name it was given or found under, not by the one
    // after -o. With -o link.txt it still says a.txt.
    std::string named;
  } cases[] = {
      {{"svg", a, "-o", a}, a, "", "('" + a + "')"},
      {{"svg", a, "-o", Path("link.txt")}, a, "", "('" + a + "')"},
      {{"html", Path("ranks"), "-o", rank}, rank, "", "('" + rank + "')"},
      {{"html", Path("b.txt"), a, "-o", folder_.string() + "/./a.txt"},
       a,
       "",
       "('" + a + "')"},
      // `kivreport html - -o a.txt < a.txt`
      {{"html", "-", "-o", a}, a, a, "(standard input, '-')"},
      {{"svg", "-", "-o", a}, a, a, "(standard input, '-')"},
      // The list of files is read too.
      {{"html", "--files-from", "-", "-o", list},
       list,
       list,
       "(standard input, '-')"},
      {{"html", "--files-from", list, "-o", list}, list, "", "('" + list + "')"},
  };
  // The case that lists b.txt, which this test does not create, must still get the refusal about
  // its output.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    if (!c.standardInput.empty()) StandardInputFrom(c.standardInput);
    // Opening a file for writing empties it, so the message alone proves little; the bytes before
    // and after the run have to match.
    const std::string before = ReadWholeFile(c.input);
    const auto result = RunKivreport(c.arguments);
    EXPECT_EQ(result.status, kExitTrouble);
    EXPECT_THAT(result.err, HasSubstr(": is an input " + c.named +
                                      "; writing it would empty it"));
    EXPECT_EQ(ReadWholeFile(c.input), before);
  }
  // A new file beside the inputs is fine, from standard input too.
  EXPECT_EQ(
      RunKivreport({"html", Path("ranks"), "-o", Path("page.html")}).status,
      kExitSuccess);
  StandardInputFrom(a);
  EXPECT_EQ(RunKivreport({"svg", "-", "-o", Path("chart.svg")}).status,
            kExitSuccess);
}

// A line feed in a file name must not start a line of stderr that reads as
// a message of its own: names are escaped as the tables show them.
TEST_F(InputsAndOutputsTest, EscapesNamesInMessages) {
  const std::string a = Report("a.txt", "1");
  std::filesystem::create_symlink(a, Path("l\nink.txt"));
  WriteFile(Path("x\x1b[2J.txt"), "not a report\n");
  const std::string blockText = BlockText("Run", {"  A: 1"});
  // Without its rule of '=': cut short.
  WriteFile(Path("cut\n.txt"), blockText.substr(0, blockText.find("  A: 1")) +
                                    "  A: 1\n");
  // One case for each kind of message that carries a name: errors on inputs and outputs, warnings,
  // skipped files and a withheld verdict. `shown` has a backslash and an n where the name has a
  // line feed.
  const struct {
    std::vector<std::string> arguments;
    std::string shown;
  } cases[] = {
      {{"summary", a, Path("miss\ning.txt")},
       "error: " + Path("miss\\ning.txt") + ": cannot open"},
      {{"summary", a, Path("l\nink.txt")},
       "warning: " + Path("l\\nink.txt") + ": is the same file as"},
      {{"list", Path("x\x1b[2J.txt")},
       "error: " + Path("x\\x1b[2J.txt") + ":1: expected a report header"},
      {{"summary", a, Path("x\x1b[2J.txt"), "--skip-bad"},
       "skipped: " + Path("x\\x1b[2J.txt") + ":1:"},
      {{"html", a, "-o", Path("no\nsuch/page.html")},
       "error: " + Path("no\\nsuch/page.html") + ": cannot write"},
      {{"diff", a, Path("cut\n.txt"), "--fail-above", "5"},
       "no verdict: " + Path("cut\\n.txt") + "#1 is cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const auto result = RunKivreport(c.arguments);
    EXPECT_THAT(result.err, HasSubstr(c.shown));
    // This splits at real line feeds. Unescaped, "miss\ning.txt" would leave a second line
    // starting with "ing.txt", without the prefix.
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_THAT(line, ::testing::StartsWith("kivreport: "));
      EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }
  }
}

TEST_F(InputsAndOutputsTest, RemovesAnOutputThatFailsPartOfTheWay) {
  std::ostringstream out, err;
  // WriteOutput is called directly, since the cases need a writer that fails at a chosen point.
  CommandContext context(out, err);
  const std::string page = Path("page.html");
  const struct {
    const char* what;
    void (*write)(std::ostream&);
  } cases[] = {
      {"the stream fails",
       [](std::ostream& file) {
         file << "<html>";
         // Nothing is thrown here, so WriteOutput has to look at the state of the stream after the
         // writer returns.
         file.setstate(std::ios::badbit);
       }},
      {"the writer throws",
       [](std::ostream& file) {
         // The flush hands the first bytes to the file before the exception, so that a partly
         // written page is there to remove.
         file << "<html>" << std::flush;
         throw std::runtime_error("out of room");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, because the case before removed it. After a failure neither the
    // older page nor a part of the new one may be left.
    WriteFile(page, "an older page");
    EXPECT_ANY_THROW(context.WriteOutput(page, c.write));
    EXPECT_FALSE(std::filesystem::exists(page));
  }
  // Where this device exists, each write to it fails as on a full disk, which tests the same path
  // through a whole command.
  if (std::filesystem::exists("/dev/full")) {
    const auto full =
        RunKivreport({"svg", Report("a.txt", "1"), "-o", "/dev/full"});
    EXPECT_EQ(full.status, kExitTrouble);
    EXPECT_THAT(full.err, HasSubstr("/dev/full: cannot write: No space left "
                                    "on device"));
    // Removing a failed output must stop short of devices: a user with the rights to do so would
    // otherwise delete /dev/full itself.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  }
}

}  // namespace
}  // namespace kivreport
