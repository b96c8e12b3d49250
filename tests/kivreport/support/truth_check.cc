// The comparison of kivreport's figures and trees with a run's truth.
#include "kivreport/support/truth_check.h"

#include <sstream>

#include "kivreport/support/check_examples.h"
#include "kivreport/support/command_runner.h"
#include "kivreport/support/figure_check.h"
#include "kivreport/support/tree_check.h"
#include "support/true_listing.h"

namespace kivreport::test_support {
namespace {

using kiv::test_support::HostLocale;
using kiv::test_support::HostRun;
using kiv::test_support::TrueBlock;
using kiv::test_support::TrueFile;
using kiv::test_support::TrueListing;

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1 and an
// empty text 0.
std::size_t CountLines(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

}  // namespace

// Walks each file block by block, deriving every block's place from the one before it and reading
// it with CheckReading(), then hands all paths and truths of the run to CheckSummary() at once.
// Counts add to what `figures` already holds, so one object can collect several runs.
void CheckRun(const HostRun& run, TruthFigures& figures) {
  Examples examples(figures);
  ++figures.runs;
  // Indexed by file, then by block, in the order of run.files; `paths` below is built in that same
  // order, so the two stay parallel.
  std::vector<std::vector<BlockTruth>> truths;
  // The mid-run blocks written to files of their own, with their truths.
  std::vector<std::string> alonePaths;
  // Parallel to alonePaths; each inner vector holds one truth, as each such file holds one block.
  std::vector<std::vector<BlockTruth>> aloneTruths;
  for (const TrueFile& file : run.files) {
    ++figures.files;
    const std::string text = ReadWholeFile(file.path);
    std::vector<std::string> lines;
    {
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    truths.emplace_back();
    // Cleared by the first block with a running timer; the summary's warnings are checked just for
    // files where it stays true.
    bool finishedFile = true;
    bool warned = false;
    std::size_t warningLines = 0;
    // Counts from 1, as CheckReading() takes it, while `lines` counts from 0: lines[header - 1] is
    // the header and lines[header] the rule below it.
    std::uint64_t header = 1;
    for (std::size_t b = 0; b < file.blocks.size(); ++b) {
      const TrueBlock& block = file.blocks[b];
      const TrueListing listing = ListTrueBlock(block);
      truths.back().push_back(TruthOf(block, listing));
      // The closing rule's index in `lines`, from 0. With header 1 and 3 listed lines it is 5: the
      // header is at 0, the first rule at 1, the listing at 2 to 4.
      const std::size_t listed = listing.lineTimer.size();
      // The layout the listing rules give: header, rule, listing, rule.
      const std::size_t rule = header + 1 + listed;
      // The size test must come first: `header` is less than `rule`, so it covers both accesses
      // after it. rfind() with position 0 tests for a prefix.
      if (rule >= lines.size() || lines[header].rfind("-", 0) != 0 ||
          lines[rule].rfind("=", 0) != 0) {
        ++figures.failures;
        examples.Add("layout", RunName(run) + " " + file.path + " block " +
                                   std::to_string(b + 1) +
                                   " is not where the listing rules put it");
        // Later headers are computed from this block's, so nothing after it can be located. The
        // run's summaries are skipped too, while the counts made so far stay.
        return;
      }
      ++figures.blocks;
      // A later block lists the same growing tree only when this one did not
      // clear it.
      const bool settled = b + 1 < file.blocks.size() && !block.cleared;
      std::string err;
      if (!block.anyRunning()) {
        err =
            CheckReading(run, file.path, b + 1, header, block, listing,
                         figures.finished, figures, examples, "finished", true);
        if (run.locale == HostLocale::kClassic) {
          ++figures.finishedClassicBlocks;
          if (!err.empty()) {
            ++figures.finishedClassicBlocksWarned;
            examples.Add("warning on a finished classic block",
                         RunName(run) + " " + file.path + " block " +
                             std::to_string(b + 1) + ": " + err);
          }
        }
      } else {
        // One running timer in any block keeps the whole file out of the finished-file counts,
        // though its finished blocks still count as blocks.
        finishedFile = false;
        err = CheckReading(
            run, file.path, b + 1, header, block, listing,
            settled ? figures.midRunInFile : figures.unsettledMidRun, figures,
            examples, settled ? "mid-run" : "unsettled", true);
        if (settled) {
          std::string alone;
          // Copies the header through the two lines after the closing rule, which is all up to the
          // next block's header. With header 1 and rule 5 that is indices 0 to 7.
          for (std::size_t l = header - 1; l < rule + 3; ++l) {
            alone += lines[l] + "\n";
          }
          const std::string path =
              file.path + ".block" + std::to_string(b + 1) + ".txt";
          WriteFile(path, alone);
          alonePaths.push_back(path);
          // The last truth added is this block's own, pushed before the layout test.
          aloneTruths.push_back({truths.back().back()});
          CheckReading(run, path, 1, 1, block, listing, figures.midRunAlone,
                       figures, examples, "mid-run alone", false);
        }
      }
      warned = warned || !err.empty();
      // Holds the lines from `show` alone; a warning from `summary` below marks the file as warned
      // but adds no lines.
      warningLines += CountLines(err);
      header = rule + 4;
    }
    if (finishedFile && run.locale == HostLocale::kClassic) {
      // Run for its warnings alone; the figures of `summary` are checked after the loop, over all
      // files together.
      const CommandResult summary =
          RunKivreport({"summary", file.path, "--block", "all"});
      warned = warned || !summary.err.empty();
      ++figures.finishedClassicFiles;
      figures.finishedClassicWarningLines += warningLines;
      if (warned) {
        ++figures.finishedClassicFilesWarned;
        examples.Add("warning on a finished classic file",
                     RunName(run) + " " + file.path + ": " + summary.err);
      }
    }
  }
  std::vector<std::string> paths;
  for (const TrueFile& file : run.files) paths.push_back(file.path);
  const std::string name = RunName(run);
  // A copy, taken before CheckSummary() adds to byPath, which runs over all hosts' runs. The
  // difference afterwards is this run's share: 120 figures before and 150 after give its locale
  // 30.
  const FigureCounts was = figures.byPath;
  CheckSummary("by path", name, paths, truths, false, figures.byPath,
               figures.byPathOverInputs, figures, examples);
  // The enum's value is the index, so the array needs an element for each locale;
  // DescribeFigures() casts the index back to name it.
  FigureCounts& locale =
      figures.byPathPerLocale[static_cast<std::size_t>(run.locale)];
  locale.figures += figures.byPath.figures - was.figures;
  locale.outsideRange += figures.byPath.outsideRange - was.outsideRange;
  locale.offUnmarked += figures.byPath.offUnmarked - was.offUnmarked;
  locale.unknown += figures.byPath.unknown - was.unknown;
  CheckSummary("by name", name, paths, truths, true, figures.byName,
               figures.byNameOverInputs, figures, examples);
  if (!alonePaths.empty()) {
    CheckSummary("alone by path", name, alonePaths, aloneTruths, false,
                 figures.aloneByPath, figures.aloneOverInputs, figures,
                 examples);
    // Shares aloneOverInputs with the by-path call above, so that counter sums both views.
    CheckSummary("alone by name", name, alonePaths, aloneTruths, true,
                 figures.aloneByName, figures.aloneOverInputs, figures,
                 examples);
  }
}

std::string DescribeFigures(const TruthFigures& f) {
  std::ostringstream out;
  const auto figures = [&out](const char* view, const FigureCounts& c) {
    out << "  " << view << ": " << c.figures << " figures, " << c.outsideRange
        << " outside their range (" << c.outsideRangeUnderRunning
        << " under a running timer), " << c.offUnmarked
        << " off by more than 5 % and 1 ms unmarked ("
        << c.offUnmarkedUnderRunning << " under a running timer), " << c.unknown
        << " unknown; by calls of 0 ticks alone " << c.outsideRangeByZeroTicks
        << " outside, " << c.offUnmarkedByZeroTicks << " off unmarked\n";
  };
  const auto reading = [&out](const char* what, const ReadingCounts& c) {
    out << "  " << what << ": " << c.blocks << " blocks, " << c.exact
        << " read exactly, " << c.otherMark
        << " by the other decimal mark, marked, " << c.misread << " misread, "
        << c.misreadWithoutNamingWarning
        << " of them with no warning naming the line\n";
  };
  out << f.runs << " runs, " << f.files << " files, " << f.blocks << " blocks, "
      << f.failures << " failures\n";
  figures("show, each listed entry", f.showEntries);
  figures("summary --by path", f.byPath);
  figures("summary --by name", f.byName);
  figures("statistics over inputs, --by path", f.byPathOverInputs);
  figures("statistics over inputs, --by name", f.byNameOverInputs);
  out << "  summary --by path by the host's locale:";
  for (std::size_t l = 0; l < f.byPathPerLocale.size(); ++l) {
    const FigureCounts& c = f.byPathPerLocale[l];
    // The separator goes before each locale but the first, so the list ends without one.
    out << (l > 0 ? ";" : "") << " "
        << kiv::test_support::LocaleName(
               static_cast<kiv::test_support::HostLocale>(l))
        << " " << c.figures << " figures, " << c.outsideRange << " outside, "
        << c.offUnmarked << " off unmarked, " << c.unknown << " unknown";
  }
  out << "\n";
  figures("mid-run blocks alone, --by path", f.aloneByPath);
  figures("mid-run blocks alone, --by name", f.aloneByName);
  figures("mid-run blocks alone, statistics over inputs", f.aloneOverInputs);
  out << "  finished classic-locale files: " << f.finishedClassicFiles
      << ", with a warning " << f.finishedClassicFilesWarned << " ("
      << f.finishedClassicWarningLines << " warning lines)\n";
  out << "  finished classic-locale blocks of any file: "
      << f.finishedClassicBlocks << ", with a warning from show --block "
      << f.finishedClassicBlocksWarned << "\n";
  reading("finished blocks in their file", f.finished);
  reading("mid-run blocks followed by a later block, in their file",
          f.midRunInFile);
  reading("the same blocks read alone", f.midRunAlone);
  reading(
      "mid-run blocks no later block settles (the file's last, or "
      "cleared by their report)",
      f.unsettledMidRun);
  return out.str();
}

// Ends each example with a newline; with none kept the text is empty.
std::string DescribeExamples(const TruthFigures& figures) {
  std::string text;
  for (const std::string& example : figures.examples) text += example + "\n";
  return text;
}

}  // namespace kivreport::test_support
