// The summary's CSV table.
#include "csv_text.h"
#include "summary_table.h"

namespace kivreport {

// Writes the summary as comma-separated text, one line per row in the order given. A row's index
// leads back to its path in the table, which supplies the count, extremes and per-input figures,
// while self, mean and share come from the row itself. Paths, names and input file names go
// through CsvField(), so a comma in them cannot shift the columns.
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
    // Escaping has two layers: CsvPath() turns the names a/b and c into a\/b/c, then CsvField()
    // quotes the whole if needed. An unknown self becomes an empty field, which a reader can tell
    // from 0.
    out << CsvField(CsvPath(paths.Names(row.path))) << ',' << path.length << ','
        << KindName(path.kind) << ',' << CsvField(path.name) << ','
        << path.count << ',' << CsvNumber(path.total) << ','
        << (row.selfUnknown ? "" : CsvNumber(row.self)) << ','
        << CsvNumber(row.mean) << ',' << CsvNumber(path.min) << ','
        << CsvNumber(path.max) << ',' << CsvNumber(row.share) << ','
        << CsvNumber(path.mayBeParentSelf) << ',' << path.perInput.size() << ','
        << CsvNumber(over.min) << ',' << CsvNumber(over.mean) << ','
        << CsvNumber(over.max) << ',' << CsvField(maxInput.file) << ','
        << maxInput.block << ',' << CsvNumber(over.imbalance) << ','
        << path.unreadable << '\n';
  }
}

}  // namespace kivreport
