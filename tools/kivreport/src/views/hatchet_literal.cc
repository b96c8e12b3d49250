// Writing a tree in Hatchet's literal format.
#include "views/hatchet_literal.h"

#include <algorithm>
#include <string>

#include "text/json_text.h"

namespace kivreport {
namespace {

// Deeper nodes are indented as much as this level, so that a deep tree's
// text grows with its nodes, not with the square of its depth.
constexpr std::size_t kDeepestIndent = 64;

std::string Indent(std::size_t level) {
  return std::string(2 * std::min(level, kDeepestIndent), ' ');
}

}  // namespace

std::int32_t HatchetTree::AddNode(std::string_view name, std::int32_t parent) {
  names.push_back(name);
  parents.push_back(parent);
  values.resize(values.size() + metrics.size());
  return static_cast<std::int32_t>(names.size() - 1);
}

double ExclusiveSeconds(double inclusive, double covered) {
  const double rest = inclusive - covered;
  // Sums of doubles are good to about 1e-15 of their size; 1e-12 leaves
  // room for many terms and is still far below a tick.
  return rest > 1e-12 * std::max(inclusive, covered) ? rest : 0.0;
}

void WriteHatchetLiteral(const HatchetTree& tree, std::ostream& out) {
  const std::size_t size = tree.names.size();
  // The children of node i at [first[i], first[i + 1]) of `children`; slot
  // `size` holds the roots.
  std::vector<std::size_t> first(size + 3, 0);
  auto slot = [&](std::size_t i) {
    const std::int32_t parent = tree.parents[i];
    return parent < 0 ? size : static_cast<std::size_t>(parent);
  };
  for (std::size_t i = 0; i < size; ++i) ++first[slot(i) + 2];
  for (std::size_t i = 2; i < first.size(); ++i) first[i] += first[i - 1];
  std::vector<std::size_t> children(size);
  for (std::size_t i = 0; i < size; ++i) children[first[slot(i) + 1]++] = i;

  const std::size_t metrics = tree.metrics.size();
  std::vector<std::string> keys;
  for (std::string_view metric : tree.metrics) {
    keys.push_back(JsonString(metric) + ": ");
  }
  auto writeNode = [&](std::size_t i, std::size_t level) {
    out << Indent(level + 1)
        << "{\"frame\": {\"name\": " << JsonString(tree.names[i])
        << ", \"type\": \"region\"}, \"metrics\": {";
    for (std::size_t m = 0; m < metrics; ++m) {
      const std::optional<double>& value = tree.values[i * metrics + m];
      out << (m > 0 ? ", " : "") << keys[m]
          << (value ? JsonNumber(*value) : std::string("null"));
    }
    out << "}, \"children\": [";
  };

  // The nesting is written here, as a recursive walk would take one call
  // per level of the tree. Each open node keeps the next of its children.
  struct Open {
    std::size_t node;
    std::size_t next;
  };
  std::vector<Open> open{{size, first[size]}};
  out << '[';
  while (!open.empty()) {
    Open& top = open.back();
    const std::size_t end = first[top.node + 1];
    if (top.next == end) {
      const bool hadChildren = first[top.node] != end;
      open.pop_back();
      if (hadChildren) out << '\n' << Indent(open.size());
      out << (open.empty() ? "]\n" : "]}");
      continue;
    }
    if (top.next != first[top.node]) out << ',';
    out << '\n';
    const std::size_t child = children[top.next++];
    writeNode(child, open.size() - 1);
    open.push_back({child, first[child]});
  }
}

std::size_t AddUnreadableRests(HatchetTree& tree) {
  const std::size_t size = tree.names.size();
  const std::size_t metrics = tree.metrics.size();
  const auto value = [&](std::size_t node, std::size_t metric) {
    return tree.values[node * metrics + metric];
  };
  // Children before parents: the reverse of a pre-order, found without
  // recursion; the rows of a summary need not list parents first.
  std::vector<std::vector<std::size_t>> children(size + 1);
  for (std::size_t i = 0; i < size; ++i) {
    const std::int32_t parent = tree.parents[i];
    children[parent < 0 ? size : static_cast<std::size_t>(parent)].push_back(i);
  }
  std::vector<std::size_t> order;
  std::vector<std::size_t> stack(children[size]);
  while (!stack.empty()) {
    const std::size_t node = stack.back();
    stack.pop_back();
    order.push_back(node);
    stack.insert(stack.end(), children[node].begin(), children[node].end());
  }
  // The seconds of "time" known in each node's subtree.
  std::vector<double> known(size, 0.0);
  struct Rest {
    std::size_t parent;
    double seconds;
  };
  std::vector<Rest> rests;
  for (auto at = order.rbegin(); at != order.rend(); ++at) {
    const std::size_t node = *at;
    double below = 0.0;
    for (std::size_t child : children[node]) below += known[child];
    const std::optional<double> inclusive = value(node, 0);
    const std::optional<double> exclusive = value(node, 1);
    if (exclusive) below += *exclusive;
    if (inclusive && !exclusive) {
      const double rest = ExclusiveSeconds(*inclusive, below);
      if (rest > 0.0) rests.push_back({node, rest});
      below += rest;
    }
    known[node] = inclusive && exclusive ? *inclusive : below;
  }
  for (const Rest& rest : rests) {
    const std::int32_t added = tree.AddNode(
        kHatchetUnreadableRest, static_cast<std::int32_t>(rest.parent));
    const auto first = static_cast<std::size_t>(added) * metrics;
    tree.values[first] = rest.seconds;
    tree.values[first + 1] = rest.seconds;
  }
  return rests.size();
}

std::size_t UnknownHatchetValues(const HatchetTree& tree) {
  return static_cast<std::size_t>(
      std::count_if(tree.values.begin(), tree.values.end(),
                    [](const std::optional<double>& v) { return !v; }));
}

std::size_t UnknownHatchetNodes(const HatchetTree& tree) {
  std::size_t unknown = 0;
  const std::size_t metrics = tree.metrics.size();
  for (std::size_t i = 0; i < tree.names.size(); ++i) {
    if (!tree.values[i * metrics]) ++unknown;
  }
  return unknown;
}

}  // namespace kivreport
