// Differential test: every report that the model-based property test makes
// the library write is read back by the tool's parser and compared with the
// model's tree: the same lines, names, depths and values, and the same
// parents wherever the text leaves only one reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/call_sequence.h"
#include "model/model_runner.h"
#include "model/reference_model.h"
#include "read/report_parser.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using kiv::model::Call;
using kiv::model::CallKind;
using kiv::model::ModelState;

// One line of a listing as the model wrote it, or as the parser read it.
struct ListedLine {
  std::int32_t depth;
  std::string name;
  double seconds;
  // Index in the list of the line's listed parent; -1 at the top or under a
  // running timer.
  std::int32_t parent;
  bool unaccounted;
  bool underRunning;
  // Line in the file of a timer's line that the parser read; 0 otherwise
  // (the model does not keep the line of an "Unaccounted" line).
  std::uint64_t fileLine = 0;
  // The parser could not read the value for certain ("2.981" in a block
  // where nothing tells whether '.' groups thousands) and said so.
  bool unreadable = false;
  bool operator==(const ListedLine& o) const {
    // An "Unaccounted" line whose value cannot be read stays an entry, and
    // a blank line before it may be a left-out timer's.
    const bool eitherUnaccounted =
        unreadable && (name == "Unaccounted" || name == " Unaccounted") &&
        (o.name == "Unaccounted" || o.name == " Unaccounted");
    return depth == o.depth && (name == o.name || eitherUnaccounted) &&
           (seconds == o.seconds || unreadable || o.unreadable);
  }
};

struct ExpectedBlock {
  std::string title;
  std::vector<ListedLine> lines;
  bool running = false;
  // A parent's stopped children sum to more than it: only a clock that
  // jumped does that, and the listing rules no longer tell the tree.
  bool valuesDoNotAddUp = false;
};

// A value as the listing writes it and the parser reads it back.
double AsWritten(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", seconds);
  return std::strtod(text, nullptr);
}

// The lines a report of `state`'s tree holds, in the order written.
ExpectedBlock ExpectedListing(const ModelState& state, const char* title) {
  ExpectedBlock block;
  block.title = title != nullptr ? title : "";
  const std::size_t n = state.nodes.size();
  std::vector<std::vector<std::size_t>> children(n);
  std::vector<std::int32_t> depth(n, 0);
  for (std::size_t i = 1; i < n; ++i) {
    const auto parent = static_cast<std::size_t>(state.nodes[i].parent);
    children[parent].push_back(i);
    depth[i] = depth[parent] + 1;
  }
  // Pre-order with an explicit stack; u-lines after a node's subtree.
  struct Frame {
    std::size_t node;
    std::size_t next;
    std::int32_t line;  // the node's listed line, or its nearest listed
                        // ancestor's when it has none
    bool running;
    // A stopped timer without a line lies between the node and `line`.
    bool stoppedGap;
  };
  std::vector<Frame> frames{{0, 0, -1, false, false}};
  bool blank = false;
  while (!frames.empty()) {
    Frame& top = frames.back();
    const kiv::model::ModelNode& node = state.nodes[top.node];
    if (top.next < children[top.node].size()) {
      const std::size_t child = children[top.node][top.next++];
      const kiv::model::ModelNode& c = state.nodes[child];
      std::string written = c.name;
      if (!written.empty() && written[0] == ' ') {
        written.erase(0, 1);
        blank = true;
      }
      const double seconds = kiv::model::ModelSeconds(c);
      std::int32_t line = top.line;
      bool running = top.running;
      bool stoppedGap = top.stoppedGap;
      if (seconds > 0.001) {
        // Under a stopped timer of 1 ms or less: only a clock that jumped
        // gives that.
        if (stoppedGap) block.valuesDoNotAddUp = true;
        stoppedGap = false;
        // The parser puts the first space back after any blank line.
        block.lines.push_back({depth[child], (blank ? " " : "") + written,
                               AsWritten(seconds), top.line, false, top.running});
        line = static_cast<std::int32_t>(block.lines.size() - 1);
        running = false;
        blank = false;
      } else if (!children[child].empty()) {
        // A timer stopped at tick 0 reads as running; only one that is
        // open is.
        const bool open =
            std::find(state.open.begin(), state.open.end(),
                      static_cast<int>(child)) != state.open.end();
        running = running || open;
        if (open) block.running = true;
        stoppedGap = stoppedGap || !open;
      }
      frames.push_back({child, 0, line, running, stoppedGap});
      continue;
    }
    double sum = 0.0, listed = 0.0;
    for (std::size_t child : children[top.node]) {
      const double seconds = kiv::model::ModelSeconds(state.nodes[child]);
      sum += seconds;
      if (seconds > 0.001) listed += seconds;
      // A negative time: the ticks wrapped.
      if (seconds < 0.0) block.valuesDoNotAddUp = true;
    }
    const double own = top.node == 0 ? 0.0 : kiv::model::ModelSeconds(node);
    if (top.node != 0 && own > 0.001 && listed > own + 1e-6) {
      block.valuesDoNotAddUp = true;
    }
    if (sum > 0.001 && own - sum > 0.001) {
      block.lines.push_back({depth[top.node] + 1, "Unaccounted",
                             AsWritten(own - sum), top.line, true, false});
      blank = false;
    }
    frames.pop_back();
  }
  return block;
}

// The lines of a parsed block in the order the writer put them out.
std::vector<ListedLine> ReadListing(const Block& block) {
  std::vector<ListedLine> lines;
  std::vector<std::int32_t> lineOf(block.entries.size(), -1);
  std::vector<bool> running(block.entries.size(), false);
  std::vector<std::size_t> open;
  auto close = [&](std::size_t index) {
    const Entry& entry = block.entries[index];
    if (entry.unaccounted > 0.0) {
      lines.push_back({entry.depth + 1, "Unaccounted", entry.unaccounted,
                       lineOf[index], true, false});
    }
  };
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    while (!open.empty() &&
           static_cast<std::int32_t>(open.back()) != entry.parent) {
      close(open.back());
      open.pop_back();
    }
    const std::int32_t parentLine =
        entry.parent < 0 ? -1 : lineOf[static_cast<std::size_t>(entry.parent)];
    const bool underRunning =
        entry.parent >= 0 && running[static_cast<std::size_t>(entry.parent)];
    if (IsListed(entry)) {
      lines.push_back({entry.depth, std::string(entry.name), entry.seconds,
                       parentLine, false, underRunning, entry.line,
                       entry.unreadable});
      lineOf[i] = static_cast<std::int32_t>(lines.size() - 1);
    } else {
      lineOf[i] = parentLine;
      running[i] = entry.kind == EntryKind::kRunning || underRunning;
    }
    open.push_back(i);
  }
  while (!open.empty()) {
    close(open.back());
    open.pop_back();
  }
  return lines;
}

std::string Describe(const std::vector<ListedLine>& lines) {
  std::ostringstream out;
  for (const ListedLine& line : lines) {
    out << std::string(2 * static_cast<std::size_t>(line.depth), ' ');
    for (char c : line.name) {
      if (c == '\n') {
        out << "\\n";
      } else {
        out << c;
      }
    }
    out << ": " << line.seconds << (line.unaccounted ? " (u)" : "")
        << " parent " << line.parent << (line.underRunning ? " running" : "")
        << "\n";
  }
  return out.str();
}

// What the comparison of many blocks found.
struct RoundTripCounts {
  std::size_t blocks = 0, running = 0, exact = 0, doubtful = 0, jumped = 0;
  // Blocks written while timers ran that are not read exactly, and those of
  // them with no warning on the first line read otherwise.
  std::size_t runningMisread = 0, runningMisreadSilently = 0;
  // Of those, the ones with no warning about the reading at all.
  std::size_t runningMisreadUnwarned = 0;
  // Blocks written while timers ran whose text shows none, read as if every
  // timer had stopped, and not as they were.
  std::size_t runningReadAsFinished = 0;
  // Of those, the last blocks of their files, which no later block settles.
  std::size_t runningReadAsFinishedLast = 0;
  int failures = 0;
};

// True when `warning` names `line`: it stands on it, says "line N" or
// "line M and the lines after it" for an M up to N.
bool NamesLine(const Diagnostic& warning, std::uint64_t line) {
  if (warning.line == line) return true;
  const std::string after = " and the lines after it";
  for (std::size_t at = warning.message.find(after); at != std::string::npos;
       at = warning.message.find(after, at + 1)) {
    std::size_t digits = at;
    while (digits > 0 && warning.message[digits - 1] >= '0' &&
           warning.message[digits - 1] <= '9') {
      --digits;
    }
    if (digits < at && digits >= 5 &&
        warning.message.compare(digits - 5, 5, "line ") == 0 &&
        std::stoull(warning.message.substr(digits, at - digits)) <= line) {
      return true;
    }
  }
  const std::string said = "line " + std::to_string(line);
  for (std::size_t at = warning.message.find(said); at != std::string::npos;
       at = warning.message.find(said, at + 1)) {
    const std::size_t end = at + said.size();
    if (end == warning.message.size() ||
        warning.message[end] < '0' || warning.message[end] > '9') {
      return true;
    }
  }
  return false;
}

// Runs `calls` on the library and the model and compares every report that
// the library wrote with the model's tree. A block read otherwise than the
// model built it must carry a warning that names the first line read
// otherwise. With `countRunning`, blocks written while timers ran are
// only counted (and the first few read silently otherwise shown): the caller
// bounds them.
void CheckCalls(kiv::model::ModelRunner& runner, const std::vector<Call>& calls,
                std::uint64_t seed, bool countRunning,
                RoundTripCounts& counts) {
  runner.Reset();
  std::vector<ExpectedBlock> expected[kiv::model::kWritableFiles];
  for (const Call& call : calls) {
    ModelState before = runner.model();
    const std::string difference = runner.Step(call);
    ASSERT_EQ(difference, "") << "seed " << seed;
    if (!before.present) {
      // The report builds the registry, which records when the variable
      // is present.
      before.enabled = before.environmentPresent;
      before.nodes = {kiv::model::ModelNode{"__Root__", 0, 0, -1}};
    }
    if (call.kind == CallKind::kReport &&
        call.file < kiv::model::kWritableFiles && before.enabled) {
      expected[call.file].push_back(
          ExpectedListing(before, kiv::model::TitleFor(call)));
    }
  }
  for (int file = 0; file < kiv::model::kWritableFiles; ++file) {
    if (expected[file].empty()) continue;
    const std::string path = runner.TargetPath(file);
    const std::string text = kiv::test_support::ReadFileBytes(path);
    Warnings warnings;
    const ParsedReport report = ParseReport(text, path, warnings);
    const std::string where = "seed " + std::to_string(seed) +
                              " (KIVTIMING_SEED=" + std::to_string(seed) +
                              ") file " + std::to_string(file);
    if (report.error) {
      ++counts.failures;
      ADD_FAILURE() << where << ": " << FormatDiagnostic(*report.error);
      continue;
    }
    ASSERT_EQ(report.blocks.size(), expected[file].size()) << where;
    for (std::size_t b = 0; b < report.blocks.size(); ++b) {
      const Block& block = report.blocks[b];
      const ExpectedBlock& want = expected[file][b];
      const std::vector<ListedLine> got = ReadListing(block);
      ++counts.blocks;
      if (want.running) ++counts.running;
      if (want.valuesDoNotAddUp) ++counts.jumped;
      bool linesMatch = got == want.lines;
      if (!linesMatch && want.valuesDoNotAddUp &&
          got.size() == want.lines.size()) {
        // Where the values do not add up, an "Unaccounted" line after the
        // blank line of a left-out timer may read as a timer " Unaccounted".
        linesMatch = true;
        for (std::size_t i = 0; i < got.size(); ++i) {
          const std::string name =
              got[i].name == " Unaccounted" ? "Unaccounted" : got[i].name;
          linesMatch = linesMatch && got[i].depth == want.lines[i].depth &&
                       name == want.lines[i].name &&
                       (got[i].seconds == want.lines[i].seconds ||
                        got[i].unreadable);
        }
      }
      std::size_t firstOtherwise = got.size();
      for (std::size_t i = 0; linesMatch && i < got.size(); ++i) {
        // An "Unaccounted" line whose value cannot be read stays an entry
        // of its own, whichever it was.
        const bool eitherUnaccounted =
            got[i].unreadable &&
            (got[i].name == "Unaccounted" || got[i].name == " Unaccounted");
        if (got[i].parent != want.lines[i].parent ||
            got[i].underRunning != want.lines[i].underRunning ||
            (got[i].unaccounted != want.lines[i].unaccounted &&
             !eitherUnaccounted)) {
          firstOtherwise = i;
          break;
        }
      }
      const bool treeMatches = linesMatch && firstOtherwise == got.size();
      bool warned = false, warnedAtAll = false;
      for (const Diagnostic& d : warnings) {
        if (d.line >= block.line &&
            (b + 1 == report.blocks.size() ||
             d.line < report.blocks[b + 1].line) &&
            (d.concern == Concern::kTwoReadings ||
             d.concern == Concern::kRunningTimers ||
             d.concern == Concern::kValuesDoNotAddUp)) {
          warnedAtAll = true;
        }
        if (d.line >= block.line &&
            (b + 1 == report.blocks.size() ||
             d.line < report.blocks[b + 1].line) &&
            (d.concern == Concern::kTwoReadings ||
             d.concern == Concern::kRunningTimers ||
             d.concern == Concern::kValuesDoNotAddUp) &&
            (treeMatches || !linesMatch ||
             got[firstOtherwise].fileLine == 0 ||
             NamesLine(d, got[firstOtherwise].fileLine))) {
          warned = true;
        }
      }
      if (treeMatches) ++counts.exact;
      if (warned) ++counts.doubtful;
      // A block whose text shows no running timer is read with every
      // listed timer stopped: where timers did run and held its last
      // lines, nothing in the block tells, and only a later block of the
      // file can.
      const bool readAsFinished =
          want.running && !treeMatches && linesMatch &&
          !block.writtenWhileRunning && !warned;
      if (readAsFinished) {
        ++counts.runningReadAsFinished;
        if (b + 1 == report.blocks.size()) ++counts.runningReadAsFinishedLast;
        continue;
      }
      if (want.running && !treeMatches) {
        ++counts.runningMisread;
        if (!warned) ++counts.runningMisreadSilently;
        if (!warnedAtAll) ++counts.runningMisreadUnwarned;
      }
      // Blocks with running timers are counted, and the first few misread
      // silently shown, by the test that sets a bound on them.
      const bool counted = countRunning && want.running;
      if (block.title != want.title || !linesMatch ||
          (!treeMatches && !warned && !want.valuesDoNotAddUp &&
           (!counted || counts.runningMisreadSilently <= 3))) {
        if (!counted || !linesMatch) ++counts.failures;
        std::string said;
        for (const Diagnostic& d : warnings) said += FormatDiagnostic(d) + "\n";
        ADD_FAILURE() << where << " block " << b + 1 << " title '"
                      << want.title << "', read '" << block.title
                      << "', lines " << (linesMatch ? "match" : "differ")
                      << ":\n" << said << "--- parsed\n"
                      << Describe(got) << "--- model\n"
                      << Describe(want.lines) << "---\n" << text << "---\n"
                      << kiv::model::Describe(calls, calls.size());
        break;
      }
    }
  }
}

// Checks the calls that `generate` makes of each seed from `first` to
// `last`, or of the one seed KIVTIMING_SEED names, up to the third failure.
template <typename Generate>
RoundTripCounts CheckSeeds(const std::string& folder, std::uint64_t first,
                           std::uint64_t last, bool countRunning,
                           Generate generate) {
  if (const char* only = std::getenv("KIVTIMING_SEED")) {
    first = last = std::strtoull(only, nullptr, 10);
  }
  std::filesystem::create_directory(folder);
  kiv::model::ModelRunner runner(folder);
  RoundTripCounts counts;
  for (std::uint64_t seed = first; seed <= last && counts.failures < 3;
       ++seed) {
    CheckCalls(runner, generate(seed), seed, countRunning, counts);
  }
  return counts;
}

class ModelRoundTrip : public kiv::test_support::RegistryTest {};

TEST_F(ModelRoundTrip, TheParserReadsEveryReportTheLibraryWrites) {
  const RoundTripCounts counts =
      CheckSeeds(ReportPath("files"), 1, 2500, false, [](std::uint64_t seed) {
        kiv::model::SeededChoices choices(seed);
        std::vector<Call> calls;
        // The library writes only its own layout; the seam that switches
        // the model to the others is left out.
        for (const Call& call : kiv::model::GenerateCalls(choices, 200)) {
          if (call.kind != CallKind::kSetLayout) calls.push_back(call);
        }
        return calls;
      });
  std::printf("blocks %zu, with running timers %zu, with a clock that "
              "jumped %zu, read exactly %zu, with a warning about the "
              "reading %zu, with running timers read otherwise %zu, "
              "with running timers that the text does not show read as "
              "finished %zu\n",
              counts.blocks, counts.running, counts.jumped, counts.exact,
              counts.doubtful, counts.runningMisread,
              counts.runningReadAsFinished);
}

// A host's call tree: timers of a few plain names (siblings often share
// one, as the steps of a loop do) opened and closed in order, 0 to 45 ms
// between calls, and reports at random moments, mostly while timers run.
std::vector<Call> CallTreeWithReports(std::uint64_t seed) {
  kiv::model::SeededChoices choices(seed);
  constexpr int kNames[] = {6, 7, 8, 12};  // "Solve", "solve", "SOLVE", long
  std::vector<Call> calls;
  Call call;
  call.kind = CallKind::kStartTiming;
  calls.push_back(call);
  int open = 0;
  for (int step = 0; step < 90; ++step) {
    const std::uint32_t pick = choices.Pick(20);
    call = Call();
    if (pick < 7 && open < 5) {
      call.kind = CallKind::kStartTimer;
      call.text = kNames[choices.Pick(4)];
      ++open;
    } else if (pick < 13 && open > 0) {
      call.kind = CallKind::kStopTimer;
      call.text = kiv::model::kInnermostName;
      --open;
    } else if (pick < 18) {
      call.kind = CallKind::kAdvanceTicks;
      call.ticks = static_cast<std::int32_t>(choices.Pick(46));
    } else {
      call.kind = CallKind::kReport;
      call.text = 1;
      call.file = 0;
    }
    calls.push_back(call);
  }
  return calls;
}

TEST_F(ModelRoundTrip, ReportsTakenWhileTimersRunAreReadRightOrWarnedAbout) {
  const RoundTripCounts counts =
      CheckSeeds(ReportPath("files"), 1, 300, true, CallTreeWithReports);
  std::printf("blocks %zu, written while timers ran %zu, of them read "
              "otherwise %zu, with no warning naming the line %zu, with no "
              "warning at all %zu, read as finished where the text shows no "
              "running timer %zu (the last of their files %zu)\n",
              counts.blocks, counts.running, counts.runningMisread,
              counts.runningMisreadSilently, counts.runningMisreadUnwarned,
              counts.runningReadAsFinished, counts.runningReadAsFinishedLast);
  EXPECT_EQ(counts.runningMisreadSilently, 0u);
  EXPECT_LE(counts.runningMisread * 20, counts.running)
      << "more than 5 % of the blocks written while timers ran are read "
         "otherwise";
}

}  // namespace
}  // namespace kivreport
