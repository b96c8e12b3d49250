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

std::string InputLabel(const CallPathTable& paths, std::uint32_t input) {
  const InputInfo& info = paths.inputs()[input];
  std::size_t sameFile = 0;
  for (const InputInfo& other : paths.inputs()) {
    if (other.file == info.file) ++sameFile;
  }
  if (sameFile < 2) return ShownText(info.file);
  return ShownText(info.file) + "#" + std::to_string(info.block);
}

}  // namespace kivreport
