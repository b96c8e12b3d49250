// A call tree in the literal format that Hatchet's GraphFrame.from_literal()
// reads: a JSON list of roots, each a node with frame, metrics and children.
#ifndef KIVREPORT_VIEWS_HATCHET_LITERAL_H_
#define KIVREPORT_VIEWS_HATCHET_LITERAL_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace kivreport {

// The names of the metrics a tree gives every node.
inline constexpr std::string_view kHatchetInclusive = "time (inc)";
inline constexpr std::string_view kHatchetExclusive = "time";
inline constexpr std::string_view kHatchetInclusiveMin = "time (inc) min";
inline constexpr std::string_view kHatchetInclusiveMax = "time (inc) max";
inline constexpr std::string_view kHatchetImbalance = "imbalance";

// A tree to write. Every node has a value for every metric, in the order of
// `metrics`; a value that is not known is nullopt and is written null.
struct HatchetTree {
  std::vector<std::string_view> metrics;
  // Per node: its name as shown, never empty.
  std::vector<std::string_view> names;
  // Per node: the index of its parent, or -1 for a root. Siblings are
  // written in the order of their indices.
  std::vector<std::int32_t> parents;
  // Node i's value of metric m at i * metrics.size() + m.
  std::vector<std::optional<double>> values;

  // AddNode() appends a node with no values yet and returns its index.
  std::int32_t AddNode(std::string_view name, std::int32_t parent);
};

// ExclusiveSeconds()
//
// `inclusive` less the `covered` seconds of the children, never below 0,
// and 0 where the difference is below what subtracting sums of doubles can
// resolve (a loop's 0.6 s less its parts leaves 3e-17, not time).
double ExclusiveSeconds(double inclusive, double covered);

// WriteHatchetLiteral()
//
// The JSON list of `tree`'s roots; each node is {"frame": {"name": ...,
// "type": "region"}, "metrics": {...}, "children": [...]}, one node a line.
// Every node holds every metric key, with null where the value is not
// known: Hatchet takes the list of metrics from the keys of one root, so a
// key left out there would drop that metric for the whole tree.
void WriteHatchetLiteral(const HatchetTree& tree, std::ostream& out);

// The number of values of `tree` that are not known.
std::size_t UnknownHatchetValues(const HatchetTree& tree);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_HATCHET_LITERAL_H_
