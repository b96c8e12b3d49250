// Call paths for the tables.
#include "views/shown_path.h"

#include <string_view>

#include "text/shown_text.h"

namespace kivreport {

std::string ShownPath(const CallPathTable& paths, std::int32_t path) {
  std::string text;
  for (std::string_view name : paths.Names(path)) {
    // Display names are never empty, so a non-empty text means a name
    // came before.
    if (!text.empty()) text += '/';
    text += ShownText(name, kMostShownNameCharacters);
  }
  return text;
}

}  // namespace kivreport
