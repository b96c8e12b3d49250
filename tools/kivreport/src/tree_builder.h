// Rebuilds a block's timer tree from its listing lines, one line at a time.
#ifndef KIVREPORT_TREE_BUILDER_H_
#define KIVREPORT_TREE_BUILDER_H_

#include <cstdint>
#include <vector>

#include "entry_line.h"
#include "report_model.h"

namespace kivreport {

// TreeBuilder turns indentation into parent links with an explicit stack of
// open entries, so the depth of the input never reaches the call stack.
//
// Lines that are deeper than one level below the line before them belong to
// a timer that the file leaves out (still running, or too short). They get a
// single placeholder entry one level below their nearest shallower line,
// whatever the size of the jump; its seconds are the sum of its children.
//
// A line named "Unaccounted" is taken as its parent's unaccounted time, and
// not as a timer, when all of this holds: its parent is a listed entry (not
// a placeholder, not the top), the next line is not deeper, and its value is
// at most the parent's seconds minus the seconds of the parent's other
// children. It then also closes the parent: a following line at the same
// depth goes under a placeholder, because it belongs to a left-out sibling.
class TreeBuilder {
 public:
  explicit TreeBuilder(Block& block) : block_(block) {}

  // Add() takes the next listing line of the block, found on line `line`.
  void Add(const EntryLine& entry, std::uint64_t line);

  // Finish() closes the tree after the last line. Call it once.
  void Finish();

 private:
  struct OpenEntry {
    std::int32_t index;
    double childSeconds;
  };

  void ResolveCandidate(std::int32_t nextDepth);
  void CloseInnermost();
  void Append(Entry entry);

  Block& block_;
  std::vector<OpenEntry> open_;
  bool hasCandidate_ = false;
  Entry candidate_;
};

}  // namespace kivreport

#endif  // KIVREPORT_TREE_BUILDER_H_
