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

// The names of the metrics a tree gives every node. Hatchet reads a metric
// whose name holds "(inc)" as inclusive and any other as exclusive, and its
// squash and update_inclusive_columns() write "<exclusive> (inc)" as the sum
// of "<exclusive>" over the subtree. So "time" is the one exclusive metric;
// every statistic and bound holds "(inc)" without being "time (inc)", and
// no tool sums it.
inline constexpr std::string_view kHatchetInclusive = "time (inc)";
inline constexpr std::string_view kHatchetExclusive = "time";
inline constexpr std::string_view kHatchetInclusiveMin = "time (inc) min";
inline constexpr std::string_view kHatchetInclusiveMax = "time (inc) max";
inline constexpr std::string_view kHatchetImbalance = "time (inc) imbalance";
// The range that holds the true "time (inc)".
inline constexpr std::string_view kHatchetInclusiveLower = "time (inc) lower";
inline constexpr std::string_view kHatchetInclusiveUpper = "time (inc) upper";

// The name of a node that holds the time of a parent that it cannot be told
// whether its unreadable children or the parent itself spent
// (AddUnreadableRests()).
inline constexpr std::string_view kHatchetUnreadableRest = "(unreadable)";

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

// AddUnreadableRests()
//
// For each node with a known "time (inc)" (metric 0) but with children whose
// "time (inc)" is not known, and so with no "time" (metric 1): appends a
// child kHatchetUnreadableRest whose "time" and "time (inc)" are the part of
// the node's time that its known figures below leave uncovered, never
// below 0 (the unknown children's time and the node's own, which cannot be
// told apart), its other metrics not known. Then every node's "time (inc)"
// is the sum of the "time" known in its subtree, so Hatchet's squash, which
// sums exclusive times and skips unknown ones, keeps it; and no unknown
// figure becomes part of a named node's known one. Returns the number of
// nodes added.
std::size_t AddUnreadableRests(HatchetTree& tree);

// The number of values of `tree` that are not known.
std::size_t UnknownHatchetValues(const HatchetTree& tree);

// The number of nodes of `tree` whose "time (inc)" is not known.
std::size_t UnknownHatchetNodes(const HatchetTree& tree);

}  // namespace kivreport

#endif  // KIVREPORT_VIEWS_HATCHET_LITERAL_H_
