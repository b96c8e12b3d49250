// Names that hold control characters or run long, in files the library
// writes: shown escaped (and cut in table columns) one line per path, kept
// byte for byte in JSON and CSV.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "cli/exit_status.h"
#include "kivreport/support/command_runner.h"
#include "support/registry_fixture.h"

namespace kivreport {
namespace {

using kivreport::test_support::RunKivreport;
using ::testing::HasSubstr;
using ::testing::Not;

// Has the library write one report whose timer names hold an escape byte, a carriage return, a
// line feed or 100 letters, then passes it through the commands. The fixture records the four
// timers under Outer once per test, and both tests read the resulting file. One test looks at
// output meant for people or for line-based tools, where a raw control byte would break the
// layout; the other checks that JSON and CSV give back the names unchanged.
const std::string kEsc = "Esc\x1b[31mred";
const std::string kCr = "Cr\rname";
const std::string kLf = "Lf\nname";
const std::string kLong = std::string(100, 'L');

class WrittenNamesTest : public kiv::test_support::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    KivStartTiming();
    path_ = ReportPath();
    // Each under Outer, 20 ms apart.
    const std::string* names[] = {&kEsc, &kCr, &kLf, &kLong};
    // Outer starts at 200; each name starts 5 ticks after the last event and runs for 20, and
    // Outer stops 5 after the last. That makes 4 * 25 + 5 = 105 ms, of which 80 ms are in the
    // named timers.
    std::int32_t tick = 200;
    kiv::test_support::SetTick(tick);
    KivStartTimer("Outer");
    for (const std::string* name : names) {
      kiv::test_support::SetTick(tick += 5);
      KivStartTimer(name->c_str());
      kiv::test_support::SetTick(tick += 20);
      KivStopTimer(name->c_str());
    }
    kiv::test_support::SetTick(tick += 5);
    KivStopTimer("Outer");
    KivReportElapsedTime(path_.c_str(), "Names", 1);
  }

  std::string Run(const std::vector<std::string>& arguments) {
    const auto result = RunKivreport(arguments);
    EXPECT_EQ(result.status, kExitSuccess) << result.err;
    return result.out;
  }

  static bool HasRawControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      // Through a signed char the bytes of UTF-8 text, such as the ellipsis of a cut name, would
      // be negative and pass for control characters. A line feed is let through here because it
      // ends lines; a stray one shows in the line count instead.
      return (u < 0x20 && c != '\n') || u == 0x7F;
    });
  }
  static std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }

  std::string path_;
};

TEST_F(WrittenNamesTest, TablesTreesAndFoldedLinesShowThemEscaped) {
  const auto json =
      nlohmann::json::parse(Run({"summary", path_, "--format", "json"}));
  const std::size_t rows = json["rows"].size();
  // Outer and its four children; Outer's own 25 ms may add a row.
  ASSERT_GE(rows, 5u);

  const std::string table = Run({"summary", path_});
  EXPECT_FALSE(HasRawControl(table));
  // One line per row and one for the header. A raw line feed from a name would make one more.
  EXPECT_EQ(Lines(table), rows + 1);
  EXPECT_THAT(table, HasSubstr("Outer/Esc\\x1b[31mred"));
  EXPECT_THAT(table, HasSubstr("Outer/Cr\\rname"));
  EXPECT_THAT(table, HasSubstr("Outer/Lf\\nname"));
  EXPECT_THAT(table, HasSubstr("Outer/" + std::string(59, 'L') + "\u2026"));
  // With the check above, exactly 59 of the 100 letters are kept before the ellipsis.
  EXPECT_THAT(table, Not(HasSubstr(std::string(60, 'L'))));

  const std::string diff = Run({"diff", path_, path_});
  EXPECT_FALSE(HasRawControl(diff));
  EXPECT_EQ(Lines(diff), rows + 1);

  const std::string tree = Run({"show", path_});
  EXPECT_FALSE(HasRawControl(tree));
  EXPECT_THAT(tree, HasSubstr("Lf\\nname"));
  // A tree is not a column: the long name is whole.
  EXPECT_THAT(tree, HasSubstr(kLong));

  const std::string folded = Run({"show", path_, "--format", "folded"});
  EXPECT_FALSE(HasRawControl(folded));
  std::istringstream lines(folded);
  for (std::string line; std::getline(lines, line);) {
    // A line feed left in a name would split its line, and the first part would lack the number at
    // the end.
    EXPECT_THAT(line, ::testing::MatchesRegex("Outer(;.*)? [0-9]+"));
  }
  EXPECT_THAT(folded, HasSubstr("Outer;Esc\\x1b[31mred 20"));
}

TEST_F(WrittenNamesTest, JsonAndCsvKeepTheExactBytes) {
  const auto json =
      nlohmann::json::parse(Run({"show", path_, "--format", "json"}));
  std::vector<std::string> names;
  for (const auto& child : json["children"][0]["children"]) {
    names.push_back(child["name"]);
  }
  // A superset, because Outer's own time may be listed as a further child.
  EXPECT_THAT(names, ::testing::IsSupersetOf({kEsc, kCr, kLf, kLong}));
  const std::string csv = Run({"summary", path_, "--format", "csv"});
  for (const std::string& name : {kEsc, kCr, kLf, kLong}) {
    // A plain search works although CSV quotes such fields, since none of the names holds a quote
    // that would be doubled.
    EXPECT_THAT(csv, HasSubstr(name));
  }
}

}  // namespace
}  // namespace kivreport
