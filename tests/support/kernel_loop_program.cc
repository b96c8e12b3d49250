// The solver's loop of kernels, the program most runs of a real code take.
#include <vector>

#include "support/host_program_shapes.h"

namespace kiv::test_support {
namespace {

// A kernel of a loop: its name, typical length and, for some, the fixed
// phase of the millisecond at which each call starts (-1: none).
struct Kernel {
  std::string name;
  std::int64_t microseconds;
  std::int64_t phase;
};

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

}  // namespace

void KernelLoopProgram(Choices run, Choices& calls, MicrosecondHost& host,
                       const std::string& path, int rank) {
  const std::vector<Kernel> kernels = DrawKernels(run, run.Between(3, 6));
  const ReportPlan plan = DrawPlan(run);
  const std::int64_t steps = run.Between(20, 120);
  const std::int64_t halos = run.Between(0, 12);
  KernelLoop(calls, host, path, rank, kernels, plan, steps, halos);
}

}  // namespace kiv::test_support
