// The exit statuses of kivreport, and the one rule that picks the status of
// a failure.
#ifndef KIVREPORT_CLI_EXIT_STATUS_H_
#define KIVREPORT_CLI_EXIT_STATUS_H_

#include <cstdint>

namespace kivreport {

inline constexpr int kExitSuccess = 0;
// Bad arguments, a missing block, an output that cannot be written; with
// --skip-bad, files were skipped.
inline constexpr int kExitUsage = 1;
// With --fail-above: paths grew beyond the limit. It shares its number with
// kExitUsage, so under --fail-above every failure, a skipped or cut-short
// input included, is kExitNotAReport and 1 means growth alone.
inline constexpr int kExitPathsGrew = 1;
// An input file that cannot be read as a report: missing, unreadable, a
// directory, empty, not a report, or lines of several writers mixed.
inline constexpr int kExitNotAReport = 2;

// Why a run of the tool failed.
enum class Failure : std::uint8_t {
  // The arguments cannot be parsed, or ask for what the inputs do not have
  // (a block that does not exist, an output that cannot be written).
  kBadArguments,
  // An input file cannot be read as a report.
  kNotAReport,
  // The output stream failed: a full disk, a closed pipe.
  kOutputNotWritten,
  // --skip-bad left out files that cannot be read as reports.
  kFilesSkipped,
  // An input block ends early (the run died): a failure under the gate
  // alone, which cannot tell growth from what the block lacks.
  kInputCutShort,
  kOutOfMemory,
  // Any other exception.
  kUnexpected,
};

// ExitStatusOf()
//
// The exit status of `failure`: kExitNotAReport for an input that is not a
// report, and for every other failure kExitUsage, or kExitNotAReport when
// the arguments ask for the regression gate (`gate`), whose kExitPathsGrew
// must mean nothing but growth.
int ExitStatusOf(Failure failure, bool gate);

}  // namespace kivreport

#endif  // KIVREPORT_CLI_EXIT_STATUS_H_
