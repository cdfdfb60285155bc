// The UI node tree (component 185): the shape of the controls' tree lives in an inner item
// tree store (component 837); the node tree adds one information record per node (flags and
// the rectangle in the parent's frame) and the rules for visibility, enabled state, frames,
// hit testing and tab order.
//
// Sources: CUINodeTree.cpp (store, adds and moves, flags, listeners), CUINodeTreeGeometry.cpp
// (rectangles, frames, clipping, hit testing), CUINodeTreeTabOrder.cpp (tab order walks).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "orvic/IItemTreeStore.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/IUINodeTree.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/IdPointerIndex.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"
#include "uilib/node_tree/NodeHitGrid.h"

namespace Orvic {

// Flag bits of a node's information.
constexpr std::uint8_t kNodeInheritedVisible = 0x02;  // every ancestor is shown
constexpr std::uint8_t kNodeOwnVisible = 0x04;
constexpr std::uint8_t kNodeDisabled = 0x08;
constexpr std::uint8_t kNodeHitTransparent = 0x10;
constexpr std::uint8_t kNodeHitRegionTest = 0x20;

// Lines written through the shared logger when the store refuses an add (id in 8 hex digits).
constexpr const wchar_t* kAddTopUINodeFailedFormat = L"AddTopUINode %08x failed";
constexpr const wchar_t* kAddBottomUINodeFailedFormat = L"AddBottomUINode %08x failed";
constexpr const wchar_t* kInsertUINodeFailedFormat = L"InsertUINode %08x failed";
constexpr int kNodeTreeFailureLevel = 0;

struct UINodeInfo {
  std::uint8_t flags = 0;
  std::int32_t id = 0;
  RECT rect{};  // in the parent's frame; the root's in the root frame
  // Where the node stands among its siblings in its parent's hit-test grid, topmost lowest;
  // read only while that grid lasts.
  std::int32_t hitOrder = 0;
  // The parent as the store last answered, while the tree's shape is what it was then: asked
  // many times per message, up the tree, and otherwise a call into the store each time.
  mutable std::int32_t parent = -1;
  mutable std::uint32_t parentShape = 0;
  // Given when the node is added, never twice while the tree lasts: a node removed and added
  // again under its id (a page restored over the last) is another node.
  std::uint32_t serial = 0;
};

class CUINodeTree final : public TComponentImpl<IUINodeTree, kUINodeTreeId>, public IListenerRegistry {
 public:
  CUINodeTree();
  ~CUINodeTree() override;
  CUINodeTree(const CUINodeTree&) = delete;
  CUINodeTree& operator=(const CUINodeTree&) = delete;

  int EnsureStore() override;
  int SetRootNode(int id, RECT rect) override;
  int AddTopUINode(int parentId, int id, RECT rect) override;
  int AddBottomUINode(int parentId, int id, RECT rect) override;
  int InsertUINode(int parentId, int siblingId, int id, RECT rect) override;
  int MoveNodeToTopOf(int id, int newParentId) override;
  int MoveToFront(int id) override;
  int MoveToBack(int id) override;
  int MoveNodeAbove(int id, int siblingId) override;
  int RemoveUINode(int id) override;
  int ClearAll() override;
  int GetRootNode() override;
  int GetNextNode(int id, BOOL visibleOnly) override;
  int GetPreviousNode(int id, BOOL visibleOnly) override;
  int GetParentNode(int id) override;
  int GetFirstChildNode(int id) override;
  int GetLastChildNode(int id) override;
  int GetPrevSiblingNode(int id) override;
  int GetNextSiblingNode(int id) override;
  int IsAncestorOf(int ancestorId, int id) override;
  int IsNodeVisible(int id) override;
  int GetNodeOwnVisible(int id) override;
  int IsNodeDisabled(int id) override;
  int GetNodeHitTransparent(int id) override;
  int GetNodeHitRegionTest(int id) override;
  int SetNodeVisible(int id, BOOL visible) override;
  int SetNodeDisabled(int id, BOOL disabled) override;
  int SetNodeHitTransparent(int id, BOOL transparent) override;
  int SetNodeHitRegionTest(int id, BOOL regionTest) override;
  int SetNodeRectEx(int id, int x, int y, int width, int height, BOOL fromRoot) override;
  int SetNodeRect(int id, const RECT* rect, BOOL fromRoot) override;
  int OffsetNode(int id, int dx, int dy) override;
  int GetNodeRect(int id, BOOL inRoot, RECT* out) override;
  int GetNodeClipRect(int id, BOOL ownFrame, RECT* out) override;
  int Reserved43(int a, int b, int c, int d, int e) override;
  int HitTestNode(int id, int x, int y, BOOL honourTransparent) override;
  int NodeFromPoint(int x, int y, BOOL honourTransparent) override;
  int NextNodeFromPoint(int id, int x, int y) override;
  int MapRect(int fromId, int toId, RECT* rect) override;
  int MapPoint(int fromId, int toId, POINT* point) override;
  int GetNodeOwnDisabled(int id) override;

  // Releases the inner store and forgets every node and listener.
  void Uninit() override;

  // IListenerRegistry: the hit-test listeners (INodeHitTestListener; other callback kinds are
  // filed but never called).
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

 private:
  // Looked up by id many times per created control; nothing walks it in order, so a hash keeps
  // the lookup a step or two however many nodes the tree holds.
  using InfoMap = std::unordered_map<int, UINodeInfo, std::hash<int>, std::equal_to<int>,
                                     ModuleStdAllocator<std::pair<const int, UINodeInfo>>>;
  // A listener's cookie, and the listener as a hit-test listener (null when it is none), found
  // once when it is added rather than on every hit test.
  struct ListenerEntry {
    std::uint32_t cookie = 0;
    INodeHitTestListener* hitTest = nullptr;
  };
  using ListenerMap = std::map<ICallbackBase*, ListenerEntry, std::less<>,
                               ModuleStdAllocator<std::pair<ICallbackBase* const, ListenerEntry>>>;

  // Store neighbours of a node; -1 when there is none (or no store).
  int StoreNeighbour(int (IItemTreeStore::*get)(std::uint32_t, int*), int id) const;
  int StoreParent(int id) const;
  int StoreFirstChild(int id) const;
  int StoreLastChild(int id) const;
  int StorePrevSibling(int id) const;
  int StoreNextSibling(int id) const;
  bool StoreContains(int id) const;

  UINodeInfo* Info(int id);
  const UINodeInfo* Info(int id) const;
  // Drops the node's information from the map and its index.
  void ForgetInfo(int id);
  bool IsShown(int id) const;
  // Writes a new node's information after the store accepted it under parent (-1: none).
  void CreateInfo(int id, int parent, RECT rect);
  // The result of a store add; logs the refusal line for id.
  // Where an add put the node among its siblings: at the top, at the bottom, or before a
  // given sibling.
  enum class Placed { kTop, kBottom, kBeforeSibling };
  int FinishAdd(int stored, int parentId, int id, int siblingId, RECT rect, Placed placed,
                const wchar_t* failureFormat);
  int TestFlag(int id, std::uint8_t bit) const;
  int SetFlag(int id, std::uint8_t bit, BOOL on);
  // Gives the inherited-visible bit to every child of id and on below shown children.
  void PushInheritedVisible(int id, bool visible);
  // Every node below id (none without a store).
  void CollectDescendants(int id, std::vector<int>& out) const;

  // The origin of the node's own frame in the root frame; (0, 0) for -1 and absent ids.
  POINT Origin(int id) const;
  // Origin(fromId) less Origin(toId).
  POINT OffsetBetween(int fromId, int toId) const;
  // Hit testing: whether the walk may look inside the node at (x, y) in its own frame, and
  // whether the node itself takes a point that none of its children took.
  bool CanEnter(int id, int x, int y) const;
  // Shown, and the point (in the node's own frame) inside its rectangle.
  static bool Enterable(const UINodeInfo& info, int x, int y);
  bool TakesPoint(int id, int x, int y, BOOL honourTransparent);
  // The hit-test listeners' verdict: true when one left reject set.
  bool ListenersReject(int id, int x, int y);
  // Whether id still names the node that had this serial (a listener may have removed it).
  [[nodiscard]] bool NodeStillHeld(int id, std::uint32_t serial) const;
  // One step of the forward tab walk (no visibility replacement); -1 when the walk ends.
  int NextInTabOrder(int id, BOOL visibleOnly) const;
  // One step of the backward tab walk; -1 before the root.
  int PreviousInTabOrder(int id) const;
  // Whether the node's root-frame rectangle holds the point; -1 when it cannot be read.
  int RootRectHolds(int id, int x, int y);
  // The grid of a node's children for hit tests, made once the walks since the grids were
  // last dropped stepped over kWalksBeforeGrids times as many children as the tree has nodes;
  // null while the walk serves (few children, or none made yet).
  const NodeHitGrid* HitGridOf(int id, const UINodeInfo& info);
  // A change the grids cannot follow: they no longer tell where the children lie.
  void DropHitGrids();
  // A change that may give nodes other parents: the grids go, and the parents remembered.
  void ParentsChanged();
  // A node just added, or whose rectangle changed from old: its parent's grid takes it in
  // place when it can (a node added at either end of its siblings, a rectangle of ordinary
  // coordinates), the grids are dropped when not.
  void NoteAdded(int parentId, int id, int siblingId, Placed placed);
  void NoteMoved(int id, const RECT& old);
  // Whether a change may touch the grids in place: not while a hit test walks them.
  bool GridsTakeChanges() const { return m_hitTestDepth == 0 && !m_hitGridsRetired; }

  TraceContext m_trace{kUINodeTreeId};
  IItemTreeStore* m_pStore = nullptr;  // kept in the owned-object list
  InfoMap m_nodeInfo;
  // The entries of m_nodeInfo by id: every message asks for a node's flags, often up the tree.
  TIdPointerIndex<UINodeInfo> m_infoById;
  // How many nodes carry their own disabled bit: with none, no node is disabled and the walk
  // up the tree is left out.
  int m_disabledNodes = 0;
  ListenerMap m_listeners;
  using HitGridMap = std::map<int, NodeHitGrid, std::less<int>, ModuleStdAllocator<std::pair<const int, NodeHitGrid>>>;
  HitGridMap m_hitGrids;
  // The tree changed while a hit test walked the grids (a listener's doing): they stay in
  // memory, unused, until the outermost hit test ends; the walk finds each child anew.
  bool m_hitGridsRetired = false;
  std::uint32_t m_hitGridGeneration = 0;
  int m_hitTestDepth = 0;
  // Counts the changes that may give a node another parent (a move, a new root); a node's
  // remembered parent holds only while this is what it was when remembered. Adding or
  // removing a node moves no other, and a removed node's information goes with it.
  std::uint32_t m_shape = 1;
  // The serial the last node added was given.
  std::uint32_t m_lastNodeSerial = 0;
  // Children the hit tests stepped over one by one since the grids were last dropped. Laying
  // out and keeping a grid costs about as much as a few walks over its children: a tree that
  // is hit rarely between changes (a page being built, a moving control) is walked, one hit
  // often is laid out in cells.
  static constexpr std::size_t kWalksBeforeGrids = 4;
  std::size_t m_childrenWalked = 0;
};

}  // namespace Orvic
