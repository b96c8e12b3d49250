// Random sequences of host calls over all seven entry points, drawn from a
// seeded generator or from fuzzer bytes, for the reference-model checks.
#ifndef KIVTIMING_TESTS_MODEL_CALL_SEQUENCE_H_
#define KIVTIMING_TESTS_MODEL_CALL_SEQUENCE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv::model {

enum class CallKind : std::uint8_t {
  kStartTiming,
  kStopTiming,
  kStartTimer,
  kStopTimer,
  kGetElapsedTime,
  kClearTiming,
  kReport,
  // Changes to the world the library sees, not calls of the library.
  kAdvanceTicks,
  kSetTick,
  kSetEnvironment,
  kSetLayout,
};

// Name (and title) indices with a special meaning.
inline constexpr int kNullText = -1;
// The name of the innermost open timer at the moment the call runs, so that
// stops match often enough to build deep and wide trees.
inline constexpr int kInnermostName = -2;

// The report targets: the first kWritableFiles are ordinary files of the
// run's folder; the others cannot be opened (a directory, an empty path, a
// null path).
inline constexpr int kWritableFiles = 2;
inline constexpr int kReportTargets = 5;

struct Call {
  CallKind kind = CallKind::kStartTiming;
  // Timer calls: index into TimerNames(), kNullText or kInnermostName.
  // Reports: index into Titles() or kNullText.
  int text = 0;
  // kAdvanceTicks: ticks added (wrapping); kSetTick: the new tick.
  std::int32_t ticks = 0;
  // kReport: the target, 0 to kReportTargets - 1.
  int file = 0;
  // kReport: the host's flag, passed unchanged.
  int clearAfter = 0;
  // kSetEnvironment: variable present; kSetLayout: numbered outline.
  bool flag = false;
  // kSetLayout: untimed entries shown.
  bool secondFlag = false;
};

// A small alphabet with the names that tend to break things: the root's own
// name, the empty name, leading spaces, names differing only in case, the
// listing's own "Unaccounted", and bytes that are newlines, ':' or not
// UTF-8.
const std::vector<std::string>& TimerNames();
const std::vector<std::string>& Titles();

// Where the generator's choices come from.
class ChoiceSource {
 public:
  virtual ~ChoiceSource() = default;
  // A value in [0, bound); bound is at least 1.
  virtual std::uint32_t Pick(std::uint32_t bound) = 0;
  virtual bool Exhausted() const = 0;
};

// Choices from a 64-bit seed (splitmix64), the same on every platform.
class SeededChoices : public ChoiceSource {
 public:
  explicit SeededChoices(std::uint64_t seed) : state_(seed) {}
  std::uint32_t Pick(std::uint32_t bound) override;
  bool Exhausted() const override { return false; }

 private:
  std::uint64_t state_;
};

// Choices read from a byte string, one or four bytes each; exhausted at its
// end.
class ByteChoices : public ChoiceSource {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size)
      : data_(data), size_(size) {}
  std::uint32_t Pick(std::uint32_t bound) override;
  bool Exhausted() const override { return position_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// GenerateCalls()
//
// Up to `maxCalls` calls, fewer when `source` runs out.
std::vector<Call> GenerateCalls(ChoiceSource& source, std::size_t maxCalls);

// Describe()
//
// One call as a line of C, for the log of a failing sequence.
std::string Describe(const Call& call);
std::string Describe(const std::vector<Call>& calls, std::size_t upTo);

}  // namespace kiv::model

#endif  // KIVTIMING_TESTS_MODEL_CALL_SEQUENCE_H_
