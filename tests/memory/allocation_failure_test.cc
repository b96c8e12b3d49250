#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "memory/counting_allocator.h"
#include "model/call_sequence.h"
#include "model/model_runner.h"
#include "registry/timing_registry.h"
#include "report/outline_counters.h"
#include "support/registry_fixture.h"
#include "support/report_fixture.h"

namespace kiv {
namespace {

using model::Call;
using model::CallKind;

// Indices into model::TimerNames() and model::Titles().
constexpr int kSolve = 6;
constexpr int kSpacedPhase = 4;
constexpr int kLongName = 12;
constexpr int kLongTitle = 4;

Call Timer(CallKind kind, int name) {
  Call call;
  call.kind = kind;
  call.text = name;
  return call;
}
Call Simple(CallKind kind) { return Timer(kind, 0); }
Call Advance(std::int32_t ticks) {
  Call call = Simple(CallKind::kAdvanceTicks);
  call.ticks = ticks;
  return call;
}
Call Report(int file, int title, int clearAfter) {
  Call call = Timer(CallKind::kReport, title);
  call.file = file;
  call.clearAfter = clearAfter;
  return call;
}
Call Setting(CallKind kind, bool flag, bool secondFlag = false) {
  Call call = Simple(kind);
  call.flag = flag;
  call.secondFlag = secondFlag;
  return call;
}

// Every entry point, in the states where it allocates: the first call
// building the registry, long names, nested timers, reports in both layouts,
// with and without clearing, and to a path that cannot be opened.
std::vector<Call> ScriptedSequence() {
  return {
      Setting(CallKind::kSetEnvironment, true),
      Timer(CallKind::kStartTimer, kLongName),
      Advance(5),
      Timer(CallKind::kStartTimer, kSpacedPhase),
      Advance(1500),
      Timer(CallKind::kStopTimer, kSpacedPhase),
      Timer(CallKind::kGetElapsedTime, kSpacedPhase),
      Report(0, kLongTitle, 0),
      Setting(CallKind::kSetLayout, true, true),
      Report(0, model::kNullText, 0),
      Advance(2000),
      Timer(CallKind::kStopTimer, kLongName),
      Report(1, kLongTitle, 1),
      Simple(CallKind::kClearTiming),
      Setting(CallKind::kSetEnvironment, false),
      Simple(CallKind::kStartTiming),
      Timer(CallKind::kStartTimer, kSolve),
      Advance(3),
      Timer(CallKind::kStopTimer, kSolve),
      Report(2, kLongTitle, 1),
      Simple(CallKind::kStartTiming),
      Timer(CallKind::kStartTimer, kLongName),
      Simple(CallKind::kStopTiming),
      Report(0, kLongTitle, 1),
      Simple(CallKind::kClearTiming),
  };
}

// The allocation to fail in the next library call, and what happened there.
std::size_t failAt = 0;
test_support::AllocationCount lastCount;
void ArmForCall() { test_support::ArmAllocationFailure(failAt); }
void DisarmAfterCall() { lastCount = test_support::Disarm(); }

class AllocationFailureTest : public test_support::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    folder_ = ReportPath("files");
    std::filesystem::create_directory(folder_);
  }

  // Fails each allocation of each call of `calls` in turn, on a library
  // brought to the state before that call by replaying the calls ahead of
  // it. Returns the number of failures injected.
  std::size_t FailEveryAllocation(const std::vector<Call>& calls,
                                  const std::string& label) {
    model::ModelRunner runner(folder_);
    std::size_t injected = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      for (std::size_t n = 1;; ++n) {
        runner.Reset();
        for (std::size_t k = 0; k < i; ++k) {
          const std::string replay = runner.Step(calls[k]);
          if (!replay.empty()) {
            ADD_FAILURE() << label << " replay of call " << k << ": " << replay;
            return injected;
          }
        }
        const model::ModelState& before = runner.model();
        model::ModelState after = before;
        const double want = model::ModelRunner::RunOnModel(calls[i], after);
        failAt = n;
        const double got = runner.RunOnLibrary(calls[i], before, &ArmForCall,
                                               &DisarmAfterCall);
        const test_support::AllocationCount count = lastCount;
        const std::string asAfter = runner.Compare(after, true);
        if (!count.failed) {
          // The call ran to its end: it must have done all of its work.
          EXPECT_EQ(asAfter, "") << label << " call " << i;
          EXPECT_EQ(got, want) << label << " call " << i;
          break;
        }
        ++injected;
        const std::string asBefore = runner.Compare(before, true);
        // A call that builds the registry and then fails keeps the registry:
        // the state any first call leaves, with nothing of its own work.
        model::ModelState built = before;
        model::ModelRunner::RunOnModel(
            Timer(CallKind::kStopTimer, model::kNullText), built);
        const std::string asBuilt = built.present == before.present
                                        ? asBefore
                                        : runner.Compare(built, true);
        if (!asBefore.empty() && !asAfter.empty() && !asBuilt.empty()) {
          ADD_FAILURE() << label << ", allocation " << n << " of call " << i
                        << " failed and left a state that is neither the one "
                           "before nor the one after the call.\nAgainst "
                           "before: "
                        << asBefore << "\nAgainst after: " << asAfter << "\n"
                        << model::Describe(calls, i);
          return injected;
        }
        EXPECT_TRUE(got == want || got == 0.0) << label << " call " << i;
      }
    }
    return injected;
  }

  std::string folder_;
};

TEST_F(AllocationFailureTest, ScriptedCallsLeaveTheStateBeforeOrAfter) {
  const std::size_t injected =
      FailEveryAllocation(ScriptedSequence(), "script");
  std::printf("scripted sequence: %zu allocation failures injected\n",
              injected);
  EXPECT_GT(injected, 20u);
}

TEST_F(AllocationFailureTest, GeneratedCallsLeaveTheStateBeforeOrAfter) {
  std::size_t injected = 0;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    model::SeededChoices choices(seed);
    injected += FailEveryAllocation(model::GenerateCalls(choices, 60),
                                    "seed " + std::to_string(seed));
    if (HasFailure()) break;
  }
  std::printf("generated sequences: %zu allocation failures injected\n",
              injected);
}

// ---- Reports in the host's locale ----

// Groups thousands as many national locales do; built on the classic locale,
// so that no locale of the system is needed.
struct GroupsThousands : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// A new locale each time: a locale formats its first number with a cache it
// builds on the heap then.
std::locale Classic() { return std::locale::classic(); }
std::locale Grouping() {
  return std::locale(std::locale::classic(), new GroupsThousands);
}

using ReportMemoryTest = test_support::ReportFileTest;

// Each allocation of a clearing report fails in turn, malloc's included
// where they can be failed (see kFailsMalloc): either the report still ran
// to its end, or the file is untouched and the data and the outline
// counters are as they were.
TEST_F(ReportMemoryTest, RunningOutOfMemoryKeepsTheFileAndTheData) {
  const std::string longName(10000, 'L');  // longer than a line's first buffer
  struct Case {
    const char* label;
    std::locale (*locale)();
    const char* value;
  } cases[] = {
      {"classic locale", &Classic, "1234.5"},
      {"grouping locale", &Grouping, "1,234.5"},
  };
  if (test_support::kFailsMalloc) {
    // Through a pointer, so that the compiler cannot leave the call out.
    void* (*volatile allocate)(std::size_t) = &std::malloc;
    test_support::ArmAllocationFailure(1);
    void* block = allocate(16);
    test_support::Disarm();
    ASSERT_EQ(block, nullptr) << "malloc is not the counting allocator's";
  }
  const std::string earlier = "earlier block\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = ReportPath(c.label);
    const std::string whole =
        earlier + Block("t", std::string("  A: ") + c.value + "\n  " +
                                 longName + ": 2\n");
    std::size_t kept = 0;
    for (std::size_t n = 1;; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n));
      KivClearTiming();
      KivStartTiming();
      TimeRegion("A", 0, 1234500);
      TimeRegion(longName.c_str(), 0, 2000);
      std::ofstream(path) << earlier;
      const std::locale previous = std::locale::global(c.locale());
      test_support::ArmAllocationFailure(n);
      KivReportElapsedTime(path.c_str(), "t", 1);
      const test_support::AllocationCount count = test_support::Disarm();
      std::locale::global(previous);
      const std::string text = test_support::ReadFile(path);
      if (!count.failed || detail::registry == nullptr) {
        EXPECT_TRUE(text == whole)
            << "the file has " << text.size() << " bytes, not the "
            << whole.size() << " of the whole block";
        EXPECT_EQ(detail::registry, nullptr);
        if (!count.failed) break;
        continue;
      }
      ++kept;
      EXPECT_TRUE(text == earlier)
          << "the file has " << text.size() << " bytes, not the "
          << earlier.size() << " it had";
      EXPECT_TRUE(ProcessOutlineCounters().empty());
      EXPECT_EQ(KivGetElapsedTime("A"), 1234.5);
      if (HasFailure()) return;
    }
    EXPECT_GT(kept, 0u);
  }
}

}  // namespace
}  // namespace kiv
