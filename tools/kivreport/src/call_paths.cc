// Call path merging.
#include "call_paths.h"

#include <algorithm>
#include <functional>

namespace kivreport {

// Folds a block's entries into one record per distinct call path, kept in a flat vector whose
// indices serve as path ids. The constructor does the folding: one pass finds or adds each entry's
// path through the hash index, a second adds each path's total to its parent. The other methods
// read the result, walking parent links where they need names. Names are held as views, so their
// text must outlive the table.
std::size_t CallPathTable::KeyHash::operator()(const Key& key) const {
  const std::size_t h = std::hash<std::string_view>()(key.name);
  return h ^ (static_cast<std::size_t>(key.parent) * 0x9e3779b97f4a7c15ULL +
              static_cast<std::size_t>(key.kind));
}

CallPathTable::CallPathTable(const Block& block) {
  // Entries come parents first, so each entry's parent already has its path.
  std::vector<std::int32_t>& pathOfEntry = pathOfEntry_;
  pathOfEntry.assign(block.entries.size(), -1);
  index_.reserve(block.entries.size() / 4 + 16);
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    const std::int32_t parent =
        entry.parent < 0 ? -1
                         : pathOfEntry[static_cast<std::size_t>(entry.parent)];
    const Key key{parent, entry.name, entry.kind};
    // The key holds the parent's path index, not its entry index, so entries with the same name
    // under merged parents meet in one path. A new key gets the index that push_back() is about to
    // fill.
    auto [found, added] =
        index_.try_emplace(key, static_cast<std::int32_t>(paths_.size()));
    if (added) {
      CallPath path;
      path.name = entry.name;
      path.parent = parent;
      path.kind = entry.kind;
      path.length =
          parent < 0 ? 1 : paths_[static_cast<std::size_t>(parent)].length + 1;
      // Starting from the first entry matters: a minimum left at 0.0 would stay there for positive
      // times.
      path.min = entry.seconds;
      path.max = entry.seconds;
      paths_.push_back(path);
    }
    // Taken after push_back(), which may move the vector's elements.
    CallPath& path = paths_[static_cast<std::size_t>(found->second)];
    ++path.count;
    path.total += entry.seconds;
    path.min = std::min(path.min, entry.seconds);
    path.max = std::max(path.max, entry.seconds);
    pathOfEntry[i] = found->second;
  }
  // With A at 3 s and two entries A/B of 1 s each, A/B totals 2 s, so A gets a childTotal of 2 and
  // the root total is 3.
  for (const CallPath& path : paths_) {
    if (path.parent < 0) {
      rootTotal_ += path.total;
    } else {
      paths_[static_cast<std::size_t>(path.parent)].childTotal += path.total;
    }
  }
}

std::int32_t CallPathTable::Find(std::int32_t parent, std::string_view name,
                                 EntryKind kind) const {
  const auto found = index_.find(Key{parent, name, kind});
  return found == index_.end() ? -1 : found->second;
}

double CallPathTable::SelfSeconds(std::int32_t path) const {
  const CallPath& p = paths_[static_cast<std::size_t>(path)];
  // Children may add up to more than their parent, which would give a negative difference.
  return std::max(0.0, p.total - p.childTotal);
}

std::vector<std::string_view> CallPathTable::Names(std::int32_t path) const {
  std::vector<std::string_view> names;
  // Ends because a parent's index is below its child's and the top has parent -1.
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

std::string_view DisplayName(std::string_view name) {
  return name.empty() ? std::string_view("(no name)") : name;
}

}  // namespace kivreport
