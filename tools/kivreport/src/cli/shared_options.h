// The options that several commands take, and their checks.
#ifndef KIVREPORT_CLI_SHARED_OPTIONS_H_
#define KIVREPORT_CLI_SHARED_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/warning_printer.h"
#include "read/block_choice.h"
#include "read/input_loading.h"
#include "read/read_options.h"
#include "views/view_options.h"

namespace kivreport {

// A whole number of 1 or more, with a message that names what was given
// (CLI11's own check prints a range that reads as if it allowed 0).
extern const CLI::Validator kCountFromOne;

// A number of 0 or more, with a message that names what was given.
extern const CLI::Validator kNotNegative;

// --block N and --last of the commands that read one block of one file.
struct BlockOptions {
  std::size_t block = 0;
  bool last = false;
  BlockChoice choice() const {
    return block == 0 ? BlockChoice{} : BlockChoice{block};
  }
};
void AddBlockOptions(CLI::App& command, BlockOptions& options);

// --block N|all and --last of the commands that merge inputs.
struct SelectionOptions {
  std::string block;
  bool last = false;
  // Throws UsageError for a --block that is neither a number nor "all".
  BlockSelection selection() const {
    return block.empty() ? BlockSelection{} : ParseBlockSelection(block);
  }
};
void AddSelectionOptions(CLI::App& command, SelectionOptions& options);

// FILE... and --files-from of the commands that merge files.
struct FileArguments {
  std::vector<std::string> files;
  std::string filesFrom;
  // The files given, then those that --files-from lists. Throws UsageError
  // when there are none, or when standard input is asked for twice.
  std::vector<std::string> all() const;
  // `named`, what all() gave, and the list file of --files-from, if any:
  // every file that the command reads, for RefuseOutputAmongInputs().
  std::vector<std::string> withList(std::vector<std::string> named) const;
};
void AddFileArguments(CLI::App& command, FileArguments& files);

// --decimal-mark and --warnings, which every command takes: how its files
// are read and how their warnings are listed.
struct ReadingArguments {
  std::string decimalMark = "auto";
  std::string warnings = "first";
  ReadOptions read() const;
  WarningListing listing() const;
};
void AddReadingOptions(CLI::App& command, ReadingArguments& reading);

// --jobs and --skip-bad of the commands that read many files.
void AddInputOptions(CLI::App& command, InputOptions& options);

// --sort, --min-share and --depth of the commands that show paths.
struct ViewArguments {
  std::string sort;
  double minShare = 0.0;
  std::int32_t depth = 0;
  ViewOptions options(SortKey defaultKey) const;
};
void AddViewOptions(CLI::App& command, ViewArguments& view,
                    const char* defaultKey);

// "a (default), b or c" for the names {a, b, c}.
std::string FormatChoices(const std::vector<std::string>& names);

// One output format of a command: its name for --format and its writer.
template <typename Writer>
struct Format {
  const char* name;
  Writer write;
};

// AddFormatOption()
//
// --format, taking one of the names of `formats`; the first is the
// default, and the help lists them in order.
template <typename Writer, std::size_t N>
void AddFormatOption(CLI::App& command, std::string& format,
                     const Format<Writer> (&formats)[N]) {
  std::vector<std::string> names;
  for (const Format<Writer>& each : formats) names.emplace_back(each.name);
  command.add_option("--format", format, FormatChoices(names))
      ->check(CLI::IsMember(names));
}

// WriterFor()
//
// The writer of the format named `format`, or of the first one when
// `format` is empty (--format not given).
template <typename Writer, std::size_t N>
Writer WriterFor(const Format<Writer> (&formats)[N],
                 const std::string& format) {
  for (const Format<Writer>& each : formats) {
    if (format == each.name) return each.write;
  }
  return formats[0].write;
}

}  // namespace kivreport

#endif  // KIVREPORT_CLI_SHARED_OPTIONS_H_
