// The first few faults of each kind that the truth checks keep, and the
// name of the run that shows them.
#ifndef KIVREPORT_TESTS_CHECK_EXAMPLES_H_
#define KIVREPORT_TESTS_CHECK_EXAMPLES_H_

#include <cstddef>
#include <string>

#include "kivreport/support/truth_check.h"

namespace kivreport::test_support {

// Examples kept of each kind of fault.
inline constexpr std::size_t kExamplesPerKind = 4;

// Adds examples to TruthFigures::examples, at most kExamplesPerKind of a
// kind.
class Examples {
 public:
  explicit Examples(TruthFigures& figures) : figures_(figures) {}
  void Add(const std::string& kind, const std::string& text) {
    if (figures_.examplesOfKind[kind]++ < kExamplesPerKind) {
      figures_.examples.push_back(kind + ": " + text);
    }
  }

 private:
  TruthFigures& figures_;
};

// "program seed N (locale)".
inline std::string RunName(const kiv::test_support::HostRun& run) {
  return run.program + " seed " + std::to_string(run.seed) + " (" +
         kiv::test_support::LocaleName(run.locale) + ")";
}

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_CHECK_EXAMPLES_H_
