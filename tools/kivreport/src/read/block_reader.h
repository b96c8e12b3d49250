// Reads a report file's text line by line into blocks.
#ifndef KIVREPORT_READ_BLOCK_READER_H_
#define KIVREPORT_READ_BLOCK_READER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagnostic.h"
#include "model/report_model.h"
#include "read/decimal_mark_policy.h"
#include "read/header_line.h"
#include "read/line_splitter.h"
#include "read/pending_entry.h"
#include "read/read_options.h"
#include "read/parsed_report.h"
#include "read/tree_builder.h"

namespace kivreport {

// Where a piece of a file's text starts when the file is read piece by
// piece, each piece beginning at a line outside any block. It holds all
// that the reading carries from one block to the next: state kept across
// blocks must be added here, or a file read piece by piece reads
// otherwise than its whole text (report_stream_test.cc compares the two).
struct PieceStart {
  // Lines of the file before the piece.
  std::uint64_t linesBefore = 0;
  // Blocks read from the pieces before.
  std::size_t blocksBefore = 0;
  // Line of the first header found inside a listing so far, or 0.
  std::uint64_t firstHeaderInListing = 0;
  // What the blocks before showed of the file's decimal mark.
  FileDecimalMark decimalMark;
};

// What one piece of a file's text holds.
struct PieceRead {
  // The blocks that end in the piece and the last line of each; on an
  // error, those that end before `keepBefore` and are not cut short stay.
  std::vector<Block> blocks;
  std::vector<std::uint64_t> ends;
  std::optional<Diagnostic> error;
  std::uint64_t keepBefore = 0;
  // True when the piece ends outside a block with no line waiting for the
  // next ones, so that the next piece can be read on its own.
  bool atRest = false;
  // What the next piece starts from.
  PieceStart next;
};

// BlockReader follows the framing of the report: outside a block, a header
// line (title, four spaces, date) opens one; a rule of hyphens follows it;
// then come listing lines, which a TreeBuilder turns into the block's tree
// (and which places the lines of running timers); a rule of equals signs
// ends the block. Each step of that reading is a function of its own below,
// named after the lines it takes.
class BlockReader {
 public:
  // `source` names the text in messages; warnings go to `warnings`.
  BlockReader(std::string_view text, std::string_view source,
              Warnings& warnings, const PieceStart& start = PieceStart(),
              const ReadOptions& options = ReadOptions())
      : text_(text),
        source_(source),
        warnings_(warnings),
        start_(start),
        options_(options),
        firstHeaderInListing_(start.firstHeaderInListing),
        decimalMark_(start.decimalMark) {}

  // ReadAll()
  //
  // Reads every line of the text: ParseReport() of that text. Call it once.
  ParsedReport ReadAll();

  // ReadPiece()
  //
  // Reads every line of the text as the piece of a file that `start`
  // describes; `last` when the file ends with it, which ends an open block
  // and checks that the file held one. Call it, or ReadAll(), once.
  PieceRead ReadPiece(bool last);

 private:
  enum class State { kOutside, kAfterHeader, kListing };

  // Lines outside a block that are not a header: the first lines of the
  // next title when it holds line feeds, or lines that do not belong.
  struct TitlePieces {
    std::size_t pieces = 0;
    const char* begin = nullptr;
    std::uint64_t line = 0;
    // Each piece and its line.
    std::vector<std::string_view> texts;
    std::vector<std::uint64_t> lines;
    // First piece that is a rule or indented like a listing line.
    std::uint64_t listingLike = 0;
  };

  void Read(const Line& line);
  // At the end of the text: ends an open block and checks that the file
  // held one at all.
  void Finish(std::uint64_t lastLine);
  // The blocks that end before `line`, complete ones only.
  std::vector<Block> TakeBlocksBefore(std::uint64_t line);

  // Outside a block.
  void ReadOutside(const Line& line);
  void ReadTitlePiece(const Line& line);
  [[noreturn]] void FailOnTitlePieces();
  // The number of leading pieces that the hyphen rule of `ruleLength`
  // leaves out of the title: lines that belong to no block. Fails when no
  // number of them fits.
  std::size_t StrayTitlePieces(std::size_t ruleLength);
  void SkipStrayLines(std::size_t count);

  // The header and its rule.
  void StartBlock(const Line& line, const HeaderLine& header, bool inListing);
  void ReadHyphenRule(const Line& line);
  void ReadHeaderWithoutRule(const Line& line, const HeaderLine& next);

  // The listing.
  void ReadListingLine(const Line& line);
  void ReadBlankLine(const Line& line);
  void ReadEntryLine(const Line& line, std::size_t lead);
  void ReadNamePiece(const Line& line, std::size_t lead);
  void ReadHeaderInListing(const Line& line, const HeaderLine& header);
  void ReadLineWithoutLineEnd(const Line& line);
  void TakeLastLineAsPossiblyCut();
  [[noreturn]] void FailOnHyphenRuleInListing(const Line& line);
  [[noreturn]] void FailOnPendingEntry();
  // Hands the pending entry, once complete, to the tree builder.
  void CommitEntry();

  // The end of a block: at its rule of equals signs, or cut short before.
  void ReadEqualsRule(const Line& line);
  void EndBlockCutShort(std::uint64_t line, const std::string& why);
  void CloseBlock(std::uint64_t lastLine, bool cutShort);
  // Gives back the room reserved beyond a block's entries.
  void FitEntries();

  void CheckHyphenRuleLength(const Line& line);
  // The line from which blocks are in doubt once `line` shows that several
  // writers mixed their lines: the first header inside a listing, if any.
  std::uint64_t FirstDoubt(std::uint64_t line) const;
  void Reset();
  void Warn(std::uint64_t line, std::string message,
            Concern concern = Concern::kGeneral);
  // Stops the reading at the first line that is not a report; the blocks
  // that end before `keepBefore` are kept.
  [[noreturn]] void Fail(std::uint64_t line, std::string message);
  [[noreturn]] void Fail(std::uint64_t line, std::string message,
                         std::uint64_t keepBefore);

  std::string_view text_;
  std::string_view source_;
  Warnings& warnings_;
  PieceStart start_;
  ReadOptions options_;
  std::vector<Block> blocks_;
  // Line of each block's last line, for the blocks kept before an error.
  std::vector<std::uint64_t> ends_;
  std::optional<Block> block_;
  std::optional<TreeBuilder> builder_;
  State state_ = State::kOutside;
  TitlePieces title_;
  const char* headerTitleBegin_ = nullptr;
  const char* headerTitleEnd_ = nullptr;
  // The title as the header line itself gives it.
  const char* headerOwnTitleBegin_ = nullptr;
  bool headerInListing_ = false;
  std::uint64_t firstHeaderInListing_ = 0;
  FileDecimalMark decimalMark_;
  bool crLf_ = false;
  std::size_t ruleLength_ = 0;
  PendingEntry entry_;
  // The pending entry is the last line of a block cut short and may be cut.
  bool entryMayBeCut_ = false;
  std::size_t blanks_ = 0;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_BLOCK_READER_H_
