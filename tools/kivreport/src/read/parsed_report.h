// The blocks of a report text read at once.
#ifndef KIVREPORT_READ_PARSED_REPORT_H_
#define KIVREPORT_READ_PARSED_REPORT_H_

#include <optional>
#include <vector>

#include "model/diagnostic.h"
#include "model/report_model.h"

namespace kivreport {

struct ParsedReport {
  std::vector<Block> blocks;
  // Set when the text is not a report, or stops being one; `blocks` then
  // holds the complete blocks before the first line in doubt.
  std::optional<Diagnostic> error;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_PARSED_REPORT_H_
