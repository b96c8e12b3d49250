// KivTiming for C++ hosts: the C entry points plus a scoped timer.
//
//   #include "KivTiming.hpp"
//   void Solve() {
//     KIV_SCOPED_TIMER("Solve");  // stopped when Solve() returns or throws
//     ...
//   }
//
// Everything here is inline and calls only the seven C entry points, so using
// it adds no symbol to the shared library and needs nothing more at link time.
// It compiles as C++11 or later.
#ifndef KIVTIMING_KIVTIMING_HPP_
#define KIVTIMING_KIVTIMING_HPP_

#include <string>

#include "KivTiming.h"

namespace kiv {

// ScopedTimer
//
// Starts the timer `name` on construction and stops it on destruction, which
// also happens when an exception unwinds through the scope. Scoped timers
// nest the way their scopes do: one built inside the scope of another becomes
// its child.
//
// The `const char*` form keeps the pointer: the string must stay unchanged
// until the object is destroyed (a string literal always does). The
// `std::string` form keeps a copy of its own, so the stop matches the start
// even if the caller's string changes or goes away. A null pointer times
// nothing, like KivStartTimer(nullptr).
//
// Like the entry points it calls, a ScopedTimer does nothing while recording
// is off; a scope entered while recording is off still sends its stop, which
// is then ignored too.
class ScopedTimer {
 public:
  explicit ScopedTimer(const char* name) noexcept : name_(name) {
    KivStartTimer(name_);
  }
  explicit ScopedTimer(const std::string& name) : owned_(name) {
    name_ = owned_.c_str();
    KivStartTimer(name_);
  }
  ~ScopedTimer() { KivStopTimer(name_); }

  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ScopedTimer(ScopedTimer&&) = delete;
  ScopedTimer& operator=(ScopedTimer&&) = delete;

 private:
  std::string owned_;  // empty unless built from a std::string
  const char* name_ = nullptr;
};

}  // namespace kiv

#define KIV_SCOPED_TIMER_CONCAT_INNER(a, b) a##b
#define KIV_SCOPED_TIMER_CONCAT(a, b) KIV_SCOPED_TIMER_CONCAT_INNER(a, b)

// KIV_SCOPED_TIMER(name)
//
// Times the rest of the enclosing scope under `name` (a `const char*` or a
// `std::string`). The variable it declares has a name of its own on each
// line, so several may stand in one scope, one per line; they nest in the
// order they appear.
#define KIV_SCOPED_TIMER(name) \
  ::kiv::ScopedTimer KIV_SCOPED_TIMER_CONCAT(kivScopedTimer_, __LINE__) { name }

#endif  // KIVTIMING_KIVTIMING_HPP_
