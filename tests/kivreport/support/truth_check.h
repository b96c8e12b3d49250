// Compares what kivreport makes of the files of a host run with the run's
// microsecond truth: the figures of `summary --by path` and `--by name`
// against their ranges and marks, each block's tree read in its file and
// alone, and the warnings on plain finished reports.
#ifndef KIVREPORT_TESTS_TRUTH_CHECK_H_
#define KIVREPORT_TESTS_TRUTH_CHECK_H_

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "support/host_programs.h"

namespace kivreport::test_support {

// Counts of one view's figures: the summary rows of listed timers, a
// figure per row and input and a figure per row over all inputs.
struct FigureCounts {
  std::size_t figures = 0;
  // The true time lies outside [lower, upper] (a missing bound is the figure
  // itself, a null one open).
  std::size_t outsideRange = 0;
  // Of those, the figures of paths through a running timer's placeholder.
  std::size_t outsideRangeUnderRunning = 0;
  // Outside their range only by calls that read 0 ticks (started and
  // stopped within one tick): their time shows as the parent's own, and no
  // range holds it. Not counted in outsideRange.
  std::size_t outsideRangeByZeroTicks = 0;
  // Off by more than 5 % and 1 ms with no may_be_low or may_be_high mark
  // on the side it is off.
  std::size_t offUnmarked = 0;
  std::size_t offUnmarkedUnderRunning = 0;
  // Off unmarked only by calls that read 0 ticks; not in offUnmarked.
  std::size_t offUnmarkedByZeroTicks = 0;
  // Figures whose value could not be read (null).
  std::size_t unknown = 0;
};

// How the blocks of one kind read: exactly (names, depths, values,
// unaccounted time and parents as the host ran them), or otherwise, and
// then with or without a warning that names the first line read otherwise.
struct ReadingCounts {
  std::size_t blocks = 0;
  std::size_t exact = 0;
  // Blocks read exactly but for values whose decimal mark nothing in the
  // file decides: read by the other mark than the host's locale used, each
  // such value marked, with a warning naming the first.
  std::size_t otherMark = 0;
  std::size_t misread = 0;
  std::size_t misreadWithoutNamingWarning = 0;
};

struct TruthFigures {
  std::size_t runs = 0;
  std::size_t files = 0;
  std::size_t blocks = 0;
  // The value of each listed entry that `show --format json` gives, against
  // the entry's own true time.
  FigureCounts showEntries;
  FigureCounts byPath;
  FigureCounts byName;
  // The statistics over inputs (min, max, mean, median, p90) of the rows,
  // against those of the inputs' truths, where they carry a range.
  FigureCounts byPathOverInputs;
  FigureCounts byNameOverInputs;
  // The figures of `byPath` by the host's locale (HostLocale order).
  std::array<FigureCounts, 4> byPathPerLocale{};
  // The same for the blocks written while timers ran, each read alone.
  FigureCounts aloneByPath;
  FigureCounts aloneByName;
  FigureCounts aloneOverInputs;
  // Files written in the classic locale with every timer stopped at every
  // report, and those of them on which a command warned.
  std::size_t finishedClassicFiles = 0;
  std::size_t finishedClassicFilesWarned = 0;
  std::size_t finishedClassicWarningLines = 0;
  // Blocks written in the classic locale with every timer stopped, in any
  // file, and those of them on which `show --block N` warned.
  std::size_t finishedClassicBlocks = 0;
  std::size_t finishedClassicBlocksWarned = 0;
  // Blocks written while timers ran and followed by a later block of their
  // file that goes on with their tree (they did not clear it): read in their
  // file and alone.
  ReadingCounts midRunInFile;
  ReadingCounts midRunAlone;
  // Blocks written while timers ran that no later block settles: their
  // file's last, or one that cleared the timings.
  ReadingCounts unsettledMidRun;
  // Blocks written with every timer stopped, read in their file.
  ReadingCounts finished;
  // Faults of the check itself or of the tool: a command that failed, a
  // file whose layout is not what the library's rules give.
  std::size_t failures = 0;
  // The first few faults of each kind, with the run that shows them.
  std::vector<std::string> examples;
  std::map<std::string, std::size_t> examplesOfKind;
};

// CheckRun()
//
// Runs kivreport in-process on the files of `run` and adds what it finds to
// `figures`. Writes each block written while timers ran into a file of its
// own beside its file, to read it alone.
void CheckRun(const kiv::test_support::HostRun& run, TruthFigures& figures);

// The figures as a few lines of text, for a test's output and the
// measuring program.
std::string DescribeFigures(const TruthFigures& figures);

// The examples kept, one per line.
std::string DescribeExamples(const TruthFigures& figures);

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_TRUTH_CHECK_H_
