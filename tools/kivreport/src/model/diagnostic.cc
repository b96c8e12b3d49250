// Formatting of diagnostics.
#include "model/diagnostic.h"

#include <utility>

namespace kivreport {

// Renders a diagnostic as one line, leaving out the line number when it is 0.
std::string FormatDiagnostic(const Diagnostic& diagnostic) {
  std::string text = diagnostic.source;
  if (diagnostic.line != 0) {
    text += ':';
    text += std::to_string(diagnostic.line);
  }
  text += ": ";
  text += diagnostic.message;
  return text;
}

// The base is initialised before the member, so the text is formatted before the move.
ParseError::ParseError(Diagnostic diagnostic)
    : std::runtime_error(FormatDiagnostic(diagnostic)),
      diagnostic_(std::move(diagnostic)) {}

}  // namespace kivreport
