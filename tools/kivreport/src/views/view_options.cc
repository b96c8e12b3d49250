// Names of the sort keys.
#include "views/view_options.h"

namespace kivreport {

// Looks the text up in a fixed table by exact, case-sensitive comparison, so "total" gives kTotal
// while "Total" or an empty text gives nullopt; a new key needs its entry here.
std::optional<SortKey> ParseSortKey(std::string_view name) {
  constexpr struct {
    std::string_view name;
    SortKey key;
  } kKeys[] = {{"total", SortKey::kTotal}, {"self", SortKey::kSelf},
               {"count", SortKey::kCount}, {"mean", SortKey::kMean},
               {"max", SortKey::kMax},     {"name", SortKey::kName},
               {"tree", SortKey::kTree}};
  for (const auto& each : kKeys) {
    if (each.name == name) return each.key;
  }
  return std::nullopt;
}

}  // namespace kivreport
