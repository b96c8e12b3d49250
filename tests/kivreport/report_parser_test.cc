/*
 * One empty test that passes once the parser header compiles.
 */
#include "report_parser.h"
#include <gtest/gtest.h>
namespace {
TEST(X, Y) {}
}
