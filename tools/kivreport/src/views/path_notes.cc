// Notes on hidden time, placeholders and unreadable values.
#include "views/path_notes.h"

#include "text/seconds_text.h"

namespace kivreport {
namespace {

// Gives the part of the note that depends on the path's kind; kinds without a case get "", which
// SummaryNote() relies on when it decides whether to put a separator.
std::string KindNote(const CallPath& path) {
  switch (path.kind) {
    case EntryKind::kHidden:
      return ParentSelfNote(path.mayBeParentSelf);
    case EntryKind::kRunning:
      return "still running: its children's sum";
    case EntryKind::kUnlisted:
      return "not listed: its children's sum";
    default:
      return "";
  }
}

}  // namespace

std::string ParentSelfNote(double seconds) {
  // A hidden path with nothing that may be its parent's thus gets no note at all, rather than "up
  // to 0".
  if (seconds <= 0.0) return "";
  return "up to " + FormatSeconds(seconds) + " s may be the parent's own time";
}

std::string SummaryNote(const CallPath& path) {
  std::string note = KindNote(path);
  if (path.unreadable > 0) {
    // The separator is needed only after a kind note: an unlisted path with two unreadable values
    // gives "not listed: its children's sum; 2 values unreadable, left out".
    if (!note.empty()) note += "; ";
    note += std::to_string(path.unreadable) +
            (path.unreadable == 1 ? " value" : " values") +
            " unreadable, left out";
  }
  return note;
}

std::string MayBeLowNote(const CallPath& path, const OverInputs& over,
                         bool manyInputs) {
  // Either flag is enough for the note, but the imbalance part below also needs `mayBeLow` itself
  // and more than one input. `over` must belong to `path`, as the margin is its upper bound less
  // the path's total.
  if (!over.mayBeLow && !over.totalMayBeLow) return "";
  std::string note = std::string(kLowMark) + " may be low: up to " +
                     FormatSeconds(over.upper - path.total) +
                     " s more in timers of 1 ms or less";
  if (manyInputs && over.mayBeLow) {
    note += ", " + std::string(kUncertainMark) + " imbalance uncertain";
  }
  return note;
}

}  // namespace kivreport
