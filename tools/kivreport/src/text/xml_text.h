// Text for XML documents made from arbitrary bytes.
#ifndef KIVREPORT_TEXT_XML_TEXT_H_
#define KIVREPORT_TEXT_XML_TEXT_H_

#include <string>
#include <string_view>

namespace kivreport {

// EscapeXml()
//
// `text` as XML character data that is also safe inside a quoted attribute:
// &, <, >, " and ' become references, and every byte that is not part of a
// well-formed UTF-8 sequence of a character XML allows (control characters
// other than tab, line feed and carriage return, surrogates, U+FFFE and
// U+FFFF) becomes U+FFFD.
std::string EscapeXml(std::string_view text);

}  // namespace kivreport

#endif  // KIVREPORT_TEXT_XML_TEXT_H_
