// Warnings on stderr, counted over many inputs.
#include "cli/warning_printer.h"

#include "text/shown_text.h"

namespace kivreport {
namespace {

// What the warnings of each kind are about, in the line that counts them.
const char* const kAbout[kConcernCount] = {
    "the files' lines",
    "blocks cut short",
    "blocks written while timers ran",
    "lines that a running timer could hold",
    "values that do not add up",
    "values that cannot be read for certain",
    "the decimal mark",
};

}  // namespace

// An entry with a nonzero alike is never printed, not even with --warnings all: alike 40 adds 40
// to the count but at most one place.
void WarningPrinter::Show(const Diagnostic& warning) {
  Kind& kind = kinds_[static_cast<std::size_t>(warning.concern)];
  if (warning.alike == 0 && (listing_ == WarningListing::kAll ||
                             kind.shown < kWarningsShownPerKind)) {
    ++kind.shown;
    err_ << "kivreport: warning: " << FormatDiagnostic(warning) << '\n';
    return;
  }
  kind.more += warning.alike == 0 ? 1 : warning.alike;
  // The cap keeps memory bounded however many inputs warn. Places are not compared, so one file
  // can be named more than once.
  if (kind.places.size() < kPlacesNamedPerKind) {
    kind.places.push_back(
        ShownText(warning.source) +
        (warning.line != 0 ? ":" + std::to_string(warning.line) : ""));
  }
}

void WarningPrinter::Finish() {
  for (std::size_t i = 0; i < kConcernCount; ++i) {
    Kind& kind = kinds_[i];
    if (kind.more == 0) continue;
    err_ << "kivreport: warning: " << kind.more << " more warning"
         << (kind.more == 1 ? "" : "s") << " about " << kAbout[i] << ", from ";
    for (std::size_t p = 0; p < kind.places.size(); ++p) {
      err_ << (p > 0 ? ", " : "") << kind.places[p];
    }
    // " on" says that there are more warnings than places named: 3 warnings at 3 places go without
    // it, 40 counted at one place get it.
    err_ << (kind.more > kind.places.size() ? " on" : "")
         << "; --warnings all lists each\n";
    // Resetting the kind keeps a further call from repeating its line.
    kind = Kind();
  }
}

}  // namespace kivreport
