// The fixed settings of the report listing.
#ifndef KIVTIMING_REPORT_REPORT_SETTINGS_H_
#define KIVTIMING_REPORT_REPORT_SETTINGS_H_

namespace kiv {

// An entry of this many seconds or fewer is untimed. The same bar applies to
// the sum of a node's children before its "Unaccounted" line is tried.
inline constexpr double kUntimedThreshold = 0.001;

// Written ahead of the name in the indented layout, after the colon of every
// line, and after every level of the outline prefix.
inline constexpr char kEntrySeparator = ' ';

// The two layout switches. Hosts always get the indented layout without
// untimed entries; the other layouts are reached only through the setter
// below, which the library itself never calls.
struct ListingLayout {
  // True: untimed entries are written with "-" for a value.
  bool showUntimedEntries = false;
  // True: lines begin with an outline prefix of numbers.
  bool numberedOutline = false;
};

const ListingLayout& CurrentListingLayout() noexcept;

// SetListingLayoutForTesting()
//
// Replaces the layout switches and returns the ones in force before.
ListingLayout SetListingLayoutForTesting(ListingLayout layout) noexcept;

}  // namespace kiv

#endif  // KIVTIMING_REPORT_REPORT_SETTINGS_H_
