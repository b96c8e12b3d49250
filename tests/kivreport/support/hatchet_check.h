// A checker of Hatchet's literal format for the kivreport tests.
#ifndef KIVREPORT_TESTS_HATCHET_CHECK_H_
#define KIVREPORT_TESTS_HATCHET_CHECK_H_

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kivreport::test_support {

// One node as the checker met it, in pre-order.
struct HatchetNodeSeen {
  // The frame names from the root down, joined by '/'.
  std::string path;
  nlohmann::json metrics;
  std::size_t children = 0;
};

struct HatchetCheck {
  // The first way the text is not a tree GraphFrame.from_literal() reads as
  // meant, or "".
  std::string problem;
  std::vector<HatchetNodeSeen> nodes;
};

// CheckHatchetLiteral()
//
// Checks `text` against the literal format as Hatchet documents it for
// GraphFrame.from_literal(): a JSON list of root nodes, each an object with
// "frame" (an object with a non-empty string "name", which the reader
// needs, and a string "type"), "metrics" (an object of numbers, null read
// as a missing value) and optionally "children", a list of nodes; nothing
// else. Hatchet takes the names of the metrics from one root's keys, so
// every node must have the same keys, "time (inc)" and "time" among them;
// "_hatchet_nid" means a node id there and must not occur. Where both are
// numbers, "time (inc)" is at least "time".
HatchetCheck CheckHatchetLiteral(const std::string& text);

// The metrics of the first node at `path`; a test failure and null when
// there is none.
nlohmann::json HatchetMetrics(const HatchetCheck& check,
                              const std::string& path);

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_HATCHET_CHECK_H_
