// libFuzzer target: the report parser and every writer over what it reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string_view>

#include "call_paths.h"
#include "diagnostic.h"
#include "diff_table.h"
#include "report_parser.h"
#include "show_formats.h"
#include "summary_table.h"
#include "svg_icicle.h"

namespace {

// A stream that drops its output: the writers run in full, nothing is kept.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void CheckTree(const kivreport::Block& block) {
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const kivreport::Entry& entry = block.entries[i];
    if (entry.parent >= static_cast<std::int32_t>(i)) std::abort();
    if (entry.parent >= 0 &&
        block.entries[static_cast<std::size_t>(entry.parent)].depth >=
            entry.depth) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kivreport::Warnings warnings;
  try {
    const auto blocks = kivreport::ParseReportText(text, "fuzz", warnings);
    NullBuffer buffer;
    std::ostream out(&buffer);
    for (const kivreport::Block& block : blocks) {
      CheckTree(block);
      const kivreport::CallPathTable paths(block);
      kivreport::WriteSummaryTable(paths, kivreport::BuildSummary(paths), out);
      kivreport::WriteDiffTable(paths, paths,
                                kivreport::BuildDiff(paths, paths), out);
      kivreport::WriteTree(block, out);
      // The JSON must stay valid whatever bytes the names hold.
      std::ostringstream json;
      kivreport::WriteJson(block, json);
      if (!nlohmann::json::accept(json.str())) std::abort();
      kivreport::WriteCsv(block, paths, out);
      kivreport::WriteFolded(paths, out);
      kivreport::WriteIcicleSvg(block, paths, out);
    }
  } catch (const kivreport::ParseError&) {
    // Input that is not a report is refused; that is the expected outcome.
  }
  return 0;
}
