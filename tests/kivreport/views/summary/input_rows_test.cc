// The rows per input and call path, in CSV and JSON Lines.
#include "views/summary/input_rows.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "kivreport/support/report_text.h"
#include "model/hidden_time.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::ParseOrFail;

// `listing` as the single input of a table, from block 2 of a file whose
// name needs quoting in CSV.
CallPathTable SingleInput(const std::vector<std::string>& listing) {
  const ReportFile file = ParseOrFail(BlockText("Run, \"final\"", listing));
  InputInfo input;
  input.file = "runs, 2026.txt";
  input.block = 2;
  CallPathTable single;
  single.AddTable(CallPathTable(WithHiddenTime(file.blocks[0])),
                  std::move(input));
  return single;
}

TEST(InputRows, GiveEachPathOfTheInputWithItsRange) {
  // Two Steps of one path, and 0.1 s of Solve that no line accounts for:
  // timers too short for a line, which Step may hold. Each listed value
  // lies within a tick of the truth either way.
  const CallPathTable single = SingleInput(
      {"  Solve: 1", "    Step: 0.4", "    Step: 0.5", "  Write: 0.25"});
  EXPECT_EQ(InputRowsCsvHeading(),
            "file,block,title,date,path,name,depth,kind,count,total,lower,"
            "upper,self\n");
  const std::string lead = "\"runs, 2026.txt\",2,\"Run, \"\"final\"\"\"," +
                           std::string(test_support::kDate) + ",";
  EXPECT_EQ(InputRowsCsv(single),
            lead + "Solve,Solve,1,timer,1,1,0.999,1.001,0\n" + lead +
                "Solve/Step,Step,2,timer,2,0.9,0.898,1.001,0.9\n" + lead +
                "Solve/(timers of 1 ms or less),(timers of 1 ms or less),"
                "2,hidden,1,0.1,0,0.103,0.1\n" +
                lead + "Write,Write,1,timer,1,0.25,0.249,0.251,0.25\n");
}

TEST(InputRows, LeaveEmptyWhatRestsOnAnUnreadableValue) {
  const CallPathTable single = SingleInput({"  Solve: 1",
                                            "    Step: 0\xD9"
                                            "4",
                                            "    Step: 0.5", "  Write: 0.25"});
  std::istringstream lines(InputRowsJsonl(single));
  std::vector<nlohmann::json> rows;
  for (std::string line; std::getline(lines, line);) {
    rows.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(rows.size(), 3u);
  // Solve is known, not its own time; Step not at all.
  EXPECT_EQ(rows[0]["path"], nlohmann::json({"Solve"}));
  EXPECT_EQ(rows[0]["total"], 1);
  EXPECT_TRUE(rows[0]["self"].is_null());
  EXPECT_EQ(rows[1]["path"], nlohmann::json({"Solve", "Step"}));
  EXPECT_EQ(rows[1]["count"], 2);
  for (const char* key : {"total", "lower", "upper", "self"}) {
    EXPECT_TRUE(rows[1][key].is_null()) << key;
  }
  EXPECT_EQ(rows[2]["self"], 0.25);
  EXPECT_EQ(rows[2]["file"], "runs, 2026.txt");
  EXPECT_EQ(rows[2]["block"], 2);
  EXPECT_EQ(rows[2]["depth"], 1);
  EXPECT_EQ(rows[2]["kind"], "timer");
  // The CSV leaves the same figures empty.
  EXPECT_NE(InputRowsCsv(single).find(",Solve/Step,Step,2,timer,2,,,,\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kivreport
