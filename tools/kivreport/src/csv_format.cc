// The show command's CSV format.
#include <string>

#include "show_formats.h"

namespace kivreport {
namespace {

// Writes one block as CSV, one row per entry in entry order, and quotes only the fields that need
// it: `a,b` becomes `"a,b"`, and a quote inside a field is doubled.
std::string CsvField(std::string_view text) {
  const bool quote =
      text.find_first_of(",\"\r\n") != std::string_view::npos ||
      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

}  // namespace

void WriteCsv(const Block& block, const CallPathTable& paths,
              std::ostream& out) {
  out << "path,depth,name,seconds\n";
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const Entry& entry = block.entries[i];
    // PathOfEntry() answers for the block added last, so `paths` must have been filled from this
    // same `block`, with no merge after it.
    const std::int32_t path = paths.PathOfEntry(i);
    out << CsvField(paths.PathText(path, "/")) << ','
        << paths.paths()[static_cast<std::size_t>(path)].length << ','
        << CsvField(entry.name) << ',' << FormatValue(entry.seconds) << '\n';
  }
}

}  // namespace kivreport
