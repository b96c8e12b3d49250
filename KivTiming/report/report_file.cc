// Framing of a report block and its file.
#include "report/report_file.h"

#include <fstream>

#include "platform/report_stream.h"
#include "platform/time_text.h"
#include "report/tree_listing.h"

namespace kiv {
namespace {

// A rule's line is one character longer than the header line as it shows:
// its length counts the header's own newline.
void WriteRule(std::ostream& stream, char mark, std::size_t length) {
  const std::string rule(length, mark);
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
    std::ofstream stream;
    OpenReportStream(stream, request.fileName);
    const std::string header =
        BuildHeaderText(request.title, CurrentTimeText());
    // The header reaches the file with the flush of the rule below.
    stream << header;
    WriteRule(stream, '-', header.size());
    WriteNodeListing(registry.root, stream, 0);
    WriteRule(stream, '=', header.size());
    stream.put('\n');
    stream.flush();
    stream.put('\n');
    stream.flush();
    stream.close();
  }
  if (request.clearAfter) DestroyRegistry();
}

}  // namespace kiv
