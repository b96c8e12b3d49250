// The report file on Windows. It is opened the way the C runtime's
// fopen(path, "a") opens it, sharing flag _SH_DENYNO (0x40) included, so
// other handles and processes may open, read and write it meanwhile; but
// with append-only access, under which the system itself puts every write
// at the end of the file, whole, where the runtime would seek there first.
// The writer gives the text mode's CR ahead of each newline itself.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

#include "platform/report_stream_file.h"

namespace kiv {
namespace {

constexpr DWORD kShareWithAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

FileStatus StatusOf(DWORD error) noexcept {
  return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY
             ? FileStatus::kOutOfMemory
             : FileStatus::kRefused;
}

bool SameFile(HANDLE one, HANDLE other) noexcept {
  BY_HANDLE_FILE_INFORMATION first;
  BY_HANDLE_FILE_INFORMATION second;
  return GetFileInformationByHandle(one, &first) &&
         GetFileInformationByHandle(other, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

// Whether the disk file open as `file` at `path` has bytes after its last
// newline, read through a handle of its own.
bool LastByteIsNotNewline(HANDLE file, const char* path) noexcept {
  if (GetFileType(file) != FILE_TYPE_DISK) return false;
  HANDLE reader =
      CreateFileA(path, GENERIC_READ, kShareWithAll | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (reader == INVALID_HANDLE_VALUE) return false;
  char last = '\n';
  LARGE_INTEGER size;
  DWORD read = 0;
  if (SameFile(file, reader) && GetFileSizeEx(reader, &size) &&
      size.QuadPart > 0) {
    LARGE_INTEGER at;
    at.QuadPart = size.QuadPart - 1;
    if (!SetFilePointerEx(reader, at, nullptr, FILE_BEGIN) ||
        !ReadFile(reader, &last, 1, &read, nullptr) || read != 1) {
      last = '\n';
    }
  }
  CloseHandle(reader);
  return last != '\n';
}

}  // namespace

FileStatus AppendFile::Open(const std::string& path) noexcept {
  Close();
  HANDLE file = CreateFileA(
      path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, kShareWithAll,
      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return StatusOf(GetLastError());
  handle_ = file;
  endsInPartOfALine_ = LastByteIsNotNewline(file, path.c_str());
  return FileStatus::kOk;
}

// The system gives no offset of an append-only write, so a part that
// reached the file before a failure is not cut off here; the next report
// starts on a fresh line instead (EndsInPartOfALine()).
FileStatus AppendFile::Append(const char* data, std::size_t size) noexcept {
  while (size > 0) {
    const DWORD piece =
        static_cast<DWORD>(std::min<std::size_t>(size, 0x7fffffff));
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(handle_), data, piece, &written,
                   nullptr)) {
      return StatusOf(GetLastError());
    }
    if (written == 0) return FileStatus::kRefused;
    data += written;
    size -= written;
  }
  return FileStatus::kOk;
}

void AppendFile::Keep() noexcept {}

void AppendFile::Close() noexcept {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

}  // namespace kiv
