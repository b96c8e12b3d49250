// A deliberately plain reference model of what the seven entry points do:
// timers kept flat in creation order with parent indices, and report blocks
// built as text.
#ifndef KIVTIMING_TESTS_MODEL_REFERENCE_MODEL_H_
#define KIVTIMING_TESTS_MODEL_REFERENCE_MODEL_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/call_sequence.h"

namespace kiv::model {

// The calendar time of every report the model checks, and its text in UTC
// (the Windows runtime pads the day with a zero, others with a space).
inline constexpr long long kModelReportTime = 1000000000;
#ifdef _WIN32
inline constexpr char kModelTimeText[] = "Sun Sep 09 01:46:40 2001\n";
#else
inline constexpr char kModelTimeText[] = "Sun Sep  9 01:46:40 2001\n";
#endif

struct ModelNode {
  std::string name;
  std::int32_t startTick = 0;
  std::int32_t stopTick = 0;
  int parent = -1;  // index of the parent; -1 for the root
};

struct ModelState {
  // The world the library sees.
  std::int32_t tick = 0;
  bool environmentPresent = false;
  bool numberedOutline = false;
  bool showUntimedEntries = false;

  // The registry. Timers only ever open under the innermost open timer, so
  // creation order is also the tree's pre-order; nodes[0] is the root.
  bool present = false;
  bool enabled = false;
  std::vector<ModelNode> nodes;
  std::vector<int> open;  // indices into nodes, innermost last
  std::vector<std::int32_t> counters;

  // What each writable report target holds; nullopt while it does not exist.
  std::array<std::optional<std::string>, kWritableFiles> files;
};

// ApplyToModel()
//
// Runs `call` on the model, `name` and `title` being the texts the host
// passes (nullptr for null). Returns what KivGetElapsedTime() returns, 0.0
// for every other call.
double ApplyToModel(ModelState& state, const Call& call, const char* name,
                    const char* title);

// The elapsed seconds of a node, as the host sees them.
double ModelSeconds(const ModelNode& node);

}  // namespace kiv::model

#endif  // KIVTIMING_TESTS_MODEL_REFERENCE_MODEL_H_
