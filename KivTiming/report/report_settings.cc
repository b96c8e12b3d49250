// The layout switches, at their load values unless a test replaces them.
#include "report/report_settings.h"

namespace kiv {
namespace {
ListingLayout layout;
}  // namespace

const ListingLayout& CurrentListingLayout() noexcept { return layout; }

ListingLayout SetListingLayoutForTesting(ListingLayout replacement) noexcept {
  const ListingLayout previous = layout;
  layout = replacement;
  return previous;
}

}  // namespace kiv
