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
  // When writing fails inside a line, whether that line began in this call
  // or in earlier ones, the part of it that reached the file is cut off
  // again, as long as that part is one run at the end of the file: another
  // writer's bytes are never cut. Where that cannot be done,
  // EndsInPartOfALine() tells the next report.
  FileStatus Append(const char* data, std::size_t size) noexcept;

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
  static constexpr std::int64_t kNoSizeLimit = INT64_MAX;

  bool RoomBeforeLimit() const noexcept;
  void NoteLanded(const char* piece, std::size_t size) noexcept;
  FileStatus Fail(int error) noexcept;

  int descriptor_ = -1;
  bool regular_ = false;
  std::int64_t sizeLimit_ = kNoSizeLimit;
  LineRun run_;
#endif
};

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_REPORT_STREAM_FILE_H_
