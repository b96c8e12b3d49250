// How the show and summary commands order and trim what they print.
#ifndef KIVREPORT_VIEWS_VIEW_OPTIONS_H_
#define KIVREPORT_VIEWS_VIEW_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace kivreport {

// Largest first for the numbers, alphabetical for names; kTree keeps the
// order of first appearance with every path right after its parent.
enum class SortKey { kTotal, kSelf, kCount, kMean, kMax, kName, kTree };

struct ViewOptions {
  SortKey sort = SortKey::kTotal;
  // Leave out what is less than this percentage of the whole (the sum of
  // the top-level totals), and everything below it.
  double minSharePercent = 0.0;
  // Leave out what lies deeper than this many levels; 0 keeps all.
  std::int32_t depth = 0;
};

// ParseSortKey()
//
// The key named `name` (total, self, count, mean, max, name or tree), or
// nothing for any other text.
std::optional<SortKey> ParseSortKey(std::string_view name);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_VIEW_OPTIONS_H_
