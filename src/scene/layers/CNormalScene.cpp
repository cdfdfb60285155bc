/*
 * Keeps visual elements as layers in a linked table, where index 0 means no layer, and handles
 * their insertion, removal, z-order moves, positions and hit tests. An insertion fills an entry
 * with TakeEntry, links it, then attaches the element to the scene; a removal cleans up whatever
 * refers to the index before the table takes it back. Changes mostly set flags and pending indices
 * for a later redraw instead of painting. Init must come before position changes and moves to
 * either end, which need the collector; Uninit ends that state.
 */
#include "scene/layers/CNormalScene.h"

#include "orvic/IImplementationSelectors.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"
#include "scene/elements/ElementDrawing.h"

namespace Orvic {

using Orvic::LayerEntry;

// ---------------------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------------------

CNormalScene::CNormalScene() {
  // A holder that came up empty is deleted, so a non-null m_pClock has a component behind it and
  // GetUIClock needs only one test. The canvas factory below follows the same rule.
  auto* clock = new TOrvicPtr<IUIClock>();
  if (clock != nullptr && !*clock) {
    delete clock;
    clock = nullptr;
  }
  m_pClock = clock;
  auto* factory = new TOrvicPtr<ICanvasFactory>();
  if (factory != nullptr && !*factory) {
    delete factory;
    factory = nullptr;
  }
  m_pCanvasFactory = factory;
  CheckMarker();
}

CNormalScene::~CNormalScene() {
  // Bind surfaces are given back through the canvas factory, so they must go before the factory is
  // deleted.
  DropAllBinds();
  delete m_pCollector;
  delete m_pCanvasFactory;
  delete m_pClock;
  delete m_pCaption;
}

ICanvasFactory* CNormalScene::GetCanvasFactory() {
  return m_pCanvasFactory != nullptr ? m_pCanvasFactory->Get() : nullptr;
}

BOOL CNormalScene::Init(BOOL wholeSurface, BOOL presentEnabled) {
  m_bWholeSurface = wholeSurface != 0;
  m_bPresentEnabled = presentEnabled != 0;
  // A second Init replaces the collector, since wholeSurface may now ask for the other kind.
  delete m_pCollector;
  m_pCollector = nullptr;
  const std::uint32_t id = m_bWholeSurface ? kDirtyRectWholeSurfaceId : kDirtyRectListId;
  auto* collector = new TOrvicPtr<IDirtyRectCollectorComponent>(nullptr, id);
  if (collector != nullptr && !*collector) {
    delete collector;
    collector = nullptr;
  }
  m_pCollector = collector;
  // Every tick of the scene's clock runs inside one update bracket: one present per burst.
  if (IUIClock* clock = GetUIClock()) clock->SetElementHost(static_cast<IElementHost*>(this));
  // Only a missing collector counts as failure; a scene without a clock still reports success.
  return m_pCollector != nullptr ? 1 : 0;
}

void CNormalScene::Uninit() {
  if (IUIClock* clock = GetUIClock()) {
    clock->ClearElementHost();
    clock->Stop();
  }
  delete m_pCollector;
  m_pCollector = nullptr;
  DropAllBinds();
  m_records.Clear();
  // The pool is read directly, not through GetCookiePool, so that teardown never obtains a pool
  // just to return a cookie.
  if (m_nExclusiveCookie != 0 && m_pCookiePool != nullptr) m_pCookiePool->FreeCookie(&m_nExclusiveCookie);
  m_nExclusiveCookie = 0;
}

// Null before Init, after Uninit and when Init found no collector, so callers test the result.
IDirtyRectCollector* CNormalScene::GetCollector() const {
  return m_pCollector != nullptr ? m_pCollector->Get() : nullptr;
}

ICookiePool* CNormalScene::GetCookiePool() {
  // A failed lookup is not remembered: the pointer stays null and the next call tries again.
  if (m_pCookiePool == nullptr) {
    TOrvicPtr<IImplementationSelector213> selector;
    // The selector keeps the pool for the process; a pool of another interface gives none.
    if (selector) m_pCookiePool = dynamic_cast<ICookiePool*>(selector->GetEngineComponent());
  }
  return m_pCookiePool;
}

// ---------------------------------------------------------------------------------------
// Small helpers
// ---------------------------------------------------------------------------------------

void CNormalScene::MarkStructureChanged() {
  // Pending indices serve the partial pass; a full redraw covers them, so they are dropped. Code
  // that wants a layer pending must insert it after this call.
  m_bStructureChanged = true;
  m_pending.clear();
}

void CNormalScene::MarkOrderChanged() {
  // The order array is only flagged here, so several moves in a row cost one rebuild later.
  m_bOrderDirty = true;
  MarkStructureChanged();
}

void CNormalScene::RebuildOrder() {
  // Binds are stored as positions in the order array, so the array must be rebuilt before them.
  m_table.RebuildOrder();
  RebuildBinds();
  m_bOrderDirty = false;
  m_bStructureChanged = false;
}

IVisualElement* CNormalScene::ElementOf(int index) const {
  const LayerEntry* entry = m_table.Entry(index);
  return entry != nullptr ? entry->element : nullptr;
}

bool CNormalScene::IsTextLayer(int index) const {
  IVisualElement* element = ElementOf(index);
  return element != nullptr && (element->IsTextElement() != 0 || element->IsMultiLineTextElement() != 0);
}

// Expects x and y to be set already, because the result is shifted to scene coordinates: element
// bounds 0,0,40,20 at position 10,5 become 10,5,50,25. Call it again after any position change.
void CNormalScene::ComputeLayerBounds(LayerEntry* entry) {
  RECT rect{};
  entry->element->GetRect(&rect);
  entry->bounds = Orvic::ComputeElementBounds(entry->element->GetWidth(), entry->element->GetHeight(), rect);
  plat::OffsetRect(&entry->bounds, entry->x, entry->y);
}

void CNormalScene::Attach(IVisualElement* element) {
  element->SetOwner(static_cast<ISceneBase*>(this), static_cast<IElementHost*>(this));
}

// ---------------------------------------------------------------------------------------
// Insertion
// ---------------------------------------------------------------------------------------

int CNormalScene::TakeEntry(IVisualElement* element, int x, int y, int mode) {
  bool grew = false;
  const int index = m_table.TakeIndex(&grew);
  // Growth rebuilds the order array at once. RebuildOrder also clears the structure flag, so the
  // flag has to be raised again for the layer being added.
  if (grew) {
    m_bVisibleListValid = false;
    RebuildOrder();
    MarkStructureChanged();
  }
  if (index > 0) {
    LayerEntry* entry = m_table.Entry(index);
    entry->element = element;
    entry->x = x;
    entry->y = y;
    entry->shown = element->IsShown() != 0 ? 1 : 0;
    ComputeLayerBounds(entry);
    entry->insertMode = mode;
    // A missing pool does not stop the insertion; the layer is then kept without a newly allocated
    // cookie.
    if (ICookiePool* pool = GetCookiePool()) pool->AllocCookie(&entry->cookie);
    element->SetLayerIndex(index);
    // A hidden layer does not alter the list of visible ones, so that list may stay valid.
    if (entry->shown != 0) m_bVisibleListValid = false;
  }
  MarkStructureChanged();
  return index;
}

void CNormalScene::LinkByMode(int index, int mode) {
  switch (mode) {
    // Each new pinned layer goes beneath the earlier ones, so the last one added is the lowest.
    case kModePinnedBottom:
      m_table.LinkBottom(index);
      break;
    // Walks up over the unbroken run of pinned layers at the bottom and links below the first
    // other layer. With P1 P2 A B from bottom to top, the new layer N gives P1 P2 N A B. If the
    // table is empty or holds only pinned layers, the walk ends at 0 and the layer goes on top.
    case kModeAbovePinned: {
      int above = m_table.Bottom();
      while (above != 0 && m_table.Entry(above)->insertMode == kModePinnedBottom) above = m_table.Above(above);
      if (above != 0) m_table.LinkBelow(above, index);
      else m_table.LinkTop(index);
      break;
    }
    default:
      m_table.LinkTop(index);
      break;
  }
}

BOOL CNormalScene::AddElement(IVisualElement* element, int x, int y) { return AddElementEx(element, x, y, kModeTop); }

BOOL CNormalScene::AddElementEx(IVisualElement* element, int x, int y, int mode) {
  // A mode the scene cannot link is refused before anything is taken or moved.
  if (mode < kModeTop || mode > kModePinnedBottom) return 0;
  BOOL added = 0;
  if (element != nullptr) {
    // An element has one layer per scene, so adding it again drops the old layer first. If no
    // entry can then be taken, the element is left out of the scene and 0 is returned.
    RemoveElement(element);
    // An element still naming a layer here belongs to another scene: it gets a layer of its own.
    const int index = TakeEntry(element, x, y, mode);
    if (index > 0) {
      LinkByMode(index, mode);
      Attach(element);
      added = 1;
    }
  }
  MarkOrderChanged();
  return added;
}

BOOL CNormalScene::InsertNextTo(IVisualElement* reference, IVisualElement* element, int x, int y, bool above) {
  if (reference == nullptr || element == nullptr) return 0;
  RemoveElement(element);
  BOOL inserted = 0;
  // The reference is looked up after the removal, so its index reflects the table as it now
  // stands.
  if (const int referenceIndex = m_table.IndexOf(reference); referenceIndex != 0) {
    const int index = TakeEntry(element, x, y, kModeTop);
    if (index > 0) {
      if (above) m_table.LinkAbove(referenceIndex, index);
      else m_table.LinkBelow(referenceIndex, index);
      Attach(element);
      inserted = 1;
    }
  }
  // With an unknown reference, or when no entry was taken, the element is added on top instead, so
  // the result tells that it was inserted, not that it lies beside the reference.
  if (inserted == 0) inserted = AddElementEx(element, x, y, kModeTop);
  MarkOrderChanged();
  return inserted;
}

BOOL CNormalScene::InsertAbove(IVisualElement* reference, IVisualElement* element, int x, int y) {
  return InsertNextTo(reference, element, x, y, true);
}

BOOL CNormalScene::InsertBelow(IVisualElement* reference, IVisualElement* element, int x, int y) {
  return InsertNextTo(reference, element, x, y, false);
}

// ---------------------------------------------------------------------------------------
// Removal
// ---------------------------------------------------------------------------------------

void CNormalScene::RemoveElement(IVisualElement* element) {
  if (const int index = m_table.IndexOf(element); index != 0) {
    LayerEntry* entry = m_table.Entry(index);
    // Groups and the pending set name layers by index. Both must forget this one before GiveBack,
    // or they would point at whichever element receives the index next.
    if (entry->group > 0 && !m_groups.empty()) {
      if (auto found = m_groups.find(entry->group); found != m_groups.end()) std::erase(found->second, index);
    }
    m_pending.erase(index);
    if (entry->linked != 0) {
      if (entry->cookie != 0 && m_pCookiePool != nullptr) m_pCookiePool->FreeCookie(&entry->cookie);
      entry->cookie = 0;
      if (entry->shown != 0) m_bVisibleListValid = false;
      IDirtyRectCollector* collector = GetCollector();
      // The uncovered area goes straight to the collector while the entry still holds its
      // position. Hidden elements leave nothing to repaint, and suspended or whole-surface scenes
      // take no single rectangles here. A 40 by 20 element at 10,5 adds 10,5,50,25.
      if (element->IsShown() != 0 && collector != nullptr && m_nSuspendCount == 0 && !m_bWholeSurface) {
        const RECT area{entry->x, entry->y, entry->x + element->GetWidth(), entry->y + element->GetHeight()};
        collector->AddRect(&area);
      }
      m_table.Unlink(index);
      m_table.GiveBack(index);
      element->SetLayerIndex(0);
      RequestPresent();
    }
  }
  MarkOrderChanged();
}

void CNormalScene::RemoveAll() {
  m_pending.clear();
  m_groups.clear();
  // Elements hear that they left: a stale index would later name an entry handed to another.
  for (int index = m_table.Bottom(); index != 0; index = m_table.Above(index)) {
    if (IVisualElement* element = m_table.Entry(index)->element) element->SetLayerIndex(0);
  }
  if (m_pCookiePool != nullptr) m_pCookiePool->ResetCookies();
  m_bVisibleListValid = false;
  // Reset must follow the walk above, which needs the links and the element pointers.
  m_table.Reset();
  m_nVisibleCount = 0;
  m_bOrderDirty = true;
  m_nUpdateDepth = 0;
  // Collected rectangles are dropped, and no area is added per removed layer; the full redraw
  // flagged at the end stands in for them.
  if (IDirtyRectCollector* collector = GetCollector()) collector->Clear();
  DropAllBinds();
  m_dirtyAreas.clear();
  MarkStructureChanged();
}

// ---------------------------------------------------------------------------------------
// Z-order moves
// ---------------------------------------------------------------------------------------

BOOL CNormalScene::MoveToEnd(IVisualElement* element, bool top) {
  BOOL moved = 0;
  const int index = m_table.IndexOf(element);
  // Without a collector, as before Init, the move is refused and the order stays as it was.
  if (index != 0 && GetCollector() != nullptr && m_table.Entry(index)->linked != 0) {
    if (m_table.Entry(index)->shown != 0) m_bVisibleListValid = false;
    // Only the links change: the layer keeps its index, cookie, group and insert mode.
    m_table.Unlink(index);
    if (top) m_table.LinkTop(index);
    else m_table.LinkBottom(index);
    if (element->IsShown() != 0) InvalidateElement(element);
    moved = 1;
  }
  MarkOrderChanged();
  return moved;
}

BOOL CNormalScene::BringToTop(IVisualElement* element) { return MoveToEnd(element, true); }

BOOL CNormalScene::SendToBottom(IVisualElement* element) { return MoveToEnd(element, false); }

BOOL CNormalScene::MoveLayer(IVisualElement* element, int count, IVisualElement* reference) {
  BOOL moved = 0;
  const int start = m_table.IndexOf(element);
  if (start != 0 && count > 0 && reference != nullptr) {
    // The run is count layers from start; it must end below the top (an end layer above it).
    int end = start;
    int taken = 0;
    bool referenceInside = false;
    const int referenceIndex = m_table.IndexOf(reference);
    // Leaves end at the layer just above the run. For A B C D E from bottom to top, start B and
    // count 2 stop at D; start D and count 2 run off the top to 0 and are refused.
    while (end != 0 && taken < count) {
      if (end == referenceIndex) referenceInside = true;
      end = m_table.Above(end);
      ++taken;
    }
    if (end != 0 && taken == count) {
      // A reference that is not in this scene sends the run to the bottom, below the current
      // lowest layer.
      const int destination = referenceIndex != 0 ? m_table.Above(referenceIndex) : m_table.Bottom();
      // Equal to start, the run already sits in place; equal to end, the reference is the run's
      // own last layer. Both count as success without touching a link.
      if (destination == start || destination == end) {
        moved = 1;  // the run lies just above the reference already
      } else if (!referenceInside) {
        // The run [start, end) goes, in its order, just below destination (on top for none);
        // destination lies outside the run, so each layer can move on its own.
        for (int index = start; index != end;) {
          // The next layer is read before Unlink, which breaks the link being followed. Moving B
          // and C above D in A B C D E links each below E in turn: A C D B E, then A D B C E.
          const int next = m_table.Above(index);
          m_table.Unlink(index);
          if (destination != 0) m_table.LinkBelow(destination, index);
          else m_table.LinkTop(index);
          index = next;
        }
        moved = 1;
      }
    }
  }
  m_bVisibleListValid = false;
  MarkOrderChanged();
  return moved;
}

// ---------------------------------------------------------------------------------------
// Positions and lookup
// ---------------------------------------------------------------------------------------

BOOL CNormalScene::GetElementPos(IVisualElement* element, int* x, int* y) {
  if (x == nullptr || y == nullptr) return 0;
  // An unknown element leaves x and y unwritten.
  const LayerEntry* entry = m_table.Entry(m_table.IndexOf(element));
  if (entry == nullptr) return 0;
  *x = entry->x;
  *y = entry->y;
  return 1;
}

BOOL CNormalScene::SetElementPos(IVisualElement* element, int x, int y, BOOL invalidateOld, BOOL invalidateNew) {
  if (element == nullptr || GetCollector() == nullptr) return 0;
  const int index = m_table.IndexOf(element);
  if (index == 0) return 0;
  LayerEntry* entry = m_table.Entry(index);
  entry->paintDirty = 1;
  // The bracket joins the old and new areas into one update. The old area must be invalidated
  // before the entry takes its new position.
  BeginUpdate();
  if (invalidateOld != 0) InvalidateElement(element);
  // A control places its caption again on every state it shows, mostly where it stood: the
  // old area invalidated already is the new one.
  const bool moved = entry->x != x || entry->y != y;
  entry->x = x;
  entry->y = y;
  ComputeLayerBounds(entry);
  if (invalidateNew != 0 && (moved || invalidateOld == 0)) InvalidateElement(element);
  // Queued even if the position is unchanged or the layer is hidden, unlike OnElementRectChanged,
  // which queues shown elements only.
  m_pending.insert(index);
  EndUpdate();
  return 1;
}

RECT* CNormalScene::GetElementBounds(RECT* out, IVisualElement* element) {
  if (out == nullptr) return nullptr;
  const LayerEntry* entry = m_table.Entry(m_table.IndexOf(element));
  *out = entry != nullptr ? entry->bounds : RECT{};
  return out;
}

IVisualElement* CNormalScene::ElementFromPoint(int x, int y) {
  // Goes from the top down, so the uppermost hit wins. HitTest gets coordinates relative to the
  // layer: point 110,55 on a layer at 100,50 is tested as 10,5. The exclusive element is not in
  // the table and is not found by this walk.
  for (int index = m_table.Top(); index != 0; index = m_table.Below(index)) {
    const LayerEntry* entry = m_table.Entry(index);
    if (entry->element != nullptr && entry->element->HitTest(x - entry->x, y - entry->y) != 0) return entry->element;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// Element notifications
// ---------------------------------------------------------------------------------------

void CNormalScene::OnElementShowChanged(IVisualElement* element, BOOL shown) {
  LayerEntry* entry = m_table.Entry(m_table.IndexOf(element));
  if (entry == nullptr) return;
  // Any non-zero value becomes 1 to match the stored form; a repeated notification then ends here
  // without forcing a full redraw.
  const int value = shown != 0 ? 1 : 0;
  if (entry->shown == value) return;
  entry->paintDirty = 1;
  entry->shown = value;
  m_bVisibleListValid = false;
  MarkStructureChanged();
}

void CNormalScene::OnElementRectChanged(IVisualElement* element, const RECT* bounds) {
  const int index = m_table.IndexOf(element);
  if (index == 0 || bounds == nullptr) return;
  LayerEntry* entry = m_table.Entry(index);
  // The bounds arrive relative to the element and are stored in scene coordinates, as in
  // ComputeLayerBounds.
  entry->bounds = *bounds;
  plat::OffsetRect(&entry->bounds, entry->x, entry->y);
  entry->paintDirty = 1;
  // A hidden element is only marked dirty; showing it later makes a full redraw due anyway.
  if (element->IsShown() != 0) m_pending.insert(index);
}

// ---------------------------------------------------------------------------------------
// Exclusive element and draw lock
// ---------------------------------------------------------------------------------------

void CNormalScene::RecomputeExclusiveRect() {
  if (m_pExclusive == nullptr) {
    m_rcExclusive = RECT{};
    return;
  }
  // The size is read at the time of the call, so a later resize does not show here until the next
  // recompute.
  m_rcExclusive = RECT{m_ptExclusive.x, m_ptExclusive.y, m_ptExclusive.x + m_pExclusive->GetWidth(),
                       m_ptExclusive.y + m_pExclusive->GetHeight()};
}

BOOL CNormalScene::SetExclusiveElement(IVisualElement* element) {
  BOOL changed = 0;
  // While drawing is locked the exclusive element cannot be swapped, and 0 is returned; passing
  // the current element also gives 0.
  if (m_nDrawLock <= 0 && element != m_pExclusive) {
    if (m_nExclusiveCookie != 0) {
      if (ICookiePool* pool = GetCookiePool()) pool->FreeCookie(&m_nExclusiveCookie);
      m_nExclusiveCookie = 0;
    }
    if (m_pExclusive != nullptr) {
      m_pExclusive->SetVisible(0);
      InvalidateElement(m_pExclusive);
    }
    if (element != nullptr) {
      element->SetVisible(1);
      InvalidateElement(element);
    }
    m_pExclusive = element;
    RecomputeExclusiveRect();
    changed = 1;
  }
  MarkStructureChanged();
  return changed;
}

void CNormalScene::MoveExclusiveElement(int x, int y) {
  // The scene offset is taken off the given point: 120,80 with offset 20,30 is stored as 100,50.
  const POINT place{x - m_ptOffset.x, y - m_ptOffset.y};
  if (m_pExclusive == nullptr) {
    // The position is kept even without an element, so one set later appears there.
    m_ptExclusive = place;
    return;
  }
  BeginUpdate();
  // Invalidated once at the old place and once at the new, within one update, so both areas are
  // redrawn together.
  InvalidateElement(m_pExclusive);
  m_ptExclusive = place;
  RecomputeExclusiveRect();
  InvalidateElement(m_pExclusive);
  EndUpdate();
}

// Does not shift the exclusive element already placed; the offset counts from the next
// MoveExclusiveElement.
void CNormalScene::SetOffset(int x, int y) { m_ptOffset = POINT{x, y}; }

int CNormalScene::UnlockDraw() {
  // The count stops at zero, so a surplus unlock cannot cancel a later LockDraw.
  if (m_nDrawLock > 0) --m_nDrawLock;
  return m_nDrawLock;
}

// ---------------------------------------------------------------------------------------
// Inspection
// ---------------------------------------------------------------------------------------

std::vector<int> CNormalScene::GetZOrder() const {
  std::vector<int> order;
  // Follows the links instead of the order array, so the result is current even while the order is
  // flagged dirty.
  for (int index = m_table.Bottom(); index != 0; index = m_table.Above(index)) order.push_back(index);
  return order;
}

}  // namespace Orvic
