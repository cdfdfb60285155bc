#include "runtime/trace/SharedLog.h"
#include "uilib/node_tree/CUINodeTree.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "runtime/memory/SmallSnapshot.h"

namespace Orvic {

namespace {

std::uint32_t StoreId(int id) { return static_cast<std::uint32_t>(id); }

// Characters of a formatted failure line, terminator included.
constexpr std::size_t kFailureLineChars = 64;

}  // namespace

CUINodeTree::CUINodeTree() = default;
CUINodeTree::~CUINodeTree() = default;

// ---------------------------------------------------------------------------------------
// Store and structure
// ---------------------------------------------------------------------------------------

int CUINodeTree::EnsureStore() {
  int created = 0;
  if (m_pStore == nullptr) {
    // The owned-object list keeps the store and gives it back through the factory.
    created = GetComponent(&m_pStore) != 0 ? 1 : 0;
    if (created == 0) m_pStore = nullptr;
  }
  ClearAll();
  return created;
}

void CUINodeTree::Uninit() {
  // The store itself goes with the owned objects, right after this hook.
  m_pStore = nullptr;
  DropHitGrids();
  m_infoById.Clear();
  m_nodeInfo.clear();
  m_disabledNodes = 0;
  m_listeners.clear();
}

int CUINodeTree::StoreNeighbour(int (IItemTreeStore::*get)(std::uint32_t, int*), int id) const {
  // The store writes only on success; any other answer leaves "no node".
  int out = -1;
  if (m_pStore != nullptr) (m_pStore->*get)(StoreId(id), &out);
  return out;
}

void CUINodeTree::ParentsChanged() {
  DropHitGrids();
  // Once the count comes round, no remembered parent is believed.
  if (++m_shape == 0) {
    for (auto& entry : m_nodeInfo) entry.second.parentShape = 0;
    m_shape = 1;
  }
}

int CUINodeTree::StoreParent(int id) const {
  const UINodeInfo* info = Info(id);
  if (info != nullptr && info->parentShape == m_shape) return info->parent;
  const int parent = StoreNeighbour(&IItemTreeStore::GetParent, id);
  if (info != nullptr) {
    info->parent = parent;
    info->parentShape = m_shape;
  }
  return parent;
}
int CUINodeTree::StoreFirstChild(int id) const { return StoreNeighbour(&IItemTreeStore::GetFirstChild, id); }
int CUINodeTree::StoreLastChild(int id) const { return StoreNeighbour(&IItemTreeStore::GetLastChild, id); }
int CUINodeTree::StorePrevSibling(int id) const { return StoreNeighbour(&IItemTreeStore::GetPrevSibling, id); }
int CUINodeTree::StoreNextSibling(int id) const { return StoreNeighbour(&IItemTreeStore::GetNextSibling, id); }

bool CUINodeTree::StoreContains(int id) const { return m_pStore != nullptr && m_pStore->Contains(StoreId(id)) != 0; }

UINodeInfo* CUINodeTree::Info(int id) {
  if (m_infoById.Covers(id)) return m_infoById.Get(id);
  auto found = m_nodeInfo.find(id);
  return found != m_nodeInfo.end() ? &found->second : nullptr;
}

const UINodeInfo* CUINodeTree::Info(int id) const { return const_cast<CUINodeTree*>(this)->Info(id); }

void CUINodeTree::ForgetInfo(int id) {
  if (const UINodeInfo* info = Info(id); info != nullptr && (info->flags & kNodeDisabled) != 0) --m_disabledNodes;
  m_infoById.Drop(id);
  m_nodeInfo.erase(id);
}

bool CUINodeTree::IsShown(int id) const {
  const UINodeInfo* info = Info(id);
  constexpr std::uint8_t kShown = kNodeInheritedVisible | kNodeOwnVisible;
  return info != nullptr && (info->flags & kShown) == kShown;
}

void CUINodeTree::CreateInfo(int id, int parent, RECT rect) {
  UINodeInfo info;
  // Hidden until shown, enabled, opaque, and asking the listeners.
  info.flags = kNodeHitRegionTest;
  if (parent == -1 || IsShown(parent)) info.flags |= kNodeInheritedVisible;
  info.id = id;
  info.rect = rect;
  info.parent = parent;
  info.parentShape = m_shape;
  // 0 is no node's: the count skips it when it comes round.
  if (++m_lastNodeSerial == 0) ++m_lastNodeSerial;
  info.serial = m_lastNodeSerial;
  // A node added again under an id it held starts enabled, as every new node does.
  if (const UINodeInfo* old = Info(id); old != nullptr && (old->flags & kNodeDisabled) != 0) --m_disabledNodes;
  UINodeInfo& stored = m_nodeInfo.insert_or_assign(id, info).first->second;
  try {
    m_infoById.Set(id, &stored);
  } catch (...) {
    m_nodeInfo.erase(id);
    throw;
  }
}

int CUINodeTree::FinishAdd(int stored, int parentId, int id, int siblingId, RECT rect, Placed placed,
                           const wchar_t* failureFormat) {
  if (stored == 1) {
    CreateInfo(id, parentId, rect);
    NoteAdded(parentId, id, siblingId, placed);
    return stored;
  }
  DropHitGrids();
  wchar_t line[kFailureLineChars] = {};
  std::swprintf(line, kFailureLineChars, failureFormat, static_cast<unsigned>(id));
  LogToSharedLogger(line, kNodeTreeFailureLevel);
  return stored;
}

int CUINodeTree::SetRootNode(int id, RECT rect) {
  ParentsChanged();
  if (m_pStore == nullptr || m_pStore->SetRoot(StoreId(id)) == 0) return 0;
  if (UINodeInfo* info = Info(id))
    info->rect = rect;
  else
    CreateInfo(id, StoreParent(id), rect);
  return 1;
}

int CUINodeTree::AddTopUINode(int parentId, int id, RECT rect) {
  if (m_pStore == nullptr) return 0;
  return FinishAdd(m_pStore->AddFirstChild(StoreId(id), StoreId(parentId)), parentId, id, -1, rect, Placed::kTop,
                   kAddTopUINodeFailedFormat);
}

int CUINodeTree::AddBottomUINode(int parentId, int id, RECT rect) {
  if (m_pStore == nullptr) return 0;
  return FinishAdd(m_pStore->AddLastChild(StoreId(id), StoreId(parentId)), parentId, id, -1, rect, Placed::kBottom,
                   kAddBottomUINodeFailedFormat);
}

int CUINodeTree::InsertUINode(int parentId, int siblingId, int id, RECT rect) {
  if (m_pStore == nullptr) return 0;
  const int stored = m_pStore->InsertBefore(StoreId(id), StoreId(parentId), StoreId(siblingId));
  return FinishAdd(stored, parentId, id, siblingId, rect, Placed::kBeforeSibling, kInsertUINodeFailedFormat);
}

int CUINodeTree::MoveNodeToTopOf(int id, int newParentId) {
  ParentsChanged();
  return m_pStore != nullptr ? m_pStore->MoveToFirstChild(StoreId(id), StoreId(newParentId)) : 0;
}

int CUINodeTree::MoveToFront(int id) {
  ParentsChanged();
  return m_pStore != nullptr ? m_pStore->MoveToFirstChild(StoreId(id), StoreId(StoreParent(id))) : 0;
}

int CUINodeTree::MoveToBack(int id) {
  ParentsChanged();
  return m_pStore != nullptr ? m_pStore->MoveToLastChild(StoreId(id), StoreId(StoreParent(id))) : 0;
}

int CUINodeTree::MoveNodeAbove(int id, int siblingId) {
  ParentsChanged();
  return m_pStore != nullptr ? m_pStore->MoveBefore(StoreId(id), StoreId(siblingId)) : 0;
}

void CUINodeTree::CollectDescendants(int id, std::vector<int>& out) const {
  out.clear();
  if (m_pStore == nullptr) return;
  const int count = m_pStore->GetDescendants(StoreId(id), nullptr, 0);
  if (count <= 0) return;
  std::vector<NodeLink> links(static_cast<std::size_t>(count));
  const int written = m_pStore->GetDescendants(StoreId(id), links.data(), count);
  links.resize(static_cast<std::size_t>(std::min(written, count)));
  out.reserve(links.size());
  for (const NodeLink& link : links) out.push_back(link.node);
}

int CUINodeTree::RemoveUINode(int id) {
  if (m_pStore == nullptr) return 0;
  DropHitGrids();
  // Nothing may answer from a removed node's information, descendants included.
  std::vector<int> below;
  // A subtree goes leaf by leaf: most nodes removed have no children to list.
  if (StoreFirstChild(id) != -1) CollectDescendants(id, below);
  const int removed = m_pStore->Remove(StoreId(id));
  if (removed > 0) {
    ForgetInfo(id);
    for (int node : below) ForgetInfo(node);
  }
  return removed;
}

int CUINodeTree::ClearAll() {
  DropHitGrids();
  m_infoById.Clear();
  m_nodeInfo.clear();
  m_disabledNodes = 0;
  if (m_pStore == nullptr) return 0;
  return m_pStore->Clear();
}

int CUINodeTree::GetRootNode() {
  int root = -1;
  if (m_pStore != nullptr) m_pStore->GetRoot(&root);
  return root;
}

int CUINodeTree::GetParentNode(int id) { return StoreParent(id); }
int CUINodeTree::GetFirstChildNode(int id) { return StoreFirstChild(id); }
int CUINodeTree::GetLastChildNode(int id) { return StoreLastChild(id); }
int CUINodeTree::GetPrevSiblingNode(int id) { return StorePrevSibling(id); }
int CUINodeTree::GetNextSiblingNode(int id) { return StoreNextSibling(id); }

int CUINodeTree::IsAncestorOf(int ancestorId, int id) {
  if (!StoreContains(ancestorId) || !StoreContains(id)) return 0;
  for (int node = StoreParent(id); node != -1; node = StoreParent(node)) {
    if (node == ancestorId) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Flags
// ---------------------------------------------------------------------------------------

int CUINodeTree::TestFlag(int id, std::uint8_t bit) const {
  const UINodeInfo* info = Info(id);
  return info != nullptr && (info->flags & bit) != 0 ? 1 : 0;
}

int CUINodeTree::SetFlag(int id, std::uint8_t bit, BOOL on) {
  UINodeInfo* info = Info(id);
  if (info == nullptr) return 0;
  const bool wasDisabled = (info->flags & kNodeDisabled) != 0;
  if (on != 0)
    info->flags |= bit;
  else
    info->flags &= static_cast<std::uint8_t>(~bit);
  const bool disabled = (info->flags & kNodeDisabled) != 0;
  if (disabled != wasDisabled) m_disabledNodes += disabled ? 1 : -1;
  return 1;
}

int CUINodeTree::IsNodeVisible(int id) { return IsShown(id) ? 1 : 0; }
int CUINodeTree::GetNodeOwnVisible(int id) { return TestFlag(id, kNodeOwnVisible); }
int CUINodeTree::GetNodeOwnDisabled(int id) { return TestFlag(id, kNodeDisabled); }
int CUINodeTree::GetNodeHitTransparent(int id) { return TestFlag(id, kNodeHitTransparent); }
int CUINodeTree::GetNodeHitRegionTest(int id) { return TestFlag(id, kNodeHitRegionTest); }
int CUINodeTree::SetNodeDisabled(int id, BOOL disabled) { return SetFlag(id, kNodeDisabled, disabled); }
int CUINodeTree::SetNodeHitTransparent(int id, BOOL transparent) { return SetFlag(id, kNodeHitTransparent, transparent); }
int CUINodeTree::SetNodeHitRegionTest(int id, BOOL regionTest) { return SetFlag(id, kNodeHitRegionTest, regionTest); }

int CUINodeTree::IsNodeDisabled(int id) {
  // Asked for every message a control gets: most pages disable nothing.
  if (m_disabledNodes == 0 || Info(id) == nullptr) return 0;
  // Computed on every query: nothing is handed down when a parent changes.
  for (int node = id; node != -1; node = StoreParent(node)) {
    if (TestFlag(node, kNodeDisabled) != 0) return 1;
  }
  return 0;
}

int CUINodeTree::SetNodeVisible(int id, BOOL visible) {
  UINodeInfo* info = Info(id);
  if (info == nullptr) return 0;
  SetFlag(id, kNodeOwnVisible, visible);
  // Under a hidden ancestor the children's inherited bits are clear already.
  if ((info->flags & kNodeInheritedVisible) == 0) return 1;
  // A node moved under a hidden parent still carries the bit; it is corrected here.
  const int parent = StoreParent(id);
  if (parent != -1 && !IsShown(parent)) info->flags &= static_cast<std::uint8_t>(~kNodeInheritedVisible);
  // The children inherit what the node now is: shown only when it is shown itself.
  PushInheritedVisible(id, IsShown(id));
  return 1;
}

void CUINodeTree::PushInheritedVisible(int id, bool visible) {
  // Most nodes shown or hidden are leaves: nothing to hand down, and no list to make for it.
  if (StoreLastChild(id) == -1) return;
  std::vector<int> pending{id};
  while (!pending.empty()) {
    const int node = pending.back();
    pending.pop_back();
    for (int child = StoreLastChild(node); child != -1; child = StorePrevSibling(child)) {
      UINodeInfo* info = Info(child);
      if (info == nullptr) continue;
      if (visible)
        info->flags |= kNodeInheritedVisible;
      else
        info->flags &= static_cast<std::uint8_t>(~kNodeInheritedVisible);
      if ((info->flags & kNodeOwnVisible) != 0) pending.push_back(child);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Hit-test listeners
// ---------------------------------------------------------------------------------------

void CUINodeTree::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (listener == nullptr) return;
  m_listeners.insert_or_assign(listener, ListenerEntry{cookie, dynamic_cast<INodeHitTestListener*>(listener)});
}

int CUINodeTree::RemoveListener(ICallbackBase* listener) { return static_cast<int>(m_listeners.erase(listener)); }

bool CUINodeTree::ListenersReject(int id, int x, int y) {
  int reject = 0;
  // A listener may add or remove listeners while it is called: walk a copy, and skip the ones
  // removed by the time their turn comes. Few listen, so the copy mostly stays on the stack.
  struct Taken {
    ICallbackBase* key;
    INodeHitTestListener* hitTest;
  };
  SmallSnapshot<Taken, 8> taken;
  for (const auto& [key, entry] : m_listeners) {
    if (entry.hitTest != nullptr) taken.push_back(Taken{key, entry.hitTest});
  }
  if (taken.size() == 0) return false;
  // A listener may remove the node (its page ended, and the next page restored may give its id
  // to another node): the later listeners are not asked about a node that is gone.
  const UINodeInfo* node = Info(id);
  const std::uint32_t serial = node != nullptr ? node->serial : 0;
  for (const Taken& listener : taken) {
    if (!NodeStillHeld(id, serial)) break;
    if (m_listeners.find(listener.key) == m_listeners.end()) continue;
    listener.hitTest->TestNodeHit(id, x, y, &reject);
  }
  return reject != 0;
}

bool CUINodeTree::NodeStillHeld(int id, std::uint32_t serial) const {
  const UINodeInfo* node = Info(id);
  return node != nullptr && node->serial == serial;
}

}  // namespace Orvic
