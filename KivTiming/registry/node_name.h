// A timer's name: the bytes copied from the caller, held inside the node up
// to 15 bytes and in storage kept by the timer store beyond that.
#ifndef KIVTIMING_REGISTRY_NODE_NAME_H_
#define KIVTIMING_REGISTRY_NODE_NAME_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string_view>

namespace kiv {

// Sixteen bytes, trivially copyable and destructible, so that a node owns
// nothing it would have to free. An inline name is followed by zero bytes
// and ends with a byte holding 15 minus its length; a kept name holds a
// pointer to its length and bytes, which the store owns, and ends with
// kKeptTag. The link slot of the timer store ends with kLinkTag and has no
// bytes.
class NodeName {
 public:
  static constexpr std::size_t kInlineCapacity = 15;

  // The empty name.
  NodeName() noexcept { SetInline({}); }

  // A name of at most kInlineCapacity bytes, held inline; longer ones are
  // made by the timer store.
  explicit NodeName(std::string_view text) noexcept {
    SetInline(text.substr(0, kInlineCapacity));
  }

  // The name of the slot that links two chunks of the timer store: empty,
  // and matched by no search.
  static NodeName ChunkLink() noexcept {
    NodeName link;
    link.bytes_[kInlineCapacity] = static_cast<char>(kLinkTag);
    return link;
  }

  std::size_t size() const noexcept {
    if (IsInline()) return kInlineCapacity - Tag();
    return IsLink() ? 0 : KeptSize();
  }
  bool empty() const noexcept { return size() == 0; }
  const char* data() const noexcept {
    return IsKept() ? KeptBlock() + sizeof(std::size_t) : bytes_;
  }
  bool IsLink() const noexcept { return Tag() == kLinkTag; }
  operator std::string_view() const noexcept { return {data(), size()}; }

  friend bool operator==(const NodeName& name, std::string_view text) noexcept {
    if (!name.IsInline()) return name.IsKept() && std::string_view(name) == text;
    const std::size_t size = text.size();
    if (name.size() != size) return false;
    // Compared in place, in the same overlapping pieces as SetInline()
    // copies them; a call to memcmp would cost more.
    const char* mine = name.bytes_;
    const char* theirs = text.data();
    if (size >= 8) {
      return Piece<std::uint64_t>(mine) == Piece<std::uint64_t>(theirs) &&
             Piece<std::uint64_t>(mine + size - 8) == Piece<std::uint64_t>(theirs + size - 8);
    }
    if (size >= 4) {
      return Piece<std::uint32_t>(mine) == Piece<std::uint32_t>(theirs) &&
             Piece<std::uint32_t>(mine + size - 4) == Piece<std::uint32_t>(theirs + size - 4);
    }
    return size == 0 || (mine[0] == theirs[0] &&
                         mine[size / 2] == theirs[size / 2] &&
                         mine[size - 1] == theirs[size - 1]);
  }
  friend bool operator!=(const NodeName& name, std::string_view text) noexcept {
    return !(name == text);
  }

  // ShortLength()
  //
  // The length of the NUL-terminated `text` when it is at most
  // kInlineCapacity bytes, found without a call to strlen; otherwise
  // kInlineCapacity + 1. Reads no byte past the NUL.
  static std::size_t ShortLength(const char* text) noexcept {
    std::size_t size = 0;
    while (size <= kInlineCapacity && text[size] != '\0') ++size;
    return size;
  }

  // Length()
  //
  // The length of the NUL-terminated `text`.
  static std::size_t Length(const char* text) noexcept {
    const std::size_t size = ShortLength(text);
    return size <= kInlineCapacity ? size : size + std::strlen(text + size);
  }

  // Is()
  //
  // Whether the name is exactly the NUL-terminated `text`. Compares in
  // place, reading no byte of `text` past its NUL, so `text` needs no
  // measuring first.
  bool Is(const char* text) const noexcept {
    if (!IsInline()) return IsKeptName(text);
    // An inline name is followed by a zero byte, its tag when it has 15:
    // the comparison of that byte with `text` is the test of its end.
    const std::size_t size = kInlineCapacity - Tag();
    for (std::size_t i = 0; i <= size; ++i) {
      if (bytes_[i] != text[i]) return false;
    }
    return true;
  }


 private:
  friend class NameMatcher;
  friend class TimerStore;
  static constexpr unsigned char kKeptTag = 0xFF;
  // Marks a slot of the timer store that links two chunks; no name has it.
  static constexpr unsigned char kLinkTag = 0xFE;

  // A longer name whose length and bytes are at `block`: a std::size_t
  // followed by that many bytes, kept alive by the store.
  void SetKept(const char* block) noexcept {
    std::memset(bytes_, 0, sizeof bytes_);
    std::memcpy(bytes_, &block, sizeof block);
    bytes_[kInlineCapacity] = static_cast<char>(kKeptTag);
  }
  // The bytes at `from` as an unsigned integer of their number.
  template <typename Unsigned>
  static Unsigned Piece(const char* from) noexcept {
    Unsigned piece;
    std::memcpy(&piece, from, sizeof piece);
    return piece;
  }
  // Is() for a kept name or the link.
  bool IsKeptName(const char* text) const noexcept;
  unsigned char Tag() const noexcept {
    return static_cast<unsigned char>(bytes_[kInlineCapacity]);
  }
  bool IsInline() const noexcept { return Tag() <= kInlineCapacity; }
  bool IsKept() const noexcept { return Tag() == kKeptTag; }
  const char* KeptBlock() const noexcept {
    const char* block;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
  }
  std::size_t KeptSize() const noexcept {
    std::size_t size;
    std::memcpy(&size, KeptBlock(), sizeof size);
    return size;
  }
  void SetInline(std::string_view text) noexcept {
    // Two overlapping copies of a fixed size each, which compile to plain
    // moves, instead of a call to memcpy for a length known only now.
    const char* from = text.data();
    const std::size_t size = text.size();
    std::memset(bytes_, 0, sizeof bytes_);
    if (size >= 8) {
      std::memcpy(bytes_, from, 8);
      std::memcpy(bytes_ + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(bytes_, from, 4);
      std::memcpy(bytes_ + size - 4, from + size - 4, 4);
    } else if (size > 0) {
      bytes_[0] = from[0];
      bytes_[size / 2] = from[size / 2];
      bytes_[size - 1] = from[size - 1];
    }
    bytes_[kInlineCapacity] = static_cast<char>(kInlineCapacity - size);
  }

  char bytes_[16];
};

std::ostream& operator<<(std::ostream& stream, const NodeName& name);

// NameMatcher
//
// Compares many names with one wanted name, as a search does: a short name
// is matched by comparing the sixteen bytes of the inline form at once.
class NameMatcher {
 public:
  explicit NameMatcher(std::string_view wanted) noexcept;

  bool Matches(const NodeName& name) const noexcept {
    if (inline_) return std::memcmp(name.bytes_, key_, sizeof key_) == 0;
    return name.IsKept() && std::string_view(name) == wanted_;
  }

 private:
  std::string_view wanted_;
  bool inline_;
  char key_[16];
};

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_NODE_NAME_H_
