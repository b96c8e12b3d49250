// The html command's data and page: JSON text of any bytes, the merge of
// several inputs into one table, and the page around the data.
#include "html_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "json_text.h"
#include "page_data.h"
#include "report_text.h"

namespace kivreport {
namespace {

using testing::BlockText;
using testing::ParseOrFail;

TEST(JsonString, EscapesWhatJsonNeedsAndReplacesBytesThatAreNotUtf8) {
  // The UTF-8 bytes of U+FFFD, the replacement character. The cases expect one for each bad byte,
  // not one for each bad sequence: the three bytes of a surrogate give three.
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    // A std::string rather than a char pointer, so that a case can hold a NUL byte; those cases
    // pass their length, since the text would otherwise end at the NUL.
    std::string text;
    std::string json;
  } cases[] = {
      {"Solve", "\"Solve\""},
      {"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
      {std::string("\n\t\x01\x1f\x7f", 5), "\"\\n\\t\\u0001\\u001f\\u007f\""},
      {std::string("nul\0byte", 8), "\"nul\\u0000byte\""},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
      {"\xFF", "\"" + fffd + "\""},
      // Overlong, surrogate, cut short, above U+10FFFF, lone continuation.
      {"\xC0\xAF", "\"" + fffd + fffd + "\""},
      {"\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\""},
      {"x\xE2\x82", "\"x" + fffd + fffd + "\""},
      {"\xF4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\""},
      {"\x80z", "\"" + fffd + "z\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(JsonString(c.text), c.json);
    // Asks a separate parser whether the result is valid JSON, so a mistake in the expected text
    // above cannot pass unnoticed.
    EXPECT_TRUE(nlohmann::json::accept(JsonString(c.text)));
  }
}

TEST(ScriptSafeJson, HidesEveryLessThanSignAndKeepsTheValue) {
  const std::string json =
      R"({"path": ["</script><script>x()</script>", "<!-- a<b"]})";
  const std::string safe = ScriptSafeJson(json);
  EXPECT_EQ(safe,
            R"({"path": ["\u003c/script>\u003cscript>x()\u003c/script>", )"
            R"("\u003c!-- a\u003cb"]})");
  EXPECT_EQ(nlohmann::json::parse(safe), nlohmann::json::parse(json));
  EXPECT_EQ(ScriptSafeJson("{}"), "{}");
}

// Turns each block of each file into one input, in order, and parses what WritePageData writes.
// Text that is not JSON makes the parse throw, which fails the test. The inputs point into the
// given files, so these must outlive the call.
nlohmann::json PageData(const std::vector<const ReportFile*>& files) {
  std::vector<SummaryInput> inputs;
  for (std::size_t f = 0; f < files.size(); ++f) {
    for (std::size_t b = 0; b < files[f]->blocks.size(); ++b) {
      // Block numbers count from 1, hence b + 1. The made-up name depends on the file alone, so
      // blocks of one file share it and differ only in their number.
      inputs.push_back({"rank-" + std::to_string(f) + ".txt", b + 1,
                        &files[f]->blocks[b]});
    }
  }
  std::ostringstream out;
  WritePageData(inputs, out);
  return nlohmann::json::parse(out.str());
}

// The rows by their joined path, for lookups.
std::map<std::string, nlohmann::json> RowsByPath(const nlohmann::json& data) {
  std::map<std::string, nlohmann::json> rows;
  for (const auto& row : data["rows"]) {
    std::string key;
    for (const auto& name : row["path"]) {
      // The path ["A", "B"] becomes "A/B". A name that itself holds a slash could collide with
      // another path, and the later row would then replace the earlier one.
      key += (key.empty() ? "" : "/") + name.get<std::string>();
    }
    rows[key] = row;
  }
  return rows;
}

TEST(PageData, MergesPathsOverInputsWithTheirSpread) {
  const ReportFile first =
      ParseOrFail(BlockText("Rank 0", {"  A: 1", "    B: 0.5", "  C: 0.25"}));
  const ReportFile second = ParseOrFail(
      BlockText("Rank 1", {"  A: 2", "    B: 1.5", "    D: 0.25"}));
  const nlohmann::json data = PageData({&first, &second});

  EXPECT_EQ(data["format_version"], 1);
  EXPECT_EQ(data["command"], "summary");
  ASSERT_EQ(data["inputs"].size(), 2u);
  EXPECT_EQ(data["inputs"][1]["file"], "rank-1.txt");
  EXPECT_EQ(data["inputs"][1]["title"], "Rank 1");
  // Only top-level timers add up, since children are already part of their parent: A and C give 1
  // + 0.25 = 1.25. The second input has only A with 2 s on top, so the page total is 3.25.
  EXPECT_EQ(data["inputs"][0]["total"], 1.25);
  EXPECT_EQ(data["total"], 3.25);

  // Largest total first; the tie of C and D keeps the order they came in.
  std::vector<std::string> order;
  // The totals are 3 for A, 2 for A/B and 0.25 for both C and A/D. Rows are sorted across the
  // whole table, so a child need not follow its parent.
  for (const auto& row : data["rows"]) order.push_back(row["path"].dump());
  EXPECT_THAT(order, ::testing::ElementsAre(R"(["A"])", R"(["A","B"])",
                                            R"(["C"])", R"(["A","D"])"));
  for (const auto& row : data["rows"]) {
    // An index into rows, or -1 for a top-level path. It has to be right after sorting, when
    // positions differ from the order in which the paths came in.
    const int parent = row["parent"];
    if (row["path"].size() == 1) {
      EXPECT_EQ(parent, -1);
    } else {
      EXPECT_EQ(data["rows"][static_cast<std::size_t>(parent)]["path"][0],
                row["path"][0]);
    }
  }

  // Not const, because operator[] of std::map may insert. A path that is not in the data comes
  // back as a JSON null.
  auto rows = RowsByPath(data);
  const nlohmann::json& a = rows["A"];
  EXPECT_EQ(a["kind"], "timer");
  EXPECT_EQ(a["count"], 2);
  EXPECT_EQ(a["total"], 3);
  // Self time is taken per input and then added: 1 - 0.5 = 0.5 in the first, 2 - 1.5 - 0.25 = 0.25
  // in the second.
  EXPECT_EQ(a["self"], 0.75);
  EXPECT_EQ(a["mean"], 1.5);
  EXPECT_EQ(a["min"], 1);
  EXPECT_EQ(a["max"], 2);
  EXPECT_NEAR(a["share"].get<double>(), 3 / 3.25, 1e-9);
  EXPECT_EQ(a["files"], 2);
  EXPECT_EQ(a["per_input"], nlohmann::json::parse("[1, 2]"));
  EXPECT_EQ(a["over_inputs"]["min"], 1);
  EXPECT_EQ(a["over_inputs"]["mean"], 1.5);
  EXPECT_EQ(a["over_inputs"]["max"], 2);
  EXPECT_EQ(a["over_inputs"]["max_input"],
            nlohmann::json::parse(R"({"file": "rank-1.txt", "block": 1})"));
  // The largest input over the mean: 2 / 1.5.
  EXPECT_NEAR(a["over_inputs"]["imbalance"].get<double>(), 4.0 / 3, 1e-9);

  const nlohmann::json& c = rows["C"];
  EXPECT_EQ(c["files"], 1);
  // An input without the path gives null, not 0, and keeps its place so that positions match the
  // inputs list. The mean leaves it out: 0.25 rather than 0.125, which makes the imbalance 0.25 /
  // 0.25 = 1.
  EXPECT_EQ(c["per_input"], nlohmann::json::parse("[0.25, null]"));
  EXPECT_EQ(c["over_inputs"]["mean"], 0.25);
  EXPECT_EQ(c["over_inputs"]["imbalance"], 1);
  EXPECT_EQ(rows["A/D"]["per_input"], nlohmann::json::parse("[null, 0.25]"));
  // A child's share is of its parent's total, here A's 3 s, whereas the share of top-level A above
  // is of the page total 3.25.
  EXPECT_NEAR(rows["A/D"]["share"].get<double>(), 0.25 / 3, 1e-9);
}

TEST(PageData, CountsEveryBlockOfAFileAsAnInput) {
  const ReportFile file = ParseOrFail(BlockText("Run 1", {"  A: 0.5"}) +
                                      BlockText("Run 2", {"  A: 1.5"}));
  const nlohmann::json data = PageData({&file});
  ASSERT_EQ(data["inputs"].size(), 2u);
  EXPECT_EQ(data["inputs"][1]["block"], 2);
  ASSERT_EQ(data["rows"].size(), 1u);
  EXPECT_EQ(data["rows"][0]["per_input"], nlohmann::json::parse("[0.5, 1.5]"));
  // Both inputs carry the same file name, so only the block number tells which of them was the
  // slowest.
  EXPECT_EQ(data["rows"][0]["over_inputs"]["max_input"]["block"], 2);
}

TEST(PageData, MarksRunningPlaceholdersAndLeavesNoRoundingAsSelfTime) {
  // Flush is listed under a timer that was still running: no line of its
  // own. Solve's children add up to it but for the rounding of the sum.
  const ReportFile file = ParseOrFail(BlockText(
      "Run", {"  Solve: 0.3", "    A: 0.1", "    B: 0.1", "    C: 0.1",
              "    Flush: 0.05", "  Zero: 0"}));
  // Flush sits under Solve here; a second block has it under a placeholder.
  const ReportFile running =
      ParseOrFail(BlockText("Run", {"  Write: 0.2", "    Flush: 0.05"}) +
                  BlockText("Run", {"    Flush: 0.05"}));
  // Gives three inputs: the one block of file at index 0, then the two of running at 1 and 2. The
  // last starts with an indented line that has no parent, so an "(unlisted)" row of kind running
  // takes the parent's place, and only that input is marked as running.
  const nlohmann::json data = PageData({&file, &running});
  auto rows = RowsByPath(data);
  EXPECT_EQ(rows["Solve"]["self"], 0);
  EXPECT_EQ(rows["(unlisted)"]["kind"], "running");
  EXPECT_EQ(rows["(unlisted)/Flush"]["kind"], "timer");
  EXPECT_EQ(data["inputs"][2]["running"], true);
  EXPECT_EQ(data["inputs"][1]["running"], false);
  // A path of no time has no imbalance to tell.
  EXPECT_EQ(rows["Zero"]["over_inputs"]["imbalance"], nullptr);
  // The imbalance would be 0 / 0, which JSON cannot write as a number, so it is null. The share
  // divides by a page total above zero and is a plain 0.
  EXPECT_EQ(rows["Zero"]["share"], 0);
}

TEST(HtmlPage, PutsTheDataBetweenTheStyleAndTheScript) {
  std::ostringstream out;
  // The data goes in unescaped, so this also checks that WriteHtmlPage itself hides the less-than
  // sign.
  WriteHtmlPage("{\"rows\": [\"</script>\"]}\n", out);
  const std::string page = out.str();
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  const std::size_t data = page.find(
      "<script type=\"application/json\" id=\"kivreport-data\">"
      "{\"rows\": [\"\\u003c/script>\"]}\n</script>");
  // Has to stop the test: npos is the largest value, so the order check on the style below would
  // pass without any data in the page.
  ASSERT_NE(data, std::string::npos);
  EXPECT_LT(page.find("</style>"), data);
  // The bare tag tells the page's code from the data element, whose tag has attributes. The code
  // must come later, because such a script runs as soon as it is read and would not find data that
  // follows it.
  EXPECT_GT(page.find("<script>\n"), data);
  // Holds for the whole page, so the style and the script may not contain this character either,
  // for example in a CSS @media rule.
  EXPECT_EQ(page.find('@'), std::string::npos) << "a marker was left";
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

}  // namespace
}  // namespace kivreport
