// Shared fixture of the white-box tests: scripted ticks, a fixed calendar
// time, a clean registry and environment, and a private report folder.
#ifndef KIVTIMING_TESTS_SUPPORT_REGISTRY_FIXTURE_H_
#define KIVTIMING_TESTS_SUPPORT_REGISTRY_FIXTURE_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "registry/timer_store.h"

namespace kiv::test_support {

// The tick every read of the clock returns until a test moves it.
void SetTick(std::int32_t tick);

// Sun Sep 9 01:46:40 2001 in UTC, the calendar time of every test report.
// The day of the month takes two characters: the C standard's form pads it
// with a space, the Windows runtime's _ctime64 with a zero.
inline constexpr std::time_t kReportTime = 1000000000;
#ifdef _WIN32
inline constexpr char kDayPad = '0';
inline constexpr char kReportTimeText[] = "Sun Sep 09 01:46:40 2001\n";
#else
inline constexpr char kDayPad = ' ';
inline constexpr char kReportTimeText[] = "Sun Sep  9 01:46:40 2001\n";
#endif

// The bytes of a file, or "<missing>" when it cannot be read. `path` is
// opened the way the library opens a report, as a narrow string.
std::string ReadFileBytes(const std::string& path);

// The text of a file as a text-mode writer was given it: on Windows each
// CR LF reads back as '\n', and a newline without its CR (a file written in
// binary mode) gives an error marker ahead of the bytes, so no comparison
// with the expected text can pass.
std::string ReadFile(const std::string& path);

// The children of `node`, a node of the process-wide registry's tree.
ChildRange ChildrenOf(const TimerNode& node);

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Records a stopped timer `name`: started at tick `start`, stopped at tick
  // `stop`.
  static void TimeRegion(const char* name, std::int32_t start,
                         std::int32_t stop);

  // A path inside this test's own empty folder.
  std::string ReportPath(const std::string& leaf = "report.txt") const;

 private:
  std::filesystem::path folder_;
};

}  // namespace kiv::test_support

#endif  // KIVTIMING_TESTS_SUPPORT_REGISTRY_FIXTURE_H_
