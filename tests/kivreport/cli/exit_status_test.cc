#include "cli/exit_status.h"

#include <gtest/gtest.h>

namespace kivreport {
namespace {

// A CI script reads 1 as "the gate found growth": no failure may give it,
// nor 0.
TEST(ExitStatusOf, GivesEveryFailureTheStatusOfTrouble) {
  for (const Failure failure :
       {Failure::kBadArguments, Failure::kNotAReport,
        Failure::kOutputNotWritten, Failure::kFilesSkipped,
        Failure::kInputCutShort, Failure::kOutOfMemory,
        Failure::kUnexpected}) {
    SCOPED_TRACE(static_cast<int>(failure));
    EXPECT_EQ(ExitStatusOf(failure), kExitTrouble);
  }
  EXPECT_NE(kExitTrouble, kExitPathsGrew);
  EXPECT_NE(kExitTrouble, kExitSuccess);
}

}  // namespace
}  // namespace kivreport
