// What a command's arguments ask of the reading of every file.
#ifndef KIVREPORT_READ_READ_OPTIONS_H_
#define KIVREPORT_READ_READ_OPTIONS_H_

#include <cstdint>

namespace kivreport {

// Which byte separates a value's whole seconds from its fraction where one
// '.' or ',' with three digits after it may also group thousands.
enum class DecimalMarkChoice : std::uint8_t {
  // As the block and the file's other blocks show, else the classic '.'.
  kAuto,
  kPoint,
  kComma,
};

struct ReadOptions {
  DecimalMarkChoice decimalMark = DecimalMarkChoice::kAuto;
};

}  // namespace kivreport

#endif  // KIVREPORT_READ_READ_OPTIONS_H_
