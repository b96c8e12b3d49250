// Shared options and checks of the commands.
#include "cli/shared_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <utility>

#include "read/input_paths.h"
#include "read/report_stream.h"

namespace kivreport {

// Declares the options that several commands share and turns their parsed text into the values
// that reading and the views take. CLI11 writes through references into the option structs, so
// these must outlive the parse. The validators run during parsing and return an empty string to
// accept or a message to refuse, which lets the conversions afterwards do without most checks.
const CLI::Validator kCountFromOne(
    [](std::string& text) {
      std::size_t used = 0;
      unsigned long long value = 0;
      try {
        // Throws for text without a number and for one too large; the handler then sets used to 0,
        // which matches no text but an empty one.
        value = std::stoull(text, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // "3x" fails because only 1 of 2 characters is used. The first character must be a digit
      // because stoull also takes blanks and signs: "-1" would wrap round to a huge count.
      if (text.empty() || used != text.size() || value == 0 ||
          !std::isdigit(static_cast<unsigned char>(text[0]))) {
        return "expected a whole number from 1, not '" + text + "'";
      }
      return std::string();
    },
    "N");

const CLI::Validator kNotNegative(
    [](std::string& text) {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      // Empty text needs its own test, as end then points at the terminator just as after a full
      // parse. Writing !(value >= 0.0) also refuses NaN, for which every comparison is false.
      if (text.empty() || *end != '\0' || !(value >= 0.0) ||
          !std::isfinite(value)) {
        return "expected a number of 0 or more, not '" + text + "'";
      }
      return std::string();
    },
    "NUMBER");

void AddBlockOptions(CLI::App& command, BlockOptions& options) {
  CLI::Option* block =
      command
          .add_option("--block", options.block,
                      "Block to use, counting from 1 (default: the last)")
          ->check(kCountFromOne);
  command.add_flag("--last", options.last, "Use the last block (the default)")
      ->excludes(block);
}

void AddSelectionOptions(CLI::App& command, SelectionOptions& options) {
  // Has no kCountFromOne check, unlike the option of AddBlockOptions(), since 'all' must get
  // through.
  CLI::Option* block = command.add_option(
      "--block", options.block,
      "Block of each file, counting from 1, or 'all' (default: the last)");
  command.add_flag("--last", options.last, "Use the last block (the default)")
      ->excludes(block);
}

void AddFileArguments(CLI::App& command, FileArguments& files) {
  command.add_option("FILE", files.files,
                     "Report files, directories of them (every regular file "
                     "in it, by name), or - for standard input");
  command.add_option("--files-from", files.filesFrom,
                     "Also read the files named in FILE, one a line (- for "
                     "standard input)");
}

// Gives the named files first, then the listed ones in their order. Each call reads the list
// again, and standard input can be read only once, so call it once and pass the result on, as
// HtmlCommand does with withList().
std::vector<std::string> FileArguments::all() const {
  std::vector<std::string> all = files;
  if (!filesFrom.empty()) {
    const bool fromStandardInput = filesFrom == kStandardInput;
    auto readsStandardInput = [](const std::vector<std::string>& names) {
      return std::find(names.begin(), names.end(), kStandardInput) !=
             names.end();
    };
    // Tested before the list is read, so a clash between the arguments is reported without waiting
    // on standard input.
    if (fromStandardInput && readsStandardInput(files)) {
      throw UsageError("standard input ('-') can be read only once");
    }
    std::vector<std::string> listed = ReadNameList(filesFrom);
    // The list took standard input: a '-' in it is a second reading.
    if (fromStandardInput && readsStandardInput(listed)) {
      throw UsageError(
          "standard input ('-') can be read only once: it holds the list of "
          "files (--files-from -), which names '-'");
    }
    for (std::string& name : listed) all.push_back(std::move(name));
  }
  // Also reached when a list was given but names nothing.
  if (all.empty()) {
    throw UsageError(
        "no report file given: name one or more, or a list of "
        "them with --files-from");
  }
  return all;
}

// Adds the list file itself to the names from all(), so that RefuseOutputAmongInputs() also
// protects it from being overwritten.
std::vector<std::string> FileArguments::withList(
    std::vector<std::string> named) const {
  if (!filesFrom.empty()) named.push_back(filesFrom);
  return named;
}

// "auto", or no option at all, matches neither test and leaves the default of ReadOptions.
ReadOptions ReadingArguments::read() const {
  ReadOptions options;
  if (decimalMark == ".") options.decimalMark = DecimalMarkChoice::kPoint;
  if (decimalMark == ",") options.decimalMark = DecimalMarkChoice::kComma;
  return options;
}

WarningListing ReadingArguments::listing() const {
  return warnings == "all" ? WarningListing::kAll : WarningListing::kFirst;
}

void AddReadingOptions(CLI::App& command, ReadingArguments& reading) {
  command
      .add_option("--decimal-mark", reading.decimalMark,
                  "The decimal mark of values such as 1.234 or 1,234, which "
                  "may also group thousands: auto (the default: as the file "
                  "shows, else the classic '.'), . or ,")
      ->check(CLI::IsMember({"auto", ".", ","}));
  command
      .add_option("--warnings", reading.warnings,
                  "first (the default): the first few warnings of each kind, "
                  "then one line that counts the rest; all: each one")
      ->check(CLI::IsMember({"first", "all"}));
}

void AddInputOptions(CLI::App& command, InputOptions& options) {
  command
      .add_option("--jobs", options.jobs,
                  "Files read at once, at most one per core that the process "
                  "may run on (default: one per 8 MB of input); the output "
                  "is the same for any number")
      ->check(kCountFromOne);
  command.add_flag("--skip-bad", options.skipBad,
                   "Read the other files when one cannot be read as a "
                   "report; list the skipped ones and exit 2, as the "
                   "output lacks them");
}

// The result of ParseSortKey() is dereferenced untested: it must know every name that
// AddViewOptions() accepts for --sort.
ViewOptions ViewArguments::options(SortKey defaultKey) const {
  ViewOptions view;
  view.sort = sort.empty() ? defaultKey : *ParseSortKey(sort);
  view.minSharePercent = minShare;
  view.depth = depth;
  return view;
}

// defaultKey only words the help; the key that applies is the one the command passes to options(),
// so the two must agree, as "total" and SortKey::kTotal do in HtmlCommand.
void AddViewOptions(CLI::App& command, ViewArguments& view,
                    const char* defaultKey) {
  command
      .add_option("--sort", view.sort,
                  std::string("total, self, count, mean, max, name or tree "
                              "(default: ") +
                      defaultKey + ")")
      ->check(CLI::IsMember(
          {"total", "self", "count", "mean", "max", "name", "tree"}));
  command
      .add_option("--min-share", view.minShare,
                  "Leave out what takes less than PERCENT of the whole")
      ->check(CLI::Range(0.0, 100.0));
  command
      .add_option("--depth", view.depth,
                  "Leave out what lies deeper than N levels")
      ->check(kCountFromOne);
}

// The first name is marked as the default and the last is joined with "or": table, json, csv gives
// "table (default), json or csv". No names give an empty string.
std::string FormatChoices(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
    if (i == 0) text += " (default)";
  }
  return text;
}

}  // namespace kivreport
