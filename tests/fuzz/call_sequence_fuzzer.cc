// libFuzzer target: the fuzzer's bytes choose a call sequence, which runs on
// the library and on the reference model side by side. Any difference
// aborts, so the fuzzer keeps the input as a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/call_sequence.h"
#include "model/model_runner.h"

namespace {

constexpr std::size_t kMaxCalls = 400;

std::filesystem::path folder;

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

kiv::model::ModelRunner& Runner() {
  static kiv::model::ModelRunner* runner = [] {
    folder = std::filesystem::temp_directory_path() /
             ("kivtiming-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::atexit(&RemoveFolder);
    return new kiv::model::ModelRunner(folder.string());
  }();
  return *runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  kiv::model::ByteChoices choices(data, size);
  const std::vector<kiv::model::Call> calls =
      kiv::model::GenerateCalls(choices, kMaxCalls);
  const std::string difference = Runner().Run(calls);
  if (!difference.empty()) {
    std::fprintf(stderr, "library and model differ at %s\n",
                 difference.c_str());
    std::abort();
  }
  return 0;
}
