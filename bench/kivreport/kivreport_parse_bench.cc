// Benchmarks of kivreport on a report of 1,000,000 lines: parsing alone, and
// parsing with the summary that the summary command prints.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "model/call_paths.h"
#include "model/diagnostic.h"
#include "null_stream.h"
#include "read/report_parser.h"
#include "views/summary/summary_writers.h"

namespace {

// Builds one large report text in memory and times two paths over it: parsing alone, and parsing
// followed by the call path table, the summary and its table written to a stream that drops it.
// Both benchmarks share the one text, built on first use, so their difference is roughly the cost
// of the summary work.
constexpr int kLines = 1'000'000;

// One block in which a Solve loop timed Assemble, with Elements and Boundary
// inside it, 333,333 times: the shape that makes report files long.
const std::string& MillionLineReport() {
  static const std::string text = [] {
    const std::string header = "Bench    Tue Dec 22 16:03:34 2026";
    std::string t = header + "\n" + std::string(header.size() + 1, '-') + "\n";
    // More than the average line takes, so appending does not reallocate.
    t.reserve(32u * kLines);
    char line[128];
    int written = 1;
    t += "  Solve: 20000.5\n";
    // Leaves `written` at 999,997; the Unaccounted line and two Write lines then make exactly
    // 1,000,000, not counting header and rules.
    for (int i = 0; written + 3 <= kLines - 2; ++i, written += 3) {
      // Cycles 20 to 36: i = 0 gives Assemble 0.02, Elements 0.011 and Boundary 0.005, so the
      // children stay below their parent.
      const int ticks = 20 + i % 17;
      std::snprintf(line, sizeof line,
                    "    Assemble: %g\n      Elements: %g\n      Boundary: "
                    "%g\n",
                    ticks / 1000.0, (ticks - 9) / 1000.0,
                    0.005 + i % 3 / 1000.0);
      t += line;
    }
    t += "    Unaccounted: 0.5\n";
    for (++written; written < kLines; ++written) t += "  Write: 0.25\n";
    t += std::string(header.size() + 1, '=') + "\n\n\n";
    return t;
  }();
  return text;
}

void BM_Parse(benchmark::State& state) {
  // Fetched before the loop, so building the text is not timed.
  const std::string& text = MillionLineReport();
  for (auto _ : state) {
    kivreport::Warnings warnings;
    auto blocks = kivreport::ParseReportText(text, "bench", warnings);
    benchmark::DoNotOptimize(blocks.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ParseAndSummarise(benchmark::State& state) {
  const std::string& text = MillionLineReport();
  NullStream out;
  for (auto _ : state) {
    kivreport::Warnings warnings;
    const auto blocks = kivreport::ParseReportText(text, "bench", warnings);
    // Must precede `blocks.back()`, which needs a block to exist.
    if (blocks.size() != 1 || !warnings.empty()) {
      state.SkipWithError("the generated report does not parse cleanly");
      break;
    }
    const kivreport::CallPathTable paths(blocks.back());
    kivreport::WriteSummaryTable(paths, kivreport::BuildSummary(paths), out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_ParseAndSummarise)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
