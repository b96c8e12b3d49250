// The block-level reading of a report file.
#include "read/block_reader.h"

#include <algorithm>
#include <utility>

#include "read/entry_line.h"
#include "read/joined_text.h"
#include "read/block_settler.h"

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

}  // namespace

ParsedReport BlockReader::ReadAll() {
  ParsedReport report;
  LineSplitter lines(text_);
  Line line;
  try {
    while (lines.Next(line)) Read(line);
    Finish(line.number);
    report.blocks = std::move(blocks_);
  } catch (Stop& stop) {
    report.blocks = TakeBlocksBefore(stop.keepBefore);
    report.error = std::move(stop.diagnostic);
  }
  // As ReadReportBlocks() does when it hands each block on.
  std::vector<Block> settled;
  BlockSettler settler(source_, warnings_, [&](Block&& block) {
    settled.push_back(std::move(block));
  });
  for (Block& block : report.blocks) settler.Add(std::move(block));
  settler.Finish();
  report.blocks = std::move(settled);
  return report;
}

PieceRead BlockReader::ReadPiece(bool last) {
  PieceRead piece;
  LineSplitter lines(text_, start_.linesBefore);
  Line line;
  line.number = start_.linesBefore;
  try {
    while (lines.Next(line)) Read(line);
    if (last) Finish(line.number);
  } catch (Stop& stop) {
    piece.error = std::move(stop.diagnostic);
    piece.keepBefore = stop.keepBefore;
  }
  piece.atRest = state_ == State::kOutside && title_.pieces == 0;
  piece.next.linesBefore = line.number;
  piece.next.blocksBefore = start_.blocksBefore + blocks_.size();
  piece.next.firstHeaderInListing = firstHeaderInListing_;
  piece.next.decimalMark = decimalMark_;
  piece.blocks = std::move(blocks_);
  piece.ends = std::move(ends_);
  return piece;
}

void BlockReader::Read(const Line& line) {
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

void BlockReader::Finish(std::uint64_t lastLine) {
  if (state_ != State::kOutside) {
    CommitEntry();
    EndBlockCutShort(lastLine, "the file ends");
  }
  const bool noBlock = blocks_.empty() && start_.blocksBefore == 0;
  if (title_.pieces > 0) {
    if (noBlock || title_.listingLike != 0) FailOnTitlePieces();
    SkipStrayLines(title_.pieces);
  }
  if (noBlock) Fail(0, "no report block found");
}

std::vector<Block> BlockReader::TakeBlocksBefore(std::uint64_t line) {
  std::vector<Block> kept;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (ends_[i] < line && !blocks_[i].cutShort) {
      kept.push_back(std::move(blocks_[i]));
    }
  }
  return kept;
}

// ---- Outside a block ----

void BlockReader::ReadOutside(const Line& line) {
  if (line.text.empty() && title_.pieces == 0) return;
  HeaderLine header;
  if (!line.text.empty() && SplitHeaderLine(line.text, header)) {
    StartBlock(line, header, false);
    return;
  }
  ReadTitlePiece(line);
}

// Whether the pieces are a title is known only at the rule after the next
// header, which counts the title's bytes.
void BlockReader::ReadTitlePiece(const Line& line) {
  if (title_.pieces == 0) {
    title_.begin = line.text.data();
    title_.line = line.number;
  }
  title_.texts.push_back(line.text);
  title_.lines.push_back(line.number);
  if (title_.listingLike == 0 &&
      (IsRule(line.text, '=') || IsRule(line.text, '-') ||
       LeadSpaces(line.text) >= 2)) {
    title_.listingLike = line.number;
  }
  ++title_.pieces;
}

std::size_t BlockReader::StrayTitlePieces(std::size_t ruleLength) {
  for (std::size_t stray = 0; stray <= title_.pieces; ++stray) {
    const char* begin = stray < title_.pieces ? title_.texts[stray].data()
                                              : headerOwnTitleBegin_;
    std::size_t length = static_cast<std::size_t>(headerTitleEnd_ - begin);
    // Each CR LF inside a title reads as the host's line feed.
    if (crLf_) length -= title_.pieces - stray;
    if (ruleLength != length + kRuleOverTitle) continue;
    // Rules or listing lines outside a block are the mark of mixed
    // writers, not fragments to skip.
    if (stray > 0 && title_.listingLike != 0 &&
        title_.listingLike <= title_.lines[stray - 1]) {
      FailOnTitlePieces();
    }
    return stray;
  }
  FailOnTitlePieces();
}

// Lines that belong to no block: a fragment that a write failed part-way
// left (the next report ends it with a line end), or text of another tool.
void BlockReader::SkipStrayLines(std::size_t count) {
  if (count == 0) return;
  const std::uint64_t first = title_.lines[0];
  const std::uint64_t last = title_.lines[count - 1];
  const std::string quoted = "'" + std::string(title_.texts[0].substr(0, 40)) +
                             (title_.texts[0].size() > 40 ? "...'" : "'");
  Warn(first,
       first == last
           ? "line " + std::to_string(first) + ", " + quoted +
                 ", belongs to no report block and is skipped"
           : "lines " + std::to_string(first) + " to " + std::to_string(last) +
                 ", from " + quoted +
                 ", belong to no report block and are skipped");
}

void BlockReader::FailOnTitlePieces() {
  if (title_.listingLike != 0) {
    Fail(title_.listingLike,
         std::string("a rule or listing line outside any block") + kInterleaved,
         FirstDoubt(title_.listingLike));
  }
  Fail(title_.line,
       "expected a report header: a title, four spaces and a date such as "
       "'Tue Dec 22 16:03:34 2026'");
}

// ---- The header and its rule ----

void BlockReader::StartBlock(const Line& line, const HeaderLine& header,
                             bool inListing) {
  block_.emplace();
  // Room for one entry per short line of the rest of the text, so the
  // entries of a large block are not copied as they grow; what is not
  // touched costs no memory.
  const std::size_t rest =
      text_.size() - static_cast<std::size_t>(line.text.data() - text_.data());
  const std::size_t reserved = std::min(rest / kShortestLine + 1, kMostReserved);
  block_->entries.reserve(reserved);
  block_->title = header.title;
  block_->dateText = header.dateText;
  block_->line = line.number;
  headerTitleBegin_ = title_.pieces > 0 ? title_.begin : header.title.data();
  headerOwnTitleBegin_ = header.title.data();
  headerTitleEnd_ = header.title.data() + header.title.size();
  headerInListing_ = inListing;
  state_ = State::kAfterHeader;
  builder_.emplace(*block_, source_, warnings_,
                   start_.blocksBefore + blocks_.size() + 1, options_,
                   decimalMark_);
  builder_->Reserve(reserved);
}

void BlockReader::ReadHyphenRule(const Line& line) {
  HeaderLine next;
  if (title_.pieces == 0 && SplitHeaderLine(line.text, next)) {
    ReadHeaderWithoutRule(line, next);
    return;
  }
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
    // The rule counts the title's bytes: it tells which of the lines
    // before the header are the start of its title.
    const std::size_t stray = StrayTitlePieces(rule);
    SkipStrayLines(stray);
    if (stray < title_.pieces) {
      block_->title = JoinedText(title_.texts[stray].data(), headerTitleEnd_,
                                 crLf_, *block_);
    }
    title_ = TitlePieces();
  }
  ruleLength_ = block_->title.size() + kRuleOverTitle;
  CheckHyphenRuleLength(line);
  state_ = State::kListing;
}

// A writer that met a full disk between a header and its rule cut its
// part-line back to the header, and the next report appended its own block:
// the first block is empty and cut short, and the reading goes on.
void BlockReader::ReadHeaderWithoutRule(const Line& line,
                                        const HeaderLine& next) {
  Warn(block_->line,
       "block '" + std::string(block_->title) +
           "' is cut short: its header has no rule of hyphens, and a new "
           "block starts on line " +
           std::to_string(line.number),
       Concern::kCutShort);
  CloseBlock(line.number, true);
  StartBlock(line, next, false);
}

// ---- The listing ----

void BlockReader::ReadListingLine(const Line& line) {
  const std::string_view text = line.text;
  if (text.empty()) {
    ReadBlankLine(line);
    return;
  }
  if (IsRule(text, '=')) {
    ReadEqualsRule(line);
    return;
  }
  if (IsRule(text, '-')) FailOnHyphenRuleInListing(line);
  HeaderLine header;
  if (SplitHeaderLine(text, header)) {
    ReadHeaderInListing(line, header);
    return;
  }
  if (!line.terminated) {
    ReadLineWithoutLineEnd(line);
    return;
  }
  const std::size_t lead = LeadSpaces(text);
  if (lead >= 2) {
    ReadEntryLine(line, lead);
    return;
  }
  ReadNamePiece(line, lead);
}

// A blank line inside a name is part of it; otherwise it comes before an
// entry whose name began with a space.
void BlockReader::ReadBlankLine(const Line& line) {
  if (entry_.active && !entry_.complete()) {
    entry_.AddPiece(line);
  } else {
    ++blanks_;
  }
}

void BlockReader::ReadEntryLine(const Line& line, std::size_t lead) {
  if (entry_.active && !entry_.complete()) {
    // A name with a line feed may go on with spaces, but a value that
    // does not read is not part of a name when an entry line follows.
    if (entry_.tail.kind == EntryTail::Kind::kBadValue) FailOnPendingEntry();
    entry_.AddPiece(line);
    return;
  }
  CommitEntry();
  entry_.Start(line, lead, blanks_ > 0);
  blanks_ = 0;
}

// A line with fewer than two leading spaces: the rest of a name that holds
// a line feed, or no listing line at all.
void BlockReader::ReadNamePiece(const Line& line, std::size_t lead) {
  if (!entry_.active) {
    Fail(line.number,
         lead == 1 ? "a listing line must start with at least two spaces"
                   : "expected an indented listing line or a rule of '='");
  }
  blanks_ = 0;
  entry_.AddPiece(line);
}

// A header inside a listing: the process writing the block died and a
// later one appended its own block, or two processes write at once.
void BlockReader::ReadHeaderInListing(const Line& line,
                                      const HeaderLine& header) {
  TakeLastLineAsPossiblyCut();
  CommitEntry();
  if (firstHeaderInListing_ == 0) firstHeaderInListing_ = line.number;
  EndBlockCutShort(line.number, "a new block starts");
  StartBlock(line, header, true);
}

// The writer flushes whole lines; a last line without its line end was cut
// during the write and its value may be cut too.
void BlockReader::ReadLineWithoutLineEnd(const Line& line) {
  Warn(line.number, "the last line has no line end and is left out",
       Concern::kCutShort);
  entry_.active = entry_.active && entry_.complete();
  CommitEntry();
  EndBlockCutShort(line.number, "the file ends");
}

// A block that another block follows before its rule: the write of its last
// line may have failed part-way (a full disk, a file-size limit), and the
// next report ends such a fragment with a line end before its header. So
// that line may be cut anywhere: a value that reads may be the first digits
// of a longer one, and a line that does not read is the start of one.
void BlockReader::TakeLastLineAsPossiblyCut() {
  if (!entry_.active) return;
  if (!entry_.complete()) {
    Warn(entry_.lastLine,
         "the last line of the block may have been cut while it was written "
         "and does not read as an entry; it is left out",
         Concern::kCutShort);
    entry_.active = false;
    return;
  }
  entryMayBeCut_ = true;
}

void BlockReader::FailOnHyphenRuleInListing(const Line& line) {
  Fail(line.number,
       "a rule of hyphens inside the listing of the block on line " +
           std::to_string(block_->line) + kInterleaved,
       FirstDoubt(line.number));
}

void BlockReader::FailOnPendingEntry() {
  Fail(entry_.lastLine, TailProblem(entry_.last, entry_.tail));
}

void BlockReader::CommitEntry() {
  if (!entry_.active) return;
  entry_.active = false;
  if (!entry_.complete()) FailOnPendingEntry();
  const std::size_t levels = entry_.lead / 2;
  if (levels > static_cast<std::size_t>(INT32_MAX)) {
    Fail(entry_.firstLine, "the line is indented too deep");
  }
  EntryLine entry =
      entry_.ToEntryLine(static_cast<std::int32_t>(levels), crLf_, *block_);
  entry.mayBeCut = entryMayBeCut_;
  entryMayBeCut_ = false;
  if (entry.unreadable) {
    Warn(entry_.lastLine,
         "the value '" +
             std::string(entry_.last.substr(entry_.tail.separator + 2, 40)) +
             "' cannot be read for certain: the stream cut a character of "
             "the locale's number format to its first byte; the entry is "
             "marked unreadable",
         Concern::kUnreadableValue);
  }
  builder_->Add(entry, entry_.firstLine);
}

// ---- The end of a block ----

// The library writes both rules of a block at the length its header asks
// for; a rule of '=' of another length closes the block of another writer.
void BlockReader::ReadEqualsRule(const Line& line) {
  CommitEntry();
  if (line.text.size() != ruleLength_) {
    Fail(line.number,
         "the rule of '=' has " + std::to_string(line.text.size()) +
             " characters, but the header on line " +
             std::to_string(block_->line) + " asks for " +
             std::to_string(ruleLength_) + kInterleaved,
         FirstDoubt(line.number));
  }
  CloseBlock(line.number, false);
}

void BlockReader::EndBlockCutShort(std::uint64_t line, const std::string& why) {
  Warn(block_->line,
       "block '" + std::string(block_->title) + "' is cut short: " + why +
           " on line " + std::to_string(line) + " before its rule of '='",
       Concern::kCutShort);
  CloseBlock(line, true);
}

void BlockReader::CloseBlock(std::uint64_t lastLine, bool cutShort) {
  builder_->Finish(cutShort);
  block_->cutShort = cutShort;
  FitEntries();
  blocks_.push_back(std::move(*block_));
  ends_.push_back(lastLine);
  Reset();
}

void BlockReader::FitEntries() {
  std::vector<Entry>& entries = block_->entries;
  if (entries.capacity() > 2 * entries.size() + 64) entries.shrink_to_fit();
}

// ---- Shared steps ----

void BlockReader::CheckHyphenRuleLength(const Line& line) {
  if (line.text.size() == ruleLength_) return;
  Warn(line.number, "hyphen rule has " + std::to_string(line.text.size()) +
                        " characters; the header asks for " +
                        std::to_string(ruleLength_));
}

std::uint64_t BlockReader::FirstDoubt(std::uint64_t line) const {
  return firstHeaderInListing_ != 0 && firstHeaderInListing_ < line
             ? firstHeaderInListing_
             : line;
}

void BlockReader::Reset() {
  builder_.reset();
  block_.reset();
  entry_ = PendingEntry();
  blanks_ = 0;
  state_ = State::kOutside;
}

void BlockReader::Warn(std::uint64_t line, std::string message,
                       Concern concern) {
  // Inside a block, a warning is that block's.
  const std::size_t block =
      block_ ? start_.blocksBefore + blocks_.size() + 1 : 0;
  warnings_.push_back(
      {std::string(source_), line, std::move(message), concern, block});
}

void BlockReader::Fail(std::uint64_t line, std::string message) {
  Fail(line, std::move(message), line == 0 ? UINT64_MAX : line);
}

void BlockReader::Fail(std::uint64_t line, std::string message,
                       std::uint64_t keepBefore) {
  throw Stop{{std::string(source_), line, std::move(message)}, keepBefore};
}

}  // namespace kivreport
