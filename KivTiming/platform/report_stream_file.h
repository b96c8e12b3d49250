// The file under a report stream, one per platform: opened for appending,
// written one whole write at a time.
#ifndef KIVTIMING_PLATFORM_REPORT_STREAM_FILE_H_
#define KIVTIMING_PLATFORM_REPORT_STREAM_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace kiv {

// How an open or a write went.
enum class FileStatus {
  kOk,
  kRefused,      // no such folder, no right, a full disk, any other error
  kOutOfMemory,  // the system had no memory for it
};

// Whether the file's line ends are CR LF (Windows text mode): the writer
// then gives Append() the CR ahead of every newline itself.
#ifdef _WIN32
inline constexpr bool kLinesEndWithCarriageReturn = true;
#else
inline constexpr bool kLinesEndWithCarriageReturn = false;
#endif

class AppendFile {
 public:
  AppendFile() noexcept = default;
  ~AppendFile() { Close(); }
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Open()
  //
  // Opens `path` for writing only: created when missing, never truncated,
  // every write going to the end of the file, other handles and processes
  // free to open, read and write it meanwhile. The open never waits: a FIFO
  // that no process reads cannot be opened.
  FileStatus Open(const std::string& path) noexcept;

  // EndsInPartOfALine()
  //
  // Whether the file had bytes after its last newline when it was opened.
  // False when that cannot be told: not a regular file, or one this process
  // may not read.
  bool EndsInPartOfALine() const noexcept { return endsInPartOfALine_; }

  // Append()
  //
  // Writes `size` bytes at the end of the file in one system call, which
  // other appends to the file cannot split. On a pipe or a device a call
  // that the system cuts short is followed by another for the rest; on a
  // regular file a short write, or a file already at the process's
  // file-size limit, ends the writing with kRefused, so no write is ever
  // made at the limit (where POSIX systems raise SIGXFSZ).
  //
  // When writing fails before Keep(), everything written since Open() is
  // cut off again, as long as it is one run at the end of the file: the
  // text a reader could not use (a header without its rule, a listing
  // without its closing rule) goes with it. Where another writer's bytes lie
  // among or after ours, or after Keep(), only the part of the line that
  // failed is cut off, under the same condition: another writer's bytes are
  // never cut. Where that cannot be done either, EndsInPartOfALine() tells
  // the next report.
  FileStatus Append(const char* data, std::size_t size) noexcept;

  // Keep()
  //
  // Everything written since Open() is complete: a later failure cuts off
  // no more than the part of a line it leaves. Call it once the text
  // written so far can be read on its own. (On Windows nothing is cut.)
  void Keep() noexcept;

  void Close() noexcept;

 private:
  bool endsInPartOfALine_ = false;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  // Our bytes since the last newline we wrote: where they lie in the file,
  // when every piece of them was seen to land right after the one before.
  struct LineRun {
    bool open = false;
    bool known = false;
    std::int64_t start = 0;
    std::int64_t end = 0;
  };
  // Our bytes since Open(), until Keep(): where the first of them landed
  // (-1 when that is not known) and how many there are.
  struct BlockRun {
    bool kept = false;
    std::int64_t start = -1;
    std::int64_t size = 0;
  };
  static constexpr std::int64_t kNoSizeLimit = INT64_MAX;

  bool RoomBeforeLimit() const noexcept;
  void NoteLanded(const char* piece, std::size_t size) noexcept;
  bool CutBlock() noexcept;
  void CutLine() noexcept;
  FileStatus Fail(int error) noexcept;

  int descriptor_ = -1;
  bool regular_ = false;
  std::int64_t sizeLimit_ = kNoSizeLimit;
  LineRun run_;
  BlockRun block_;
#endif
};

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_REPORT_STREAM_FILE_H_
