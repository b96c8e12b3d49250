#include "cli/exit_status.h"

#include <gtest/gtest.h>

namespace kivreport {
namespace {

// Under --fail-above a 1 must mean that paths grew, so no failure may give
// it there; and an input that is not a report is 2 either way.
TEST(ExitStatusOf, KeepsOneForGrowthUnderTheGate) {
  const struct {
    Failure failure;
    int status;
    int statusUnderGate;
  } cases[] = {
      {Failure::kBadArguments, kExitUsage, kExitNotAReport},
      {Failure::kNotAReport, kExitNotAReport, kExitNotAReport},
      {Failure::kOutputNotWritten, kExitUsage, kExitNotAReport},
      {Failure::kFilesSkipped, kExitUsage, kExitNotAReport},
      {Failure::kInputCutShort, kExitUsage, kExitNotAReport},
      {Failure::kOutOfMemory, kExitUsage, kExitNotAReport},
      {Failure::kUnexpected, kExitUsage, kExitNotAReport},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    EXPECT_EQ(ExitStatusOf(c.failure, false), c.status);
    EXPECT_EQ(ExitStatusOf(c.failure, true), c.statusUnderGate);
    EXPECT_NE(ExitStatusOf(c.failure, true), kExitPathsGrew);
  }
}

}  // namespace
}  // namespace kivreport
