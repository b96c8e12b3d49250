// Reads a report file block by block, so that memory follows the largest
// block rather than the size of the file.
#ifndef KIVREPORT_READ_REPORT_STREAM_H_
#define KIVREPORT_READ_REPORT_STREAM_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "model/diagnostic.h"
#include "model/report_model.h"
#include "read/read_options.h"

namespace kivreport {

// The argument that names standard input.
inline constexpr const char* kStandardInput = "-";

// The name of input `path` in messages: "(standard input)" for "-".
std::string SourceName(const std::string& path);

struct StreamedReport {
  // Blocks handed over.
  std::size_t blocks = 0;
  // Set when the file is not a report, or stops being one; the blocks
  // before the first line in doubt were handed over.
  std::optional<Diagnostic> error;
};

// ReadReportBlocks()
//
// Reads the file at `path` ("-": standard input) piece by piece and hands
// each block to `take` in file order, with the same blocks, warnings and
// error as ParseReport() of the whole text. A block owns the piece of text
// its views point into (Block::text), so `take` may keep it or let it go;
// only the current piece and the blocks that a later line could still rule
// out (those after a header inside a listing) are held meanwhile, and each
// block until the next one is read (SettleByLaterBlock()). With `sink`,
// each warning goes to it, in the same order, as soon as no later line can
// change it, and `warnings` holds only those that may still change. Throws
// ParseError, naming the file, when it is missing, a directory or cannot be
// read, and whatever `take` throws.
StreamedReport ReadReportBlocks(const std::string& path, Warnings& warnings,
                                const std::function<void(Block&&)>& take,
                                const ReadOptions& options = ReadOptions(),
                                const WarningSink& sink = WarningSink());

}  // namespace kivreport

#endif  // KIVREPORT_READ_REPORT_STREAM_H_
