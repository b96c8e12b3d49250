// Small queries over a parsed block and the names of its entries.
#include "model/report_model.h"

#include <cmath>

namespace kivreport {
namespace {

// Seconds in the smallest value that groups thousands ("1,000").
constexpr double kGroupedFloor = 1000.0;

}  // namespace

double OtherMarkReading(double seconds) {
  // The grouped reading is a whole number: rounding keeps 1.234 * 1000
  // from landing a rounding step away from 1234.
  return seconds < kGroupedFloor ? std::round(seconds * kGroupedFloor)
                                 : seconds / kGroupedFloor;
}

// Copies a block's framing and answers small questions about entries and their names. A copy
// shares text but not ownedText, so the source block must outlive views into the latter.
Block EmptyCopy(const Block& block) {
  Block copy;
  copy.title = block.title;
  copy.dateText = block.dateText;
  copy.line = block.line;
  copy.cutShort = block.cutShort;
  copy.writtenWhileRunning = block.writtenWhileRunning;
  copy.text = block.text;
  return copy;
}

// Children are skipped because their parent's seconds already cover them.
double TopLevelSeconds(const Block& block) {
  double sum = 0.0;
  for (const Entry& entry : block.entries) {
    if (entry.parent < 0) sum += entry.seconds;
  }
  return sum;
}

std::size_t ListedEntryCount(const Block& block) {
  std::size_t count = 0;
  for (const Entry& entry : block.entries) {
    if (IsListed(entry)) ++count;
  }
  return count;
}

// The result views the caller's characters, so it lives no longer than they do.
std::string_view DisplayName(std::string_view name) {
  return name.empty() ? std::string_view("(no name)") : name;
}

std::string_view KindName(EntryKind kind) {
  switch (kind) {
    case EntryKind::kTimer:
      return "timer";
    case EntryKind::kUnlisted:
      return "unlisted";
    case EntryKind::kRunning:
      return "running";
    case EntryKind::kHidden:
      return "hidden";
  }
  return "timer";
}

}  // namespace kivreport
