// The html page of reports that the library writes: self-contained, with
// the summary JSON embedded intact however hostile the names are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "KivTiming.h"
#include "cli/command_line.h"
#include "kivreport/support/command_runner.h"
#include "support/registry_fixture.h"
#include "views/html/html_page.h"

namespace kivreport {
namespace {

using kiv::test_support::SetTick;
using kivreport::test_support::ReadWholeFile;
using kivreport::test_support::RunKivreport;

// EmbeddedData looks for this text byte for byte, so it must match the tag in the page down to the
// order of its attributes.
constexpr char kDataOpen[] =
    "<script type=\"application/json\" id=\"kivreport-data\">";
// Joins a closing tag, a new script element, both kinds of quote and a comment opener in one timer
// name.
constexpr char kMarkupName[] = "</script><script>alert('x')</script> \"<!--";
// None of these three bytes can stand where it does in valid UTF-8, so each is replaced on its own
// in the output.
constexpr char kBadBytesName[] = "Halo \xff\xc0\xaf exchange";

class HtmlPageWrittenTest : public kiv::test_support::RegistryTest {
 protected:
  // Both ticks are absolute. The timer nests under whatever is running at the time of the call.
  static void Time(const char* name, std::int32_t start, std::int32_t stop) {
    SetTick(start);
    KivStartTimer(name);
    SetTick(stop);
    KivStopTimer(name);
  }

  // One rank of a run: Solve with Assemble and the two hard names, then a
  // timer that is still running when the report is written.
  void WriteRank(const std::string& path, std::int32_t assembleTicks) {
    KivStartTiming();
    SetTick(0);
    KivStartTimer("Solve");
    Time("Assemble", 0, assembleTicks);
    Time(kMarkupName, assembleTicks, assembleTicks + 20);
    Time(kBadBytesName, assembleTicks + 20, assembleTicks + 30);
    // The hard names end at assembleTicks + 30, so Solve keeps 70 ticks of its own. With 200 ticks
    // of Assemble it runs from 0 to 300.
    SetTick(assembleTicks + 100);
    KivStopTimer("Solve");
    // Starts at the tick where Solve stopped, as the clock has not been moved since.
    KivStartTimer("Checkpoint");
    Time("Flush", assembleTicks + 100, assembleTicks + 150);
    KivReportElapsedTime(path.c_str(), "Rank", 1);
  }

  static std::string Succeed(const std::vector<std::string>& arguments) {
    const test_support::CommandResult result = RunKivreport(arguments);
    EXPECT_EQ(result.status, kExitSuccess) << result.err;
    return result.out;
  }
};

// The text of the data element, as a script reading the page gets it.
std::string EmbeddedData(const std::string& page) {
  const std::size_t open = page.find(kDataOpen);
  if (open == std::string::npos) return "<no data element>";
  // sizeof counts the terminating null of the array, hence the 1 taken off.
  const std::size_t from = open + sizeof kDataOpen - 1;
  // Cuts at the first closing tag, as a browser does, so a name that could end the element would
  // leave broken JSON here. Without a closing tag, substr takes the rest of the page.
  return page.substr(from, page.find("</script", from) - from);
}

// Every place where the page could make the browser ask for something.
std::vector<std::string> NetworkReferences(const std::string& page) {
  // Static, so the expression is compiled once. It ignores case, as HTML does for tags and
  // attributes.
  static const std::regex patterns(
      R"([a-z][a-z0-9+.-]*://|https?:|wss?:|ftp:|//[a-z0-9]|)"
      R"(\b(src|href|action|srcset|poster|formaction)\s*=|url\s*\(|@import|)"
      R"(<(link|iframe|img|object|embed|base|meta http-equiv="refresh")|)"
      R"(\b(fetch|XMLHttpRequest|WebSocket|EventSource|sendBeacon|importScripts)\b|)"
      R"(\bimport\s*\()",
      std::regex::icase);
  std::vector<std::string> found;
  // The iterator refers to the page and the pattern without owning them; the matches are copied
  // out as strings, so the result may outlive the page.
  for (auto it = std::sregex_iterator(page.begin(), page.end(), patterns);
       it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
  }
  return found;
}

TEST_F(HtmlPageWrittenTest, EmbedsTheSummaryJsonOfTheSameInputsAndOptions) {
  std::vector<std::string> ranks;
  for (std::int32_t rank = 0; rank < 3; ++rank) {
    ranks.push_back(ReportPath("rank-" + std::to_string(rank) + ".txt"));
    WriteRank(ranks.back(), 200 + 100 * rank);
  }
  WriteRank(ranks[1], 250);  // a second block in one file
  const std::string pagePath = ReportPath("report.html");
  const std::vector<std::vector<std::string>> selections = {
      {ranks[0]},
      {ranks[0], ranks[1], ranks[2]},
      {ranks[1], "--block", "all"},
      {ranks[0], ranks[1], ranks[2], "--sort", "name", "--depth", "1"},
      {ranks[2], ranks[1], "--block", "1", "--min-share", "50"},
  };
  for (const std::vector<std::string>& selection : selections) {
    SCOPED_TRACE(::testing::PrintToString(selection));
    // Both commands get the same inputs and options and differ only in where and how they write,
    // so any difference in the data comes from the page.
    std::vector<std::string> html{"html"}, summary{"summary"};
    html.insert(html.end(), selection.begin(), selection.end());
    summary.insert(summary.end(), selection.begin(), selection.end());
    html.insert(html.end(), {"-o", pagePath});
    summary.insert(summary.end(), {"--format", "json"});
    Succeed(html);
    // The page is read only after the command has run, since every round writes to the same path.
    const std::string page = ReadWholeFile(pagePath);
    const std::string json = Succeed(summary);

    // Compares the exact bytes, escapes included; the parsed comparison below then shows that
    // escaping changed no value.
    EXPECT_EQ(EmbeddedData(page), ScriptSafeJson(json));
    // Read back, the data is the summary's, names and all.
    EXPECT_EQ(nlohmann::json::parse(EmbeddedData(page)),
              nlohmann::json::parse(json));
  }
  // Standard output gets the same page.
  EXPECT_EQ(Succeed({"html", ranks[0], "-o", pagePath}), "");
  EXPECT_EQ(Succeed({"html", ranks[0], "-o", "-"}), ReadWholeFile(pagePath));
}

TEST_F(HtmlPageWrittenTest, NamesCannotEndOrOpenAnElement) {
  const std::string path = ReportPath();
  WriteRank(path, 300);
  const std::string pagePath = ReportPath("report.html");
  Succeed({"html", path, "-o", pagePath});
  const std::string page = ReadWholeFile(pagePath);

  // Only the two script elements of the page end one; no comment opens.
  std::size_t ends = 0;
  for (std::size_t at = page.find("</script"); at != std::string::npos;
       at = page.find("</script", at + 1)) {
    ++ends;
  }
  EXPECT_EQ(ends, 2u);
  // Inside a script element a comment opener followed by a script tag makes the parser pass over
  // the next closing tag, so this text must not appear even within the data.
  EXPECT_EQ(page.find("<!--"), std::string::npos);
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  EXPECT_EQ(page.find('\xff'), std::string::npos);

  const nlohmann::json data = nlohmann::json::parse(EmbeddedData(page));
  std::vector<std::string> last;
  // A row's path is an array of names from the root down, so its last element is the timer's own
  // name.
  for (const auto& row : data["rows"]) last.push_back(row["path"].back());
  // Once parsed, the markup name is whole again: it was escaped, not cut or altered.
  EXPECT_THAT(last, ::testing::Contains(kMarkupName));
  EXPECT_THAT(last, ::testing::Contains("Halo \xef\xbf\xbd\xef\xbf\xbd"
                                        "\xef\xbf\xbd exchange"));
}

TEST_F(HtmlPageWrittenTest, AsksForNothingOverTheNetwork) {
  std::vector<std::string> ranks;
  for (std::int32_t rank = 0; rank < 3; ++rank) {
    ranks.push_back(ReportPath("rank-" + std::to_string(rank) + ".txt"));
    WriteRank(ranks.back(), 200 + 100 * rank);
  }
  const std::string pagePath = ReportPath("report.html");
  Succeed({"html", ranks[0], ranks[1], ranks[2], "-o", pagePath});
  const std::string page = ReadWholeFile(pagePath);

  // On failure the matcher prints the matches themselves, which shows what in the page offended.
  EXPECT_THAT(NetworkReferences(page), ::testing::IsEmpty());
  // The scan finds what it looks for.
  EXPECT_THAT(NetworkReferences("<img src=x> fetch('//cdn.example') "
                                "url(https://a)"),
              ::testing::SizeIs(::testing::Ge(4u)));
  // This policy makes the browser refuse every kind of load that no more specific directive
  // allows, which backs up the scan of the text.
  EXPECT_THAT(page, ::testing::HasSubstr("default-src 'none'"));

  const nlohmann::json data = nlohmann::json::parse(EmbeddedData(page));
  // The size is asserted first because the next line indexes the third input; inputs keep the
  // order of the command line.
  ASSERT_EQ(data["inputs"].size(), 3u);
  EXPECT_EQ(data["inputs"][2]["file"], ranks[2]);
}

}  // namespace
}  // namespace kivreport
