// Warnings over many inputs: the first few of each kind, then a count.
#include "cli/warning_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace kivreport {
namespace {

// Feeds hand-made diagnostics to a WarningPrinter that writes to a string stream, and compares the
// text that results. This helper makes one warning per file, all of one kind, so that the number
// of files alone decides how many are listed and how many counted. The order of calls is the
// listing mode first, then Show for each warning, then Finish before the text is read.
std::vector<Diagnostic> RunningBlocks(int files) {
  std::vector<Diagnostic> warnings;
  for (int i = 0; i < files; ++i) {
    warnings.push_back({"rank" + std::to_string(i) + ".txt", 1,
                        "block 'Run' was written while timers ran",
                        Concern::kRunningTimers, 1});
  }
  return warnings;
}

TEST(WarningPrinter, CountsWhatItDoesNotList) {
  std::vector<Diagnostic> many = RunningBlocks(6);
  // Three warnings of the other kind are listed before this one, yet it is still listed in full,
  // because the limit applies to each kind separately. The count of the first kind comes after it,
  // at the end.
  many.push_back({"rank0.txt", 4, "the value '1,234' is read as 1234 s",
                  Concern::kDecimalMark, 1});
  const struct {
    const char* what;
    std::vector<Diagnostic> warnings;
    WarningListing listing;
    std::string err;
  } cases[] = {
      {"as many as are listed", RunningBlocks(3), WarningListing::kFirst,
       "kivreport: warning: rank0.txt:1: block 'Run' was written while timers "
       "ran\n"
       "kivreport: warning: rank1.txt:1: block 'Run' was written while timers "
       "ran\n"
       "kivreport: warning: rank2.txt:1: block 'Run' was written while timers "
       "ran\n"},
      {"more of one kind, and one of another", many, WarningListing::kFirst,
       "kivreport: warning: rank0.txt:1: block 'Run' was written while timers "
       "ran\n"
       "kivreport: warning: rank1.txt:1: block 'Run' was written while timers "
       "ran\n"
       "kivreport: warning: rank2.txt:1: block 'Run' was written while timers "
       "ran\n"
       "kivreport: warning: rank0.txt:4: the value '1,234' is read as 1234 s\n"
       "kivreport: warning: 3 more warnings about blocks written while timers "
       "ran, from rank3.txt:1, rank4.txt:1, rank5.txt:1; --warnings all lists "
       "each\n"},
      {"one more than the places named", RunningBlocks(7),
       WarningListing::kFirst,
       "kivreport: warning: rank0.txt:1: block 'Run' was written while timers "
       "ran\n"
       "kivreport: warning: rank1.txt:1: block 'Run' was written while timers "
       "ran\n"
       "kivreport: warning: rank2.txt:1: block 'Run' was written while timers "
       "ran\n"
       "kivreport: warning: 4 more warnings about blocks written while timers "
       "ran, from rank3.txt:1, rank4.txt:1, rank5.txt:1 on; --warnings all "
       "lists each\n"},
  };
  // With seven warnings, three are listed and four counted; only three of those four places are
  // named, and " on" stands for the rest. With six, the three places named are all there are, so "
  // on" is absent.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    WarningPrinter printer(err);
    printer.set_listing(c.listing);
    for (const Diagnostic& warning : c.warnings) printer.Show(warning);
    printer.Finish();
    EXPECT_EQ(err.str(), c.err);
  }
}

// A file that keeps few of its warnings in full shows as one that keeps
// them all: those it does not keep would only be counted.
TEST(WarningPrinter, ShowsKeptWarningsAsTheWholeList) {
  std::vector<Diagnostic> warnings = RunningBlocks(4);
  for (int i = 0; i < 9; ++i) {
    // The cast is needed because braces do not allow an int variable to narrow to an unsigned
    // type. The lines run from 10 to 18.
    warnings.push_back({"one.txt", static_cast<std::uint64_t>(10 + i),
                        "block 'Run' was written while timers ran",
                        Concern::kRunningTimers, 2});
  }
  std::ostringstream whole;
  {
    WarningPrinter printer(whole);
    // No listing mode is set for either printer, so this also covers the default: if it listed
    // each warning, the shortened list could not give the same text.
    for (const Diagnostic& warning : warnings) printer.Show(warning);
    printer.Finish();
  }
  // The first four files' warnings, then one file's in little room.
  Warnings kept(warnings.begin(), warnings.begin() + 4);
  // The keeper adds to `kept` itself, and its room does not include the four warnings already
  // there.
  KeptWarnings keeper(kept, kWarningsShownPerKind);
  for (std::size_t i = 4; i < warnings.size(); ++i) {
    keeper.Add(Diagnostic(warnings[i]));
  }
  // This shows that some were really dropped, without which the comparison below would prove
  // nothing: 4 + 3 + 3 = 10 are kept of 13.
  EXPECT_EQ(kept.size(), 4u + kWarningsShownPerKind + kPlacesNamedPerKind);
  std::ostringstream shown;
  WarningPrinter printer(shown);
  for (const Diagnostic& warning : kept) printer.Show(warning);
  printer.Finish();
  // The closing count must match too, so the number of dropped warnings has to survive in what was
  // kept.
  EXPECT_EQ(shown.str(), whole.str());
}

TEST(WarningPrinter, ListsEachOneWhenAsked) {
  std::ostringstream err;
  WarningPrinter printer(err);
  printer.set_listing(WarningListing::kAll);
  for (const Diagnostic& warning : RunningBlocks(100)) printer.Show(warning);
  printer.Finish();
  const std::string text = err.str();
  // One line end per warning: 100 warnings give exactly 100 lines, which leaves no room for a
  // counting line from Finish.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 100);
  EXPECT_EQ(text.find("more warnings"), std::string::npos);
}

}  // namespace
}  // namespace kivreport
