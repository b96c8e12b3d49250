// The comparison of kivreport's figures and trees with a run's truth.
#include "kivreport/support/truth_check.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "kivreport/support/command_runner.h"
#include "support/true_listing.h"

namespace kivreport::test_support {
namespace {

using kiv::test_support::HostLocale;
using kiv::test_support::HostRun;
using kiv::test_support::TrueBlock;
using kiv::test_support::TrueFile;
using kiv::test_support::TrueListing;
using nlohmann::json;

// A figure is off when it misses the truth by more than both of these, the
// share taken of the larger of the two, as the marks take it of the figure.
constexpr double kOffSeconds = 0.001;
constexpr double kOffShare = 0.05;
// Slack for sums of seconds added in doubles.
constexpr double kSlack = 1e-7;
// Examples kept of each kind of fault.
constexpr std::size_t kExamplesPerKind = 4;

class Examples {
 public:
  explicit Examples(TruthFigures& figures) : figures_(figures) {}
  void Add(const std::string& kind, const std::string& text) {
    if (figures_.examplesOfKind[kind]++ < kExamplesPerKind) {
      figures_.examples.push_back(kind + ": " + text);
    }
  }

 private:
  TruthFigures& figures_;
};

std::string RunName(const HostRun& run) {
  return run.program + " seed " + std::to_string(run.seed) + " (" +
         kiv::test_support::LocaleName(run.locale) + ")";
}

std::string JoinPath(const std::vector<std::string>& path) {
  std::string joined;
  for (const std::string& name : path) {
    joined += (joined.empty() ? "" : "/") + name;
  }
  return joined;
}

// `path` with each run of running timers' placeholders as one: the text
// gives a running timer no line, so a reader cannot tell one from several
// nested.
std::vector<std::string> CollapseRunning(const std::vector<std::string>& path) {
  std::vector<std::string> collapsed;
  for (const std::string& name : path) {
    if (name == kiv::test_support::kRunningTimerName && !collapsed.empty() &&
        collapsed.back() == name) {
      continue;
    }
    collapsed.push_back(name);
  }
  return collapsed;
}

// The true seconds per path and per name of one block; only stopped timers
// count, listed or not.
struct BlockTruth {
  std::map<std::vector<std::string>, double> byPath;
  std::map<std::string, double> byName;
};

BlockTruth TruthOf(const TrueBlock& block, const TrueListing& listing) {
  BlockTruth truth;
  for (std::size_t i = 0; i < block.timers.size(); ++i) {
    if (block.timers[i].running()) continue;
    const double seconds = static_cast<double>(block.TrueMicroseconds(i)) / 1e6;
    const std::vector<std::string> path = CollapseRunning(listing.path[i]);
    truth.byPath[path] += seconds;
    // The by-name total counts a timer only where no timer above it has the
    // same name.
    bool outermost = true;
    for (std::size_t d = 0; d + 1 < path.size(); ++d) {
      outermost = outermost && path[d] != path.back();
    }
    if (outermost) truth.byName[path.back()] += seconds;
  }
  return truth;
}

double Bound(const json& row, const char* key, double figure, double open) {
  if (!row.contains(key)) return figure;
  const json& value = row[key];
  return value.is_null() ? open : value.get<double>();
}

double BoundAt(const json& row, const char* key, std::size_t at, double figure,
               double open) {
  if (!row.contains(key)) return figure;
  const json& value = row[key][at];
  return value.is_null() ? open : value.get<double>();
}

bool FlagAt(const json& row, const char* key, std::size_t at) {
  return row.contains(key) && row[key][at].is_boolean() && row[key][at];
}

bool Flag(const json& row, const char* key) {
  return row.contains(key) && row[key].is_boolean() && row[key];
}

// Counts one figure against the truth.
void CountFigure(FigureCounts& counts, Examples& examples,
                 const std::string& view, const std::string& where,
                 const json& figure, double lower, double upper, bool mayBeLow,
                 bool mayBeHigh, double truth) {
  ++counts.figures;
  if (figure.is_null()) {
    ++counts.unknown;
    return;
  }
  const double value = figure.get<double>();
  std::ostringstream text;
  text << where << ": figure " << value << " in [" << lower << ", " << upper
       << "], true " << truth;
  if (truth < lower - kSlack || truth > upper + kSlack) {
    ++counts.outsideRange;
    const bool underRunning =
        where.find(kiv::test_support::kRunningTimerName) != std::string::npos;
    if (underRunning) ++counts.outsideRangeUnderRunning;
    examples.Add("outside its range, " + view +
                     (underRunning ? ", under a running timer" : ""),
                 text.str());
  }
  const double off = std::fabs(value - truth);
  if (off > kOffSeconds + kSlack &&
      off > kOffShare * std::max(value, truth) + kSlack &&
      !(value < truth ? mayBeLow : mayBeHigh)) {
    ++counts.offUnmarked;
    examples.Add("off unmarked, " + view, text.str());
  }
}

// The figures of one summary view over every block of the files `paths`,
// whose blocks' truths are `truths`.
void CheckSummary(const std::string& view, const std::string& runName,
                  const std::vector<std::string>& paths,
                  const std::vector<std::vector<BlockTruth>>& truths,
                  bool byName, FigureCounts& counts, TruthFigures& figures,
                  Examples& examples) {
  std::vector<std::string> arguments{"summary"};
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  arguments.insert(arguments.end(), {"--block", "all", "--format", "json"});
  if (byName) arguments.insert(arguments.end(), {"--by", "name"});
  const CommandResult result = RunKivreport(arguments);
  if (result.status != 0) {
    ++figures.failures;
    examples.Add("summary failed", runName + ": " + result.err);
    return;
  }
  const json summary = json::parse(result.out);
  // Which truth each input of the summary stands for.
  std::vector<const BlockTruth*> inputs;
  for (const json& input : summary["inputs"]) {
    const std::string file = input["file"];
    const auto block = input["block"].get<std::size_t>();
    for (std::size_t f = 0; f < paths.size(); ++f) {
      if (paths[f] == file) inputs.push_back(&truths[f][block - 1]);
    }
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (const json& row : summary["rows"]) {
    if (row["kind"] != "timer") continue;
    std::vector<std::string> path;
    std::string name;
    if (byName) {
      name = row["name"];
    } else {
      path = CollapseRunning(row["path"].get<std::vector<std::string>>());
    }
    const auto truthIn = [&](const BlockTruth& truth) {
      if (byName) {
        const auto found = truth.byName.find(name);
        return found == truth.byName.end() ? 0.0 : found->second;
      }
      const auto found = truth.byPath.find(path);
      return found == truth.byPath.end() ? 0.0 : found->second;
    };
    const std::string label =
        runName + (byName ? " name " + name : " path " + JoinPath(path));
    double total = 0.0;
    for (std::size_t at = 0; at < inputs.size(); ++at) {
      const double truth = truthIn(*inputs[at]);
      total += truth;
      if (!row.contains("per_input") || row["per_input"][at].is_null()) {
        continue;
      }
      const json& figure = row["per_input"][at];
      const double value = figure.is_null() ? 0.0 : figure.get<double>();
      CountFigure(counts, examples, view,
                  label + " input " + std::to_string(at + 1), figure,
                  BoundAt(row, "per_input_lower", at, value, 0.0),
                  BoundAt(row, "per_input_upper", at, value, inf),
                  FlagAt(row, "per_input_may_be_low", at),
                  FlagAt(row, "per_input_may_be_high", at), truth);
    }
    const json& figure = row["total"];
    const double value = figure.is_null() ? 0.0 : figure.get<double>();
    CountFigure(counts, examples, view, label + " over all inputs", figure,
                Bound(row, "lower", value, 0.0),
                Bound(row, "upper", value, inf), Flag(row, "may_be_low"),
                Flag(row, "may_be_high"), total);
  }
}

// One timer entry of a tree that `show` read, in pre-order.
struct ReadEntry {
  std::string name;
  std::int32_t depth;
  json seconds;
  double unaccounted;
  // Index of the parent among the timer entries, or -1 at the top; -2 under
  // a running timer's placeholder, -3 under any other placeholder.
  std::int32_t parent;
  // True when a running timer's placeholder stands above: the nesting then
  // cannot show the entry's depth, as one placeholder may stand for several
  // running timers.
  bool underRunning;
  // The entry's object, for its range and marks.
  const json* node;
};

std::vector<ReadEntry> ReadEntries(const json& show) {
  std::vector<ReadEntry> entries;
  struct Frame {
    const json* node;
    std::int32_t depth;
    std::int32_t parent;
    bool underRunning;
  };
  std::vector<Frame> stack;
  const json& top = show["children"];
  for (auto it = top.rbegin(); it != top.rend(); ++it) {
    stack.push_back({&*it, 1, -1, false});
  }
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    const json& node = *frame.node;
    const std::string kind = node["kind"];
    std::int32_t parent = frame.parent;
    bool underRunning = frame.underRunning;
    if (kind == "timer") {
      entries.push_back({node["name"], frame.depth, node["seconds"],
                         node["unaccounted"].get<double>(), frame.parent,
                         frame.underRunning, &node});
      parent = static_cast<std::int32_t>(entries.size() - 1);
    } else if (kind == "running") {
      parent = -2;
      underRunning = true;
    } else if (kind == "unlisted") {
      parent = -3;
    } else {
      continue;
    }
    const json& children = node["children"];
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.push_back({&*it, frame.depth + 1, parent, underRunning});
    }
  }
  return entries;
}

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

// The listing line of the first timer read otherwise than the host ran it,
// or -1 when the whole tree reads exactly.
std::int32_t FirstLineReadOtherwise(const TrueBlock& block,
                                    const TrueListing& listing,
                                    const std::vector<ReadEntry>& read) {
  std::vector<std::int32_t> listed;
  std::vector<std::int32_t> listedIndex(block.timers.size(), -1);
  for (std::int32_t timer : listing.lineTimer) {
    if (timer < 0) continue;
    listedIndex[static_cast<std::size_t>(timer)] =
        static_cast<std::int32_t>(listed.size());
    listed.push_back(timer);
  }
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const auto timer = static_cast<std::size_t>(listed[i]);
    const std::int32_t line = listing.lineOf[timer];
    if (i >= read.size()) return line;
    const ReadEntry& got = read[i];
    const std::int32_t trueParent = block.timers[timer].parent;
    std::int32_t wantParent = -1;
    if (trueParent >= 0) {
      const auto p = static_cast<std::size_t>(trueParent);
      if (block.timers[p].running()) {
        wantParent = -2;
      } else {
        wantParent = listedIndex[p];
      }
    }
    const bool same =
        got.name == block.timers[timer].name &&
        (got.underRunning || got.depth == listing.depth[timer]) &&
        got.seconds.is_number() &&
        Near(got.seconds.get<double>(), block.ListedSeconds(timer)) &&
        Near(got.unaccounted, listing.unaccounted[timer]) &&
        got.parent == wantParent;
    if (!same) return line;
  }
  return read.size() > listed.size()
             ? static_cast<std::int32_t>(listing.lineTimer.size())
             : -1;
}

// True when `err` names line `line` of `path`: a warning stands on it
// ("path:line:"), says "line N", or names a run of lines that holds it
// ("from line M", "line M and the lines after it", M from `first` on).
bool NamesLine(const std::string& err, const std::string& path,
               std::uint64_t line, std::uint64_t first) {
  const std::string at = path + ":" + std::to_string(line) + ":";
  if (err.find(at) != std::string::npos) return true;
  static const std::string kLine = "line ";
  static const std::string kFrom = "from ";
  static const std::string kAfter = " and the lines after it";
  for (std::size_t found = err.find(kLine); found != std::string::npos;
       found = err.find(kLine, found + 1)) {
    std::size_t end = found + kLine.size();
    std::uint64_t named = 0;
    bool digits = false;
    while (end < err.size() && err[end] >= '0' && err[end] <= '9') {
      named = named * 10 + static_cast<std::uint64_t>(err[end] - '0');
      digits = true;
      ++end;
    }
    if (!digits) continue;
    if (named == line) return true;
    const bool run =
        err.compare(end, kAfter.size(), kAfter) == 0 ||
        (found >= kFrom.size() &&
         err.compare(found - kFrom.size(), kFrom.size(), kFrom) == 0);
    if (run && named >= first && named < line) return true;
  }
  return false;
}

std::size_t CountLines(const std::string& text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// The value of each listed timer that `show` gives, against the timer's own
// true time. The entries come in the order of the lines, whichever parent
// they were read under.
void CountEntryFigures(const HostRun& run, const std::string& path,
                       std::size_t number, const TrueBlock& block,
                       const TrueListing& listing,
                       const std::vector<ReadEntry>& read,
                       TruthFigures& figures, Examples& examples) {
  const double inf = std::numeric_limits<double>::infinity();
  std::size_t at = 0;
  for (std::int32_t timer : listing.lineTimer) {
    if (timer < 0) continue;
    if (at >= read.size()) return;
    const ReadEntry& got = read[at++];
    const auto t = static_cast<std::size_t>(timer);
    if (got.name != block.timers[t].name) return;
    const json& node = *got.node;
    const double value =
        got.seconds.is_number() ? got.seconds.get<double>() : 0.0;
    CountFigure(figures.showEntries, examples, "show",
                RunName(run) + " " + path + " block " + std::to_string(number) +
                    " line " + std::to_string(listing.lineOf[t] + 3) +
                    " (in the block) " + got.name,
                got.seconds, Bound(node, "lower", value, 0.0),
                Bound(node, "upper", value, inf), Flag(node, "may_be_low"),
                Flag(node, "may_be_high"),
                static_cast<double>(block.TrueMicroseconds(t)) / 1e6);
  }
}

// Reads block `number` of `path` (whose header is on line `header`) with
// `show` and counts how it reads; with `countEntries`, also each entry's
// figure. Returns the command's warnings.
std::string CheckReading(const HostRun& run, const std::string& path,
                         std::size_t number, std::uint64_t header,
                         const TrueBlock& block, const TrueListing& listing,
                         ReadingCounts& counts, TruthFigures& figures,
                         Examples& examples, const std::string& kind,
                         bool countEntries) {
  ++counts.blocks;
  const CommandResult result = RunKivreport(
      {"show", path, "--block", std::to_string(number), "--format", "json"});
  if (result.status != 0) {
    ++figures.failures;
    examples.Add("show failed", RunName(run) + ": " + result.err);
    return result.err;
  }
  const json show = json::parse(result.out);
  const std::vector<ReadEntry> read = ReadEntries(show);
  if (countEntries)
    CountEntryFigures(run, path, number, block, listing, read, figures,
                      examples);
  const std::int32_t otherwise = FirstLineReadOtherwise(block, listing, read);
  if (otherwise < 0) {
    ++counts.exact;
    return result.err;
  }
  ++counts.misread;
  const std::uint64_t line = header + 2 + static_cast<std::uint64_t>(otherwise);
  examples.Add(kind + " misread", RunName(run) + " " + path + " block " +
                                      std::to_string(number) + " line " +
                                      std::to_string(line));
  if (!NamesLine(result.err, path, line, header)) {
    ++counts.misreadWithoutNamingWarning;
    examples.Add(kind + " misread with no warning naming it",
                 RunName(run) + " " + path + " block " +
                     std::to_string(number) + " line " + std::to_string(line));
  }
  return result.err;
}

}  // namespace

void CheckRun(const HostRun& run, TruthFigures& figures) {
  Examples examples(figures);
  ++figures.runs;
  std::vector<std::vector<BlockTruth>> truths;
  // The mid-run blocks written to files of their own, with their truths.
  std::vector<std::string> alonePaths;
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
    bool finishedFile = true;
    bool warned = false;
    std::size_t warningLines = 0;
    std::uint64_t header = 1;
    for (std::size_t b = 0; b < file.blocks.size(); ++b) {
      const TrueBlock& block = file.blocks[b];
      const TrueListing listing = ListTrueBlock(block);
      truths.back().push_back(TruthOf(block, listing));
      const std::size_t listed = listing.lineTimer.size();
      // The layout the listing rules give: header, rule, listing, rule.
      const std::size_t rule = header + 1 + listed;
      if (rule >= lines.size() || lines[header].rfind("-", 0) != 0 ||
          lines[rule].rfind("=", 0) != 0) {
        ++figures.failures;
        examples.Add("layout", RunName(run) + " " + file.path + " block " +
                                   std::to_string(b + 1) +
                                   " is not where the listing rules put it");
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
      } else {
        finishedFile = false;
        err = CheckReading(
            run, file.path, b + 1, header, block, listing,
            settled ? figures.midRunInFile : figures.unsettledMidRun, figures,
            examples, settled ? "mid-run" : "unsettled", true);
        if (settled) {
          std::string alone;
          for (std::size_t l = header - 1; l < rule + 3; ++l) {
            alone += lines[l] + "\n";
          }
          const std::string path =
              file.path + ".block" + std::to_string(b + 1) + ".txt";
          WriteFile(path, alone);
          alonePaths.push_back(path);
          aloneTruths.push_back({truths.back().back()});
          CheckReading(run, path, 1, 1, block, listing, figures.midRunAlone,
                       figures, examples, "mid-run alone", false);
        }
      }
      warned = warned || !err.empty();
      warningLines += CountLines(err);
      header = rule + 4;
    }
    if (finishedFile && run.locale == HostLocale::kClassic) {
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
  const FigureCounts was = figures.byPath;
  CheckSummary("by path", name, paths, truths, false, figures.byPath, figures,
               examples);
  FigureCounts& locale =
      figures.byPathPerLocale[static_cast<std::size_t>(run.locale)];
  locale.figures += figures.byPath.figures - was.figures;
  locale.outsideRange += figures.byPath.outsideRange - was.outsideRange;
  locale.offUnmarked += figures.byPath.offUnmarked - was.offUnmarked;
  locale.unknown += figures.byPath.unknown - was.unknown;
  CheckSummary("by name", name, paths, truths, true, figures.byName, figures,
               examples);
  if (!alonePaths.empty()) {
    CheckSummary("alone by path", name, alonePaths, aloneTruths, false,
                 figures.aloneByPath, figures, examples);
    CheckSummary("alone by name", name, alonePaths, aloneTruths, true,
                 figures.aloneByName, figures, examples);
  }
}

std::string DescribeFigures(const TruthFigures& f) {
  std::ostringstream out;
  const auto figures = [&out](const char* view, const FigureCounts& c) {
    out << "  " << view << ": " << c.figures << " figures, " << c.outsideRange
        << " outside their range (" << c.outsideRangeUnderRunning
        << " under a running timer), " << c.offUnmarked
        << " off by more than 5 % and 1 ms unmarked, " << c.unknown
        << " unknown\n";
  };
  const auto reading = [&out](const char* what, const ReadingCounts& c) {
    out << "  " << what << ": " << c.blocks << " blocks, " << c.exact
        << " read exactly, " << c.misread << " misread, "
        << c.misreadWithoutNamingWarning
        << " of them with no warning naming the line\n";
  };
  out << f.runs << " runs, " << f.files << " files, " << f.blocks << " blocks, "
      << f.failures << " failures\n";
  figures("show, each listed entry", f.showEntries);
  figures("summary --by path", f.byPath);
  figures("summary --by name", f.byName);
  out << "  summary --by path by the host's locale:";
  for (std::size_t l = 0; l < f.byPathPerLocale.size(); ++l) {
    const FigureCounts& c = f.byPathPerLocale[l];
    out << (l > 0 ? ";" : "") << " "
        << kiv::test_support::LocaleName(
               static_cast<kiv::test_support::HostLocale>(l))
        << " " << c.figures << " figures, " << c.outsideRange << " outside, "
        << c.offUnmarked << " off unmarked, " << c.unknown << " unknown";
  }
  out << "\n";
  figures("mid-run blocks alone, --by path", f.aloneByPath);
  figures("mid-run blocks alone, --by name", f.aloneByName);
  out << "  finished classic-locale files: " << f.finishedClassicFiles
      << ", with a warning " << f.finishedClassicFilesWarned << " ("
      << f.finishedClassicWarningLines << " warning lines)\n";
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

std::string DescribeExamples(const TruthFigures& figures) {
  std::string text;
  for (const std::string& example : figures.examples) text += example + "\n";
  return text;
}

}  // namespace kivreport::test_support
