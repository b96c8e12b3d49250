// A C++ host built against KivTiming from outside its tree: times a scope,
// writes a report block to argv[1] and checks its first lines.
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "KivTiming.hpp"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  KivStartTiming();
  {
    KIV_SCOPED_TIMER("Consumer");
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
    while (std::chrono::steady_clock::now() < end) {
    }
  }
  if (KivGetElapsedTime("Consumer") <= 0.001) return 3;
  KivReportElapsedTime(argv[1], "Consumer", 1);

  std::ifstream report(argv[1]);
  std::string header, rule, entry;
  std::getline(report, header);
  std::getline(report, rule);
  std::getline(report, entry);
  const bool ok = header.rfind("Consumer    ", 0) == 0 &&
                  rule == std::string(8 + 29, '-') &&
                  entry.rfind("  Consumer: ", 0) == 0;
  std::cout << (ok ? "consumer: report checked\n" : "consumer: bad report\n");
  return ok ? 0 : 1;
}
