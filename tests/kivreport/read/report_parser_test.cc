/*
 * Feeds small report texts to the parser and checks the trees, line numbers, warnings and errors
 * that come back. Most tests build a block with BlockText, or write it by hand where it must be
 * damaged, parse it with ParseOrFail and compare the tree in the text form of TreeLines. Damage
 * that the parser can work around shows up as a warning beside the blocks, and input it cannot
 * trust as a ParseError with a line number. ParseReport, tested last, returns such an error
 * together with the blocks completed before it.
 */
#include "read/report_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivreport/support/report_text.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using test_support::ParseOrFail;
using test_support::TreeLines;
using test_support::WithCrLf;

// ---- Tree rebuilding ----

struct TreeCase {
  const char* what;
  // The listing lines as written, with their indentation: two spaces for a timer at the top and
  // two more for each level below.
  std::vector<std::string> listing;
  // The expected tree, one string per entry: two spaces per level below the top, then
  // name=seconds. "u=" gives the Unaccounted time folded into its parent, and "*" marks a
  // placeholder, whose time is the sum of its children, as in 0.5 + 0.25 = 0.75.
  std::vector<std::string> tree;
};

// Indentation gives depth and name together: three spaces before X are depth 1 and the name " X".
// A blank line adds one space to the line after it, so "    Phase" counts five spaces and becomes
// " Phase" at depth 2. Missing levels share a single placeholder, however many there are; the row
// with two million spaces would not be practical with an entry per level.
TEST(ParseReportText, RebuildsTreesFromListings) {
  // Two rows differ by a final "  B: 1" alone. With it, nothing can still have been running below
  // A, so "Unaccounted" is a timer that holds X. Without it, a running timer may hold X, and the 2
  // s are A's own unaccounted time.
  const TreeCase cases[] = {
      {"nested timers with unaccounted lines",
       {"  Setup: 1.5", "    Mesh: 1.2", "    Unaccounted: 0.3", "  Solve: 4",
        "    Assemble: 1.5", "      Elements: 1", "      Unaccounted: 0.5",
        "    Factor: 2", "      Pivot: 1.5", "      Unaccounted: 0.5",
        "    Unaccounted: 0.5", "  Write: 0.25"},
       {"Setup=1.5 u=0.3", "  Mesh=1.2", "Solve=4 u=0.5",
        "  Assemble=1.5 u=0.5", "    Elements=1", "  Factor=2 u=0.5",
        "    Pivot=1.5", "Write=0.25"}},
      {"the value follows the last ': '",
       {"  a: b: 1.5", "  x: : 2"},
       {"a: b=1.5", "x: =2"}},
      {"an empty name", {"  : 1.5"}, {"=1.5"}},
      {"a blank line holds the first space of the next name",
       {"  Solve: 2.5", "", "    Phase: 1.5", "", "     Two: 1"},
       {"Solve=2.5", "   Phase=1.5", "    Two=1"}},
      {"a blank line of a left-out timer stands alone",
       {"  A: 1", "", "", "  B: 2", ""},
       {"A=1", " B=2"}},
      {"an odd space belongs to the name", {"   X: 1"}, {" X=1"}},
      {"a jump in depth is one placeholder for the running timers",
       {"  A: 1", "        C: 0.5", "        D: 0.25"},
       {"A=1", "(running timer)=0.75 *", "  C=0.5", "  D=0.25"}},
      {"a report inside a running timer",
       {"    B: 1", "    C: 2"},
       {"(running timer)=3 *", "  B=1", "  C=2"}},
      {"an unaccounted line closes its parent",
       {"  Init: 2", "    Load: 1", "    Unaccounted: 1", "    Step: 0.5"},
       {"Init=2 u=1", "  Load=1", "(running timer)=0.5 *", "  Step=0.5"}},
      {"a timer named Unaccounted with children",
       {"  A: 5", "    Unaccounted: 2", "      X: 1", "  B: 1"},
       {"A=5", "  Unaccounted=2", "    X=1", "B=1"}},
      {"the writer's Unaccounted line where a running timer holds the rest",
       {"  A: 5", "    Unaccounted: 2", "      X: 1"},
       {"A=5 u=2", "(running timer)=1 *", "  X=1"}},
      {"a top-level timer named Unaccounted",
       {"  Unaccounted: 2"},
       {"Unaccounted=2"}},
      {"Unaccounted larger than the room left is a running timer's child",
       {"  A: 1", "    B: 0.995", "    Unaccounted: 0.5"},
       {"A=1", "  B=0.995 ~", "(running timer)=0.5 *", "  Unaccounted=0.5"}},
      {"Unaccounted under a placeholder is a timer",
       {"    Unaccounted: 0.5"},
       {"(running timer)=0.5 *", "  Unaccounted=0.5"}},
      {"decimal comma and grouping",
       {"  A: 1,5", "  B: 1.234,5"},
       {"A=1.5", "B=1234.5"}},
      {"a jump of a million levels in one line",
       {"  A: 2", std::string(2'000'000, ' ') + "Deep: 1"},
       {"A=2", "(running timer)=1 *", "  Deep=1"}},
      {"nothing recorded", {}, {}},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportFile blocksFile = ParseOrFail(BlockText("Run", c.listing));
    // Refers into blocksFile, which therefore has its own variable and lives to the end of the
    // iteration.
    const std::vector<Block>& blocks = blocksFile.blocks;
    // Stops the test before blocks[0] is read from an empty vector; the rows after a failing one
    // are then not run.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_THAT(TreeLines(blocks[0]), ElementsAreArray(c.tree));
  }
}

// The leading blank line shifts everything by one, which shows that line numbers count from the
// start of the file and not from the first header. The ': ' in the first title must not be taken
// for a listing value, and a date of question marks is accepted as it stands.
TEST(ParseReportText, ReadsTitleDateAndLines) {
  const std::string text =
      "\n" + BlockText("My run: 2", {"  A: 1"}) +
      BlockText("", {"  B: 2"}, "??? ??? ?? ??:??:?? ????") +
      BlockText("x", {}, "Wed Jan  2 02:03:55 1980");
  const ReportFile blocksFile = ParseOrFail(text);
  const std::vector<Block>& blocks = blocksFile.blocks;
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].title, "My run: 2");
  EXPECT_EQ(blocks[0].dateText, test_support::kDate);
  EXPECT_EQ(blocks[0].line, 2u);
  EXPECT_EQ(blocks[0].entries[0].line, 4u);
  EXPECT_EQ(blocks[1].title, "");
  EXPECT_EQ(blocks[1].line, 8u);
  EXPECT_EQ(blocks[2].dateText, "Wed Jan  2 02:03:55 1980");
  for (const Block& block : blocks) EXPECT_FALSE(block.cutShort);
}

// The listing contains a blank line on purpose: as "\r\n" it must still count as blank and lend
// its space to B's name. The LF parse serves as the reference, so the trees need not be spelled
// out here.
TEST(ParseReportText, ReadsCrLfLikeLf) {
  const std::string text =
      BlockText("Run", {"  A: 1", "", "    B: 0.5", "    Unaccounted: 0.5"}) +
                           BlockText("Run", {"  C: 2"});
  const ReportFile lfFile = ParseOrFail(text);
  const std::vector<Block>& lf = lfFile.blocks;
  std::vector<std::string> warnings;
  const ReportFile crlfFile = ParseOrFail(WithCrLf(text), &warnings);
  const std::vector<Block>& crlf = crlfFile.blocks;
  // No arguments means that the list must be empty: CR LF alone is no reason for a warning.
  EXPECT_THAT(warnings, ElementsAre());
  ASSERT_EQ(crlf.size(), 2u);
  EXPECT_EQ(crlf[0].title, "Run");
  EXPECT_EQ(TreeLines(crlf[0]), TreeLines(lf[0]));
  EXPECT_EQ(TreeLines(crlf[1]), TreeLines(lf[1]));
}

// ---- Blocks cut short ----

struct CutCase {
  const char* what;
  std::string text;
  // One flag per expected block, so its length is also the number of blocks that must be found.
  std::vector<bool> cutShort;
  // The tree of the first block, the damaged one; "?" stands for a value that may have lost its
  // last digits.
  std::vector<std::string> firstTree;
  // Part of one warning that must appear; others may appear beside it.
  const char* warning;
};

// What happens to the last line depends on how the block ends. At the end of the file a line with
// its line end is kept as it is, and one without is dropped. Before a new header even a line with
// its line end is in doubt, since the next report may have supplied it: its value becomes "?",
// unless it fills its parent, as 0.5 does after 1.5 of 2. A line that no longer reads as name and
// value is dropped with a warning.
TEST(ParseReportText, KeepsWhatACutBlockHolds) {
  const std::string head =
      "Run    Tue Dec 22 16:03:34 2026\n" + std::string(32, '-') + "\n";
  const CutCase cases[] = {
      {"the file ends in the listing",
       head + "  A: 1\n    B: 1\n",
       {true},
       {"A=1", "  B=1"},
       "test.txt:1: block 'Run' is cut short"},
      // The last line before the next block may have been cut in a write
      // that failed part-way: "Solve: 1.2" of "Solve: 1.234".
      {"a new block starts",
       head + "  A: 1\n" + BlockText("Next", {"  C: 1"}),
       {true, false},
       {"A=?"},
       "a new block starts on line 4"},
      {"a value cut before the next block",
       head + "  A: 2\n    Solve: 1.2\n" + BlockText("Next", {"  C: 1"}),
       {true, false},
       {"A=2", "  Solve=?"},
       "test.txt:4: the value '1.2' may be the start of a longer one"},
      // A cut value is the start of the written one; one that leaves no
      // tick of its parent over is whole.
      {"a last line that fills its parent is whole",
       head + "  A: 2\n    B: 1.5\n    Unaccounted: 0.5\n" +
           BlockText("Next", {"  C: 1"}),
       {true, false},
       {"A=2 u=0.5", "  B=1.5"},
       "a new block starts on line 6"},
      {"a name cut before the next block",
       head + "  A: 2\n  Sol\n" + BlockText("Next", {"  C: 1"}),
       {true, false},
       {"A=2"},
       "test.txt:4: the last line of the block may have been cut"},
      {"a value cut to its decimal point before the next block",
       head + "  A: 2\n  B: 1.\n" + BlockText("Next", {"  C: 1"}),
       {true, false},
       {"A=2"},
       "test.txt:4: the last line of the block may have been cut"},
      {"the last line has no line end",
       head + "  A: 1\n  B: 0.2",
       {true},
       {"A=1"},
       "test.txt:4: the last line has no line end"},
      // A writer that met a full disk between the header and its rule, and
      // cut its part-line back to the header: the next report follows.
      {"a header left without its rule",
       "Run    Tue Dec 22 16:03:34 2026\n" + BlockText("Next", {"  C: 1"}),
       {true, false},
       {},
       "test.txt:1: block 'Run' is cut short: its header has no rule of "
       "hyphens, and a new block starts on line 2"},
      {"two headers left without their rules",
       "Run    Tue Dec 22 16:03:34 2026\nRun    Tue Dec 22 16:03:34 2026\n" +
           BlockText("Next", {"  C: 1"}),
       {true, true, false},
       {},
       "test.txt:2: block 'Run' is cut short: its header has no rule"},
      {"only the header",
       "Run    Tue Dec 22 16:03:34 2026\n",
       {true},
       {},
       "the file ends on line 1"},
      {"a blank line of a left-out timer at the end",
       head + "  A: 1\n\n",
       {true},
       {"A=1"},
       "cut short"},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warnings;
    const ReportFile blocksFile = ParseOrFail(c.text, &warnings);
    const std::vector<Block>& blocks = blocksFile.blocks;
    // Must hold before the loop uses one index for both vectors.
    ASSERT_EQ(blocks.size(), c.cutShort.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].cutShort, c.cutShort[i]) << "block " << i;
    }
    EXPECT_THAT(TreeLines(blocks[0]), ElementsAreArray(c.firstTree));
    EXPECT_THAT(warnings, Contains(HasSubstr(c.warning)));
  }
}

TEST(ParseReportText, AcceptsAFinalRuleWithoutLineEnd) {
  std::string text = BlockText("Run", {"  A: 1"});
  // Removes the line ends after the closing rule, so the text stops at its last '='. Unlike a
  // listing line, a rule of full length is known to be complete without a line end.
  text.erase(text.find_last_not_of('\n') + 1);
  std::vector<std::string> warnings;
  const ReportFile blocksFile = ParseOrFail(text, &warnings);
  const std::vector<Block>& blocks = blocksFile.blocks;
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_FALSE(blocks[0].cutShort);
  EXPECT_THAT(warnings, ElementsAre());
}

// A wrong hyphen rule costs no more than a warning, and the listing below it is still read. A
// wrong rule of '=' is an error instead, as the table of errors below shows.
TEST(ParseReportText, WarnsAboutAHyphenRuleOfTheWrongLength) {
  const std::string text = "Run    Tue Dec 22 16:03:34 2026\n---\n  A: 1\n" +
                           std::string(32, '=') + "\n";
  std::vector<std::string> warnings;
  const ReportFile blocksFile = ParseOrFail(text, &warnings);
  const std::vector<Block>& blocks = blocksFile.blocks;
  ASSERT_EQ(blocks.size(), 1u);
  // Exactly one warning is allowed, so the short rule must not also make the block count as
  // damaged.
  EXPECT_THAT(warnings,
              ElementsAre(HasSubstr("test.txt:2: hyphen rule has 3 characters; "
                                    "the header asks for 32")));
}

// A fragment that a failed write left (the next report ends it with a line
// end), or any text outside the blocks, is skipped and named.
TEST(ParseReportText, SkipsLinesThatBelongToNoBlock) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> titles;
    const char* warning;
  } cases[] = {
      {"a fragment before the first block",
       "abc\n" + BlockText("Run", {"  A: 1"}),
       {"Run"},
       "test.txt:1: line 1, 'abc', belongs to no report block and is skipped"},
      {"lines between blocks",
       BlockText("One", {"  A: 1"}) + "x\ny\n" + BlockText("Two", {"  A: 2"}),
       {"One", "Two"},
       "test.txt:7: lines 7 to 8, from 'x', belong to no report block"},
      {"a fragment before a title with a line feed",
       "abc\n" + BlockText("two\nlines", {"  A: 1"}),
       {"two\nlines"},
       "test.txt:1: line 1, 'abc', belongs"},
      {"text after the last block",
       BlockText("Run", {"  A: 1"}) + "trailing words\n",
       {"Run"},
       "test.txt:7: line 7, 'trailing words', belongs to no report block"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warnings;
    // ParseOrFail names its source "test.txt", which is where the prefix of the expected warnings
    // comes from.
    const ReportFile file = ParseOrFail(c.text, &warnings);
    std::vector<std::string> titles;
    for (const Block& block : file.blocks) titles.emplace_back(block.title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_THAT(warnings, Contains(HasSubstr(c.warning)));
  }
}

// ---- Input that is not a report ----

struct ErrorCase {
  const char* what;
  std::string text;
  // Counted from 1; 0 means that the whole text is at fault and no single line can be named, as
  // for an empty file.
  std::uint64_t line;
  const char* message;
};

// Stray text is an error here because no block follows it; the same kind of line beside a valid
// block is skipped with a warning. Inside a listing the parser is strict: a malformed number, a
// wrong indentation or a rule out of place ends the parse. Rules out of place are blamed on
// several processes writing to one file, since their lines would mix in this way.
TEST(ParseReportText, NamesTheLineOfInputThatIsNotAReport) {
  const std::string head =
      "Run    Tue Dec 22 16:03:34 2026\n" + std::string(32, '-') + "\n";
  const ErrorCase cases[] = {
      {"plain text", "hello\n", 1, "expected a report header"},
      {"an empty file", "", 0, "no report block found"},
      {"only blank lines", "\n\r\n\n", 0, "no report block found"},
      {"a header without its rule", "Run    Tue Dec 22 16:03:34 2026\n  A: 1\n",
       2, "expected a rule of hyphens after the header on line 1"},
      {"a bad date", "Run    Tue Dec 22 16:03:34 20x6\n", 1, "report header"},
      {"a listing line without a value", head + "  A 1\n", 3,
       "needs ': ' followed by seconds"},
      {"a value that is not a number", head + "  A: fast\n", 3,
       "'fast' is not a number of seconds"},
      {"a negative value", head + "  A: -1\n", 3, "not a number"},
      {"one leading space", head + " A: 1\n", 3, "at least two spaces"},
      {"an unindented line", head + "A: 1\n", 3,
       "expected an indented listing"},
      // Malformed numbers in a valid block are no longer read as others.
      {"two decimal points", head + "  A: 0.5.0.5\n  B: 1\n", 3,
       "'0.5.0.5' is not a number of seconds"},
      {"an empty group", head + "  A: 1..5\n", 3, "'1..5' is not"},
      {"a letter inside", head + "  A: 3\xc3\xa9" "4\n", 3, "is not a number"},
      {"a trailing space", head + "  A: 12 \n", 3, "'12 ' is not"},
      // Lines of several processes appending to one file.
      {"a rule of hyphens inside a listing",
       head + "  A: 1\n" + std::string(32, '-') + "\n", 4,
       "write one report file per process"},
      {"a listing line after the equals rule",
       BlockText("Run", {"  A: 1"}) + "  B: 2\n", 7,
       "a rule or listing line outside any block; the file looks like "
       "several processes"},
      {"an equals rule of another length", head + "  A: 1\n=\n", 4,
       "the rule of '=' has 1 characters, but the header on line 1 asks for "
       "32; the file looks like several processes wrote to it at once"},
      {"a second equals rule", BlockText("Run", {"  A: 1"}) +
       std::string(32, '=') + "\n", 7, "outside any block"},
      // A header after a header is read as one left without its rule, but
      // the next header must then have its own.
      {"a header after a header without a rule",
       "Run    Tue Dec 22 16:03:34 2026\nRun    Tue Dec 22 16:03:34 2026\n"
       "  A: 1\n",
       3, "expected a rule of hyphens after the header on line 2"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    Warnings warnings;
    try {
      // Called directly and not through ParseOrFail, because here the exception is the expected
      // result.
      ParseReportText(c.text, "bad.txt", warnings);
      // Reached when nothing was thrown. It records the failure without leaving the loop, so the
      // remaining rows still run.
      ADD_FAILURE() << "no ParseError";
    } catch (const ParseError& e) {
      EXPECT_EQ(e.diagnostic().source, "bad.txt");
      EXPECT_EQ(e.diagnostic().line, c.line);
      EXPECT_THAT(e.diagnostic().message, HasSubstr(c.message));
    }
  }
}

}  // namespace
}  // namespace kivreport

namespace kivreport {
namespace {

// A locale whose decimal point is a multi-byte character: the stream writes
// its first byte only, so 0.005 s reads "0\xD9005", once read as 5 s.
TEST(ParseReportText, MarksAValueWithACutDecimalPointUnreadable) {
  // The literal is split after \xD9 because a hex escape takes every hex digit that follows, and
  // 005 would become part of it.
  const std::string text =
      test_support::BlockText("Run", {"  A: 1", "    B: 0\xD9" "005"});
  Warnings warnings;
  const std::vector<Block> blocks = ParseReportText(text, "r.txt", warnings);
  ASSERT_EQ(blocks.size(), 1u);
  // Both entries must exist before they are read by index.
  ASSERT_EQ(blocks[0].entries.size(), 2u);
  EXPECT_FALSE(blocks[0].entries[0].unreadable);
  EXPECT_TRUE(blocks[0].entries[1].unreadable);
  // An unreadable value counts as zero, so it takes no room in A. Read as 5 s it would not fit in
  // A's 1 s and would wrongly prove a running timer.
  EXPECT_EQ(blocks[0].entries[1].seconds, 0.0);
  // Nothing shows a running timer: B stays under A, with no other warning.
  ASSERT_EQ(warnings.size(), 1u);
  // The concern gives the kind of warning apart from its wording, so both are checked.
  EXPECT_EQ(warnings[0].concern, Concern::kUnreadableValue);
  EXPECT_THAT(FormatDiagnostic(warnings[0]),
              ::testing::StartsWith("r.txt:4: the value '0\xD9" "005' cannot "
                                    "be read for certain"));
}

// Mixed lines end the parse, but the reports finished before them are still good and must not be
// lost with the rest.
TEST(ParseReport, KeepsTheCompleteBlocksBeforeTheFirstMixedLine) {
  const std::string first = test_support::BlockText("One", {"  A: 1"});
  const std::string second = test_support::BlockText("Two", {"  A: 2"});
  // Three and Four start at once; a line of Four lands in Three.
  const std::string text =
      first + second + "Three    Tue Dec 22 16:03:34 2026\n" +
      std::string(34, '-') + "\n  A: 3\nFour    Tue Dec 22 16:03:34 2026\n" +
      std::string(33, '-') + "\n  A: 4\n" + std::string(34, '=') + "\n" +
      std::string(33, '=') + "\n";
  Warnings warnings;
  // Returns the error as a value where ParseReportText throws it, which leaves room for the blocks
  // already read.
  const ParsedReport report = ParseReport(text, "r.txt", warnings);
  // Has to hold before error is dereferenced below.
  ASSERT_TRUE(report.error.has_value());
  EXPECT_EQ(report.error->line, 19u);
  EXPECT_THAT(report.error->message, HasSubstr("one report file per process"));
  // Three is missing too, although its header and one line were read before Four began: it was
  // never closed by its own rule.
  ASSERT_EQ(report.blocks.size(), 2u);
  EXPECT_EQ(report.blocks[0].title, "One");
  EXPECT_EQ(report.blocks[1].title, "Two");
}

}  // namespace
}  // namespace kivreport
