// The summary's CSV table.
#include "text/csv_text.h"
#include "views/summary/summary_writers.h"

namespace kivreport {

void WriteSummaryCsv(const CallPathTable& paths,
                     const std::vector<SummaryRow>& rows, std::ostream& out) {
  out << "path,depth,kind,name,count,total,self,mean,min,max,share,"
         "may_be_parent_self,files,min_over_inputs,mean_over_inputs,"
         "max_over_inputs,max_input_file,max_input_block,imbalance,"
         "unreadable\n";
  for (const SummaryRow& row : rows) {
    const CallPath& path = paths.paths()[static_cast<std::size_t>(row.path)];
    const OverInputs over = paths.Over(row.path);
    const InputInfo& maxInput = paths.inputs()[over.maxInput];
    // A path none of whose values could be read has no figures to give.
    const auto number = [&row](double value) {
      return row.valuesUnknown ? std::string() : CsvNumber(value);
    };
    const auto seconds = [&row](double value) {
      return row.valuesUnknown ? std::string() : CsvSeconds(value);
    };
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
        << path.unreadable << '\n';
  }
}

}  // namespace kivreport
