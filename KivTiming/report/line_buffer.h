// Gathers the pieces of one listing line so that the stream receives the
// line in one write instead of one formatted insertion per piece.
#ifndef KIVTIMING_REPORT_LINE_BUFFER_H_
#define KIVTIMING_REPORT_LINE_BUFFER_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string_view>

namespace kiv {

class LineBuffer {
 public:
  explicit LineBuffer(std::ostream& stream) noexcept : stream_(stream) {}
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

  // Appends `text`; a piece longer than the buffer goes straight through.
  void Append(std::string_view text) {
    if (text.size() > kCapacity - size_) {
      Write();
      if (text.size() > kCapacity) {
        stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
      }
    }
    std::memcpy(text_ + size_, text.data(), text.size());
    size_ += text.size();
  }

  void Append(char c) { Append(std::string_view(&c, 1)); }

  // Appends `count` copies of `c` (an indentation may be any length).
  void AppendRepeated(char c, std::size_t count) {
    while (count > 0) {
      if (size_ == kCapacity) Write();
      const std::size_t piece = std::min(count, kCapacity - size_);
      std::memset(text_ + size_, c, piece);
      size_ += piece;
      count -= piece;
    }
  }

  // Hands what was gathered to the stream, unflushed.
  void Write() {
    if (size_ == 0) return;
    stream_.write(text_, static_cast<std::streamsize>(size_));
    size_ = 0;
  }

 private:
  static constexpr std::size_t kCapacity = 256;
  std::ostream& stream_;
  std::size_t size_ = 0;
  char text_[kCapacity];
};

}  // namespace kiv

#endif  // KIVTIMING_REPORT_LINE_BUFFER_H_
