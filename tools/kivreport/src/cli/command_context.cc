// Loading inputs and writing outputs for the commands.
#include "cli/command_context.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "read/input_paths.h"
#include "read/report_stream.h"

namespace kivreport {

CommandContext::~CommandContext() {
  try {
    // A destructor is noexcept by default, so an exception leaving Finish() would end the program
    // through std::terminate.
    warnings_.Finish();
  } catch (...) {
    // A stream that throws has nothing more to say.
  }
}

// Call it before loading: LoadBlock(), ListFile() and Reading() use the values stored here, and
// the listing also goes to warnings_ at once.
void CommandContext::SetReading(const ReadOptions& read,
                                WarningListing listing) {
  read_ = read;
  listing_ = listing;
  warnings_.set_listing(listing);
}

InputOptions CommandContext::Reading(InputOptions options) const {
  options.read = read_;
  // SIZE_MAX serves as "no limit" for a full listing.
  options.warningsInFull =
      listing_ == WarningListing::kAll ? SIZE_MAX : kWarningsShownPerKind;
  return options;
}

Block CommandContext::LoadBlock(const std::string& path,
                                const BlockChoice& choice) {
  Warnings warnings;
  try {
    Block block = ReadChosenBlock(path, choice, warnings, nullptr, read_);
    ShowWarnings(warnings);
    // The warnings gathered before the refusal are shown first, then the same exception goes on to
    // the caller.
    return block;
  } catch (const UsageError&) {
    ShowWarnings(warnings);
    throw;
  }
}

void CommandContext::ListFile(
    const std::string& path,
    const std::function<void(const std::vector<BlockListRow>&)>& write) {
  // Warnings come by two ways: those handed to the callback are shown while the file is read,
  // those left in `warnings` after it. Each block is reduced to its row on arrival, so the blocks
  // themselves are not kept.
  Warnings warnings;
  std::vector<BlockListRow> rows;
  StreamedReport report = ReadReportBlocks(
      path, warnings, [&](Block&& block) { rows.push_back(ListRowOf(block)); },
      read_, [this](Diagnostic&& warning) { warnings_.Show(warning); });
  ShowWarnings(warnings);
  // Blocks read before an error are still listed; only then is the error thrown.
  if (!rows.empty()) write(rows);
  if (report.error) throw ParseError(std::move(*report.error));
}

std::function<void(const LoadedFile&)> CommandContext::ShowLoaded() {
  // The function holds `this`, so it must not be called after the context is gone.
  return [this](const LoadedFile& file) {
    ShowWarnings(file.warnings);
    if (file.error) {
      ++skipped_;
      err_ << "kivreport: skipped: " << FormatDiagnostic(*file.error) << '\n';
    }
  };
}

void CommandContext::RefuseOutputAmongInputs(
    const std::string& output, const std::vector<std::string>& inputs) {
  struct stat target {};
  // An output that cannot be found yet cannot be one of the inputs.
  if (output == "-" || ::stat(output.c_str(), &target) != 0) {
    return;
  }
  Warnings repeats;
  for (const InputFile& input : ExpandInputs(inputs, false, repeats)) {
    // Standard input is the file that the shell opened behind it
    // (`< report.txt`).
    struct stat status {};
    const bool found = input.path == kStandardInput
                           ? ::fstat(STDIN_FILENO, &status) == 0
                           : ::stat(input.path.c_str(), &status) == 0;
    // Device and inode together identify a file however its path is spelled: "a.txt", "./a.txt"
    // and a link to it all match.
    if (found && status.st_dev == target.st_dev &&
        status.st_ino == target.st_ino) {
      throw UsageError(output + ": is an input (" +
                       (input.path == kStandardInput
                            ? std::string("standard input, '-'")
                            : "'" + input.path + "'") +
                       "); writing it would empty it: name another -o");
    }
  }
}

void CommandContext::WriteOutput(
    const std::string& output,
    const std::function<void(std::ostream&)>& write) {
  if (output == "-") {
    write(out_);
    return;
  }
  // Cleared so that an older failure's errno is not given as the reason.
  errno = 0;
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  // The errno of the first failure, which says why: a full disk, a
  // file-size limit, a missing folder.
  int reason = file ? 0 : errno;
  // Taken now because is_open() turns false after close(). It keeps a file that could not be
  // opened from being removed.
  const bool created = file.is_open();
  // A device or a pipe is left alone.
  auto removeCutOutput = [&] {
    file.close();
    struct stat status {};
    if (::stat(output.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      std::remove(output.c_str());
    }
  };
  if (file) {
    try {
      write(file);
    } catch (...) {
      removeCutOutput();
      throw;
    }
    // Closing flushes what is still buffered, so a full disk may show only here; the stream is
    // therefore tested again afterwards.
    if (file) file.close();
    if (!file) reason = errno;
  }
  if (!file) {
    if (created) removeCutOutput();
    throw UsageError(output + ": cannot write" +
                     (reason != 0 ? std::string(": ") + std::strerror(reason)
                                  : ""));
  }
}

void CommandContext::ShowWarnings(const Warnings& warnings) {
  for (const Diagnostic& warning : warnings) warnings_.Show(warning);
}

}  // namespace kivreport
