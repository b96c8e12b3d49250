#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

#include "KivTiming.h"
#include "registry/timing_registry.h"
#include "report/outline_counters.h"
#include "support/registry_fixture.h"
#include "support/report_fixture.h"

namespace kiv {
namespace {

using test_support::ReadFile;
using test_support::ReportFileTest;

// ---- Files that cannot be written ----

class UnwritableReportTest : public ReportFileTest {
 protected:
  // Reports a recorded tree to `path` with `clearAfter` set and checks that
  // nothing crashed and the data went anyway.
  void ReportAndExpectCleared(const char* path) {
    KivStartTiming();
    TimeRegion("A", 0, 1000);
    KivReportElapsedTime(path, "t", 1);
    EXPECT_EQ(detail::registry, nullptr);
    EXPECT_TRUE(ProcessOutlineCounters().empty());
  }

  // The same for a file this process must not be able to write; false also
  // when it can.
  static bool ReportToReadOnlyFile(const std::string& path) {
    if (std::ofstream(path, std::ios::app)) return false;
    KivStartTiming();
    TimeRegion("A", 0, 1000);
    KivReportElapsedTime(path.c_str(), "t", 1);
    return detail::registry == nullptr && ProcessOutlineCounters().empty();
  }
};

TEST_F(UnwritableReportTest, PathsThatCannotBeOpened) {
  const std::string folder = ReportPath("folder");
  std::filesystem::create_directory(folder);
  const std::string missing = ReportPath("no/such/folder/report.txt");
  const std::string longPath = ReportPath(std::string(5000, 'x'));
  std::string deepPath;
  for (int i = 0; i < 1200; ++i) deepPath += "sub/";
  deepPath = ReportPath(deepPath + "report.txt");
  const char* paths[] = {
      folder.c_str(), missing.c_str(), longPath.c_str(), deepPath.c_str(), "",
      nullptr};
  for (const char* path : paths) {
    SCOPED_TRACE(path ? path : "<null>");
    ReportAndExpectCleared(path);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

#ifndef _WIN32
// Runs `body` in a child process that has given up root's rights, so that
// permission bits hold for it, and returns its exit status: kChildPassed when
// `body` returned true. Without root's rights to begin with, `body` runs in a
// child all the same.
enum ChildStatus { kChildPassed = 0, kChildFailed = 1, kNoRightsToDrop = 77 };
int RunWithoutRootRights(bool (*body)(const std::string&),
                         const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
          setuid(kNobody) != 0) {
        _exit(kNoRightsToDrop);
      }
    }
    _exit(body(path) ? kChildPassed : kChildFailed);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return kChildFailed;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kChildFailed;
}
#endif

TEST_F(UnwritableReportTest, ReadOnlyFileIsLeftAlone) {
  const std::string path = ReportPath();
  {
    std::ofstream existing(path);
    existing << "old block\n";
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  // Windows deletes no read-only file: give the right back for TearDown.
  struct RestoreWriting {
    std::string path;
    ~RestoreWriting() {
      std::error_code ignored;
      std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                   ignored);
    }
  } restore{path};
#ifdef _WIN32
  // Under Wine run by root the read-only attribute does not hold either.
  if (std::ofstream(path, std::ios::app)) {
    GTEST_SKIP() << "running with rights that ignore file permissions";
  }
  EXPECT_TRUE(ReportToReadOnlyFile(path));
#else
  // Root may write any file, so the report runs in a child that is not.
  const int status = RunWithoutRootRights(&ReportToReadOnlyFile, path);
  if (status == kNoRightsToDrop) {
    GTEST_SKIP() << "cannot give up root's rights (setuid refused)";
  }
  EXPECT_EQ(status, kChildPassed)
      << "the child could write the file, or kept the data";
#endif
  EXPECT_EQ(ReadFile(path), "old block\n");
}

// ---- Files that change between reports ----

TEST_F(ReportFileTest, FileDeletedOrReplacedBetweenReports) {
  const std::string path = ReportPath();
  KivStartTiming();
  TimeRegion("A", 0, 1000);
  KivReportElapsedTime(path.c_str(), "one", 0);
  std::filesystem::remove(path);
  KivReportElapsedTime(path.c_str(), "two", 0);
  EXPECT_EQ(ReadFile(path), Block("two", "  A: 1\n"));

  // Another file moved over the path: the next block goes after its text,
  // and the file that was moved away keeps its blocks.
  const std::string moved = ReportPath("moved.txt");
  std::filesystem::rename(path, moved);
  {
    std::ofstream other(path);
    other << "other text\n";
  }
  KivReportElapsedTime(path.c_str(), "three", 0);
  EXPECT_EQ(ReadFile(path), "other text\n" + Block("three", "  A: 1\n"));
  EXPECT_EQ(ReadFile(moved), Block("two", "  A: 1\n"));
}

TEST_F(UnwritableReportTest, FullDeviceFailsQuietly) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ReportAndExpectCleared("/dev/full");
}

}  // namespace
}  // namespace kiv
