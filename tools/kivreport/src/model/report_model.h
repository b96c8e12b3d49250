// The parsed form of a report file: blocks, each a tree of timed entries.
#ifndef KIVREPORT_MODEL_REPORT_MODEL_H_
#define KIVREPORT_MODEL_REPORT_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagnostic.h"

namespace kivreport {

// What an entry of a block's tree stands for.
enum class EntryKind : std::uint8_t {
  // A timer with a line of its own.
  kTimer,
  // A placeholder for a timer that the file leaves out although its children
  // are listed, where the file does not tell why (a tick count that wrapped,
  // a hand-edited file).
  kUnlisted,
  // A placeholder for a timer that was still running when the block was
  // written: running timers get no line, their stopped children do.
  kRunning,
  // The time of a parent's children that got no line (1 ms or less each).
  kHidden,
};

// One node of a block's rebuilt tree. Entries of a block are stored in
// pre-order (every parent before its children, children in file order), so
// most walks over a tree are a single loop and never recurse.
struct Entry {
  // The name as the host gave it: the one leading space that the writer
  // moves onto a blank line before the entry is put back, and line feeds
  // inside it are kept. An empty name stays empty.
  std::string_view name;
  // Seconds of the entry. For a placeholder, the sum of its children.
  double seconds = 0.0;
  // Value of the "Unaccounted" line that closed this entry's children, or 0.
  double unaccounted = 0.0;
  // Indentation level as written (two spaces per level, 1 at the top); for a
  // placeholder, one level above its children.
  std::int32_t depth = 1;
  // Index of the parent entry in Block::entries, or -1 at the top.
  std::int32_t parent = -1;
  // 1-based line of the entry in its file; 0 for a placeholder.
  std::uint64_t line = 0;
  EntryKind kind = EntryKind::kTimer;
  // True when the value text could not be read for certain (see
  // ParseValueText()); `seconds` is then 0 and must not be shown as a time.
  bool unreadable = false;
  // True when the file proves that a timer was running but leaves open
  // whether this entry belongs under the listed timer that the block puts it
  // under or under that running timer: the figures that it touches then
  // carry the range of both readings.
  bool placementInDoubt = false;
  // True for a line named "Unaccounted" read as a timer of that name where
  // the file leaves open that it is its parent's unaccounted time instead
  // (a timer that was still running after it would make it so): the timer
  // may then not exist, and its figures reach down to 0.
  bool mayBeParentsUnaccounted = false;
  // True when the value's one '.' or ',' may be its decimal mark or may
  // group thousands ("1,234": 1.234 s or 1234 s) and nothing in the file
  // decides which, though a ',' in the block shows that the host replaced
  // the classic locale. `seconds` holds the reading the block was read by
  // (the classic '.' as the decimal mark); OtherMarkReading() gives the
  // other, and the figures that the entry touches carry the range of both.
  bool decimalMarkInDoubt = false;
  // The same for the value of the "Unaccounted" line in `unaccounted`.
  bool unaccountedMarkInDoubt = false;
};

// OtherMarkReading()
//
// The other reading of a value whose decimal mark is in doubt
// (Entry::decimalMarkInDoubt): a value such as "1,234" has one to three
// digits, its mark and three digits, so read with the mark as the decimal
// point it is below 1000 s and read as grouping thousands it is a whole
// number of at least 1000 s. Each reading gives the other: below 1000 s,
// 1000 times it; from 1000 s up, a thousandth of it.
double OtherMarkReading(double seconds);

// Names given to placeholders in every output.
inline constexpr std::string_view kUnlistedName = "(unlisted)";
inline constexpr std::string_view kRunningName = "(running timer)";

// True for an entry that has a line of its own in the file.
inline bool IsListed(const Entry& entry) {
  return entry.kind == EntryKind::kTimer;
}

// One report block: header, hyphen rule, listing and equals rule.
struct Block {
  std::string_view title;
  // The 24 characters of the header's date text, as written.
  std::string_view dateText;
  // 1-based line of the header line.
  std::uint64_t line = 0;
  // True when the block ends before its equals rule.
  bool cutShort = false;
  // True when the block was written while timers ran: it holds kRunning
  // placeholders.
  bool writtenWhileRunning = false;
  std::vector<Entry> entries;
  // Names and titles that are not a piece of the file's text as they stand
  // (a line feed read back from a CR LF line end); views point into these.
  std::vector<std::unique_ptr<const std::string>> ownedText;
  // The piece of the file's text that the views point into when the file
  // was read piece by piece (see ReadReportBlocks()); shared by the blocks
  // of one piece and by copies of the block. Null when the views point
  // into ReportFile::text or a text the caller holds.
  std::shared_ptr<const std::string> text;
};

// A whole report file. The blocks' string views point into `*text`, which is
// held by pointer so that moving the file never moves the characters, or
// into each block's own Block::text.
struct ReportFile {
  std::string path;
  std::unique_ptr<const std::string> text;
  std::vector<Block> blocks;
  // Why the file stops being a report, when it was loaded keeping what it
  // holds before that.
  std::optional<Diagnostic> error;
};

// A block with the framing of `block` (title, date, line, marks), sharing
// its Block::text, and no entries yet.
Block EmptyCopy(const Block& block);

// Sum of the seconds of the entries at the top of `block`'s tree.
double TopLevelSeconds(const Block& block);

// Number of listed entries (lines with a timer) of `block`.
std::size_t ListedEntryCount(const Block& block);

// A name as shown to people: an empty name shows as "(no name)".
std::string_view DisplayName(std::string_view name);

// The name of a kind in JSON and CSV: "timer", "unlisted", "running" or
// "hidden".
std::string_view KindName(EntryKind kind);

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_REPORT_MODEL_H_
