// Tree rebuilding with an explicit stack.
#include "read/tree_builder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "text/seconds_text.h"

namespace kivreport {
namespace {

constexpr std::string_view kUnaccountedName = "Unaccounted";

// The writer leaves out entries of 1 ms or less.
constexpr double kUntimed = 0.001;

// The most timers of 1 ms or less that one listed child of a stopped timer
// is taken to stand beside, when a running timer could hold the lines
// instead: a loop of steps that mostly take 1 ms and now and then 2 ms
// gives a few of them for each listed step, while 4.4 s uncovered under
// three steps of 0.2 s would take 4,399.
constexpr std::int64_t kMostHiddenPerListed = 10;

// The share of a stopped timer that timers of 1 ms or less must also fill,
// beside its listed children, for that reading to be the implausible one.
constexpr double kMostOfTheParent = 0.5;

// Values are whole milliseconds written with up to 10 significant digits,
// which is exact for every value that 32-bit ticks give; sums of many of
// them are compared with room for the rounding of double arithmetic only,
// well below one millisecond.
double Slack(double parentSeconds) {
  return 1e-10 * std::max(1.0, parentSeconds) + 1e-6;
}

bool FitsUnder(double value, double parentSeconds, double childSeconds) {
  return value <= parentSeconds - childSeconds + Slack(parentSeconds);
}

std::string Quoted(std::string_view name) {
  return "'" + std::string(name.substr(0, 60)) + "'";
}

// An "Unaccounted" line never has a blank line of its own; one before it
// comes from a left-out last child whose name began with a space.
bool HasUnaccountedName(const EntryLine& line) {
  return line.name == kUnaccountedName ||
         (line.spaceMark && line.name.substr(1) == kUnaccountedName);
}

}  // namespace

void TreeBuilder::Add(const EntryLine& line, std::uint64_t lineNumber) {
  lines_.push_back({line, lineNumber});
}

void TreeBuilder::Read(std::size_t position) {
  position_ = position;
  const EntryLine& line = lines_[position].entry;
  const std::uint64_t lineNumber = lines_[position].line;
  if (!byIndentationOnly_ && runningDepth_ > 0 &&
      line.depth <= runningDepth_) {
    ReadAgainByIndentation(lineNumber);
    position_ = position;
  }
  if (hasCandidate_) ResolveCandidate(&line);
  if (!doubts_.empty()) {
    doubts_.erase(std::remove_if(doubts_.begin(), doubts_.end(),
                                 [&](const Doubt& doubt) {
                                   return line.depth <= doubt.limit;
                                 }),
                  doubts_.end());
  }
  // This line is at the depth of the entries it closes, which rules out
  // that their children belong to a running timer after them.
  while (!open_.empty() && At(open_.back().index).depth >= line.depth) {
    CloseInnermost();
  }

  Entry entry;
  entry.name = line.name;
  entry.seconds = line.seconds;
  entry.unreadable = line.unreadable;
  entry.depth = line.depth;
  entry.line = lineNumber;
  if (line.mayBeCut && !line.unreadable && !CutValueIsCertain(line)) {
    entry.unreadable = true;
    entry.seconds = 0.0;
    Warn(lineNumber,
         "the value '" + FormatValue(line.seconds) +
             "' may be the start of a longer one: the block's last line may "
             "have been cut while it was written; the entry is marked "
             "unreadable",
         Concern::kUnreadableValue);
    // Read as the parent's unaccounted time, the unknown rest would count
    // as time of timers of 1 ms or less; as an entry of its own that cannot
    // be read, it leaves the parent's rest unknown.
    Place(entry, position);
    return;
  }

  if (HasUnaccountedName(line) && !open_.empty()) {
    const OpenEntry& parent = open_.back();
    const Entry& parentEntry = At(parent.index);
    // The line is written only when all children together took more than
    // 1 ms; with none listed, short ones took that, so it is at least one
    // tick below what the parent leaves.
    const double unlistedFloor =
        parent.childSeconds > 0.0 ? 0.0 : kUntimed + kUntimed / 2;
    if (IsListed(parentEntry) && parentEntry.depth == line.depth - 1 &&
        (line.unreadable || parentEntry.unreadable ||
         FitsUnder(line.seconds + unlistedFloor, parentEntry.seconds,
                   parent.childSeconds))) {
      hasCandidate_ = true;
      candidate_ = entry;
      candidatePosition_ = position;
      return;
    }
  }
  Place(entry, position);
}

void TreeBuilder::Finish(bool cutShort) {
  cutShort_ = cutShort;
  const std::size_t n = lines_.size();
  shallowestFrom_.assign(n, INT32_MAX);
  nextAtOrAbove_.assign(n, n);
  std::vector<std::size_t> waiting;
  for (std::size_t i = n; i-- > 0;) {
    const std::int32_t depth = lines_[i].entry.depth;
    shallowestFrom_[i] =
        std::min(depth, i + 1 < n ? shallowestFrom_[i + 1] : INT32_MAX);
    while (!waiting.empty() && lines_[waiting.back()].entry.depth > depth) {
      waiting.pop_back();
    }
    if (!waiting.empty()) nextAtOrAbove_[i] = waiting.back();
    waiting.push_back(i);
  }
  SettleDecimalMarks();
  for (std::size_t i = 0; i < n; ++i) Read(i);
  position_ = n;
  if (hasCandidate_) ResolveCandidate(nullptr);
  while (!open_.empty()) CloseInnermost();
  for (const Doubt& doubt : doubts_) {
    const Entry& entry = At(doubt.entry);
    const Entry& parent = At(doubt.parent);
    Warn(entry.line,
         "'Unaccounted' is read as a timer of that name under " +
             Quoted(parent.name) + " (line " + std::to_string(parent.line) +
             "); had a timer still been running when the block was "
             "written, it would be the unaccounted time of " +
             Quoted(parent.name),
         Concern::kTwoReadings);
  }
  WarnAboutOtherReadings();
  if (block_.writtenWhileRunning) {
    const std::uint64_t first = FirstLineUnderRunningTimer();
    Warn(block_.line,
         "block " + Quoted(block_.title) +
             " was written while timers ran: a running timer has no line and "
             "its time is not in the file; the listed timers below it, from "
             "line " +
             std::to_string(first) + ", are shown under \"" +
             std::string(kRunningName) + "\"",
         Concern::kRunningTimers);
  }
}

void TreeBuilder::ResolveCandidate(const EntryLine* next) {
  hasCandidate_ = false;
  const OpenEntry& parent = open_.back();
  const Entry& parentEntry = At(parent.index);
  bool isTimer = false;
  if (next != nullptr && next->depth == candidate_.depth + 1) {
    // It has children, so it is a timer of that name, if they fit; a deeper
    // line, or one that does not fit, belongs to a running timer.
    isTimer = candidate_.unreadable || next->unreadable ||
              FitsUnder(next->seconds, candidate_.seconds, 0.0);
    // A running timer after the parent can hold the deeper lines, and the
    // writer's own "Unaccounted" line is the likelier reading.
    if (isTimer && RunningTimerCouldHold(position_)) {
      isTimer = false;
      Warn(candidate_.line,
           "'Unaccounted' is read as the unaccounted time of " +
               Quoted(parentEntry.name) + " (line " +
               std::to_string(parentEntry.line) + ") and the lines from line " +
               std::to_string(lines_[position_].line) +
               " as children of a timer that was still running; they could "
               "instead be the children of a timer named 'Unaccounted'",
           Concern::kTwoReadings);
    }
  } else if (next != nullptr && next->depth == candidate_.depth) {
    // A sibling follows. If both still fit, the candidate is a timer and
    // the sibling its parent's next child; otherwise the candidate closes
    // its parent and the sibling is a running timer's child.
    isTimer = candidate_.unreadable || next->unreadable ||
              parentEntry.unreadable ||
              FitsUnder(candidate_.seconds + next->seconds,
                        parentEntry.seconds, parent.childSeconds);
    if (isTimer && !byIndentationOnly_ &&
        open_.size() - 1 == runningOnStack_) {
      doubts_.push_back({static_cast<std::int32_t>(block_.entries.size()),
                         parent.index, parentEntry.depth});
    }
  }
  if (isTimer) {
    Place(candidate_, candidatePosition_);
    return;
  }
  if (candidate_.unreadable) {
    // The parent's unaccounted time is not known: kept as an entry that
    // cannot be read, it keeps the parent's rest from being counted as
    // time of timers of 1 ms or less.
    Append(candidate_);
    CloseInnermost();
    CloseInnermost();
    return;
  }
  // What the line leaves of the parent went to timers of 1 ms or less; where
  // that takes more of them than the rule allows and a running timer could
  // hold the line, it may be a timer of that name.
  const std::int64_t hidden = std::llround(
      (parentEntry.seconds - parent.childSeconds - candidate_.seconds) /
      kUntimed);
  if (hidden > kMostHiddenPerListed * parent.listedChildren &&
      RunningTimerCouldHold(candidatePosition_)) {
    Warn(candidate_.line,
         "'Unaccounted' is read as the unaccounted time of " +
             Quoted(parentEntry.name) + " (line " +
             std::to_string(parentEntry.line) + "), which leaves the rest of " +
             "it to " + std::to_string(hidden) +
             " or more timers of 1 ms or less; had a timer still been running "
             "when the block was written, it could be a timer of that name "
             "under it",
         Concern::kTwoReadings);
  }
  At(parent.index).unaccounted = candidate_.seconds;
  CloseInnermost();
}

// A value cut short is the first digits of the written one, so the written
// one is the same or at least a tick more; where the parent has no tick left
// beyond it, the value is whole.
bool TreeBuilder::CutValueIsCertain(const EntryLine& line) const {
  if (open_.empty()) return false;
  const OpenEntry& top = open_.back();
  const Entry& parent = block_.entries[static_cast<std::size_t>(top.index)];
  return IsListed(parent) && !parent.unreadable &&
         parent.depth == line.depth - 1 &&
         FitsUnder(line.seconds, parent.seconds, top.childSeconds) &&
         !FitsUnder(line.seconds + kUntimed, parent.seconds, top.childSeconds);
}

bool TreeBuilder::FitsInTop(double seconds) const {
  const OpenEntry& top = open_.back();
  const Entry& entry = block_.entries[static_cast<std::size_t>(top.index)];
  return !IsListed(entry) || entry.unreadable ||
         FitsUnder(seconds, entry.seconds, top.childSeconds);
}

void TreeBuilder::Place(Entry entry, std::size_t position) {
  const std::int32_t parentDepth =
      open_.empty() ? 0 : At(open_.back().index).depth;
  if (byIndentationOnly_) {
    if (entry.depth > parentDepth + 1) {
      Entry placeholder;
      placeholder.name = kUnlistedName;
      placeholder.depth = entry.depth - 1;
      placeholder.kind = EntryKind::kUnlisted;
      Append(placeholder);
    }
    Append(entry);
    return;
  }
  if (entry.depth == parentDepth + 1 &&
      (open_.empty() || entry.unreadable || FitsInTop(entry.seconds))) {
    const std::int64_t hidden =
        !open_.empty() && open_.back().listedChildren == 0
            ? ImplausibleHiddenTimers(position)
            : 0;
    if (hidden == 0) {
      if (!open_.empty() && open_.back().listedChildren == 0 &&
          IsListed(At(open_.back().index)) && RunningTimerCouldHold(position)) {
        open_.back().other = static_cast<std::int64_t>(others_.size());
        others_.push_back({open_.back().index, entry.line, 0.0});
      }
      Append(entry);
      return;
    }
    const std::int32_t parent = open_.back().index;
    PlaceUnderRunningTimer(entry, position);
    WarnAboutTheOtherReading(block_.entries.back(), At(parent), hidden);
    return;
  }
  PlaceUnderRunningTimer(entry, position);
}

// One host writes a block under one locale: the values that show which of
// '.' and ',' is its decimal mark decide the ones that leave it open.
void TreeBuilder::SettleDecimalMarks() {
  char decimalMark = 0;
  bool disagree = false;
  bool open = false;
  for (const AddedLine& added : lines_) {
    const ValueMarks& marks = added.entry.marks;
    open = open || marks.ambiguous;
    if (marks.decimalMark == 0) continue;
    if (decimalMark != 0 && decimalMark != marks.decimalMark) disagree = true;
    decimalMark = marks.decimalMark;
  }
  if (!open) return;
  if (decimalMark == 0) {
    // Nothing shows the mark: the block's sums may. Each listed child fits
    // in the timer above it, unless a timer ran; a reading under which some
    // child does not fit gives way to one under which all do.
    const std::size_t pointMisfits = MisfitsWithDecimalMark('.');
    const std::size_t commaMisfits = MisfitsWithDecimalMark(',');
    if (pointMisfits == 0 && commaMisfits > 0) decimalMark = '.';
    if (commaMisfits == 0 && pointMisfits > 0) decimalMark = ',';
  }
  for (AddedLine& added : lines_) {
    EntryLine& line = added.entry;
    if (!line.marks.ambiguous || line.unreadable) continue;
    if (decimalMark != 0 && !disagree) {
      if (line.marks.mark != decimalMark) {
        line.seconds = GroupedReading(line.valueText);
      }
      continue;
    }
    line.unreadable = true;
    Warn(added.line,
         "the value '" + std::string(line.valueText) + "' is " +
             FormatValue(line.seconds) + " s where '" + line.marks.mark +
             "' is the decimal mark and " +
             FormatValue(GroupedReading(line.valueText)) +
             " s where it groups thousands, and " +
             (disagree ? "the block's other values disagree about it"
                       : "no other value of the block tells which") +
             "; the entry is marked unreadable",
         Concern::kUnreadableValue);
    line.seconds = 0.0;
  }
}

std::size_t TreeBuilder::MisfitsWithDecimalMark(char decimalMark) const {
  struct Level {
    std::int32_t depth;
    double seconds;
    double children;
  };
  std::vector<Level> open;
  std::size_t misfits = 0;
  for (const AddedLine& added : lines_) {
    const EntryLine& line = added.entry;
    double seconds = line.marks.ambiguous && line.marks.mark != decimalMark
                         ? GroupedReading(line.valueText)
                         : line.seconds;
    // A value that cannot be read holds whatever is below it.
    if (line.unreadable) seconds = 1e300;
    while (!open.empty() && open.back().depth >= line.depth) open.pop_back();
    if (!open.empty() && open.back().depth == line.depth - 1 &&
        !line.unreadable) {
      open.back().children += seconds;
      if (!FitsUnder(0.0, open.back().seconds, open.back().children)) {
        ++misfits;
      }
    }
    open.push_back({line.depth, seconds, 0.0});
  }
  return misfits;
}

bool TreeBuilder::RunningTimerCouldHold(std::size_t position) const {
  return !byIndentationOnly_ && position < lines_.size() &&
         shallowestFrom_[position] >= lines_[position].entry.depth;
}

std::int64_t TreeBuilder::ImplausibleHiddenTimers(std::size_t position) const {
  if (open_.empty()) return 0;
  const Entry& parent =
      block_.entries[static_cast<std::size_t>(open_.back().index)];
  // In a block cut short, what no line covers at its end may be children
  // the cut took, so it tells nothing of timers of 1 ms or less.
  if (cutShort_ || !IsListed(parent) || parent.unreadable ||
      !RunningTimerCouldHold(position)) {
    return 0;
  }
  // The children the parent would get: its next lines at the depth below
  // it, while they fit; an "Unaccounted" line among them shows that the
  // parent did have children.
  double sum = 0.0;
  std::int64_t listed = 0;
  for (std::size_t i = position; i < lines_.size(); i = nextAtOrAbove_[i]) {
    const EntryLine& line = lines_[i].entry;
    if (line.depth != parent.depth + 1) break;
    if (line.unreadable || line.mayBeCut) return 0;
    if (!FitsUnder(line.seconds, parent.seconds, sum)) break;
    if (HasUnaccountedName(line)) return 0;
    sum += line.seconds;
    ++listed;
  }
  // Each left-out timer took 1 ms or less, and up to 1 ms may be the
  // parent's own time: the writer leaves out the "Unaccounted" line then.
  const double uncovered = parent.seconds - sum;
  const std::int64_t needed = std::llround(uncovered / kUntimed) - 1;
  // Codes whose kernels mostly take 1 ms or less leave much of a step to
  // such timers (a halo exchange of 120 calls of 1 ms beside one listed
  // kernel), so many of them alone do not make a reading implausible: they
  // must also have to fill most of the parent.
  return needed > kMostHiddenPerListed * listed &&
                 uncovered > kMostOfTheParent * parent.seconds
             ? needed
             : 0;
}

void TreeBuilder::WarnAboutOtherReadings() {
  if (others_.empty()) return;
  // A deep chain of timers can give one at every level: the first few
  // are named.
  constexpr std::size_t kNamed = 5;
  std::string lines;
  std::uint64_t first = 0, last = 0;
  std::size_t named = 0, more = 0;
  for (const OtherReading& other : others_) {
    const Entry& parent = At(other.parent);
    // A running timer gets no "Unaccounted" line: the parent's own one
    // shows that the lines are its children.
    if (parent.unaccounted > 0.0) continue;
    if (first == 0) first = other.firstLine;
    if (named == kNamed) {
      ++more;
      last = other.firstLine;
      continue;
    }
    ++named;
    lines += std::string(lines.empty() ? "" : "; likewise ") + "from line " +
             std::to_string(other.firstLine) + " (read as children of " +
             Quoted(parent.name) + ", line " + std::to_string(parent.line);
    if (other.uncovered > kUntimed + Slack(parent.seconds)) {
      lines += ", which leaves " + FormatSeconds(other.uncovered) +
               " s of it that no line covers";
    }
    lines += ")";
  }
  if (first == 0) return;
  if (more > 0) {
    lines += "; and " + std::to_string(more) + " more, the last from line " +
             std::to_string(last);
  }
  Warn(first,
       "had a timer still been running when the block was written, the "
       "lines " +
           lines + " could instead be children of that timer",
       Concern::kTwoReadings);
}

void TreeBuilder::WarnAboutTheOtherReading(const Entry& first,
                                           const Entry& parent,
                                           std::int64_t hiddenTimers) {
  Warn(first.line,
       "line " + std::to_string(first.line) +
           " and the lines after it are read as children of a timer that "
           "was still running; read as children of " +
           Quoted(parent.name) + " (line " + std::to_string(parent.line) +
           "), they would leave time of it uncovered with no 'Unaccounted' "
           "line that only " +
           std::to_string(hiddenTimers) +
           " or more timers of 1 ms or less could have taken",
       Concern::kTwoReadings);
}

void TreeBuilder::PlaceUnderRunningTimer(Entry entry, std::size_t position) {
  if (runningDepth_ == 0) {
    entriesBeforeRunning_ = block_.entries.size();
    openBeforeRunning_ = open_;
    firstUnderRunning_ = entry;
    firstPositionUnderRunning_ = position;
  }
  // Only the chain of running timers can be missing while their children
  // are listed: close everything below it and extend it to this depth.
  while (open_.size() > runningOnStack_) CloseInnermost();
  Entry placeholder;
  placeholder.name = kRunningName;
  placeholder.depth = entry.depth - 1;
  placeholder.kind = EntryKind::kRunning;
  Append(placeholder);
  runningDepth_ = placeholder.depth;
  block_.writtenWhileRunning = true;
  Append(entry);
}

void TreeBuilder::ReadAgainByIndentation(std::uint64_t line) {
  const std::uint64_t first = FirstLineUnderRunningTimer();
  byIndentationOnly_ = true;
  block_.writtenWhileRunning = false;
  block_.entries.resize(entriesBeforeRunning_);
  open_ = std::move(openBeforeRunning_);
  runningOnStack_ = 0;
  hasCandidate_ = false;
  doubts_.clear();
  while (!others_.empty() &&
         others_.back().firstLine >= firstUnderRunning_.line) {
    others_.pop_back();
  }
  Place(firstUnderRunning_, firstPositionUnderRunning_);
  for (std::size_t i = firstPositionUnderRunning_ + 1; i < position_; ++i) {
    Read(i);
  }
  Warn(line,
       "line " + std::to_string(first) +
           " can only be read as the child of a timer that was still "
           "running, yet this line rules that out (a clock that jumped, or a "
           "file that the library did not write as it stands); the block is "
           "read by indentation alone and entries may be under the wrong "
           "parent",
       Concern::kValuesDoNotAddUp);
}

std::uint64_t TreeBuilder::FirstLineUnderRunningTimer() const {
  for (std::size_t i = 0; i + 1 < block_.entries.size(); ++i) {
    if (block_.entries[i].kind == EntryKind::kRunning) {
      return block_.entries[i + 1].line;
    }
  }
  return 0;
}

void TreeBuilder::CloseInnermost() {
  const OpenEntry closed = open_.back();
  open_.pop_back();
  if (open_.size() < runningOnStack_) runningOnStack_ = open_.size();
  Entry& entry = At(closed.index);
  if (!IsListed(entry)) {
    entry.seconds = closed.childSeconds;
    if (!open_.empty()) open_.back().childSeconds += entry.seconds;
    return;
  }
  // What the children of a timer read with another reading open leave of it.
  if (closed.other >= 0) {
    others_[static_cast<std::size_t>(closed.other)].uncovered =
        entry.seconds - closed.childSeconds - entry.unaccounted;
  }
}

void TreeBuilder::Append(Entry entry) {
  if (!open_.empty()) {
    entry.parent = open_.back().index;
    if (IsListed(entry)) {
      open_.back().childSeconds += entry.seconds;
      ++open_.back().listedChildren;
    }
  }
  block_.entries.push_back(entry);
  if (entry.kind == EntryKind::kRunning && open_.size() == runningOnStack_) {
    ++runningOnStack_;
  }
  open_.push_back(
      {static_cast<std::int32_t>(block_.entries.size() - 1), 0.0, 0, -1});
}

void TreeBuilder::Warn(std::uint64_t line, std::string message,
                       Concern concern) {
  warnings_.push_back({std::string(source_), line, std::move(message), concern});
}

}  // namespace kivreport
