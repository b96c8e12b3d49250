// Block-by-block reading of a report file.
#include "read/report_stream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "read/block_reader.h"
#include "read/header_line.h"
#include "read/block_settler.h"

namespace kivreport {
namespace {

// Bytes read at a time: large enough that a read costs little per line,
// small enough to add little to the memory of a file of small blocks.
constexpr std::size_t kChunk = std::size_t{1} << 20;

[[noreturn]] void CannotRead(const std::string& path, const char* what,
                             int error) {
  std::string message = what;
  if (error != 0) message += std::string(": ") + std::strerror(error);
  throw ParseError({SourceName(path), 0, message});
}

// The bytes of a file, or of standard input, a chunk at a time.
class InputBytes {
 public:
  explicit InputBytes(const std::string& path) : path_(path) {
    if (path == kStandardInput) {
      file_ = stdin;
      return;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
      if (S_ISDIR(status.st_mode)) {
        CannotRead(path, "is a directory, not a report file", 0);
      }
      // A small file is read in one piece (one byte more to see its end).
      if (S_ISREG(status.st_mode)) {
        chunk_ = std::clamp<std::size_t>(
            static_cast<std::size_t>(status.st_size) + 1, 4096, kChunk);
      }
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) CannotRead(path, "cannot open", errno);
  }
  ~InputBytes() {
    if (file_ != nullptr && file_ != stdin) std::fclose(file_);
  }
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;

  // Appends the next bytes to `buffer`; false at the end of the input.
  bool ReadMore(std::string& buffer) {
    if (ended_) return false;
    const std::size_t size = buffer.size();
    buffer.resize(size + chunk_);
    const std::size_t got = std::fread(buffer.data() + size, 1, chunk_, file_);
    buffer.resize(size + got);
    if (got < chunk_) {
      if (std::ferror(file_)) CannotRead(path_, "cannot read", errno);
      ended_ = true;
    }
    chunk_ = kChunk;
    return got > 0 || !ended_;
  }

 private:
  const std::string& path_;
  std::FILE* file_ = nullptr;
  std::size_t chunk_ = kChunk;
  bool ended_ = false;
};

// A rule of '=', with a CR LF line end too, as the block reader reads it.
bool IsEqualsRuleLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return IsRule(line, '=');
}

// The blocks read so far that a later line can still rule out: a header
// inside a listing means several writers may have mixed their lines, and
// the error that proves it drops every block from that header on.
class HeldBlocks {
 public:
  explicit HeldBlocks(const std::function<void(Block&&)>& take) : take_(take) {}

  void Add(Block&& block, std::uint64_t end, std::uint64_t firstDoubt,
           StreamedReport& report) {
    const bool certain =
        !block.cutShort && (firstDoubt == 0 || end < firstDoubt);
    if (certain && held_.empty()) {
      ++report.blocks;
      take_(std::move(block));
      return;
    }
    held_.push_back(std::move(block));
    ends_.push_back(end);
  }

  // Hands over the blocks that ParseReport() keeps: all of them at the end
  // of a report, or those that end before `keepBefore` and are complete
  // when the file stops being one.
  void Release(std::optional<std::uint64_t> keepBefore,
               StreamedReport& report) {
    for (std::size_t i = 0; i < held_.size(); ++i) {
      if (keepBefore && (ends_[i] >= *keepBefore || held_[i].cutShort)) {
        continue;
      }
      ++report.blocks;
      take_(std::move(held_[i]));
    }
    held_.clear();
    ends_.clear();
  }

 private:
  const std::function<void(Block&&)>& take_;
  std::vector<Block> held_;
  std::vector<std::uint64_t> ends_;
};

}  // namespace

std::string SourceName(const std::string& path) {
  return path == kStandardInput ? "(standard input)" : path;
}

// The text is read in pieces that begin outside a block and end after a
// rule of '=' (the end of a block), each read by a BlockReader of its own
// that starts where the last one stopped. When a piece does not end at
// rest (a title that holds a rule of '='), it is read again with at least
// twice the text, so that no text is read more than about twice.
StreamedReport ReadReportBlocks(const std::string& path, Warnings& warnings,
                                const std::function<void(Block&&)>& take,
                                const ReadOptions& options,
                                const WarningSink& sink) {
  const std::string source = SourceName(path);
  InputBytes input(path);
  StreamedReport report;
  // Each block is handed on once later blocks have settled which timer held
  // its last lines, or none can (BlockSettler).
  BlockSettler settler(source, warnings, take);
  const std::function<void(Block&&)> settleThenTake = [&](Block&& block) {
    settler.Add(std::move(block));
  };
  auto handTheLast = [&] { settler.Finish(); };
  HeldBlocks held(settleThenTake);
  // The warnings before those that settling the waiting block may rewrite,
  // or before it adds to, are final.
  auto passOn = [&] {
    if (!sink) return;
    auto end = warnings.end();
    if (settler.FirstWaitingNumber() != 0) {
      const std::size_t number = settler.FirstWaitingNumber();
      const std::uint64_t line = settler.FirstWaitingLine();
      end = std::find_if(warnings.begin(), warnings.end(),
                         [&](const Diagnostic& warning) {
                           return warning.block >= number ||
                                  (warning.block == 0 && warning.line > line);
                         });
    }
    for (auto it = warnings.begin(); it != end; ++it) sink(std::move(*it));
    warnings.erase(warnings.begin(), end);
  };
  PieceStart start;
  // buffer[begin, scan) is the piece so far, in whole lines; the piece
  // must reach `want` bytes before it is read again.
  std::string buffer;
  std::size_t begin = 0, scan = 0, want = 0;
  bool more = true;
  for (;;) {
    std::size_t end = std::string::npos;
    while (end == std::string::npos) {
      const void* newline =
          scan < buffer.size()
              ? std::memchr(buffer.data() + scan, '\n', buffer.size() - scan)
              : nullptr;
      if (newline == nullptr) {
        if (!more) break;
        if (begin > 0) {
          buffer.erase(0, begin);
          scan -= begin;
          begin = 0;
        }
        more = input.ReadMore(buffer);
        continue;
      }
      const std::size_t lineEnd = static_cast<std::size_t>(
          static_cast<const char*>(newline) - buffer.data());
      const std::string_view line(buffer.data() + scan, lineEnd - scan);
      scan = lineEnd + 1;
      if (scan - begin >= want && IsEqualsRuleLine(line)) end = scan;
    }
    const bool last = end == std::string::npos;
    if (last) end = buffer.size();

    // A piece that is most of the buffer takes the buffer's bytes, so that
    // one huge block is not held twice; a small one is copied. The blocks
    // point into the piece, so it is made where it stays.
    const auto text = std::make_shared<std::string>();
    const bool moved = end - begin > buffer.size() / 2;
    if (moved) {
      std::string rest = buffer.substr(end);
      buffer.resize(end);
      buffer.erase(0, begin);
      *text = std::move(buffer);
      buffer = std::move(rest);
      scan -= end;
      begin = 0;
    } else {
      text->assign(buffer, begin, end - begin);
    }
    const std::size_t warned = warnings.size();
    PieceRead piece =
        BlockReader(*text, source, warnings, start, options).ReadPiece(last);
    if (!last && !piece.error && !piece.atRest) {
      warnings.resize(warned);
      want = 2 * text->size();
      if (moved) {
        scan += text->size();
        *text += buffer;
        buffer = std::move(*text);
      }
      continue;
    }
    for (std::size_t i = 0; i < piece.blocks.size(); ++i) {
      piece.blocks[i].text = text;
      held.Add(std::move(piece.blocks[i]), piece.ends[i],
               piece.next.firstHeaderInListing, report);
    }
    if (piece.error) {
      held.Release(piece.keepBefore, report);
      handTheLast();
      passOn();
      report.error = std::move(piece.error);
      return report;
    }
    if (last) {
      held.Release(std::nullopt, report);
      handTheLast();
      passOn();
      return report;
    }
    passOn();
    if (!moved) begin = end;
    want = 0;
    start = piece.next;
  }
}

}  // namespace kivreport
