// The summary by name as a CSV table.
#include <string>

#include "text/csv_text.h"
#include "views/summary/name_summary_writers.h"

namespace kivreport {

// Prints a heading line and then one line per row in the order given. The heading text and the row
// output are two separate lists, so a column added or moved in one needs the same change in the
// other.
void WriteNameSummaryCsv(const CallPathTable&, const std::vector<NameRow>& rows,
                         std::ostream& out) {
  out << "name,kind,count,total,self,mean,min,max,share,paths,"
         "may_be_parent_self,unreadable\n";
  for (const NameRow& row : rows) {
    // An unknown figure leaves its field empty, so it can't be mistaken for a measured 0.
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
        << CsvNumber(row.mayBeParentSelf) << ',' << row.unreadable << '\n';
  }
}

}  // namespace kivreport
