// The shapes of the seeded host programs: each draws its shape from `run`,
// the same for every rank, and the lengths of its calls from `calls`, which
// goes on from rank to rank, and reports to `path`.
#ifndef KIVTIMING_TESTS_SUPPORT_HOST_PROGRAM_SHAPES_H_
#define KIVTIMING_TESTS_SUPPORT_HOST_PROGRAM_SHAPES_H_

#include <cstdint>
#include <string>

#include "support/microsecond_host.h"
#include "support/seeded_choices.h"

namespace kiv::test_support {

// A timer `name` around `microseconds` of work.
inline void Timed(MicrosecondHost& host, const std::string& name,
                  std::int64_t microseconds) {
  host.Start(name);
  host.Work(microseconds);
  host.Stop(name);
}

// The programs, each run once per rank file.
void KernelLoopProgram(Choices run, Choices& calls, MicrosecondHost& host,
                       const std::string& path, int rank);
void ShortStepsProgram(Choices run, Choices& calls, MicrosecondHost& host,
                       const std::string& path, int rank);
void HiddenResetsProgram(Choices run, Choices& calls, MicrosecondHost& host,
                         const std::string& path, int rank);
void LongRunProgram(Choices run, Choices& calls, MicrosecondHost& host,
                    const std::string& path, int rank);
void ClearedPhasesProgram(Choices run, Choices& calls, MicrosecondHost& host,
                          const std::string& path, int rank);
void DeepReportsProgram(Choices run, Choices& calls, MicrosecondHost& host,
                        const std::string& path, int rank);
void PlainPhasesProgram(Choices run, Choices& calls, MicrosecondHost& host,
                        const std::string& path, int rank);

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_SUPPORT_HOST_PROGRAM_SHAPES_H_
