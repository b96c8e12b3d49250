// The svg command: an icicle chart of a block's call paths.
#ifndef KIVREPORT_VIEWS_SVG_ICICLE_SVG_H_
#define KIVREPORT_VIEWS_SVG_ICICLE_SVG_H_

#include <ostream>

#include "model/call_paths.h"
#include "model/report_model.h"

namespace kivreport {

// WriteIcicleSvg()
//
// Writes a self-contained SVG document: the block's title and date on top,
// then one row per path length with one <rect> per call path, as wide as its
// share of the top-level total and placed inside its parent's span in order
// of first appearance. Every rect holds a <title> with the path, seconds and
// count; labels are drawn where they fit, shortened with ".." where they do
// not quite.
void WriteIcicleSvg(const Block& block, const CallPathTable& paths,
                    std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SVG_ICICLE_SVG_H_
