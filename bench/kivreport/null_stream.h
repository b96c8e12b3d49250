// An output stream that drops what it is given, so that a benchmark times
// the writing of text and not a file or a pipe.
#ifndef KIVTIMING_BENCH_KIVREPORT_NULL_STREAM_H_
#define KIVTIMING_BENCH_KIVREPORT_NULL_STREAM_H_

#include <ostream>
#include <streambuf>

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

class NullStream : public std::ostream {
 public:
  NullStream() : std::ostream(&buffer_) {}

 private:
  NullBuffer buffer_;
};

#endif  // KIVTIMING_BENCH_KIVREPORT_NULL_STREAM_H_
