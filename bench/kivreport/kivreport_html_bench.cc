// The html page of a report of 100,000 entries, every one its own call path:
// the time to write the page from the parsed report and the page's size
// against the size of its JSON. page_ready.mjs times the same page in
// headless Chromium.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "diagnostic.h"
#include "html_page.h"
#include "page_data.h"
#include "report_parser.h"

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

void BM_WritePage(benchmark::State& state) {
  kivreport::Warnings warnings;
  const auto blocks = kivreport::ParseReportText(HundredThousandPathReport(),
                                                 "bench", warnings);
  if (blocks.size() != 1 || blocks[0].entries.size() != 100000) {
    state.SkipWithError("the generated report does not hold 100,000 entries");
    return;
  }
  const std::vector<kivreport::SummaryInput> inputs{
      {"bench.txt", 1, &blocks[0]}};
  std::size_t pageBytes = 0, jsonBytes = 0;
  for (auto _ : state) {
    std::ostringstream json, page;
    kivreport::WritePageData(inputs, json);
    kivreport::WriteHtmlPage(json.str(), page);
    pageBytes = page.str().size();
    jsonBytes = json.str().size();
    benchmark::DoNotOptimize(pageBytes);
  }
  state.counters["entries"] = 100000;
  state.counters["page_bytes"] = static_cast<double>(pageBytes);
  state.counters["json_bytes"] = static_cast<double>(jsonBytes);
  state.counters["page_over_json"] =
      static_cast<double>(pageBytes) / static_cast<double>(jsonBytes);
}
BENCHMARK(BM_WritePage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
