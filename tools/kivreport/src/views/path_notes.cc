// Notes on hidden time, placeholders and unreadable values.
#include "views/path_notes.h"

#include "text/seconds_text.h"

namespace kivreport {
namespace {

// Yields "" for kinds without a note, and for a hidden entry when ParentSelfNote() has nothing to
// say, so callers must test for empty before adding a separator.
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
  // A negative amount counts as none, just as 0 does.
  if (seconds <= 0.0) return "";
  return "up to " + FormatSeconds(seconds) + " s may be the parent's own time";
}

std::string SummaryNote(const CallPath& path) {
  std::string note = KindNote(path);
  if (path.unreadable > 0) {
    // The separator goes in only after a kind note: a running path with 2 unreadable values gives
    // "still running: its children's sum; 2 values unreadable, left out".
    if (!note.empty()) note += "; ";
    note += std::to_string(path.unreadable) +
            (path.unreadable == 1 ? " value" : " values") +
            " unreadable, left out";
  }
  return note;
}

std::string_view RangeMark(bool low, bool high) {
  // Both flags must be tested first, or a figure uncertain either way would get only the "+" mark.
  if (low && high) return kLowOrHighMark;
  if (low) return kLowMark;
  if (high) return kHighMark;
  return "";
}

std::string RangeNote(double figure, const SecondsRange& range) {
  const bool low = MayBeLow(figure, range);
  const bool high = MayBeHigh(figure, range);
  if (!low && !high) return "";
  const std::string above = range.upper ? FormatSeconds(*range.upper) + " s"
                                        : std::string("no bound above");
  const std::string below =
      range.lower ? FormatSeconds(*range.lower) + " s" : "no bound below";
  // The note starts with the bare mark, so each branch below appends text that begins with a
  // space.
  std::string note(RangeMark(low, high));
  if (low && high) {
    note += range.upper ? " may be " + below.substr(0, below.size() - 2) +
                              " to " + above
                        : " may be as little as " + below + ", " + above;
  } else if (low) {
    note += range.upper ? " may be as much as " + above : " " + above;
  } else {
    note += " may be as little as " + below;
  }
  return note;
}

std::string PathRangeNote(const CallPath& path, const OverInputs& over,
                          bool manyInputs) {
  std::string note = RangeNote(path.total, over.totalRange);
  // Independent of the total's note: either part can stand alone, and the comma joins them only
  // when both are present.
  if (manyInputs && (over.mayBeLow || over.mayBeHigh)) {
    if (!note.empty()) note += ", ";
    note += "per input " +
            std::string(RangeMark(over.mayBeLow, over.mayBeHigh)) + ", " +
            std::string(kUncertainMark) + " imbalance uncertain";
  }
  return note;
}

}  // namespace kivreport
