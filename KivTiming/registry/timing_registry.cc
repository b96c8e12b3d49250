// Building, destroying and operating the process-wide timing registry.
#include "registry/timing_registry.h"

#include <cstdlib>
#include <memory>

namespace kiv {

namespace detail {
TimingRegistry* registry = nullptr;
}  // namespace detail

TimingRegistry::TimingRegistry() : tree(kRootName), root(tree.root()) {
  openTimers.ReserveOneMore();
  openTimers.Push(root);
}

double TimingRegistry::ElapsedTime(std::string_view name) const noexcept {
  const TimerNode* found = tree.FindByName(root, name);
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
}

}  // namespace kiv
