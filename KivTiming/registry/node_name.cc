// Printing and matching of timer names.
#include "registry/node_name.h"

#include <ostream>

namespace kiv {

std::ostream& operator<<(std::ostream& stream, const NodeName& name) {
  return stream << std::string_view(name);
}

bool NodeName::IsKeptName(const char* text) const noexcept {
  if (!IsKept()) return false;
  // A name holds no NUL, so strncmp() meets none in it and stops at the
  // first byte where `text` differs or ends.
  const std::size_t size = KeptSize();
  return std::strncmp(data(), text, size) == 0 && text[size] == '\0';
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
