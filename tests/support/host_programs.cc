// The seeded host programs: each draws its parameters from the seed and
// runs one MicrosecondHost per rank file.
#include "support/host_programs.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/host_program_shapes.h"
#include "support/true_listing.h"

namespace kiv::test_support {
namespace {

// A program draws its shape from `run`, the same for every rank, and the
// lengths of its calls from `calls`, which goes on from rank to rank.
using Program =
    std::function<void(Choices run, Choices& calls, MicrosecondHost&,
                       const std::string& path, int rank)>;

// The locales a program's host may install.
enum class Locales : std::uint8_t {
  kClassicOnly,
  kAny,
};

struct NamedProgram {
  const char* name;
  Program program;
  int maxRanks;
  Locales locales;
};

const std::vector<NamedProgram>& Programs() {
  static const std::vector<NamedProgram> kPrograms = {
      {"kernel-loop", KernelLoopProgram, 4, Locales::kAny},
      {"short-steps", ShortStepsProgram, 2, Locales::kClassicOnly},
      {"hidden-resets", HiddenResetsProgram, 1, Locales::kClassicOnly},
      {"long-run", LongRunProgram, 1, Locales::kAny},
      {"cleared-phases", ClearedPhasesProgram, 2, Locales::kClassicOnly},
      {"deep-reports", DeepReportsProgram, 1, Locales::kClassicOnly},
      // Under de_DE, a block whose every value has three decimals after a
      // ',' reads the same as one that groups thousands by ','.
      {"plain-phases", PlainPhasesProgram, 1, Locales::kAny},
  };
  return kPrograms;
}

// A run killed before its next report: the file ends with its last block
// written while timers ran, when it has one.
void CutAfterLastMidRunBlock(TrueFile& file) {
  std::size_t keep = file.blocks.size();
  while (keep > 0 && !file.blocks[keep - 1].anyRunning()) --keep;
  if (keep == 0 || keep == file.blocks.size()) return;
  // Each block is its header, two rules, its listing and two empty lines.
  std::size_t lines = 0;
  for (std::size_t b = 0; b < keep; ++b) {
    lines += ListTrueBlock(file.blocks[b]).lineTimer.size() + 5;
  }
  std::string text;
  {
    std::ifstream in(file.path, std::ios::binary);
    std::string line;
    for (std::size_t l = 0; l < lines && std::getline(in, line); ++l) {
      text += line + "\n";
    }
  }
  std::ofstream(file.path, std::ios::binary | std::ios::trunc) << text;
  file.blocks.resize(keep);
}

}  // namespace

std::vector<std::string> HostProgramNames() {
  std::vector<std::string> names;
  for (const NamedProgram& p : Programs()) names.push_back(p.name);
  return names;
}

HostRun RunHostProgram(std::uint64_t seed, const std::string& folder) {
  const auto& programs = Programs();
  const NamedProgram& program = programs[seed % programs.size()];
  Choices choices(seed);
  HostRun run;
  run.program = program.name;
  run.seed = seed;
  if (program.locales != Locales::kClassicOnly && choices.OneIn(2)) {
    run.locale = static_cast<HostLocale>(choices.Between(1, 3));
  }
  const int ranks = static_cast<int>(choices.Between(1, program.maxRanks));
  const Choices shape(choices.Next());
  for (int rank = 0; rank < ranks; ++rank) {
    TrueFile file;
    file.path = (std::filesystem::path(folder) /
                 (run.program + "-" + std::to_string(seed) + "-rank" +
                  std::to_string(rank) + ".txt"))
                    .string();
    std::filesystem::remove(file.path);
    MicrosecondHost host(run.locale);
    program.program(shape, choices, host, file.path, rank);
    while (host.openTimers() > 0) host.StopInnermost();
    file.blocks = host.blocks();
    if (choices.OneIn(5)) CutAfterLastMidRunBlock(file);
    run.files.push_back(std::move(file));
  }
  return run;
}

}  // namespace kiv::test_support
