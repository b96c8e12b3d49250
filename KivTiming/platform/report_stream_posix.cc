// The report file on POSIX systems: text and binary mode are the same, an
// O_APPEND write lands whole at the end of the file, and no open takes a
// lock on the file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/report_stream_file.h"

namespace kiv {
namespace {

FileStatus StatusOf(int error) noexcept {
  return error == ENOMEM ? FileStatus::kOutOfMemory : FileStatus::kRefused;
}

// Cuts the `size` bytes this descriptor wrote last off the end of the file,
// unless someone appended after them.
void CutOffLastBytes(int descriptor, std::size_t size) noexcept {
  const off_t ours = lseek(descriptor, 0, SEEK_CUR);
  struct stat status;
  if (ours < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size != ours || static_cast<std::size_t>(ours) < size) {
    return;
  }
  while (ftruncate(descriptor, ours - static_cast<off_t>(size)) != 0 &&
         errno == EINTR) {
  }
}

// Whether the regular file open as `descriptor` at `path` has bytes after
// its last newline. The report's descriptor may only write, so this reads
// through one of its own, and only when that is the same file.
bool LastByteIsNotNewline(int descriptor, const char* path) noexcept {
  struct stat ours;
  if (fstat(descriptor, &ours) != 0 || !S_ISREG(ours.st_mode) ||
      ours.st_size == 0) {
    return false;
  }
  const int reader = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader < 0) return false;
  struct stat theirs;
  char last = '\n';
  if (fstat(reader, &theirs) == 0 && theirs.st_dev == ours.st_dev &&
      theirs.st_ino == ours.st_ino && theirs.st_size > 0 &&
      pread(reader, &last, 1, theirs.st_size - 1) != 1) {
    last = '\n';
  }
  close(reader);
  return last != '\n';
}

}  // namespace

FileStatus AppendFile::Open(const std::string& path) noexcept {
  Close();
  // The C library's fopen(path, "a"), without its FILE and its buffer.
  do {
    descriptor_ =
        open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) return StatusOf(errno);
  endsInPartOfALine_ = LastByteIsNotNewline(descriptor_, path.c_str());
  return FileStatus::kOk;
}

FileStatus AppendFile::Append(const char* data, std::size_t size) noexcept {
  std::size_t written = 0;
  while (written < size) {
    const ssize_t result = write(descriptor_, data + written, size - written);
    if (result > 0) {
      written += static_cast<std::size_t>(result);
    } else if (result < 0 && errno == EINTR) {
      continue;
    } else {
      const int error = result < 0 ? errno : ENOSPC;
      if (written > 0) CutOffLastBytes(descriptor_, written);
      return StatusOf(error);
    }
  }
  return FileStatus::kOk;
}

void AppendFile::Close() noexcept {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
}

}  // namespace kiv
