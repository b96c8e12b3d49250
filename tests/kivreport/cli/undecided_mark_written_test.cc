// A file that a host wrote under a locale whose ',' is its decimal mark,
// with values that nothing in the file tells from thousands grouped by ','.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "kivreport/support/command_runner.h"
#include "kivreport/support/summary_rows.h"
#include "support/microsecond_host.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using kiv::test_support::HostLocale;
using kiv::test_support::MicrosecondHost;
using kiv::test_support::TrueBlock;
using kivreport::test_support::RunKivreport;
using kivreport::test_support::SummaryRowOf;

class UndecidedMarkTest : public kiv::test_support::RegistryTest {
 protected:
  // Main holding two long phases, each of one to three digits of whole
  // seconds and three of milliseconds, none ending in 0, so that each
  // value reads "12,345" under de_DE, the "Unaccounted" line's too.
  void SetUp() override {
    RegistryTest::SetUp();
    path_ = ReportPath("run.txt");
    MicrosecondHost host(HostLocale::kGerman);
    host.Start("Main");
    host.Work(400);
    host.Start("Setup");
    host.Work(1'233'700);
    host.Stop("Setup");
    host.Work(300);
    host.Start("Solve");
    host.Work(11'876'900);
    host.Stop("Solve");
    host.Work(1'233'000);
    host.Stop("Main");
    host.Report(path_, "Run", false);
    truth_ = host.blocks().front();
  }

  std::string path_;
  TrueBlock truth_;
};

TEST_F(UndecidedMarkTest, SummaryRangesHoldBothReadings) {
  // The premise: every value is one ',' with three digits after it.
  const std::string text = test_support::ReadWholeFile(path_);
  const std::regex value(": ([0-9,.]+)\n");
  std::size_t values = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), value);
       it != std::sregex_iterator(); ++it, ++values) {
    ASSERT_TRUE(std::regex_match((*it)[1].str(),
                                 std::regex("[1-9][0-9]{0,2},[0-9]{2}[1-9]")))
        << text;
  }
  ASSERT_EQ(values, 4u) << text;

  const struct {
    const char* mark;
    bool mayBeHigh;
  } readings[] = {
      // Read as grouping, 1,000 times the truth, with the range of both.
      {"auto", true},
      // Told the mark, a tick either way.
      {",", false},
  };
  for (const auto& reading : readings) {
    SCOPED_TRACE(reading.mark);
    const test_support::CommandResult result = RunKivreport(
        {"summary", "--format", "json", "--decimal-mark", reading.mark, path_});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("--decimal-mark ,") != std::string::npos,
              reading.mayBeHigh)
        << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    for (std::size_t i = 0; i < truth_.timers.size(); ++i) {
      std::vector<std::string> path;
      for (std::int32_t t = static_cast<std::int32_t>(i); t >= 0;
           t = truth_.timers[static_cast<std::size_t>(t)].parent) {
        path.insert(path.begin(),
                    truth_.timers[static_cast<std::size_t>(t)].name);
      }
      SCOPED_TRACE(path.back());
      const nlohmann::json& row = SummaryRowOf(summary, path);
      const double truth =
          static_cast<double>(truth_.TrueMicroseconds(i)) / 1e6;
      ASSERT_TRUE(row["lower"].is_number() && row["upper"].is_number()) << row;
      EXPECT_LE(row["lower"].get<double>(), truth) << row;
      EXPECT_GE(row["upper"].get<double>(), truth) << row;
      EXPECT_EQ(row["may_be_high"], reading.mayBeHigh) << row;
    }
  }
}

}  // namespace
}  // namespace kivreport
