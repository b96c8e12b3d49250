// Tree rebuilding with an explicit stack.
#include "read/tree_builder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "read/cut_line_policy.h"
#include "read/decimal_mark_placement.h"
#include "read/running_timer_policy.h"
#include "read/running_timer_warning.h"
#include "read/unaccounted_policy.h"

namespace kivreport {
namespace {

std::string Quoted(std::string_view name) {
  return "'" + std::string(name.substr(0, 60)) + "'";
}

}  // namespace

void TreeBuilder::Add(const EntryLine& line, std::uint64_t lineNumber) {
  lines_.push_back({line, lineNumber});
}

void TreeBuilder::Read(std::size_t position) {
  position_ = position;
  const EntryLine& line = lines_[position].entry;
  const std::uint64_t lineNumber = lines_[position].line;
  if (!byIndentationOnly_ && runningDepth_ > 0 && line.depth <= runningDepth_) {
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
  entry.decimalMarkInDoubt = line.markInDoubt;
  entry.depth = line.depth;
  entry.line = lineNumber;
  if (line.mayBeCut && !line.unreadable && !CutValueIsCertain(line, Top())) {
    entry.unreadable = true;
    entry.seconds = 0.0;
    Warn(lineNumber, CutValueWarning(line.seconds), Concern::kUnreadableValue);
    // Read as the parent's unaccounted time, the unknown rest would count
    // as time of timers of 1 ms or less; as an entry of its own that cannot
    // be read, it leaves the parent's rest unknown.
    Place(entry, position);
    return;
  }
  if (MayBeParentsUnaccounted(line, Top())) {
    hasCandidate_ = true;
    candidate_ = entry;
    candidatePosition_ = position;
    return;
  }
  Place(entry, position);
}

void TreeBuilder::Finish(bool cutShort) {
  cutShort_ = cutShort;
  const std::size_t n = lines_.size();
  shape_.emplace(lines_);
  SettleDecimalMark(
      lines_, *shape_, options_.decimalMark, blockNumber_, block_.line,
      fileMark_,
      [this](std::uint64_t line, std::string message, Concern concern) {
        Warn(line, std::move(message), concern);
      });
  for (std::size_t i = 0; i < n; ++i) Read(i);
  position_ = n;
  if (hasCandidate_) ResolveCandidate(nullptr);
  while (!open_.empty()) CloseInnermost();
  // A timer that ran after the parent, though nothing shows one, would make
  // each of these lines the parent's unaccounted time: their ranges keep 0.
  for (const Doubt& doubt : doubts_) {
    At(doubt.entry).mayBeParentsUnaccounted = true;
  }
  if (!block_.writtenWhileRunning) {
    MarkPlacementsTheOtherMarkMoves(block_.entries);
    return;
  }
  // Where every listed timer may have stopped, the other readings need a
  // running timer that nothing shows: they are not open.
  for (const Doubt& doubt : doubts_) {
    const Entry& entry = At(doubt.entry);
    const Entry& parent = At(doubt.parent);
    Warn(entry.line,
         "'Unaccounted' is read as a timer of that name under " +
             Quoted(parent.name) + " (line " + std::to_string(parent.line) +
             "); had a timer still been running after it, it would be the "
             "unaccounted time of " +
             Quoted(parent.name),
         Concern::kTwoReadings);
  }
  MarkPlacementsInDoubt();
  MarkPlacementsTheOtherMarkMoves(block_.entries);
  Warn(block_.line, RunningTimersWarning(block_), Concern::kRunningTimers);
}

void TreeBuilder::MarkPlacementsInDoubt() {
  for (std::size_t i = 0; i < block_.entries.size(); ++i) {
    Entry& entry = block_.entries[i];
    const std::size_t position = positions_[i];
    if (!IsListed(entry) || entry.parent < 0 || position == kNoLine) continue;
    entry.placementInDoubt = PlacementInDoubt(
        At(entry.parent), shape_->RunningTimerCouldHold(position), cutShort_);
  }
}

void TreeBuilder::ResolveCandidate(const EntryLine* next) {
  hasCandidate_ = false;
  const OpenEntry& parent = open_.back();
  const Entry& parentEntry = At(parent.index);
  EntryLine line = lines_[candidatePosition_].entry;
  const UnaccountedReading reading = ReadUnaccounted(
      line, Top(), next, next != nullptr && RunningTimerCouldHold(position_),
      !byIndentationOnly_ && open_.size() - 1 == runningOnStack_);
  // The start of the warning that both readings beside a running timer
  // give; the end says what the lines could be instead.
  const auto readAsUnaccounted = [&]() {
    return "'Unaccounted' is read as the unaccounted time of " +
           Quoted(parentEntry.name) + " (line " +
           std::to_string(parentEntry.line) + ") and the lines from line " +
           std::to_string(lines_[position_].line) +
           " as children of a timer that was still running; ";
  };
  switch (reading) {
    case UnaccountedReading::kTimerUnlessATimerRan:
      doubts_.push_back({static_cast<std::int32_t>(block_.entries.size()),
                         parent.index, parentEntry.depth});
      [[fallthrough]];
    case UnaccountedReading::kTimer:
      Place(candidate_, candidatePosition_);
      return;
    case UnaccountedReading::kParentsUnaccountedBesideARunningTimer:
      Warn(candidate_.line,
           readAsUnaccounted() +
               "they could instead be the children of a timer named "
               "'Unaccounted'",
           Concern::kTwoReadings);
      break;
    case UnaccountedReading::kParentsUnaccountedBeforeARunningTimer:
      Warn(candidate_.line,
           readAsUnaccounted() +
               "it could instead be a timer of that name and they the "
               "children of " +
               Quoted(parentEntry.name),
           Concern::kTwoReadings);
      break;
    case UnaccountedReading::kParentsUnaccounted:
      break;
  }
  if (candidate_.unreadable) {
    // The parent's unaccounted time is not known: kept as an entry that
    // cannot be read, it keeps the parent's rest from being counted as
    // time of timers of 1 ms or less.
    Append(candidate_, candidatePosition_);
    CloseInnermost();
    CloseInnermost();
    return;
  }
  At(parent.index).unaccounted = candidate_.seconds;
  At(parent.index).unaccountedMarkInDoubt = candidate_.decimalMarkInDoubt;
  CloseInnermost();
}

ParentSoFar TreeBuilder::Top() const {
  ParentSoFar top;
  if (open_.empty()) return top;
  const OpenEntry& open = open_.back();
  const Entry& entry = block_.entries[static_cast<std::size_t>(open.index)];
  top.listed = IsListed(entry);
  top.unreadable = entry.unreadable;
  top.depth = entry.depth;
  top.seconds = entry.seconds;
  top.childSeconds = open.childSeconds;
  return top;
}

void TreeBuilder::Place(Entry entry, std::size_t position) {
  if (byIndentationOnly_) {
    const std::int32_t parentDepth =
        open_.empty() ? 0 : At(open_.back().index).depth;
    if (entry.depth > parentDepth + 1) {
      Entry placeholder;
      placeholder.name = kUnlistedName;
      placeholder.depth = entry.depth - 1;
      placeholder.kind = EntryKind::kUnlisted;
      Append(placeholder);
    }
    Append(entry, position);
    return;
  }
  if (!ProvesRunningTimer(entry, Top())) {
    Append(entry, position);
    return;
  }
  PlaceUnderRunningTimer(entry, position);
}

bool TreeBuilder::RunningTimerCouldHold(std::size_t position) const {
  return !byIndentationOnly_ && shape_->RunningTimerCouldHold(position);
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
  Append(entry, position);
}

void TreeBuilder::ReadAgainByIndentation(std::uint64_t line) {
  const std::uint64_t first = FirstLineUnderRunningTimer(block_);
  byIndentationOnly_ = true;
  block_.writtenWhileRunning = false;
  block_.entries.resize(entriesBeforeRunning_);
  positions_.resize(entriesBeforeRunning_);
  open_ = std::move(openBeforeRunning_);
  runningOnStack_ = 0;
  hasCandidate_ = false;
  doubts_.clear();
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
}

void TreeBuilder::Append(Entry entry, std::size_t position) {
  if (!open_.empty()) {
    entry.parent = open_.back().index;
    if (IsListed(entry)) open_.back().childSeconds += entry.seconds;
  }
  block_.entries.push_back(entry);
  positions_.push_back(position);
  if (entry.kind == EntryKind::kRunning && open_.size() == runningOnStack_) {
    ++runningOnStack_;
  }
  open_.push_back({static_cast<std::int32_t>(block_.entries.size() - 1), 0.0});
}

void TreeBuilder::Warn(std::uint64_t line, std::string message,
                       Concern concern) {
  warnings_.push_back(
      {std::string(source_), line, std::move(message), concern, blockNumber_});
}

}  // namespace kivreport
