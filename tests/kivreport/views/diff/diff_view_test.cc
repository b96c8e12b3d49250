// Diff rows over blocks and sets of blocks, the growth gate and the diff's
// machine formats.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kivreport/support/report_text.h"
#include "model/call_paths.h"
#include "model/hidden_time.h"
#include "views/diff/diff_view.h"
#include "views/diff/diff_writers.h"

namespace kivreport {
namespace {

using test_support::BlockText;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using test_support::ParseOrFail;

// Blocks as a diff side sees them: with their hidden time.
class Side {
 public:
  // Turns a listing into report text, parses it and adds its block to the table as one more input
  // of this side. Returns the side itself so that calls can be chained.
  Side& Add(const std::vector<std::string>& listing) {
    // The parsed file is kept next to the table, so its text lives as long as the paths made from
    // it.
    files_.push_back(ParseOrFail(BlockText("Run", listing)));
    InputInfo input;
    // Numbered after the push, so the first input is run1.txt.
    input.file = "run" + std::to_string(files_.size()) + ".txt";
    input.block = 1;
    paths_.AddBlock(WithHiddenTime(files_.back().blocks[0]), input);
    return *this;
  }
  const CallPathTable& paths() const { return paths_; }

 private:
  std::vector<ReportFile> files_;
  CallPathTable paths_;
};

// "path status old new" per row, values with %g.
std::vector<std::string> Rows(const Side& oldSide, const Side& newSide,
                              const std::vector<DiffRow>& rows) {
  std::vector<std::string> lines;
  for (const DiffRow& row : rows) {
    // An index is good only in the table of its own side. The new side is preferred, and the old
    // one serves rows that have no new path.
    const std::string path = row.newPath >= 0
                                 ? newSide.paths().PathText(row.newPath, "/")
                                 : oldSide.paths().PathText(row.oldPath, "/");
    // Two %g values with their spaces need at most 28 characters.
    char values[64];
    std::snprintf(values, sizeof values, " %g %g", row.oldValue, row.newValue);
    lines.push_back(path + " " + std::string(DiffStatusName(row.status)) +
                    values + (row.grew ? " grew" : ""));
  }
  return lines;
}

// The paths of the rows that `pick` selects, from the new side.
template <typename Pick>
std::vector<std::string> NewPathsOf(const Side& newSide,
                                    const std::vector<DiffRow>& rows,
                                    Pick pick) {
  std::vector<std::string> paths;
  for (const DiffRow& row : rows) {
    // `pick` must select only rows that have a new path, as the index is used unchecked.
    if (pick(row)) paths.push_back(newSide.paths().PathText(row.newPath, "/"));
  }
  return paths;
}

bool Grew(const DiffRow& row) { return row.grew; }
bool MayHaveGrown(const DiffRow& row) { return row.mayHaveGrown; }

TEST(Diff, SaysWhereAOneSidedPathMayHaveBeenTooShortForALine) {
  // Hidden time is what a parent with listed children has left after those children and its
  // Unaccounted line. In the first case the new Loop has 1 - 0.25 = 0.75 s of it, enough to make
  // Iter possibly hidden. In the third case 0.5 + 0.5 fills Loop on both sides, so A and B are
  // truly one-sided.
  const struct {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;
    // In the order BuildDiff() gives, largest change first; the matcher below checks that order
    // too.
    std::vector<std::string> rows;
  } cases[] = {
      {"the parent has hidden time on the other side",
       {"  Loop: 1", "    Iter: 0.5", "    Unaccounted: 0.5"},
       {"  Loop: 1", "    Unaccounted: 0.25"},
       {"Loop/(timers of 1 ms or less) only_new 0 0.75",
        "Loop/Iter possibly_hidden_in_new 0.5 0", "Loop both 1 1"}},
      {"the parent lists nothing below it on the other side",
       {"  Loop: 1"},
       {"  Loop: 1", "    Iter: 0.5", "      Inner: 0.25",
        "      Unaccounted: 0.25", "    Unaccounted: 0.5"},
       {"Loop/Iter possibly_hidden_in_old 0 0.5",
        "Loop/Iter/Inner possibly_hidden_in_old 0 0.25", "Loop both 1 1"}},
      {"the other side accounts for all of the parent",
       {"  Loop: 1", "    A: 0.5", "    Unaccounted: 0.5"},
       {"  Loop: 1", "    B: 0.5", "    Unaccounted: 0.5"},
       {"Loop/B only_new 0 0.5", "Loop/A only_old 0.5 0", "Loop both 1 1"}},
      {"the top has no value of its own to show them",
       {"  A: 1"},
       {"  B: 1"},
       {"B possibly_hidden_in_old 0 1", "A possibly_hidden_in_new 1 0"}},
      {"nor has a placeholder",
       {"    Load: 1"},
       {"    Load: 1", "    Step: 0.5"},
       {"(running timer) both 1 1.5",
        "(running timer)/Step possibly_hidden_in_old 0 0.5",
        "(running timer)/Load both 1 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Side before, after;
    before.Add(c.before);
    after.Add(c.after);
    EXPECT_THAT(Rows(before, after, BuildDiff(before.paths(), after.paths())),
                ElementsAreArray(c.rows));
  }
}

TEST(Diff, BoundsAPossiblyHiddenPathInputByInput) {
  // Loop lists nothing below it in the second old input, so B may have
  // been all of its 2 s and a tick there: 1.0005 s over the two inputs. In
  // the first, A and the unaccounted time leave it nothing.
  Side before, after;
  before.Add({"  Loop: 1", "    A: 0.5", "    Unaccounted: 0.5"})
      .Add({"  Loop: 2"});
  after.Add({"  Loop: 1", "    B: 0.5", "    Unaccounted: 0.5"});
  const std::vector<DiffRow> rows = BuildDiff(before.paths(), after.paths());
  EXPECT_THAT(Rows(before, after, rows),
              ElementsAre("Loop both 1.5 1", "Loop/B possibly_hidden_in_old 0 0.5",
                          "Loop/A only_old 0.25 0"));
  EXPECT_NEAR(rows[1].hiddenBound, 1.0005, 1e-12);
}

TEST(Diff, ComparesMeansOverAllInputsOfASide) {
  // An input that lacks a path counts as 0, so a side's means add up like
  // its totals, whatever its number of inputs.
  Side before, after;
  before.Add({"  Solve: 2", "  Write: 1"}).Add({"  Solve: 4"});
  after.Add({"  Solve: 2"})
      .Add({"  Solve: 2", "  Write: 0.5"})
      .Add({"  Solve: 5"});
  // Write goes from (1 + 0) / 2 = 0.5 to 0.5 / 3 = 0.166667. Solve stays at 3, from 6 / 2 to 9 /
  // 3, although its totals differ.
  EXPECT_THAT(Rows(before, after, BuildDiff(before.paths(), after.paths())),
              ElementsAre("Write both 0.5 0.166667", "Solve both 3 3"));
  std::ostringstream out;
  WriteDiffTable({before.paths(), after.paths(),
                  BuildDiff(before.paths(), after.paths()), std::nullopt},
                 out);
  // The last two columns count the inputs that have the path, which explains why Write's mean is
  // lower than its single value.
  EXPECT_EQ(out.str(),
            "Path   Old s  New s  Delta s   Ratio  Old files  New files\n"
            "Write  0.500  0.167   -0.333  0.333x          1          1\n"
            "Solve  3.000  3.000    0.000  1.000x          2          3\n");
}

// Small doubles by 0.1 s, Big grows by 5% or 0.5 s, and New appears with 0.01 s. A row must exceed
// the percentage and the seconds together, so each limit below lets a different set through. Gone
// has no new time and cannot grow.
TEST(MarkGrowth, FlagsOnlyGrowthBeyondBothLimits) {
  Side before, after;
  before.Add({"  Small: 0.1", "  Big: 10", "  Gone: 1", "  Loop: 1",
              "    Unaccounted: 0.5", "  Io: 1", "    Read: 0.5",
              "    Unaccounted: 0.5"});
  after.Add({"  Small: 0.2", "  Big: 10.5", "  Loop: 1", "    Iter: 0.3",
             "    Unaccounted: 0.5", "  Io: 1", "    Read: 0.49",
             "    New: 0.01", "    Unaccounted: 0.5"});
  // The limit is a percentage followed by seconds. With 4% and 0.05 s New drops out for its 0.01
  // s; at 150% Small's doubling is too little, while New, having started from nothing, exceeds any
  // percentage. No row gains more than 1 s.
  const struct {
    GrowthLimit limit;
    std::vector<std::string> grew;
  } cases[] = {
      // Iter was at most the 0.5 s of hidden time before: 0.3 s is no
      // certain growth. Io lists all of its time, so New grew from nothing.
      {{10.0, 0.0}, {"Small", "Io/New"}},
      {{4.0, 0.0}, {"Small", "Big", "Io/New"}},
      {{4.0, 0.05}, {"Small", "Big"}},
      {{150.0, 0.0}, {"Io/New"}},
      {{0.0, 1.0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.limit.percent << "% " << c.limit.minSeconds << " s");
    // Built anew for each limit, since MarkGrowth() writes its marks into the rows.
    std::vector<DiffRow> rows = BuildDiff(before.paths(), after.paths());
    // The return value is the number of rows marked, which a caller can use as the verdict.
    EXPECT_EQ(MarkGrowth(rows, c.limit), c.grew.size());
    EXPECT_THAT(NewPathsOf(after, rows, Grew),
                ::testing::UnorderedElementsAreArray(c.grew));
  }
}

TEST(MarkGrowth, MeasuresAPossiblyHiddenPathAgainstTheMostItCanHaveBeen) {
  Side before, after;
  before.Add({"  Loop: 1", "    Unaccounted: 0.9"});
  after.Add({"  Loop: 1", "    Iter: 0.5", "    Unaccounted: 0.5"});
  std::vector<DiffRow> rows = BuildDiff(before.paths(), after.paths());
  // Iter was at most 0.2 s before (0.1 s of timers of one tick, each of
  // which may have run just under two) and is at least 0.499 s now.
  EXPECT_EQ(MarkGrowth(rows, {140.0, 0.0}), 1u);
  EXPECT_EQ(MarkGrowth(rows, {150.0, 0.0}), 0u);
  EXPECT_EQ(MarkGrowth(rows, {0.0, 0.3}), 0u);
}

TEST(MarkGrowth, CountsCallsThatLostTheirLineTowardsTheHiddenTime) {
  const struct {
    const char* what;
    std::vector<std::string> before;
    std::vector<std::string> after;
    std::vector<std::string> grew;
    std::vector<std::string> mayHaveGrown;
  } cases[] = {
      {"iterations moved from listed to hidden while the loop got faster",
       {"  Loop: 0.6", "    Iter: 0.2"},
       {"  Loop: 0.503", "    Unaccounted: 0.003"},
       {},
       {"Loop/(timers of 1 ms or less)"}},
      {"hidden time new under a parent its listed children filled",
       {"  Loop: 1", "    Iter: 0.5", "    Unaccounted: 0.5"},
       {"  Loop: 1", "    Unaccounted: 0.5"},
       {},
       {"Loop/(timers of 1 ms or less)"}},
      // The hidden time's timers may each have taken next to nothing, so
      // its growth is never certain.
      {"more hidden time than the listed calls lost",
       {"  Loop: 1", "    Iter: 0.2", "    Unaccounted: 0.4"},
       {"  Loop: 1.4", "    Iter: 0.1", "    Unaccounted: 0.4"},
       {"Loop"},
       // The new hidden time may hold more of Iter, too.
       {"Loop/Iter", "Loop/(timers of 1 ms or less)"}},
      // The old hidden time may have held up to 0.8 s more of Iter.
      {"calls that got longer may have been there before",
       {"  Loop: 1", "    Iter: 0.2", "    Unaccounted: 0.4"},
       {"  Loop: 1.6", "    Iter: 0.3", "    Unaccounted: 0.4"},
       {"Loop"},
       {"Loop/Iter", "Loop/(timers of 1 ms or less)"}},
      {"a listed value that grew by more than its ticks",
       {"  Loop: 1", "    Iter: 0.2", "    Unaccounted: 0.8"},
       {"  Loop: 1.6", "    Iter: 0.3", "    Unaccounted: 1.3"},
       {"Loop", "Loop/Iter"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Side before, after;
    before.Add(c.before);
    after.Add(c.after);
    std::vector<DiffRow> rows = BuildDiff(before.paths(), after.paths());
    MarkGrowth(rows, {20.0, 0.0});
    EXPECT_THAT(NewPathsOf(after, rows, Grew),
                ::testing::UnorderedElementsAreArray(c.grew));
    EXPECT_THAT(NewPathsOf(after, rows, MayHaveGrown),
                ::testing::UnorderedElementsAreArray(c.mayHaveGrown));
  }
}

TEST(MarkGrowth, LeavesUnmeasuredWhatNothingBoundsInTheOldInputs) {
  // The top has no value: Checkpoint may have run before as any number of
  // timers of 1 ms or less.
  Side before, after;
  before.Add({"  Solve: 1"});
  after.Add({"  Solve: 1", "  Checkpoint: 5", "    Write: 4",
             "    Unaccounted: 1"});
  std::vector<DiffRow> rows = BuildDiff(before.paths(), after.paths());
  // With both limits at zero the slightest measurable growth would count, so 0 shows that these
  // rows are left out of the measurement. Solve is unchanged.
  EXPECT_EQ(MarkGrowth(rows, {0.0, 0.0}), 0u);
  // Write is unbounded as well, because its parent Checkpoint has no old value that could limit
  // it.
  EXPECT_THAT(NewPathsOf(after, rows, UnboundedInOld),
              ElementsAre("Checkpoint", "Checkpoint/Write"));
}

TEST(DiffRatio, HoldsTheTrueRatioOfCallsReadAtAFixedPhase) {
  // 100 calls of 2.5 ms begun late in the tick read 3 ticks each; after a
  // change they take 2.4 ms, begun early, and read 2: the ratio shows
  // 0.667 for a true 0.96.
  std::vector<std::string> before = {"  Step: 0.31"};
  std::vector<std::string> after = {"  Step: 0.25"};
  for (int i = 0; i < 100; ++i) {
    before.push_back("    K: 0.003");
    after.push_back("    K: 0.002");
  }
  Side oldSide, newSide;
  oldSide.Add(before);
  newSide.Add(after);
  const std::vector<DiffRow> rows = BuildDiff(oldSide.paths(), newSide.paths());
  const DiffRow* kernel = nullptr;
  for (const DiffRow& row : rows) {
    if (row.newPath >= 0 &&
        newSide.paths().PathText(row.newPath, "/") == "Step/K") {
      kernel = &row;
    }
  }
  ASSERT_NE(kernel, nullptr);
  EXPECT_NEAR(DiffRatio(*kernel), 0.2 / 0.3, 1e-12);
  const SecondsRange range = DiffRatioRange(*kernel);
  ASSERT_TRUE(range.lower && range.upper);
  EXPECT_LE(*range.lower, 0.96);
  EXPECT_GE(*range.upper, 0.96);
  EXPECT_TRUE(RatioMayBeLow(*kernel));
  // The table marks the ratio and gives its range.
  std::ostringstream out;
  WriteDiffTable({oldSide.paths(), newSide.paths(), rows, std::nullopt}, out);
  EXPECT_THAT(out.str(),
              ::testing::HasSubstr(
                  "0.667x\u00b1  \u00b1 ratio may be 0.322x to 1.255x\n"));
}

TEST(DiffJson, NamesStatusesAndTheRowsThatFailedTheGate) {
  Side before, after;
  before.Add({"  Loop: 1", "    Iter: 0.5", "    Unaccounted: 0.5"});
  after.Add({"  Loop: 2", "    Unaccounted: 0.25", "  Read: 1"});
  std::vector<DiffRow> rows = BuildDiff(before.paths(), after.paths());
  const GrowthLimit limit{10.0, 0.0};
  MarkGrowth(rows, limit);
  std::ostringstream out;
  WriteDiffJson({before.paths(), after.paths(), rows, limit}, out);
  const nlohmann::json json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json["format_version"], 1);
  EXPECT_EQ(json["command"], "diff");
  EXPECT_EQ(json["old"]["inputs"].size(), 1u);
  EXPECT_DOUBLE_EQ(json["new"]["total"], 3.0);
  ASSERT_EQ(json["rows"].size(), 4u);
  const nlohmann::json& hidden = json["rows"][0];
  EXPECT_EQ(hidden["path"],
            nlohmann::json({"Loop", "(timers of 1 ms or less)"}));
  EXPECT_EQ(hidden["kind"], "hidden");
  EXPECT_EQ(hidden["status"], "only_new");
  EXPECT_EQ(hidden["old"], nullptr);
  EXPECT_EQ(hidden["new"], nlohmann::json::parse(
                               R"({"mean": 1.75, "files": 1, "count": 1,
                                   "total": 1.75, "unreadable": 0})"));
  EXPECT_EQ(hidden["ratio"], nullptr);
  // Iter's 0.5 s may now lie in it; its timers may each have taken next to
  // nothing, so it may have grown, not for certain.
  EXPECT_DOUBLE_EQ(hidden["listed_bound"], 0.5);
  EXPECT_EQ(hidden["grew"], false);
  EXPECT_EQ(hidden["may_have_grown"], true);
  EXPECT_EQ(hidden["new_lower"], 0);
  const nlohmann::json& loop = json["rows"][1];
  EXPECT_EQ(loop["status"], "both");
  EXPECT_DOUBLE_EQ(loop["ratio"], 2.0);
  EXPECT_EQ(loop["grew"], true);
  EXPECT_NEAR(loop["ratio_lower"], 1.999 / 1.001, 1e-9);
  EXPECT_NEAR(loop["ratio_upper"], 2.001 / 0.999, 1e-9);
  EXPECT_EQ(loop["ratio_may_be_low"], false);
  EXPECT_FALSE(loop.contains("listed_bound"));
  const nlohmann::json& read = json["rows"][2];
  EXPECT_EQ(read["status"], "possibly_hidden_in_old");
  EXPECT_EQ(read["hidden_bound"], nullptr);
  EXPECT_EQ(read["grew"], false);
  const nlohmann::json& iter = json["rows"][3];
  EXPECT_EQ(iter["status"], "possibly_hidden_in_new");
  // Twice the new hidden time, within what Loop leaves.
  EXPECT_DOUBLE_EQ(iter["hidden_bound"], 2.001);
  EXPECT_EQ(json["fail_above"],
            nlohmann::json::parse(
                R"({"percent": 10, "min_seconds": 0, "rows": [1]})"));
}

TEST(DiffCsv, HasOneRowPerPathWithItsStatus) {
  Side before, after;
  before.Add({"  a/b: 1"});
  after.Add({"  a/b: 1.5", "  c: 1"});
  std::ostringstream out;
  WriteDiffCsv({before.paths(), after.paths(),
                BuildDiff(before.paths(), after.paths()), std::nullopt},
               out);
  EXPECT_EQ(out.str(),
            "path,depth,kind,name,status,old,new,delta,ratio,old_files,"
            "new_files,hidden_bound,grew,old_lower,old_upper,new_lower,"
            "new_upper,ratio_lower,ratio_upper,ratio_may_be_low,"
            "ratio_may_be_high,may_have_grown\n"
            // Nothing bounds what the old top held of c unseen.
            "c,1,timer,c,possibly_hidden_in_old,,1,1,,0,1,,false,0,,0.999,"
            "1.001,,,false,false,false\n"
            "a\\/b,1,timer,a/b,both,1,1.5,0.5,1.5,1,1,,false,0.999,1.001,"
            "1.499,1.501,1.4975024975,1.5025025025,false,false,false\n");
}

}  // namespace
}  // namespace kivreport
