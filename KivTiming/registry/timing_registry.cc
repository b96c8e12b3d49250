// Building, destroying and operating the process-wide timing registry.
#include "registry/timing_registry.h"

#include <cstdlib>
#include <memory>

namespace kiv {

namespace detail {
TimingRegistry* registry = nullptr;
}  // namespace detail

namespace {
RegistryDestroyedHook destroyedHook = nullptr;
}  // namespace

TimingRegistry::TimingRegistry() : root(kRootName, nullptr) {
  openTimers.ReserveOneMore();
  openTimers.Push(root);
}

void TimingRegistry::StartTimer(std::string_view name) {
  if (openTimers.empty()) return;
  // Room on the stack first: once the child is in the tree, pushing it must
  // not fail, or the tree would hold an open timer that no stop can reach.
  openTimers.ReserveOneMore();
  TimerNode& child = openTimers.top().OpenChild(name);
  openTimers.Push(child);
}

void TimingRegistry::StopTimer(std::string_view name) noexcept {
  if (openTimers.empty()) return;
  TimerNode& innermost = openTimers.top();
  if (innermost.name != name) return;
  innermost.StopNode();
  openTimers.Pop();
}

double TimingRegistry::ElapsedTime(std::string_view name) const noexcept {
  const TimerNode* found = root.FindByName(name);
  return found != nullptr ? found->ElapsedSeconds() : 0.0;
}

TimingRegistry& detail::BuildRegistry() {
  auto built = std::make_unique<TimingRegistry>();
  // Only presence counts; the value is never read.
  if (std::getenv(kEnableVariable) != nullptr) built->enabled = true;
  registry = built.release();
  return *registry;
}

void DestroyRegistry() noexcept {
  if (detail::registry == nullptr) return;
  delete detail::registry;
  detail::registry = nullptr;
  if (destroyedHook != nullptr) destroyedHook();
}

void SetRegistryDestroyedHook(RegistryDestroyedHook hook) noexcept {
  destroyedHook = hook;
}

}  // namespace kiv
