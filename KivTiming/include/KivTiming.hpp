// KivTiming for C++ hosts: the C entry points plus a scoped timer.
//
//   #include "KivTiming.hpp"
//   void Solve() {
//     KIV_SCOPED_FUNCTION();  // times Solve() under the name "Solve"
//     ...
//   }
//
// Everything here is inline and calls only the seven C entry points, so using
// it adds no symbol to the shared library and needs nothing more at link time.
// It compiles as C++11 or later; the std::string_view constructor and the
// warning on a discarded timer need C++17.
//
// KIVTIMING_DISABLE
//
// Defined before this header is included (-DKIVTIMING_DISABLE), it turns the
// scoped timers and the macros into nothing, for builds that must carry no
// timing at all: KIV_SCOPED_TIMER(name) and KIV_SCOPED_FUNCTION() expand to
// statements that do nothing and do not evaluate `name`, and a ScopedTimer
// keeps nothing and calls nothing (the arguments of its constructor are
// still evaluated). Code that uses only these then calls no entry point and
// links without the library. The C entry points stay declared, and the
// library exports them all the same: a direct call of one still times.
#ifndef KIVTIMING_KIVTIMING_HPP_
#define KIVTIMING_KIVTIMING_HPP_

#include <string>

#include "KivTiming.h"

#if __cplusplus >= 201703L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201703L)
#define KIV_SCOPED_TIMER_HAS_CXX17 1
#include <string_view>
#else
#define KIV_SCOPED_TIMER_HAS_CXX17 0
#endif

// Marks the constructors, so that a timer built as a temporary, which is
// destroyed, and so stopped, at the end of its own statement, draws a warning.
#if KIV_SCOPED_TIMER_HAS_CXX17 && defined(__has_cpp_attribute)
#if __has_cpp_attribute(nodiscard) >= 201907L
#define KIV_SCOPED_TIMER_NODISCARD [[nodiscard]]
#endif
#endif
#ifndef KIV_SCOPED_TIMER_NODISCARD
#define KIV_SCOPED_TIMER_NODISCARD
#endif

namespace kiv {

#ifndef KIVTIMING_DISABLE

// ScopedTimer
//
// Starts the timer `name` on construction and stops it on destruction, which
// also happens when an exception unwinds through the scope. Scoped timers
// nest the way their scopes do: one built inside the scope of another becomes
// its child. Give it a variable name: `kiv::ScopedTimer("Solve");` alone is a
// temporary, started and stopped in that one statement (compilers warn about
// it under -Wall).
//
// The `const char*` form keeps the pointer: the string must stay unchanged
// until the object is destroyed (a string literal always does). The
// `std::string` and `std::string_view` forms keep a copy of their own, so the
// stop matches the start even if the caller's string changes or goes away.
// The library reads a name up to its first NUL character. A null pointer
// times nothing, like KivStartTimer(nullptr).
//
// Like the entry points it calls, a ScopedTimer does nothing while recording
// is off; a scope entered while recording is off still sends its stop, which
// is then ignored too.
class ScopedTimer {
 public:
  KIV_SCOPED_TIMER_NODISCARD explicit ScopedTimer(const char* name) noexcept
      : name_(name) {
    KivStartTimer(name_);
  }
  KIV_SCOPED_TIMER_NODISCARD explicit ScopedTimer(const std::string& name)
      : owned_(name) {
    name_ = owned_.c_str();
    KivStartTimer(name_);
  }
#if KIV_SCOPED_TIMER_HAS_CXX17
  KIV_SCOPED_TIMER_NODISCARD explicit ScopedTimer(std::string_view name)
      : owned_(name) {
    name_ = owned_.c_str();
    KivStartTimer(name_);
  }
#endif
  ~ScopedTimer() { stop(); }

  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ScopedTimer(ScopedTimer&&) = delete;
  ScopedTimer& operator=(ScopedTimer&&) = delete;

  // stop()
  //
  // Stops the timer before the scope ends; the destructor then sends no stop
  // of its own, so it cannot stop a later timer of the same name. Like
  // KivStopTimer(), it acts only when this timer is the innermost open one,
  // and it sends its stop once: calling it again does nothing.
  void stop() noexcept {
    if (name_ == nullptr) return;
    KivStopTimer(name_);
    name_ = nullptr;
  }

 private:
  std::string owned_;  // empty unless built from a std::string(_view)
  const char* name_ = nullptr;  // null once stopped
};

#else  // KIVTIMING_DISABLE

// ScopedTimer, compiled out: the same interface, keeping and calling nothing.
class ScopedTimer {
 public:
  KIV_SCOPED_TIMER_NODISCARD explicit ScopedTimer(const char*) noexcept {}
  KIV_SCOPED_TIMER_NODISCARD explicit ScopedTimer(const std::string&) noexcept {
  }
#if KIV_SCOPED_TIMER_HAS_CXX17
  KIV_SCOPED_TIMER_NODISCARD explicit ScopedTimer(std::string_view) noexcept {}
#endif
  ~ScopedTimer() = default;

  ScopedTimer(const ScopedTimer&) = delete;
  ScopedTimer& operator=(const ScopedTimer&) = delete;
  ScopedTimer(ScopedTimer&&) = delete;
  ScopedTimer& operator=(ScopedTimer&&) = delete;

  void stop() noexcept {}
};

#endif  // KIVTIMING_DISABLE

}  // namespace kiv

#undef KIV_SCOPED_TIMER_NODISCARD
#undef KIV_SCOPED_TIMER_HAS_CXX17

#define KIV_SCOPED_TIMER_CONCAT_INNER(a, b) a##b
#define KIV_SCOPED_TIMER_CONCAT(a, b) KIV_SCOPED_TIMER_CONCAT_INNER(a, b)

// KIV_SCOPED_TIMER(name)
//
// Times the rest of the enclosing scope under `name` (a `const char*`, a
// `std::string` or a `std::string_view`). The variable it declares has a
// name of its own on each line, so several may stand in one scope, one per
// line; they nest in the order they appear.
#ifndef KIVTIMING_DISABLE
#define KIV_SCOPED_TIMER(name) \
  ::kiv::ScopedTimer KIV_SCOPED_TIMER_CONCAT(kivScopedTimer_, __LINE__) { name }
#else
// `name` stays named, unevaluated, so that a variable used only here draws
// no warning of an unused variable.
#define KIV_SCOPED_TIMER(name) static_cast<void>(sizeof(name))
#endif

// KIV_SCOPED_FUNCTION()
//
// Times the rest of the enclosing function under its own name, `__func__`:
// the bare name, without class, namespace or parameters ("Step" for
// Solver::Step, "operator()" in a lambda), so functions of the same name
// in different classes share one name in the report.
#define KIV_SCOPED_FUNCTION() KIV_SCOPED_TIMER(__func__)

#endif  // KIVTIMING_KIVTIMING_HPP_
