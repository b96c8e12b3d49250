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

void KeptWarnings::Add(Diagnostic&& warning) {
  const auto kind = static_cast<std::size_t>(warning.concern);
  const std::size_t seen = seen_[kind]++;
  if (seen < inFull_) {
    into_.push_back(std::move(warning));
    return;
  }
  // With inFull_ at 3, the fourth to sixth warnings of a kind have seen at 3 to 5 and land here.
  if (seen - inFull_ < kPlacesNamedPerKind) {
    warning.message.clear();
    warning.alike = 1;
    // Kept as an index because a later push_back may reallocate into_.
    lastPlace_[kind] = into_.size();
    into_.push_back(std::move(warning));
    return;
  }
  // Earlier calls for this kind have already set lastPlace_.
  ++into_[lastPlace_[kind]].alike;
}

// The base class is initialized first, so the text is formatted before diagnostic is moved from.
ParseError::ParseError(Diagnostic diagnostic)
    : std::runtime_error(FormatDiagnostic(diagnostic)),
      diagnostic_(std::move(diagnostic)) {}

}  // namespace kivreport
