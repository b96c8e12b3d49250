// The thread count of the loading.
#include "read/input_loading.h"

namespace kivreport {

std::size_t JobCount(const InputOptions& options) {
  if (options.jobs > 0) return options.jobs;
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

}  // namespace kivreport
