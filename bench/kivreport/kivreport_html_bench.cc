// The html page of a report of 100,000 entries, every one its own call path:
// the time of the whole html command and the page's size against the size of
// its JSON. page_ready.mjs times the same page in
// headless Chromium.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "null_stream.h"

namespace {

constexpr int kPhases = 1000;
constexpr int kStages = 9;
constexpr int kKernels = 10;

// 1,000 phases, each with 9 stages of 10 kernels: 1,000 x (1 + 9 + 90) =
// 100,000 entries, each under a path of its own. page_ready.mjs writes the
// same report.
const std::string& HundredThousandPathReport() {
  static const std::string text = [] {
    const std::string header = "Bench    Tue Dec 22 16:03:34 2026";
    std::string t = header + "\n" + std::string(header.size() + 1, '-') + "\n";
    char line[128];
    for (int p = 0; p < kPhases; ++p) {
      std::snprintf(line, sizeof line, "  Phase %d: %g\n", p,
                    0.9 + (p % 7) * 0.01);
      t += line;
      for (int s = 0; s < kStages; ++s) {
        std::snprintf(line, sizeof line, "    Stage %d.%d: %g\n", p, s, 0.1);
        t += line;
        for (int k = 0; k < kKernels; ++k) {
          std::snprintf(line, sizeof line, "      Kernel %d.%d.%d: %g\n", p, s,
                        k, 0.002 + (k % 4) * 0.002);
          t += line;
        }
      }
    }
    t += std::string(header.size() + 1, '=') + "\n\n\n";
    return t;
  }();
  return text;
}

// The report in a file of its own, written once.
const std::string& ReportFile() {
  static const std::string path = [] {
    const std::string name =
        (std::filesystem::temp_directory_path() /
         ("kivreport-html-bench-" + std::to_string(getpid()) + ".txt"))
            .string();
    std::ofstream(name, std::ios::binary) << HundredThousandPathReport();
    return name;
  }();
  return path;
}

std::string Run(const std::vector<const char*>& argv, std::ostream& out) {
  std::ostringstream err;
  const int status = kivreport::RunCommandLine(static_cast<int>(argv.size()),
                                               argv.data(), out, err);
  return status == 0 ? std::string()
                     : err.str() + " (status " + std::to_string(status) + ")";
}

// The whole command, as a user runs it: read and parse the file, merge,
// write the summary JSON and the page around it (to a stream that drops it).
void BM_HtmlCommand(benchmark::State& state) {
  const char* file = ReportFile().c_str();
  std::ostringstream page, json;
  std::string failure = Run({"kivreport", "html", file, "-o", "-"}, page);
  if (failure.empty()) {
    failure = Run({"kivreport", "summary", file, "--format", "json"}, json);
  }
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  NullStream out;
  for (auto _ : state) {
    const std::string error = Run({"kivreport", "html", file, "-o", "-"}, out);
    benchmark::DoNotOptimize(error.data());
  }
  const double pageBytes = static_cast<double>(page.str().size());
  const double jsonBytes = static_cast<double>(json.str().size());
  state.counters["entries"] = 100000;
  state.counters["page_bytes"] = pageBytes;
  state.counters["json_bytes"] = jsonBytes;
  state.counters["page_over_json"] = pageBytes / jsonBytes;
}
BENCHMARK(BM_HtmlCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(ReportFile());
  return 0;
}
