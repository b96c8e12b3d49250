// The merge of many rank files by `kivreport summary`, against `cat` of the
// same files to /dev/null in the same run, and the merge's peak memory.
//
// The files are made once in the library's format: 1,024 ranks (set
// KIVREPORT_BENCH_FILES to change it) of one block of 10,000 listing lines
// (KIVREPORT_BENCH_LINES) each, a time-step loop whose phases take
// rank-dependent times. Both commands run as child processes through the
// shell, the way a user runs them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/floor_ratios.h"

namespace {

std::size_t Setting(const char* name, std::size_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

const std::size_t kFiles = Setting("KIVREPORT_BENCH_FILES", 1024);
const std::size_t kLines = Setting("KIVREPORT_BENCH_LINES", 10000);

std::string Value(std::size_t ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", static_cast<double>(ticks) / 1000.0);
  return text;
}

// One rank's report: per time step, the step and four phases, with the
// Unaccounted lines that the library writes.
std::string RankReport(std::size_t rank) {
  const std::string header =
      "Rank " + std::to_string(rank) + "    Tue Dec 22 16:03:34 2026";
  std::string text = header + "\n" + std::string(header.size() + 1, '-') + "\n";
  std::string steps;
  std::size_t lines = 0, loop = 0, step = 0;
  for (; lines + 8 <= kLines - 2; lines += 8, ++step) {
    const std::size_t assemble = 20 + (rank * 7 + step) % 13;
    const std::size_t solve = 40 + rank % 9 + step % 5;
    const std::size_t halo = 5 + (rank * 3 + step) % 7;
    const std::size_t output = 2 + step % 3;
    const std::size_t elements = assemble - 8;
    const std::size_t total = assemble + solve + halo + output + 3;
    loop += total;
    steps += "    Time step: " + Value(total) + "\n";
    steps += "      Assemble: " + Value(assemble) + "\n";
    steps += "        Elements: " + Value(elements) + "\n";
    steps += "        Unaccounted: " + Value(assemble - elements) + "\n";
    steps += "      Solve: " + Value(solve) + "\n";
    steps += "      Exchange halo: " + Value(halo) + "\n";
    steps += "      Write output: " + Value(output) + "\n";
    steps += "      Unaccounted: " + Value(3) + "\n";
  }
  text += "  Setup: 1.25\n  Time loop: " + Value(loop + 11) + "\n" + steps;
  text += "    Unaccounted: 0.011\n";
  text += std::string(header.size() + 1, '=') + "\n\n\n";
  return text;
}

// The folder of rank files, made on first use; its name holds the shape, so
// a changed shape makes new files.
const std::string& RankFolder() {
  static const std::string folder = [] {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("kivreport-bench-2-" + std::to_string(kFiles) + "x" +
         std::to_string(kLines));
    if (!std::filesystem::exists(path / "done")) {
      std::filesystem::create_directories(path);
      for (std::size_t rank = 0; rank < kFiles; ++rank) {
        char name[32];
        std::snprintf(name, sizeof name, "rank-%05zu.txt", rank);
        std::ofstream(path / name, std::ios::binary) << RankReport(rank);
      }
      std::ofstream(path / "done") << "";
    }
    return path.string();
  }();
  return folder;
}

// The peak resident memory of the largest child so far: a merge, since cat
// holds next to nothing.
double PeakChildMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void RunShell(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(kFiles));
}

std::string Files() { return "'" + RankFolder() + "'/rank-*.txt"; }

void BM_Cat(benchmark::State& state) {
  RunShell(state, "cat " + Files() + " > /dev/null");
}
BENCHMARK(BM_Cat)->Name("Floor/CatToDevNull")->Apply(kiv::bench::Medians);

void BM_Merge(benchmark::State& state) {
  RunShell(state,
           "'" KIVREPORT_BINARY "' summary " + Files() + " > /dev/null");
  state.counters["peak_rss_MB"] = PeakChildMegabytes();
}
BENCHMARK(BM_Merge)->Name("Merge/SummaryPerFile")->Apply(kiv::bench::Medians);

const bool kFigures =
    kiv::bench::CompareWithFloor("Merge/SummaryPerFile", "Floor/CatToDevNull",
                                 1, 4.0);

}  // namespace

int main(int argc, char** argv) {
  (void)kFigures;
  std::printf("%zu rank files of %zu lines in %s\n", kFiles, kLines,
              RankFolder().c_str());
  const int status = kiv::bench::RunBenchmarks(argc, argv);
  std::printf("Merge/PeakRss %29.1f MB %28s 64 MB\n", PeakChildMegabytes(),
              "target");
  return status;
}
