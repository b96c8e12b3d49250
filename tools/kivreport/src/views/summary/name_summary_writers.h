// The output formats of the summary by timer name: one writer per format.
#ifndef KIVREPORT_VIEWS_SUMMARY_NAME_SUMMARY_WRITERS_H_
#define KIVREPORT_VIEWS_SUMMARY_NAME_SUMMARY_WRITERS_H_

#include <ostream>
#include <vector>

#include "model/call_paths.h"
#include "views/summary/name_summary_view.h"

namespace kivreport {

// Every writer takes the merged paths and the rows BuildNameSummary() made
// of them, in the order to write.
using NameSummaryWriter = void (*)(const CallPathTable& paths,
                                   const std::vector<NameRow>& rows,
                                   std::ostream& out);

// WriteNameSummaryTable()
//
// An aligned table: name, count, total, self, mean, min, max, share of the
// whole, number of paths and a note; "?" where a figure is not known.
void WriteNameSummaryTable(const CallPathTable& paths,
                           const std::vector<NameRow>& rows, std::ostream& out);

// WriteNameSummaryJson()
//
// The summary's document with "by": "name" and one object per name, as
// tools/kivreport/README.md describes; null where a figure is not known.
void WriteNameSummaryJson(const CallPathTable& paths,
                          const std::vector<NameRow>& rows, std::ostream& out);

// WriteNameSummaryCsv()
//
// A heading row, then one row per name with the fields of the JSON rows;
// empty where a figure is not known.
void WriteNameSummaryCsv(const CallPathTable& paths,
                         const std::vector<NameRow>& rows, std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SUMMARY_NAME_SUMMARY_WRITERS_H_
