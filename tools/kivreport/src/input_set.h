// Reads the blocks that a summary or a side of a diff merges.
#ifndef KIVREPORT_INPUT_SET_H_
#define KIVREPORT_INPUT_SET_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "call_paths.h"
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

// Loads one file; throws UsageError or ParseError as LoadReportFile() does.
using FileLoader = std::function<ReportFile(const std::string& path)>;

// AddInputs()
//
// Loads each of `files` in turn and adds the blocks that `selection` picks
// to `table`, each with its hidden-time entries, as one input. With
// `blockSuffix`, an argument "FILE#N" picks block N of FILE whatever
// `selection` says. A file is released before the next one is read, so the
// memory used follows the number of distinct paths.
void AddInputs(const std::vector<std::string>& files,
               const BlockSelection& selection, bool blockSuffix,
               const FileLoader& load, CallPathTable& table);

}  // namespace kivreport

#endif  // KIVREPORT_INPUT_SET_H_
