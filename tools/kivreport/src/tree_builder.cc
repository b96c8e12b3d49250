// Tree rebuilding with an explicit stack.
#include "tree_builder.h"

#include <algorithm>
#include <string_view>

namespace kivreport {
namespace {

constexpr std::string_view kUnaccountedName = "Unaccounted";

// Values carry 10 significant digits; the parent minus its children is
// compared with that much slack.
bool FitsUnder(double value, double parentSeconds, double childSeconds) {
  const double room = parentSeconds - childSeconds;
  return value <= room + 1e-9 * std::max(1.0, parentSeconds) + 1e-6;
}

}  // namespace

void TreeBuilder::Add(const EntryLine& line, std::uint64_t lineNumber) {
  ResolveCandidate(line.depth);
  while (!open_.empty() &&
         block_.entries[static_cast<std::size_t>(open_.back().index)].depth >=
             line.depth) {
    CloseInnermost();
  }

  Entry entry;
  entry.name = line.name;
  entry.seconds = line.seconds;
  entry.depth = line.depth;
  entry.line = lineNumber;

  if (line.name == kUnaccountedName && !open_.empty()) {
    const OpenEntry& parent = open_.back();
    const Entry& parentEntry =
        block_.entries[static_cast<std::size_t>(parent.index)];
    if (IsListed(parentEntry) && parentEntry.depth == line.depth - 1 &&
        FitsUnder(line.seconds, parentEntry.seconds, parent.childSeconds)) {
      hasCandidate_ = true;
      candidate_ = entry;
      return;
    }
  }

  const std::int32_t parentDepth =
      open_.empty()
          ? 0
          : block_.entries[static_cast<std::size_t>(open_.back().index)].depth;
  if (line.depth > parentDepth + 1) {
    Entry placeholder;
    placeholder.name = kUnlistedName;
    // It stands for every missing level, so that later lines at the depth of
    // this one become its children too.
    placeholder.depth = line.depth - 1;
    placeholder.kind = EntryKind::kUnlisted;
    Append(placeholder);
  }
  Append(entry);
}

void TreeBuilder::Finish() {
  ResolveCandidate(0);
  while (!open_.empty()) CloseInnermost();
}

void TreeBuilder::ResolveCandidate(std::int32_t nextDepth) {
  if (!hasCandidate_) return;
  hasCandidate_ = false;
  if (nextDepth > candidate_.depth) {
    // It has children, so it is a timer of that name.
    Append(candidate_);
    return;
  }
  block_.entries[static_cast<std::size_t>(open_.back().index)].unaccounted =
      candidate_.seconds;
  CloseInnermost();
}

void TreeBuilder::CloseInnermost() {
  const OpenEntry closed = open_.back();
  open_.pop_back();
  Entry& entry = block_.entries[static_cast<std::size_t>(closed.index)];
  if (IsListed(entry)) return;
  entry.seconds = closed.childSeconds;
  if (!open_.empty()) open_.back().childSeconds += entry.seconds;
}

void TreeBuilder::Append(Entry entry) {
  if (!open_.empty()) {
    entry.parent = open_.back().index;
    if (IsListed(entry)) open_.back().childSeconds += entry.seconds;
  }
  block_.entries.push_back(entry);
  open_.push_back({static_cast<std::int32_t>(block_.entries.size() - 1), 0.0});
}

}  // namespace kivreport
