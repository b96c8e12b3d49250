// Framing of a report block and its file.
#include "report/report_file.h"

#include <fstream>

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
  {
    // Everything the block needs from the heap is taken before the file is
    // opened: running out of memory then leaves the file as it was, never
    // with half a block.
    const std::string header =
        BuildHeaderText(request.title, CurrentTimeText());
    const std::string hyphens(header.size(), '-');
    const std::string equals(header.size(), '=');
    PrepareNodeListing(registry.tree, registry.root, 0);
    // Given before the open, this buffer stands in for the one the file
    // buffer would allocate once the file exists.
    char buffer[8192];
    std::ofstream stream;
    stream.rdbuf()->pubsetbuf(buffer, sizeof buffer);
    OpenReportStream(stream, request.fileName);
    // The header reaches the file with the flush of the rule below.
    stream << header;
    WriteRule(stream, hyphens);
    WriteNodeListing(registry.tree, registry.root, stream, 0);
    WriteRule(stream, equals);
    stream.put('\n');
    stream.flush();
    stream.put('\n');
    stream.flush();
    stream.close();
  }
  if (request.clearAfter) DiscardTimingData();
}

}  // namespace kiv
