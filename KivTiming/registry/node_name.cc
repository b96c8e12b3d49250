// Storage of timer names.
#include "registry/node_name.h"

#include <new>
#include <ostream>

namespace kiv {

void NodeName::CopyToHeap(std::string_view text) {
  // The length is kept in front of the bytes, so a heap name needs no more
  // room in the node than an inline one.
  const std::size_t size = text.size();
  if (size > SIZE_MAX - sizeof size) throw std::bad_alloc();
  char* block = static_cast<char*>(::operator new(sizeof size + size));
  std::memcpy(block, &size, sizeof size);
  std::memcpy(block + sizeof size, text.data(), size);
  std::memcpy(bytes_, &block, sizeof block);
  bytes_[kInlineCapacity] = static_cast<char>(kHeapTag);
}

NodeName::NodeName(NodeName&& other) noexcept {
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
  other.SetEmpty();
}

NodeName& NodeName::operator=(NodeName&& other) noexcept {
  if (this != &other) {
    Release();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.SetEmpty();
  }
  return *this;
}

void NodeName::Release() noexcept {
  if (!IsInline()) ::operator delete(HeapBlock());
  SetEmpty();
}

std::ostream& operator<<(std::ostream& stream, const NodeName& name) {
  return stream << std::string_view(name);
}

NameMatcher::NameMatcher(std::string_view wanted) noexcept
    : wanted_(wanted), inline_(wanted.size() <= NodeName::kInlineCapacity) {
  std::memset(key_, 0, sizeof key_);
  if (inline_) {
    if (!wanted.empty()) std::memcpy(key_, wanted.data(), wanted.size());
    key_[NodeName::kInlineCapacity] =
        static_cast<char>(NodeName::kInlineCapacity - wanted.size());
  }
}

}  // namespace kiv
