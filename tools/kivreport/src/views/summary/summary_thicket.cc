// The summary's export for Thicket: one profile per input.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/over_inputs.h"
#include "text/json_text.h"
#include "views/hatchet_literal.h"
#include "views/summary/summary_writers.h"

namespace kivreport {
namespace {

// The profile of input `input`: its file and block, which name it in any
// ensemble of runs as they name it here.
std::string ProfileName(const InputInfo& input) {
  return input.file + "#" + std::to_string(input.block);
}

}  // namespace

// Works in two stages: it first gathers each row's total and covered time per input, then streams
// the JSON sections in a fixed order. The row index serves as the node id in the graph, the
// dataframe and the stats, so these sections agree only while all of them number the rows alike.
void WriteSummaryThicket(const CallPathTable& paths,
                         const std::vector<SummaryRow>& rows,
                         std::ostream& out) {
  const auto& all = paths.paths();
  const auto& inputs = paths.inputs();
  const std::size_t inputCount = inputs.size();
  // Per row and input: the path's total there, 0 where the input lacks
  // it, and what its rows below cover of it.
  std::vector<double> totals(rows.size() * inputCount, 0.0);
  // Both tables are flat, with row `r` and input `i` at `r * inputCount + i`: with 3 inputs, row 2
  // and input 1 are at index 7.
  std::vector<double> covered(rows.size() * inputCount, 0.0);
  std::vector<bool> unknown(rows.size(), false);
  std::vector<bool> selfUnknown(rows.size(), false);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const CallPath& path = all[static_cast<std::size_t>(rows[r].path)];
    // A single unreadable value blanks the row for every input. This is stricter than
    // `valuesUnknown`, which BuildSummary() sets only when no value was readable.
    unknown[r] = path.unreadable > 0;
    // The row's own flag is needed too: BuildSummary() derives it from all paths, so it also
    // covers an unreadable child that was filtered out and has no row here.
    selfUnknown[r] = selfUnknown[r] || unknown[r] || rows[r].selfUnknown;
    for (const InputTotal& each : path.perInput) {
      totals[r * inputCount + each.input] = each.total;
    }
  }
  // Each row adds its total to its direct parent only, since a grandchild's time is already within
  // the child's. Rows of 4 s and 3 s below a 10 s parent make 7 s covered, which leaves 3 s
  // exclusive. A filtered child has no row, so its time stays in the parent's exclusive figure.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].parentRow < 0) continue;
    const auto parent = static_cast<std::size_t>(rows[r].parentRow);
    // This stops at the direct parent: the parent's total is still known, so the grandparent can
    // subtract it.
    if (unknown[r]) selfUnknown[parent] = true;
    for (std::size_t i = 0; i < inputCount; ++i) {
      covered[parent * inputCount + i] += totals[r * inputCount + i];
    }
  }

  out << "{\"graph\": [{";
  // Filled in row order, so siblings are written in the order the summary was sorted.
  std::vector<std::vector<std::size_t>> children(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].parentRow >= 0) {
      children[static_cast<std::size_t>(rows[r].parentRow)].push_back(r);
    }
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const CallPath& path = all[static_cast<std::size_t>(rows[r].path)];
    // The id is quoted here because JSON keys are strings; the lists of children and parents hold
    // it as a plain number.
    out << (r > 0 ? ",\n  " : "\n  ") << '"' << r
        << "\": {\"data\": {\"name\": " << JsonString(DisplayName(path.name))
        << ", \"type\": \"region\"}, \"children\": [";
    for (std::size_t c = 0; c < children[r].size(); ++c) {
      out << (c > 0 ? ", " : "") << children[r][c];
    }
    out << "], \"parents\": [";
    if (rows[r].parentRow >= 0) out << rows[r].parentRow;
    out << "]}";
  }
  out << "}],\n \"dataframe_indices\": [\"node\", \"profile\"],\n"
         " \"dataframe\": [";
  const InputFigures figures(paths);
  std::vector<std::string> profiles;
  profiles.reserve(inputCount);
  // The names are stored already quoted and escaped, so they can be written as they are, both as
  // values and as the keys of the profile mapping.
  for (const InputInfo& input : inputs) {
    profiles.push_back(JsonString(ProfileName(input)));
  }
  // Kept across both loops, as the records form one flat array and only the very first goes
  // without a comma.
  bool first = true;
  // Reused for every row, so each row must reset all entries before it fills in its own; otherwise
  // an input would show the range of the row before.
  std::vector<SecondsRange> ranges(inputCount);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const CallPath& path = all[static_cast<std::size_t>(rows[r].path)];
    // The range of each input's total; an input that lacks the path's
    // parent cannot hold the path.
    for (std::size_t i = 0; i < inputCount; ++i) ranges[i] = {0.0, 0.0};
    for (const InputFigure& figure : figures.Of(rows[r].path)) {
      ranges[figure.input] = figure.range;
    }
    const std::string name = JsonString(DisplayName(path.name));
    // Writes one record for each pair of row and input, also where the input lacks the path: 2
    // rows and 3 inputs give 6 records.
    for (std::size_t i = 0; i < inputCount; ++i) {
      const double total = totals[r * inputCount + i];
      const auto seconds = [&](std::optional<double> value) {
        return unknown[r] || !value ? std::string("null") : JsonSeconds(*value);
      };
      out << (first ? "\n  " : ",\n  ") << "{\"node\": " << r
          << ", \"profile\": " << profiles[i] << ", \"name\": " << name
          << ", \"" << kHatchetInclusive << "\": " << seconds(total) << ", \""
          << kHatchetExclusive << "\": "
          << (selfUnknown[r] ? std::string("null")
                             : JsonSeconds(ExclusiveSeconds(
                                   total, covered[r * inputCount + i])))
          << ", \"" << kHatchetInclusiveLower
          << "\": " << seconds(ranges[i].lower) << ", \""
          << kHatchetInclusiveUpper << "\": " << seconds(ranges[i].upper)
          << '}';
      first = false;
    }
  }
  out << "],\n \"metadata\": [";
  for (std::size_t i = 0; i < inputCount; ++i) {
    const InputInfo& input = inputs[i];
    out << (i > 0 ? ",\n  " : "\n  ") << "{\"profile\": " << profiles[i]
        << ", \"input\": " << i + 1 << ", \"file\": " << JsonString(input.file)
        << ", \"block\": " << input.block
        << ", \"title\": " << JsonString(input.title)
        << ", \"date\": " << JsonString(input.date)
        << ", \"inputs\": " << inputCount << '}';
  }
  out << "],\n \"stats\": [";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const CallPath& path = all[static_cast<std::size_t>(rows[r].path)];
    out << (r > 0 ? ",\n  " : "\n  ") << "{\"node\": " << r
        << ", \"name\": " << JsonString(DisplayName(path.name)) << '}';
  }
  out << "],\n \"inclusive_metrics\": [\"" << kHatchetInclusive << "\", \""
      << kHatchetInclusiveLower << "\", \"" << kHatchetInclusiveUpper
      << "\"],\n \"exclusive_metrics\": [\"" << kHatchetExclusive
      << "\"],\n \"profile\": [";
  for (std::size_t i = 0; i < inputCount; ++i) {
    out << (i > 0 ? ", " : "") << profiles[i];
  }
  out << "],\n \"profile_mapping\": {";
  // Each profile maps to itself.
  for (std::size_t i = 0; i < inputCount; ++i) {
    out << (i > 0 ? ",\n  " : "\n  ") << profiles[i] << ": " << profiles[i];
  }
  out << "}}\n";
}

}  // namespace kivreport
