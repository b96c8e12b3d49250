#include "platform/report_stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/registry_fixture.h"

namespace kiv {
namespace {

using test_support::ReadFile;

class ReportStreamTest : public test_support::RegistryTest {};

// A report must not lock the host out of its own file: another handle may
// open, read and write it while the report stream is open, whichever of the
// two was opened first.
TEST_F(ReportStreamTest, SharesTheFileWithOtherHandles) {
  for (bool reportFirst : {true, false}) {
    SCOPED_TRACE(reportFirst ? "report stream first" : "host handle first");
    const std::string path = ReportPath(reportFirst ? "first" : "second");
    ReportStream report;
    std::ofstream host;
    if (reportFirst) report.Open(path);
    host.open(path, std::ios_base::app);
    if (!reportFirst) report.Open(path);
    ASSERT_TRUE(report.good());
    ASSERT_TRUE(host.is_open());

    report << "report 1\n" << std::flush;
    host << "host\n" << std::flush;
    report << "report 2\n" << std::flush;
    std::ifstream reader(path);
    ASSERT_TRUE(reader.is_open());
    std::string firstLine;
    std::getline(reader, firstLine);
    EXPECT_EQ(firstLine, "report 1");

    report.Close();
    host.close();
    // Append mode: every write went to the end, none overwrote another.
    EXPECT_EQ(ReadFile(path), "report 1\nhost\nreport 2\n");
  }
}

}  // namespace
}  // namespace kiv
