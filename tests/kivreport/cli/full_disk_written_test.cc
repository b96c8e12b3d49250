// The tool on files that the library wrote while it ran out of room: a
// report cut off at every few bytes of its block by a real file-size limit,
// then a later report once there is room again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "cli/exit_status.h"
#include "kivreport/support/command_runner.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using kiv::test_support::SetTick;
using kivreport::test_support::ReadWholeFile;
using kivreport::test_support::RunKivreport;
using kivreport::test_support::WriteFile;

class FullDiskWrittenTest : public kiv::test_support::RegistryTest {
 protected:
  // Main with three children, reported as `title`.
  static void Report(const std::string& path, const char* title) {
    KivStartTiming();
    SetTick(0);
    KivStartTimer("Main");
    for (const char* name : {"Read", "Solve", "Write"}) {
      KivStartTimer(name);
      SetTick(0);
      KivStopTimer(name);
    }
    SetTick(5000);
    KivStopTimer("Main");
    KivReportElapsedTime(path.c_str(), title, 1);
  }

  // The report `title` in a child process whose files may not grow past
  // `limit` bytes; SIGXFSZ is ignored, so that the write fails instead of
  // ending the process. False when the child did not end well.
  static bool ReportUnderLimit(const std::string& path, const char* title,
                               std::uint64_t limit) {
    const pid_t child = fork();
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit fileSize{static_cast<rlim_t>(limit), RLIM_INFINITY};
      if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(2);
      Report(path, title);
      _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // The titles of the blocks that `list` reads whole (no note).
  static std::vector<std::string> WholeBlocks(const std::string& listing) {
    std::vector<std::string> titles;
    std::istringstream lines(listing);
    std::string line;
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string number, title;
      fields >> number >> title;
      if (line.find("cut short") == std::string::npos) titles.push_back(title);
    }
    return titles;
  }
};

// Wherever the room ends in the block, header and rule included, the file
// stays a report: the complete blocks before and after are read, and the
// block that met the limit is at most an empty or shorter block cut short.
TEST_F(FullDiskWrittenTest, EveryCompleteBlockIsReadWhereverTheRoomEnded) {
  const std::string whole = ReportPath("whole.txt");
  Report(whole, "First");
  const std::size_t first = ReadWholeFile(whole).size();
  Report(whole, "Full");
  const std::size_t blockBytes = ReadWholeFile(whole).size() - first;
  ASSERT_GT(blockBytes, 60u);
  const std::string firstBlock = ReadWholeFile(whole).substr(0, first);
  // The block is whole once its rule of '=' and that line's end are in;
  // the blank lines after it are no part of it.
  const std::string text = ReadWholeFile(whole);
  const std::size_t wholeAt = text.find("=\n", first) + 2 - first;

  for (std::size_t room = 0; room <= blockBytes; room += 3) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes of the block");
    const std::string path =
        ReportPath("full-" + std::to_string(room) + ".txt");
    WriteFile(path, firstBlock);
    ASSERT_TRUE(ReportUnderLimit(path, "Full", first + room));
    Report(path, "Later");
    const test_support::CommandResult list = RunKivreport({"list", path});
    ASSERT_EQ(list.status, kExitSuccess) << list.err;
    const std::vector<std::string> expected =
        room >= wholeAt ? std::vector<std::string>{"First", "Full", "Later"}
                        : std::vector<std::string>{"First", "Later"};
    EXPECT_EQ(WholeBlocks(list.out), expected) << list.out;
    EXPECT_EQ(RunKivreport({"summary", path, "--block", "all"}).status,
              kExitSuccess);
  }
}

}  // namespace
}  // namespace kivreport
#endif  // _WIN32
