// The summary's CSV table.
#include <optional>
#include <string>

#include "text/csv_text.h"
#include "views/summary/summary_writers.h"

namespace kivreport {

// Writes the summary by path as CSV: a fixed heading, then one line per row in the order given.
// Each row is joined with its path and its statistics over the inputs, and small helpers turn a
// figure that is not known into an empty field while its comma stays, so later columns never
// shift. Heading and values are matched by position alone and have to change together.
void WriteSummaryCsv(const CallPathTable& paths,
                     const std::vector<SummaryRow>& rows, std::ostream& out) {
  // The pieces join into one line, so each piece but the last has to end with a comma.
  out << "path,depth,kind,name,count,total,self,mean,min,max,share,"
         "may_be_parent_self,files,min_over_inputs,mean_over_inputs,"
         "max_over_inputs,max_input_file,max_input_block,imbalance,"
         "unreadable,upper,may_be_low,median_over_inputs,p90_over_inputs,"
         "stddev_over_inputs,min_input_file,min_input_block,"
         "may_be_low_over_inputs,lower,may_be_high,min_over_inputs_lower,"
         "min_over_inputs_upper,mean_over_inputs_lower,"
         "mean_over_inputs_upper,max_over_inputs_lower,"
         "max_over_inputs_upper,may_be_high_over_inputs,self_lower,"
         "self_upper\n";
  for (const SummaryRow& row : rows) {
    // The row holds an index and not the path itself, so `rows` must have been made from this same
    // table.
    const CallPath& path = paths.paths()[static_cast<std::size_t>(row.path)];
    const OverInputs& over = row.over;
    // Looked up even when the row has no readable value, and the file and block are written then
    // too, so both indexes must be valid for every row.
    const InputInfo& maxInput = paths.inputs()[over.maxInput];
    const InputInfo& minInput = paths.inputs()[over.minInput];
    // A path none of whose values could be read has no figures to give.
    const auto number = [&row](double value) {
      return row.valuesUnknown ? std::string() : CsvNumber(value);
    };
    const auto seconds = [&row](double value) {
      return row.valuesUnknown ? std::string() : CsvSeconds(value);
    };
    // An open end of a range is an empty field.
    const auto bound = [&seconds](const std::optional<double>& value) {
      // Empty for two reasons: the end is open, or seconds() finds that the row has no readable
      // value.
      return value ? seconds(*value) : std::string();
    };
    const auto flag = [&row](bool value) {
      // Without readable values the field is empty rather than "false", which would claim that the
      // figure is known not to be off.
      return std::string(row.valuesUnknown ? "" : value ? "true" : "false");
    };
    // The self time and its range follow `selfUnknown`, so they can be empty beside a total that
    // is given. The counts and the possible parent time bypass the helpers and are written for
    // every row.
    out << CsvField(CsvPath(paths.Names(row.path))) << ',' << path.length << ','
        << KindName(path.kind) << ',' << CsvField(path.name) << ','
        << path.count << ',' << seconds(path.total) << ','
        << (row.selfUnknown ? "" : CsvSeconds(row.self)) << ','
        << number(row.mean) << ',' << seconds(path.min) << ','
        << seconds(path.max) << ',' << number(row.share) << ','
        << CsvSeconds(path.mayBeParentSelf) << ',' << path.perInput.size()
        << ',' << seconds(over.min) << ',' << number(over.mean) << ','
        << seconds(over.max) << ',' << CsvField(maxInput.file) << ','
        << maxInput.block << ',' << number(over.imbalance) << ','
        << path.unreadable << ',' << bound(over.totalRange.upper) << ','
        << flag(over.totalMayBeLow) << ',' << number(over.median) << ','
        << number(over.p90) << ',' << number(over.stddev) << ','
        << CsvField(minInput.file) << ',' << minInput.block << ','
        << flag(over.mayBeLow) << ',' << bound(over.totalRange.lower) << ','
        << flag(over.totalMayBeHigh) << ',' << bound(over.minRange.lower) << ','
        << bound(over.minRange.upper) << ',' << bound(over.meanRange.lower)
        << ',' << bound(over.meanRange.upper) << ','
        << bound(over.maxRange.lower) << ',' << bound(over.maxRange.upper)
        << ',' << flag(over.mayBeHigh) << ','
        << (row.selfUnknown ? "" : bound(row.selfRange.lower)) << ','
        << (row.selfUnknown ? "" : bound(row.selfRange.upper)) << '\n';
  }
}

}  // namespace kivreport
