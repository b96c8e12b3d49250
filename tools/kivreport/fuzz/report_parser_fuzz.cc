// libFuzzer target: the report parser and every writer over what it reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "model/call_paths.h"
#include "model/diagnostic.h"
#include "model/hidden_time.h"
#include "read/report_parser.h"
#include "views/diff/diff_writers.h"
#include "views/show/show_writers.h"
#include "views/summary/summary_writers.h"
#include "views/svg/icicle_svg.h"

namespace {

// A stream that drops its output: the writers run in full, nothing is kept.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Parents come first and sit higher; placeholders of running timers lie on
// one chain from the top, and only blocks that say so hold them.
void CheckTree(const kivreport::Block& block) {
  bool running = false;
  for (std::size_t i = 0; i < block.entries.size(); ++i) {
    const kivreport::Entry& entry = block.entries[i];
    if (entry.parent >= static_cast<std::int32_t>(i)) std::abort();
    const kivreport::Entry* parent =
        entry.parent >= 0 ? &block.entries[static_cast<std::size_t>(entry.parent)]
                          : nullptr;
    if (parent != nullptr && parent->depth >= entry.depth) std::abort();
    if (entry.kind == kivreport::EntryKind::kRunning) {
      running = true;
      if (parent != nullptr && parent->kind != kivreport::EntryKind::kRunning) {
        std::abort();
      }
    }
    if (entry.unreadable && entry.seconds != 0.0) std::abort();
  }
  if (running != block.writtenWhileRunning) std::abort();
}

void CheckJson(const std::string& text) {
  if (!nlohmann::json::accept(text)) std::abort();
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
    kivreport::CallPathTable merged;
    for (const kivreport::Block& parsed : blocks) {
      CheckTree(parsed);
      const kivreport::Block block = kivreport::WithHiddenTime(parsed);
      const kivreport::CallPathTable paths(block);
      merged.AddTable(paths, {});
      kivreport::WriteSummaryTable(paths, kivreport::BuildSummary(paths), out);
      kivreport::WriteDiffTable(
          {paths, paths, kivreport::BuildDiff(paths, paths), std::nullopt},
          out);
      kivreport::WriteTree(block, out);
      // The JSON must stay valid whatever bytes the names hold.
      std::ostringstream json;
      kivreport::WriteJson(block, json);
      CheckJson(json.str());
      kivreport::WriteCsv(block, out);
      kivreport::WriteFolded(block, out);
      kivreport::WriteIcicleSvg(block, paths, out);
    }
    const auto rows = kivreport::BuildSummary(merged);
    std::ostringstream summary;
    kivreport::WriteSummaryJson(merged, rows, summary);
    CheckJson(summary.str());
    kivreport::WriteSummaryTable(merged, rows, out);
    kivreport::WriteSummaryCsv(merged, rows, out);
  } catch (const kivreport::ParseError&) {
    // Input that is not a report is refused; that is the expected outcome.
  }
  return 0;
}
