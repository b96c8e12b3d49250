// Report stream on POSIX systems: text and binary mode are the same, and no
// open takes a lock on the file.
#include "platform/report_stream.h"

namespace kiv {

void OpenReportStream(std::ofstream& stream, const std::string& path) {
  stream.open(path, std::ios_base::app);
}

}  // namespace kiv
