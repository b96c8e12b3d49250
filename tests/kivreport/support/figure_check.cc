// Figures against the truth: each one inside its range, and marked where it
// is off.
#include "kivreport/support/figure_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "kivreport/support/command_runner.h"

namespace kivreport::test_support {
namespace {

using kiv::test_support::HostRun;
using kiv::test_support::TrueBlock;
using kiv::test_support::TrueListing;
using nlohmann::json;

// A figure is off when it misses the truth by more than both of these, the
// share taken of the larger of the two, as the marks take it of the figure.
constexpr double kOffSeconds = 0.001;
constexpr double kOffShare = 0.05;
// Slack for sums of seconds added in doubles.
constexpr double kSlack = 1e-7;

std::string JoinPath(const std::vector<std::string>& path) {
  std::string joined;
  for (const std::string& name : path) {
    joined += (joined.empty() ? "" : "/") + name;
  }
  return joined;
}

// A bound of a figure: the figure itself where the output gives none (a
// point), `open` where it gives null.
double Bound(const json& row, const char* key, double figure, double open) {
  if (!row.contains(key)) return figure;
  const json& value = row[key];
  return value.is_null() ? open : value.get<double>();
}

// The same for the figure of input `at` in an array of them.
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
  const bool underRunning =
      where.find(kiv::test_support::kRunningTimerName) != std::string::npos;
  if (truth < lower - kSlack || truth > upper + kSlack) {
    ++counts.outsideRange;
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
    if (underRunning) ++counts.offUnmarkedUnderRunning;
    examples.Add("off unmarked, " + view +
                     (underRunning ? ", under a running timer" : ""),
                 text.str());
  }
}

// The statistic `p` (0 to 1) of sorted `values` by linear interpolation at
// rank (n - 1) p, as the summary takes it.
double Percentile(const std::vector<double>& values, double p) {
  const double rank = static_cast<double>(values.size() - 1) * p;
  const auto low = static_cast<std::size_t>(rank);
  const std::size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (rank - std::floor(rank)) * (values[high] - values[low]);
}

// The statistics over inputs of a row (`over`) that carry a range, against
// the same statistics of the inputs' truths. Their marks are not held
// against them: the row's marks speak of its total.
void CountStatistics(FigureCounts& counts, Examples& examples,
                     const std::string& view, const std::string& label,
                     const json& over, std::vector<double> truths) {
  if (truths.empty() || !over.contains("lower") || !over.contains("upper")) {
    return;
  }
  std::sort(truths.begin(), truths.end());
  double sum = 0.0;
  for (double t : truths) sum += t;
  const struct {
    const char* key;
    double truth;
  } statistics[] = {
      {"min", truths.front()},
      {"max", truths.back()},
      {"mean", sum / static_cast<double>(truths.size())},
      {"median", Percentile(truths, 0.5)},
      {"p90", Percentile(truths, 0.9)},
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& statistic : statistics) {
    if (!over.contains(statistic.key)) continue;
    const json& figure = over[statistic.key];
    const double value = figure.is_number() ? figure.get<double>() : 0.0;
    CountFigure(counts, examples, view + " over inputs",
                label + " " + statistic.key + " over inputs", figure,
                Bound(over["lower"], statistic.key, value, 0.0),
                Bound(over["upper"], statistic.key, value, inf), true, true,
                statistic.truth);
  }
}

// One row for the rows of `group`, whose paths read the same once each run
// of running timers' placeholders is taken as one: their figures and ends
// summed per input and over all inputs (an open upper end stays open), a
// mark where any has it. Their statistics over inputs cannot be summed and
// are left out.
json MergeRows(const std::vector<const json*>& group) {
  if (group.size() == 1) return *group.front();
  json merged = *group.front();
  merged.erase("over_inputs");
  const auto sumOf = [&group](const char* key) {
    json sum = nullptr;
    bool open = false;
    for (const json* row : group) {
      if (!row->contains(key)) return json();
      const json& value = (*row)[key];
      if (value.is_null()) {
        open = true;
      } else {
        sum = (sum.is_null() ? 0.0 : sum.get<double>()) + value.get<double>();
      }
    }
    return open && std::string(key) == "upper" ? json(nullptr) : sum;
  };
  for (const char* key : {"total", "lower", "upper"}) {
    if (merged.contains(key)) merged[key] = sumOf(key);
  }
  for (const char* key : {"may_be_low", "may_be_high"}) {
    bool any = false;
    for (const json* row : group) any = any || Flag(*row, key);
    if (merged.contains(key)) merged[key] = any;
  }
  const std::size_t inputs = merged["per_input"].size();
  for (std::size_t at = 0; at < inputs; ++at) {
    json figure = nullptr, lower = nullptr, upper = nullptr;
    bool low = false, high = false, openUpper = false;
    for (const json* row : group) {
      const json& value = (*row)["per_input"][at];
      if (!value.is_null()) {
        figure = (figure.is_null() ? 0.0 : figure.get<double>()) +
                 value.get<double>();
      }
      // A null upper end: the row's parent is not in the input, or (with
      // its figure) the end is open.
      if (row->contains("per_input_upper")) {
        const json& end = (*row)["per_input_upper"][at];
        if (!end.is_null()) {
          upper =
              (upper.is_null() ? 0.0 : upper.get<double>()) + end.get<double>();
        } else if (!value.is_null()) {
          openUpper = true;
        }
      }
      if (row->contains("per_input_lower")) {
        const json& end = (*row)["per_input_lower"][at];
        if (!end.is_null()) {
          lower =
              (lower.is_null() ? 0.0 : lower.get<double>()) + end.get<double>();
        }
      }
      low = low || FlagAt(*row, "per_input_may_be_low", at);
      high = high || FlagAt(*row, "per_input_may_be_high", at);
    }
    merged["per_input"][at] = figure;
    if (merged.contains("per_input_upper")) {
      merged["per_input_upper"][at] = openUpper ? json(nullptr) : upper;
    }
    if (merged.contains("per_input_lower")) {
      merged["per_input_lower"][at] = lower.is_null() ? json(0.0) : lower;
    }
    if (merged.contains("per_input_may_be_low")) {
      merged["per_input_may_be_low"][at] = low;
    }
    if (merged.contains("per_input_may_be_high")) {
      merged["per_input_may_be_high"][at] = high;
    }
  }
  return merged;
}

}  // namespace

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
    if (path.front() == kiv::test_support::kRunningTimerName) {
      truth.namesUnderRunning.insert(path.back());
    }
  }
  return truth;
}

void CheckSummary(const std::string& view, const std::string& runName,
                  const std::vector<std::string>& paths,
                  const std::vector<std::vector<BlockTruth>>& truths,
                  bool byName, FigureCounts& counts, FigureCounts& statistics,
                  TruthFigures& figures, Examples& examples) {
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
  // The listed timers' rows, those by path grouped by the path a reader
  // can know (CollapseRunning()).
  std::vector<std::vector<const json*>> groups;
  std::map<std::vector<std::string>, std::size_t> groupOf;
  for (const json& row : summary["rows"]) {
    if (row["kind"] != "timer") continue;
    if (byName) {
      groups.push_back({&row});
      continue;
    }
    const auto found = groupOf.try_emplace(
        CollapseRunning(row["path"].get<std::vector<std::string>>()),
        groups.size());
    if (found.second) groups.emplace_back();
    groups[found.first->second].push_back(&row);
  }
  for (const std::vector<const json*>& group : groups) {
    const json row = MergeRows(group);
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
    std::string label =
        runName + (byName ? " name " + name : " path " + JoinPath(path));
    for (const BlockTruth* input : inputs) {
      if (byName && input->namesUnderRunning.count(name) > 0) {
        label += " [some under a " +
                 std::string(kiv::test_support::kRunningTimerName) + "]";
        break;
      }
    }
    double total = 0.0;
    // The truths of the inputs that the statistics over inputs cover: those
    // that give the row a range (the ones holding its parent).
    std::vector<double> covered;
    for (std::size_t at = 0; at < inputs.size(); ++at) {
      const double truth = truthIn(*inputs[at]);
      total += truth;
      if (row.contains("per_input_upper") &&
          !row["per_input_upper"][at].is_null()) {
        covered.push_back(truth);
      }
      // An input without the path gives it a range when it holds the parent
      // (its hidden time may hold the path): the figure is then 0.
      const bool listed =
          row.contains("per_input") && !row["per_input"][at].is_null();
      const bool ranged = row.contains("per_input_upper") &&
                          !row["per_input_upper"][at].is_null();
      if (!listed && !ranged) continue;
      const json figure = listed ? row["per_input"][at] : json(0.0);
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
    if (row.contains("over_inputs")) {
      CountStatistics(statistics, examples, view, label, row["over_inputs"],
                      covered);
    }
  }
}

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

}  // namespace kivreport::test_support
