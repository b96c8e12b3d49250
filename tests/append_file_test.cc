// The report file on POSIX systems under scripted faults: every system call
// it makes goes through a table that fails, interrupts or cuts short the
// call of a chosen number, or lets another writer append just before it.
#include "platform/report_stream_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/report_stream.h"
#include "platform/system_calls.h"
#include "support/registry_fixture.h"

namespace kiv {
namespace {

using test_support::ReadFileBytes;

enum class Fault {
  kNone,
  kInterrupt,  // EINTR, nothing done: open, write, pread, ftruncate
  kShortWrite,  // write: half of the bytes land
  kFailure,     // ENOSPC for a write, EIO for any other call
};

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kNone: return "none";
    case Fault::kInterrupt: return "EINTR";
    case Fault::kShortWrite: return "short write";
    case Fault::kFailure: return "failure";
  }
  return "?";
}

constexpr char kOtherLine[] = "OTHER WRITER'S LINE\n";

// The script of one case: `fault` at call number `faultStep`, and another
// writer's line appended to `path` just before call number `otherStep`.
// Calls are counted from 1 over the whole table; 0 is never. The writer
// keeps what it wrote (AppendFile::Keep) after its first `keepAfter`
// pieces; 0 is never.
struct Script {
  Fault fault = Fault::kNone;
  int faultStep = 0;
  int otherStep = 0;
  std::string path;
  std::size_t keepAfter = 0;
};
Script script;
int calls = 0;
bool faultHit = false;
bool writeFaulted = false;
// Whether the other writer's line came between the check that the file
// ends with our bytes and the truncation: a window no writer that takes no
// lock can close.
bool otherRacedTheCut = false;

// Counts the call and lets the other writer in; true when the call is to
// fail with `fault`.
bool Scripted(Fault applicable) {
  ++calls;
  if (calls == script.otherStep) {
    const int other = ::open(script.path.c_str(), O_WRONLY | O_APPEND);
    if (other >= 0) {
      EXPECT_EQ(::write(other, kOtherLine, sizeof kOtherLine - 1),
                static_cast<ssize_t>(sizeof kOtherLine - 1));
      ::close(other);
    }
  }
  const bool hit = calls == script.faultStep &&
                   (script.fault == applicable ||
                    script.fault == Fault::kFailure);
  faultHit = faultHit || hit;
  return hit;
}

template <typename Result>
Result Failed(int error) {
  errno = error;
  return static_cast<Result>(-1);
}

// Calls that may be interrupted get EINTR, the others only failures.
const SystemCalls kScriptedCalls = {
    [](const char* path, int flags, mode_t mode) {
      if (Scripted(Fault::kInterrupt)) {
        return Failed<int>(script.fault == Fault::kInterrupt ? EINTR : EIO);
      }
      return kSystemCalls.open(path, flags, mode);
    },
    [](int descriptor, int command, int argument) {
      if (Scripted(Fault::kFailure)) return Failed<int>(EIO);
      return kSystemCalls.fcntl(descriptor, command, argument);
    },
    [](int descriptor, struct stat* status) {
      if (Scripted(Fault::kFailure)) return Failed<int>(EIO);
      return kSystemCalls.fstat(descriptor, status);
    },
    [](int resource, struct rlimit* limit) {
      if (Scripted(Fault::kFailure)) return Failed<int>(EIO);
      return kSystemCalls.getrlimit(resource, limit);
    },
    [](int descriptor, const void* data, std::size_t size) {
      const bool shortened = script.fault == Fault::kShortWrite;
      if (Scripted(shortened ? Fault::kShortWrite : Fault::kInterrupt)) {
        writeFaulted = true;
        if (shortened) return kSystemCalls.write(descriptor, data, size / 2);
        return Failed<ssize_t>(script.fault == Fault::kInterrupt ? EINTR
                                                                 : ENOSPC);
      }
      return kSystemCalls.write(descriptor, data, size);
    },
    [](int descriptor, void* data, std::size_t size, off_t at) {
      if (Scripted(Fault::kInterrupt)) {
        return Failed<ssize_t>(script.fault == Fault::kInterrupt ? EINTR : EIO);
      }
      return kSystemCalls.pread(descriptor, data, size, at);
    },
    [](int descriptor, off_t offset, int whence) {
      if (Scripted(Fault::kFailure)) return Failed<off_t>(EIO);
      return kSystemCalls.lseek(descriptor, offset, whence);
    },
    [](int descriptor, off_t length) {
      otherRacedTheCut = otherRacedTheCut || calls + 1 == script.otherStep;
      if (Scripted(Fault::kInterrupt)) {
        return Failed<int>(script.fault == Fault::kInterrupt ? EINTR : EIO);
      }
      return kSystemCalls.ftruncate(descriptor, length);
    },
    [](int descriptor) {
      if (Scripted(Fault::kFailure)) {
        kSystemCalls.close(descriptor);
        return Failed<int>(EIO);
      }
      return kSystemCalls.close(descriptor);
    },
};

// Pieces as the report stream hands them over when memory runs out in the
// middle of a line: the first line reaches the file in two calls.
const std::vector<std::string> kPieces = {
    "a title long enough ", "to need two pieces\n", "line two\n",
    "line three\n"};
constexpr char kOldText[] = "old line\n";

class AppendFileTest : public test_support::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    SetSystemCallsForTesting(&kScriptedCalls);
  }
  void TearDown() override {
    SetSystemCallsForTesting(nullptr);
    RegistryTest::TearDown();
  }

  // Runs `scripted` on a file holding `before`; returns whether every step
  // reported success.
  bool Run(const Script& scripted, const std::string& before) {
    script = scripted;
    script.path = ReportPath();
    calls = 0;
    faultHit = false;
    writeFaulted = false;
    otherRacedTheCut = false;
    {
      std::FILE* file = std::fopen(script.path.c_str(), "wb");
      std::fputs(before.c_str(), file);
      std::fclose(file);
    }
    AppendFile file;
    bool succeeded = file.Open(script.path) == FileStatus::kOk;
    for (std::size_t i = 0; i < kPieces.size() && succeeded; ++i) {
      if (i > 0 && i == script.keepAfter) file.Keep();
      succeeded =
          file.Append(kPieces[i].data(), kPieces[i].size()) == FileStatus::kOk;
    }
    file.Close();
    return succeeded;
  }

  // The next report, made with no fault.
  std::string NextReport() {
    script = Script{Fault::kNone, 0, 0, script.path};
    ReportStream next;
    next.Open(script.path);
    next << "next report\n" << std::flush;
    next.Close();
    EXPECT_EQ(next.outcome(), ReportOutcome::kWritten);
    return ReadFileBytes(script.path);
  }

  // The number of calls of a run without faults.
  int CallsOfAFaultlessRun() {
    Run(Script{}, kOldText);
    return calls;
  }
};

std::string AllPieces() {
  std::string text;
  for (const std::string& piece : kPieces) text += piece;
  return text;
}

// Another writer's line arriving at any point, and a fault at any call, with
// or without a Keep() after the first line: the other line is never cut,
// what remains of ours is complete lines unless the other line came inside
// the one that was cut short, a failed write before any Keep() with no other
// writer takes all of ours back out, and the next report starts on a line of
// its own.
TEST_F(AppendFileTest, FaultsAtEveryStepLeaveOtherLinesAndCompleteLines) {
  const int steps = CallsOfAFaultlessRun();
  ASSERT_GT(steps, 5);
  const std::string ours = AllPieces();
  struct Mode {
    std::size_t keepAfter;
    Fault fault;
  };
  std::vector<Mode> modes;
  for (std::size_t keepAfter : {std::size_t{0}, std::size_t{2}}) {
    for (Fault fault : {Fault::kNone, Fault::kInterrupt, Fault::kShortWrite,
                        Fault::kFailure}) {
      modes.push_back(Mode{keepAfter, fault});
    }
  }
  for (const Mode& mode : modes) {
    const Fault fault = mode.fault;
    const std::size_t keepAfter = mode.keepAfter;
    for (int faultStep = 1; faultStep <= steps; ++faultStep) {
      for (int otherStep = 0; otherStep <= steps + 1; ++otherStep) {
        SCOPED_TRACE(std::string(FaultName(fault)) + " at call " +
                     std::to_string(faultStep) + ", other writer before call " +
                     std::to_string(otherStep) + ", kept after piece " +
                     std::to_string(keepAfter));
        const bool succeeded = Run(
            Script{fault, faultStep, otherStep, {}, keepAfter}, kOldText);
        std::string text = ReadFileBytes(script.path);
        // Only a fault fails the writing, and a fault of a write always
        // does; a failed call that only reads (the last byte, where a piece
        // landed) costs nothing but that knowledge.
        const bool failed = !succeeded;
        if (failed) {
          EXPECT_TRUE(faultHit && fault != Fault::kInterrupt);
        }
        if (writeFaulted && fault != Fault::kInterrupt) {
          EXPECT_TRUE(failed);
        }

        const std::size_t other = text.find(kOtherLine);
        const bool otherWrote = otherStep >= 1 && otherStep <= calls;
        if (otherRacedTheCut) continue;
        ASSERT_EQ(other != std::string::npos, otherWrote) << text;
        bool otherInsideOurs = false;
        if (otherWrote) {
          text.erase(other, sizeof kOtherLine - 1);
          otherInsideOurs = other > 0 && text[other - 1] != '\n';
        }
        ASSERT_EQ(text.compare(0, sizeof kOldText - 1, kOldText), 0) << text;
        const std::string kept = text.substr(sizeof kOldText - 1);
        ASSERT_EQ(ours.compare(0, kept.size(), kept), 0) << text;
        if (!failed) {
          EXPECT_EQ(kept, ours);
        } else if (!otherInsideOurs) {
          EXPECT_TRUE(kept.empty() || kept.back() == '\n') << text;
        }
        if (failed && writeFaulted && keepAfter == 0 && !otherWrote) {
          EXPECT_EQ(kept, "") << text;
        }
        const std::string next = NextReport();
        const std::string fresh = "\nnext report\n";
        EXPECT_EQ(next.compare(next.size() - fresh.size(), fresh.size(), fresh),
                  0)
            << next;
      }
    }
  }
}

// The cases above by name, with the whole file.
TEST_F(AppendFileTest, CutsOffOnlyItsOwnText) {
  // Calls of the run: open, fcntl, fcntl, fstat, getrlimit, open (reader),
  // fstat, pread, close (reader); then write, lseek for the first piece,
  // and a write for each of the other three.
  constexpr int kSecondWrite = 12;
  constexpr int kThirdWrite = 13;
  constexpr int kLastWrite = 14;
  const std::string firstLine = kPieces[0] + kPieces[1];
  struct Case {
    const char* label;
    Script script;
    std::string file;
  } cases[] = {
      {"write fails after the first piece: the piece is cut off",
       {Fault::kFailure, kSecondWrite, 0, {}},
       "old line\n"},
      {"another writer appends after the first piece: nothing is cut",
       {Fault::kFailure, kSecondWrite, kSecondWrite, {}},
       std::string("old line\na title long enough ") + kOtherLine},
      {"another writer appends before the line: the piece is cut off",
       {Fault::kFailure, kSecondWrite, 10, {}},
       std::string("old line\n") + kOtherLine},
      {"the second piece is cut short: the line is cut off",
       {Fault::kShortWrite, kSecondWrite, 0, {}},
       "old line\n"},
      {"write fails after complete lines: all of them are cut off",
       {Fault::kFailure, kLastWrite, 0, {}},
       "old line\n"},
      {"the last line is cut short: all lines are cut off",
       {Fault::kShortWrite, kLastWrite, 0, {}},
       "old line\n"},
      {"another writer's line among ours: our complete lines stay",
       {Fault::kFailure, kLastWrite, kThirdWrite, {}},
       "old line\n" + firstLine + kOtherLine + "line two\n"},
      {"another writer's line after ours: nothing is cut",
       {Fault::kShortWrite, kLastWrite, kLastWrite + 1, {}},
       "old line\n" + firstLine + "line two\nline " + kOtherLine},
      {"kept after the first line: only the lines after it are cut off",
       {Fault::kFailure, kLastWrite, 0, {}, 2},
       "old line\n" + firstLine + "line two\n"},
      {"kept after the first line, the last cut short: only its part goes",
       {Fault::kShortWrite, kLastWrite, 0, {}, 2},
       "old line\n" + firstLine + "line two\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(Run(c.script, kOldText));
    EXPECT_TRUE(faultHit);
    EXPECT_EQ(ReadFileBytes(script.path), c.file);
  }
}

// An interrupted call is made again: the file's last line is read whole.
TEST_F(AppendFileTest, InterruptedCallsOfTheOpenAreMadeAgain) {
  const std::string path = ReportPath();
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs("old line\nfragment", file);
    std::fclose(file);
  }
  script = Script{Fault::kNone, 0, 0, path};
  calls = 0;
  {
    AppendFile file;
    ASSERT_EQ(file.Open(path), FileStatus::kOk);
  }
  const int openCalls = calls;
  for (int step = 1; step <= openCalls; ++step) {
    SCOPED_TRACE("EINTR at call " + std::to_string(step));
    script = Script{Fault::kInterrupt, step, 0, path};
    calls = 0;
    AppendFile file;
    ASSERT_EQ(file.Open(path), FileStatus::kOk);
    EXPECT_TRUE(file.EndsInPartOfALine());
  }
}

}  // namespace
}  // namespace kiv
#endif
