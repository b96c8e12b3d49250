// The show command's view: a block reshaped with sorted siblings, trimmed
// depth and small entries left out.
#ifndef KIVREPORT_VIEWS_SHOW_SHOW_VIEW_H_
#define KIVREPORT_VIEWS_SHOW_SHOW_VIEW_H_

#include "model/report_model.h"
#include "views/view_options.h"

namespace kivreport {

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

// ShowBlock()
//
// What the show command's writers take: `chosen` with its hidden-time
// entries (WithHiddenTime()), arranged as `options` ask (ArrangeBlock()).
Block ShowBlock(const Block& chosen, const ViewOptions& options);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_SHOW_SHOW_VIEW_H_
