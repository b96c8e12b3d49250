// Call path merging.
#include "model/call_paths.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "model/cut_off_children.h"
#include "model/entry_ranges.h"
#include "model/hidden_time.h"

namespace kivreport {

// A root's parent of -1 converts to the largest std::size_t and the product wraps, which is well
// defined for unsigned values.
std::size_t CallPathTable::KeyHash::operator()(const Key& key) const {
  const std::size_t h = std::hash<std::string_view>()(key.name);
  return h ^ (static_cast<std::size_t>(key.parent) * 0x9e3779b97f4a7c15ULL +
              static_cast<std::size_t>(key.kind));
}

// Gives a table with exactly one input, the form that AddTable() takes.
CallPathTable::CallPathTable(const Block& block) {
  InputInfo input;
  input.block = 1;
  AddBlock(block, std::move(input));
}

// Registers the block as a new input, then folds each entry into the path with the same parent
// path, name and kind. The caller's other fields in `input` are kept; those set here are
// overwritten.
void CallPathTable::AddBlock(const Block& block, InputInfo input) {
  const auto inputIndex = static_cast<std::uint32_t>(inputs_.size());
  input.title = std::string(block.title);
  input.date = std::string(block.dateText);
  input.cutShort = block.cutShort;
  input.running = block.writtenWhileRunning;
  input.total = TopLevelSeconds(block);
  inputs_.push_back(std::move(input));
  // Entries come parents first, so each entry's parent already has its path.
  pathOfEntry_.assign(block.entries.size(), -1);
  const std::vector<bool> cutOff = ChildrenMayBeCutOff(block);
  const std::vector<SecondsRange> ranges = EntryRanges(block);
  const std::vector<bool> inDoubt = PlacedInDoubt(block);
  const std::vector<double> unshown = UnshownChildTime(block, ranges);
  // Guesses one path per four entries, so 1000 entries reserve 266 slots. Later blocks tend to
  // repeat known paths, so only an empty index is sized.
  if (index_.empty()) index_.reserve(block.entries.size() / 4 + 16);
  // For each entry in doubt, its record in doubtfulPlacements_.
  std::vector<std::int32_t> placementOf;
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    const std::int32_t parent =
        entry.parent < 0 ? -1
                         : pathOfEntry_[static_cast<std::size_t>(entry.parent)];
    const std::int32_t index = FindOrAdd(parent, entry.name, entry.kind);
    CallPath& path = paths_[static_cast<std::size_t>(index)];
    if (entry.unreadable) {
      // Equal counts mean that no readable entry has been seen yet, so the first one sets both
      // bounds instead of being compared with meaningless values. After two unreadable entries, a
      // 3.5 makes min and max 3.5. The test must run before count is raised below.
      ++path.unreadable;
    } else if (path.count == path.unreadable) {
      path.min = entry.seconds;
      path.max = entry.seconds;
    } else {
      path.min = std::min(path.min, entry.seconds);
      path.max = std::max(path.max, entry.seconds);
    }
    ++path.count;
    path.total += entry.seconds;
    path.mayBeParentSelf += MayBeParentSelf(block, i);
    if (cutOff[i]) ++path.cutOff;
    // All entries of an input are added in one go, so looking at the last record is enough to find
    // this input's own.
    if (path.perInput.empty() || path.perInput.back().input != inputIndex) {
      InputTotal first;
      first.input = inputIndex;
      path.perInput.push_back(first);
    }
    InputTotal& here = path.perInput.back();
    here.total += entry.seconds;
    // An entry in doubt may belong to another path, so it adds nothing to what this path surely
    // took, yet still counts in full towards the upper bound.
    if (!inDoubt[i]) here.lower += *ranges[i].lower;
    // One entry without an upper bound makes the sum infinite, and it stays so.
    here.upper +=
        ranges[i].upper.value_or(std::numeric_limits<double>::infinity());
    here.unshown += unshown[i];
    if (parent < 0) {
      rootTotal_ += entry.seconds;
    } else {
      paths_[static_cast<std::size_t>(parent)].childTotal += entry.seconds;
    }
    pathOfEntry_[i] = index;
    if (inDoubt[i]) {
      // Allocated at the first entry in doubt, so other blocks pay nothing. Parents come first, so
      // a parent in doubt already has its record here; one that is not in doubt leaves -1.
      if (placementOf.empty()) placementOf.assign(block.entries.size(), -1);
      DoubtfulPlacement placement;
      placement.input = inputIndex;
      placement.path = index;
      placement.parent =
          entry.parent < 0
              ? -1
              : placementOf[static_cast<std::size_t>(entry.parent)];
      placement.ownDoubt = entry.placementInDoubt;
      placement.upper =
          ranges[i].upper.value_or(std::numeric_limits<double>::infinity());
      placementOf[i] = static_cast<std::int32_t>(doubtfulPlacements_.size());
      doubtfulPlacements_.push_back(placement);
    }
  }
}

// `single` must hold an input, as its first one is read unconditionally. What describes the block
// comes from there, the rest from `input`.
void CallPathTable::AddTable(const CallPathTable& single, InputInfo input) {
  const InputInfo& from = single.inputs_.front();
  input.title = from.title;
  input.date = from.date;
  input.cutShort = from.cutShort;
  input.running = from.running;
  input.total = from.total;
  const auto inputIndex = static_cast<std::uint32_t>(inputs_.size());
  inputs_.push_back(std::move(input));
  MergePaths(single, inputIndex);
}

// The inputs keep their order behind those already present: with 3 here, input 0 of `other`
// becomes input 3.
void CallPathTable::AddInputsOf(const CallPathTable& other) {
  const auto firstInput = static_cast<std::uint32_t>(inputs_.size());
  inputs_.insert(inputs_.end(), other.inputs_.begin(), other.inputs_.end());
  MergePaths(other, firstInput);
}

// Translates path indices through `mapped`, which works because FindOrAdd() needs a parent's index
// before it can add a child, so parents precede children in paths_. The caller must have appended
// the inputs of `from` starting at firstInput.
void CallPathTable::MergePaths(const CallPathTable& from,
                               std::uint32_t firstInput) {
  // The mapping describes the entries of the last block added, and merged paths come without
  // entries.
  pathOfEntry_.clear();
  std::vector<std::int32_t> mapped(from.paths_.size(), -1);
  for (std::size_t i = 0; i < from.paths_.size(); ++i) {
    const CallPath& other = from.paths_[i];
    const std::int32_t parent =
        other.parent < 0 ? -1 : mapped[static_cast<std::size_t>(other.parent)];
    const std::int32_t index = FindOrAdd(parent, other.name, other.kind);
    CallPath& path = paths_[static_cast<std::size_t>(index)];
    // min and max hold over readable entries only.
    if (other.count > other.unreadable) {
      if (path.count == path.unreadable) {
        path.min = other.min;
        path.max = other.max;
      } else {
        path.min = std::min(path.min, other.min);
        path.max = std::max(path.max, other.max);
      }
    }
    path.count += other.count;
    path.unreadable += other.unreadable;
    path.total += other.total;
    path.mayBeParentSelf += other.mayBeParentSelf;
    path.cutOff += other.cutOff;
    // No search for an existing record is needed, since the shifted input numbers are all new to
    // this table.
    for (const InputTotal& each : other.perInput) {
      InputTotal moved = each;
      moved.input = firstInput + each.input;
      path.perInput.push_back(moved);
    }
    if (parent < 0) {
      rootTotal_ += other.total;
    } else {
      // childTotal is rebuilt from the children's totals; adding other.childTotal as well would
      // count them twice.
      paths_[static_cast<std::size_t>(parent)].childTotal += other.total;
    }
    mapped[i] = index;
  }
  const auto firstPlacement =
      static_cast<std::int32_t>(doubtfulPlacements_.size());
  // A placement's parent is a position in this same list, so it shifts by the records already
  // here: with 5 present, parent 2 becomes 7. Its path goes through `mapped` instead.
  for (DoubtfulPlacement placement : from.doubtfulPlacements_) {
    placement.input += firstInput;
    placement.path = mapped[static_cast<std::size_t>(placement.path)];
    if (placement.parent >= 0) placement.parent += firstPlacement;
    doubtfulPlacements_.push_back(placement);
  }
}

std::int32_t CallPathTable::FindOrAdd(std::int32_t parent,
                                      std::string_view name, EntryKind kind) {
  const auto found = index_.find(Key{parent, name, kind});
  if (found != index_.end()) return found->second;
  const auto index = static_cast<std::int32_t>(paths_.size());
  CallPath path;
  // The key below must view this copy and not the argument, whose text may go away after the call.
  // That requires names_ to keep its strings in place as it grows.
  path.name = names_.emplace_back(name);
  path.parent = parent;
  path.kind = kind;
  path.length =
      parent < 0 ? 1 : paths_[static_cast<std::size_t>(parent)].length + 1;
  index_.emplace(Key{parent, path.name, kind}, index);
  paths_.push_back(std::move(path));
  return index;
}

std::int32_t CallPathTable::Find(std::int32_t parent, std::string_view name,
                                 EntryKind kind) const {
  const auto found = index_.find(Key{parent, name, kind});
  return found == index_.end() ? -1 : found->second;
}

double CallPathTable::SelfSeconds(std::int32_t path) const {
  const CallPath& p = paths_[static_cast<std::size_t>(path)];
  return std::max(0.0, p.total - p.childTotal);
}

// Walks from the path up to its root, then reverses the names so that the root comes first; -1
// gives an empty list.
std::vector<std::string_view> CallPathTable::Names(std::int32_t path) const {
  std::vector<std::string_view> names;
  for (std::int32_t p = path; p >= 0;
       p = paths_[static_cast<std::size_t>(p)].parent) {
    names.push_back(DisplayName(paths_[static_cast<std::size_t>(p)].name));
  }
  std::reverse(names.begin(), names.end());
  return names;
}

std::string CallPathTable::PathText(std::int32_t path,
                                    std::string_view separator) const {
  std::string text;
  for (std::string_view name : Names(path)) {
    // Display names are never empty, so a non-empty text means a name
    // came before.
    if (!text.empty()) text += separator;
    text += name;
  }
  return text;
}

}  // namespace kivreport
