// Text that spans several lines of a report file, read as one.
#ifndef KIVREPORT_READ_JOINED_TEXT_H_
#define KIVREPORT_READ_JOINED_TEXT_H_

#include <string_view>

#include "model/report_model.h"

namespace kivreport {

// JoinedText()
//
// The bytes from `begin` to `end` of the file's text. When the block was
// written with CR LF line ends (`crLf`), every CR LF inside reads as the
// line feed the host wrote; that text is not a piece of the file as it
// stands, so it is kept in `block.ownedText` and the result points there.
std::string_view JoinedText(const char* begin, const char* end, bool crLf,
                            Block& block);

}  // namespace kivreport

#endif  // KIVREPORT_READ_JOINED_TEXT_H_
