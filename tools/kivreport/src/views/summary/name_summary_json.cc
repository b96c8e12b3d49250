// The summary by name as a JSON document.
#include <cstdint>
#include <optional>
#include <string>

#include "text/json_text.h"
#include "text/seconds_text.h"
#include "views/json_inputs.h"
#include "views/summary/name_summary_writers.h"

namespace kivreport {
namespace {

// Writes the summary by name as JSON text, piece by piece, straight to the stream.
// WriteNameSummaryJson() writes the inputs, the overall total and one object per row;
// WriteSpread() continues each row's object with its ranges and its figures over the inputs. The
// small helpers turn a figure that is not known into null, so every row has the same keys whatever
// could be read.
std::string Bound(bool unknown, const std::optional<double>& value) {
  return unknown || !value ? std::string("null")
                           : JsonNumber(RoundToTick(*value));
}

// A mean or a percentile is not whole ticks and is not rounded to one.
std::string Average(bool unknown, const std::optional<double>& value) {
  // Null both when the row's total is not known and when this end of the range is open.
  return unknown || !value ? std::string("null") : JsonNumber(*value);
}

std::string Flag(bool unknown, bool value) {
  // The results are bare JSON words, to be written without quotes.
  return unknown ? "null" : value ? "true" : "false";
}

// The ranges of a row's figures and its spread over the inputs, keyed as
// in the summary by path.
void WriteSpread(const CallPathTable& paths, const NameRow& row,
                 std::ostream& out) {
  const OverInputs& over = row.over;
  const bool unknown = row.totalUnknown;
  // Starts with a comma and writes no closing brace: the caller must have opened the object and
  // written a member before, and must close it after.
  out << ", \"lower\": " << Bound(unknown, over.totalRange.lower)
      << ", \"upper\": " << Bound(unknown, over.totalRange.upper)
      << ", \"may_be_low\": " << Flag(unknown, over.totalMayBeLow)
      << ", \"may_be_high\": " << Flag(unknown, over.totalMayBeHigh)
      << ", \"self_lower\": " << Bound(row.selfUnknown, row.selfRange.lower)
      << ", \"self_upper\": " << Bound(row.selfUnknown, row.selfRange.upper)
      << ", \"files\": " << row.files;
  // Called once per key, each time over the whole of row.perInput, so the five arrays have the
  // same length and position i means the same input in all of them.
  const auto perInput = [&](const char* key, auto value) {
    out << ", \"" << key << "\": [";
    for (std::size_t i = 0; i < row.perInput.size(); ++i) {
      out << (i > 0 ? ", " : "") << value(row.perInput[i]);
    }
    out << ']';
  };
  // An input where the name does not occur gives null and not 0, which keeps it apart from one
  // where the name took no time. An unknown total makes the whole array null, entry by entry.
  perInput("per_input", [&](const InputFigure& f) {
    return f.present && !unknown ? JsonNumber(RoundToTick(f.total))
                                 : std::string("null");
  });
  perInput("per_input_lower",
           [&](const InputFigure& f) { return Bound(unknown, f.range.lower); });
  perInput("per_input_upper",
           [&](const InputFigure& f) { return Bound(unknown, f.range.upper); });
  perInput("per_input_may_be_low",
           [&](const InputFigure& f) { return Flag(unknown, f.mayBeLow); });
  perInput("per_input_may_be_high",
           [&](const InputFigure& f) { return Flag(unknown, f.mayBeHigh); });
  const auto number = [&](double value) {
    return unknown ? std::string("null") : JsonNumber(value);
  };
  // The statistics hold an input's index into paths.inputs(); file and block together name it,
  // since one file can give several blocks.
  const auto inputObject = [&paths](std::uint32_t input) {
    return "{\"file\": " + JsonString(paths.inputs()[input].file) +
           ", \"block\": " + std::to_string(paths.inputs()[input].block) + "}";
  };
  // `side` picks one end of a range, so the same code writes the "lower" and the "upper" object.
  // Min and max go through Bound() and are rounded to a tick; mean, median and p90 go through
  // Average() and are not. Each end is checked by itself, so one statistic can be null beside
  // others that are known.
  const auto statistics = [&](auto side) {
    return "{\"min\": " + Bound(unknown, side(over.minRange)) +
           ", \"mean\": " + Average(unknown, side(over.meanRange)) +
           ", \"median\": " + Average(unknown, side(over.medianRange)) +
           ", \"p90\": " + Average(unknown, side(over.p90Range)) +
           ", \"max\": " + Bound(unknown, side(over.maxRange)) + "}";
  };
  out << ", \"over_inputs\": {\"min\": " << number(over.min)
      << ", \"mean\": " << number(over.mean)
      << ", \"median\": " << number(over.median)
      << ", \"p90\": " << number(over.p90) << ", \"max\": " << number(over.max)
      << ", \"stddev\": " << number(over.stddev)
      << ", \"min_input\": " << inputObject(over.minInput)
      << ", \"max_input\": " << inputObject(over.maxInput)
      << ", \"imbalance\": " << number(over.imbalance)
      << ", \"may_be_low\": " << Flag(unknown, over.mayBeLow) << ", \"lower\": "
      << statistics([](const SecondsRange& range) { return range.lower; })
      << ", \"upper\": "
      << statistics([](const SecondsRange& range) { return range.upper; })
      << ", \"may_be_high\": " << Flag(unknown, over.mayBeHigh) << '}';
}

}  // namespace

void WriteNameSummaryJson(const CallPathTable& paths,
                          const std::vector<NameRow>& rows, std::ostream& out) {
  out << "{\"format_version\": " << kJsonFormatVersion
      << ", \"command\": \"summary\", \"by\": \"name\",\n  \"inputs\": ";
  WriteJsonInputs(paths.inputs(), out);
  out << ",\n  \"total\": " << JsonNumber(paths.rootTotal())
      << ",\n  \"rows\": [";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const NameRow& row = rows[r];
    // The flag is passed for each figure because they fail separately: total and share go by
    // totalUnknown, self by selfUnknown, and mean, min and max by valuesUnknown.
    const auto number = [](bool unknown, double value) {
      return unknown ? std::string("null") : JsonNumber(value);
    };
    // The comma goes before every row but the first, so none is left hanging after the last.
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
        << ", \"unreadable\": " << row.unreadable;
    // The row's object is still open here, and the brace that closes it follows the spread.
    WriteSpread(paths, row, out);
    out << '}';
  }
  // Without rows the array closes at once as "[]"; otherwise the bracket goes on a line of its
  // own. The last brace closes the document.
  out << (rows.empty() ? "]" : "\n  ]") << "}\n";
}

}  // namespace kivreport
