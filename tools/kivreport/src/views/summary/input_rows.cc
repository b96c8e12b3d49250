// Rows per input and call path, in CSV and JSON Lines.
#include "views/summary/input_rows.h"

#include <optional>
#include <vector>

#include "model/over_inputs.h"
#include "text/csv_text.h"
#include "text/json_text.h"

namespace kivreport {
namespace {

// The figures of one row; nullopt where a value could not be read.
struct RowFigures {
  // total, lower and upper rest on the path's own values; self also rests on those of the paths
  // just below, so it can be missing where the other three are known.
  std::optional<double> total, lower, upper, self;
};

// The figures of every path of `single`, in its order.
std::vector<RowFigures> FiguresOf(const CallPathTable& single) {
  const auto& all = single.paths();
  std::vector<bool> selfUnknown(all.size(), false);
  for (const CallPath& path : all) {
    // The mark goes up one level only. With a/b/c and only c unreadable, b loses its self time,
    // while a keeps its own because b's total is known.
    if (path.unreadable > 0 && path.parent >= 0) {
      selfUnknown[static_cast<std::size_t>(path.parent)] = true;
    }
  }
  const InputFigures figures(single);
  std::vector<RowFigures> rows(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CallPath& path = all[i];
    const auto index = static_cast<std::int32_t>(i);
    RowFigures& row = rows[i];
    // One unreadable value is enough to leave total, lower and upper empty for the whole path,
    // even if its other values were read.
    if (path.unreadable == 0) {
      row.total = path.total;
      // One input: the one figure there is.
      for (const InputFigure& figure : figures.Of(index)) {
        row.lower = figure.range.lower;
        row.upper = figure.range.upper;
      }
    }
    // Needs both: the path's own values read, and no unreadable path just below it.
    if (path.unreadable == 0 && !selfUnknown[i]) {
      row.self = single.SelfSeconds(index);
    }
  }
  return rows;
}

}  // namespace

// The columns must stay in the order in which InputRowsCsv() joins its fields. The heading stands
// apart from the rows so that it can be written once ahead of the rows of many inputs.
std::string InputRowsCsvHeading() {
  return "file,block,title,date,path,name,depth,kind,count,total,lower,upper,"
         "self\n";
}

std::string InputRowsCsv(const CallPathTable& single) {
  // The table must have an input, as front() has no meaning on an empty list. Only the first input
  // is looked at, and its file, block, title and date go into every row.
  const InputInfo& input = single.inputs().front();
  // The same for every row of the input.
  const std::string lead =
      CsvField(input.file) + ',' + std::to_string(input.block) + ',' +
      CsvField(input.title) + ',' + CsvField(input.date) + ',';
  const std::vector<RowFigures> figures = FiguresOf(single);
  // A figure that is not known becomes an empty field between its commas, so the later columns
  // keep their places.
  const auto seconds = [](const std::optional<double>& value) {
    return value ? CsvSeconds(*value) : std::string();
  };
  std::string text;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    // FiguresOf() returns one row per path in the order of paths(), so the same index fits both.
    const CallPath& path = single.paths()[i];
    const RowFigures& row = figures[i];
    text += lead;
    text += CsvField(CsvPath(single.Names(static_cast<std::int32_t>(i))));
    text += ',' + CsvField(path.name) + ',' + std::to_string(path.length) +
            ',' + std::string(KindName(path.kind)) + ',' +
            std::to_string(path.count) + ',' + seconds(row.total) + ',' +
            seconds(row.lower) + ',' + seconds(row.upper) + ',' +
            seconds(row.self) + '\n';
  }
  return text;
}

std::string InputRowsJsonl(const CallPathTable& single) {
  const InputInfo& input = single.inputs().front();
  // Ends right after the "path" key, so the first thing added to it must be the array of names.
  const std::string lead = "{\"file\": " + JsonString(input.file) +
                           ", \"block\": " + std::to_string(input.block) +
                           ", \"title\": " + JsonString(input.title) +
                           ", \"date\": " + JsonString(input.date) +
                           ", \"path\": ";
  const std::vector<RowFigures> figures = FiguresOf(single);
  const auto seconds = [](const std::optional<double>& value) {
    return value ? JsonSeconds(*value) : std::string("null");
  };
  // Each object ends its own line, with no commas between rows and no array around them, so the
  // texts of several inputs can simply be put one after another. A table without paths gives an
  // empty text.
  std::string text;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const CallPath& path = single.paths()[i];
    const RowFigures& row = figures[i];
    text += lead;
    text += JsonStringArray(single.Names(static_cast<std::int32_t>(i)));
    text += ", \"name\": " + JsonString(DisplayName(path.name)) +
            ", \"depth\": " + std::to_string(path.length) + ", \"kind\": \"" +
            std::string(KindName(path.kind)) +
            "\", \"count\": " + std::to_string(path.count) +
            ", \"total\": " + seconds(row.total) +
            ", \"lower\": " + seconds(row.lower) +
            ", \"upper\": " + seconds(row.upper) +
            ", \"self\": " + seconds(row.self) + "}\n";
  }
  return text;
}

}  // namespace kivreport
