// The fixture of the report-file tests: the whole block a report writes.
#ifndef KIVTIMING_TESTS_SUPPORT_REPORT_FIXTURE_H_
#define KIVTIMING_TESTS_SUPPORT_REPORT_FIXTURE_H_

#include <string>

#include "support/registry_fixture.h"

namespace kiv::test_support {

class ReportFileTest : public RegistryTest {
 protected:
  // The block a report writes for `title` and `listing`.
  static std::string Block(const std::string& title,
                           const std::string& listing) {
    const std::string header = title + "    " + kReportTimeText;
    return header + std::string(header.size(), '-') + "\n" + listing +
           std::string(header.size(), '=') + "\n\n\n";
  }
};

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_SUPPORT_REPORT_FIXTURE_H_
