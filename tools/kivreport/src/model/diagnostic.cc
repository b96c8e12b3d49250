// Formatting of diagnostics.
#include "model/diagnostic.h"

#include <utility>

#include "text/shown_text.h"

namespace kivreport {

std::string FormatDiagnostic(const Diagnostic& diagnostic) {
  std::string text = ShownText(diagnostic.source);
  if (diagnostic.line != 0) {
    text += ':';
    text += std::to_string(diagnostic.line);
  }
  text += ": ";
  text += ShownText(diagnostic.message);
  return text;
}

ParseError::ParseError(Diagnostic diagnostic)
    : std::runtime_error(FormatDiagnostic(diagnostic)),
      diagnostic_(std::move(diagnostic)) {}

}  // namespace kivreport
