// The html page around its data.
#include "views/html/html_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace kivreport {
namespace {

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

TEST(HtmlPage, PutsTheDataBetweenTheStyleAndTheScript) {
  std::ostringstream out;
  WriteHtmlPage("{\"rows\": [\"</script>\"]}\n", out);
  const std::string page = out.str();
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  const std::size_t data = page.find(
      "<script type=\"application/json\" id=\"kivreport-data\">"
      "{\"rows\": [\"\\u003c/script>\"]}\n</script>");
  ASSERT_NE(data, std::string::npos);
  EXPECT_LT(page.find("</style>"), data);
  EXPECT_GT(page.find("<script>\n"), data);
  // The search covers the whole page, so an "@" in the style or the script, such as a CSS at-rule,
  // fails here just as a leftover marker does.
  EXPECT_EQ(page.find('@'), std::string::npos) << "a marker was left";
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

}  // namespace
}  // namespace kivreport
