// Assembling the html page from its built-in parts.
#include "views/html/html_page.h"

#include <stdexcept>

#include "views/html/page_assets.h"

namespace kivreport {
namespace {

// Writes `text` up to `marker` and returns what follows the marker.
std::string_view WriteUpTo(std::string_view text, std::string_view marker,
                           std::ostream& out) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) {
    // Each marker is searched for only in what follows the previous one, so the template must hold
    // @STYLE@, @DATA@ and @SCRIPT@ in that order. Otherwise this throws, possibly after earlier
    // parts of the page have gone to `out`.
    throw std::logic_error("page template lacks " + std::string(marker));
  }
  out << text.substr(0, at);
  return text.substr(at + marker.size());
}

}  // namespace

std::string ScriptSafeJson(std::string_view json) {
  std::string safe;
  // Each '<' grows from one byte to six, so the spare 1/64 covers about one '<' per 320 bytes of
  // JSON before the string has to grow again.
  safe.reserve(json.size() + json.size() / 64);
  std::size_t from = 0;
  for (std::size_t at = json.find('<'); at != std::string_view::npos;
       at = json.find('<', from)) {
    safe.append(json, from, at - from);
    safe += "\\u003c";
    from = at + 1;
  }
  safe.append(json, from, std::string_view::npos);
  return safe;
}

void WriteHtmlPage(std::string_view json, std::ostream& out) {
  std::string_view rest = PageTemplate();
  rest = WriteUpTo(rest, "@STYLE@", out);
  out << PageStyle();
  rest = WriteUpTo(rest, "@DATA@", out);
  // `rest` views only the template, so a marker's text inside the JSON is never taken for a
  // marker.
  out << ScriptSafeJson(json);
  rest = WriteUpTo(rest, "@SCRIPT@", out);
  out << PageScript();
  out << rest;
}

}  // namespace kivreport
