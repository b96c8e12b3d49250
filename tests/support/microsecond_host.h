// A host that drives the library through its tick seam with a clock that
// advances in microseconds, and keeps the microsecond truth of every timer
// beside the whole milliseconds that the library is handed.
#ifndef KIVTIMING_TESTS_SUPPORT_MICROSECOND_HOST_H_
#define KIVTIMING_TESTS_SUPPORT_MICROSECOND_HOST_H_

#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace kiv::test_support {

// One timer of the library's tree as the host really ran it.
struct TrueTimer {
  std::string name;
  // Index of the parent in TrueBlock::timers; -1 under the root.
  std::int32_t parent = -1;
  std::int64_t startMicroseconds = 0;
  // -1 while the timer runs.
  std::int64_t stopMicroseconds = -1;
  // The ticks the library stamped.
  std::int32_t startTick = 0;
  std::int32_t stopTick = 0;

  bool running() const { return stopMicroseconds < 0; }
};

// The tree at the moment of one report, in the order the timers were opened
// (every parent before its children, siblings in order).
struct TrueBlock {
  std::string title;
  std::int64_t reportMicroseconds = 0;
  // True when the report cleared the timings after writing.
  bool cleared = false;
  std::vector<TrueTimer> timers;

  bool anyRunning() const;
  // Microseconds of timer `i` up to the report: its whole time once it
  // stopped, the time so far while it runs.
  std::int64_t TrueMicroseconds(std::size_t i) const;
  // Seconds the library gives timer `i`: its whole ticks, 0 while it runs.
  double ListedSeconds(std::size_t i) const;
};

// The global C++ locale a host may install before it reports: the classic
// one, or the number punctuation of de_DE ("1.234,5"), en_US ("1,234.5")
// and en_IN ("12,34,567.5"). The punctuation is built here, so no
// installed locale is needed.
enum class HostLocale : std::uint8_t {
  kClassic,
  kGerman,
  kUnitedStates,
  kIndia
};

// "classic", "de_DE", "en_US" or "en_IN".
const char* LocaleName(HostLocale locale);

// The classic locale with the number punctuation of `locale`.
std::locale MakeLocale(HostLocale locale);

// MicrosecondHost
//
// Installs a clock of its own through the library's tick seam (and a fixed
// calendar time) for its lifetime, clears the library and starts recording.
// The clock starts at 1 s, so no timer is ever stopped at tick 0, and moves
// only by Work() and PhaseTo(). Start() and Stop() act on the library and
// on the host's own copy of the tree by the library's rules: a stop names
// the innermost open timer or does nothing; a report that clears discards
// the tree and the host starts recording again. The previous seams and the
// global locale are restored on destruction. One host at a time.
class MicrosecondHost {
 public:
  explicit MicrosecondHost(HostLocale locale = HostLocale::kClassic);
  ~MicrosecondHost();
  MicrosecondHost(const MicrosecondHost&) = delete;
  MicrosecondHost& operator=(const MicrosecondHost&) = delete;

  void Start(const std::string& name);
  void Stop(const std::string& name);
  // Stops the innermost open timer, whatever its name.
  void StopInnermost();
  // Advances the clock by `microseconds` (untimed work or a timer's body).
  void Work(std::int64_t microseconds);
  // Advances the clock to the next moment that lies `phase` microseconds
  // (0 to 999) past a whole millisecond.
  void PhaseTo(std::int64_t phase);
  // Appends a report of the whole tree to `path`; with `clear`, clears the
  // timings afterwards and starts recording again.
  void Report(const std::string& path, const std::string& title, bool clear);

  std::int64_t now() const;
  std::size_t openTimers() const { return open_.size(); }
  // One entry per report, in the order written, with the file it went to.
  const std::vector<TrueBlock>& blocks() const { return blocks_; }
  const std::vector<std::string>& blockFiles() const { return blockFiles_; }

 private:
  std::vector<TrueTimer> timers_;
  std::vector<std::size_t> open_;
  std::vector<TrueBlock> blocks_;
  std::vector<std::string> blockFiles_;
  std::locale previousLocale_;
};

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_SUPPORT_MICROSECOND_HOST_H_
