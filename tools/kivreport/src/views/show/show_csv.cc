// The show command's CSV format.
#include <optional>
#include <string>
#include <vector>

#include "model/call_paths.h"
#include "model/entry_ranges.h"
#include "model/hidden_time.h"
#include "text/csv_text.h"
#include "text/seconds_text.h"
#include "views/show/show_writers.h"

namespace kivreport {

// Writes the heading and then one row per entry, in the order the block holds them. Each row joins
// three sources: the entry itself, its call path from a CallPathTable built on the same block, and
// its range from EntryRanges(). An unreadable value or an open bound leaves its field empty but
// keeps the comma, so every row has the heading's twelve columns.
void WriteCsv(const Block& block, std::ostream& out) {
  const CallPathTable paths(block);
  out << "path,depth,kind,name,seconds,unaccounted,may_be_parent_self,"
         "unreadable,lower,upper,may_be_low,may_be_high\n";
  // An open end of an entry's range is an empty field.
  const std::vector<SecondsRange> ranges = EntryRanges(block);
  const auto bound = [](const std::optional<double>& value) {
    return value ? FormatValue(RoundToTick(*value)) : std::string();
  };
  const auto flag = [](bool set) { return set ? "true" : "false"; };
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    // paths() is indexed by this path number, while ranges and MayBeParentSelf() go by the entry
    // index i, so the two must not be swapped.
    const std::int32_t path = paths.PathOfEntry(i);
    out << CsvField(CsvPath(paths.Names(path))) << ','
        << paths.paths()[static_cast<std::size_t>(path)].length << ','
        << KindName(entry.kind) << ',' << CsvField(entry.name) << ','
        << (entry.unreadable ? "" : FormatValue(entry.seconds)) << ','
        << FormatValue(entry.unaccounted) << ','
        << FormatValue(MayBeParentSelf(block, i)) << ','
        << (entry.unreadable ? "true" : "false") << ','
        << bound(ranges[i].lower) << ',' << bound(ranges[i].upper) << ','
        << flag(MayBeLow(entry.seconds, ranges[i])) << ','
        << flag(MayBeHigh(entry.seconds, ranges[i])) << '\n';
  }
}

}  // namespace kivreport
