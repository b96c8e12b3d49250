// Collects the medians of a benchmark run and prints them against floors and
// targets once every benchmark has run.
#include "support/floor_ratios.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kiv::bench {
namespace {

constexpr int kRepetitions = 7;

struct Figure {
  std::string benchmark;
  std::string floor;  // empty for an absolute target
  double floorItems = 1.0;
  double target = 0.0;  // a ratio, or nanoseconds per item
  bool margin = false;  // the target is nanoseconds above the floor
};

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

// Nanoseconds per item from the items_per_second counter, which every
// benchmark of the suite sets. 0 when the benchmark did not run.
double NanosecondsPerItem(const benchmark::BenchmarkReporter::Run& run) {
  const auto found = run.counters.find("items_per_second");
  if (found == run.counters.end() || found->second.value <= 0.0) return 0.0;
  return 1e9 / found->second.value;
}

// The console output as usual, keeping the median of each benchmark, or its
// single run when it was not repeated.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.aggregate_name == "median" ||
          (run.aggregate_name.empty() && medians_.count(name) == 0)) {
        medians_[name] = NanosecondsPerItem(run);
      }
    }
  }

  double Median(const std::string& name) const {
    const auto found = medians_.find(name);
    return found != medians_.end() ? found->second : 0.0;
  }

 private:
  std::map<std::string, double> medians_;
};

void PrintFigures(const MedianCollector& collected) {
  bool header = false;
  for (const Figure& figure : Figures()) {
    const double value = collected.Median(figure.benchmark);
    if (value <= 0.0) continue;
    if (!header) {
      std::printf("\n%-34s %12s %12s %8s %8s\n", "Figure (median)", "ns/item",
                  "floor ns", "ratio", "target");
      header = true;
    }
    if (figure.floor.empty()) {
      std::printf("%-34s %12.3f %12s %8s %7.2fns %s\n",
                  figure.benchmark.c_str(), value, "-", "-", figure.target,
                  value <= figure.target ? "met" : "MISSED");
      continue;
    }
    const double floor = collected.Median(figure.floor) * figure.floorItems;
    if (floor <= 0.0) continue;
    if (figure.margin) {
      const double above = value - floor;
      std::printf("%-34s %12.3f %12.3f %+7.2fns %+6.1fns %s\n",
                  figure.benchmark.c_str(), value, floor, above, figure.target,
                  above <= figure.target ? "met" : "MISSED");
      continue;
    }
    const double ratio = value / floor;
    std::printf("%-34s %12.3f %12.3f %8.3f %8.2f %s\n",
                figure.benchmark.c_str(), value, floor, ratio, figure.target,
                ratio <= figure.target ? "met" : "MISSED");
  }
  std::fflush(stdout);
}

}  // namespace

bool CompareWithFloor(const char* benchmark, const char* floor,
                      double floorItems, double targetRatio) {
  Figures().push_back({benchmark, floor, floorItems, targetRatio});
  return true;
}

bool CompareWithMargin(const char* benchmark, const char* floor,
                       double marginNanoseconds) {
  Figures().push_back({benchmark, floor, 1.0, marginNanoseconds, true});
  return true;
}

bool CompareWithTarget(const char* benchmark, double targetNanoseconds) {
  Figures().push_back({benchmark, "", 1.0, targetNanoseconds});
  return true;
}

void Medians(benchmark::internal::Benchmark* bench) {
  bench->UseRealTime()->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}

int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  PrintFigures(collector);
  benchmark::Shutdown();
  return 0;
}

}  // namespace kiv::bench
