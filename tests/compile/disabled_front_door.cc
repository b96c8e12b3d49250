// Every use of the C++ front door that a host makes: built with
// KIVTIMING_DISABLE, none of them may call an entry point, so this program
// links without the library. Built without it, the same code calls
// KivStartTimer and KivStopTimer (check_disabled_front_door.cmake holds the
// two builds side by side).
#include <string>
#include <string_view>

#include "KivTiming.hpp"

namespace {

int Step(int step) {
  KIV_SCOPED_FUNCTION();
  // Used only by the macro: no warning of an unused variable either way.
  const std::string name = "Pass " + std::to_string(step);
  KIV_SCOPED_TIMER(name);
  KIV_SCOPED_TIMER("Inner");
  const char* literal = "Literal";
  kiv::ScopedTimer fromPointer(literal);
  kiv::ScopedTimer fromString(name);
  kiv::ScopedTimer fromView(std::string_view("View"));
  fromView.stop();
  fromView.stop();
  return step + 1;
}

}  // namespace

int main() {
  int result = 0;
  for (int step = 0; step < 3; ++step) result += Step(step);
  return result == 6 ? 0 : 1;
}
