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
  // 0 for a warning to show. Otherwise the entry stands for that many
  // warnings of its concern that are only counted, the first of them at
  // `source` and `line`, and `message` is empty (KeptWarnings).
  std::uint64_t alike = 0;
};

// "source:line: message", or "source: message" when line is 0, for a
// terminal: the control characters of a file name, or of a title or name
// that the message quotes, are escaped as the tables show them
// (ShownText()), so that a line feed in a name cannot start a line of its
// own.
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
// line turns it into exit status 2, as it does every failure.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Warnings = std::vector<Diagnostic>;

// The warnings of each kind (Concern) shown in full before the rest are
// only counted; and the places of those named in the line that counts them.
inline constexpr std::size_t kWarningsShownPerKind = 3;
inline constexpr std::size_t kPlacesNamedPerKind = 3;

// KeptWarnings keeps the warnings of one input to show later in little
// room: the first `inFull` of each kind as they are; beyond them the first
// kPlacesNamedPerKind as entries that stand for themselves only by their
// place (Diagnostic::alike 1), and every later one as a count on the last
// such entry. Shown after the first `inFull` of each kind, those would only
// be counted anyway.
class KeptWarnings {
 public:
  KeptWarnings(Warnings& into, std::size_t inFull)
      : into_(into), inFull_(inFull) {}

  void Add(Diagnostic&& warning);

 private:
  Warnings& into_;
  std::size_t inFull_;
  std::size_t seen_[kConcernCount] = {};
  std::size_t lastPlace_[kConcernCount] = {};
};

// Where warnings go as the reading makes them, once nothing it reads later
// can change them, so that a reading need not hold them all.
using WarningSink = std::function<void(Diagnostic&&)>;

}  // namespace kivreport

#endif  // KIVREPORT_MODEL_DIAGNOSTIC_H_
