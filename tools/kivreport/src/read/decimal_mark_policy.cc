// The decimal mark of a block's values.
#include "read/decimal_mark_policy.h"

#include <utility>

#include "read/value_fit.h"
#include "read/value_text.h"
#include "text/seconds_text.h"

namespace kivreport {
namespace {

// The seconds of `line` where `mark` is the decimal mark.
double ValueWithMark(const EntryLine& line, char mark) {
  return line.marks.ambiguous && line.marks.mark != mark
             ? GroupedReading(line.valueText)
             : line.seconds;
}

// The first line at which a listed child does not fit in the listed timer
// above it with `mark` as the decimal mark, where no running timer can hold
// it instead; 0 when there is none.
std::uint64_t FirstMisfit(const std::vector<ListedLine>& lines,
                          const ListingShape& shape, char mark) {
  struct Level {
    std::int32_t depth;
    double seconds;
    double children;
    bool known;
  };
  std::vector<Level> open;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const EntryLine& line = lines[i].entry;
    const double seconds = ValueWithMark(line, mark);
    while (!open.empty() && open.back().depth >= line.depth) open.pop_back();
    if (!open.empty() && open.back().depth == line.depth - 1 &&
        open.back().known && !line.unreadable && !line.mayBeCut) {
      Level& parent = open.back();
      parent.children += seconds;
      if (!FitsUnder(0.0, parent.seconds, parent.children) &&
          !shape.RunningTimerCouldHold(i)) {
        return lines[i].line;
      }
    }
    open.push_back({line.depth, seconds, 0.0, !line.unreadable});
  }
  return 0;
}

std::string MarkName(char mark) { return std::string("'") + mark + "'"; }

}  // namespace

void SettleDecimalMark(std::vector<ListedLine>& lines,
                       const ListingShape& shape, DecimalMarkChoice choice,
                       std::size_t block, std::uint64_t headerLine,
                       FileDecimalMark& file, const WarnAt& warn) {
  bool open = false, sawPoint = false, sawComma = false;
  for (const ListedLine& listed : lines) {
    const EntryLine& line = listed.entry;
    if (line.unreadable) continue;
    open = open || line.marks.ambiguous;
    sawPoint = sawPoint || line.marks.decimalMark == '.';
    sawComma = sawComma || line.marks.decimalMark == ',';
  }
  char mark = 0;
  bool disagree = false;
  bool guessed = false;
  // The block itself shows the mark, by a value or by its sums.
  bool shownHere = false;
  if (choice != DecimalMarkChoice::kAuto) {
    mark = choice == DecimalMarkChoice::kPoint ? '.' : ',';
  } else if (sawPoint && sawComma) {
    disagree = true;
  } else if (sawPoint || sawComma) {
    mark = sawPoint ? '.' : ',';
    shownHere = true;
  } else if (open) {
    // The sums: where a reading leaves a child too large for its timer and
    // no running timer can be what holds it, the other reading is the one.
    const std::uint64_t pointMisfit = FirstMisfit(lines, shape, '.');
    const std::uint64_t commaMisfit = FirstMisfit(lines, shape, ',');
    if (pointMisfit != 0 && commaMisfit == 0) {
      mark = ',';
      shownHere = true;
      warn(pointMisfit,
           "the values of the block are read with ',' as the decimal mark: "
           "with '.' this line would not fit in the timer above it",
           Concern::kDecimalMark);
    } else if (commaMisfit != 0 && pointMisfit == 0) {
      // The classic mark, which needs no word.
      mark = '.';
      shownHere = true;
    } else if (file.shown != 0) {
      mark = file.shown;
    } else {
      mark = '.';
      guessed = true;
    }
  }
  if (shownHere) file.shown = mark;
  if (shownHere && mark == ',' && file.guessedBlock != 0 &&
      !file.guessContradicted) {
    file.guessContradicted = true;
    warn(headerLine,
         "this block shows ',' as the decimal mark, but block " +
             std::to_string(file.guessedBlock) + " (line " +
             std::to_string(file.guessedLine) +
             "), where nothing showed it, was read with the classic '.': if "
             "one host wrote the whole file, read it with --decimal-mark ,",
         Concern::kDecimalMark);
  }
  if (!open) return;
  if (guessed && file.guessedBlock == 0) {
    file.guessedBlock = block;
    file.guessedLine = headerLine;
  }

  // A ',' shows that the host replaced the classic locale: where only the
  // classic '.' decided, each value of one mark and three digits keeps
  // both readings.
  bool showsComma = false;
  for (const ListedLine& listed : lines) {
    showsComma = showsComma || (listed.entry.marks.ambiguous &&
                                !listed.entry.unreadable &&
                                listed.entry.marks.mark == ',');
  }
  std::uint64_t firstGrouped = 0;
  std::size_t grouped = 0;
  std::string example;
  for (ListedLine& listed : lines) {
    EntryLine& line = listed.entry;
    if (!line.marks.ambiguous || line.unreadable) continue;
    if (!disagree) {
      line.markInDoubt = guessed && showsComma;
      if (line.marks.mark != mark) {
        if (guessed && grouped++ == 0) {
          firstGrouped = listed.line;
          example = "'" + std::string(line.valueText) + "' is read as " +
                    FormatValue(GroupedReading(line.valueText)) +
                    " s; where ',' is the decimal mark it is " +
                    FormatValue(line.seconds) + " s";
        }
        line.seconds = GroupedReading(line.valueText);
      }
      continue;
    }
    line.unreadable = true;
    warn(listed.line,
         "the value '" + std::string(line.valueText) + "' is " +
             FormatValue(line.seconds) + " s where " +
             MarkName(line.marks.mark) + " is the decimal mark and " +
             FormatValue(GroupedReading(line.valueText)) +
             " s where it groups thousands, and the block's other values "
             "disagree about it; the entry is marked unreadable",
         Concern::kUnreadableValue);
    line.seconds = 0.0;
  }
  if (grouped > 0) {
    // The classic locale writes no ',' at all: the host replaced it, and
    // nothing in the file tells whether by one that groups with ','.
    warn(firstGrouped,
         "the value " + example +
             (grouped > 1 ? " (and " + std::to_string(grouped - 1) +
                                " more values of the block alike)"
                          : std::string()) +
             "; nothing in the file shows which: with --decimal-mark , such "
             "values are read the other way",
         Concern::kDecimalMark);
  }
}

}  // namespace kivreport
