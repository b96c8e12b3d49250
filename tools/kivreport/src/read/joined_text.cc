// Names and titles that hold line feeds.
#include "read/joined_text.h"

#include <memory>
#include <string>
#include <utility>

namespace kivreport {

// Without `crLf` the result points into the file's text. Otherwise "a\r\nb" is copied as "a\nb",
// while a lone CR stays. The string lives on the heap, so moving its pointer into the block leaves
// the view valid.
std::string_view JoinedText(const char* begin, const char* end, bool crLf,
                            Block& block) {
  const std::string_view raw(begin, static_cast<std::size_t>(end - begin));
  if (!crLf) return raw;
  auto text = std::make_unique<std::string>();
  text->reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text->push_back(raw[i]);
  }
  const std::string_view view = *text;
  block.ownedText.push_back(std::move(text));
  return view;
}

}  // namespace kivreport
