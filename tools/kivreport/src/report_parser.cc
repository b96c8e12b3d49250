// The block-level reading of a report file.
#include "report_parser.h"

#include <optional>
#include <string>
#include <utility>

#include "entry_line.h"
#include "header_line.h"
#include "line_splitter.h"
#include "tree_builder.h"

namespace kivreport {
namespace {

class BlockReader {
 public:
  BlockReader(std::string_view source, Warnings& warnings)
      : source_(source), warnings_(warnings) {}

  void Read(const Line& line) {
    if (inListing_) {
      ReadListingLine(line);
    } else if (block_) {
      ReadHyphenRule(line);
    } else if (!line.text.empty()) {
      StartBlock(line);
    }
  }

  std::vector<Block> Finish(std::uint64_t lastLine) {
    if (block_) EndBlock(lastLine, "the file ends");
    if (blocks_.empty()) Fail(0, "no report block found");
    return std::move(blocks_);
  }

 private:
  void StartBlock(const Line& line) {
    HeaderLine header;
    if (!SplitHeaderLine(line.text, header)) {
      Fail(line.number,
           "expected a report header: a title, four spaces and a date such "
           "as 'Tue Dec 22 16:03:34 2026'");
    }
    block_.emplace();
    block_->title = header.title;
    block_->dateText = header.dateText;
    block_->line = line.number;
    ruleLength_ = line.text.size() + 1;
    builder_.emplace(*block_);
  }

  void ReadHyphenRule(const Line& line) {
    if (!IsRule(line.text, '-')) {
      Fail(line.number, "expected a rule of hyphens after the header on line " +
                            std::to_string(block_->line));
    }
    CheckRuleLength(line, "hyphen");
    inListing_ = true;
  }

  void ReadListingLine(const Line& line) {
    if (line.text.empty()) return;
    if (line.text[0] == ' ') {
      if (!line.terminated) {
        // The writer flushes whole lines; a last line without its line end
        // was cut during the write and its value may be cut too.
        Warn(line.number, "the last line has no line end and is left out");
        EndBlock(line.number, "the file ends");
        return;
      }
      EntryLine entry;
      std::string problem;
      if (ParseEntryLine(line.text, entry, problem)) {
        builder_->Add(entry, line.number);
        return;
      }
      if (!StartsNextBlock(line)) Fail(line.number, problem);
      return;
    }
    if (IsRule(line.text, '=')) {
      CheckRuleLength(line, "equals");
      builder_->Finish();
      blocks_.push_back(std::move(*block_));
      Reset();
      return;
    }
    if (!StartsNextBlock(line)) {
      Fail(line.number, "expected an indented listing line or a rule of '='");
    }
  }

  // A header inside a listing means the process writing the block died and
  // a later one appended its own block.
  bool StartsNextBlock(const Line& line) {
    HeaderLine header;
    if (!SplitHeaderLine(line.text, header)) return false;
    EndBlock(line.number, "a new block starts");
    StartBlock(line);
    return true;
  }

  void EndBlock(std::uint64_t line, const std::string& why) {
    Warn(block_->line, "block '" + std::string(block_->title) +
                           "' is cut short: " + why + " on line " +
                           std::to_string(line) + " before its rule of '='");
    builder_->Finish();
    block_->cutShort = true;
    blocks_.push_back(std::move(*block_));
    Reset();
  }

  void CheckRuleLength(const Line& line, const char* kind) {
    if (line.text.size() == ruleLength_) return;
    Warn(line.number,
         std::string(kind) + " rule has " + std::to_string(line.text.size()) +
             " characters; the header asks for " + std::to_string(ruleLength_));
  }

  void Reset() {
    builder_.reset();
    block_.reset();
    inListing_ = false;
  }

  void Warn(std::uint64_t line, std::string message) {
    warnings_.push_back({std::string(source_), line, std::move(message)});
  }

  [[noreturn]] void Fail(std::uint64_t line, std::string message) {
    throw ParseError({std::string(source_), line, std::move(message)});
  }

  std::string_view source_;
  Warnings& warnings_;
  std::vector<Block> blocks_;
  std::optional<Block> block_;
  std::optional<TreeBuilder> builder_;
  std::size_t ruleLength_ = 0;
  bool inListing_ = false;
};

}  // namespace

std::vector<Block> ParseReportText(std::string_view text,
                                   std::string_view source,
                                   Warnings& warnings) {
  BlockReader reader(source, warnings);
  LineSplitter lines(text);
  Line line;
  while (lines.Next(line)) reader.Read(line);
  return reader.Finish(line.number);
}

}  // namespace kivreport
