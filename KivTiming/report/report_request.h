// The arguments of one report call, copied for the length of the call.
#ifndef KIVTIMING_REPORT_REPORT_REQUEST_H_
#define KIVTIMING_REPORT_REPORT_REQUEST_H_

#include <string>

namespace kiv {

struct ReportRequest {
  // An empty path cannot be opened; a host's null path arrives as one.
  std::string fileName;
  std::string title;
  bool clearAfter = false;
};

}  // namespace kiv

#endif  // KIVTIMING_REPORT_REPORT_REQUEST_H_
