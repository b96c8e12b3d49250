#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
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
enum ChildStatus { kChildPassed = 0, kChildFailed = 1, kNoRightsToDrop = 77 };

// Runs `body` in a child process, which a hang of more than ten seconds
// ends; its exit status, 128 plus the signal that ended it, or kChildFailed
// when it could not run.
int RunInChild(int (*body)(const std::string&), const std::string& path) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);
    _exit(body(path));
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return kChildFailed;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kChildFailed;
}

// Runs `body` in a child process that has given up root's rights, so that
// permission bits hold for it, and returns its exit status: kChildPassed when
// `body` returned true. Without root's rights to begin with, `body` runs in a
// child all the same.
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

#ifndef _WIN32
// A FIFO that no process reads cannot be opened: the report gives up at
// once instead of waiting for a reader. With a reader it gets the block.
TEST_F(UnwritableReportTest, FifoWithoutAReaderFailsAtOnce) {
  const std::string path = ReportPath("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int status = RunInChild(
      [](const std::string& fifo) {
        KivStartTiming();
        TimeRegion("A", 0, 1000);
        KivReportElapsedTime(fifo.c_str(), "t", 1);
        return detail::registry == nullptr ? 0 : 1;
      },
      path);
  EXPECT_EQ(status, 0) << "128 + 14 (SIGALRM): the report waited in open";
}

TEST_F(ReportFileTest, FifoWithAReaderGetsTheBlock) {
  const std::string path = ReportPath("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  KivStartTiming();
  TimeRegion("A", 0, 1000);
  KivReportElapsedTime(path.c_str(), "t", 0);
  std::string text(4096, '\0');
  const ssize_t size = read(reader, text.data(), text.size());
  close(reader);
  ASSERT_GT(size, 0);
  text.resize(static_cast<std::size_t>(size));
  EXPECT_EQ(text, Block("t", "  A: 1\n"));
}
#endif

// ---- Files that end in part of a line ----

TEST_F(ReportFileTest, NextReportStartsOnAFreshLineAfterAFragment) {
  struct Case {
    const char* label;
    std::string before;
    std::string separator;  // what the report adds ahead of its block
  } cases[] = {
      {"fragment", "old block\n  Line 002975 : 0", "\n"},
      {"one byte", "x", "\n"},
      {"complete line", "old block\n", ""},
      {"empty file", "", ""},
  };
  KivStartTiming();
  TimeRegion("A", 0, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = ReportPath(c.label);
    {
      std::ofstream existing(path);
      existing << c.before;
    }
    KivReportElapsedTime(path.c_str(), "next", 0);
    EXPECT_EQ(ReadFile(path),
              c.before + c.separator + Block("next", "  A: 1\n"));
  }
}

#ifndef _WIN32
// ---- Full file systems ----

// A report that runs out of room part-way, on a real file system that is
// full or under a real file-size limit. Runs in a child process, which may
// change its limits and mounts; reports a failure on stderr and in the exit
// status.
class FullFileSystemTest : public ReportFileTest {
 protected:
  static constexpr int kLines = 3000;

  static std::string ManyLines() {
    std::string lines;
    char line[32];
    for (int i = 1; i <= kLines; ++i) {
      std::snprintf(line, sizeof line, "  Line %06d: 0.002\n", i);
      lines += line;
    }
    return lines;
  }

  static void RecordManyLines() {
    KivStartTiming();
    char name[16];
    for (int i = 1; i <= kLines; ++i) {
      std::snprintf(name, sizeof name, "Line %06d", i);
      TimeRegion(name, 2 * i, 2 * i + 2);
    }
  }

  // Fills `path` past what `runOutOfRoom` leaves, with `clearAfter` set;
  // then, once `makeRoom` has run, reports a small tree. Returns "" when the
  // first block was taken back out whole (and the data discarded) and the
  // second block followed the old one directly.
  static std::string FillAndReportAgain(const std::string& path,
                                        void (*runOutOfRoom)(),
                                        void (*makeRoom)()) {
    const std::string before = "an old block\n";
    {
      std::ofstream existing(path);
      existing << before;
    }
    RecordManyLines();
    runOutOfRoom();
    KivReportElapsedTime(path.c_str(), "full", 1);
    makeRoom();
    if (detail::registry != nullptr) return "the data was kept";
    const std::string text = ReadFile(path);
    const std::string block = Block("full", ManyLines());
    const std::string written = text.substr(before.size());
    if (text.compare(0, before.size(), before) != 0 ||
        written.size() >= block.size() ||
        block.compare(0, written.size(), written) != 0) {
      return "the file is not the old block and the start of the new one";
    }
    if (!written.empty() && written.back() != '\n') {
      return "the file ends in part of a line: ..." +
             written.substr(written.rfind('\n') + 1);
    }
    if (!written.empty()) {
      return "the block cut short was left in the file, " +
             std::to_string(written.size()) + " bytes of it";
    }
    KivStartTiming();
    TimeRegion("A", 0, 1000);
    KivReportElapsedTime(path.c_str(), "next", 0);
    if (ReadFile(path) != text + Block("next", "  A: 1\n")) {
      return "the next block does not follow on a line of its own:\n" +
             ReadFile(path).substr(text.size());
    }
    return "";
  }

  // Runs `body` in a child process; its exit status, 128 plus the signal
  // that ended it, or kChildFailed when it could not run.
  static int InChild(int (*body)(const std::string&), const std::string& path) {
    return RunInChild(body, path);
  }

  static int Verdict(const std::string& failure) {
    if (failure.empty()) return kChildPassed;
    std::fprintf(stderr, "%s\n", failure.c_str());
    return kChildFailed;
  }
};

// File-size limits against the first block: the old block (13 bytes), the
// header and rule (80 bytes with them) and then lines of 21 bytes. SIGXFSZ
// keeps its default action, which ends the process: the report must never
// write at the limit.
rlim_t fileSizeLimit = 0;

void LimitFileSize() {
  std::signal(SIGXFSZ, SIG_DFL);
  const rlimit limit{fileSizeLimit, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
}

void LiftFileSizeLimit() {
  const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &none);
}

TEST_F(FullFileSystemTest, FileSizeLimitTakesTheCutBlockOut) {
  const struct {
    const char* label;
    rlim_t limit;
  } cases[] = {
      {"the limit cuts a line", 20011},
      {"the limit is the end of a line", 80 + 21 * 900},
      {"the file is at the limit", 13},
      {"the file is past the limit", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    fileSizeLimit = c.limit;
    const int status = InChild(
        [](const std::string& path) {
          return Verdict(
              FillAndReportAgain(path, &LimitFileSize, &LiftFileSizeLimit));
        },
        ReportPath(std::to_string(c.limit)));
    EXPECT_EQ(status, kChildPassed);
  }
}

// A 64 KiB tmpfs of the child's own, mounted on the test's folder; room is
// made by removing a filler file.
std::string filler;
constexpr int kCannotMount = 78;

void RemoveFiller() { std::filesystem::remove(filler); }

TEST_F(FullFileSystemTest, FullTmpfsTakesTheCutBlockOut) {
  const std::string folder = ReportPath("tmpfs");
  std::filesystem::create_directory(folder);
  const int status = InChild(
      [](const std::string& mountPoint) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
          return kCannotMount;
        }
        filler = mountPoint + "/filler";
        std::ofstream(filler) << std::string(8192, 'f');
        return Verdict(FillAndReportAgain(
            mountPoint + "/report.txt", [] {}, &RemoveFiller));
      },
      folder);
  if (status == kCannotMount) {
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root in a mount "
                    "namespace); the file-size limit test covers the same";
  }
  EXPECT_EQ(status, kChildPassed);
}
#endif

}  // namespace
}  // namespace kiv
