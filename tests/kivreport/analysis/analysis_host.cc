// A host that writes, through the library's tick seam, the rank files that
// the analysis tools' tests load: two runs of a small hydro code, of 4 and of
// 8 ranks, in which ranks 0 and 1 alone write output and rank 0 alone
// compresses it; a copy of the 4 ranks with a value that cannot be read;
// and a block that lists nothing.
// Usage: kivreport_analysis_host DIR writes DIR/run4/rank-R.txt,
// DIR/run8/rank-R.txt, DIR/unreadable/rank-R.txt and DIR/empty.txt.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KivTiming.h"
#include "platform/tick_source.h"
#include "platform/time_text.h"

namespace {

std::int32_t tick = 0;
std::int32_t ScriptedTick() { return tick; }
std::time_t FixedCalendarTime() { return 1000000000; }

// A timer of `ticks` that starts now.
void Timed(const char* name, std::int32_t ticks) {
  KivStartTimer(name);
  tick += ticks;
  KivStopTimer(name);
}

// One rank of `ranks`: setup of equal length on every rank, three time
// steps whose fluxes grow with the rank, halo exchanges of two lengths and
// an output that ranks 0 and 1 write and rank 0 alone compresses.
void Rank(int rank, int ranks, const std::string& path) {
  KivStartTiming();
  tick = 0;
  KivStartTimer("Main");
  Timed("Setup", 200);
  for (int step = 0; step < 3; ++step) {
    KivStartTimer("Time step");
    KivStartTimer("Hydro");
    Timed("Fluxes", 40 + 5 * rank);
    // Two ticks that two rows of kernels split as 0.079 + 0.079 and
    // 0.1 + 0.058 give the same total in ticks and other ones in doubles.
    Timed("Advection", rank % 2 == 0 ? 79 : 100);
    Timed("Advection", rank % 2 == 0 ? 79 : 58);
    tick += 2;
    KivStopTimer("Hydro");
    Timed("Halo exchange", 10 + 5 * (rank % 2));
    tick += 1;
    KivStopTimer("Time step");
  }
  // Ranks 0 and 1 write, rank 0 alone compresses: a path on one rank
  // below one on two.
  if (rank < 2) {
    KivStartTimer("Write output");
    tick += 20;
    if (rank == 0) Timed("Compress", 80);
    KivStopTimer("Write output");
  }
  tick += 5;
  KivStopTimer("Main");
  const std::string title =
      "Rank " + std::to_string(rank) + " of " + std::to_string(ranks);
  KivReportElapsedTime(path.c_str(), title.c_str(), 1);
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 1;
  }
  kiv::SetTickSourceForTesting(&ScriptedTick);
  kiv::SetCalendarClockForTesting(&FixedCalendarTime);
  const std::filesystem::path dir = argv[1];
  for (int ranks : {4, 8}) {
    const std::filesystem::path run = dir / ("run" + std::to_string(ranks));
    std::filesystem::remove_all(run);
    std::filesystem::create_directories(run);
    for (int rank = 0; rank < ranks; ++rank) {
      Rank(rank, ranks,
           (run / ("rank-" + std::to_string(rank) + ".txt")).string());
    }
  }
  // The 4 ranks again, rank 0's Compress written as a stream writes it
  // where the decimal point is a two-byte character of which only the first
  // byte came out.
  const std::filesystem::path unreadable = dir / "unreadable";
  std::filesystem::remove_all(unreadable);
  std::filesystem::create_directories(unreadable);
  for (int rank = 0; rank < 4; ++rank) {
    const std::string leaf = "rank-" + std::to_string(rank) + ".txt";
    std::string text = ReadWhole((dir / "run4" / leaf).string());
    const std::string value = "Compress: 0.08";
    const std::size_t at = text.find(value);
    if (at != std::string::npos)
      text.replace(at, value.size(),
                   "Compress: 0\xD9"
                   "08");
    std::ofstream((unreadable / leaf).string(), std::ios::binary) << text;
  }
  const std::string empty = (dir / "empty.txt").string();
  std::remove(empty.c_str());
  KivStartTiming();
  KivReportElapsedTime(empty.c_str(), "Nothing timed", 1);
  return 0;
}
