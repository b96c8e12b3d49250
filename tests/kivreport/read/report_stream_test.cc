// Reading a file block by block gives what reading its whole text gives.
#include "read/report_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kivreport/support/command_runner.h"
#include "kivreport/support/report_text.h"
#include "read/report_parser.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::TreeLines;
using test_support::WithCrLf;
using test_support::WriteFile;

// A block and its warnings as one text, to compare two readings at once.
std::string Describe(const Block& block) {
  std::string text =
      std::string(block.title) + "|" + std::string(block.dateText) + "|" +
      std::to_string(block.line) + (block.cutShort ? "|cut" : "") +
      (block.writtenWhileRunning ? "|running" : "") + "\n";
  for (const std::string& line : TreeLines(block)) text += line + "\n";
  return text;
}

struct Reading {
  std::vector<std::string> blocks;
  std::vector<std::string> warnings;
  std::string error;
};

Reading WholeText(const std::string& text, const std::string& source) {
  Reading reading;
  Warnings warnings;
  const ParsedReport report = ParseReport(text, source, warnings);
  for (const Block& block : report.blocks) {
    reading.blocks.push_back(Describe(block));
  }
  for (const Diagnostic& d : warnings) {
    reading.warnings.push_back("block " + std::to_string(d.block) + ": " +
                               FormatDiagnostic(d));
  }
  if (report.error) reading.error = FormatDiagnostic(*report.error);
  return reading;
}

// With `streamed`, the warnings are taken as they are final.
Reading BlockByBlock(const std::string& path, bool streamed = false) {
  Reading reading;
  Warnings warnings;
  Warnings passed;
  WarningSink sink;
  if (streamed) {
    sink = [&](Diagnostic&& d) { passed.push_back(std::move(d)); };
  }
  const StreamedReport report = ReadReportBlocks(
      path, warnings,
      [&](Block&& block) {
        // The block must stand on its own: its text outlives the piece.
        const Block kept = std::move(block);
        reading.blocks.push_back(Describe(kept));
      },
      ReadOptions(), sink);
  EXPECT_EQ(report.blocks, reading.blocks.size());
  if (streamed) {
    EXPECT_TRUE(warnings.empty());
    warnings = std::move(passed);
  }
  for (const Diagnostic& d : warnings) {
    reading.warnings.push_back("block " + std::to_string(d.block) + ": " +
                               FormatDiagnostic(d));
  }
  if (report.error) reading.error = FormatDiagnostic(*report.error);
  return reading;
}

// One complete block about `bytes` long, of one entry with a long name, and
// blank lines after it, so that the text after it starts near a boundary
// of the reads; cheap to read, also under sanitizers.
std::string Filler(std::size_t bytes) {
  if (bytes == 0) return "";
  const std::string frame = BlockText("Filler", {"  : 0.25"});
  const std::string text = BlockText(
      "Filler",
      {"  " + std::string(bytes - frame.size() - 64, 'x') + ": 0.25"});
  return text + std::string(bytes - text.size(), '\n');
}

struct StreamCase {
  const char* what;
  std::string text;
};

// A title that holds a rule of '=' makes a piece that does not end outside
// a block; a header inside a listing holds blocks back until the file
// shows whether its lines are mixed.
TEST(ReadReportBlocks, GivesWhatTheWholeTextGives) {
  const std::string one = BlockText("One", {"  A: 1", "    B: 0.5"});
  const std::string two = BlockText("Two", {"  A: 2"});
  const std::string cutOne =
      "Cut    Tue Dec 22 16:03:34 2026\n" + std::string(32, '-') + "\n  A: 3\n";
  const std::string titled =
      "Ti\n" + std::string(40, '=') + "\ntle    Tue Dec 22 16:03:34 2026\n" +
      std::string(40, '-') + "\n  A: 1\n" + std::string(40, '=') + "\n\n\n";
  const std::string mixed =
      "Three    Tue Dec 22 16:03:34 2026\n" + std::string(34, '-') +
      "\n  A: 3\nFour    Tue Dec 22 16:03:34 2026\n" + std::string(33, '-') +
      "\n  A: 4\n" + std::string(34, '=') + "\n" + std::string(33, '=') + "\n";
  // Longer than a read, so the piece that ends at its '=' takes the
  // buffer's bytes before it is read again.
  std::string longTitle = "T\n";
  for (int i = 0; i < 700000; ++i) longTitle += "x\n";
  longTitle += "=\ntle";
  const std::string longTitled =
      longTitle + "    Tue Dec 22 16:03:34 2026\n" +
      std::string(longTitle.size() + 29, '-') + "\n  A: 1\n" +
      std::string(longTitle.size() + 29, '=') + "\n\n\n";
  std::vector<std::string> many;
  for (int i = 0; i < 60000; ++i) many.push_back("  Step: 0.002");
  const StreamCase cases[] = {
      {"plain blocks", one + two},
      {"CR LF line ends", WithCrLf(one + two)},
      {"a block cut short by the next header", one + cutOne + two},
      {"a block cut short at the end", one + cutOne},
      {"a last line without its line end", one + cutOne + "  B: 0.2"},
      {"a title holding a rule of '='", one + titled + two},
      {"a long title holding a rule of '='", longTitled + two},
      {"lines of several writers mixed", one + two + mixed + one},
      {"a header in a listing, then blocks", one + cutOne + two + one},
      {"a block larger than a read", one + BlockText("Big", many) + two},
      {"a rule of the wrong length", one + "Run    Tue Dec 22 16:03:34 2026\n" +
                                         std::string(32, '-') + "\n  A: 1\n" +
                                         std::string(30, '=') + "\n"},
      {"text after the last block", one + "trailing words\n"},
      // What a block shows of the file's decimal mark reaches the blocks
      // after it; a block inside a loop is settled by the next one.
      {"a decimal mark that a block before shows",
       BlockText("Comma", {"  A: 0,5"}) + one +
           BlockText("Open", {"  B: 1.234"})},
      {"a block whose last lines the next one places",
       BlockText("Loop", {"  Setup: 5", "    Step: 0.2"}) +
           BlockText("Done", {"  Setup: 5", "  Loop: 0.4", "    Step: 0.2",
                              "    Step: 0.2"}) +
           "trailing words\n"},
      {"no block", "\n\n"},
      {"an empty file", ""},
  };
  const std::string path = ::testing::TempDir() + "kivreport_stream.txt";
  // At the start of the file, and across the first read's end.
  for (const std::size_t lead : {std::size_t{0}, std::size_t{(1 << 20) - 40},
                                 std::size_t{(1 << 20) + 3}}) {
    for (const StreamCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " after " + std::to_string(lead));
      const std::string text = Filler(lead) + c.text;
      WriteFile(path, text);
      const Reading whole = WholeText(text, path);
      const Reading streamed = BlockByBlock(path);
      EXPECT_EQ(streamed.error, whole.error);
      EXPECT_EQ(streamed.warnings, whole.warnings);
      EXPECT_EQ(BlockByBlock(path, true).warnings, whole.warnings);
      ASSERT_EQ(streamed.blocks.size(), whole.blocks.size());
      for (std::size_t i = 0; i < whole.blocks.size(); ++i) {
        EXPECT_EQ(streamed.blocks[i], whole.blocks[i]) << "block " << i + 1;
      }
    }
  }
  std::remove(path.c_str());
}

TEST(ReadReportBlocks, NamesAFileItCannotRead) {
  Warnings warnings;
  const auto take = [](Block&&) {};
  const std::string missing = ::testing::TempDir() + "kivreport_no_such_file";
  EXPECT_THAT([&] { ReadReportBlocks(missing, warnings, take); },
              ::testing::ThrowsMessage<ParseError>(::testing::HasSubstr(
                  missing + ": cannot open: No such file or directory")));
  EXPECT_THAT([&] { ReadReportBlocks(::testing::TempDir(), warnings, take); },
              ::testing::ThrowsMessage<ParseError>(
                  ::testing::HasSubstr("is a directory, not a report file")));
}

}  // namespace
}  // namespace kivreport
