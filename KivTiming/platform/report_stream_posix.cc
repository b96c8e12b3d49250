// Report stream on POSIX systems: text and binary mode are the same, and no
// open takes a lock on the file.
#include "platform/report_stream.h"

namespace kiv {

void OpenReportStream(std::ofstream& stream, const std::string& path,
                      ReportBuffer& buffer) {
  // Given before the open, the buffer replaces the one the file buffer would
  // allocate once the file exists: running out of memory there would leave
  // an empty file behind.
  stream.rdbuf()->pubsetbuf(buffer.data(),
                            static_cast<std::streamsize>(buffer.size()));
  stream.open(path, std::ios_base::app);
}

}  // namespace kiv
