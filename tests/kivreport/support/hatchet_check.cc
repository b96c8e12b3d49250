// Hatchet literal format checks for the tests.
#include "kivreport/support/hatchet_check.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kivreport::test_support {
namespace {

std::set<std::string> Keys(const nlohmann::json& object) {
  std::set<std::string> keys;
  for (const auto& item : object.items()) keys.insert(item.key());
  return keys;
}

// The problem with one node, or "".
std::string NodeProblem(const nlohmann::json& node,
                        const std::set<std::string>& metricKeys) {
  // The checks run from the outside in, since find() and the reads further down rely on the types
  // established before them.
  if (!node.is_object()) return "a node is not an object";
  for (const std::string& key : Keys(node)) {
    if (key != "frame" && key != "metrics" && key != "children") {
      return "a node has the key '" + key + "'";
    }
  }
  const auto frame = node.find("frame");
  if (frame == node.end() || !frame->is_object()) return "a node lacks frame";
  const auto name = frame->find("name");
  if (name == frame->end() || !name->is_string() ||
      name->get<std::string>().empty()) {
    return "a frame lacks a non-empty name";
  }
  const auto type = frame->find("type");
  if (type == frame->end() || !type->is_string()) return "a frame lacks type";
  const auto metrics = node.find("metrics");
  if (metrics == node.end() || !metrics->is_object()) {
    return "a node lacks metrics";
  }
  // Comparing the whole sets refuses a missing key as well as an extra one. It also makes the two
  // lookups below valid: the caller has checked that `metricKeys` holds both names, and operator[]
  // on a const object needs the key to exist.
  if (Keys(*metrics) != metricKeys) {
    return "node " + name->get<std::string>() + " has other metric keys";
  }
  for (const auto& item : metrics->items()) {
    if (!item.value().is_number() && !item.value().is_null()) {
      return "metric " + item.key() + " is not a number";
    }
  }
  const nlohmann::json& inclusive = (*metrics)["time (inc)"];
  const nlohmann::json& exclusive = (*metrics)["time"];
  // The 1e-9 absorbs rounding: 0.3 against 0.30000000000000004 passes, 0.3 against 0.4 does not. A
  // null on either side skips the comparison.
  if (inclusive.is_number() && exclusive.is_number() &&
      inclusive.get<double>() + 1e-9 < exclusive.get<double>()) {
    return "node " + name->get<std::string>() + " has time above time (inc)";
  }
  const auto children = node.find("children");
  if (children != node.end() && !children->is_array()) {
    return "children is not a list";
  }
  return "";
}

}  // namespace

// Takes the metric keys from the last root, then holds each node it visits to them. The walk ends
// at the first problem, and `nodes` then keeps the nodes accepted before it.
HatchetCheck CheckHatchetLiteral(const std::string& text) {
  HatchetCheck check;
  nlohmann::json roots;
  try {
    roots = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    check.problem = std::string("not JSON: ") + e.what();
    return check;
  }
  if (!roots.is_array()) {
    check.problem = "the top is not a list of roots";
    return check;
  }
  // Without roots there are no keys to compare, so an empty list passes with no nodes.
  if (roots.empty()) return check;
  const nlohmann::json& lastMetrics = roots.back()["metrics"];
  const std::set<std::string> metricKeys =
      lastMetrics.is_object() ? Keys(lastMetrics) : std::set<std::string>{};
  if (!metricKeys.count("time (inc)") || !metricKeys.count("time")) {
    check.problem = "the roots lack time (inc) or time";
    return check;
  }
  // One look at the last root is enough, because NodeProblem() demands the same keys of the other
  // nodes.
  if (metricKeys.count("_hatchet_nid")) {
    check.problem = "a node carries _hatchet_nid";
    return check;
  }
  // Pairs of a node and the path of its parent, walked in pre-order.
  std::vector<std::pair<const nlohmann::json*, std::string>> stack;
  // Pushed from last to first, so that the first root is popped first.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    stack.emplace_back(&*it, "");
  }
  while (!stack.empty()) {
    // A copy, because pop_back() destroys the pair on the stack. The node pointer stays valid as
    // `roots` is not changed during the walk.
    const auto [node, above] = stack.back();
    stack.pop_back();
    // Must come before the reads below, which take the frame, its name and the metrics for
    // granted.
    check.problem = NodeProblem(*node, metricKeys);
    if (!check.problem.empty()) return check;
    HatchetNodeSeen seen;
    // "Iter" below "Loop" becomes "Loop/Iter"; a root has no leading slash.
    seen.path = (above.empty() ? "" : above + "/") +
                (*node)["frame"]["name"].get<std::string>();
    seen.metrics = (*node)["metrics"];
    const auto children = node->find("children");
    if (children != node->end()) {
      seen.children = children->size();
      for (auto it = children->rbegin(); it != children->rend(); ++it) {
        stack.emplace_back(&*it, seen.path);
      }
    }
    check.nodes.push_back(std::move(seen));
  }
  return check;
}

// Siblings of the same name share a path, and the earliest in pre-order wins. The failure is
// non-fatal, so the calling test goes on with null.
nlohmann::json HatchetMetrics(const HatchetCheck& check,
                              const std::string& path) {
  for (const HatchetNodeSeen& node : check.nodes) {
    if (node.path == path) return node.metrics;
  }
  ADD_FAILURE() << "no Hatchet node " << path;
  return nullptr;
}

}  // namespace kivreport::test_support
