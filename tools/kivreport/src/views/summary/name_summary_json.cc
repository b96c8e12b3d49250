// The summary by name as a JSON document.
#include <string>

#include "text/json_text.h"
#include "views/json_inputs.h"
#include "views/summary/name_summary_writers.h"

namespace kivreport {

// Prints one JSON object: the format version, the inputs and their overall total taken from the
// paths, then the rows in the order given. Each row already holds its figures, and its flags
// decide which of them are given.
void WriteNameSummaryJson(const CallPathTable& paths,
                          const std::vector<NameRow>& rows, std::ostream& out) {
  out << "{\"format_version\": " << kJsonFormatVersion
      << ", \"command\": \"summary\", \"by\": \"name\",\n  \"inputs\": ";
  WriteJsonInputs(paths.inputs(), out);
  out << ",\n  \"total\": " << JsonNumber(paths.rootTotal())
      << ",\n  \"rows\": [";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const NameRow& row = rows[r];
    // The text null goes in without quotes, so a reader gets a JSON null and not a string.
    const auto number = [](bool unknown, double value) {
      return unknown ? std::string("null") : JsonNumber(value);
    };
    // The comma comes before each row but the first, so none trails the last one.
    out << (r > 0 ? ",\n    " : "\n    ")
        << "{\"name\": " << JsonString(DisplayName(row.name))
        << ", \"kind\": \"" << KindName(row.kind)
        << "\", \"count\": " << row.count
        << ", \"total\": " << number(row.totalUnknown, row.total)
        << ", \"self\": " << number(row.selfUnknown, row.self)
        << ", \"mean\": " << number(row.valuesUnknown, row.mean)
        << ", \"min\": " << number(row.valuesUnknown, row.min)
        << ", \"max\": " << number(row.valuesUnknown, row.max)
        << ", \"share\": " << number(row.totalUnknown, row.share)
        << ", \"paths\": " << row.paths
        << ", \"may_be_parent_self\": " << JsonNumber(row.mayBeParentSelf)
        << ", \"unreadable\": " << row.unreadable << '}';
  }
  // With no rows the bracket closes right after it opened, giving "rows": [].
  out << (rows.empty() ? "]" : "\n  ]") << "}\n";
}

}  // namespace kivreport
