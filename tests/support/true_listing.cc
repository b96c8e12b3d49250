// The library's listing rules applied to a true tree.
#include "support/true_listing.h"

namespace kiv::test_support {
namespace {

// A value gets a line only above this many seconds.
constexpr double kUntimed = 0.001;

}  // namespace

TrueListing ListTrueBlock(const TrueBlock& block) {
  const std::size_t n = block.timers.size();
  TrueListing listing;
  listing.lineOf.assign(n, -1);
  listing.depth.assign(n, 1);
  listing.unaccounted.assign(n, 0.0);
  listing.path.resize(n);
  // The sum of each timer's children's values, in the order the library
  // adds them.
  std::vector<double> childSum(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t parent = block.timers[i].parent;
    if (parent >= 0) {
      childSum[static_cast<std::size_t>(parent)] += block.ListedSeconds(i);
    }
  }
  // Timers are held in the order they were opened, which is the listing's
  // pre-order; a timer's "Unaccounted" line follows its last descendant.
  std::vector<std::size_t> open;
  const auto close = [&](std::size_t timer) {
    const double own = block.ListedSeconds(timer);
    const double rest = own - childSum[timer];
    if (childSum[timer] > kUntimed && rest > kUntimed) {
      listing.unaccounted[timer] = rest;
      listing.lineTimer.push_back(-1);
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    const TrueTimer& timer = block.timers[i];
    while (!open.empty() &&
           static_cast<std::int32_t>(open.back()) != timer.parent) {
      close(open.back());
      open.pop_back();
    }
    if (timer.parent >= 0) {
      const auto parent = static_cast<std::size_t>(timer.parent);
      listing.depth[i] = listing.depth[parent] + 1;
      listing.path[i] = listing.path[parent];
    }
    listing.path[i].push_back(timer.running() ? kRunningTimerName : timer.name);
    if (block.ListedSeconds(i) > kUntimed) {
      listing.lineOf[i] = static_cast<std::int32_t>(listing.lineTimer.size());
      listing.lineTimer.push_back(static_cast<std::int32_t>(i));
    }
    open.push_back(i);
  }
  while (!open.empty()) {
    close(open.back());
    open.pop_back();
  }
  return listing;
}

}  // namespace kiv::test_support
