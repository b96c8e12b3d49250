// Warnings on stderr: the first few of each kind as they arise, then one
// line that counts the rest.
#ifndef KIVREPORT_CLI_WARNING_PRINTER_H_
#define KIVREPORT_CLI_WARNING_PRINTER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/diagnostic.h"

namespace kivreport {

// What --warnings asks for.
enum class WarningListing : std::uint8_t {
  // The first kWarningsShownPerKind of each kind, then a count.
  kFirst,
  // Each one.
  kAll,
};

// WarningPrinter writes a warning the moment it is handed one, so that no
// run holds them: over many inputs, after the first few of a kind, it keeps
// only their count and the first places, and Finish() writes one line for
// each kind with more, such as
//   kivreport: warning: 9997 more warnings about blocks written while timers
//   ran, from a.txt:1, b.txt:1, c.txt:1 on; --warnings all lists each
class WarningPrinter {
 public:
  explicit WarningPrinter(std::ostream& err) : err_(err) {}

  void set_listing(WarningListing listing) { listing_ = listing; }

  // Writes `warning`, or counts it; an entry that stands for warnings only
  // counted (Diagnostic::alike) adds to the count.
  void Show(const Diagnostic& warning);

  // Writes the counts of the warnings not written; call it once, at the end.
  void Finish();

 private:
  struct Kind {
    std::size_t shown = 0;
    std::uint64_t more = 0;
    std::vector<std::string> places;
  };

  std::ostream& err_;
  WarningListing listing_ = WarningListing::kFirst;
  std::array<Kind, kConcernCount> kinds_{};
};

}  // namespace kivreport

#endif  // KIVREPORT_CLI_WARNING_PRINTER_H_
