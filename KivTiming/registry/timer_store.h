// The storage of a timer tree: every node and every long name of one tree,
// in chunks that are never moved or resized, nodes in pre-order.
#ifndef KIVTIMING_REGISTRY_TIMER_STORE_H_
#define KIVTIMING_REGISTRY_TIMER_STORE_H_

#include <cstddef>
#include <new>
#include <string_view>

#include "platform/assertion.h"
#include "platform/tick_source.h"
#include "registry/child_range.h"
#include "registry/timer_node.h"

namespace kiv {

// A node is appended only under the last node of the store or one of its
// ancestors, which is where a timer opened under the innermost open timer
// goes. The nodes therefore lie in pre-order, root first: a subtree is one
// run of the store, a search by name is a forward scan, and the children of
// a node are the node after it (when that one's parent is the node) and its
// `nextSibling` links.
//
// Nodes live in chunks that grow fourfold up to a limit, each an array of
// slots made by new[]. The last slot of a full chunk holds a link node,
// whose name is NodeName::ChunkLink() and whose `nextSibling` is the first
// node of the next chunk. Long names live in blocks of their own. Nothing is
// ever relocated, and destroying the store releases its chunks and blocks
// visiting only the link of each chunk.
class TimerStore {
 public:
  // A store holding a running root named `rootName`, stamped with the
  // current tick after its name has been copied. Throws std::bad_alloc.
  explicit TimerStore(std::string_view rootName);
  ~TimerStore();
  TimerStore(const TimerStore&) = delete;
  TimerStore& operator=(const TimerStore&) = delete;

  TimerNode& root() noexcept { return firstChunk_->node; }
  const TimerNode& root() const noexcept { return firstChunk_->node; }

  // The number of nodes, the root included.
  std::size_t size() const noexcept { return size_; }

  // Append()
  //
  // Appends a running node named `name` as the last child of `parent`,
  // whose last child so far is `lastChild` (nullptr when it has none), and
  // returns it. `parent` must be the last node of the store or an ancestor
  // of it. The name is copied first, then the start tick is read, then the
  // node is placed, so a new chunk counts toward the new timer. Throws
  // std::bad_alloc, with the tree left as it was, when memory runs out.
  TimerNode& Append(std::string_view name, TimerNode& parent,
                    TimerNode* lastChild) {
    if (TimerNode* node = AppendInPlace(name, parent, lastChild)) return *node;
    return AppendSlowly(name, parent, lastChild);
  }

  // AppendInPlace()
  //
  // Append() of a name of at most NodeName::kInlineCapacity bytes to a chunk
  // with room, which needs no memory; nullptr, with nothing changed, when
  // the name is longer or the chunk full.
  TimerNode* AppendInPlace(std::string_view name, TimerNode& parent,
                           TimerNode* lastChild) noexcept {
    KIV_ASSERT(IsLastChild(parent, lastChild),
               "Append: the parent must be the last node or an ancestor of "
               "it, and the last child its last child so far");
    if (end_ == limit_ || name.size() > NodeName::kInlineCapacity) {
      return nullptr;
    }
    // Built in place: the name, then the start tick.
    TimerNode* node = new (&end_->node) TimerNode(&parent);
    node->name.SetInline(name);
    node->startTick = CurrentTick();
    Place(node, lastChild);
    return node;
  }

  // OpenChild()
  //
  // Append() with the last child found by climbing from the last node.
  // Throws std::invalid_argument when `parent` is neither the last node nor
  // one of its ancestors.
  TimerNode& OpenChild(TimerNode& parent, std::string_view name);

  // Next()
  //
  // The node after `node` in pre-order, or nullptr after the last node.
  const TimerNode* Next(const TimerNode* node) const noexcept {
    const Slot* next = SlotOf(node) + 1;
    if (next == end_) return nullptr;
    return next->node.name.IsLink() ? next->node.nextSibling : &next->node;
  }

  // SubtreeEnd()
  //
  // The first node after the subtree of `top` in pre-order, or nullptr when
  // the subtree runs to the end of the store: a walk from `top` with Next()
  // stays in the subtree until it reaches this node.
  static const TimerNode* SubtreeEnd(const TimerNode& top) noexcept {
    for (const TimerNode* node = &top; node != nullptr; node = node->parent) {
      if (node->nextSibling != nullptr) return node->nextSibling;
    }
    return nullptr;
  }

  // FirstChild()
  //
  // The child opened first under `node`, or nullptr.
  const TimerNode* FirstChild(const TimerNode& node) const noexcept {
    const TimerNode* next = Next(&node);
    return next != nullptr && next->parent == &node ? next : nullptr;
  }

  // Children()
  //
  // The children of `node` in order of opening.
  ChildRange Children(const TimerNode& node) const noexcept;

  // FindByName()
  //
  // The first node of the subtree of `top`, in pre-order (`top` first),
  // whose name is exactly `wanted`; nullptr when none is.
  const TimerNode* FindByName(const TimerNode& top,
                              std::string_view wanted) const noexcept;

 private:
  // The storage of one node. A chunk is an array of slots, so a step from
  // one slot to the next is a step within that array; a node is built in
  // the slot's one member, which makes it the union's active member, and a
  // pointer to it converts back to its slot because the two are
  // pointer-interconvertible.
  union Slot {
    Slot() noexcept {}
    TimerNode node;
  };
  static const Slot* SlotOf(const TimerNode* node) noexcept {
    return reinterpret_cast<const Slot*>(node);
  }
  static Slot* SlotOf(TimerNode* node) noexcept {
    return reinterpret_cast<Slot*>(node);
  }
  static_assert(sizeof(Slot) == sizeof(TimerNode), "slots hold nodes only");

  TimerNode& AppendSlowly(std::string_view name, TimerNode& parent,
                          TimerNode* lastChild);
  // Whether `parent` is the last node or one of its ancestors; if so,
  // `lastChild` is set to its last child (nullptr when it has none).
  bool FindLastChild(const TimerNode& parent,
                     TimerNode*& lastChild) const noexcept;
  // Whether FindLastChild() finds `lastChild`.
  bool IsLastChild(const TimerNode& parent,
                   const TimerNode* lastChild) const noexcept;
  void Place(TimerNode* node, TimerNode* lastChild) noexcept {
    end_ = SlotOf(node) + 1;
    lastNode_ = node;
    ++size_;
    if (lastChild != nullptr) lastChild->nextSibling = node;
  }
  void Release() noexcept;
  // Gives `name` the bytes of `text`, in the name itself when they fit.
  void KeepName(NodeName& name, std::string_view text) {
    if (text.size() <= NodeName::kInlineCapacity) {
      name.SetInline(text);
    } else {
      KeepLongName(name, text);
    }
  }
  void KeepLongName(NodeName& name, std::string_view text);
  Slot* AddChunk();
  char* AddNameBlock(std::size_t bytes);

  Slot* firstChunk_ = nullptr;
  Slot* lastChunk_ = nullptr;
  std::size_t lastChunkSlots_ = 0;
  // The free slot the next node goes to, and the link slot of its chunk.
  Slot* end_ = nullptr;
  Slot* limit_ = nullptr;
  TimerNode* lastNode_ = nullptr;
  std::size_t size_ = 0;
  // The newest block of long names, each an array of char beginning with
  // the one made before it.
  char* names_ = nullptr;
  char* nameEnd_ = nullptr;
  char* nameLimit_ = nullptr;
  std::size_t nameBlockBytes_ = 0;
};

inline ChildRange TimerStore::Children(const TimerNode& node) const noexcept {
  return ChildRange(FirstChild(node));
}

}  // namespace kiv

#endif  // KIVTIMING_REGISTRY_TIMER_STORE_H_
