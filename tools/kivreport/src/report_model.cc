// Small queries over a parsed block.
#include "report_model.h"

namespace kivreport {

double TopLevelSeconds(const Block& block) {
  double sum = 0.0;
  for (const Entry& entry : block.entries) {
    // A child's time already lies inside its parent's, so adding it would count it twice.
    if (entry.parent < 0) sum += entry.seconds;
  }
  return sum;
}

std::size_t ListedEntryCount(const Block& block) {
  std::size_t count = 0;
  for (const Entry& entry : block.entries) {
    // Placeholders for missing levels are entries without a line.
    if (IsListed(entry)) ++count;
  }
  return count;
}

}  // namespace kivreport
