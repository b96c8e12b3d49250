// Tree rebuilding with an explicit stack.
#include "read/tree_builder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "text/seconds_text.h"

namespace kivreport {
namespace {

constexpr std::string_view kUnaccountedName = "Unaccounted";

// The writer leaves out entries of 1 ms or less.
constexpr double kUntimed = 0.001;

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

}  // namespace

void TreeBuilder::Add(const EntryLine& line, std::uint64_t lineNumber) {
  if (!byIndentationOnly_ && runningDepth_ > 0) {
    if (line.depth <= runningDepth_) {
      ReadAgainByIndentation(lineNumber);
    } else {
      linesSinceRunning_.emplace_back(line, lineNumber);
    }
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
    CloseInnermost(false);
  }

  Entry entry;
  entry.name = line.name;
  entry.seconds = line.seconds;
  entry.unreadable = line.unreadable;
  entry.depth = line.depth;
  entry.line = lineNumber;

  // An "Unaccounted" line never has a blank line of its own; one before it
  // comes from a left-out last child whose name began with a space.
  const bool unaccountedName =
      line.name == kUnaccountedName ||
      (line.spaceMark && line.name.substr(1) == kUnaccountedName);
  if (unaccountedName && !open_.empty()) {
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
      return;
    }
  }
  Place(entry);
}

void TreeBuilder::Finish() {
  if (hasCandidate_) ResolveCandidate(nullptr);
  while (!open_.empty()) CloseInnermost(true);
  for (const Doubt& doubt : doubts_) {
    const Entry& entry = At(doubt.entry);
    const Entry& parent = At(doubt.parent);
    if (doubt.unaccountedName) {
      Warn(entry.line,
           "'Unaccounted' is read as a timer of that name under " +
               Quoted(parent.name) + " (line " + std::to_string(parent.line) +
               "); had a timer still been running when the block was "
               "written, it would be the unaccounted time of " +
               Quoted(parent.name),
           Concern::kTwoReadings);
    } else if (block_.writtenWhileRunning) {
      Warn(entry.line,
           "the lines under " + Quoted(entry.name) + " from line " +
               std::to_string(entry.line + 1) +
               " are read as its children, which leaves " +
               FormatSeconds(doubt.uncovered) +
               " s of it that no listed child covers; they may instead "
               "belong to a timer that was still running",
           Concern::kTwoReadings);
    }
  }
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
                         parent.index, parentEntry.depth, true, 0.0});
    }
  }
  if (isTimer) {
    Place(candidate_);
    return;
  }
  At(parent.index).unaccounted = candidate_.seconds;
  CloseInnermost(true);
}

bool TreeBuilder::FitsInTop(double seconds) const {
  const OpenEntry& top = open_.back();
  const Entry& entry = block_.entries[static_cast<std::size_t>(top.index)];
  return !IsListed(entry) || entry.unreadable ||
         FitsUnder(seconds, entry.seconds, top.childSeconds);
}

void TreeBuilder::Place(Entry entry) {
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
    Append(entry);
    return;
  }
  PlaceUnderRunningTimer(entry);
}

void TreeBuilder::PlaceUnderRunningTimer(Entry entry) {
  if (runningDepth_ == 0) {
    entriesBeforeRunning_ = block_.entries.size();
    openBeforeRunning_ = open_;
    firstUnderRunning_ = entry;
  }
  // Only the chain of running timers can be missing while their children
  // are listed: close everything below it and extend it to this depth.
  while (open_.size() > runningOnStack_) CloseInnermost(true);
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
  Place(firstUnderRunning_);
  std::vector<std::pair<EntryLine, std::uint64_t>> lines =
      std::move(linesSinceRunning_);
  for (const auto& [entry, number] : lines) Add(entry, number);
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

void TreeBuilder::CloseInnermost(bool mayDoubt) {
  const OpenEntry closed = open_.back();
  open_.pop_back();
  if (open_.size() < runningOnStack_) runningOnStack_ = open_.size();
  Entry& entry = At(closed.index);
  if (!IsListed(entry)) {
    entry.seconds = closed.childSeconds;
    if (!open_.empty()) open_.back().childSeconds += entry.seconds;
    return;
  }
  // A listed timer whose listed children leave part of it uncovered without
  // an "Unaccounted" line: short timers took it, or the children belong to
  // a running timer after it.
  if (mayDoubt && !byIndentationOnly_ && closed.childSeconds > 0.0 &&
      entry.unaccounted == 0.0 && !entry.unreadable &&
      entry.seconds - closed.childSeconds >
          kUntimed + Slack(entry.seconds) &&
      open_.size() == runningOnStack_) {
    doubts_.push_back({closed.index, closed.index, entry.depth, false,
                       entry.seconds - closed.childSeconds});
  }
}

void TreeBuilder::Append(Entry entry) {
  if (!open_.empty()) {
    entry.parent = open_.back().index;
    if (IsListed(entry)) open_.back().childSeconds += entry.seconds;
  }
  block_.entries.push_back(entry);
  if (entry.kind == EntryKind::kRunning && open_.size() == runningOnStack_) {
    ++runningOnStack_;
  }
  open_.push_back({static_cast<std::int32_t>(block_.entries.size() - 1), 0.0});
}

void TreeBuilder::Warn(std::uint64_t line, std::string message,
                       Concern concern) {
  warnings_.push_back({std::string(source_), line, std::move(message), concern});
}

}  // namespace kivreport
