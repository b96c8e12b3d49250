// The one process-wide record of all timing state: the recording switch, the
// root of the timer tree and the stack of open timers.
#ifndef KIVTIMING_REGISTRY_TIMING_REGISTRY_H_
#define KIVTIMING_REGISTRY_TIMING_REGISTRY_H_

#include <string_view>

#include "registry/open_timer_stack.h"
#include "registry/timer_node.h"
#include "registry/timer_store.h"

namespace kiv {

// The environment variable whose presence switches recording on when a
// registry is built.
inline constexpr char kEnableVariable[] = "KIV_ENABLE_TIMING_ANALYSIS";
inline constexpr char kRootName[] = "__Root__";

struct TimingRegistry {
  // A registry with recording off, a running root and the root alone on the
  // stack of open timers.
  TimingRegistry();
  TimingRegistry(const TimingRegistry&) = delete;
  TimingRegistry& operator=(const TimingRegistry&) = delete;

  bool enabled = false;
  // Every node of the timer tree, the root first.
  TimerStore tree;
  TimerNode& root;
  OpenTimerStack openTimers;

  // Opens a timer named by the NUL-terminated `name` under the innermost
  // open one. Nothing happens once the root itself has been stopped. On
  // allocation failure the tree and the stack are left as they were.
  void StartTimer(const char* name);

  // StartTimer() where it needs no memory: the stack and the store have
  // room and the name is short. False, with nothing changed, otherwise.
  bool StartTimerInPlace(const char* name) noexcept;

  // Stops the innermost open timer when its name is exactly the
  // NUL-terminated `name`.
  void StopTimer(const char* name) noexcept;

  // Seconds of the first timer named `name` in pre-order, root first; 0.0
  // when there is none or it is still running.
  double ElapsedTime(std::string_view name) const noexcept;
};

// The two calls of every timed region are defined here, so that the entry
// points build them into their own bodies.

inline void TimingRegistry::StartTimer(const char* name) {
  if (openTimers.empty()) return;
  // Room on the stack first: once the child is in the tree, pushing it must
  // not fail, or the tree would hold an open timer that no stop can reach.
  openTimers.ReserveOneMore();
  OpenTimer& parent = openTimers.topEntry();
  TimerNode& child = tree.Append({name, NodeName::Length(name)}, *parent.node,
                                 parent.lastChild);
  parent.lastChild = &child;
  openTimers.Push(child);
}

inline bool TimingRegistry::StartTimerInPlace(const char* name) noexcept {
  if (openTimers.empty()) return true;
  if (!openTimers.HasRoomForOneMore()) return false;
  OpenTimer& parent = openTimers.topEntry();
  TimerNode* child = tree.AppendInPlace({name, NodeName::ShortLength(name)},
                                        *parent.node, parent.lastChild);
  if (child == nullptr) return false;
  parent.lastChild = child;
  openTimers.Push(*child);
  return true;
}

inline void TimingRegistry::StopTimer(const char* name) noexcept {
  if (openTimers.empty()) return;
  TimerNode& innermost = openTimers.top();
  if (!innermost.name.Is(name)) return;
  innermost.StopNode();
  openTimers.Pop();
}

namespace detail {
extern TimingRegistry* registry;
TimingRegistry& BuildRegistry();
}  // namespace detail

// GetRegistry()
//
// The process-wide registry, built on first use. Building reads
// KIV_ENABLE_TIMING_ANALYSIS. A build that runs out of memory throws and
// installs nothing, so the next call tries again.
inline TimingRegistry& GetRegistry() {
  if (detail::registry != nullptr) return *detail::registry;
  return detail::BuildRegistry();
}

// RecordingIsOff()
//
// True when the registry exists and records nothing: the test the timer and
// query calls make before anything else. False while no registry has been
// built, so that the first call goes on to build it.
inline bool RecordingIsOff() noexcept {
  const TimingRegistry* built = detail::registry;
  return built != nullptr && !built->enabled;
}

// DestroyRegistry()
//
// Frees the registry with its whole tree and leaves no registry, so the next
// call of GetRegistry() builds a fresh one. Does nothing when there is no
// registry. Callers that discard the timing data use DiscardTimingData()
// (report/outline_counters.h), which also empties the outline counters.
void DestroyRegistry() noexcept;

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_TIMING_REGISTRY_H_
