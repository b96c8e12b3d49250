// Why a write to a stream failed, which the stream itself forgets.
#ifndef KIVREPORT_CLI_WRITE_FAILURE_RECORDER_H_
#define KIVREPORT_CLI_WRITE_FAILURE_RECORDER_H_

#include <ostream>
#include <streambuf>

namespace kivreport {

// WriteFailureRecorder stands between a stream and its buffer and keeps the
// errno of the first write that the buffer refuses: a stream that fails
// only sets its badbit and makes no more calls, so by the time the command
// is done errno says nothing of the full disk or the file-size limit.
class WriteFailureRecorder : public std::streambuf {
 public:
  // Puts itself between `stream` and its buffer until it is destroyed.
  explicit WriteFailureRecorder(std::ostream& stream);
  ~WriteFailureRecorder() override;

  WriteFailureRecorder(const WriteFailureRecorder&) = delete;
  WriteFailureRecorder& operator=(const WriteFailureRecorder&) = delete;

  // The errno of the first refused write; 0 when none was refused, or when
  // the buffer that refused it set none.
  int reason() const { return reason_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  std::ostream& stream_;
  std::streambuf* target_;
  int reason_ = 0;
  bool failed_ = false;
};

}  // namespace kivreport

#endif  // KIVREPORT_CLI_WRITE_FAILURE_RECORDER_H_
