// Framing of a report block and its file.
#include "report/report_file.h"

#include <new>

#include "platform/report_stream.h"
#include "platform/time_text.h"
#include "report/outline_counters.h"
#include "report/tree_listing.h"

namespace kiv {
namespace {

// A rule's line is one character longer than the header line as it shows:
// its length counts the header's own newline.
void WriteRule(std::ostream& stream, const std::string& rule) {
  stream << rule;
  stream.put('\n');
  stream.flush();
}

}  // namespace

std::string BuildHeaderText(const std::string& title,
                            const std::string& timeText) {
  std::string header;
  header.reserve(title.size() + 4 + timeText.size());
  header.append(title).append("    ").append(timeText);
  return header;
}

void WriteReport(const TimingRegistry& registry, const ReportRequest& request) {
  if (!registry.enabled) return;
  ReportOutcome outcome = ReportOutcome::kWritten;
  {
    // Everything the block needs from the heap is taken before the file is
    // opened: running out of memory then leaves the file as it was, never
    // with half a block.
    const std::string header =
        BuildHeaderText(request.title, CurrentTimeText());
    const std::string hyphens(header.size(), '-');
    const std::string equals(header.size(), '=');
    PrepareNodeListing(registry.tree, registry.root, 0);
    ReportStream stream;
    PrepareValueText(stream);
    stream.Open(request.fileName);
    // A file the system had no memory to open is no file that cannot be
    // opened: the report leaves everything as it was.
    if (stream.outcome() == ReportOutcome::kOutOfMemory) throw std::bad_alloc();
    // The header reaches the file with the flush of the rule below.
    stream << header;
    WriteRule(stream, hyphens);
    WriteNodeListing(registry.tree, registry.root, stream, 0);
    WriteRule(stream, equals);
    // A block is of use to a reader from its closing rule on; until then a
    // failed write takes the whole block back out (a header without its
    // rule, or a listing without its end, would only stand in the way of
    // the next report's block).
    stream.Keep();
    stream.put('\n');
    stream.flush();
    stream.put('\n');
    stream.flush();
    stream.Close();
    outcome = stream.outcome();
  }
  // Only a file that cannot be written is a reason to discard the data
  // without a report; running out of memory is not.
  if (request.clearAfter && outcome != ReportOutcome::kOutOfMemory) {
    DiscardTimingData();
  }
}

}  // namespace kiv
