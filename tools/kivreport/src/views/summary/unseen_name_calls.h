// Where a timer name's calls of 1 ms or less may hide beyond the paths
// that list the name: the summary by name adds that room to each input's
// upper end.
#ifndef KIVREPORT_VIEWS_SUMMARY_UNSEEN_NAME_CALLS_H_
#define KIVREPORT_VIEWS_SUMMARY_UNSEEN_NAME_CALLS_H_

#include <cstddef>
#include <vector>

#include "model/call_paths.h"
#include "model/over_inputs.h"

namespace kivreport {

// AddUnseenNameCalls()
//
// Adds to `uppers[row][input]`, for each row of the summary by name (`rowOfPath` gives each path's row,
// of `rowCount`), and each input, the most the name may have spent there
// in calls that got no line under a parent where the table has no path of
// the name. The summary by path bounds such calls below a parent that
// lists the name (InputFigures::Of() counts every input holding the
// parent); here they are bounded below the parents that do not:
//
//   parent P, at depth d, no path of the name below  the name may hide there
//   P a timer named as a parent of the name at d,    P's unseen-child room
//     or at a depth where a placeholder holds the    (UnseenChildUpperAt())
//     name (it may have been that timer)
//   P a placeholder (running, unlisted) at such a d  no bound (+infinity):
//                                                    it may be that parent
//   P the name itself, or below a path of the name   nothing: such calls
//                                                    are nested in the name
//   any other timer                                  nothing is counted
//
// So a name listed under Outer (Main/Outer/Finish) may also hide below the
// Outer of a block where Main was still running ((running timer)/Outer),
// and below a running timer at Outer's depth. A name called in 1 ms or
// less below a parent where no block lists it is in no range: nothing in
// the files shows such a call. Rows of hidden time and placeholders get
// nothing. Returns what it added to each row over all inputs.
std::vector<double> AddUnseenNameCalls(
    const CallPathTable& paths, const InputFigures& figures,
    const std::vector<std::size_t>& rowOfPath, std::size_t rowCount,
    std::vector<std::vector<double>>& uppers);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SUMMARY_UNSEEN_NAME_CALLS_H_
