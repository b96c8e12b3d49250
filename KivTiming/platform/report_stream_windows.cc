// Report stream on Windows. MinGW's libstdc++ opens a file stream through the
// C runtime's fopen, which already gives what a report needs: text mode, so
// each '\n' reaches the file as CR LF, and the sharing flag _SH_DENYNO (0x40),
// so other handles and processes may open, read and write the file meanwhile.
#include "platform/report_stream.h"

namespace kiv {

void OpenReportStream(std::ofstream& stream, const std::string& path) {
  // No binary bit: the text mode's CR LF is part of the report's format.
  stream.open(path, std::ios_base::app);
}

}  // namespace kiv
