// Seeded host programs of the shapes timed runs take (loops of kernels,
// loops of short steps beside listed phases, reports inside open timers,
// rank files, hosts that replace the global locale), each run on a
// MicrosecondHost so that every report file comes with its truth.
#ifndef KIVTIMING_TESTS_SUPPORT_HOST_PROGRAMS_H_
#define KIVTIMING_TESTS_SUPPORT_HOST_PROGRAMS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "support/microsecond_host.h"

namespace kiv::test_support {

// The report files of one run, each with the truth of its blocks in order.
struct TrueFile {
  std::string path;
  std::vector<TrueBlock> blocks;
};

struct HostRun {
  // The program's shape and its seed, to name the run in messages.
  std::string program;
  std::uint64_t seed = 0;
  HostLocale locale = HostLocale::kClassic;
  std::vector<TrueFile> files;
};

// RunHostProgram()
//
// Runs the host program that `seed` picks, with the parameters it draws,
// writing its report files (one per rank) into the existing folder
// `folder`, whose files of an earlier run of the same seed are replaced.
// The same seed always gives the same calls and ticks.
HostRun RunHostProgram(std::uint64_t seed, const std::string& folder);

// The names of the programs, in the order seeds cycle through them.
std::vector<std::string> HostProgramNames();

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_SUPPORT_HOST_PROGRAMS_H_
