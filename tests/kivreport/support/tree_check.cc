// A block's tree as `show` reads it, line by line against the host's.
#include "kivreport/support/tree_check.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "kivreport/support/command_runner.h"
#include "kivreport/support/figure_check.h"
#include "kivreport/support/shown_entries.h"

namespace kivreport::test_support {
namespace {

using kiv::test_support::HostRun;
using kiv::test_support::TrueBlock;
using kiv::test_support::TrueListing;
using nlohmann::json;

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

// True when `shown` is `listed` read by the other decimal mark, and the
// entry `node` says that it may be high (a thousand times `listed`) or low
// (a thousandth).
bool MarkedOtherReading(const json& node, double shown, double listed) {
  return (Near(shown, listed * 1000.0) && node.value("may_be_high", false)) ||
         (Near(shown, listed / 1000.0) && node.value("may_be_low", false));
}

// The listing line of the first timer read otherwise than the host ran it,
// or -1 when the whole tree reads exactly. With `otherMark`, a value read
// by the other decimal mark reads exactly where its entry is marked.
std::int32_t FirstLineReadOtherwise(const TrueBlock& block,
                                    const TrueListing& listing,
                                    const std::vector<ReadEntry>& read,
                                    bool otherMark = false) {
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
    const auto value = [&](double shown, double written) {
      return Near(shown, written) ||
             (otherMark && MarkedOtherReading(*got.node, shown, written));
    };
    const bool same =
        got.name == block.timers[timer].name &&
        (got.underRunning || got.depth == listing.depth[timer]) &&
        got.seconds.is_number() &&
        value(got.seconds.get<double>(), block.ListedSeconds(timer)) &&
        value(got.unaccounted, listing.unaccounted[timer]) &&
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

}  // namespace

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
  const std::uint64_t line = header + 2 + static_cast<std::uint64_t>(otherwise);
  if (FirstLineReadOtherwise(block, listing, read, true) < 0 &&
      NamesLine(result.err, path, line, header)) {
    ++counts.otherMark;
    examples.Add(kind + " read by the other decimal mark",
                 RunName(run) + " " + path + " block " +
                     std::to_string(number) + " line " + std::to_string(line));
    return result.err;
  }
  ++counts.misread;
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

}  // namespace kivreport::test_support
