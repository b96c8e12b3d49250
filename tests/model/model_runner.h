// Runs call sequences on the library and on the reference model side by
// side, and compares query results, report files and the registry itself.
#ifndef KIVTIMING_TESTS_MODEL_MODEL_RUNNER_H_
#define KIVTIMING_TESTS_MODEL_MODEL_RUNNER_H_

#include <cstddef>
#include <string>
#include <vector>

#include "model/call_sequence.h"
#include "model/reference_model.h"

namespace kiv::model {

class ModelRunner {
 public:
  // Installs the scripted tick and calendar clocks and takes `folder` (which
  // must exist) for the report targets.
  explicit ModelRunner(std::string folder);
  // Discards the timing data and restores the real clocks.
  ~ModelRunner();
  ModelRunner(const ModelRunner&) = delete;
  ModelRunner& operator=(const ModelRunner&) = delete;

  // Discards all timing data, removes the report files and starts the model
  // afresh: tick 0, variable absent, default layout.
  void Reset();

  // Runs `calls` from a reset; returns "" or the first difference, with the
  // calls up to it.
  std::string Run(const std::vector<Call>& calls);

  // Runs one call on both sides and compares; "" when they agree.
  std::string Step(const Call& call);

  // Runs one call on the library alone, in the world of `state` (its tick,
  // variable and layout), resolving kInnermostName from `state`. Returns the
  // query's result. `enter` and `leave`, when given, run right before and
  // right after the entry point itself.
  using Hook = void (*)();
  double RunOnLibrary(const Call& call, const ModelState& state,
                      Hook enter = nullptr, Hook leave = nullptr);

  // Runs one call on `state` alone, resolving names the same way.
  static double RunOnModel(const Call& call, ModelState& state);

  // "" when the library's registry, outline counters and, with
  // `checkFiles`, report files are those of `state`.
  std::string Compare(const ModelState& state, bool checkFiles) const;

  const ModelState& model() const { return model_; }
  std::string TargetPath(int file) const;

 private:
  std::string folder_;
  ModelState model_;
};

// The name or title a call passes, nullptr for null.
const char* NameFor(const Call& call, const ModelState& state);
const char* TitleFor(const Call& call);

}  // namespace kiv::model

#endif  // KIVTIMING_TESTS_MODEL_MODEL_RUNNER_H_
