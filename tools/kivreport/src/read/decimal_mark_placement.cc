// Placements that the other reading of the decimal mark breaks.
#include "read/decimal_mark_placement.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "read/value_fit.h"

namespace kivreport {
namespace {

double ByOtherMark(const Entry& entry) {
  return entry.decimalMarkInDoubt ? OtherMarkReading(entry.seconds)
                                  : entry.seconds;
}

}  // namespace

void MarkPlacementsTheOtherMarkMoves(std::vector<Entry>& entries) {
  if (std::none_of(entries.begin(), entries.end(), [](const Entry& entry) {
        return entry.decimalMarkInDoubt;
      })) {
    return;
  }
  const std::size_t n = entries.size();
  // Per parent: its children's seconds by the other reading so far, and
  // whether one of them no longer fitted.
  std::vector<double> childSeconds(n, 0.0);
  std::vector<bool> overflowed(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    Entry& entry = entries[i];
    if (!IsListed(entry) || entry.parent < 0 || entry.unreadable) continue;
    const auto parent = static_cast<std::size_t>(entry.parent);
    const Entry& holder = entries[parent];
    if (!IsListed(holder) || holder.unreadable) continue;
    childSeconds[parent] += ByOtherMark(entry);
    if (!FitsUnder(0.0, ByOtherMark(holder), childSeconds[parent])) {
      overflowed[parent] = true;
    }
    if (overflowed[parent]) entry.placementInDoubt = true;
  }
}

}  // namespace kivreport
