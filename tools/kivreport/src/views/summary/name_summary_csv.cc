// The summary by name as a CSV table.
#include <optional>
#include <string>

#include "text/csv_text.h"
#include "views/summary/name_summary_writers.h"

namespace kivreport {

// Writes the heading and then one line per row, in the order given; the table of paths is not
// used. Each figure is left empty according to the flag it depends on: totalUnknown, selfUnknown
// or valuesUnknown. Fields that are left empty keep their commas, so the row always matches the
// heading.
void WriteNameSummaryCsv(const CallPathTable&, const std::vector<NameRow>& rows,
                         std::ostream& out) {
  out << "name,kind,count,total,self,mean,min,max,share,paths,"
         "may_be_parent_self,unreadable,lower,upper,may_be_low,may_be_high,"
         "self_lower,self_upper,files,min_over_inputs,mean_over_inputs,"
         "max_over_inputs,imbalance\n";
  for (const NameRow& row : rows) {
    const auto number = [](bool unknown, double value) {
      return unknown ? std::string() : CsvNumber(value);
    };
    out << CsvField(DisplayName(row.name)) << ',' << KindName(row.kind) << ','
        << row.count << ',' << number(row.totalUnknown, row.total) << ','
        << number(row.selfUnknown, row.self) << ','
        << number(row.valuesUnknown, row.mean) << ','
        << number(row.valuesUnknown, row.min) << ','
        << number(row.valuesUnknown, row.max) << ','
        << number(row.totalUnknown, row.share) << ',' << row.paths << ','
        << CsvNumber(row.mayBeParentSelf) << ',' << row.unreadable << ',';
    const bool unknown = row.totalUnknown;
    // Two cases give an empty field: the figure itself is not known, or it is known but this end
    // of its range is open.
    const auto bound = [](bool open, const std::optional<double>& value) {
      return open || !value ? std::string() : CsvSeconds(*value);
    };
    // Not knowing comes first: an unknown total gives an empty field and not "false", which would
    // claim that the total cannot be off.
    const auto flag = [unknown](bool value) {
      return std::string(unknown ? "" : value ? "true" : "false");
    };
    const OverInputs& over = row.over;
    // The self bounds follow selfUnknown and the other figures here totalUnknown. A row with a
    // known total but an unknown self time therefore fills lower and upper and leaves self_lower
    // and self_upper empty.
    out << bound(unknown, over.totalRange.lower) << ','
        << bound(unknown, over.totalRange.upper) << ','
        << flag(over.totalMayBeLow) << ',' << flag(over.totalMayBeHigh) << ','
        << bound(row.selfUnknown, row.selfRange.lower) << ','
        << bound(row.selfUnknown, row.selfRange.upper) << ',' << row.files
        << ',' << number(unknown, over.min) << ',' << number(unknown, over.mean)
        << ',' << number(unknown, over.max) << ','
        << number(unknown, over.imbalance) << '\n';
  }
}

}  // namespace kivreport
