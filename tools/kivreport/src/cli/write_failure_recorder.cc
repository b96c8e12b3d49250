// Forwarding writes and keeping the reason of the first refused one.
#include "cli/write_failure_recorder.h"

#include <cerrno>

namespace kivreport {

WriteFailureRecorder::WriteFailureRecorder(std::ostream& stream)
    : stream_(stream), target_(stream.rdbuf(this)) {}

WriteFailureRecorder::~WriteFailureRecorder() { stream_.rdbuf(target_); }

// Each call clears errno first, so that a reason left by an earlier call
// elsewhere is never taken for this one's.
WriteFailureRecorder::int_type WriteFailureRecorder::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  errno = 0;
  const int_type written = target_ == nullptr
                               ? traits_type::eof()
                               : target_->sputc(traits_type::to_char_type(c));
  if (traits_type::eq_int_type(written, traits_type::eof()) && !failed_) {
    failed_ = true;
    reason_ = errno;
  }
  return written;
}

std::streamsize WriteFailureRecorder::xsputn(const char* s, std::streamsize n) {
  errno = 0;
  const std::streamsize written = target_ == nullptr ? 0 : target_->sputn(s, n);
  if (written < n && !failed_) {
    failed_ = true;
    reason_ = errno;
  }
  return written;
}

int WriteFailureRecorder::sync() {
  errno = 0;
  const int synced = target_ == nullptr ? -1 : target_->pubsync();
  if (synced != 0 && !failed_) {
    failed_ = true;
    reason_ = errno;
  }
  return synced;
}

}  // namespace kivreport
