// Helpers that write report text for the kivreport tests and read it back.
#ifndef KIVREPORT_TESTS_REPORT_TEXT_H_
#define KIVREPORT_TESTS_REPORT_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "model/report_model.h"

namespace kivreport::test_support {

inline constexpr std::string_view kDate = "Tue Dec 22 16:03:34 2026";

// One complete block framed the way the library frames it: header, hyphen
// rule, the listing lines, equals rule and two empty lines.
std::string BlockText(std::string_view title,
                      const std::vector<std::string>& listing,
                      std::string_view date = kDate);

// `text` with every LF turned into CR LF.
std::string WithCrLf(std::string_view text);

// One line per entry, indented two spaces per tree level:
// "name=seconds" ("name=?" when the value cannot be read), then " u=seconds" when it has unaccounted time, " *"
// for a placeholder, " ~" where its placement is in doubt and " u?" for a
// timer named "Unaccounted" that may be its parent's unaccounted time.
std::vector<std::string> TreeLines(const Block& block);

// Parses a copy of `text`, failing the test on a ParseError; the formatted
// warnings go to `warnings` when given.
ReportFile ParseOrFail(std::string_view text,
                       std::vector<std::string>* warnings = nullptr);

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_REPORT_TEXT_H_
