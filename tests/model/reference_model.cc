// The reference model: each entry point written as plainly as possible.
#include "model/reference_model.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace kiv::model {
namespace {

// Applies one call at a time to a ModelState. ApplyToModel dispatches on the call kind: entry
// points first make sure a registry exists, while clock, environment and layout calls change only
// the world fields. A report builds its listing by walking the flat nodes and appends the block to
// the file's text in the state. The outline counters live in the state too, so numbering continues
// from one report to the next until the registry is destroyed.
constexpr double kThreshold = 0.001;

// The environment is read only at creation; changing it later has no effect until the registry is
// destroyed and made again.
void EnsureRegistry(ModelState& s) {
  if (s.present) return;
  s.present = true;
  s.enabled = s.environmentPresent;
  s.nodes = {ModelNode{"__Root__", s.tick, 0, -1}};
  s.open = {0};
}

void Destroy(ModelState& s) {
  s.present = false;
  s.enabled = false;
  s.nodes.clear();
  s.open.clear();
  s.counters.clear();
}

std::string ValueText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// Values at or below the threshold, negative ones included, count as untimed: shown as "-" or left
// out, depending on the layout.
void EntryLine(const ModelState& s, std::string& out, std::size_t depth,
               const std::string& name, double value) {
  const bool timed = value > kThreshold;
  if (!timed && !s.showUntimedEntries) return;
  if (s.numberedOutline) {
    for (std::size_t level = 0; level < depth; ++level) {
      if (level < s.counters.size()) out += std::to_string(s.counters[level]);
      out += "  ";
    }
  } else {
    out += std::string(2 * depth, ' ');
  }
  out += name + ": " + (timed ? ValueText(value) : "-") + "\n";
}

// Starts the next group at `depth` and drops deeper counters: {1, 2, 3} at depth 1 becomes {1, 3}.
// The unsigned addition wraps where a signed one would overflow.
void Count(ModelState& s, std::size_t depth) {
  if (s.counters.size() > depth) {
    s.counters.resize(depth + 1);
    s.counters[depth] = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(s.counters[depth]) + 1U);
  } else {
    s.counters.push_back(1);
  }
}

// The listing lines, walking the flat nodes with an explicit stack of the
// nodes whose children are being listed.
std::string Listing(ModelState& s) {
  const std::size_t n = s.nodes.size();
  std::vector<std::vector<std::size_t>> children(n);
  for (std::size_t i = 1; i < n; ++i) {
    children[static_cast<std::size_t>(s.nodes[i].parent)].push_back(i);
  }
  struct Frame {
    std::size_t node;
    std::size_t depth;
    std::size_t next;
  };
  std::string out;
  std::vector<Frame> frames;
  // The entry is written before Count() runs, so its number shows the groups around it, not the
  // one its own children open. Leaves advance no counter.
  auto visit = [&](std::size_t node, std::size_t depth) {
    if (depth > 0) {
      std::string name = s.nodes[node].name;
      // One leading space asks for a blank line, which appears even when the entry itself is left
      // out.
      if (!name.empty() && name[0] == ' ') {
        name.erase(0, 1);
        out += "\n";
      }
      EntryLine(s, out, depth, name, ModelSeconds(s.nodes[node]));
    }
    if (children[node].empty()) return;
    Count(s, depth);
    frames.push_back({node, depth, 0});
  };
  visit(0, 0);
  while (!frames.empty()) {
    Frame& top = frames.back();
    if (top.next < children[top.node].size()) {
      const std::size_t child = children[top.node][top.next++];
      // Taken before visit(), whose push_back may reallocate `frames` and leave `top` dangling.
      const std::size_t depth = top.depth + 1;
      visit(child, depth);
      continue;
    }
    double sum = 0.0;
    for (std::size_t child : children[top.node]) {
      sum += ModelSeconds(s.nodes[child]);
    }
    if (sum > kThreshold) {
      // A parent of 5 s with children of 3 s and 1 s leaves 1 s. The root counts as 0, so its
      // remainder is negative and untimed.
      const double own = top.depth == 0 ? 0.0 : ModelSeconds(s.nodes[top.node]);
      EntryLine(s, out, top.depth + 1, "Unaccounted", own - sum);
    }
    frames.pop_back();
  }
  return out;
}

void Report(ModelState& s, const Call& call, const char* title) {
  EnsureRegistry(s);
  if (!s.enabled) return;
  const std::string header =
      std::string(title != nullptr ? title : "") + "    " + kModelTimeText;
  // Built even for a target that can't be written, because listing advances the counters.
  const std::string listing = Listing(s);
  if (call.file < kWritableFiles) {
    std::optional<std::string>& file =
        s.files[static_cast<std::size_t>(call.file)];
    if (!file) file = std::string();
    *file += header + std::string(header.size(), '-') + "\n" + listing +
             std::string(header.size(), '=') + "\n\n\n";
  }
  if (call.clearAfter != 0) Destroy(s);
}

}  // namespace

// A stop tick of 0 means not stopped. Differences wrap to 32 bits: from 2147483647 to -2147483648
// is 1 tick, 0.001 s.
double ModelSeconds(const ModelNode& node) {
  if (node.stopTick == 0) return 0.0;
  std::int64_t ticks = std::int64_t{node.stopTick} - node.startTick;
  if (ticks > std::numeric_limits<std::int32_t>::max()) ticks -= 1LL << 32;
  if (ticks < std::numeric_limits<std::int32_t>::min()) ticks += 1LL << 32;
  return static_cast<double>(ticks) / 1000.0;
}

double ApplyToModel(ModelState& s, const Call& call, const char* name,
                    const char* title) {
  switch (call.kind) {
    case CallKind::kStartTiming:
      EnsureRegistry(s);
      s.enabled = true;
      break;
    case CallKind::kStopTiming:
      EnsureRegistry(s);
      s.enabled = false;
      break;
    case CallKind::kStartTimer:
      EnsureRegistry(s);
      if (!s.enabled || name == nullptr || s.open.empty()) break;
      s.nodes.push_back(ModelNode{name, s.tick, 0, s.open.back()});
      s.open.push_back(static_cast<int>(s.nodes.size() - 1));
      break;
    case CallKind::kStopTimer:
      EnsureRegistry(s);
      if (!s.enabled || name == nullptr || s.open.empty()) break;
      // Only the innermost open timer can be stopped; another name changes nothing.
      if (s.nodes[static_cast<std::size_t>(s.open.back())].name != name) break;
      s.nodes[static_cast<std::size_t>(s.open.back())].stopTick = s.tick;
      s.open.pop_back();
      break;
    case CallKind::kGetElapsedTime:
      EnsureRegistry(s);
      if (!s.enabled || name == nullptr) return 0.0;
      // With duplicate names the earliest created node answers, even if it is still open and gives
      // 0.
      for (const ModelNode& node : s.nodes) {
        if (node.name == name) return ModelSeconds(node);
      }
      return 0.0;
    case CallKind::kClearTiming:
      EnsureRegistry(s);
      Destroy(s);
      break;
    case CallKind::kReport:
      Report(s, call, title);
      break;
    case CallKind::kAdvanceTicks:
      s.tick =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(s.tick) +
                                    static_cast<std::uint32_t>(call.ticks));
      break;
    case CallKind::kSetTick:
      s.tick = call.ticks;
      break;
    case CallKind::kSetEnvironment:
      s.environmentPresent = call.flag;
      break;
    case CallKind::kSetLayout:
      s.numberedOutline = call.flag;
      s.showUntimedEntries = call.secondFlag;
      break;
  }
  return 0.0;
}

}  // namespace kiv::model
