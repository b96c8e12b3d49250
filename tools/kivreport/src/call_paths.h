// Merges the entries of a block by call path: the names from the top down.
#ifndef KIVREPORT_CALL_PATHS_H_
#define KIVREPORT_CALL_PATHS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "report_model.h"

namespace kivreport {

struct CallPath {
  std::string_view name;
  // Index of the parent path, or -1 at the top.
  std::int32_t parent = -1;
  // Number of names in the path (1 at the top).
  std::int32_t length = 1;
  // The kind of the entries of this path.
  EntryKind kind = EntryKind::kTimer;
  std::size_t count = 0;
  double total = 0.0;
  double min = 0.0;
  double max = 0.0;
  // Sum of the totals of the paths one level below.
  double childTotal = 0.0;
};

// CallPathTable holds one CallPath per distinct path of a block, parents
// before children and siblings in order of first appearance, so that a loop
// over paths() visits a parent before any of its children.
class CallPathTable {
 public:
  explicit CallPathTable(const Block& block);

  const std::vector<CallPath>& paths() const { return paths_; }

  // The path of block entry `entry`.
  std::int32_t PathOfEntry(std::size_t entry) const {
    return pathOfEntry_[entry];
  }

  // Sum of the totals of the top-level paths.
  double rootTotal() const { return rootTotal_; }

  // Find() returns the path `name` of entries of `kind` directly below
  // `parent` (-1 for the top), or -1 when there is none.
  std::int32_t Find(std::int32_t parent, std::string_view name,
                    EntryKind kind) const;

  // Seconds of the path not covered by the paths below it, never negative.
  double SelfSeconds(std::int32_t path) const;

  // The display names of `path` from the top down.
  std::vector<std::string_view> Names(std::int32_t path) const;

  // PathText() joins the display names from the top down with `separator`.
  std::string PathText(std::int32_t path, std::string_view separator) const;

 private:
  struct Key {
    std::int32_t parent;
    std::string_view name;
    EntryKind kind;
    bool operator==(const Key& other) const {
      return parent == other.parent && kind == other.kind &&
             name == other.name;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  std::vector<CallPath> paths_;
  std::vector<std::int32_t> pathOfEntry_;
  std::unordered_map<Key, std::int32_t, KeyHash> index_;
  double rootTotal_ = 0.0;
};

// A name as shown to people: an empty name shows as "(no name)".
std::string_view DisplayName(std::string_view name);

}  // namespace kivreport

#endif  // KIVREPORT_CALL_PATHS_H_
