// The seven exported entry points. Each gets the registry and runs one
// operation on it; none lets an exception reach the host.
#include <string_view>

#include "KivTiming.h"
#include "registry/timing_registry.h"
#include "report/outline_counters.h"
#include "report/report_file.h"
#include "report/report_request.h"

using kiv::GetRegistry;

#if defined(_MSC_VER)
#define KIV_OUT_OF_LINE __declspec(noinline)
#else
#define KIV_OUT_OF_LINE __attribute__((noinline))
#endif

namespace {

// The timer and query calls test the recording switch first and keep the
// rest out of line, so that a call while recording is off sets up no frame.
// These also build the registry on the first call of the process.

KIV_OUT_OF_LINE void StartTimerSlowly(const char* name) noexcept {
  try {
    kiv::TimingRegistry& registry = GetRegistry();
    if (!registry.enabled || name == nullptr) return;
    registry.StartTimer(name);
  } catch (...) {
  }
}

// The start that needs no memory, apart from the one that may: this frame
// holds only what the start itself needs.
KIV_OUT_OF_LINE void StartTimerWhileOn(const char* name) noexcept {
  kiv::TimingRegistry* registry = kiv::detail::registry;
  if (registry != nullptr && registry->enabled && name != nullptr &&
      registry->StartTimerInPlace(name)) {
    return;
  }
  StartTimerSlowly(name);
}

KIV_OUT_OF_LINE void StopTimerSlowly(const char* name) noexcept {
  try {
    kiv::TimingRegistry& registry = GetRegistry();
    if (!registry.enabled || name == nullptr) return;
    registry.StopTimer(name);
  } catch (...) {
  }
}

// The stop once a registry exists, which can neither fail nor allocate.
KIV_OUT_OF_LINE void StopTimerWhileOn(const char* name) noexcept {
  kiv::TimingRegistry* registry = kiv::detail::registry;
  if (registry == nullptr) return StopTimerSlowly(name);
  if (registry->enabled && name != nullptr) registry->StopTimer(name);
}

KIV_OUT_OF_LINE double ElapsedTimeWhileOn(const char* name) noexcept {
  try {
    const kiv::TimingRegistry& registry = GetRegistry();
    if (!registry.enabled || name == nullptr) return 0.0;
    return registry.ElapsedTime(name);
  } catch (...) {
    return 0.0;
  }
}

}  // namespace

extern "C" {

KIV_API void KivStartTiming(void) noexcept {
  try {
    GetRegistry().enabled = true;
  } catch (...) {
  }
}

KIV_API void KivStopTiming(void) noexcept {
  try {
    GetRegistry().enabled = false;
  } catch (...) {
  }
}

KIV_API void KivStartTimer(const char* name) noexcept {
  if (kiv::RecordingIsOff()) return;
  StartTimerWhileOn(name);
}

KIV_API void KivStopTimer(const char* name) noexcept {
  if (kiv::RecordingIsOff()) return;
  StopTimerWhileOn(name);
}

KIV_API double KivGetElapsedTime(const char* name) noexcept {
  if (kiv::RecordingIsOff()) return 0.0;
  return ElapsedTimeWhileOn(name);
}

KIV_API void KivClearTiming(void) noexcept {
  try {
    GetRegistry();
    kiv::DiscardTimingData();
  } catch (...) {
  }
}

KIV_API void KivReportElapsedTime(const char* fileName, const char* title,
                                  int clearAfter) noexcept {
  try {
    kiv::ReportRequest request;
    if (fileName != nullptr) request.fileName = fileName;
    if (title != nullptr) request.title = title;
    request.clearAfter = clearAfter != 0;
    kiv::WriteReport(GetRegistry(), request);
  } catch (...) {
  }
}

}  // extern "C"
