// The report stream's buffer: whole lines to the file, one write each.
#include "platform/report_stream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace kiv {

// Gathering starts in the in-object array, so nothing is allocated until a line outgrows
// kFirstCapacity.
ReportStreamBuffer::ReportStreamBuffer() noexcept {
  setp(first_, first_ + kFirstCapacity);
}

ReportStreamBuffer::~ReportStreamBuffer() { Close(); }

FileStatus ReportStreamBuffer::Open(const std::string& path) noexcept {
  status_ = file_.Open(path);
  // A line cut short by an earlier failure, or by a writer that knows no
  // better, must not take this report's header as its end.
  if (status_ == FileStatus::kOk && file_.EndsInPartOfALine()) {
    Gather("\n", 1);
  }
  return status_;
}

void ReportStreamBuffer::Close() noexcept {
  // Moves the write position back to the start, which drops unflushed text and keeps the capacity.
  setp(pbase(), epptr());
  file_.Close();
}

// pbump() takes an int, so a larger distance is covered in steps of at most INT_MAX.
void ReportStreamBuffer::Advance(std::size_t size) noexcept {
  while (size > 0) {
    const std::size_t step = std::min<std::size_t>(size, INT_MAX);
    pbump(static_cast<int>(step));
    size -= step;
  }
}

// Makes room for `needed` more bytes, at least doubling: with 8000 of 8192 used, 300 more gives
// 16384. If allocation fails the buffer stays as it was, so callers must check the room
// themselves.
void ReportStreamBuffer::Grow(std::size_t needed) noexcept {
  const auto used = static_cast<std::size_t>(pptr() - pbase());
  const auto capacity = static_cast<std::size_t>(epptr() - pbase());
  if (needed <= capacity - used) return;
  const std::size_t wanted = std::max(2 * capacity, used + needed);
  char* storage = new (std::nothrow) char[wanted];
  if (storage == nullptr) return;
  // The copy comes before the reset, since pbase() may point into the block that reset() frees.
  std::memcpy(storage, pbase(), used);
  grown_.reset(storage);
  setp(storage, storage + wanted);
  Advance(used);
}

bool ReportStreamBuffer::WriteOut() noexcept {
  if (status_ != FileStatus::kOk) return false;
  auto used = static_cast<std::size_t>(pptr() - pbase());
  if (used == 0) return true;
  if constexpr (kLinesEndWithCarriageReturn) {
    const auto newlines =
        static_cast<std::size_t>(std::count(pbase(), pptr(), '\n'));
    if (newlines > 0) {
      Grow(newlines);
      if (static_cast<std::size_t>(epptr() - pptr()) < newlines) {
        return WriteOutInPieces();
      }
      // A CR ahead of each newline, made in place from the end.
      char* from = pptr();
      // Working backwards never overwrites unread text. For "a\nb\n", `from` starts at 4 and `to`
      // at 6; they meet at 1, once both CRs are in, and the "a" never moves.
      char* to = pptr() + newlines;
      while (from != to) {
        *--to = *--from;
        if (*from == '\n') *--to = '\r';
      }
      used += newlines;
    }
  }
  // Only the pointers are reset, so the bytes are still there for Append(). A failed write is not
  // retried with the same text.
  setp(pbase(), epptr());
  status_ = file_.Append(pbase(), used);
  return status_ == FileStatus::kOk;
}

bool ReportStreamBuffer::WriteOutInPieces() noexcept {
  char piece[1024];
  std::size_t size = 0;
  for (const char* next = pbase(); next != pptr(); ++next) {
    // Keeps room for a CR and its newline, so that a pair is never split between two writes.
    if (size + 2 > sizeof piece) {
      status_ = file_.Append(piece, size);
      if (status_ != FileStatus::kOk) return false;
      size = 0;
    }
    if (*next == '\n') piece[size++] = '\r';
    piece[size++] = *next;
  }
  setp(pbase(), epptr());
  status_ = file_.Append(piece, size);
  return status_ == FileStatus::kOk;
}

bool ReportStreamBuffer::Gather(const char* text, std::size_t size) noexcept {
  if (status_ != FileStatus::kOk) return false;
  while (size > 0) {
    Grow(size);
    // Out of memory to grow: the line goes to the file in pieces.
    if (pptr() == epptr() && !WriteOut()) return false;
    const std::size_t piece =
        std::min(size, static_cast<std::size_t>(epptr() - pptr()));
    std::memcpy(pptr(), text, piece);
    Advance(piece);
    text += piece;
    size -= piece;
  }
  return true;
}

ReportStreamBuffer::int_type ReportStreamBuffer::overflow(int_type c) {
  // An eof argument carries no character, so this only reports whether writing still works.
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return status_ == FileStatus::kOk ? traits_type::not_eof(c)
                                      : traits_type::eof();
  }
  const char character = traits_type::to_char_type(c);
  return Gather(&character, 1) ? c : traits_type::eof();
}

std::streamsize ReportStreamBuffer::xsputn(const char* text,
                                           std::streamsize size) {
  if (size <= 0) return 0;
  return Gather(text, static_cast<std::size_t>(size)) ? size : 0;
}

int ReportStreamBuffer::sync() { return WriteOut() ? 0 : -1; }

// The base is constructed before buffer_, so it starts with no buffer; rdbuf() then attaches it
// and clears the badbit that the null buffer had set.
ReportStream::ReportStream() : std::ostream(nullptr) { rdbuf(&buffer_); }

void ReportStream::Open(const std::string& path) {
  if (buffer_.Open(path) != FileStatus::kOk) setstate(std::ios_base::failbit);
}

ReportOutcome ReportStream::outcome() const noexcept {
  switch (buffer_.status()) {
    case FileStatus::kRefused:
      return ReportOutcome::kRefused;
    case FileStatus::kOutOfMemory:
      return ReportOutcome::kOutOfMemory;
    case FileStatus::kOk:
      break;
  }
  return good() ? ReportOutcome::kWritten : ReportOutcome::kOutOfMemory;
}

}  // namespace kiv
