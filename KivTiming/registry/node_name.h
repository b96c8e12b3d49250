// A timer's name: the bytes copied from the caller, held inside the node up
// to 15 bytes and on the heap beyond that.
#ifndef KIVTIMING_REGISTRY_NODE_NAME_H_
#define KIVTIMING_REGISTRY_NODE_NAME_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <new>
#include <string_view>

namespace kiv {

// Sixteen bytes, so that a node stays small. An inline name is followed by
// zero bytes and ends with a byte holding 15 minus its length; a heap name
// keeps a pointer to its length and bytes and ends with kHeapTag.
class NodeName {
 public:
  static constexpr std::size_t kInlineCapacity = 15;

  NodeName() noexcept { SetEmpty(); }
  // Copies `text`. Throws std::bad_alloc when a long name cannot be stored.
  explicit NodeName(std::string_view text) {
    SetEmpty();
    if (text.size() > kInlineCapacity) {
      CopyToHeap(text);
    } else if (!text.empty()) {
      std::memcpy(bytes_, text.data(), text.size());
      bytes_[kInlineCapacity] =
          static_cast<char>(kInlineCapacity - text.size());
    }
  }
  NodeName(NodeName&& other) noexcept;
  NodeName& operator=(NodeName&& other) noexcept;
  NodeName(const NodeName&) = delete;
  NodeName& operator=(const NodeName&) = delete;
  ~NodeName() {
    if (!IsInline()) ::operator delete(HeapBlock());
  }

  std::size_t size() const noexcept {
    return IsInline() ? kInlineCapacity - Tag() : HeapSize();
  }
  bool empty() const noexcept { return size() == 0; }
  const char* data() const noexcept {
    return IsInline() ? bytes_ : HeapBytes();
  }
  operator std::string_view() const noexcept { return {data(), size()}; }

  friend bool operator==(const NodeName& name, std::string_view text) noexcept {
    if (!name.IsInline()) return std::string_view(name) == text;
    if (name.size() != text.size()) return false;
    // A short name is compared in place; a call to memcmp would cost more.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (name.bytes_[i] != text[i]) return false;
    }
    return true;
  }
  friend bool operator!=(const NodeName& name, std::string_view text) noexcept {
    return !(name == text);
  }

 private:
  friend class NameMatcher;
  static constexpr unsigned char kHeapTag = 0xFF;

  unsigned char Tag() const noexcept {
    return static_cast<unsigned char>(bytes_[kInlineCapacity]);
  }
  bool IsInline() const noexcept { return Tag() != kHeapTag; }
  char* HeapBlock() const noexcept {
    char* block;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
  }
  std::size_t HeapSize() const noexcept {
    std::size_t size;
    std::memcpy(&size, HeapBlock(), sizeof size);
    return size;
  }
  const char* HeapBytes() const noexcept {
    return HeapBlock() + sizeof(std::size_t);
  }
  void SetEmpty() noexcept {
    std::memset(bytes_, 0, sizeof bytes_);
    bytes_[kInlineCapacity] = static_cast<char>(kInlineCapacity);
  }
  void CopyToHeap(std::string_view text);
  void Release() noexcept;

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
    return !name.IsInline() && std::string_view(name) == wanted_;
  }

 private:
  std::string_view wanted_;
  bool inline_;
  char key_[16];
};

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_NODE_NAME_H_
