// The order of a block's listing lines.
#include "read/listing_shape.h"

#include <algorithm>
#include <climits>

namespace kivreport {

// Scans the depths once from the last line back, keeping the smallest seen, so that each query is
// one comparison: depths 1, 2, 3, 2 give 1, 2, 2, 2, and only position 2 fails.
ListingShape::ListingShape(const std::vector<ListedLine>& lines) {
  const std::size_t n = lines.size();
  depth_.resize(n);
  shallowestFrom_.assign(n, INT32_MAX);
  for (std::size_t i = n; i-- > 0;) {
    const std::int32_t depth = lines[i].entry.depth;
    depth_[i] = depth;
    shallowestFrom_[i] =
        std::min(depth, i + 1 < n ? shallowestFrom_[i + 1] : INT32_MAX);
  }
}

bool ListingShape::RunningTimerCouldHold(std::size_t position) const {
  return position < depth_.size() &&
         shallowestFrom_[position] >= depth_[position];
}

}  // namespace kivreport
