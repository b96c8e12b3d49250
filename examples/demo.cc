// The demo host: a small simulated solver that times its phases, writes a
// report block and prints the report file.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "KivTiming.h"

namespace {

// Busy work of roughly `milliseconds` of wall time; the result is kept so the
// compiler cannot drop it.
double Spin(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(milliseconds);
  double x = 1.0;
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 1000; ++i) x = std::sqrt(x + i);
  }
  return x;
}

double Assemble(int step) {
  KivStartTimer("Assemble");
  double sum = 0.0;
  KivStartTimer("Elements");
  sum += Spin(20 + 5 * step);
  KivStopTimer("Elements");
  KivStartTimer("Boundary");
  sum += Spin(8);
  KivStopTimer("Boundary");
  sum += Spin(4);  // shows as "Unaccounted" under Assemble
  KivStopTimer("Assemble");
  return sum;
}

double Solve(int step) {
  KivStartTimer("Solve");
  double sum = Assemble(step);
  KivStartTimer("Factor");
  sum += Spin(30);
  KivStopTimer("Factor");
  KivStartTimer("Back substitution");
  sum += Spin(10);
  KivStopTimer("Back substitution");
  KivStopTimer("Solve");
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "kivtiming_demo_report.txt";
  std::remove(path.c_str());

  KivStartTiming();
  double result = 0.0;
  KivStartTimer("Setup");
  KivStartTimer("Mesh");
  result += Spin(40);
  KivStopTimer("Mesh");
  result += Spin(10);
  KivStopTimer("Setup");
  for (int step = 0; step < 3; ++step) {
    KivStartTimer(" Time step");  // a leading space sets a step apart
    result += Solve(step);
    KivStopTimer(" Time step");
  }
  KivStartTimer("Write output");
  result += Spin(15);
  KivStopTimer("Write output");

  std::printf("Solve took %.3f s in its first step\n",
              KivGetElapsedTime("Solve"));
  KivReportElapsedTime(path.c_str(), "KivTiming demo", 1);

  std::ifstream report(path);
  std::cout << "Report written to " << path << ":\n\n" << report.rdbuf();
  return result > 0.0 ? 0 : 1;
}
