// A C++ host: scoped timers bracket its phases, one of which fails with an
// exception, and a report block goes to the file named on the command line.
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "KivTiming.hpp"

namespace {

// Stands in for real work: about `milliseconds` of wall-clock time.
double Work(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(milliseconds);
  double x = 1.0;
  while (std::chrono::steady_clock::now() < end) x = x * 0.999 + 1.0;
  return x;
}

double Assemble() {
  KIV_SCOPED_TIMER("Assemble");
  return Work(4);
}

// Gives up half-way; its timer is stopped all the same.
double Refine() {
  KIV_SCOPED_TIMER("Refine");
  Work(3);
  throw std::runtime_error("mesh too coarse to refine");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string report = argc > 1 ? argv[1] : "cpp_host_timing.txt";
  double result = 0.0;

  KivStartTiming();
  {
    KIV_SCOPED_TIMER("Solve");
    for (int step = 1; step <= 2; ++step) {
      kiv::ScopedTimer stepTimer("Step " + std::to_string(step));
      result += Assemble();
      try {
        result += Refine();
      } catch (const std::exception& error) {
        std::printf("step %d: %s\n", step, error.what());
      }
    }
  }

  std::printf("Solve took %.3f s\n", KivGetElapsedTime("Solve"));
  KivReportElapsedTime(report.c_str(), "C++ host", 1);
  return result > 0.0 ? 0 : 1;
}
