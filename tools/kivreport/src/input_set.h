// Reads the blocks that a summary or a side of a diff merges.
#ifndef KIVREPORT_INPUT_SET_H_
#define KIVREPORT_INPUT_SET_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "call_paths.h"
#include "input_loading.h"
#include "report_model.h"

namespace kivreport {

// Which blocks of each file: the given 1-based index, all of them, or the
// last one when neither is set.
struct BlockSelection {
  std::optional<std::size_t> index;
  bool all = false;
};

// ParseBlockSelection()
//
// "all" or a positive decimal number. Throws UsageError for anything else.
BlockSelection ParseBlockSelection(const std::string& text);

// AddInputs()
//
// Loads `files` as LoadInOrder() does, with `options`, and adds the blocks
// that `selection` picks to `table`, each with its hidden-time entries, as
// one input, in the order of `files` and of the blocks in each. With
// `blockSuffix`, an argument "FILE#N" picks block N of FILE whatever
// `selection` says. Each block is merged by call path on the thread that
// read it, so the memory used follows the number of distinct paths, and
// the table is the same for any number of jobs. `loaded` gets every file in
// order, to show its warnings or, with skipBad, why it was skipped.
void AddInputs(const std::vector<std::string>& files,
               const BlockSelection& selection, bool blockSuffix,
               const InputOptions& options,
               const std::function<void(const LoadedFile&)>& loaded,
               CallPathTable& table);

}  // namespace kivreport

#endif  // KIVREPORT_INPUT_SET_H_
