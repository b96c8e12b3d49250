// Shared fixture of the white-box tests: scripted ticks, a fixed calendar
// time, a clean registry and environment, and a private report folder.
#ifndef KIVTIMING_TESTS_SUPPORT_REGISTRY_FIXTURE_H_
#define KIVTIMING_TESTS_SUPPORT_REGISTRY_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace kiv::testing {

// The tick every read of the clock returns until a test moves it.
void SetTick(std::int32_t tick);

// Sun Sep  9 01:46:40 2001 in UTC, the calendar time of every test report.
inline constexpr std::time_t kReportTime = 1000000000;
inline constexpr char kReportTimeText[] = "Sun Sep  9 01:46:40 2001\n";

// The whole content of a file, or "<missing>" when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A path inside this test's own empty folder.
  std::string ReportPath(const std::string& leaf = "report.txt") const;

 private:
  std::filesystem::path folder_;
};

}  // namespace kiv::testing

#endif  // KIVTIMING_TESTS_SUPPORT_REGISTRY_FIXTURE_H_
