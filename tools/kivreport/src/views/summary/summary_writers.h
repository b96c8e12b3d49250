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
// rows' order. Every figure is a mean over all inputs, an input that lacks
// the path counted as 0, so that each node's "time (inc)" is its "time"
// (what its rows below leave uncovered, never below 0) plus its children's
// "time (inc)". With more than one input, "time (inc) min", "time (inc) max"
// (over all inputs, so 0 where an input lacks the path) and "time (inc)
// imbalance" (max / mean) follow; "time (inc) lower" and "time (inc) upper"
// bound the mean. A path with any value that could not be read has no
// figures, its parent no "time", and AddUnreadableRests() keeps the
// parent's time (inc) whole.
HatchetTree SummaryHatchetTree(const CallPathTable& paths,
                               const std::vector<SummaryRow>& rows);

// WriteSummaryHatchet()
//
// SummaryHatchetTree() in Hatchet's literal format (WriteHatchetLiteral()).
void WriteSummaryHatchet(const CallPathTable& paths,
                         const std::vector<SummaryRow>& rows,
                         std::ostream& out);

// WriteSummaryThicket()
//
// The rows as a document that Thicket's Thicket.from_json() reads: the
// rows' tree once and one profile per input, named by its file and block
// ("FILE#N"), with the metrics of SummaryHatchetTree() for that input alone
// ("time (inc)" 0 where the input lacks the path, "time (inc) lower" and
// "time (inc) upper" its range); the metadata gives each profile's file,
// block, title and date and the number of inputs. A path with a value that
// could not be read has null metrics, and its parent a null "time".
void WriteSummaryThicket(const CallPathTable& paths,
                         const std::vector<SummaryRow>& rows,
                         std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SUMMARY_SUMMARY_WRITERS_H_
