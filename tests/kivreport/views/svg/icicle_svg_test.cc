#include "views/svg/icicle_svg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kivreport/support/report_text.h"
#include "kivreport/support/xml_check.h"
#include "model/call_paths.h"
#include "model/hidden_time.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using test_support::CheckXml;
using ::testing::HasSubstr;
using test_support::ParseOrFail;

std::string Svg(const ReportFile& file) {
  const CallPathTable paths(file.blocks[0]);
  std::ostringstream out;
  WriteIcicleSvg(file.blocks[0], paths, out);
  return out.str();
}

TEST(IcicleSvg, IsWellFormedWithOneTitledRectPerPath) {
  const struct {
    const char* what;
    std::vector<std::string> listing;
    int paths;
    // The titled rect of each path, and the hatching of those whose total
    // may be off with the pattern's own rect.
    int rects;
  } cases[] = {
      {"repeated paths merge",
       {"  Solve: 4", "    Step: 1", "    Step: 1.5", "  Write: 1"},
       3,
       3},
      {"markup, quotes and bad bytes in names",
       {"  <a href=\"x\">&amp;: 1", "    it's \x01\xff\xed\xa0\x80: 0.5",
        "  \xef\xbf\xbf: 0.25"},
       3,
       3},
      // The placeholder's time has no bound above, nor has A's below it:
      // a timer with no line may hold any number of calls of A too short
      // for a line.
      {"a placeholder and an empty name", {"    A: 1", "  : 0.002"}, 3, 6},
      {"nothing recorded", {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string svg = Svg(ParseOrFail(BlockText("T<&>", c.listing)));
    const test_support::XmlCheck check = CheckXml(svg);
    EXPECT_EQ(check.problem, "") << svg;
    EXPECT_EQ(check.elements.count("svg"), 1u);
    EXPECT_EQ(check.elements.count("rect") ? check.elements.at("rect") : 0,
              c.rects);
    EXPECT_EQ(check.withTitle.count("rect") ? check.withTitle.at("rect") : 0,
              c.paths);
  }
}

TEST(IcicleSvg, SizesRectsByShareAndNestsChildrenInTheirParent) {
  const std::string svg = Svg(ParseOrFail(
      BlockText("Run", {"  Solve: 3", "    Step: 1.5", "  Write: 1"})));
  // 1180 px are shared out; Solve has 3 of 4 s, Step half of Solve.
  EXPECT_THAT(svg, HasSubstr("<rect x=\"10.00\" y=\"34.00\" width=\"885.00\""));
  EXPECT_THAT(svg,
              HasSubstr("<rect x=\"895.00\" y=\"34.00\" width=\"295.00\""));
  EXPECT_THAT(svg, HasSubstr("<rect x=\"10.00\" y=\"52.00\" width=\"442.50\""));
  EXPECT_THAT(svg, HasSubstr("<title>Solve/Step - 1.500 s in 1 entry</title>"));
  EXPECT_THAT(svg, HasSubstr(">Solve 3.000 s</text>"));
}

TEST(IcicleSvg, LabelsBarsWithTheirTimesWhereTheyFit) {
  // Write's 280 px hold its time; Tiny's 1 px hold nothing; Middle's
  // 51 px hold its name but not its time; one of Step's two values cannot
  // be read, so its total is not its time.
  const std::string svg = Svg(ParseOrFail(BlockText(
      "Run", {"  Solve: 3", "    Step: 1\xD9"
                            "5",
              "    Step: 1.5", "  Write: 1", "  Middle: 0.183",
              "  Tiny: 0.004"})));
  EXPECT_THAT(svg, HasSubstr(">Write 1.000 s</text>"));
  EXPECT_THAT(svg, HasSubstr(">Middle</text>"));
  EXPECT_THAT(svg, HasSubstr(">Step</text>"));
  EXPECT_THAT(svg, ::testing::Not(HasSubstr("Tiny</text>")));
}

TEST(IcicleSvg, ShortensLabelsThatDoNotFit) {
  const std::string longName(300, 'n');
  const std::string svg = Svg(
      ParseOrFail(BlockText("Run", {"  " + longName + ": 1", "  x: 1000"})));
  // The title holds the full name as well, but goes on with " - ", so this pattern can only match
  // a label. The path has 1 of 1001 s, little more than one pixel.
  EXPECT_THAT(svg, ::testing::Not(HasSubstr(">" + longName + "<")));
  EXPECT_THAT(svg, HasSubstr("<title>" + longName + " - 1.000 s"));
}

TEST(IcicleSvg, HatchesAPathWhoseTotalMayBeOff) {
  // Loop's timers of 1 ms or less took 0.4 s: Iter may be up to all of
  // Loop, 0.6 s and a tick; the hidden time itself may be next to nothing.
  // Write after it leaves no doubt that Loop was stopped.
  const ReportFile file = ParseOrFail(
      BlockText("Run", {"  Loop: 0.6", "    Iter: 0.2", "  Write: 0.2"}));
  const Block block = WithHiddenTime(file.blocks[0]);
  const CallPathTable paths(block);
  std::ostringstream out;
  WriteIcicleSvg(block, paths, out);
  const std::string svg = out.str();
  EXPECT_EQ(CheckXml(svg).problem, "");
  EXPECT_THAT(svg, HasSubstr("<pattern id=\"may-be-low\""));
  EXPECT_THAT(svg, HasSubstr("<title>Loop/Iter - 0.200 s in 1 entry; + may be "
                             "as much as 0.601 s</title></rect>\n<rect "
                             "x=\"10.00\" y=\"52.00\" width=\"295.00\" "
                             "height=\"17.00\" fill=\"url(#may-be-low)\" "
                             "class=\"may-be-low\""));
  EXPECT_THAT(svg, HasSubstr("- may be as little as 0.000 s</title></rect>\n"
                             "<rect x=\"305.00\" y=\"52.00\" "
                             "width=\"590.00\" height=\"17.00\" "
                             "fill=\"url(#may-be-low)\" "
                             "class=\"may-be-high\""));
  // Where nothing may be low there is no hatching at all.
  EXPECT_THAT(Svg(ParseOrFail(BlockText("Run", {"  A: 1", "    B: 1"}))),
              ::testing::Not(HasSubstr("may-be-low")));
}

// The check above is only as good as this one.
TEST(XmlCheck, RejectsDocumentsThatAreNotWellFormed) {
  const char* const cases[] = {
      "<a><b></a></b>", "<a>",          "<a x=1/>",    "<a x=\"<\"/>",
      "<a>&nbsp;</a>",  "<a>\x01</a>",  "<a>\xff</a>", "<a/><b/>",
      "text",           "<a>x & y</a>",
  };
  for (const char* document : cases) {
    SCOPED_TRACE(document);
    EXPECT_NE(CheckXml(document).problem, "");
  }
  // Sound input must pass, or a checker that rejects everything would do.
  EXPECT_EQ(CheckXml("<?xml version=\"1.0\"?>\n<a x='1'><!-- c --><b/>&#x41;"
                     "</a>\n")
                .problem,
            "");
}

}  // namespace
}  // namespace kivreport
