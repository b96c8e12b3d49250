// Reports that meet a full tmpfs at every few bytes of their block, each
// followed by a later report once there is room again: the file must hold
// every complete block and nothing a reader cannot use, and kivreport must
// read it whole.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "platform/system_calls.h"
#include "support/registry_fixture.h"

namespace kiv {
namespace {

using test_support::ReadFileBytes;
using test_support::RegistryTest;
using test_support::SetTick;

// How far apart the points of the sweep lie in the block, in bytes.
constexpr std::size_t kStep = 3;
constexpr int kCannotMount = 78;

// The block that meets the full disk: nested timers, an Unaccounted line.
constexpr char kCutTitle[] = "Solver run";
constexpr char kCutListing[] =
    "  Solve: 2\n"
    "    Assemble: 0.5\n"
    "    Iterate: 1.3\n"
    "    Unaccounted: 0.2\n"
    "  Output: 0.25\n";

void RecordCutTree() {
  KivStartTiming();
  SetTick(0);
  KivStartTimer("Solve");
  KivStartTimer("Assemble");
  SetTick(500);
  KivStopTimer("Assemble");
  KivStartTimer("Iterate");
  SetTick(1800);
  KivStopTimer("Iterate");
  SetTick(2000);
  KivStopTimer("Solve");
  KivStartTimer("Output");
  SetTick(2250);
  KivStopTimer("Output");
}

// One timer whose name is `padding` bytes longer than "Setup": the earlier
// block grows byte by byte with it.
std::string SetupName(std::size_t padding) {
  return "Setup" + std::string(padding, 'x');
}

void Report(const std::string& path, const char* title) {
  KivReportElapsedTime(path.c_str(), title, 1);
}

void ReportEarlier(const std::string& path, std::size_t padding) {
  KivStartTiming();
  const std::string name = SetupName(padding);
  SetTick(0);
  KivStartTimer(name.c_str());
  SetTick(1500);
  KivStopTimer(name.c_str());
  Report(path, "Earlier run");
}

void ReportLater(const std::string& path) {
  KivStartTiming();
  SetTick(0);
  KivStartTimer("Finish");
  SetTick(750);
  KivStopTimer("Finish");
  Report(path, "Later run");
}

std::string Block(const std::string& title, const std::string& listing) {
  const std::string header = title + "    " + test_support::kReportTimeText;
  return header + std::string(header.size(), '-') + "\n" + listing +
         std::string(header.size(), '=') + "\n\n\n";
}
std::string EarlierBlock(std::size_t padding) {
  return Block("Earlier run", "  " + SetupName(padding) + ": 1.5\n");
}
std::string CutBlock() { return Block(kCutTitle, kCutListing); }
std::string LaterBlock() { return Block("Later run", "  Finish: 0.75\n"); }

// Where the sweep cuts the block: every kStep bytes, and each of the last
// bytes, where the closing rule and the empty lines end.
std::vector<std::size_t> CutPoints() {
  const std::size_t size = CutBlock().size();
  std::vector<std::size_t> points;
  for (std::size_t at = 0; at + 3 < size; at += kStep) points.push_back(at);
  for (std::size_t at = size - 3; at <= size; ++at) points.push_back(at);
  return points;
}

// Whether another writer appends kOtherLine to the report file just before
// the cut block's second write, its first line after the header and rule.
bool otherWriter = false;
constexpr char kOtherLine[] = "another writer's line\n";
std::string otherPath;
int writes = 0;

// The system's calls, but for the other writer's line ahead of the second
// write of a report.
const SystemCalls kCallsWithAnotherWriter = [] {
  SystemCalls calls = kSystemCalls;
  calls.write = [](int descriptor, const void* data, std::size_t size) {
    if (++writes == 2) {
      const int other = ::open(otherPath.c_str(), O_WRONLY | O_APPEND);
      if (other >= 0) {
        // On the full disk only part of the line may get in, or none.
        const ssize_t landed =
            ::write(other, kOtherLine, sizeof kOtherLine - 1);
        static_cast<void>(landed);
        ::close(other);
      }
    }
    return kSystemCalls.write(descriptor, data, size);
  };
  return calls;
}();

std::string SweepFile(const std::string& folder, std::size_t cut) {
  return folder + "/cut-at-" + std::to_string(cut) +
         (otherWriter ? "-other.txt" : ".txt");
}

// Fills the file system of `folder` to its last block, so that a file there
// can grow only within the block it already ends in.
bool FillUp(const std::string& filler) {
  const std::string chunk(4096, 'f');
  std::FILE* file = std::fopen(filler.c_str(), "wb");
  if (file == nullptr) return false;
  std::setvbuf(file, nullptr, _IONBF, 0);
  while (std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size()) {
  }
  while (std::fwrite(chunk.data(), 1, 1, file) == 1) {
  }
  std::fclose(file);
  return true;
}

// In a mount namespace of its own: a tmpfs on `folder`/disk, and for each
// cut point an earlier block that leaves the report file exactly that many
// bytes before the end of a block of the file system, the cut block, room
// made again, and a later block. Each file is copied out to `folder`.
int Sweep(const std::string& folder) {
  const std::string disk = folder + "/disk";
  std::filesystem::create_directory(disk);
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
    return kCannotMount;
  }
  struct statvfs status;
  if (statvfs(disk.c_str(), &status) != 0) return 1;
  const std::size_t blockSize = status.f_bsize;
  const std::string report = disk + "/report.txt";
  const std::string filler = disk + "/filler";
  const std::size_t earlierBase = EarlierBlock(0).size();
  for (std::size_t cut : CutPoints()) {
    std::filesystem::remove(report);
    std::filesystem::remove(filler);
    if (blockSize < earlierBase + cut) return 1;
    ReportEarlier(report, blockSize - earlierBase - cut);
    if (std::filesystem::file_size(report) != blockSize - cut) return 1;
    if (!FillUp(filler)) return 1;
    RecordCutTree();
    otherPath = report;
    writes = 0;
    if (otherWriter) SetSystemCallsForTesting(&kCallsWithAnotherWriter);
    Report(report, kCutTitle);
    SetSystemCallsForTesting(nullptr);
    std::filesystem::remove(filler);
    ReportLater(report);
    std::filesystem::copy_file(report, SweepFile(folder, cut));
  }
  return 0;
}

int RunInChild(int (*body)(const std::string&), const std::string& path) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(60);
    _exit(body(path));
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// `kivreport <command> <file>`: its exit status, with what it wrote.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

ToolRun RunTool(const std::string& command, const std::string& file,
                const std::string& options = "") {
  ToolRun run;
  const std::string out = file + "." + command + ".out";
  const std::string err = file + "." + command + ".err";
  const std::string line = "'" KIVTIMING_KIVREPORT "' " + command + " '" +
                           file + "' " + options + " >'" + out + "' 2>'" + err +
                           "'";
  const int status = std::system(line.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  return run;
}

// The rows of `kivreport list` below its heading.
std::size_t ListedBlocks(const std::string& listing) {
  std::size_t lines = 0;
  for (char c : listing) lines += c == '\n' ? 1 : 0;
  return lines > 0 ? lines - 1 : 0;
}

class FullDiskSweepTest : public RegistryTest {
 protected:
  // Runs the sweep, with or without another writer's line, into a folder
  // of its own (folder_); skips the test where no tmpfs can be mounted.
  // Callers return when IsSkipped() or HasFailure().
  void RunSweep(bool withOtherWriter) {
    folder_ = ReportPath("sweep");
    std::filesystem::create_directory(folder_);
    otherWriter = withOtherWriter;
    const int status = RunInChild(&Sweep, folder_);
    if (status == kCannotMount) {
      GTEST_SKIP() << "cannot mount a tmpfs here (needs root in a mount "
                      "namespace)";
    }
    EXPECT_EQ(status, 0) << "the sweep could not set up its file system";
  }

  std::string folder_;
};

TEST_F(FullDiskSweepTest, EveryCompleteBlockIsReadAfterTheDiskWasFull) {
  RunSweep(false);
  if (IsSkipped() || HasFailure()) return;
  const std::string& folder = folder_;

  const std::size_t earlierBase = EarlierBlock(0).size();
  const std::string cutBlock = CutBlock();
  // The block is of use from the end of its closing rule on.
  const std::size_t complete = cutBlock.size() - 2;
  for (std::size_t cut : CutPoints()) {
    SCOPED_TRACE("the disk full " + std::to_string(cut) +
                 " bytes into the block");
    const std::string file = SweepFile(folder, cut);
    const std::string text = ReadFileBytes(file);
    // The earlier block ends where the next title starts.
    std::size_t earlierSize = text.find(kCutTitle);
    if (earlierSize == std::string::npos) earlierSize = text.find("Later run");
    ASSERT_NE(earlierSize, std::string::npos) << text;
    ASSERT_GE(earlierSize, earlierBase) << text;
    EXPECT_TRUE(text.compare(0, earlierSize,
                             EarlierBlock(earlierSize - earlierBase)) == 0);
    const std::string kept = cut >= complete ? cutBlock.substr(0, cut) : "";
    EXPECT_EQ(text.substr(earlierSize), kept + LaterBlock());

    const ToolRun list = RunTool("list", file);
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(ListedBlocks(list.out), kept.empty() ? 2u : 3u) << list.out;
    const ToolRun summary = RunTool("summary", file, "--block all");
    EXPECT_EQ(summary.status, 0) << summary.err;
    EXPECT_EQ(summary.err, "");
  }
}

// The same sweep with another writer's line arriving after the cut block's
// header and rule, on the same full disk: its bytes, all of them that got
// in, are never cut, so the block cannot be taken out whole; of ours only
// the part of a line that met the full disk goes, and the later block
// starts on a line of its own.
TEST_F(FullDiskSweepTest, AnotherWritersBytesAreNeverCut) {
  RunSweep(true);
  if (IsSkipped() || HasFailure()) return;
  const std::string& folder = folder_;

  const std::size_t earlierBase = EarlierBlock(0).size();
  const std::string ours = CutBlock();
  const std::size_t headerAndRule = ours.find('\n', ours.find('\n') + 1) + 1;
  const std::string other = kOtherLine;
  for (std::size_t cut : CutPoints()) {
    SCOPED_TRACE("the disk full " + std::to_string(cut) +
                 " bytes into the block");
    // What fits: the block is taken out whole while it is all ours (also
    // when the other line found no room at all); after any of the other
    // line, whole lines of ours stay.
    std::string kept;
    if (cut > headerAndRule) {
      const std::size_t room = cut - headerAndRule;
      kept = ours.substr(0, headerAndRule) +
             other.substr(0, std::min(room, other.size()));
      if (room > other.size()) {
        const std::string rest =
            ours.substr(headerAndRule, room - other.size());
        kept += rest.substr(0, rest.rfind('\n') + 1);
      }
    }
    if (!kept.empty() && kept.back() != '\n') kept += '\n';
    const std::string text = ReadFileBytes(SweepFile(folder, cut));
    std::size_t earlierSize = text.find(kCutTitle);
    if (earlierSize == std::string::npos) earlierSize = text.find("Later run");
    ASSERT_NE(earlierSize, std::string::npos) << text;
    ASSERT_GE(earlierSize, earlierBase) << text;
    EXPECT_TRUE(text.compare(0, earlierSize,
                             EarlierBlock(earlierSize - earlierBase)) == 0);
    EXPECT_EQ(text.substr(earlierSize), kept + LaterBlock());
  }
}

}  // namespace
}  // namespace kiv
#endif
