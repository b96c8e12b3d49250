// The side-by-side runner of the library and the reference model.
#include "model/model_runner.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include "KivTiming.h"
#include "platform/tick_source.h"
#include "platform/time_text.h"
#include "registry/timing_registry.h"
#include "report/outline_counters.h"
#include "report/report_settings.h"

namespace kiv::model {
namespace {

// The tick the library reads through WorldTick. EnterWorld copies it from the model's state, so
// that both sides see the same time.
std::int32_t worldTick = 0;
std::int32_t WorldTick() { return worldTick; }
// Constant, so that a report's text does not depend on when the test runs.
std::time_t ReportTime() { return static_cast<std::time_t>(kModelReportTime); }

// Read in text mode, so that Windows' CR LF line ends read back as the
// newlines the model writes.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path);
  // A missing file gives no value and an empty one an empty string; Compare treats the two as
  // different.
  if (!in) return std::nullopt;
  // One copy of the whole buffer, not one iterator step per byte.
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

#ifdef _WIN32
// The Windows runtime holds no empty value: "1" stands for presence there.
void SetVariable(bool present) {
  _putenv_s(kEnableVariable, present ? "1" : "");
}
void UseUniversalTime() {
  _putenv_s("TZ", "UTC");
  _tzset();
}
#else
void SetVariable(bool present) {
  if (present) {
    // The 1 overwrites a value inherited from the shell that started the test.
    setenv(kEnableVariable, "", 1);
  } else {
    unsetenv(kEnableVariable);
  }
}
void UseUniversalTime() {
  setenv("TZ", "UTC", 1);
  tzset();
}
#endif

// Puts the model's tick, environment and layout in force for the library. It runs before each
// library call, since kSetTick and the like change only the model's state and reach the library
// this way.
void EnterWorld(const ModelState& state) {
  worldTick = state.tick;
  SetVariable(state.environmentPresent);
  SetListingLayoutForTesting({state.showUntimedEntries, state.numberedOutline});
}

std::string Shown(double value) {
  std::ostringstream out;
  // 17 significant digits tell any two doubles apart; with the default 6, values that differ could
  // be logged as the same number.
  out.precision(17);
  out << value;
  return out.str();
}

// Returns the first difference found, or an empty string. The node counts must agree before the
// lists are compared, because from there on one index is used for both.
std::string CompareRegistry(const ModelState& state) {
  const TimingRegistry* registry = detail::registry;
  if (!state.present) {
    return registry == nullptr ? "" : "library has a registry, model has none";
  }
  if (registry == nullptr) return "model has a registry, library has none";
  if (registry->enabled != state.enabled) return "recording switch differs";
  std::vector<const TimerNode*> nodes;
  // The walk visits the root first, so position i in nodes is meant to be the model's node i; a
  // different order shows up as a node that differs.
  for (const TimerNode* node = &registry->root; node != nullptr;
       node = registry->tree.Next(node)) {
    nodes.push_back(node);
  }
  if (nodes.size() != state.nodes.size()) {
    return "library has " + std::to_string(nodes.size()) + " nodes, model " +
           std::to_string(state.nodes.size());
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& want = state.nodes[i];
    const TimerNode& got = *nodes[i];
    // Parents are compared by address, as several nodes may bear the same name.
    const TimerNode* parent =
        want.parent < 0 ? nullptr
                        : nodes[static_cast<std::size_t>(want.parent)];
    if (got.name != want.name || got.startTick != want.startTick ||
        got.stopTick != want.stopTick || got.parent != parent) {
      return "node " + std::to_string(i) + " differs";
    }
  }
  // The sibling links: each node's next sibling is the next node, in the
  // model's order of opening, with the same parent.
  std::vector<const TimerNode*> expectedSibling(nodes.size(), nullptr);
  // The value nodes.size() means no child yet. With the model's parents -1, 0, 1, 0, node 1
  // becomes the last child of 0 and node 2 that of 1; node 3 then finds node 1 there and becomes
  // its expected sibling.
  std::vector<std::size_t> lastChild(nodes.size(), nodes.size());
  // Starts after the root, whose negative parent must not be used as an index.
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const auto parent = static_cast<std::size_t>(state.nodes[i].parent);
    if (lastChild[parent] != nodes.size()) {
      expectedSibling[lastChild[parent]] = nodes[i];
    }
    lastChild[parent] = i;
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i]->nextSibling != expectedSibling[i]) {
      return "sibling link of node " + std::to_string(i) + " differs";
    }
  }
  const OpenTimerStack& open = registry->openTimers;
  if (open.size() != state.open.size()) return "open timer count differs";
  // Again by address: a timer of the same name elsewhere in the tree does not pass.
  if (!open.empty() &&
      &open.top() != nodes[static_cast<std::size_t>(state.open.back())]) {
    return "innermost open timer differs";
  }
  return "";
}

}  // namespace

// The result may point into a node of state and is good only until that state changes, so both
// callers copy it. They call this for every kind of call, reports included.
const char* NameFor(const Call& call, const ModelState& state) {
  if (call.text == kNullText) return nullptr;
  if (call.text == kInnermostName) {
    // With no timer open, a fixed name from the list keeps the call meaningful: a start opens a
    // timer, and a stop has nothing to match.
    if (!state.present || state.open.empty()) return "Solve";
    return state.nodes[static_cast<std::size_t>(state.open.back())]
        .name.c_str();
  }
  return TimerNames()[static_cast<std::size_t>(call.text)].c_str();
}

const char* TitleFor(const Call& call) {
  if (call.text == kNullText) return nullptr;
  return Titles()[static_cast<std::size_t>(call.text)].c_str();
}

// The test's tick and clock are installed before Reset() makes the first call of the library.
ModelRunner::ModelRunner(std::string folder) : folder_(std::move(folder)) {
  UseUniversalTime();
  SetTickSourceForTesting(&WorldTick);
  SetCalendarClockForTesting(&ReportTime);
  Reset();
}

// Clears the library first, while the test's tick and clock are still installed.
ModelRunner::~ModelRunner() {
  KivClearTiming();
  SetVariable(false);
  SetListingLayoutForTesting({});
  SetCalendarClockForTesting(nullptr);
  SetTickSourceForTesting(nullptr);
}

std::string ModelRunner::TargetPath(int file) const {
  switch (file) {
    case 0:
      return folder_ + "/a.txt";
    case 1:
      return folder_ + "/b.txt";
    case 2:
      return folder_;  // a directory
    default:
      return "";
  }
}

// Brings both sides to the same start: a fresh model, its world in force, no library data and no
// report files. That remove() fails for a file not there is of no concern.
void ModelRunner::Reset() {
  model_ = ModelState();
  EnterWorld(model_);
  KivClearTiming();
  for (int file = 0; file < kWritableFiles; ++file) {
    std::remove(TargetPath(file).c_str());
  }
}

double ModelRunner::RunOnModel(const Call& call, ModelState& state) {
  // Copied first: the name may belong to a node that the call relocates.
  const char* passed = NameFor(call, state);
  const std::string name = passed != nullptr ? passed : "";
  return ApplyToModel(
      state, call, passed != nullptr ? name.c_str() : nullptr,
      call.kind == CallKind::kReport ? TitleFor(call) : nullptr);
}

// Makes the one library call that the record stands for. Name and path are copied before enter()
// and freed after leave(), so these copies are not part of what a hook pair observes. Calls other
// than the query return 0.0.
double ModelRunner::RunOnLibrary(const Call& call, const ModelState& state,
                                 Hook enter, Hook leave) {
  EnterWorld(state);
  const char* passed = NameFor(call, state);
  const std::string name = passed != nullptr ? passed : "";
  const char* namePointer = passed != nullptr ? name.c_str() : nullptr;
  const std::string path = TargetPath(call.file);
  // TargetPath gives an empty string for the last target too; the null pointer is made here.
  const char* pathPointer =
      call.file == kReportTargets - 1 ? nullptr : path.c_str();
  double result = 0.0;
  if (enter != nullptr) enter();
  switch (call.kind) {
    case CallKind::kStartTiming:
      KivStartTiming();
      break;
    case CallKind::kStopTiming:
      KivStopTiming();
      break;
    case CallKind::kStartTimer:
      KivStartTimer(namePointer);
      break;
    case CallKind::kStopTimer:
      KivStopTimer(namePointer);
      break;
    case CallKind::kGetElapsedTime:
      result = KivGetElapsedTime(namePointer);
      break;
    case CallKind::kClearTiming:
      KivClearTiming();
      break;
    case CallKind::kReport:
      KivReportElapsedTime(pathPointer, TitleFor(call), call.clearAfter);
      break;
    default:
      break;  // the world changes; the library is not called
  }
  if (leave != nullptr) leave();
  return result;
}

std::string ModelRunner::Compare(const ModelState& state,
                                 bool checkFiles) const {
  std::string difference = CompareRegistry(state);
  if (!difference.empty()) return difference;
  // Reached also when neither side has a registry, since CompareRegistry finds no difference then.
  if (ProcessOutlineCounters() != state.counters) {
    return "outline counters differ";
  }
  if (!checkFiles) return "";
  for (int file = 0; file < kWritableFiles; ++file) {
    const std::optional<std::string> got = ReadWholeFile(TargetPath(file));
    const std::optional<std::string>& want =
        state.files[static_cast<std::size_t>(file)];
    if (got != want) {
      return "report target " + std::to_string(file) +
             " differs:\n--- library\n" + got.value_or("<missing>") +
             "--- model\n" + want.value_or("<missing>") + "---";
    }
  }
  return "";
}

std::string ModelRunner::Step(const Call& call) {
  // RunOnModel changes model_, but the library must run in the world before the call and resolve
  // the innermost name from it. After a stop, model_ would name another timer.
  const ModelState before = model_;
  const double got = RunOnLibrary(call, before);
  const double want = RunOnModel(call, model_);
  // Compared exactly, without a tolerance: the model must do the same arithmetic as the library,
  // down to the rounding.
  if (got != want) {
    return "query returned " + Shown(got) + ", model " + Shown(want);
  }
  // The files are read back only after a report, which spares every other step two whole-file
  // reads.
  return Compare(model_, call.kind == CallKind::kReport);
}

// Stops at the first difference, since later ones would mostly follow from it, and lists the calls
// up to and including the failing one. An empty string means that the whole sequence agreed.
std::string ModelRunner::Run(const std::vector<Call>& calls) {
  Reset();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::string difference = Step(calls[i]);
    if (!difference.empty()) {
      return "call " + std::to_string(i) + ": " + difference + "\n" +
             Describe(calls, i);
    }
  }
  return "";
}

}  // namespace kiv::model
