// The stream a report is written to: a file opened for appending, to which
// each flush hands the text gathered since the last one in one write.
#ifndef KIVTIMING_PLATFORM_REPORT_STREAM_H_
#define KIVTIMING_PLATFORM_REPORT_STREAM_H_

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/report_stream_file.h"

namespace kiv {

// What became of a report's writes.
enum class ReportOutcome {
  kWritten,      // every write reached the file
  kRefused,      // the file could not be opened or written
  kOutOfMemory,  // memory ran out: in the open, a write or the formatting
};

// The buffer under ReportStream. It gathers text until a flush, growing as
// far as one line needs, so that the line reaches the file in one write
// whatever its length. When memory for that runs out, the text gathered so
// far is written ahead of the rest instead.
class ReportStreamBuffer : public std::streambuf {
 public:
  ReportStreamBuffer() noexcept;
  ~ReportStreamBuffer() override;
  ReportStreamBuffer(const ReportStreamBuffer&) = delete;
  ReportStreamBuffer& operator=(const ReportStreamBuffer&) = delete;

  // Opens `path` (see AppendFile::Open). When the file ends in part of a
  // line, the first write starts with a newline of its own.
  FileStatus Open(const std::string& path) noexcept;

  // Everything flushed so far is complete (see AppendFile::Keep).
  void Keep() noexcept { file_.Keep(); }

  // Closes the file. Text not yet flushed is dropped: only flushed text
  // reaches the file, so a stream that failed part-way leaves no fragment.
  void Close() noexcept;

  // How the open and the writes went: the first failure, or kOk.
  FileStatus status() const noexcept { return status_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  bool Gather(const char* text, std::size_t size) noexcept;
  void Grow(std::size_t needed) noexcept;
  bool WriteOut() noexcept;
  bool WriteOutInPieces() noexcept;
  void Advance(std::size_t size) noexcept;

  static constexpr std::size_t kFirstCapacity = 8192;
  AppendFile file_;
  FileStatus status_ = FileStatus::kOk;
  std::unique_ptr<char[]> grown_;
  char first_[kFirstCapacity];
};

class ReportStream : public std::ostream {
 public:
  // A stream with the global locale of the moment and the default format
  // state, not yet open.
  ReportStream();

  // Opens `path` for appending (see AppendFile::Open). When the file cannot
  // be opened, the stream is left in the failed state, so every later write
  // is skipped.
  void Open(const std::string& path);

  // Keep()
  //
  // Marks everything flushed so far as text a reader can use on its own:
  // until then, a write that fails takes all of this stream's text back out
  // of the file (while no other writer's bytes lie among or after it), and
  // afterwards only the part of a line it leaves. Call it after a flush.
  void Keep() noexcept { buffer_.Keep(); }

  // Flushes nothing: call after the last flush.
  void Close() noexcept { buffer_.Close(); }

  // Whether every write so far reached the file, and if not, why. A stream
  // that failed while the file took every write failed in the formatting,
  // which in a report only running out of memory does.
  ReportOutcome outcome() const noexcept;

 private:
  ReportStreamBuffer buffer_;
};

}  // namespace kiv

#endif  // KIVTIMING_PLATFORM_REPORT_STREAM_H_
