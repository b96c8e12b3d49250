// The output formats of the summary command: one writer per format.
#ifndef KIVREPORT_VIEWS_SUMMARY_SUMMARY_WRITERS_H_
#define KIVREPORT_VIEWS_SUMMARY_SUMMARY_WRITERS_H_

#include <ostream>
#include <vector>

#include "model/call_paths.h"
#include "views/hatchet_literal.h"
#include "views/summary/summary_view.h"

namespace kivreport {

// Every writer takes the merged paths and the rows BuildSummary() made of
// them, in the order to write.
using SummaryWriter = void (*)(const CallPathTable& paths,
                               const std::vector<SummaryRow>& rows,
                               std::ostream& out);

// WriteSummaryTable()
//
// Writes the rows as an aligned table: path, count, total, self, mean, min,
// max, share of the parent and a note; with more than one input also the
// number of inputs holding the path, min, mean and max of its per-input
// totals, the inputs of the minimum and the maximum and the imbalance.
// Figures whose range (OverInputs) lies far from them carry RangeMark(), an
// imbalance then kUncertainMark, and the note explains them.
void WriteSummaryTable(const CallPathTable& paths,
                       const std::vector<SummaryRow>& rows, std::ostream& out);

// WriteSummaryJson()
//
// The document that tools/kivreport/README.md describes: format_version,
// command, inputs, total and one object per row.
void WriteSummaryJson(const CallPathTable& paths,
                      const std::vector<SummaryRow>& rows, std::ostream& out);

// WriteSummaryCsv()
//
// A heading row, then one row per summary row with the fields of the JSON
// rows; the path as CsvPath() writes it.
void WriteSummaryCsv(const CallPathTable& paths,
                     const std::vector<SummaryRow>& rows, std::ostream& out);

// SummaryHatchetTree()
//
// The merged call-path tree for Hatchet, one node per row, siblings in the
// rows' order. With one input, "time (inc)" is the path's total and "time"
// what its rows below leave uncovered (never below 0); with more, both are
// means over the inputs that hold the path, and "time (inc) min", "time (inc)
// max" and "imbalance" follow its OverInputs. A path with any value that
// could not be read has no figures, and its "time" is not known when a path
// below has such a value.
HatchetTree SummaryHatchetTree(const CallPathTable& paths,
                               const std::vector<SummaryRow>& rows);

// WriteSummaryHatchet()
//
// SummaryHatchetTree() in Hatchet's literal format (WriteHatchetLiteral()).
void WriteSummaryHatchet(const CallPathTable& paths,
                         const std::vector<SummaryRow>& rows,
                         std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SUMMARY_SUMMARY_WRITERS_H_
