// A host that writes the reports the browser test opens: three "ranks" of a
// small solver, each to its own file, with uneven work so that the ranks
// differ, names that are hard to put in a page (markup, quotes, bytes that
// are not UTF-8), timers too short to get a line, and a timer still running
// when the report is written. Usage: kivreport_page_host OUTPUT_PREFIX
// writes OUTPUT_PREFIX-0.txt, -1.txt and -2.txt; kivreport_page_host
// --long-names OUTPUT_PREFIX writes -0.txt and -1.txt of two ranks whose
// title and one timer's name are far longer than any line of the page;
// kivreport_page_host --plain-names OUTPUT_PREFIX writes the three ranks
// with the names a user would give (the README's picture of the page).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "KivTiming.h"

namespace {

double sink = 0.0;

// Busy work of roughly `microseconds` of wall time.
void Spin(int microseconds) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::microseconds(microseconds);
  double x = 1.0;
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 200; ++i) x = std::sqrt(x + i);
  }
  sink += x;
}

void Timed(const char* name, int milliseconds) {
  KivStartTimer(name);
  Spin(milliseconds * 1000);
  KivStopTimer(name);
}

// The names of the two timers of a rank that try how the page shows a name:
// markup and bytes that are not UTF-8 for the test, plain words for the
// picture.
struct RankNames {
  const char* halo;
  const char* rankOneOnly;
};
constexpr RankNames kHostileNames = {
    "</script><b class=\"x\">'Halo' & <!-- exchange</b>",
    "Rank 1 only \xff\xfe bytes"};
constexpr RankNames kPlainNames = {"Halo exchange", "Rank 1 only"};

void Rank(int rank, const std::string& path, const RankNames& names) {
  KivStartTiming();
  KivStartTimer("Setup");
  Timed("Mesh", 6);
  Timed("Read input", 3);
  KivStopTimer("Setup");
  for (int step = 0; step < 3; ++step) {
    KivStartTimer("Time step");
    KivStartTimer("Solve");
    Timed("Assemble", 4 + 3 * rank);
    Timed("Factor", 6);
    // Calls shorter than a millisecond: no line of their own, but together
    // a few milliseconds of Solve that its listed children do not cover.
    for (int i = 0; i < 6; ++i) {
      KivStartTimer("Residual");
      Spin(700);
      KivStopTimer("Residual");
    }
    KivStopTimer("Solve");
    Timed(names.halo, 3);
    KivStopTimer("Time step");
  }
  if (rank == 1) Timed(names.rankOneOnly, 4);
  Timed("Write", 3);
  // Still running at the report, with a running child: neither gets a line,
  // so the finished grandchild stands two levels below the line before it.
  KivStartTimer("Checkpoint");
  KivStartTimer("Save");
  Timed("Flush", 3);
  KivReportElapsedTime(path.c_str(), ("Rank " + std::to_string(rank)).c_str(),
                       1);
}

// A name of 10,000 characters without a space, under a short one, and a
// title of 2,000.
void LongNamesRank(int rank, const std::string& path) {
  const std::string name = "Long" + std::string(10000 - 4, 'n');
  const std::string title = "Rank " + std::to_string(rank) + " " +
                            std::string(2000, 't');
  KivStartTiming();
  KivStartTimer("Outer");
  // Time of its own, so that its children do not fill it.
  Spin(2000);
  Timed(name.c_str(), 3 + rank);
  Timed("Short", 3);
  KivStopTimer("Outer");
  KivReportElapsedTime(path.c_str(), title.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (argc != 2 && mode != "--long-names" && mode != "--plain-names") {
    std::fprintf(stderr,
                 "usage: %s [--long-names | --plain-names] OUTPUT_PREFIX\n",
                 argv[0]);
    return 1;
  }
  const std::string prefix = argv[argc - 1];
  const auto pathOf = [&prefix](int rank) {
    const std::string path = prefix + "-" + std::to_string(rank) + ".txt";
    std::remove(path.c_str());
    return path;
  };
  if (mode == "--long-names") {
    for (int rank = 0; rank < 2; ++rank) LongNamesRank(rank, pathOf(rank));
    return sink < 0.0 ? 1 : 0;
  }
  const RankNames& names =
      mode == "--plain-names" ? kPlainNames : kHostileNames;
  for (int rank = 0; rank < 3; ++rank) Rank(rank, pathOf(rank), names);
  return sink < 0.0 ? 1 : 0;
}
