// Chunks, name blocks and the walks of the timer store.
#include "registry/timer_store.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "platform/tick_source.h"

namespace kiv {
namespace {

static_assert(std::is_trivially_destructible_v<TimerNode>,
              "the store releases its chunks without destroying nodes");
static_assert(sizeof(TimerNode) == 40, "a node takes 40 bytes");

// Slots of the first chunk and of the largest; each chunk has four times
// the slots of the one before.
constexpr std::size_t kFirstChunkSlots = 64;
constexpr std::size_t kMostChunkSlots = std::size_t{1} << 20;
constexpr std::size_t kChunkGrowth = 4;
// Bytes of the first block of long names and of the largest shared one; a
// name too long for a shared block gets a block of its own.
constexpr std::size_t kFirstNameBlockBytes = 1024;
constexpr std::size_t kMostNameBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kNameAlignment = alignof(std::size_t);
constexpr std::size_t kNameBlockHeader = sizeof(char*);

// The slots of the chunk after one of `slots`, or of the first for 0.
std::size_t ChunkSlotsAfter(std::size_t slots) noexcept {
  return slots == 0 ? kFirstChunkSlots
                    : std::min(kChunkGrowth * slots, kMostChunkSlots);
}

}  // namespace

TimerStore::TimerStore(std::string_view rootName) {
  try {
    TimerNode* root = new (&AddChunk()->node) TimerNode(nullptr);
    KeepName(root->name, rootName);
    // Read after the copy of the name, so the copy is not timed.
    root->startTick = CurrentTick();
    lastNode_ = root;
    end_ = firstChunk_ + 1;
    size_ = 1;
  } catch (...) {
    Release();
    throw;
  }
}

TimerStore::~TimerStore() { Release(); }

void TimerStore::Release() noexcept {
  std::size_t slots = ChunkSlotsAfter(0);
  for (Slot* chunk = firstChunk_; chunk != nullptr;) {
    // A chunk before the last is full, its link in its last slot.
    Slot* next =
        chunk == lastChunk_ ? nullptr : SlotOf(chunk[slots - 1].node.nextSibling);
    delete[] chunk;
    chunk = next;
    slots = ChunkSlotsAfter(slots);
  }
  for (char* block = names_; block != nullptr;) {
    char* next;
    std::memcpy(&next, block, sizeof next);
    delete[] block;
    block = next;
  }
}

TimerNode& TimerStore::AppendSlowly(std::string_view name, TimerNode& parent,
                                    TimerNode* lastChild) {
  TimerNode* node;
  if (end_ != limit_) {
    // Built in place: the name, then the start tick. A failure to keep a
    // long name leaves the slot free for the next node.
    node = new (&end_->node) TimerNode(&parent);
    KeepName(node->name, name);
    node->startTick = CurrentTick();
  } else {
    // The chunk is full: the new one counts toward the new timer.
    NodeName kept;
    KeepName(kept, name);
    const std::int32_t start = CurrentTick();
    node = new (&AddChunk()->node) TimerNode(&parent);
    node->name = kept;
    node->startTick = start;
  }
  Place(node, lastChild);
  return *node;
}

bool TimerStore::FindLastChild(const TimerNode& parent,
                               TimerNode*& lastChild) const noexcept {
  lastChild = nullptr;
  for (TimerNode* node = lastNode_; node != &parent; node = node->parent) {
    if (node == nullptr) return false;
    lastChild = node;
  }
  return true;
}

bool TimerStore::IsLastChild(const TimerNode& parent,
                             const TimerNode* lastChild) const noexcept {
  TimerNode* found;
  return FindLastChild(parent, found) && found == lastChild;
}

TimerNode& TimerStore::OpenChild(TimerNode& parent, std::string_view name) {
  TimerNode* lastChild;
  if (!FindLastChild(parent, lastChild)) {
    throw std::invalid_argument("a node goes under the last node or above");
  }
  return Append(name, parent, lastChild);
}

TimerStore::Slot* TimerStore::AddChunk() {
  const std::size_t slots = ChunkSlotsAfter(lastChunkSlots_);
  // Default-initialised: no slot is written, so no page is touched, before
  // a node is built in it.
  Slot* chunk = new Slot[slots];
  if (lastChunk_ != nullptr) {
    TimerNode* link = new (&limit_->node) TimerNode(nullptr);
    link->name = NodeName::ChunkLink();
    link->nextSibling = &chunk->node;
  } else {
    firstChunk_ = chunk;
  }
  lastChunk_ = chunk;
  lastChunkSlots_ = slots;
  end_ = chunk;
  limit_ = chunk + (slots - 1);
  return chunk;
}

void TimerStore::KeepLongName(NodeName& name, std::string_view text) {
  const std::size_t size = text.size();
  if (size > SIZE_MAX / 2) throw std::bad_alloc();
  // Rounded up so that every block keeps its lengths aligned.
  const std::size_t bytes =
      (sizeof size + size + kNameAlignment - 1) & ~(kNameAlignment - 1);
  char* block = nameEnd_;
  if (block == nullptr || static_cast<std::size_t>(nameLimit_ - block) < bytes) {
    block = AddNameBlock(bytes);
  } else {
    nameEnd_ = block + bytes;
  }
  std::memcpy(block, &size, sizeof size);
  std::memcpy(block + sizeof size, text.data(), size);
  name.SetKept(block);
}

char* TimerStore::AddNameBlock(std::size_t bytes) {
  const std::size_t shared =
      nameBlockBytes_ == 0 ? kFirstNameBlockBytes
                           : std::min(2 * nameBlockBytes_, kMostNameBlockBytes);
  const bool ownBlock = bytes > shared / 4;
  const std::size_t capacity = ownBlock ? bytes : shared;
  // A header holding the block made before this one, then the names; read
  // and written with memcpy only, so the block stays an array of char.
  char* block = new char[kNameBlockHeader + capacity];
  std::memcpy(block, &names_, sizeof names_);
  names_ = block;
  char* names = block + kNameBlockHeader;
  if (ownBlock) return names;
  // Later names share the rest of this block.
  nameBlockBytes_ = shared;
  nameEnd_ = names + bytes;
  nameLimit_ = names + capacity;
  return names;
}

const TimerNode* TimerStore::FindByName(const TimerNode& top,
                                        std::string_view wanted) const noexcept {
  const NameMatcher matcher(wanted);
  const TimerNode* end = SubtreeEnd(top);
  for (const TimerNode* node = &top; node != end; node = Next(node)) {
    if (matcher.Matches(node->name)) return node;
  }
  return nullptr;
}

}  // namespace kiv
