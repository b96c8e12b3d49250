// kivreport against the microsecond truth: seeded host programs (loops of
// kernels of 0.2 to 40 ms, some at a fixed phase of the millisecond, untimed
// gaps, loops of short steps beside listed phases, reports at the end and
// inside open timers, cleared and not, hosts under grouping locales) run on
// the library through its tick seam, and every figure and tree the tool
// gives is checked against what the host really spent.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kivreport/support/truth_check.h"
#include "support/host_programs.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using test_support::TruthFigures;

// Runs of each program: enough for 99 % to mean something on the mid-run
// blocks (about 1,200 of them), few enough to keep the suite fast. The
// build gives fewer under an emulator or the sanitizers.
#ifdef KIVREPORT_TRUTH_RUNS_PER_PROGRAM
constexpr std::uint64_t kRunsPerProgram = KIVREPORT_TRUTH_RUNS_PER_PROGRAM;
#else
constexpr std::uint64_t kRunsPerProgram = 25;
#endif

class MicrosecondTruthTest : public kiv::test_support::RegistryTest {
 protected:
  // The figures of every seeded run, or of the one seed KIVTIMING_SEED
  // names. Worked out once per process.
  const TruthFigures& Figures() {
    static const TruthFigures figures = [this] {
      TruthFigures counted;
      const std::string folder = ReportPath("runs");
      std::filesystem::create_directories(folder);
      std::uint64_t first = 1;
      std::uint64_t last =
          kRunsPerProgram * kiv::test_support::HostProgramNames().size();
      if (const char* only = std::getenv("KIVTIMING_SEED")) {
        first = last = std::strtoull(only, nullptr, 10);
      }
      for (std::uint64_t seed = first; seed <= last; ++seed) {
        test_support::CheckRun(kiv::test_support::RunHostProgram(seed, folder),
                               counted);
      }
      std::printf("%s", test_support::DescribeFigures(counted).c_str());
      return counted;
    }();
    EXPECT_EQ(figures.failures, 0u) << test_support::DescribeExamples(figures);
    return figures;
  }
};

// The views whose figures the checks count, by what they are called.
struct CountedView {
  const char* view;
  const test_support::FigureCounts& counts;
};

TEST_F(MicrosecondTruthTest, EveryRangeHoldsTheTruthInEveryView) {
  const TruthFigures& figures = Figures();
  ASSERT_GT(figures.byPath.figures, 0u);
  ASSERT_GT(figures.aloneByPath.figures, 0u);
  // Blocks written while timers ran, each read alone, too.
  const CountedView views[] = {
      {"show", figures.showEntries},
      {"by path", figures.byPath},
      {"by name", figures.byName},
      {"by path over inputs", figures.byPathOverInputs},
      {"by name over inputs", figures.byNameOverInputs},
      {"alone by path", figures.aloneByPath},
      {"alone by name", figures.aloneByName},
      {"alone over inputs", figures.aloneOverInputs},
  };
  for (const CountedView& each : views) {
    EXPECT_EQ(each.counts.outsideRange, 0u)
        << each.view << "\n" << test_support::DescribeExamples(figures);
  }
}

TEST_F(MicrosecondTruthTest, NoFigureIsOffWithoutAMark) {
  const TruthFigures& figures = Figures();
  const CountedView views[] = {
      {"show", figures.showEntries},
      {"by path", figures.byPath},
      {"by name", figures.byName},
  };
  for (const CountedView& each : views) {
    EXPECT_EQ(each.counts.offUnmarked, 0u)
        << each.view << "\n" << test_support::DescribeExamples(figures);
  }
}

TEST_F(MicrosecondTruthTest, FinishedClassicReportsDrawNoWarning) {
  const TruthFigures& figures = Figures();
  ASSERT_GT(figures.finishedClassicFiles, 0u);
  EXPECT_EQ(figures.finishedClassicFilesWarned, 0u)
      << test_support::DescribeExamples(figures);
  EXPECT_EQ(figures.finishedClassicBlocksWarned, 0u)
      << test_support::DescribeExamples(figures);
  // Every timer stopped: the text leaves one reading, but for the decimal
  // mark of a locale that writes "12,345" for 12.345 s, whose values are
  // then marked.
  EXPECT_EQ(figures.finished.exact + figures.finished.otherMark,
            figures.finished.blocks)
      << test_support::DescribeExamples(figures);
}

TEST_F(MicrosecondTruthTest, MidRunBlocksSettledByALaterBlockReadExactly) {
  const TruthFigures& figures = Figures();
  const test_support::ReadingCounts& read = figures.midRunInFile;
  ASSERT_GT(read.blocks, 0u);
  EXPECT_GE(read.exact * 100, read.blocks * 99)
      << test_support::DescribeExamples(figures);
  EXPECT_EQ(read.misreadWithoutNamingWarning, 0u)
      << test_support::DescribeExamples(figures);
}

// What a block tells alone, its file's last block or the same blocks
// written into files of their own: a misreading is always named.
TEST_F(MicrosecondTruthTest, MidRunBlocksReadAloneNameWhatTheyMayMisread) {
  const TruthFigures& figures = Figures();
  ASSERT_GT(figures.midRunAlone.blocks, 0u);
  EXPECT_EQ(figures.midRunAlone.misreadWithoutNamingWarning, 0u)
      << test_support::DescribeExamples(figures);
  EXPECT_EQ(figures.unsettledMidRun.misreadWithoutNamingWarning, 0u)
      << test_support::DescribeExamples(figures);
}

}  // namespace
}  // namespace kivreport
