// A block reshaped for the show command: sorted siblings, trimmed depth and
// small entries left out.
#ifndef KIVREPORT_BLOCK_VIEW_H_
#define KIVREPORT_BLOCK_VIEW_H_

#include "report_model.h"
#include "view_options.h"

namespace kivreport {

// A block with the framing of `block` (title, date, line, marks) and no
// entries yet.
Block EmptyCopy(const Block& block);

// ArrangeBlock()
//
// A copy of `block`, still in pre-order, with each entry's children in the
// order `options.sort` asks (the numbers compare the entry's own seconds,
// self its seconds minus its children's; kTree and kCount keep file order)
// and without the entries that lie deeper than `options.depth` or take less
// than `options.minSharePercent` of the block's top-level total, along with
// everything below them. A parent keeps its seconds, so what is left out
// becomes part of its self time.
Block ArrangeBlock(const Block& block, const ViewOptions& options);

}  // namespace kivreport

#endif  // KIVREPORT_BLOCK_VIEW_H_
