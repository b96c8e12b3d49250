// Scripted clocks and per-test folders for the white-box tests.
#include "support/registry_fixture.h"

#include <fstream>
#include <sstream>

#include "KivTiming.h"
#include "platform/tick_source.h"
#include "platform/time_text.h"
#include "registry/timing_registry.h"
#include "report/report_settings.h"
#include "support/environment.h"

namespace kiv::test_support {
namespace {

// The clock hook is a plain function pointer and carries no state, so the current tick lives here.
std::int32_t scriptedTick = 0;
std::int32_t ScriptedTick() { return scriptedTick; }
std::time_t FixedCalendarTime() { return kReportTime; }

}  // namespace

void SetTick(std::int32_t tick) { scriptedTick = tick; }

ChildRange ChildrenOf(const TimerNode& node) {
  return GetRegistry().tree.Children(node);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A marker instead of an empty string, so that a missing file cannot pass for an empty one.
  if (!in) return "<missing>";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadFile(const std::string& path) {
  std::string text = ReadFileBytes(path);
#ifdef _WIN32
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a CR only in front of a newline; a lone CR stays in the text and fails the comparison.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    }
    // Looks back into the unfiltered text, where the CR skipped one step earlier is still present.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      return "<bare newline at byte " + std::to_string(i) + ">" + text;
    }
    lines.push_back(text[i]);
  }
  text.swap(lines);
#endif
  return text;
}

void RegistryTest::SetUp() {
  UseTimeZone("UTC");
  RemoveEnvironmentVariable(kEnableVariable);
  SetTick(0);
  SetTickSourceForTesting(&ScriptedTick);
  SetCalendarClockForTesting(&FixedCalendarTime);
  SetListingLayoutForTesting({});
  // Comes after the clocks and the environment are set, so a registry built from here on sees the
  // scripted tick and no enable variable.
  KivClearTiming();

  const ::testing::TestInfo* info =
      ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : leaf) {
    // Parameterized tests have '/' in their names, which would otherwise split the folder name
    // into nested folders.
    if (c == '/') c = '_';
  }
  folder_ = std::filesystem::temp_directory_path() /
            ("kivtiming-" + std::to_string(CurrentProcessId()) + "-" + leaf);
  // Process ids are reused, and reports append: files left by an earlier run would end up in this
  // test's results.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
}

void RegistryTest::TearDown() {
  KivClearTiming();
  RemoveEnvironmentVariable(kEnableVariable);
  SetListingLayoutForTesting({});
  SetCalendarClockForTesting(nullptr);
  SetTickSourceForTesting(nullptr);
  std::error_code ignored;
  // The overload with an error code does not throw when a file cannot be deleted, so cleanup
  // cannot fail the test.
  std::filesystem::remove_all(folder_, ignored);
}

// Recording must be on already. The tick stays at `stop` afterwards, so a timer started next
// begins there.
void RegistryTest::TimeRegion(const char* name, std::int32_t start,
                              std::int32_t stop) {
  SetTick(start);
  KivStartTimer(name);
  SetTick(stop);
  KivStopTimer(name);
}

std::string RegistryTest::ReportPath(const std::string& leaf) const {
  return (folder_ / leaf).string();
}

}  // namespace kiv::test_support
