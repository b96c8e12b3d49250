// Which blocks of a file a command works on, as its arguments name them.
#ifndef KIVREPORT_READ_BLOCK_CHOICE_H_
#define KIVREPORT_READ_BLOCK_CHOICE_H_

#include <cstddef>
#include <optional>
#include <string>

#include "model/diagnostic.h"
#include "model/report_model.h"
#include "read/read_options.h"

namespace kivreport {

// Which block of a file a command works on: a 1-based index, or the last
// block when none is given.
struct BlockChoice {
  std::optional<std::size_t> index;
};

// ReadChosenBlock()
//
// The block `choice` names in the file at `path` ("-": standard input),
// read block by block so that only that block (or the latest one, for the
// last) is held. `warnings` gets the warnings of that block only. Throws
// ParseError when the file cannot be read or is not a report, and
// UsageError when it has no such block. `number`, when given, gets the
// block's number from 1.
Block ReadChosenBlock(const std::string& path, const BlockChoice& choice,
                      Warnings& warnings, std::size_t* number = nullptr,
                      const ReadOptions& options = ReadOptions());

// A "FILE" or "FILE#N" argument of the diff command.
struct BlockReference {
  std::string path;
  BlockChoice choice;
};

// ParseBlockReference()
//
// Splits "FILE#N" (N a positive decimal number) into path and index. The
// whole argument is the path when it has no such suffix.
BlockReference ParseBlockReference(const std::string& argument);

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

}  // namespace kivreport

#endif  // KIVREPORT_READ_BLOCK_CHOICE_H_
