// The seeded host programs: each draws its parameters from the seed and
// runs one MicrosecondHost per rank file.
#include "support/host_programs.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/true_listing.h"

namespace kiv::test_support {
namespace {

// SplitMix64: the same numbers on every platform and standard library.
class Choices {
 public:
  explicit Choices(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A whole number from `low` to `high`, both included.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(
                     Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  bool OneIn(std::int64_t n) { return Between(1, n) == 1; }
  // `base` give or take `percent` per cent.
  std::int64_t Around(std::int64_t base, std::int64_t percent) {
    const std::int64_t spread = base * percent / 100;
    return base + Between(-spread, spread);
  }

 private:
  std::uint64_t state_;
};

// A kernel of a loop: its name, typical length and, for some, the fixed
// phase of the millisecond at which each call starts (-1: none).
struct Kernel {
  std::string name;
  std::int64_t microseconds;
  std::int64_t phase;
};

void Timed(MicrosecondHost& host, const std::string& name,
           std::int64_t microseconds) {
  host.Start(name);
  host.Work(microseconds);
  host.Stop(name);
}

void RunKernel(Choices& choices, MicrosecondHost& host, const Kernel& kernel,
               std::int64_t scalePercent) {
  if (kernel.phase >= 0) host.PhaseTo(kernel.phase);
  Timed(host, kernel.name,
        choices.Around(kernel.microseconds * scalePercent / 100, 10));
}

// Kernels of 0.2 to 40 ms; every other one starts at a fixed phase.
std::vector<Kernel> DrawKernels(Choices& choices, std::int64_t count) {
  static const char* const kNames[] = {"Fluxes",     "Advection",   "Viscosity",
                                       "Ideal gas",  "Reset field", "PdV",
                                       "Accelerate", "Calc dt"};
  static const std::int64_t kLengths[][2] = {{200, 900},    {900, 1900},
                                             {1900, 4000},  {2500, 2500},
                                             {4000, 12000}, {12000, 40000}};
  std::vector<Kernel> kernels;
  for (std::int64_t k = 0; k < count; ++k) {
    const auto* length = kLengths[choices.Between(0, 5)];
    kernels.push_back({kNames[k % 8], choices.Between(length[0], length[1]),
                       choices.OneIn(2) ? choices.Between(0, 999) : -1});
  }
  return kernels;
}

// When a loop reports: at the end only, inside the step, after the step
// (inside the run's outer timer), or both.
struct ReportPlan {
  std::int64_t every = 0;  // steps between reports; 0: at the end only
  bool insideStep = false;
  bool afterStep = false;
  // The reports inside the run clear the timings too (rare: a host that
  // does so loses its open timers).
  bool clearInside = false;
};

ReportPlan DrawPlan(Choices& choices) {
  ReportPlan plan;
  switch (choices.Between(0, 3)) {
    case 0:
      return plan;
    case 1:
      plan.insideStep = true;
      break;
    case 2:
      plan.afterStep = true;
      break;
    default:
      plan.insideStep = plan.afterStep = true;
  }
  plan.every = choices.Between(3, 8);
  plan.clearInside = choices.OneIn(8);
  return plan;
}

// A program draws its shape from `run`, the same for every rank, and the
// lengths of its calls from `calls`, which goes on from rank to rank.
using Program =
    std::function<void(Choices run, Choices& calls, MicrosecondHost&,
                       const std::string& path, int rank)>;

// A solver's loop: setup, steps of kernels with untimed gaps and halo
// exchanges of about a millisecond, a write, reports as planned.
void KernelLoop(Choices& choices, MicrosecondHost& host,
                const std::string& path, int rank,
                const std::vector<Kernel>& kernels, const ReportPlan& plan,
                std::int64_t steps, std::int64_t halos) {
  const std::int64_t scale = 100 + 7 * rank;
  host.Start("Main");
  host.Start("Setup");
  host.Work(choices.Between(0, 3000));
  Timed(host, "Mesh", choices.Between(20000, 90000));
  host.Work(choices.Between(0, 20000));
  host.Stop("Setup");
  for (std::int64_t step = 1; step <= steps; ++step) {
    host.Start("Step");
    for (const Kernel& kernel : kernels) {
      host.Work(choices.Between(0, 400));
      RunKernel(choices, host, kernel, scale);
    }
    for (std::int64_t h = 0; h < halos; ++h) {
      Timed(host, "Halo", choices.Between(300, 1800));
    }
    const bool due = plan.every > 0 && step % plan.every == 0;
    if (due && plan.insideStep) {
      host.Report(path, "Step " + std::to_string(step), plan.clearInside);
    }
    host.Stop("Step");
    if (due && plan.afterStep) {
      host.Report(path, "After step " + std::to_string(step), plan.clearInside);
    }
  }
  Timed(host, "Write", choices.Between(2000, 60000));
  host.Stop("Main");
  host.Report(path, "Final", true);
}

void KernelLoopProgram(Choices run, Choices& calls, MicrosecondHost& host,
                       const std::string& path, int rank) {
  const std::vector<Kernel> kernels = DrawKernels(run, run.Between(3, 6));
  const ReportPlan plan = DrawPlan(run);
  const std::int64_t steps = run.Between(20, 120);
  const std::int64_t halos = run.Between(0, 12);
  KernelLoop(calls, host, path, rank, kernels, plan, steps, halos);
}

// A loop of sub-millisecond steps beside one listed phase.
void ShortStepsProgram(Choices, Choices& choices, MicrosecondHost& host,
                       const std::string& path, int) {
  const std::int64_t steps = choices.Between(200, 3000);
  const std::int64_t length = choices.Between(150, 900);
  const std::int64_t every = choices.OneIn(2) ? 0 : steps / 4;
  host.Start("Main");
  Timed(host, "Setup", choices.Between(150000, 250000));
  for (std::int64_t step = 1; step <= steps; ++step) {
    Timed(host, "Step", choices.Around(length, 20));
    host.Work(choices.Between(0, 50));
    if (every > 0 && step % every == 0 && step < steps) {
      host.Report(path, "Inside", false);
    }
  }
  if (choices.OneIn(2)) Timed(host, "Write", choices.Between(5000, 50000));
  host.Stop("Main");
  host.Report(path, "Final", true);
}

// Steps of a listed solve, 300 resets of about a millisecond that get no
// line and five longer resets that do.
void HiddenResetsProgram(Choices, Choices& choices, MicrosecondHost& host,
                         const std::string& path, int) {
  host.Start("Main");
  const std::int64_t steps = choices.Between(2, 6);
  for (std::int64_t step = 0; step < steps; ++step) {
    host.Start("Step");
    Timed(host, "Solve", choices.Between(5000, 40000));
    for (int r = 0; r < 300; ++r) {
      Timed(host, "Reset", choices.Between(600, 1400));
      host.Work(choices.Between(0, 30));
    }
    for (int r = 0; r < 5; ++r)
      Timed(host, "Reset", choices.Between(3000, 8000));
    host.Stop("Step");
  }
  host.Stop("Main");
  host.Report(path, "Final", true);
}

// A long run: values of seconds with three decimals, totals past 1,000 s
// that a grouping locale writes with group separators.
void LongRunProgram(Choices, Choices& choices, MicrosecondHost& host,
                    const std::string& path, int) {
  const std::int64_t steps = choices.Between(20, 60);
  const std::int64_t every = choices.OneIn(2) ? 0 : choices.Between(5, 15);
  // Half the hosts time no whole run: their phases stand at the top, where
  // no parent's sum tells how to read a value.
  const bool outer = choices.OneIn(2);
  if (outer) host.Start("Main");
  Timed(host, "Init", choices.Between(1000000, 3000000));
  for (std::int64_t step = 1; step <= steps; ++step) {
    host.Start("Step");
    Timed(host, "Compute", choices.Between(5000000, 40000000));
    host.Work(choices.Between(0, 2000));
    Timed(host, "Exchange", choices.Between(500000, 3000000));
    if (step % 10 == 0)
      Timed(host, "Checkpoint", choices.Between(1000, 900000));
    if (every > 0 && step % every == 0) host.Report(path, "Inside", false);
    host.Stop("Step");
  }
  if (outer) host.Stop("Main");
  host.Report(path, "Final", true);
}

// Phases of two kernel loops; a report inside each phase, and one after it
// that clears.
void ClearedPhasesProgram(Choices, Choices& choices, MicrosecondHost& host,
                          const std::string& path, int) {
  const std::int64_t phases = choices.Between(3, 6);
  for (std::int64_t p = 1; p <= phases; ++p) {
    host.Start("Phase");
    const std::int64_t loops = choices.Between(10, 50);
    const std::int64_t a = choices.Between(1000, 20000);
    const std::int64_t b = choices.Between(200, 3000);
    for (std::int64_t i = 0; i < loops; ++i) {
      Timed(host, "Assemble", choices.Around(a, 10));
      host.Work(choices.Between(0, 500));
      Timed(host, "Apply", choices.Around(b, 10));
      if (i == loops / 2 && choices.OneIn(2)) {
        host.Report(path, "Phase " + std::to_string(p) + " inside", false);
      }
    }
    host.Stop("Phase");
    host.Report(path, "Phase " + std::to_string(p), choices.OneIn(3) != 1);
  }
}

// Reports taken at every depth of an open nest of timers.
void DeepReportsProgram(Choices, Choices& choices, MicrosecondHost& host,
                        const std::string& path, int) {
  const std::int64_t iterations = choices.Between(5, 20);
  host.Start("Main");
  Timed(host, "Read input", choices.Between(2000, 30000));
  for (std::int64_t i = 0; i < iterations; ++i) {
    host.Start("Outer");
    Timed(host, "Prepare", choices.Between(500, 5000));
    host.Start("Inner");
    for (int k = 0; k < 4; ++k) {
      Timed(host, "Kernel", choices.Between(300, 6000));
      host.Work(choices.Between(0, 300));
    }
    if (choices.OneIn(3)) host.Report(path, "In inner", false);
    host.Stop("Inner");
    if (choices.OneIn(4)) host.Report(path, "In outer", false);
    Timed(host, "Finish", choices.Between(100, 4000));
    host.Stop("Outer");
    if (choices.OneIn(5)) host.Report(path, "In main", false);
  }
  host.Stop("Main");
  host.Report(path, "Final", choices.OneIn(2));
}

// A few phases of seconds at the top, with no children: nothing but the
// values themselves says how to read them.
void PlainPhasesProgram(Choices, Choices& choices, MicrosecondHost& host,
                        const std::string& path, int) {
  static const char* const kPhases[] = {"Read", "Solve", "Write", "Check"};
  const std::int64_t phases = choices.Between(2, 4);
  for (std::int64_t p = 0; p < phases; ++p) {
    host.Work(choices.Between(0, 900));
    Timed(host, kPhases[p], choices.Between(1000000, 9999999));
  }
  host.Report(path, "Run", choices.OneIn(2));
}

// The locales a program's host may install.
enum class Locales : std::uint8_t {
  kClassicOnly,
  kAny,
  // Not de_DE: a block whose every value has three decimals after a ','
  // reads the same as a classic block that groups thousands, and nothing in
  // a block of a few such values tells them apart.
  kPointDecimal,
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
      {"plain-phases", PlainPhasesProgram, 1, Locales::kPointDecimal},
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
    const std::int64_t first = program.locales == Locales::kAny ? 1 : 2;
    run.locale = static_cast<HostLocale>(choices.Between(first, 3));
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
