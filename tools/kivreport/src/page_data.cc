// Merging call paths over inputs and writing them as JSON.
#include "page_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "call_paths.h"
#include "json_text.h"
#include "show_formats.h"

namespace kivreport {
namespace {


// Merges the call paths of several blocks into one tree and writes it as a JSON summary.
// WritePageData() feeds each input to Merger::Add(), which matches paths by parent, name and
// listed state and keeps a total per input. Only after the last input are child totals summed and
// rows sorted by total. Parents are merged indices until output, where they become row numbers.
struct MergedPath {
  std::string_view name;
  std::int32_t parent = -1;
  bool listed = true;
  std::size_t count = 0;
  std::size_t files = 0;
  double total = 0.0;
  double min = 0.0;
  double max = 0.0;
  double childTotal = 0.0;
};

// The parent is a merged index, so equal names under different parents stay apart, and a
// placeholder never merges with a timer of the same name.
struct Key {
  std::int32_t parent;
  std::string_view name;
  bool listed;
  bool operator==(const Key& other) const {
    return parent == other.parent && listed == other.listed &&
           name == other.name;
  }
};
struct KeyHash {
  // A parent of -1 wraps to the largest size_t, which is well defined for unsigned arithmetic.
  std::size_t operator()(const Key& key) const {
    return std::hash<std::string_view>()(key.name) ^
           (static_cast<std::size_t>(key.parent) * 0x9e3779b97f4a7c15ULL +
            (key.listed ? 1 : 0));
  }
};

class Merger {
 public:
  explicit Merger(std::size_t inputs) : inputs_(inputs) {}

  void Add(std::size_t input, const CallPathTable& table) {
    // Maps this table's indices to merged ones. A parent must come before its children in the
    // table, or its slot would still read 0 when they look it up.
    std::vector<std::int32_t> merged(table.paths().size());
    for (std::size_t i = 0; i < table.paths().size(); ++i) {
      const CallPath& path = table.paths()[i];
      const std::int32_t parent =
          path.parent < 0 ? -1 : merged[static_cast<std::size_t>(path.parent)];
      const Key key{parent, path.name, path.listed};
      // The index offered is the one that push_back below gives the new path, so the two must stay
      // in step.
      auto [found, added] =
          index_.try_emplace(key, static_cast<std::int32_t>(paths_.size()));
      if (added) {
        MergedPath p;
        p.name = path.name;
        p.parent = parent;
        p.listed = path.listed;
        // Seeded from the first occurrence, as the default 0 would otherwise win every minimum.
        p.min = path.min;
        p.max = path.max;
        paths_.push_back(p);
        // Adds one row of cells, one per input, at -1 for absent, since 0 is a valid total. With 3
        // inputs, path 2 in input 1 is cell 2 * 3 + 1 = 7.
        perInput_.resize(paths_.size() * inputs_, -1.0);
      }
      const auto m = static_cast<std::size_t>(found->second);
      MergedPath& p = paths_[m];
      p.count += path.count;
      p.total += path.total;
      p.min = std::min(p.min, path.min);
      p.max = std::max(p.max, path.max);
      // Must run before the cell is written: a negative cell means this input has not counted yet,
      // so two paths of one table that merge count one file.
      if (perInput_[m * inputs_ + input] < 0.0) ++p.files;
      // The max drops the -1 marker, so a first total of 5 gives 5 and not 4.
      perInput_[m * inputs_ + input] =
          std::max(0.0, perInput_[m * inputs_ + input]) + path.total;
      merged[i] = found->second;
    }
  }

  std::vector<MergedPath>& paths() { return paths_; }
  // The path's total in `input`, or a negative number where it is absent.
  double PerInput(std::size_t path, std::size_t input) const {
    return perInput_[path * inputs_ + input];
  }

 private:
  std::size_t inputs_;
  std::vector<MergedPath> paths_;
  std::vector<double> perInput_;
  std::unordered_map<Key, std::int32_t, KeyHash> index_;
};

// Total minus the children's totals, never below 0. Both are sums of values
// written in whole milliseconds, so what is left below a nanosecond is the
// rounding of those sums, not time.
double SelfSeconds(const MergedPath& path) {
  // Totals of 0.3 against children of 0.1 and 0.2 leave about -5.6e-17, which rounds to zero here.
  const double self = std::round((path.total - path.childTotal) * 1e9) / 1e9;
  return std::max(0.0, self);
}

}  // namespace

void WritePageData(const std::vector<SummaryInput>& inputs, std::ostream& out) {
  Merger merger(inputs.size());
  double grandTotal = 0.0;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // The table is a temporary, so the names kept by the merger must view characters that outlive
    // it.
    merger.Add(i, CallPathTable(*inputs[i].data));
    grandTotal += TopLevelSeconds(*inputs[i].data);
  }
  std::vector<MergedPath>& paths = merger.paths();
  // Each total goes to the direct parent only, as it already covers deeper levels.
  for (const MergedPath& path : paths) {
    if (path.parent >= 0) {
      paths[static_cast<std::size_t>(path.parent)].childTotal += path.total;
    }
  }
  std::vector<std::size_t> order(paths.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Paths with equal totals keep the order in which they were first merged.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) {
                     return paths[a].total > paths[b].total;
                   });
  // The inverse of order: {2, 0, 1} puts path 2 in row 0, path 0 in row 1 and path 1 in row 2.
  std::vector<std::size_t> rowOf(paths.size());
  for (std::size_t r = 0; r < order.size(); ++r) rowOf[order[r]] = r;

  out << "{\"format_version\": 1, \"command\": \"summary\", \"inputs\": [";
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const Block& block = *inputs[i].data;
    bool running = false;
    for (const Entry& entry : block.entries) running |= !entry.listed;
    out << (i ? ",\n  " : "\n  ") << "{\"file\": " << JsonString(inputs[i].file)
        << ", \"block\": " << inputs[i].block
        << ", \"title\": " << JsonString(block.title)
        << ", \"date\": " << JsonString(block.dateText)
        << ", \"cut_short\": " << (block.cutShort ? "true" : "false")
        << ", \"running\": " << (running ? "true" : "false")
        << ", \"total\": " << FormatValue(TopLevelSeconds(block)) << '}';
  }
  out << "],\n\"total\": " << FormatValue(grandTotal) << ",\n\"rows\": [";
  std::vector<std::string_view> names;
  for (std::size_t r = 0; r < order.size(); ++r) {
    const std::size_t m = order[r];
    const MergedPath& path = paths[m];
    names.clear();
    // Collects names from the path up to the top; the loop below writes them in reverse.
    for (std::int32_t p = static_cast<std::int32_t>(m); p >= 0;
         p = paths[static_cast<std::size_t>(p)].parent) {
      const MergedPath& up = paths[static_cast<std::size_t>(p)];
      names.push_back(up.listed ? DisplayName(up.name) : kUnlistedName);
    }
    out << (r ? ",\n  " : "\n  ") << "{\"path\": [";
    for (std::size_t n = names.size(); n-- > 0;) {
      out << JsonString(names[n]) << (n ? ", " : "");
    }
    // The share is taken of the parent's merged total, or of all inputs together for a top-level
    // path.
    const double parentTotal =
        path.parent < 0 ? grandTotal
                        : paths[static_cast<std::size_t>(path.parent)].total;
    out << "], \"parent\": "
        << (path.parent < 0
                ? std::string("-1")
                : std::to_string(rowOf[static_cast<std::size_t>(path.parent)]))
        << ", \"kind\": " << (path.listed ? "\"timer\"" : "\"running\"")
        << ", \"count\": " << path.count
        << ", \"total\": " << FormatValue(path.total)
        << ", \"self\": "
        << FormatValue(SelfSeconds(path))
        << ", \"mean\": "
        << FormatValue(path.total / static_cast<double>(path.count))
        << ", \"min\": " << FormatValue(path.min)
        << ", \"max\": " << FormatValue(path.max) << ", \"share\": "
        << FormatValue(parentTotal > 0.0 ? path.total / parentTotal : 0.0)
        << ", \"files\": " << path.files << ", \"per_input\": [";
    double low = 0.0, high = 0.0, sum = 0.0;
    std::size_t highInput = 0;
    // Lets the first present value set low and high, whatever their initial 0.
    bool seen = false;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const double value = merger.PerInput(m, i);
      out << (i ? ", " : "");
      // Absent inputs stay out of the statistics: totals 2, null and 4 give a mean of 3 and an
      // imbalance of 4 / 3.
      if (value < 0.0) {
        out << "null";
        continue;
      }
      out << FormatValue(value);
      sum += value;
      if (!seen || value < low) low = value;
      // The strict comparison keeps the first input on a tie.
      if (!seen || value > high) high = value, highInput = i;
      seen = true;
    }
    // The divisor is at least 1, as a merged path exists only once some input has added it.
    const double mean = sum / static_cast<double>(path.files);
    out << "], \"over_inputs\": {\"min\": " << FormatValue(low)
        << ", \"mean\": " << FormatValue(mean)
        << ", \"max\": " << FormatValue(high)
        << ", \"max_input\": {\"file\": " << JsonString(inputs[highInput].file)
        << ", \"block\": " << inputs[highInput].block << "}, \"imbalance\": "
        << (mean > 0.0 ? FormatValue(high / mean) : std::string("null"))
        << "}}";
  }
  out << (order.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace kivreport
