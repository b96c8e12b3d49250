// The diff's JSON document and CSV table.
#include <limits>

#include "csv_text.h"
#include "diff_table.h"
#include "json_text.h"

namespace kivreport {
namespace {

// The ratio of new over old, or nothing where it has no meaning.
double Ratio(const DiffRow& row) {
  // Only a row with a readable, positive old value on both sides can be divided; the others get
  // NaN, which the callers hand to their number writers. Old 2.0 and new 3.0 give 1.5.
  if (row.status != DiffStatus::kBoth || row.oldValue <= 0.0 ||
      row.unreadable) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return row.newValue / row.oldValue;
}

// The new side is asked first and the old index is used only when the new one is negative, so a
// row must have a path on at least one side.
EntryKind KindOf(const CallPathTable& oldPaths, const CallPathTable& newPaths,
                 const DiffRow& row) {
  return row.newPath >= 0
             ? newPaths.paths()[static_cast<std::size_t>(row.newPath)].kind
             : oldPaths.paths()[static_cast<std::size_t>(row.oldPath)].kind;
}

// A side without the path becomes null, which a reader can tell apart from a path that is there
// with a value of 0. The mean comes from the caller, the other numbers from the merged path.
void WriteSide(const CallPathTable& paths, std::int32_t path, double value,
               std::ostream& out) {
  if (path < 0) {
    out << "null";
    return;
  }
  const CallPath& p = paths.paths()[static_cast<std::size_t>(path)];
  // `perInput` has one element per input that holds the path, so two blocks of the same file count
  // as two here, while `count` counts entries.
  out << "{\"mean\": " << JsonNumber(value)
      << ", \"files\": " << p.perInput.size() << ", \"count\": " << p.count
      << ", \"total\": " << JsonNumber(p.total)
      << ", \"unreadable\": " << p.unreadable << '}';
}

void WriteSet(const CallPathTable& paths, std::ostream& out) {
  out << "{\"inputs\": ";
  WriteJsonInputs(paths.inputs(), out);
  out << ", \"total\": " << JsonNumber(paths.rootTotal()) << '}';
}

}  // namespace

// The document is written straight to the stream in pieces, so the braces and commas of one
// statement are closed by later ones. `limit` controls two parts together: the "fail_above" object
// and the "grew" key of each row.
void WriteDiffJson(const CallPathTable& oldPaths, const CallPathTable& newPaths,
                   const std::vector<DiffRow>& rows,
                   const std::optional<GrowthLimit>& limit, std::ostream& out) {
  out << "{\"format_version\": " << kJsonFormatVersion
      << ", \"command\": \"diff\",\n  \"old\": ";
  WriteSet(oldPaths, out);
  out << ",\n  \"new\": ";
  WriteSet(newPaths, out);
  if (limit) {
    out << ",\n  \"fail_above\": {\"percent\": " << JsonNumber(limit->percent)
        << ", \"min_seconds\": " << JsonNumber(limit->minSeconds)
        << ", \"rows\": [";
    // Rows that did not grow are skipped, so `r > 0` could not tell whether a comma is due. With
    // rows 2 and 5 grown the list is `[2, 5]`: positions from 0 in the "rows" array below, which
    // must therefore keep the order of `rows`.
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
        << ", \"ratio\": " << JsonNumber(Ratio(row));
    // The key is left out for the other statuses, so a reader must treat it as optional.
    if (row.status == DiffStatus::kPossiblyHiddenInOld ||
        row.status == DiffStatus::kPossiblyHiddenInNew) {
      out << ", \"hidden_bound\": " << JsonNumber(row.hiddenBound);
    }
    if (limit) out << ", \"grew\": " << (row.grew ? "true" : "false");
    out << '}';
  }
  // Without rows the array closes on the same line as `[]`.
  out << (rows.empty() ? "]" : "\n  ]") << "}\n";
}

// Unlike the JSON, each row has the same 13 columns whatever its status; a value that does not
// apply leaves its cell empty. The order of the output below must match this header.
void WriteDiffCsv(const CallPathTable& oldPaths, const CallPathTable& newPaths,
                  const std::vector<DiffRow>& rows, std::ostream& out) {
  out << "path,depth,kind,name,status,old,new,delta,ratio,old_files,"
         "new_files,hidden_bound,grew\n";
  for (const DiffRow& row : rows) {
    const std::vector<std::string_view> names =
        DiffPathNames(oldPaths, newPaths, row);
    const CallPath& path =
        row.newPath >= 0
            ? newPaths.paths()[static_cast<std::size_t>(row.newPath)]
            : oldPaths.paths()[static_cast<std::size_t>(row.oldPath)];
    // A side that lacks the path reports 0 inputs, and the check keeps -1 from being used as an
    // index.
    auto files = [](const CallPathTable& paths, std::int32_t index) {
      return index < 0 ? std::size_t{0}
                       : paths.paths()[static_cast<std::size_t>(index)]
                             .perInput.size();
    };
    // The depth is the number of names, so a path of two names has depth 2. Old and new are tested
    // by path index and not by value, so a total of 0 on a side that has the path is still
    // printed.
    out << CsvField(CsvPath(names)) << ',' << names.size() << ','
        << KindName(path.kind) << ',' << CsvField(path.name) << ','
        << DiffStatusName(row.status) << ','
        << (row.oldPath >= 0 ? CsvNumber(row.oldValue) : "") << ','
        << (row.newPath >= 0 ? CsvNumber(row.newValue) : "") << ','
        << CsvNumber(row.delta()) << ',' << CsvNumber(Ratio(row)) << ','
        << files(oldPaths, row.oldPath) << ',' << files(newPaths, row.newPath)
        << ','
        << (row.status == DiffStatus::kPossiblyHiddenInOld ||
                    row.status == DiffStatus::kPossiblyHiddenInNew
                ? CsvNumber(row.hiddenBound)
                : "")
        << ',' << (row.grew ? "true" : "false") << '\n';
  }
}

}  // namespace kivreport
