// The programs of short steps, hidden resets, long runs, cleared phases,
// deep reports and plain phases.
#include "support/host_program_shapes.h"

namespace kiv::test_support {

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

}  // namespace kiv::test_support
