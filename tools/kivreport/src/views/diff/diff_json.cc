// The diff's JSON document.
#include <optional>
#include <string>

#include "text/json_text.h"
#include "views/diff/diff_writers.h"
#include "views/json_inputs.h"

namespace kivreport {
namespace {

// Writes the diff as one JSON object: the two input sets, the growth limit where one is set, then
// the rows in the view's order. WriteSet() and WriteSide() write the nested objects, and KindOf()
// takes a row's kind from the new side where the path is there. The limit's part names rows by
// position, so both loops must walk the same unchanged list.
EntryKind KindOf(const CallPathTable& oldPaths, const CallPathTable& newPaths,
                 const DiffRow& row) {
  return row.newPath >= 0
             ? newPaths.paths()[static_cast<std::size_t>(row.newPath)].kind
             : oldPaths.paths()[static_cast<std::size_t>(row.oldPath)].kind;
}

// A side without the path is null, not an object of zeros, so a reader can tell it from a path
// that took 0 s. The total is rounded to the tick; the mean in `value` is a quotient and is not.
void WriteSide(const CallPathTable& paths, std::int32_t path, double value,
               std::ostream& out) {
  if (path < 0) {
    out << "null";
    return;
  }
  const CallPath& p = paths.paths()[static_cast<std::size_t>(path)];
  out << "{\"mean\": " << JsonNumber(value)
      << ", \"files\": " << p.perInput.size() << ", \"count\": " << p.count
      << ", \"total\": " << JsonSeconds(p.total)
      << ", \"unreadable\": " << p.unreadable << '}';
}

void WriteSet(const CallPathTable& paths, std::ostream& out) {
  out << "{\"inputs\": ";
  WriteJsonInputs(paths.inputs(), out);
  out << ", \"total\": " << JsonSeconds(paths.rootTotal()) << '}';
}

}  // namespace

void WriteDiffJson(const DiffView& view, std::ostream& out) {
  const CallPathTable& oldPaths = view.oldPaths;
  const CallPathTable& newPaths = view.newPaths;
  const std::vector<DiffRow>& rows = view.rows;
  const std::optional<GrowthLimit>& limit = view.limit;
  out << "{\"format_version\": " << kJsonFormatVersion
      << ", \"command\": \"diff\",\n  \"old\": ";
  WriteSet(oldPaths, out);
  out << ",\n  \"new\": ";
  WriteSet(newPaths, out);
  if (limit) {
    out << ",\n  \"fail_above\": {\"percent\": " << JsonNumber(limit->percent)
        << ", \"min_seconds\": " << JsonNumber(limit->minSeconds)
        << ", \"rows\": [";
    // The first row that grew can be at any position, so r > 0 would not do for the comma: growth
    // in rows 2 and 5 gives [2, 5], counted from 0.
    bool first = true;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (!rows[r].grew) continue;
      out << (first ? "" : ", ") << r;
      first = false;
    }
    out << "]}";
  }
  out << ",\n  \"rows\": [";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const DiffRow& row = rows[r];
    out << (r > 0 ? ",\n    " : "\n    ") << "{\"path\": "
        << JsonStringArray(DiffPathNames(oldPaths, newPaths, row))
        << ", \"kind\": \"" << KindName(KindOf(oldPaths, newPaths, row))
        << "\", \"status\": \"" << DiffStatusName(row.status)
        << "\", \"old\": ";
    WriteSide(oldPaths, row.oldPath, row.oldValue, out);
    out << ", \"new\": ";
    WriteSide(newPaths, row.newPath, row.newValue, out);
    out << ", \"delta\": " << JsonNumber(row.delta())
        << ", \"ratio\": " << JsonNumber(DiffRatio(row));
    if (row.status == DiffStatus::kPossiblyHiddenInOld ||
        row.status == DiffStatus::kPossiblyHiddenInNew) {
      out << ", \"hidden_bound\": " << JsonSeconds(row.hiddenBound);
    }
    // The bound is what old timers beside a new hidden-time path lost. The first test makes
    // KindOf() read the new side, so hidden time found on the old side alone gets no such member.
    if (row.newPath >= 0 &&
        KindOf(oldPaths, newPaths, row) == EntryKind::kHidden) {
      out << ", \"listed_bound\": " << JsonNumber(row.listedBound);
    }
    // MarkGrowth() needs a limit to judge a row, so without one the member is absent. A false also
    // covers rows it passes over, such as unreadable ones.
    if (limit) out << ", \"grew\": " << (row.grew ? "true" : "false");
    // The ranges that hold the true means and ratio; null where open.
    const auto bound = [](const std::optional<double>& value) {
      return value ? JsonNumber(*value) : std::string("null");
    };
    const SecondsRange ratio = DiffRatioRange(row);
    out << ", \"old_lower\": " << bound(row.oldRange.lower)
        << ", \"old_upper\": " << bound(row.oldRange.upper)
        << ", \"new_lower\": " << bound(row.newRange.lower)
        << ", \"new_upper\": " << bound(row.newRange.upper)
        << ", \"ratio_lower\": " << bound(ratio.lower)
        << ", \"ratio_upper\": " << bound(ratio.upper)
        << ", \"ratio_may_be_low\": " << (RatioMayBeLow(row) ? "true" : "false")
        << ", \"ratio_may_be_high\": "
        << (RatioMayBeHigh(row) ? "true" : "false");
    // MarkGrowth() tests for possible growth after the test for certain growth fails, so this and
    // "grew" are not both true.
    if (limit) {
      out << ", \"may_have_grown\": " << (row.mayHaveGrown ? "true" : "false");
    }
    out << '}';
  }
  out << (rows.empty() ? "]" : "\n  ]") << "}\n";
}

}  // namespace kivreport
