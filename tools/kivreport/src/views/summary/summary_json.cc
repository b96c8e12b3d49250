// The summary's JSON document.
#include "text/json_text.h"
#include "views/json_inputs.h"
#include "views/summary/summary_writers.h"

namespace kivreport {

void WriteSummaryJson(const CallPathTable& paths,
                      const std::vector<SummaryRow>& rows, std::ostream& out) {
  const auto& inputs = paths.inputs();
  out << "{\"format_version\": " << kJsonFormatVersion
      << ", \"command\": \"summary\",\n  \"inputs\": ";
  WriteJsonInputs(inputs, out);
  out << ",\n  \"total\": " << JsonSeconds(paths.rootTotal())
      << ",\n  \"rows\": [";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SummaryRow& row = rows[r];
    const CallPath& path = paths.paths()[static_cast<std::size_t>(row.path)];
    const OverInputs over = paths.Over(row.path);
    // A path none of whose values could be read has no figures to give.
    const auto number = [&row](double value) {
      return row.valuesUnknown ? std::string("null") : JsonNumber(value);
    };
    const auto seconds = [&row](double value) {
      return row.valuesUnknown ? std::string("null") : JsonSeconds(value);
    };
    out << (r > 0 ? ",\n    " : "\n    ")
        << "{\"path\": " << JsonStringArray(paths.Names(row.path))
        << ", \"parent\": " << row.parentRow << ", \"kind\": \""
        << KindName(path.kind) << "\", \"count\": " << path.count
        << ", \"total\": " << seconds(path.total)
        << ", \"self\": " << (row.selfUnknown ? "null" : JsonSeconds(row.self))
        << ", \"mean\": " << number(row.mean)
        << ", \"min\": " << seconds(path.min)
        << ", \"max\": " << seconds(path.max)
        << ", \"share\": " << number(row.share)
        << ", \"may_be_parent_self\": " << JsonSeconds(path.mayBeParentSelf)
        << ", \"unreadable\": " << path.unreadable
        << ", \"files\": " << path.perInput.size() << ", \"per_input\": [";
    // perInput holds the inputs in order, so one pass fills the gaps.
    std::size_t next = 0;
    for (std::uint32_t input = 0; input < inputs.size(); ++input) {
      if (input > 0) out << ", ";
      if (next < path.perInput.size() && path.perInput[next].input == input) {
        out << seconds(path.perInput[next++].total);
      } else {
        out << "null";
      }
    }
    const InputInfo& maxInput = inputs[over.maxInput];
    out << "], \"over_inputs\": {\"min\": " << seconds(over.min)
        << ", \"mean\": " << number(over.mean)
        << ", \"max\": " << seconds(over.max)
        << ", \"max_input\": {\"file\": " << JsonString(maxInput.file)
        << ", \"block\": " << maxInput.block
        << "}, \"imbalance\": " << number(over.imbalance) << "}}";
  }
  out << (rows.empty() ? "]" : "\n  ]") << "}\n";
}

}  // namespace kivreport
