// The files that the arguments of a merge name: files, directories of
// files and standard input, each file once.
#ifndef KIVREPORT_READ_INPUT_PATHS_H_
#define KIVREPORT_READ_INPUT_PATHS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "model/diagnostic.h"
#include "read/block_choice.h"

namespace kivreport {

// One file that the arguments name.
struct InputFile {
  std::string path;
  // The block that "FILE#N" names, when it does.
  BlockChoice choice;
  // Its size, or 0 when it cannot be found or is standard input.
  std::uint64_t bytes = 0;
};

// ExpandInputs()
//
// The files that `arguments` name, in their order. A directory stands for
// every regular file in it, sorted by name in byte order (throws ParseError
// when it cannot be read or holds none); "-" for standard input, which can
// be read only once (throws UsageError when named again). A file named
// again, by the same name or another (through "./" or a link), is read
// where it is first named, and `repeats` gets a warning that names both
// arguments. With `blockSuffix`, "FILE#N" names block N of FILE (a
// directory's suffix goes to each of its files), and a repeat is the same
// file with the same block.
std::vector<InputFile> ExpandInputs(const std::vector<std::string>& arguments,
                                    bool blockSuffix, Warnings& repeats);

// ReadNameList()
//
// The names in the file at `path` ("-": standard input), one a line, as
// they stand but for the line end (LF or CR LF); empty lines are left out.
// Throws
// UsageError when the file cannot be read.
std::vector<std::string> ReadNameList(const std::string& path);

}  // namespace kivreport

#endif  // KIVREPORT_READ_INPUT_PATHS_H_
