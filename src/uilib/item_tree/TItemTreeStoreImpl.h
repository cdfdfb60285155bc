// What both item tree stores share: the index (ordered map id -> link record), the root, and
// every operation as the id-keyed store answers it. A link record type supplies parent, first
// child, last child and previous sibling; it may keep the next sibling too (kKeepsNext), else
// the next sibling is found by walking the parent's children back from the last one.
//
// Walks never recurse: trees a few thousand levels deep and nodes with a hundred thousand
// children are ordinary input. Sibling chains are walked only backwards (previous-sibling
// links), which both record types keep.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "orvic/IItemTreeStore.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/IdPointerIndex.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

// Writes a listing into a caller's buffer: counts every entry, stores at most capacity.
template <class T>
class TListingWriter {
 public:
  TListingWriter(T* out, int capacity) : m_out(out), m_capacity(capacity) {}
  void Put(const T& value) {
    if (m_out != nullptr && m_count < m_capacity) m_out[m_count] = value;
    ++m_count;
  }
  int Count() const { return m_count; }

 private:
  T* m_out = nullptr;
  int m_capacity = 0;
  int m_count = 0;
};

template <class TRecord, std::uint32_t kId>
class TItemTreeStoreImpl : public TComponentImpl<IItemTreeStore, kId> {
 public:
  int SetRoot(std::uint32_t id) override {
    if (m_hasRoot != 0) return 0;
    FileRecord(id) = TRecord{};
    m_hasRoot = 1;
    m_rootId = id;
    return 1;
  }

  int IsLeaf(std::uint32_t id) override {
    const TRecord* record = Find(id);
    return record != nullptr && record->First() == 0 ? 1 : 0;
  }

  int Contains(std::uint32_t id) override { return Find(id) != nullptr ? 1 : 0; }

  int IsChildOf(std::uint32_t child, std::uint32_t parent) override {
    const TRecord* record = Find(child);
    if (record == nullptr || parent == 0 || Find(parent) == nullptr) return 0;
    return record->Parent() == parent ? 1 : 0;
  }

  int AddFirstChild(std::uint32_t id, std::uint32_t parent) override {
    TRecord* parentRecord = Find(parent);
    if (parentRecord == nullptr || Find(id) != nullptr) return 0;
    TRecord& record = NewRecord(id, parent);
    if (parentRecord->First() == 0)
      MakeOnlyChild(*parentRecord, id);
    else
      LinkBefore(parentRecord->First(), id, record);
    return 1;
  }

  int AddLastChild(std::uint32_t id, std::uint32_t parent) override {
    TRecord* parentRecord = Find(parent);
    if (parentRecord == nullptr || Find(id) != nullptr) return 0;
    TRecord& record = NewRecord(id, parent);
    if (parentRecord->Last() == 0)
      MakeOnlyChild(*parentRecord, id);
    else
      LinkAfter(parentRecord->Last(), id, record);
    return 1;
  }

  int InsertBefore(std::uint32_t id, std::uint32_t parent, std::uint32_t sibling) override {
    if (!CanInsert(id, parent, sibling)) return 0;
    LinkBefore(sibling, id, NewRecord(id, parent));
    return 1;
  }

  int InsertAfter(std::uint32_t id, std::uint32_t parent, std::uint32_t sibling) override {
    if (!CanInsert(id, parent, sibling)) return 0;
    LinkAfter(sibling, id, NewRecord(id, parent));
    return 1;
  }

  int Clear() override {
    m_byId.Clear();
    m_index.clear();
    m_hasRoot = 0;
    m_rootId = 0;
    return 1;
  }

  int Remove(std::uint32_t id) override { return RemoveSubtree(id) > 0 ? 1 : -1; }

  int GetRoot(int* out) override {
    if (m_hasRoot == 0) return 0;
    Write(out, m_rootId);
    return 1;
  }

  int GetParent(std::uint32_t id, int* out) override { return AnswerLink(id, &TRecord::Parent, out, -1, -1); }

  int GetFirstChild(std::uint32_t id, int* out) override { return AnswerLink(id, &TRecord::First, out, -1, -1); }

  int GetLastChild(std::uint32_t id, int* out) override { return AnswerLink(id, &TRecord::Last, out, -1, -1); }

  int GetNextSibling(std::uint32_t id, int* out) override { return AnswerNextSibling(id, out, -1); }

  int GetPrevSibling(std::uint32_t id, int* out) override { return AnswerLink(id, &TRecord::Prev, out, 0, 0); }

  int GetPathFromRoot(std::uint32_t id, int* out, int capacity) override {
    const int length = PathLength(id);
    if (length < 0) return -1;
    // Written from the far end, so the path needs no room of its own.
    int index = length - 1;
    for (std::uint32_t node = id; node != 0; node = ParentIn(node), --index) {
      if (out != nullptr && index < capacity) out[index] = static_cast<int>(node);
    }
    return length;
  }

  int GetPathToRoot(std::uint32_t id, int* out, int capacity) override {
    if (Find(id) == nullptr) return -1;
    TListingWriter<int> writer(out, capacity);
    for (std::uint32_t node = id; node != 0; node = ParentIn(node)) writer.Put(static_cast<int>(node));
    return writer.Count();
  }

  int GetSiblings(std::uint32_t id, int* out, int capacity) override {
    const TRecord* record = Find(id);
    if (record == nullptr) return -1;
    TListingWriter<int> writer(out, capacity);
    if (const TRecord* parent = Find(record->Parent())) {
      for (std::uint32_t child = parent->Last(); child != 0; child = PrevIn(child)) {
        if (child != id) writer.Put(static_cast<int>(child));
      }
    }
    return writer.Count();
  }

  int GetLeaves(std::uint32_t id, int* out, int capacity) override {
    const TRecord* record = Find(id);
    if (record == nullptr) return -1;
    TListingWriter<int> writer(out, capacity);
    // Depth first from the last child: a node with children is entered (not listed), a leaf
    // is listed; then the walk goes on with the previous sibling, climbing as needed.
    std::uint32_t node = record->Last();
    while (node != 0) {
      const TRecord* current = Find(node);
      if (current == nullptr) break;
      if (current->Last() != 0) {
        node = current->Last();
        continue;
      }
      writer.Put(static_cast<int>(node));
      node = PreviousInWalk(node, id);
    }
    return writer.Count();
  }

  int GetAllNodes(int* outRoot, NodeLink* out, int capacity) override {
    if (m_hasRoot == 0) return 0;
    Write(outRoot, m_rootId);
    TListingWriter<NodeLink> writer(out, capacity);
    ListBlocks(m_rootId, writer);
    return writer.Count() + 1;
  }

  int MoveToLastChild(std::uint32_t id, std::uint32_t newParent) override { return MoveUnder(id, newParent, false); }

  int MoveToFirstChild(std::uint32_t id, std::uint32_t newParent) override { return MoveUnder(id, newParent, true); }

  int MoveAfter(std::uint32_t id, std::uint32_t sibling) override { return MoveBeside(id, sibling, true); }

  int MoveBefore(std::uint32_t id, std::uint32_t sibling) override { return MoveBeside(id, sibling, false); }

  int GetSiblingGroup(std::uint32_t id, int* out, int capacity) override {
    const TRecord* record = Find(id);
    if (record == nullptr) return -1;
    TListingWriter<int> writer(out, capacity);
    const TRecord* parent = Find(record->Parent());
    if (parent == nullptr) {
      writer.Put(static_cast<int>(id));
      return writer.Count();
    }
    for (std::uint32_t child = parent->Last(); child != 0; child = PrevIn(child)) writer.Put(static_cast<int>(child));
    return writer.Count();
  }

  int GetDescendants(std::uint32_t id, NodeLink* out, int capacity) override {
    if (Find(id) == nullptr) return -1;
    TListingWriter<NodeLink> writer(out, capacity);
    ListBlocks(id, writer);
    return writer.Count();
  }

  int GetNodesAtDepth(int depth, std::uint32_t id, int* out, int capacity) override {
    if (depth == 0) {
      TListingWriter<int> writer(out, capacity);
      writer.Put(static_cast<int>(id));
      return writer.Count();
    }
    const TRecord* record = Find(id);
    if (record == nullptr) return -1;
    if (depth < 0 || record->Last() == 0) return 0;
    TListingWriter<int> writer(out, capacity);
    // Nodes depth - 1 levels below id are visited depth first from the last branch; each
    // lists its children as one group, last to first.
    const int parentLevel = depth - 1;
    if (parentLevel == 0) {
      PutChildren(*record, writer);
      return writer.Count();
    }
    std::uint32_t node = record->Last();
    int level = 1;
    while (node != 0) {
      const TRecord* current = Find(node);
      if (current == nullptr) break;
      if (level == parentLevel) {
        PutChildren(*current, writer);
      } else if (current->Last() != 0) {
        node = current->Last();
        ++level;
        continue;
      }
      // Back to the previous sibling, climbing while a branch is finished.
      while (node != id && node != 0 && PrevIn(node) == 0) {
        node = ParentIn(node);
        --level;
      }
      node = node == id || node == 0 ? 0 : PrevIn(node);
    }
    return writer.Count();
  }

 protected:
  TItemTreeStoreImpl() = default;

  // Removes id with its subtree; answers the number of ids removed, or -1 when id is absent.
  int RemoveSubtree(std::uint32_t id) {
    TRecord* record = Find(id);
    if (record == nullptr) return -1;
    int removed = 0;
    // A leaf (a page's controls mostly are) goes without the list of the way down.
    const bool leaf = record->Last() == 0 || Find(record->Last()) == nullptr;
    if (!leaf) {
      // Deepest first: the node taken is always its parent's last child, so each erasure only
      // shortens the parent's chain from its end. The way down is kept, not read back from the
      // parent links.
      std::vector<std::uint32_t> way{id};
      for (;;) {
        const std::uint32_t node = way.back();
        const TRecord* current = Find(node);
        if (current->Last() != 0 && Find(current->Last()) != nullptr) {
          way.push_back(current->Last());
          continue;
        }
        if (node == id) break;
        way.pop_back();
        TRecord& parent = *Find(way.back());
        const std::uint32_t prev = current->Prev();
        parent.SetLast(prev);
        if (prev == 0) {
          parent.SetFirst(0);
        } else if (TRecord* prevRecord = Find(prev)) {
          SetNextOf(*prevRecord, 0);
        }
        Forget(node);
        ++removed;
      }
    }
    Detach(id, *record);
    if (m_hasRoot != 0 && m_rootId == id) {
      m_hasRoot = 0;
      m_rootId = 0;
    }
    Forget(id);
    return removed + 1;
  }

  TRecord* Find(std::uint32_t id) {
    if (m_byId.Covers(id)) return m_byId.Get(id);
    auto found = m_index.find(id);
    return found != m_index.end() ? &found->second : nullptr;
  }

  const TRecord* Find(std::uint32_t id) const { return const_cast<TItemTreeStoreImpl*>(this)->Find(id); }

  // The id's record, made (empty) when it has none; filed in the map and the id index together.
  TRecord& FileRecord(std::uint32_t id) {
    TRecord& record = m_index[id];
    try {
      m_byId.Set(id, &record);
    } catch (...) {
      m_index.erase(id);
      throw;
    }
    return record;
  }

  void Forget(std::uint32_t id) {
    m_byId.Drop(id);
    m_index.erase(id);
  }

  // The next sibling of id (0 when none), read or walked as the record type allows.
  std::uint32_t NextOf(std::uint32_t id, const TRecord& record) const {
    if constexpr (TRecord::kKeepsNext) {
      return record.Next();
    } else {
      const TRecord* parent = Find(record.Parent());
      if (parent == nullptr || parent->Last() == id) return 0;
      for (std::uint32_t child = parent->Last(); child != 0;) {
        const std::uint32_t prev = PrevIn(child);
        if (prev == id) return child;
        child = prev;
      }
      return 0;
    }
  }

  // The neighbour getters' answer: 1 and *out = the link when id is present and the link is
  // set; absent when id is not in the store, none when the link is 0.
  int AnswerLink(std::uint32_t id, std::uint32_t (TRecord::*link)() const, int* out, int absent, int none) const {
    const TRecord* record = Find(id);
    if (record == nullptr) return absent;
    return AnswerValue((record->*link)(), out, none);
  }
  // The same for the next sibling, which is read or walked.
  int AnswerNextSibling(std::uint32_t id, int* out, int none) const {
    const TRecord* record = Find(id);
    if (record == nullptr) return -1;
    return AnswerValue(NextOf(id, *record), out, none);
  }

  // 1 when the store has a root and it is id.
  bool IsRoot(std::uint32_t id) const { return m_hasRoot != 0 && m_rootId == id; }

  static void Write(int* out, std::uint32_t value) {
    if (out != nullptr) *out = static_cast<int>(value);
  }

  static int AnswerValue(std::uint32_t value, int* out, int none) {
    if (value == 0) return none;
    Write(out, value);
    return 1;
  }

 private:
  // Every link query starts with a lookup here and nothing walks it in order: a hash keeps it a
  // step or two however many items the store holds.
  using Index = std::unordered_map<std::uint32_t, TRecord, std::hash<std::uint32_t>, std::equal_to<std::uint32_t>,
                                   ModuleStdAllocator<std::pair<const std::uint32_t, TRecord>>>;

  static void SetNextOf(TRecord& record, std::uint32_t next) {
    if constexpr (TRecord::kKeepsNext) record.SetNext(next);
  }

  std::uint32_t ParentIn(std::uint32_t id) const {
    const TRecord* record = Find(id);
    return record != nullptr && Find(record->Parent()) != nullptr ? record->Parent() : 0;
  }

  std::uint32_t PrevIn(std::uint32_t id) const {
    const TRecord* record = Find(id);
    return record != nullptr ? record->Prev() : 0;
  }

  // Depth of id + 1, or -1 when id is absent.
  int PathLength(std::uint32_t id) const {
    if (Find(id) == nullptr) return -1;
    int length = 0;
    for (std::uint32_t node = id; node != 0; node = ParentIn(node)) ++length;
    return length;
  }

  // Where a backwards depth-first walk below top goes after node's subtree: its previous
  // sibling, or that of the nearest ancestor below top that has one; 0 when the walk is done.
  std::uint32_t PreviousInWalk(std::uint32_t node, std::uint32_t top) const {
    while (node != top && node != 0) {
      if (const std::uint32_t prev = PrevIn(node); prev != 0) return prev;
      node = ParentIn(node);
    }
    return 0;
  }

  template <class TWriter>
  void PutChildren(const TRecord& record, TWriter& writer) const {
    for (std::uint32_t child = record.Last(); child != 0; child = PrevIn(child)) writer.Put(static_cast<int>(child));
  }

  // The whole-tree listing below top: a node's children as one block from the last to the
  // first, then the blocks of those children from the first child's to the last child's, each
  // expanded the same way. A stack of nodes whose block is still to come keeps that order.
  void ListBlocks(std::uint32_t top, TListingWriter<NodeLink>& writer) const {
    std::vector<std::uint32_t> pending{top};
    while (!pending.empty()) {
      const std::uint32_t node = pending.back();
      pending.pop_back();
      const TRecord* record = Find(node);
      if (record == nullptr) continue;
      // Pushed last to first, so the first child's block comes out next.
      for (std::uint32_t child = record->Last(); child != 0; child = PrevIn(child)) {
        writer.Put(NodeLink{static_cast<std::int32_t>(child), static_cast<std::int32_t>(node)});
        if (const TRecord* childRecord = Find(child); childRecord != nullptr && childRecord->Last() != 0)
          pending.push_back(child);
      }
    }
  }

  TRecord& NewRecord(std::uint32_t id, std::uint32_t parent) {
    TRecord& record = FileRecord(id);
    record = TRecord{};
    record.SetParent(parent);
    return record;
  }

  bool CanInsert(std::uint32_t id, std::uint32_t parent, std::uint32_t sibling) const {
    const TRecord* siblingRecord = Find(sibling);
    return Find(parent) != nullptr && siblingRecord != nullptr && siblingRecord->Parent() == parent &&
           Find(id) == nullptr;
  }

  static void MakeOnlyChild(TRecord& parent, std::uint32_t id) {
    parent.SetFirst(id);
    parent.SetLast(id);
  }

  // Links a record that has its parent set but no siblings right before sibling.
  void LinkBefore(std::uint32_t sibling, std::uint32_t id, TRecord& record) {
    TRecord& siblingRecord = *Find(sibling);
    const std::uint32_t prev = siblingRecord.Prev();
    record.SetPrev(prev);
    SetNextOf(record, sibling);
    if (prev != 0) {
      if (TRecord* prevRecord = Find(prev)) SetNextOf(*prevRecord, id);
    }
    siblingRecord.SetPrev(id);
    TRecord* parent = Find(record.Parent());
    if (parent != nullptr && parent->First() == sibling) parent->SetFirst(id);
  }

  // Links a record that has its parent set but no siblings right after sibling.
  void LinkAfter(std::uint32_t sibling, std::uint32_t id, TRecord& record) {
    TRecord& siblingRecord = *Find(sibling);
    const std::uint32_t next = NextOf(sibling, siblingRecord);
    record.SetPrev(sibling);
    SetNextOf(record, next);
    if (next != 0) {
      if (TRecord* nextRecord = Find(next)) nextRecord->SetPrev(id);
    }
    SetNextOf(siblingRecord, id);
    TRecord* parent = Find(record.Parent());
    if (parent != nullptr && parent->Last() == sibling) parent->SetLast(id);
  }

  // Takes id out of its parent's child chain; it keeps its parent link and its children.
  void Detach(std::uint32_t id, TRecord& record) {
    const std::uint32_t prev = record.Prev();
    const std::uint32_t next = NextOf(id, record);
    if (prev != 0) {
      if (TRecord* prevRecord = Find(prev)) SetNextOf(*prevRecord, next);
    }
    if (next != 0) {
      if (TRecord* nextRecord = Find(next)) nextRecord->SetPrev(prev);
    }
    if (TRecord* parent = Find(record.Parent())) {
      if (parent->Last() == id) parent->SetLast(prev);
      if (parent->First() == id) parent->SetFirst(next);
    }
    record.SetPrev(0);
    SetNextOf(record, 0);
  }

  // 1 when id lies on the way up from node (node itself included).
  bool IsOnPathUp(std::uint32_t id, std::uint32_t node) const {
    for (; node != 0; node = ParentIn(node)) {
      if (node == id) return true;
    }
    return false;
  }

  int MoveUnder(std::uint32_t id, std::uint32_t newParent, bool asFirst) {
    TRecord* record = Find(id);
    TRecord* parent = Find(newParent);
    // Every check before any change: a refused move leaves the store as it was.
    if (record == nullptr || parent == nullptr || IsRoot(id) || IsOnPathUp(id, newParent)) return 0;
    Detach(id, *record);
    record->SetParent(newParent);
    if (asFirst ? parent->First() == 0 : parent->Last() == 0)
      MakeOnlyChild(*parent, id);
    else if (asFirst)
      LinkBefore(parent->First(), id, *record);
    else
      LinkAfter(parent->Last(), id, *record);
    return 1;
  }

  int MoveBeside(std::uint32_t id, std::uint32_t sibling, bool after) {
    TRecord* siblingRecord = Find(sibling);
    TRecord* record = Find(id);
    if (siblingRecord == nullptr || record == nullptr || id == sibling || IsRoot(sibling)) return 0;
    const std::uint32_t parent = siblingRecord->Parent();
    if (Find(parent) == nullptr || IsOnPathUp(id, parent)) return 0;
    Detach(id, *record);
    record->SetParent(parent);
    if (after)
      LinkAfter(sibling, id, *record);
    else
      LinkBefore(sibling, id, *record);
    return 1;
  }

  TraceContext m_trace{kId};
  int m_hasRoot = 0;
  std::uint32_t m_rootId = 0;
  Index m_index;
  // The records of m_index by id: every walk up or along the tree looks ids up.
  TIdPointerIndex<TRecord> m_byId;
};

}  // namespace Orvic
