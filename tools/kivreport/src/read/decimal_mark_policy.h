// Which of '.' and ',' is a block's decimal mark, where its values leave it
// open.
#ifndef KIVREPORT_READ_DECIMAL_MARK_POLICY_H_
#define KIVREPORT_READ_DECIMAL_MARK_POLICY_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/diagnostic.h"
#include "read/listing_shape.h"
#include "read/read_options.h"

namespace kivreport {

// What the blocks of a file read so far showed of its decimal mark; the
// reading carries it from block to block (PieceStart), so that a file reads
// the same whole and in pieces.
struct FileDecimalMark {
  // The mark that the latest block showing one showed, or 0.
  char shown = 0;
  // The first block, and its header line, whose values only the classic
  // '.' decided (a value such as "1.234" or "1,234"), or 0.
  std::size_t guessedBlock = 0;
  std::uint64_t guessedLine = 0;
  // A later block showed ',' and a warning said so.
  bool guessContradicted = false;
};

using WarnAt = std::function<void(std::uint64_t line, std::string message,
                                  Concern concern)>;

// SettleDecimalMark()
//
// Reads each value of `lines` that one '.' or ',' with three digits after
// it leaves open ("1.234": 1.234 s where '.' is the decimal mark, 1234 s
// where it groups thousands), by the first of these that decides:
//
//   what decides                                    mark  warning
//   --decimal-mark . or ,                           it    none
//   values of the block that show a mark ("0,5",    it    none
//     "1.234,5", "1.234.567", "1,500")
//   values of the block that show both marks        none  the value is
//                                                         unreadable
//   the block's sums: under one mark a listed       it    names the line
//     child does not fit in its timer where no              where it is ','
//     running timer can hold it, under the other
//     every child fits
//   an earlier block of the file showed a mark      it    none
//   nothing: the classic '.'                        '.'   where the value
//                                                         shows ',' (a
//                                                         locale that is
//                                                         not the classic)
//
// Where nothing decided and a value shows ',', the host replaced the
// classic locale and either reading may be the true one: every such value
// of the block (of either mark) gets EntryLine::markInDoubt, and the
// figures it touches the range of both readings. A block read by the
// classic '.' with no ',' keeps its reading without doubt.
//
// and, when a block shows ',' after an earlier block was read by the
// classic '.' alone, warns once that the earlier one may be misread.
// `block` is the block's number in the file and `headerLine` its line.
void SettleDecimalMark(std::vector<ListedLine>& lines,
                       const ListingShape& shape, DecimalMarkChoice choice,
                       std::size_t block, std::uint64_t headerLine,
                       FileDecimalMark& file, const WarnAt& warn);

}  // namespace kivreport

#endif  // KIVREPORT_READ_DECIMAL_MARK_POLICY_H_
