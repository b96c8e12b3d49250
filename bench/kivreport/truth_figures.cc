// Prints how kivreport's figures and trees compare with the microsecond
// truth of seeded host programs run on the library: figures outside their
// range, figures off without a mark, warnings on finished reports, and
// mid-run blocks misread in their files and alone.
//
//   kivreport_truth_figures [FIRST_SEED LAST_SEED [FOLDER]]
//
// Seeds 1 to 1200 by default; the report files are written into FOLDER (a
// new temporary folder when none is given, removed at the end), and the
// first few faults of each kind are listed after the figures.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kivreport/support/truth_check.h"
#include "support/environment.h"
#include "support/host_programs.h"

int main(int argc, char** argv) {
  const std::uint64_t first =
      argc > 2 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const std::uint64_t last =
      argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1200;
  const bool keep = argc > 3;
  const std::filesystem::path folder =
      keep ? std::filesystem::path(argv[3])
           : std::filesystem::temp_directory_path() /
                 ("kivreport-truth-" +
                  std::to_string(kiv::test_support::CurrentProcessId()));
  std::filesystem::create_directories(folder);
  kiv::test_support::UseTimeZone("UTC");
  kiv::test_support::RemoveEnvironmentVariable("KIV_ENABLE_TIMING_ANALYSIS");
  kivreport::test_support::TruthFigures figures;
  for (std::uint64_t seed = first; seed <= last; ++seed) {
    kivreport::test_support::CheckRun(
        kiv::test_support::RunHostProgram(seed, folder.string()), figures);
  }
  std::printf("seeds %llu to %llu\n%s\n%s",
              static_cast<unsigned long long>(first),
              static_cast<unsigned long long>(last),
              kivreport::test_support::DescribeFigures(figures).c_str(),
              kivreport::test_support::DescribeExamples(figures).c_str());
  if (!keep) std::filesystem::remove_all(folder);
  return 0;
}
