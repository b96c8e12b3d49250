// The microsecond clock behind the library's tick seam, and the host's own
// copy of the timer tree.
#include "support/microsecond_host.h"

#include <ctime>

#include "KivTiming.h"
#include "platform/tick_source.h"
#include "platform/time_text.h"

namespace kiv::test_support {
namespace {

// The clock starts at 1 s: a stop stamped at tick 0 would read as running.
constexpr std::int64_t kFirstMicrosecond = 1000000;
constexpr std::int64_t kMicrosecondsPerTick = 1000;

// One clock for the whole process: the tick function takes no argument, so it can't be told which
// host is asking. A second live host would reset this clock under the first.
std::int64_t clockMicroseconds = kFirstMicrosecond;

// Whole milliseconds, wrapped into 32 bits as the platform's tick is.
std::int32_t MicrosecondTick() {
  // The division drops the part of a millisecond: 1,999,999 microseconds give tick 1999. The casts
  // through unsigned types wrap large counts, so 2,147,483,648 ms becomes the most negative tick.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(clockMicroseconds / kMicrosecondsPerTick)));
}
std::time_t FixedCalendarTime() { return 1000000000; }

// Number punctuation with the decimal point, group separator and grouping
// of a host locale.
class HostPunctuation : public std::numpunct<char> {
 public:
  HostPunctuation(char point, char separator, std::string grouping)
      : point_(point), separator_(separator), grouping_(std::move(grouping)) {}

 protected:
  char do_decimal_point() const override { return point_; }
  char do_thousands_sep() const override { return separator_; }
  std::string do_grouping() const override { return grouping_; }

 private:
  char point_;
  char separator_;
  std::string grouping_;
};

TickFunction previousTick = nullptr;
CalendarClock previousCalendar = nullptr;

}  // namespace

bool TrueBlock::anyRunning() const {
  for (const TrueTimer& timer : timers) {
    if (timer.running()) return true;
  }
  return false;
}

// Works on the unrounded clock, so it can differ from ListedSeconds(): a start at 1,000,900 and a
// stop at 1,002,100 give 1,200 here, but ticks 1000 and 1002, listed as 0.002 s.
std::int64_t TrueBlock::TrueMicroseconds(std::size_t i) const {
  const TrueTimer& timer = timers[i];
  return (timer.running() ? reportMicroseconds : timer.stopMicroseconds) -
         timer.startMicroseconds;
}

double TrueBlock::ListedSeconds(std::size_t i) const {
  const TrueTimer& timer = timers[i];
  // A running timer's stopTick is still 0, so the subtraction below would give a meaningless
  // value.
  if (timer.running()) return 0.0;
  // The library's own rule: wrapping 32-bit difference over 1000.0.
  const auto ticks =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(timer.stopTick) -
                                static_cast<std::uint32_t>(timer.startTick));
  return static_cast<double>(ticks) / 1000.0;
}

const char* LocaleName(HostLocale locale) {
  switch (locale) {
    case HostLocale::kGerman:
      return "de_DE";
    case HostLocale::kUnitedStates:
      return "en_US";
    case HostLocale::kIndia:
      return "en_IN";
    default:
      return "classic";
  }
}

std::locale MakeLocale(HostLocale locale) {
  switch (locale) {
    case HostLocale::kGerman:
      // The locale owns the facet and deletes it. Each grouping byte is a group size, counted from
      // the decimal point leftwards, and the last one repeats.
      return std::locale(std::locale::classic(),
                         new HostPunctuation(',', '.', "\3"));
    case HostLocale::kUnitedStates:
      return std::locale(std::locale::classic(),
                         new HostPunctuation('.', ',', "\3"));
    case HostLocale::kIndia:
      return std::locale(std::locale::classic(),
                         new HostPunctuation('.', ',', "\3\2"));
    default:
      return std::locale::classic();
  }
}

MicrosecondHost::MicrosecondHost(HostLocale locale)
    : previousLocale_(std::locale::global(MakeLocale(locale))) {
  // The clock is reset before the tick source is installed, so no tick from an earlier host's time
  // reaches the library.
  clockMicroseconds = kFirstMicrosecond;
  previousTick = SetTickSourceForTesting(&MicrosecondTick);
  previousCalendar = SetCalendarClockForTesting(&FixedCalendarTime);
  KivClearTiming();
  KivStartTiming();
}

MicrosecondHost::~MicrosecondHost() {
  // Cleared while this host's clock is still installed, so the next user of the library finds none
  // of its timers.
  KivClearTiming();
  SetCalendarClockForTesting(previousCalendar);
  SetTickSourceForTesting(previousTick);
  std::locale::global(previousLocale_);
}

void MicrosecondHost::Start(const std::string& name) {
  KivStartTimer(name.c_str());
  TrueTimer timer;
  timer.name = name;
  timer.parent = open_.empty() ? -1 : static_cast<std::int32_t>(open_.back());
  timer.startMicroseconds = clockMicroseconds;
  timer.startTick = MicrosecondTick();
  // Indexes rather than pointers, because timers_ may reallocate as it grows. The index is taken
  // before the push, so it is the new timer's own.
  open_.push_back(timers_.size());
  timers_.push_back(std::move(timer));
}

void MicrosecondHost::Stop(const std::string& name) {
  KivStopTimer(name.c_str());
  // The library gets the call even when the name doesn't match; only the copy is left as it was.
  if (open_.empty() || timers_[open_.back()].name != name) return;
  TrueTimer& timer = timers_[open_.back()];
  timer.stopMicroseconds = clockMicroseconds;
  timer.stopTick = MicrosecondTick();
  open_.pop_back();
}

void MicrosecondHost::StopInnermost() {
  if (!open_.empty()) Stop(std::string(timers_[open_.back()].name));
}

void MicrosecondHost::Work(std::int64_t microseconds) {
  // Zero or negative lengths are ignored, so the clock never runs backwards.
  if (microseconds > 0) clockMicroseconds += microseconds;
}

void MicrosecondHost::PhaseTo(std::int64_t phase) {
  // From 900 past the millisecond to phase 200 the step is (200 - 900 + 1000) % 1000 = 300. A
  // clock already at the phase doesn't move.
  const std::int64_t into = clockMicroseconds % kMicrosecondsPerTick;
  clockMicroseconds +=
      (phase - into + kMicrosecondsPerTick) % kMicrosecondsPerTick;
}

void MicrosecondHost::Report(const std::string& path, const std::string& title,
                             bool clear) {
  KivReportElapsedTime(path.c_str(), title.c_str(), clear ? 1 : 0);
  TrueBlock block;
  block.title = title;
  block.reportMicroseconds = clockMicroseconds;
  block.cleared = clear;
  // A copy, since timers still open here get their stop times later, and this block must keep them
  // running.
  block.timers = timers_;
  blocks_.push_back(std::move(block));
  blockFiles_.push_back(path);
  if (clear) {
    // Both go together, as open_ indexes into timers_. A later Stop() of a timer opened before the
    // clear then changes nothing in the copy.
    timers_.clear();
    open_.clear();
    KivStartTiming();
  }
}

std::int64_t MicrosecondHost::now() const { return clockMicroseconds; }

}  // namespace kiv::test_support
