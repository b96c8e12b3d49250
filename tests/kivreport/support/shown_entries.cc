// Walks the JSON tree of `show` with a stack of its own.
#include "kivreport/support/shown_entries.h"

namespace kivreport::test_support {

using nlohmann::json;

// Flattens the nested JSON into a pre-order list with an explicit stack, each frame carrying what
// a node takes from those above it. The entries point into `show`, which must outlive them
// unchanged.
std::vector<ReadEntry> ReadEntries(const json& show) {
  std::vector<ReadEntry> entries;
  struct Frame {
    const json* node;
    std::int32_t depth;
    std::int32_t parent;
    bool underRunning;
  };
  std::vector<Frame> stack;
  const json& top = show["children"];
  // Pushed in reverse, so that the first child is popped first.
  for (auto it = top.rbegin(); it != top.rend(); ++it) {
    stack.push_back({&*it, 1, -1, false});
  }
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    const json& node = *frame.node;
    const std::string kind = node["kind"];
    std::int32_t parent = frame.parent;
    bool underRunning = frame.underRunning;
    if (kind == "timer") {
      entries.push_back({node["name"], frame.depth, node["seconds"],
                         node["unaccounted"].get<double>(), frame.parent,
                         frame.underRunning, &node});
      parent = static_cast<std::int32_t>(entries.size() - 1);
    } else if (kind == "running") {
      // Only direct children get -2, while the flag holds for the whole subtree: a timer nested in
      // such a child has that child's index as parent, yet `underRunning` is still true.
      parent = -2;
      underRunning = true;
    } else if (kind == "unlisted") {
      parent = -3;
    } else {
      continue;
    }
    const json& children = node["children"];
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.push_back({&*it, frame.depth + 1, parent, underRunning});
    }
  }
  return entries;
}

}  // namespace kivreport::test_support
