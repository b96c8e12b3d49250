// The thread count of the loading.
#include "read/input_loading.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace kivreport {

namespace {

// The cores this process may run on (taskset, a batch system's share),
// not all those of the machine: more threads than cores only take turns.
std::size_t UsableCores() {
#if defined(__linux__)
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<std::size_t>(count);
  }
#endif
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

}  // namespace

std::size_t JobCount(const InputOptions& options) {
  const std::size_t cores = UsableCores();
  return options.jobs > 0 ? std::min(options.jobs, cores) : cores;
}

std::size_t DefaultJobCount(std::uint64_t bytes) {
  const std::uint64_t wanted = std::max<std::uint64_t>(1, bytes / kBytesPerJob);
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(wanted, JobCount(InputOptions())));
}

}  // namespace kivreport
