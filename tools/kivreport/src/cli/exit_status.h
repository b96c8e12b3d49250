// The exit statuses of kivreport, and the one rule that picks the status of
// a failure. They follow diff and grep: 0 done, 1 the one finding a script
// acts on (the gate found growth), 2 trouble.
#ifndef KIVREPORT_CLI_EXIT_STATUS_H_
#define KIVREPORT_CLI_EXIT_STATUS_H_

#include <cstdint>

namespace kivreport {

// The command did what it was asked; warnings may have gone to stderr.
inline constexpr int kExitSuccess = 0;
// diff --fail-above: paths grew beyond the limit, and nothing else went
// wrong. No failure gives this status, so a CI script can tell a
// regression from a typo or a lost file.
inline constexpr int kExitPathsGrew = 1;
// Trouble: a bad command line, an input that cannot be read (also one that
// --skip-bad skipped), an output that cannot be written.
inline constexpr int kExitTrouble = 2;

// Why a run of the tool failed.
enum class Failure : std::uint8_t {
  // The arguments cannot be parsed, or ask for what the inputs do not have
  // (a block that does not exist, an -o that is an input).
  kBadArguments,
  // An input file cannot be read as a report.
  kNotAReport,
  // The output failed: a full disk, a file-size limit, a closed device.
  kOutputNotWritten,
  // --skip-bad left out files that cannot be read as reports: the output
  // is written, but it does not hold every input that was named.
  kFilesSkipped,
  // Under the gate, an input block ends early (the run died): growth
  // cannot be told from what the block lacks.
  kInputCutShort,
  kOutOfMemory,
  // Any other exception.
  kUnexpected,
};

// ExitStatusOf()
//
// The exit status of `failure`: kExitTrouble for each, so that
// kExitPathsGrew means nothing but growth.
int ExitStatusOf(Failure failure);

}  // namespace kivreport

#endif  // KIVREPORT_CLI_EXIT_STATUS_H_
