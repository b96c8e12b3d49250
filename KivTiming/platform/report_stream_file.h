// The file under a report stream, one per platform: opened for appending,
// written one whole write at a time.
#ifndef KIVTIMING_PLATFORM_REPORT_STREAM_FILE_H_
#define KIVTIMING_PLATFORM_REPORT_STREAM_FILE_H_

#include <cstddef>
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
  // free to open, read and write it meanwhile.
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
  // other appends to the file cannot split (a call that the system cuts
  // short is followed by another for the rest). When a write fails after
  // part of the bytes reached the file, those are cut off again, as long as
  // the file still ends right after them: another writer's lines are never
  // cut. Where that cannot be done, EndsInPartOfALine() tells the next
  // report.
  FileStatus Append(const char* data, std::size_t size) noexcept;

  void Close() noexcept;

 private:
  bool endsInPartOfALine_ = false;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int descriptor_ = -1;
#endif
};

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_REPORT_STREAM_FILE_H_
