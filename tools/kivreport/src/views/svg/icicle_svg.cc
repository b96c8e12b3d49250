// Icicle chart layout and SVG output.
#include "views/svg/icicle_svg.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/over_inputs.h"
#include "text/seconds_text.h"
#include "text/utf8_text.h"
#include "text/xml_text.h"
#include "views/path_notes.h"

namespace kivreport {
namespace {

// Turns a block's call paths into an icicle chart written as SVG text to the stream. A first pass
// finds the greatest path length, which sets the height, and a second works out which totals may
// be low, so the hatch pattern is defined only when needed. The last pass places and draws each
// path in table order, using per-path arrays for left edge, width and the next free position
// inside the span. Small helpers format numbers, pick fills and shorten labels.
constexpr double kChartWidth = 1200.0;
constexpr double kMargin = 10.0;
constexpr double kHeadingHeight = 34.0;
constexpr double kRowHeight = 18.0;
// Width of one character of the 12 px monospace label font, rounded up.
constexpr double kCharacterWidth = 7.3;

// Two decimals are enough for coordinates; snprintf bounds the text to the buffer, ending
// included.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// Warm colours that stay the same for the same name across charts; grey
// for hidden time and a pale blue for placeholders, which are no timers.
std::string FillFor(const CallPath& path) {
  if (path.kind == EntryKind::kHidden) return "rgb(190,190,190)";
  if (path.kind != EntryKind::kTimer) return "rgb(196,214,232)";
  const std::string_view name = path.name;
  const std::size_t h = std::hash<std::string_view>()(name);
  // The divisors split the hash like mixed-radix digits, 6500 being 50 * 130, so the channels vary
  // independently. Red stays in 205 to 254, green in 80 to 209 and blue in 40 to 89.
  const int red = 205 + static_cast<int>(h % 50);
  const int green = 80 + static_cast<int>((h / 50) % 130);
  const int blue = 40 + static_cast<int>((h / 6500) % 50);
  return "rgb(" + std::to_string(red) + "," + std::to_string(green) + "," +
         std::to_string(blue) + ")";
}

// The bar's name and its time where both fit, as the page labels its bars;
// else the name, cut to fit. A path with a value that could not be read
// has no time to give.
std::string LabelFor(const CallPath& path, double width) {
  const double room = (width - 6.0) / kCharacterWidth;
  if (room < 3.0) return "";
  const auto fits = static_cast<std::size_t>(room);
  const std::string_view name = DisplayName(path.name);
  if (path.unreadable == 0) {
    const std::string timed =
        std::string(name) + " " + FormatSeconds(path.total) + " s";
    if (Utf8Length(timed) <= fits) return timed;
  }
  if (Utf8Length(name) <= fits) return std::string(name);
  return std::string(Utf8Prefix(name, fits - 2)) + "..";
}

}  // namespace

void WriteIcicleSvg(const Block& block, const CallPathTable& paths,
                    std::ostream& out) {
  const auto& all = paths.paths();
  std::int32_t rows = 0;
  for (const CallPath& path : all) rows = std::max(rows, path.length);
  const double usable = kChartWidth - 2 * kMargin;
  const double height = kHeadingHeight + rows * kRowHeight + kMargin;

  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kChartWidth
      << "\" height=\"" << Number(height) << "\" viewBox=\"0 0 " << kChartWidth
      << ' ' << Number(height)
      << "\" font-family=\"monospace\" font-size=\"12\">\n"
      << "<text x=\"" << kMargin << "\" y=\"22\" font-size=\"15\">"
      << EscapeXml(block.title) << "  " << EscapeXml(block.dateText) << "  ("
      << FormatSeconds(paths.rootTotal()) << " s)</text>\n";

  // A path whose total may be off (low or high: its range lies far from
  // it, see InputFigures) is hatched.
  const InputFigures figures(paths);
  std::vector<OverInputs> over(all.size());
  bool anyLow = false;
  for (std::size_t i = 0; i < all.size(); ++i) {
    over[i] = figures.Over(static_cast<std::int32_t>(i));
    anyLow = anyLow || over[i].totalMayBeLow || over[i].totalMayBeHigh;
  }
  if (anyLow) {
    out << "<defs><pattern id=\"may-be-low\" width=\"6\" height=\"6\" "
           "patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><rect width=\"2\" height=\"6\" "
           "fill=\"rgb(60,60,60)\" fill-opacity=\"0.45\"/></pattern></defs>\n";
  }

  // Parents come before children, so a parent's place is known in time.
  std::vector<double> x(all.size()), width(all.size()), cursor(all.size());
  double rootCursor = kMargin;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CallPath& path = all[i];
    if (path.parent < 0) {
      width[i] = paths.rootTotal() > 0.0
                     ? usable * path.total / paths.rootTotal()
                     : 0.0;
      x[i] = rootCursor;
      rootCursor += width[i];
    } else {
      const auto p = static_cast<std::size_t>(path.parent);
      // Children that add up to more than their parent share its width.
      const double scale = std::max(all[p].total, all[p].childTotal);
      width[i] = scale > 0.0 ? width[p] * path.total / scale : 0.0;
      x[i] = cursor[p];
      cursor[p] += width[i];
    }
    cursor[i] = x[i];

    const double y = kHeadingHeight + (path.length - 1) * kRowHeight;
    const auto id = static_cast<std::int32_t>(i);
    out << "<rect x=\"" << Number(x[i]) << "\" y=\"" << Number(y)
        << "\" width=\"" << Number(width[i]) << "\" height=\""
        << Number(kRowHeight - 1) << "\" fill=\"" << FillFor(path) << '"';
    if (path.kind == EntryKind::kHidden) {
      out << " class=\"hidden\" stroke=\"rgb(128,128,128)\" "
             "stroke-dasharray=\"3,2\"";
    } else if (path.kind != EntryKind::kTimer) {
      out << " class=\"" << KindName(path.kind) << '"';
    }
    out << "><title>" << EscapeXml(paths.PathText(id, "/")) << " - "
        << FormatSeconds(path.total) << " s in " << path.count
        << (path.count == 1 ? " entry" : " entries");
    for (const std::string& note :
         {SummaryNote(path), PathRangeNote(path, over[i], false)}) {
      if (!note.empty()) out << "; " << EscapeXml(note);
    }
    out << "</title></rect>\n";
    if (over[i].totalMayBeLow || over[i].totalMayBeHigh) {
      const char* marks = !over[i].totalMayBeHigh  ? "may-be-low"
                          : !over[i].totalMayBeLow ? "may-be-high"
                                                   : "may-be-low may-be-high";
      out << "<rect x=\"" << Number(x[i]) << "\" y=\"" << Number(y)
          << "\" width=\"" << Number(width[i]) << "\" height=\""
          << Number(kRowHeight - 1) << "\" fill=\"url(#may-be-low)\" class=\""
          << marks << "\" pointer-events=\"none\"/>\n";
    }
    const std::string label = LabelFor(path, width[i]);
    if (!label.empty()) {
      out << "<text x=\"" << Number(x[i] + 3) << "\" y=\""
          << Number(y + kRowHeight - 5) << "\" pointer-events=\"none\">"
          << EscapeXml(label) << "</text>\n";
    }
  }
  out << "</svg>\n";
}

}  // namespace kivreport
