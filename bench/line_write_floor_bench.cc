// Floor of a report line: one short line written to a file stream opened for
// appending, then flushed to the file.
#include <cstdio>
#include <fstream>

#include "support/bench_trees.h"
#include "support/floor_ratios.h"

namespace {

void FlushedLineWrite(benchmark::State& state) {
  const std::string path = kiv::bench::ScratchPath("floor.txt");
  {
    std::ofstream stream(path, std::ios_base::app);
    constexpr char kLine[] = "    N99999: 0.005\n";
    for (auto _ : state) {
      stream.write(kLine, sizeof kLine - 1);
      stream.flush();
    }
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FlushedLineWrite)
    ->Name("Floor/FlushedLineWrite")
    ->Apply(kiv::bench::Medians);

}  // namespace
