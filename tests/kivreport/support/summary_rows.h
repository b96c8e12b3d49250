// Looking up a row of `kivreport summary --format json` by its path.
#ifndef KIVREPORT_TESTS_SUMMARY_ROWS_H_
#define KIVREPORT_TESTS_SUMMARY_ROWS_H_

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kivreport::test_support {

// The row of `summary` whose path is `path`; fails the test and gives an
// empty object when there is none.
inline const nlohmann::json& SummaryRowOf(
    const nlohmann::json& summary, const std::vector<std::string>& path) {
  for (const nlohmann::json& row : summary["rows"]) {
    if (row["path"] == path) return row;
  }
  ADD_FAILURE() << "no row " << ::testing::PrintToString(path);
  static const nlohmann::json kNone = nlohmann::json::object();
  return kNone;
}

}  // namespace kivreport::test_support

#endif  // KIVREPORT_TESTS_SUMMARY_ROWS_H_
