// The report file on POSIX systems: text and binary mode are the same, an
// O_APPEND write lands whole at the end of the file, and no open takes a
// lock on the file. Every system call goes through the seam of
// system_calls.h.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/report_stream_file.h"
#include "platform/system_calls.h"

namespace kiv {
namespace {

// Linux writes at most 0x7ffff000 bytes a call; a request it would cut
// short for that alone must not read as a full disk.
constexpr std::size_t kMostBytesPerWrite = std::size_t{1} << 30;

FileStatus StatusOf(int error) noexcept {
  return error == ENOMEM ? FileStatus::kOutOfMemory : FileStatus::kRefused;
}

template <typename Call>
auto RetriedOnInterrupt(Call call) noexcept {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

// Whether the file at `path`, whose status through the report's descriptor
// is `ours`, is a regular file with bytes after its last newline. The
// report's descriptor may only write, so this reads through one of its own,
// and only when that is the same file.
bool LastByteIsNotNewline(const struct stat& ours, const char* path) noexcept {
  if (!S_ISREG(ours.st_mode) || ours.st_size == 0) return false;
  const int reader = RetriedOnInterrupt([path] {
    return Sys().open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  });
  if (reader < 0) return false;
  struct stat theirs;
  char last = '\n';
  if (Sys().fstat(reader, &theirs) == 0 && theirs.st_dev == ours.st_dev &&
      theirs.st_ino == ours.st_ino && theirs.st_size > 0 &&
      RetriedOnInterrupt([&] {
        return Sys().pread(reader, &last, 1, theirs.st_size - 1);
      }) != 1) {
    last = '\n';
  }
  Sys().close(reader);
  return last != '\n';
}

// The last newline among the `size` bytes at `data`, or nullptr.
const char* LastNewline(const char* data, std::size_t size) noexcept {
  for (const char* at = data + size; at != data;) {
    if (*--at == '\n') return at;
  }
  return nullptr;
}

}  // namespace

FileStatus AppendFile::Open(const std::string& path) noexcept {
  Close();
  // The C library's fopen(path, "a"), without its FILE and its buffer, and
  // without blocking: a FIFO that no process reads is a file that cannot be
  // opened (ENXIO), not a wait for a reader that may never come.
  descriptor_ = RetriedOnInterrupt([&path] {
    return Sys().open(path.c_str(),
                      O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK,
                      0666);
  });
  if (descriptor_ < 0) return StatusOf(errno);
  const int flags = Sys().fcntl(descriptor_, F_GETFL, 0);
  struct stat status;
  if (flags < 0 || Sys().fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      Sys().fstat(descriptor_, &status) != 0) {
    const int error = errno;
    Close();
    return StatusOf(error);
  }
  regular_ = S_ISREG(status.st_mode);
  sizeLimit_ = kNoSizeLimit;
  struct rlimit limit;
  if (regular_ && Sys().getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
      limit.rlim_cur != RLIM_INFINITY) {
    sizeLimit_ = static_cast<std::int64_t>(
        std::min<rlim_t>(limit.rlim_cur, INT64_MAX));
  }
  run_ = LineRun{};
  block_ = BlockRun{};
  endsInPartOfALine_ = LastByteIsNotNewline(status, path.c_str());
  return FileStatus::kOk;
}

bool AppendFile::RoomBeforeLimit() const noexcept {
  if (sizeLimit_ == kNoSizeLimit) return true;
  // A write that starts at the limit fails with SIGXFSZ, whose default
  // action ends the process. A file whose size cannot be told is taken to
  // be there.
  struct stat status;
  return Sys().fstat(descriptor_, &status) == 0 && status.st_size < sizeLimit_;
}

void AppendFile::NoteLanded(const char* piece, std::size_t size) noexcept {
  const char* newline = LastNewline(piece, size);
  const bool endsTheLine = newline == piece + size - 1;
  const bool startsTheBlock = !block_.kept && block_.size == 0;
  const auto landed = static_cast<std::int64_t>(size);
  // Where the piece landed is what a later failure needs to cut our text off
  // again. With O_APPEND the descriptor's offset is the end of its own last
  // write, whatever others appended since.
  std::int64_t end = -1;
  if (!endsTheLine || startsTheBlock) {
    end = static_cast<std::int64_t>(Sys().lseek(descriptor_, 0, SEEK_CUR));
  }
  if (!block_.kept) {
    if (startsTheBlock) block_.start = end >= landed ? end - landed : -1;
    block_.size += landed;
  }
  if (endsTheLine) {
    run_ = LineRun{};
    return;
  }
  const std::int64_t start = end - landed;
  if (end < 0 || start < 0) {
    run_ = LineRun{true, false, 0, 0};
    return;
  }
  if (newline != nullptr) {
    run_ = LineRun{true, true, start + (newline - piece) + 1, end};
  } else if (!run_.open) {
    run_ = LineRun{true, true, start, end};
  } else {
    // Another writer's bytes between two pieces of the line: the line is no
    // longer one run at the end of the file.
    run_.known = run_.known && run_.end == start;
    run_.end = end;
  }
}

void AppendFile::Keep() noexcept { block_.kept = true; }

bool AppendFile::CutBlock() noexcept {
  if (block_.kept || block_.start < 0 || block_.size == 0) return false;
  // Our last write ended where our first began plus all we wrote: no other
  // writer's bytes came in between. The file ends there: none came after.
  const off_t end = Sys().lseek(descriptor_, 0, SEEK_CUR);
  struct stat status;
  if (end < 0 || static_cast<std::int64_t>(end) != block_.start + block_.size ||
      Sys().fstat(descriptor_, &status) != 0 || status.st_size != end) {
    return false;
  }
  return RetriedOnInterrupt([this] {
           return Sys().ftruncate(descriptor_,
                                  static_cast<off_t>(block_.start));
         }) == 0;
}

void AppendFile::CutLine() noexcept {
  struct stat status;
  if (run_.open && run_.known && Sys().fstat(descriptor_, &status) == 0 &&
      status.st_size == run_.end) {
    RetriedOnInterrupt(
        [this] { return Sys().ftruncate(descriptor_, run_.start); });
  }
}

FileStatus AppendFile::Fail(int error) noexcept {
  // Text a reader cannot use is cut off again only while it is one run at
  // the end of the file: another writer's bytes are never cut. The block
  // since Open() first; failing that, the line cut short. Otherwise it
  // stays, and the next report starts on a fresh line (EndsInPartOfALine()).
  if (!CutBlock()) CutLine();
  run_ = LineRun{};
  block_ = BlockRun{};
  return StatusOf(error);
}

FileStatus AppendFile::Append(const char* data, std::size_t size) noexcept {
  std::size_t written = 0;
  while (written < size) {
    if (!RoomBeforeLimit()) return Fail(EFBIG);
    const std::size_t wanted = std::min(size - written, kMostBytesPerWrite);
    const ssize_t result = Sys().write(descriptor_, data + written, wanted);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return Fail(result < 0 ? errno : ENOSPC);
    const auto landed = static_cast<std::size_t>(result);
    if (regular_) NoteLanded(data + written, landed);
    written += landed;
    // A regular file cuts a write short only where its room ends, at the
    // file-size limit or on a full disk; the next write would fail there,
    // and at the limit end the process.
    if (regular_ && landed < wanted) return Fail(ENOSPC);
  }
  return FileStatus::kOk;
}

void AppendFile::Close() noexcept {
  if (descriptor_ >= 0) Sys().close(descriptor_);
  descriptor_ = -1;
}

}  // namespace kiv
