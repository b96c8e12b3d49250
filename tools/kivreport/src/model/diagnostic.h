// Messages about a report file, tied to the file and line they concern.
#ifndef KIVREPORT_MODEL_DIAGNOSTIC_H_
#define KIVREPORT_MODEL_DIAGNOSTIC_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kivreport {

// What a warning is about, for callers that act on some of them.
enum class Concern : std::uint8_t {
  kGeneral,
  // A block that ends before its equals rule.
  kCutShort,
  // A block written while timers ran.
  kRunningTimers,
  // The text allows two readings of the tree; one was taken.
  kTwoReadings,
  // The values contradict any reading of the tree as the library writes it.
  kValuesDoNotAddUp,
  // A value that could not be read for certain.
  kUnreadableValue,
  // Values read by a decimal mark that the block's own values do not show.
  kDecimalMark,
};

// The number of kinds of Concern.
inline constexpr std::size_t kConcernCount = 7;

struct Diagnostic {
  std::string source;
  // 1-based line; 0 when the message concerns the whole file.
  std::uint64_t line = 0;
  std::string message;
  Concern concern = Concern::kGeneral;
  // The block of the file it concerns, counted from 1; 0 for the file or
  // the lines between blocks.
  std::size_t block = 0;
};

// "source:line: message", or "source: message" when line is 0.
std::string FormatDiagnostic(const Diagnostic& diagnostic);

// Thrown when the input is not a report file. The command line turns it into
// exit status 2.
class ParseError : public std::runtime_error {
 public:
  explicit ParseError(Diagnostic diagnostic);
  const Diagnostic& diagnostic() const { return diagnostic_; }

 private:
  Diagnostic diagnostic_;
};

// Thrown for what the arguments ask of the inputs that they do not have: a
// block that does not exist, an output that cannot be written. The command
// line turns it into exit status 1.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Warnings = std::vector<Diagnostic>;

// Where warnings go as the reading makes them, once nothing it reads later
// can change them, so that a reading need not hold them all.
using WarningSink = std::function<void(Diagnostic&&)>;

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_DIAGNOSTIC_H_
