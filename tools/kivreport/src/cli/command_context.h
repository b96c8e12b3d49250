// What every command works with: the output streams, the loading of its
// inputs with their warnings shown, and the files written with -o.
#ifndef KIVREPORT_CLI_COMMAND_CONTEXT_H_
#define KIVREPORT_CLI_COMMAND_CONTEXT_H_

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/warning_printer.h"
#include "model/diagnostic.h"
#include "model/report_model.h"
#include "read/block_choice.h"
#include "read/input_loading.h"
#include "read/read_options.h"
#include "views/list/block_list.h"

namespace kivreport {

class CommandContext {
 public:
  // Results go to `out`, messages to `err`.
  CommandContext(std::ostream& out, std::ostream& err)
      : out_(out), err_(err), warnings_(err) {}
  // Writes the counts of the warnings not listed.
  ~CommandContext();

  CommandContext(const CommandContext&) = delete;
  CommandContext& operator=(const CommandContext&) = delete;

  std::ostream& out() { return out_; }
  std::ostream& err() { return err_; }

  // SetReading()
  //
  // How the inputs are read (--decimal-mark) and their warnings listed
  // (--warnings): set before the command runs.
  void SetReading(const ReadOptions& read, WarningListing listing);

  // `options` with the reading set by SetReading().
  InputOptions Reading(InputOptions options) const;

  // LoadBlock()
  //
  // ReadChosenBlock() of `path`, with its warnings shown once it is read.
  Block LoadBlock(const std::string& path, const BlockChoice& choice);

  // ListFile()
  //
  // The list's rows of the blocks of `path`, read block by block, with its
  // warnings shown once it is read. Throws the ParseError of a file that
  // stops being a report after calling `write` on the rows before it.
  void ListFile(
      const std::string& path,
      const std::function<void(const std::vector<BlockListRow>&)>& write);

  // ShowLoaded()
  //
  // The callback for AddInputs(): shows each file's warnings and, for a
  // file that --skip-bad skipped, why, and counts it in skipped().
  std::function<void(const LoadedFile&)> ShowLoaded();

  // Files that --skip-bad skipped.
  std::size_t skipped() const { return skipped_; }

  // RefuseOutputAmongInputs()
  //
  // Throws UsageError when `output` is a file that `inputs` name (as
  // ExpandInputs() reads them, by device and inode; for "-", the file
  // behind standard input), before anything is read or written: writing
  // it would empty an input.
  static void RefuseOutputAmongInputs(const std::string& output,
                                      const std::vector<std::string>& inputs);

  // WriteOutput()
  //
  // Calls `write` on out() when `output` is "-", else on the file `output`,
  // created or emptied first. Throws UsageError when the file cannot be
  // written, with the reason (strerror of the first failure: a full disk,
  // a file-size limit); a regular file that fails part of the way (or whose
  // `write` throws) is removed, so that no cut output is left behind.
  void WriteOutput(const std::string& output,
                   const std::function<void(std::ostream&)>& write);

 private:
  void ShowWarnings(const Warnings& warnings);

  std::ostream& out_;
  std::ostream& err_;
  WarningPrinter warnings_;
  ReadOptions read_;
  WarningListing listing_ = WarningListing::kFirst;
  std::size_t skipped_ = 0;
};

}  // namespace kivreport

#endif  // KIVREPORT_CLI_COMMAND_CONTEXT_H_
