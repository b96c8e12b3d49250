// Reads the blocks that a summary or a side of a diff merges.
#ifndef KIVREPORT_READ_INPUT_SET_H_
#define KIVREPORT_READ_INPUT_SET_H_

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/call_paths.h"
#include "model/report_model.h"
#include "read/block_choice.h"
#include "read/input_loading.h"

namespace kivreport {

// AddInputs()
//
// Loads the files that `files` name (ExpandInputs(): files, directories,
// "-"; a file named twice is read once and `loaded` gets a LoadedFile with
// no path whose warnings say so) as LoadInOrder() does, with `options`,
// and adds the blocks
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

// StreamInputs()
//
// Loads the inputs as AddInputs() does, but merges none: each block that
// `selection` picks becomes a table of its own (one input, its InputInfo
// filled in), handed to `rows` on the thread that read it, and the text
// that `rows` returns goes to `out` in the order of the inputs as soon as
// the inputs before it are written. So memory follows the files being read,
// never the number of inputs. `rows` is called from several threads at
// once and must not touch shared state.
void StreamInputs(const std::vector<std::string>& files,
                  const BlockSelection& selection, bool blockSuffix,
                  const InputOptions& options,
                  const std::function<void(const LoadedFile&)>& loaded,
                  const std::function<std::string(const CallPathTable&)>& rows,
                  std::ostream& out);

}  // namespace kivreport

#endif  // KIVREPORT_READ_INPUT_SET_H_
