// Merges the entries of one or more blocks by call path: the names from the
// top down.
#ifndef KIVREPORT_MODEL_CALL_PATHS_H_
#define KIVREPORT_MODEL_CALL_PATHS_H_

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/input_info.h"
#include "model/report_model.h"

namespace kivreport {

// A path's figures in one input. An open end is +infinity here; the
// views get it as an open side of a SecondsRange (InputFigures,
// model/over_inputs.h), which is what to read.
struct InputTotal {
  std::uint32_t input = 0;
  double total = 0.0;
  // Sum of the lower ends of the entries' own ranges there (EntryRanges()),
  // entries placed in doubt (PlacedInDoubt()) left out, as another reading
  // puts them on another path: the least the path held there for certain.
  double lower = 0.0;
  // Sum of the upper ends of the entries' own ranges there, entries placed
  // in doubt included; +infinity when one is open. What the path may also
  // hold in calls that got no line is not in it (see InputFigures).
  double upper = 0.0;
  // Sum of UnshownChildTime() over the entries there: what the paths below
  // may hold beyond their lines and the hidden entries; +infinity when
  // nothing bounds it.
  double unshown = 0.0;
};

// An entry whose place its block leaves open (PlacedInDoubt()): the block
// reads it on `path`, and another reading puts it below a running timer,
// on a path that other inputs may list. Kept so that the ranges of those
// paths hold it too (model/other_placements.h).
struct DoubtfulPlacement {
  std::uint32_t input = 0;
  // The path the block reads it on.
  std::int32_t path = -1;
  // Index in CallPathTable::doubtfulPlacements() of its parent's, or -1
  // where its parent's place is certain.
  std::int32_t parent = -1;
  // Entry::placementInDoubt: a running timer beside its parent may hold it
  // (else only its parent's place is in doubt, and it goes with it).
  bool ownDoubt = false;
  // The upper end of its own range; +infinity when open.
  double upper = 0.0;
};

struct CallPath {
  // The last name, held by the table.
  std::string_view name;
  // Index of the parent path, or -1 at the top.
  std::int32_t parent = -1;
  // Number of names in the path (1 at the top).
  std::int32_t length = 1;
  EntryKind kind = EntryKind::kTimer;
  std::size_t count = 0;
  // Entries whose value could not be read: they count, but add nothing to
  // total, min, max or the mean.
  std::size_t unreadable = 0;
  double total = 0.0;
  double min = 0.0;
  double max = 0.0;
  // Sum of the totals of the paths one level below.
  double childTotal = 0.0;
  // For a hidden path, the part of `total` that may be the parents' own
  // time (see MayBeParentSelf()).
  double mayBeParentSelf = 0.0;
  // Entries whose children a cut-short block may have lost (see
  // ChildrenMayBeCutOff()): at most one per input.
  std::size_t cutOff = 0;
  // The inputs that hold the path, in input order, with its figures in
  // each. Their ranges, and those of the statistics over the inputs, come
  // from InputFigures (model/over_inputs.h).
  std::vector<InputTotal> perInput;
};

// CallPathTable holds one CallPath per distinct path of the blocks added,
// parents before children and siblings in order of first appearance, so that
// a loop over paths() visits a parent before any of its children. Paths with
// the same names but different kinds (a timer and a placeholder, say) are
// different paths. The table keeps its own copy of the names, so the blocks
// need not outlive it.
class CallPathTable {
 public:
  CallPathTable() = default;
  // A table of `block` alone, as input 1 of an unnamed file.
  explicit CallPathTable(const Block& block);

  CallPathTable(const CallPathTable&) = delete;
  CallPathTable& operator=(const CallPathTable&) = delete;
  // The names stay where they are (a deque's elements do not move), so the
  // views into them stay valid.
  CallPathTable(CallPathTable&&) = default;
  CallPathTable& operator=(CallPathTable&&) = default;

  // AddBlock() merges the entries of `block` into the table as the next
  // input, from the file and block that `input` names; it fills in the
  // rest of `input` from the block.
  void AddBlock(const Block& block, InputInfo input);

  // AddTable() merges `single`, a table of one input, into this table as
  // the next input, from the file and block that `input` names; the rest of
  // `input` comes from `single`'s input. The result is AddBlock() of that
  // input's block, but for the rounding of the totals, which are summed per
  // input first.
  void AddTable(const CallPathTable& single, InputInfo input);

  // AddInputsOf() merges every input of `other` into the table, as the
  // next inputs in their order and with their InputInfo as it is. The
  // totals are those of AddBlock() of each block in turn but for their
  // rounding, as `other` sums its inputs first.
  void AddInputsOf(const CallPathTable& other);

  const std::vector<CallPath>& paths() const { return paths_; }
  // The entries whose place their block leaves open, parents before
  // children, in input order.
  const std::vector<DoubtfulPlacement>& doubtfulPlacements() const {
    return doubtfulPlacements_;
  }
  const std::vector<InputInfo>& inputs() const { return inputs_; }

  // The path of entry `entry` of the block added last.
  std::int32_t PathOfEntry(std::size_t entry) const {
    return pathOfEntry_[entry];
  }

  // Sum of the totals of the top-level paths over all inputs.
  double rootTotal() const { return rootTotal_; }

  // Find() returns the path `name` of kind `kind` directly below `parent`
  // (-1 for the top), or -1 when there is none.
  std::int32_t Find(std::int32_t parent, std::string_view name,
                    EntryKind kind) const;

  // Seconds of the path not covered by the paths below it, never negative.
  double SelfSeconds(std::int32_t path) const;

  // The display names of `path` from the top down.
  std::vector<std::string_view> Names(std::int32_t path) const;

  // PathText() joins the display names from the top down with `separator`.
  std::string PathText(std::int32_t path, std::string_view separator) const;

 private:
  // The index of the path `name` of `kind` below `parent`, added (with the
  // table's own copy of the name) when it is not there yet.
  // The paths of `from` merged in, its inputs numbered from `firstInput`.
  void MergePaths(const CallPathTable& from, std::uint32_t firstInput);

  std::int32_t FindOrAdd(std::int32_t parent, std::string_view name,
                         EntryKind kind);

  struct Key {
    std::int32_t parent;
    std::string_view name;
    EntryKind kind;
    bool operator==(const Key& other) const {
      return parent == other.parent && kind == other.kind && name == other.name;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  std::vector<CallPath> paths_;
  std::vector<DoubtfulPlacement> doubtfulPlacements_;
  std::vector<InputInfo> inputs_;
  // Never moves its strings, so the views in paths_ and index_ stay valid.
  std::deque<std::string> names_;
  std::vector<std::int32_t> pathOfEntry_;
  std::unordered_map<Key, std::int32_t, KeyHash> index_;
  double rootTotal_ = 0.0;
};

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_CALL_PATHS_H_
