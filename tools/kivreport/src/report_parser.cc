// The block-level reading of a report file.
#include "report_parser.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "entry_line.h"
#include "header_line.h"
#include "line_splitter.h"
#include "tree_builder.h"

namespace kivreport {
namespace {

// The header text's bytes beyond the title: four spaces, the 24 characters
// of the date and the line end; the rules are this much longer than the
// title.
constexpr std::size_t kRuleOverTitle = 29;

const char kInterleaved[] =
    "; the file looks like several processes wrote to it at once and their "
    "lines are mixed: write one report file per process (for example with "
    "the process's rank in its name)";

// Bytes of the shortest listing line that usually occurs ("    Solve: 0.25"
// and its line end); a block's entries are reserved for that many.
constexpr std::size_t kShortestLine = 16;

// A bound on that guess, so that a block early in a huge file does not take
// address space for all of it.
constexpr std::size_t kMostReserved = std::size_t{1} << 20;

// Thrown inside the reader to stop at the first line that is not a report.
struct Stop {
  Diagnostic diagnostic;
  // Blocks that end before this line are kept.
  std::uint64_t keepBefore;
};

// The bytes from `begin` to `end` of the file's text with every CR LF read
// as a line feed when the block was written with CR LF line ends.
std::string_view JoinedText(const char* begin, const char* end, bool crLf,
                            Block& block) {
  const std::string_view raw(begin, static_cast<std::size_t>(end - begin));
  if (!crLf) return raw;
  auto text = std::make_unique<std::string>();
  text->reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text->push_back(raw[i]);
  }
  const std::string_view view = *text;
  block.ownedText.push_back(std::move(text));
  return view;
}

// A listing entry whose last line may still follow.
struct HeldEntry {
  bool active = false;
  std::string_view first;
  std::string_view last;
  std::uint64_t line = 0;
  std::uint64_t lastLine = 0;
  std::size_t pieces = 0;
  // Spaces that start the first line.
  std::size_t lead = 0;
  bool spaceMark = false;
  EntryTail tail;
  bool complete() const {
    return tail.kind == EntryTail::Kind::kValue ||
           tail.kind == EntryTail::Kind::kUnreadable;
  }
};

class BlockReader {
 public:
  BlockReader(std::string_view text, std::string_view source,
              Warnings& warnings)
      : text_(text), source_(source), warnings_(warnings) {}

  void Read(const Line& line) {
    switch (state_) {
      case State::kListing:
        ReadListingLine(line);
        break;
      case State::kAfterHeader:
        ReadHyphenRule(line);
        break;
      case State::kOutside:
        ReadOutside(line);
        break;
    }
  }

  void Finish(std::uint64_t lastLine) {
    if (state_ != State::kOutside) {
      CommitHeld();
      EndBlock(lastLine, "the file ends");
    }
    if (title_.pieces > 0) FailOnTitlePieces();
    if (blocks_.empty()) Fail(0, "no report block found");
  }

  std::vector<Block> TakeBlocks() { return std::move(blocks_); }

  // The blocks that end before `line`, complete ones only.
  std::vector<Block> TakeBlocksBefore(std::uint64_t line) {
    std::vector<Block> kept;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      if (ends_[i] < line && !blocks_[i].cutShort) {
        kept.push_back(std::move(blocks_[i]));
      }
    }
    return kept;
  }

 private:
  enum class State { kOutside, kAfterHeader, kListing };

  // Lines outside a block that are not a header: the first lines of the
  // next title when it holds line feeds, or lines that do not belong.
  struct TitlePieces {
    std::size_t pieces = 0;
    const char* begin = nullptr;
    std::uint64_t line = 0;
    // First piece that is a rule or indented like a listing line.
    std::uint64_t listingLike = 0;
  };

  void ReadOutside(const Line& line) {
    if (line.text.empty() && title_.pieces == 0) return;
    HeaderLine header;
    if (!line.text.empty() && SplitHeaderLine(line.text, header)) {
      StartBlock(line, header, false);
      return;
    }
    if (title_.pieces == 0) {
      title_.begin = line.text.data();
      title_.line = line.number;
    }
    if (title_.listingLike == 0 &&
        (IsRule(line.text, '=') || IsRule(line.text, '-') ||
         LeadSpaces(line.text) >= 2)) {
      title_.listingLike = line.number;
    }
    ++title_.pieces;
  }

  [[noreturn]] void FailOnTitlePieces() {
    if (title_.listingLike != 0) {
      Fail(title_.listingLike,
           std::string("a rule or listing line outside any block") +
               kInterleaved,
           FirstDoubt(title_.listingLike));
    }
    Fail(title_.line,
         "expected a report header: a title, four spaces and a date such as "
         "'Tue Dec 22 16:03:34 2026'");
  }

  void StartBlock(const Line& line, const HeaderLine& header, bool inListing) {
    block_.emplace();
    // Room for one entry per short line of the rest of the text, so the
    // entries of a large block are not copied as they grow; what is not
    // touched costs no memory.
    const std::size_t rest = text_.size() - static_cast<std::size_t>(
                                                line.text.data() - text_.data());
    block_->entries.reserve(std::min(rest / kShortestLine + 1, kMostReserved));
    block_->title = header.title;
    block_->dateText = header.dateText;
    block_->line = line.number;
    headerTitleBegin_ =
        title_.pieces > 0 ? title_.begin : header.title.data();
    headerTitleEnd_ = header.title.data() + header.title.size();
    headerInListing_ = inListing;
    state_ = State::kAfterHeader;
    builder_.emplace(*block_, source_, warnings_);
  }

  void ReadHyphenRule(const Line& line) {
    if (!IsRule(line.text, '-')) {
      if (title_.pieces > 0) FailOnTitlePieces();
      const bool interleaved = headerInListing_ || LeadSpaces(line.text) >= 2 ||
                               IsRule(line.text, '=');
      Fail(line.number,
           "expected a rule of hyphens after the header on line " +
               std::to_string(block_->line) + (interleaved ? kInterleaved : ""),
           interleaved ? FirstDoubt(block_->line) : line.number);
    }
    crLf_ = line.carriageReturn;
    const std::size_t rule = line.text.size();
    if (title_.pieces > 0) {
      // The rule counts the title's bytes: it tells whether the lines
      // before the header are the start of its title.
      const std::string_view title =
          JoinedText(headerTitleBegin_, headerTitleEnd_, crLf_, *block_);
      if (rule != title.size() + kRuleOverTitle) FailOnTitlePieces();
      block_->title = title;
      title_ = TitlePieces();
    }
    ruleLength_ = block_->title.size() + kRuleOverTitle;
    CheckRuleLength(line, "hyphen");
    state_ = State::kListing;
  }

  void ReadListingLine(const Line& line) {
    const std::string_view text = line.text;
    if (text.empty()) {
      if (held_.active && !held_.complete()) {
        AddPiece(line);
      } else {
        ++blanks_;
      }
      return;
    }
    if (IsRule(text, '=')) {
      CommitHeld();
      CheckRuleLength(line, "equals");
      builder_->Finish();
      FitEntries();
      blocks_.push_back(std::move(*block_));
      ends_.push_back(line.number);
      Reset();
      return;
    }
    if (IsRule(text, '-')) {
      Fail(line.number,
           "a rule of hyphens inside the listing of the block on line " +
               std::to_string(block_->line) + kInterleaved,
           FirstDoubt(line.number));
    }
    HeaderLine header;
    if (SplitHeaderLine(text, header)) {
      // A header inside a listing: the process writing the block died and a
      // later one appended its own block, or two processes write at once.
      CommitHeld();
      if (firstHeaderInListing_ == 0) firstHeaderInListing_ = line.number;
      EndBlock(line.number, "a new block starts");
      StartBlock(line, header, true);
      return;
    }
    if (!line.terminated) {
      // The writer flushes whole lines; a last line without its line end
      // was cut during the write and its value may be cut too.
      Warn(line.number, "the last line has no line end and is left out",
           Concern::kCutShort);
      held_.active = held_.active && held_.complete();
      CommitHeld();
      EndBlock(line.number, "the file ends");
      return;
    }
    const std::size_t lead = LeadSpaces(text);
    if (lead >= 2) {
      if (held_.active && !held_.complete()) {
        // A name with a line feed may go on with spaces, but a value that
        // does not read is not part of a name when an entry line follows.
        if (held_.tail.kind == EntryTail::Kind::kBadValue) FailOnHeld();
        AddPiece(line);
        return;
      }
      CommitHeld();
      held_ = HeldEntry();
      held_.active = true;
      held_.first = held_.last = text;
      held_.line = held_.lastLine = line.number;
      held_.pieces = 1;
      held_.spaceMark = blanks_ > 0;
      blanks_ = 0;
      held_.lead = lead;
      held_.tail = ReadEntryTail(text, lead / 2 * 2);
      return;
    }
    if (!held_.active) {
      Fail(line.number,
           lead == 1
               ? "a listing line must start with at least two spaces"
               : "expected an indented listing line or a rule of '='");
    }
    // The rest of a name that holds a line feed.
    blanks_ = 0;
    AddPiece(line);
  }

  void AddPiece(const Line& line) {
    held_.last = line.text;
    held_.lastLine = line.number;
    ++held_.pieces;
    held_.tail = ReadEntryTail(line.text, 0);
  }

  [[noreturn]] void FailOnHeld() {
    Fail(held_.lastLine, TailProblem(held_.last, held_.tail));
  }

  void CommitHeld() {
    if (!held_.active) return;
    held_.active = false;
    if (!held_.complete()) FailOnHeld();
    const std::size_t levels = held_.lead / 2;
    if (levels > static_cast<std::size_t>(INT32_MAX)) {
      Fail(held_.line, "the line is indented too deep");
    }
    EntryLine entry;
    entry.depth = static_cast<std::int32_t>(levels);
    // The blank line before the entry holds the name's first space; the
    // indentation's last space stands in for it.
    const char* begin =
        held_.first.data() + 2 * levels - (held_.spaceMark ? 1 : 0);
    const char* end = held_.last.data() + held_.tail.separator;
    entry.name = held_.pieces == 1
                     ? std::string_view(begin, static_cast<std::size_t>(end - begin))
                     : JoinedText(begin, end, crLf_, *block_);
    entry.seconds = held_.tail.seconds;
    entry.unreadable = held_.tail.kind == EntryTail::Kind::kUnreadable;
    entry.spaceMark = held_.spaceMark;
    if (entry.unreadable) {
      Warn(held_.lastLine,
           "the value '" +
               std::string(held_.last.substr(held_.tail.separator + 2, 40)) +
               "' cannot be read for certain: the stream cut a character of "
               "the locale's number format to its first byte; the entry is "
               "marked unreadable",
           Concern::kUnreadableValue);
    }
    builder_->Add(entry, held_.line);
  }

  // Gives back the room reserved beyond a block's entries.
  void FitEntries() {
    std::vector<Entry>& entries = block_->entries;
    if (entries.capacity() > 2 * entries.size() + 64) entries.shrink_to_fit();
  }

  void EndBlock(std::uint64_t line, const std::string& why) {
    Warn(block_->line,
         "block '" + std::string(block_->title) + "' is cut short: " + why +
             " on line " + std::to_string(line) + " before its rule of '='",
         Concern::kCutShort);
    builder_->Finish();
    block_->cutShort = true;
    FitEntries();
    blocks_.push_back(std::move(*block_));
    ends_.push_back(line);
    Reset();
  }

  void CheckRuleLength(const Line& line, const char* kind) {
    if (line.text.size() == ruleLength_) return;
    Warn(line.number,
         std::string(kind) + " rule has " + std::to_string(line.text.size()) +
             " characters; the header asks for " + std::to_string(ruleLength_));
  }

  // The line from which blocks are in doubt once `line` shows that several
  // writers mixed their lines: the first header inside a listing, if any.
  std::uint64_t FirstDoubt(std::uint64_t line) const {
    return firstHeaderInListing_ != 0 && firstHeaderInListing_ < line
               ? firstHeaderInListing_
               : line;
  }

  void Reset() {
    builder_.reset();
    block_.reset();
    held_ = HeldEntry();
    blanks_ = 0;
    state_ = State::kOutside;
  }

  void Warn(std::uint64_t line, std::string message,
            Concern concern = Concern::kGeneral) {
    warnings_.push_back(
        {std::string(source_), line, std::move(message), concern});
  }

  [[noreturn]] void Fail(std::uint64_t line, std::string message) {
    Fail(line, std::move(message), line == 0 ? UINT64_MAX : line);
  }
  [[noreturn]] void Fail(std::uint64_t line, std::string message,
                         std::uint64_t keepBefore) {
    throw Stop{{std::string(source_), line, std::move(message)}, keepBefore};
  }

  std::string_view text_;
  std::string_view source_;
  Warnings& warnings_;
  std::vector<Block> blocks_;
  // Line of each block's last line, for the blocks kept before an error.
  std::vector<std::uint64_t> ends_;
  std::optional<Block> block_;
  std::optional<TreeBuilder> builder_;
  State state_ = State::kOutside;
  TitlePieces title_;
  const char* headerTitleBegin_ = nullptr;
  const char* headerTitleEnd_ = nullptr;
  bool headerInListing_ = false;
  std::uint64_t firstHeaderInListing_ = 0;
  bool crLf_ = false;
  std::size_t ruleLength_ = 0;
  HeldEntry held_;
  std::size_t blanks_ = 0;
};

}  // namespace

ParsedReport ParseReport(std::string_view text, std::string_view source,
                         Warnings& warnings) {
  BlockReader reader(text, source, warnings);
  ParsedReport report;
  LineSplitter lines(text);
  Line line;
  try {
    while (lines.Next(line)) reader.Read(line);
    reader.Finish(line.number);
    report.blocks = reader.TakeBlocks();
  } catch (Stop& stop) {
    report.blocks = reader.TakeBlocksBefore(stop.keepBefore);
    report.error = std::move(stop.diagnostic);
  }
  return report;
}

std::vector<Block> ParseReportText(std::string_view text,
                                   std::string_view source,
                                   Warnings& warnings) {
  ParsedReport report = ParseReport(text, source, warnings);
  if (report.error) throw ParseError(std::move(*report.error));
  return std::move(report.blocks);
}

}  // namespace kivreport
