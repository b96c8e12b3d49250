// The empty functions of the call floor; built like the library's entry
// points (hidden visibility, default-visibility extern "C" exports).
#include "support/empty_entry_points.h"

extern "C" {

KIVTIMING_BENCH_EMPTY_API void EmptyStartTimer(const char* /*name*/) noexcept {}
KIVTIMING_BENCH_EMPTY_API void EmptyStopTimer(const char* /*name*/) noexcept {}

}  // extern "C"
