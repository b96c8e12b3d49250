#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "KivTiming.h"
#include "memory/counting_allocator.h"
#include "registry/timing_registry.h"
#include "support/registry_fixture.h"
#include "support/report_fixture.h"

namespace kiv {
namespace {

using test_support::BytesInUse;
using test_support::ReadFile;
using test_support::SetTick;

constexpr int kMillion = 1000000;

class ExtremeInputTest : public test_support::ReportFileTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    // One report first, so that whatever the standard library sets up once
    // is in place before the bytes are counted.
    KivStartTiming();
    KivReportElapsedTime(ReportPath("warm-up.txt").c_str(), "", 1);
    baseline_ = BytesInUse();
    KivStartTiming();
  }

  // Discards the data and checks that every byte the timers took came back.
  void ClearAndExpectAllMemoryBack() {
    EXPECT_GT(BytesInUse(), baseline_);
    KivClearTiming();
    EXPECT_EQ(detail::registry, nullptr);
    EXPECT_EQ(BytesInUse(), baseline_);
  }

  std::size_t baseline_ = 0;
};

TEST_F(ExtremeInputTest, MebibyteNameOfEveryByteIsKeptWhole) {
  {  // the test's own strings go before the bytes are counted
    // Every byte but NUL, newlines, ':' and bytes that are not UTF-8 included;
    // it starts with 'x' so that no leading space is dropped.
    std::string name = "x";
    while (name.size() < (1u << 20))
      name.push_back(static_cast<char>(name.size() % 255 + 1));
    SetTick(10);
    KivStartTimer(name.c_str());
    SetTick(1010);
    KivStopTimer(name.c_str());
    EXPECT_DOUBLE_EQ(KivGetElapsedTime(name.c_str()), 1.0);
    EXPECT_EQ(KivGetElapsedTime(name.substr(0, name.size() - 1).c_str()), 0.0);
    const std::string path = ReportPath();
    KivReportElapsedTime(path.c_str(), name.c_str(), 0);
    // Compared as a whole: a difference of megabytes is no use in a log.
    EXPECT_TRUE(ReadFile(path) == Block(name, "  " + name + ": 1\n"));
  }
  ClearAndExpectAllMemoryBack();
}

TEST_F(ExtremeInputTest, MillionSiblingsAreListedAndSearched) {
  {  // the test's own strings go before the bytes are counted
    for (int i = 0; i < kMillion; ++i) {
      // Every thousandth sibling is timed; the others take no time.
      const std::int32_t start = 2 * i;
      SetTick(start);
      KivStartTimer("sibling");
      SetTick(i % 1000 == 999 ? start + 2 : start);
      KivStopTimer("sibling");
    }
    SetTick(2 * kMillion);
    KivStartTimer("last");
    SetTick(2 * kMillion + 5);
    KivStopTimer("last");
    EXPECT_EQ(test_support::ChildrenOf(GetRegistry().root).size(), std::size_t{kMillion} + 1);
    EXPECT_EQ(KivGetElapsedTime("absent"), 0.0);
    EXPECT_DOUBLE_EQ(KivGetElapsedTime("last"), 0.005);

    const std::string path = ReportPath();
    KivReportElapsedTime(path.c_str(), "wide", 0);
    std::string listing;
    for (int i = 0; i < 1000; ++i) listing += "  sibling: 0.002\n";
    EXPECT_TRUE(ReadFile(path) == Block("wide", listing + "  last: 0.005\n"));
  }
  ClearAndExpectAllMemoryBack();
}

TEST_F(ExtremeInputTest, MillionNestedTimersStopListAndClear) {
  {  // the test's own strings go before the bytes are counted
    SetTick(100);
    for (int i = 0; i < kMillion; ++i) KivStartTimer("level");
    EXPECT_EQ(KivGetElapsedTime("absent"), 0.0);
    // Only the innermost timer measures time; the stops unwind the stack.
    SetTick(102);
    KivStopTimer("level");
    for (int i = 1; i < kMillion; ++i) {
      SetTick(i == 1 ? 100 : 0);
      KivStopTimer("level");
    }
    EXPECT_EQ(GetRegistry().openTimers.size(), 1u);
    EXPECT_EQ(KivGetElapsedTime("absent"), 0.0);

    const std::string path = ReportPath();
    KivReportElapsedTime(path.c_str(), "deep", 0);
    EXPECT_TRUE(ReadFile(path) ==
                Block("deep", std::string(2 * std::size_t{kMillion}, ' ') +
                                  "level: 0.002\n"));
  }
  ClearAndExpectAllMemoryBack();
}

}  // namespace
}  // namespace kiv
