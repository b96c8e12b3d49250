// What the library lists of a true tree, by its listing rules: which timers
// get a line, where each line falls, the "Unaccounted" lines, and the path
// by which a reader of the text can know each timer.
#ifndef KIVTIMING_TESTS_SUPPORT_TRUE_LISTING_H_
#define KIVTIMING_TESTS_SUPPORT_TRUE_LISTING_H_

#include <cstdint>
#include <string>
#include <vector>

#include "support/microsecond_host.h"

namespace kiv::test_support {

// The name a reader gives a timer that was running at the report: it has
// no line, and its name is nowhere in the text.
inline constexpr char kRunningTimerName[] = "(running timer)";

struct TrueListing {
  // Per line of the listing, in file order: the timer it lists, or -1 for
  // an "Unaccounted" line.
  std::vector<std::int32_t> lineTimer;
  // Per timer of the block: its listing line (0-based within the listing),
  // or -1 when it has none.
  std::vector<std::int32_t> lineOf;
  // Per timer: 1 at the top.
  std::vector<std::int32_t> depth;
  // Per timer: the value of the "Unaccounted" line after its children, or 0
  // when it has none.
  std::vector<double> unaccounted;
  // Per timer: the names from the top down to it, a running timer's given
  // as kRunningTimerName.
  std::vector<std::vector<std::string>> path;
};

// ListTrueBlock()
//
// The listing of `block` as the library writes it: a timer gets a line when
// it stopped and its ticks give more than 1 ms; after its children, an
// "Unaccounted" line when those children's values sum to more than 1 ms
// and its own value exceeds that sum by more than 1 ms. Names must not
// begin with a space (the library writes those after an empty line).
TrueListing ListTrueBlock(const TrueBlock& block);

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_SUPPORT_TRUE_LISTING_H_
