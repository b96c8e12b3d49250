// Names as a terminal shows them: control characters escaped, so that a
// name cannot move the cursor, colour the screen or start a line.
#ifndef KIVREPORT_TEXT_SHOWN_TEXT_H_
#define KIVREPORT_TEXT_SHOWN_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kivreport {

// Characters of a name that a table column shows before it cuts the name.
inline constexpr std::size_t kMostShownNameCharacters = 60;

// ShownText()
//
// `text` with each control character written as an escape: "\n", "\r" and
// "\t" for line feed, carriage return and tab, "\xHH" for the other C0
// controls and DEL (ESC is "\x1b") and "\u00HH" for the C1 controls. With
// `most`, at most that many characters: a longer text keeps its first
// `most` - 1 and ends with "…"; an escape is never cut. The JSON and CSV
// outputs keep the exact bytes instead.
std::string ShownText(std::string_view text,
                      std::size_t most = std::string::npos);

}  // namespace kivreport

#endif  // KIVREPORT_TEXT_SHOWN_TEXT_H_
