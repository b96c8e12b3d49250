// Reads the seconds value at the end of a listing line.
#ifndef KIVREPORT_READ_VALUE_TEXT_H_
#define KIVREPORT_READ_VALUE_TEXT_H_

#include <string_view>

namespace kivreport {

enum class ValueReading {
  // A value read for certain.
  kRead,
  // Text that the library may have written but that cannot be read for
  // certain: a byte of a character that the stream cut to its first byte
  // stands where the decimal point would be.
  kUnreadable,
  // Text that no locale makes the library write.
  kInvalid,
};

// What a value read tells of the locale's decimal mark.
struct ValueMarks {
  // '.' or ',' when the value shows that this one of the two is the decimal
  // mark ("1,5", "0,005", "1.234,5", "1.234.567", and "1,500", which can
  // only group thousands as a written value drops trailing zeros after its
  // decimal point); 0 when it does not.
  char decimalMark = 0;
  // One '.' or ',' with one to three digits before it and three after
  // ("1,234"): the decimal mark, or a thousands separator. The value is
  // read with it as the decimal mark; GroupedReading() gives the other.
  bool ambiguous = false;
  char mark = 0;
};

// GroupedReading()
//
// The digits of a value read by ParseValueText() as one whole number: the
// value with its one separator read as grouping thousands ("1,234": 1234).
double GroupedReading(std::string_view text);

// ParseValueText()
//
// Reads a value that the library writes with %g and 10 significant digits
// under the stream's locale: digits, at most one decimal point ('.' or ','),
// and digits grouped the way a locale groups them ("1,234.5", "1.234,5",
// "1 234,5", "12,34,567.5"): one separator byte throughout, groups of two or
// three digits, the last group of three. One separator once is read as the
// decimal point; where it may as well group thousands ("1,234"), `marks`
// says so, and the block's other values decide.
// A separator byte of 0x80 or above is the first byte of a character that
// the stream cut (it writes one byte of a multi-byte separator): such a byte
// groups digits when an ASCII decimal point follows; where it would be the
// decimal point the value is kUnreadable. There is never a sign, an
// exponent, more than 10 significant digits or a value above 1e9.
// Stores the value in `seconds` only for kRead.
ValueReading ParseValueText(std::string_view text, double& seconds,
                            ValueMarks* marks = nullptr);

}  // namespace kivreport

#endif  // KIVREPORT_READ_VALUE_TEXT_H_
