// The summary's JSON document.
#include <cmath>
#include <optional>
#include <string>

#include "model/over_inputs.h"
#include "text/json_text.h"
#include "text/seconds_text.h"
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
  const InputFigures figures(paths);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SummaryRow& row = rows[r];
    const CallPath& path = paths.paths()[static_cast<std::size_t>(row.path)];
    const OverInputs& over = row.over;
    // A path none of whose values could be read has no figures to give.
    // Most figures of a row repeat the one before (with one input, the
    // total is also the min, mean, median and max), so the last text is
    // kept: printing numbers is most of the cost of a large page.
    double lastValue = std::nan("");
    std::string lastText;
    const auto number = [&](double value) {
      if (row.valuesUnknown) return std::string("null");
      if (!(value == lastValue) ||
          std::signbit(value) != std::signbit(lastValue)) {
        lastValue = value;
        lastText = JsonNumber(value);
      }
      return lastText;
    };
    // Figures counted in ticks are shown to the tick, so that sums of them
    // carry no residue of the doubles they were added in.
    const auto seconds = [&](double value) {
      return number(RoundToTick(value));
    };
    // An open end of a range is null: nothing in the files bounds it.
    const auto bound = [&](const std::optional<double>& value) {
      return value ? seconds(*value) : std::string("null");
    };
    const auto flag = [&row](bool value) {
      return std::string(row.valuesUnknown ? "null" : value ? "true" : "false");
    };
    out << (r > 0 ? ",\n    " : "\n    ")
        << "{\"path\": " << JsonStringArray(paths.Names(row.path))
        << ", \"parent\": " << row.parentRow << ", \"kind\": \""
        << KindName(path.kind) << "\", \"count\": " << path.count
        << ", \"total\": " << seconds(path.total)
        << ", \"upper\": " << bound(over.totalRange.upper)
        << ", \"may_be_low\": " << flag(over.totalMayBeLow)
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
    // The figures cover the inputs that hold the parent, in input order.
    const std::vector<InputFigure> each = figures.Of(row.path);
    const auto perInput = [&](auto value) {
      out << '[';
      std::size_t at = 0;
      for (std::uint32_t input = 0; input < inputs.size(); ++input) {
        if (input > 0) out << ", ";
        const bool counted = at < each.size() && each[at].input == input;
        out << (counted && !row.valuesUnknown ? value(each[at]) : "null");
        if (counted) ++at;
      }
      out << ']';
    };
    out << "], \"per_input_upper\": ";
    perInput([&bound](const InputFigure& f) { return bound(f.range.upper); });
    out << ", \"per_input_may_be_low\": ";
    perInput([](const InputFigure& f) {
      return std::string(f.mayBeLow ? "true" : "false");
    });
    const auto inputObject = [&inputs](std::uint32_t input) {
      return "{\"file\": " + JsonString(inputs[input].file) +
             ", \"block\": " + std::to_string(inputs[input].block) + "}";
    };
    out << ", \"over_inputs\": {\"min\": " << seconds(over.min)
        << ", \"mean\": " << number(over.mean)
        << ", \"median\": " << number(over.median)
        << ", \"p90\": " << number(over.p90)
        << ", \"max\": " << seconds(over.max)
        << ", \"stddev\": " << number(over.stddev)
        << ", \"min_input\": " << inputObject(over.minInput)
        << ", \"max_input\": " << inputObject(over.maxInput)
        << ", \"imbalance\": " << number(over.imbalance)
        << ", \"may_be_low\": " << flag(over.mayBeLow);
    // The ranges of the statistics, and the lower ends beside the upper
    // ones written above.
    // As for the figures themselves, a mean or a percentile is not whole
    // ticks and is not rounded to one.
    const auto average = [&](const std::optional<double>& value) {
      return value ? number(*value) : std::string("null");
    };
    const auto statistics = [&](const auto& side) {
      return "{\"min\": " + bound(side(over.minRange)) +
             ", \"mean\": " + average(side(over.meanRange)) +
             ", \"median\": " + average(side(over.medianRange)) +
             ", \"p90\": " + average(side(over.p90Range)) +
             ", \"max\": " + bound(side(over.maxRange)) + "}";
    };
    out << ", \"lower\": "
        << statistics([](const SecondsRange& range) { return range.lower; })
        << ", \"upper\": "
        << statistics([](const SecondsRange& range) { return range.upper; })
        << ", \"may_be_high\": " << flag(over.mayBeHigh) << "}";
    const auto selfBound = [&](const std::optional<double>& value) {
      return row.selfUnknown ? std::string("null") : bound(value);
    };
    out << ", \"lower\": " << bound(over.totalRange.lower)
        << ", \"may_be_high\": " << flag(over.totalMayBeHigh)
        << ", \"per_input_lower\": ";
    perInput([&bound](const InputFigure& f) { return bound(f.range.lower); });
    out << ", \"per_input_may_be_high\": ";
    perInput([](const InputFigure& f) {
      return std::string(f.mayBeHigh ? "true" : "false");
    });
    out << ", \"self_lower\": " << selfBound(row.selfRange.lower)
        << ", \"self_upper\": " << selfBound(row.selfRange.upper) << '}';
  }
  out << (rows.empty() ? "]" : "\n  ]") << "}\n";
}

}  // namespace kivreport
