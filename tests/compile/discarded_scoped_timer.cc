// Timers built as temporaries, each stopped at the end of its own statement
// and so timing nothing: every line marked below must draw a warning.
#include <string>
#include <string_view>

#include "KivTiming.hpp"

void Discarded() {
  kiv::ScopedTimer("Literal");                    // discarded
  kiv::ScopedTimer{"Braced"};                     // discarded
  kiv::ScopedTimer(std::string("String"));        // discarded
  kiv::ScopedTimer(std::string_view("View"));     // discarded
}

void Kept() {
  kiv::ScopedTimer timer("Named");
  KIV_SCOPED_TIMER("Macro");
  KIV_SCOPED_FUNCTION();
}
