// The call-sequence generator and its two sources of choices.
#include "model/call_sequence.h"

#include <limits>
#include <sstream>

namespace kiv::model {

// Built on first use and kept for the whole run, so pointers into the strings stay valid. Calls
// store positions in this list: reordering or inserting names changes what a given seed or byte
// string stands for.
const std::vector<std::string>& TimerNames() {
  static const std::vector<std::string> names = {
      "__Root__",
      "",
      " ",
      "  ",
      " Phase",
      "  Phase",
      "Solve",
      "solve",
      "SOLVE",
      "Unaccounted",
      "a:b\nc",
      "\xff\xfe\x80",
      // Longer than any short-string buffer, so that copying it allocates.
      "Assemble the global stiffness matrix",
  };
  return names;
}

// Must not grow longer than TimerNames(): the runner's NameFor also looks up a report's title
// index in the list of names.
const std::vector<std::string>& Titles() {
  static const std::vector<std::string> titles = {
      "",
      "Run 1",
      "\xc3\xa9t\xc3\xa9",
      "two\nlines:",
      "A title longer than a short string",
  };
  return titles;
}

// Advances the state by a fixed step and scrambles a copy of it, so equal seeds give equal
// sequences. The arithmetic is unsigned and wraps by definition. A bound of 0 would divide by
// zero.
std::uint32_t SeededChoices::Pick(std::uint32_t bound) {
  state_ += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z % bound);
}

// Takes one byte for bounds up to 256 and otherwise four, most significant first. At the end of
// the data it makes do with what is left: with bound 3000 and only the bytes 1 and 2 remaining,
// the value is 258, and with none remaining it is 0.
std::uint32_t ByteChoices::Pick(std::uint32_t bound) {
  const std::size_t width = bound <= 256 ? 1 : 4;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width && position_ < size_; ++i) {
    value = (value << 8) | data_[position_++];
  }
  return value % bound;
}

namespace {

int PickName(ChoiceSource& source) {
  const auto count = static_cast<std::uint32_t>(TimerNames().size());
  // One pick in three names the innermost timer; a few are null.
  const std::uint32_t pick = source.Pick(count + count / 2 + 2);
  if (pick < count) return static_cast<int>(pick);
  return pick == count ? kNullText : kInnermostName;
}

std::int32_t PickAdvance(ChoiceSource& source) {
  switch (source.Pick(8)) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      // Added to a positive tick this wraps to a negative one, which exercises differences across
      // the overflow.
      return std::numeric_limits<std::int32_t>::max();
    default:
      // Reached by four of the eight picks, for ordinary steps of 0 to 2999 ticks.
      return static_cast<std::int32_t>(source.Pick(3000));
  }
}

std::int32_t PickTick(ChoiceSource& source) {
  // Drawn before the case is chosen; swapping the two picks would change the calls that a seed or
  // byte string yields. At 0 to 3 it keeps both limits below from overflowing.
  const auto near = static_cast<std::int32_t>(source.Pick(4));
  switch (source.Pick(3)) {
    case 0:
      return -near;  // at or just before 0, which marks "not stopped"
    case 1:
      return std::numeric_limits<std::int32_t>::max() - near;
    default:
      return std::numeric_limits<std::int32_t>::min() + near;
  }
}

// The width of each range of kind is its weight out of 32: starting a timer has 9 and stopping one
// 8, so trees grow and shrink, while clearing has 1 and seldom cuts a sequence short. Fields that
// the chosen kind does not use keep their defaults.
Call PickCall(ChoiceSource& source) {
  Call call;
  const std::uint32_t kind = source.Pick(32);
  if (kind < 2) {
    call.kind = CallKind::kStartTiming;
  } else if (kind < 3) {
    call.kind = CallKind::kStopTiming;
  } else if (kind < 12) {
    call.kind = CallKind::kStartTimer;
    call.text = PickName(source);
  } else if (kind < 20) {
    call.kind = CallKind::kStopTimer;
    call.text = PickName(source);
  } else if (kind < 23) {
    call.kind = CallKind::kGetElapsedTime;
    call.text = PickName(source);
  } else if (kind < 24) {
    call.kind = CallKind::kClearTiming;
  } else if (kind < 26) {
    call.kind = CallKind::kReport;
    const auto titles = static_cast<std::uint32_t>(Titles().size());
    const std::uint32_t title = source.Pick(titles + 1);
    // The one extra value above the last title stands for a null title.
    call.text = title == titles ? kNullText : static_cast<int>(title);
    // Mostly the two real files, so that blocks pile up in them.
    const std::uint32_t file = source.Pick(8);
    call.file = static_cast<int>(file < 6 ? file % kWritableFiles
                                          : kWritableFiles + file % 3);
    // Five picks in eight keep the data, so that it can build up over several reports; 2 and -1
    // try nonzero flags other than 1.
    constexpr int kFlags[] = {0, 0, 0, 0, 0, 1, 2, -1};
    call.clearAfter = kFlags[source.Pick(8)];
  } else if (kind < 29) {
    call.kind = CallKind::kAdvanceTicks;
    call.ticks = PickAdvance(source);
  } else if (kind < 30) {
    call.kind = CallKind::kSetTick;
    call.ticks = PickTick(source);
  } else if (kind < 31) {
    call.kind = CallKind::kSetEnvironment;
    call.flag = source.Pick(2) == 0;
  } else {
    call.kind = CallKind::kSetLayout;
    call.flag = source.Pick(2) == 0;
    call.secondFlag = source.Pick(2) == 0;
  }
  return call;
}

std::string Quoted(const std::vector<std::string>& texts, int index) {
  if (index == kNullText) return "NULL";
  if (index == kInnermostName) return "<innermost>";
  std::ostringstream out;
  out << '"';
  // Read as unsigned char, because a plain char may be signed: 0xff would then be -1 and print as
  // ffffffff instead of ff.
  for (const unsigned char c : texts[static_cast<std::size_t>(index)]) {
    if (c == '\n') {
      out << "\\n";
    } else if (c < 0x20 || c >= 0x7f) {
      out << "\\x" << std::hex << static_cast<int>(c) << std::dec;
    } else {
      out << c;
    }
  }
  out << '"';
  return out.str();
}

}  // namespace

// Exhaustion is checked only between calls, so a call begun on the last byte is completed with
// zeros. A lone byte 3 gives one kStartTimer with name 0, "__Root__". A seeded source never runs
// out and stops at maxCalls.
std::vector<Call> GenerateCalls(ChoiceSource& source, std::size_t maxCalls) {
  std::vector<Call> calls;
  while (calls.size() < maxCalls && !source.Exhausted()) {
    calls.push_back(PickCall(source));
  }
  return calls;
}

// Changes to the world are written as C comments, since no library call stands behind them. The
// innermost name stays a placeholder, because it is known only when the call runs.
std::string Describe(const Call& call) {
  std::ostringstream out;
  switch (call.kind) {
    case CallKind::kStartTiming:
      out << "KivStartTiming();";
      break;
    case CallKind::kStopTiming:
      out << "KivStopTiming();";
      break;
    case CallKind::kStartTimer:
      out << "KivStartTimer(" << Quoted(TimerNames(), call.text) << ");";
      break;
    case CallKind::kStopTimer:
      out << "KivStopTimer(" << Quoted(TimerNames(), call.text) << ");";
      break;
    case CallKind::kGetElapsedTime:
      out << "KivGetElapsedTime(" << Quoted(TimerNames(), call.text) << ");";
      break;
    case CallKind::kClearTiming:
      out << "KivClearTiming();";
      break;
    case CallKind::kReport:
      out << "KivReportElapsedTime(<target " << call.file << ">, "
          << Quoted(Titles(), call.text) << ", " << call.clearAfter << ");";
      break;
    case CallKind::kAdvanceTicks:
      out << "// tick += " << call.ticks;
      break;
    case CallKind::kSetTick:
      out << "// tick = " << call.ticks;
      break;
    case CallKind::kSetEnvironment:
      out << "// " << (call.flag ? "setenv" : "unsetenv")
          << " KIV_ENABLE_TIMING_ANALYSIS";
      break;
    case CallKind::kSetLayout:
      out << "// layout numbered=" << call.flag
          << " showUntimed=" << call.secondFlag;
      break;
  }
  return out.str();
}

std::string Describe(const std::vector<Call>& calls, std::size_t upTo) {
  std::string text;
  // The call at upTo is included, so that a failing call ends its own log; a larger upTo stops at
  // the last call.
  for (std::size_t i = 0; i < calls.size() && i <= upTo; ++i) {
    text += "  [" + std::to_string(i) + "] " + Describe(calls[i]) + "\n";
  }
  return text;
}

}  // namespace kiv::model
