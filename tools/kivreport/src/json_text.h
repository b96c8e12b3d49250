// JSON string literals for text of any bytes.
#ifndef KIVREPORT_JSON_TEXT_H_
#define KIVREPORT_JSON_TEXT_H_

#include <string>
#include <string_view>

namespace kivreport {

// JsonString()
//
// `text` as a quoted JSON string: quote, backslash and control characters
// escaped, each byte that is not part of a valid UTF-8 sequence replaced by
// U+FFFD, everything else kept as it is.
std::string JsonString(std::string_view text);

}  // namespace kivreport

#endif  // KIVREPORT_JSON_TEXT_H_
