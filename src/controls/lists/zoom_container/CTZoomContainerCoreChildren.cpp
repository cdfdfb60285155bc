// CTZoomContainerCore: the children. They are found in the UI node tree (the container's child
// nodes, walked from the last to the first) and reached through the control manager; a node
// without a control is passed over.
#include <cstdint>
#include <new>

#include "controls/lists/zoom_container/CTZoomContainerCore.h"
#include "controls/lists/zoom_container/ZoomContainerMath.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"

namespace Orvic {

namespace {

LONG ZoomAnchor(LONG low, LONG high, int rule, int centre, int far) {
  if (rule == 0) return low;
  if (rule == centre) return static_cast<LONG>((static_cast<double>(low) + high) * 0.5);
  if (rule == far) return high;
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Finding children
// ---------------------------------------------------------------------------------------

BOOL CTZoomContainerCore::IsChild(int id) {
  if (id <= 0 || GetControlID() == 0 || NodeTree() == nullptr || ControlManager() == nullptr) return 0;
  return NodeTree()->GetParentNode(id) == GetControlID() && ControlManager()->GetControl(id) != nullptr ? 1 : 0;
}

CTZoomContainerCore::IdList CTZoomContainerCore::WalkChildren() {
  IdList children;
  if (GetControlID() == 0 || NodeTree() == nullptr || ControlManager() == nullptr) return children;
  try {
    for (int id = NodeTree()->GetLastChildNode(GetControlID()); id > 0; id = NodeTree()->GetPrevSiblingNode(id))
      if (ControlManager()->GetControl(id) != nullptr) children.push_back(id);
  } catch (const std::bad_alloc&) {
    // The children found so far are placed; the rest keep their places.
  }
  return children;
}

std::vector<int> CTZoomContainerCore::GetPooledChildren(std::uint32_t componentId) const {
  std::vector<int> pooled;
  const auto [first, last] = m_FreeChildren.equal_range(componentId);
  for (auto it = first; it != last; ++it) pooled.push_back(it->second);
  return pooled;
}

// ---------------------------------------------------------------------------------------
// The pool and new children
// ---------------------------------------------------------------------------------------

bool CTZoomContainerCore::FillPool() {
  // A child's OnInit may end the container (or its page, and restore the next, whose controls
  // take the same ids): the rest of the pool is then not its to make.
  const ControlRef self(ControlManager(), GetControlID());
  for (int i = 0; i < kZoomPoolSize; ++i) {
    const int id = CreateChild(kZoomPoolComponentId, 0, 0, false);
    if (!self.Alive()) return false;
    if (id == 0) continue;
    try {
      m_FreeChildren.emplace(kZoomPoolComponentId, id);
    } catch (const std::bad_alloc&) {
      // The child stays an ordinary child, never handed out by the pool.
    }
  }
  return true;
}

int CTZoomContainerCore::CreateChild(std::uint32_t componentId, int x, int y, bool placed) {
  if (UILib() == nullptr || !m_pCreateProps) return 0;
  m_pCreateProps->SetDWord(Orvic::kServiceKeyTypeId, componentId);
  if (placed) {
    m_pCreateProps->SetInt(kPropXOffset, x);
    m_pCreateProps->SetInt(kPropYOffset, y);
  }
  m_pCreateProps->SetInt(kPropTransparent, 1);
  return UILib()->CreateControl(m_pCreateProps.Get(), L"", GetControlID());
}

int CTZoomContainerCore::TakePooled(std::uint32_t componentId) {
  // Entries whose child went away meanwhile (destroyed by the library) are dropped on the way.
  for (auto it = m_FreeChildren.find(componentId); it != m_FreeChildren.end() && it->first == componentId;
       it = m_FreeChildren.find(componentId)) {
    const int id = it->second;
    m_FreeChildren.erase(it);
    if (IsChild(id) != 0) return id;
  }
  return 0;
}

int CTZoomContainerCore::AcquireChild(int x, int y, int componentId, int fromImage) {
  return Guarded([&]() -> int {
    float pointX = static_cast<float>(x);
    float pointY = static_cast<float>(y);
    if (fromImage == 1) MapImagePoint(&pointX, &pointY);
    const auto component = static_cast<std::uint32_t>(componentId);
    if (const int pooled = TakePooled(component); pooled != 0) {
      ControlManager()->GetControl(pooled)->Show(1);
      return pooled;
    }
    return CreateChild(component, ZoomCut(pointX), ZoomCut(pointY), true);
  });
}

// ---------------------------------------------------------------------------------------
// Giving children back, pinning and moving them
// ---------------------------------------------------------------------------------------

int CTZoomContainerCore::ReleaseChild(int id, BOOL recycle) {
  return Guarded([&]() -> int {
    if (IsChild(id) == 0 || UILib() == nullptr) return 0;
    int result = 0;
    if (recycle != 0) {
      IControl* child = ControlManager()->GetControl(id);
      const std::uint32_t component = child->GetTypeID();
      if (component == kZoomNoComponent || m_FreeChildren.count(component) != 0 ||
          NodeTree()->GetNodeOwnVisible(id) == 0)
        return 0;
      try {
        m_FreeChildren.emplace(component, id);
      } catch (const std::bad_alloc&) {
        return 0;
      }
      child->Show(0);
      result = 1;
      // The hide's handlers may end the container (its page): nothing of it is its own then.
      if (Ended()) return result;
    } else {
      result = UILib()->DestroyControl(id);
      if (result == 0) return 0;
      // The teardown's handlers may end the container likewise.
      if (Ended()) return result;
      // A pooled child destroyed here must never be handed out again.
      for (auto it = m_FreeChildren.begin(); it != m_FreeChildren.end();)
        it = it->second == id ? m_FreeChildren.erase(it) : std::next(it);
    }
    m_PinnedChildren.erase(id);
    m_SizeRemainders.erase(id);
    m_PlaceRemainders.erase(id);
    return result;
  });
}

int CTZoomContainerCore::SetChildPinned(int id, BOOL pinned) {
  return Guarded([&]() -> int {
    if (IsChild(id) == 0) return 0;
    if (pinned == 0) {
      m_PinnedChildren.erase(id);
      return 1;
    }
    try {
      m_PinnedChildren.insert(id);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    return 1;
  });
}

int CTZoomContainerCore::MoveChild(int id, int x, int y, int fromImage, int align) {
  return Guarded([&]() -> int {
    if (IsChild(id) == 0 || UILib() == nullptr) return 0;
    float pointX = static_cast<float>(x);
    float pointY = static_cast<float>(y);
    if (fromImage == 1) MapImagePoint(&pointX, &pointY);
    IControl* child = ControlManager()->GetControl(id);
    RECT rect{};
    child->GetRect(&rect, 0);
    const LONG anchorX = ZoomAnchor(rect.left, rect.right, align & kZoomAlignHorizontalMask, kZoomAlignCentre,
                                    kZoomAlignRight);
    const LONG anchorY = ZoomAnchor(rect.top, rect.bottom, align & kZoomAlignVerticalMask, kZoomAlignMiddle,
                                    kZoomAlignBottom);
    const LONG dx = ZoomCut(static_cast<double>(pointX) - anchorX);
    const LONG dy = ZoomCut(static_cast<double>(pointY) - anchorY);
    const RECT moved = ZoomOffset(rect, dx, dy);
    child->SetRect(&moved);
    return 1;
  });
}

// ---------------------------------------------------------------------------------------
// Placement after a pan or a zoom
// ---------------------------------------------------------------------------------------

void CTZoomContainerCore::OffsetChildren(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (const int id : WalkChildren()) {
    if (m_PinnedChildren.count(id) != 0) continue;
    IControl* child = ControlManager()->GetControl(id);
    if (child == nullptr) continue;
    RECT rect{};
    child->GetRect(&rect, 0);
    const RECT moved = ZoomOffset(rect, dx, dy);
    child->SetRect(&moved);
  }
}

void CTZoomContainerCore::ScaleChildren(const ZoomViews& views, const RECT& previous, bool absolute) {
  const IdList children = WalkChildren();
  if (absolute && m_bSnapshotPending != 0) {
    // Only the children that move by their centre take entries, so the snapshot holds theirs
    // alone: the nested zoom containers place themselves from where they are.
    try {
      for (const int id : children) {
        IControl* child = ControlManager()->GetControl(id);
        if (child == nullptr || child->GetTypeID() == kZoomContainerCtrlId) continue;
        RECT rect{};
        child->GetRect(&rect, 0);
        m_Snapshot.push_back(rect);
      }
    } catch (const std::bad_alloc&) {
      // The children without an entry keep their places in absolute zooms.
    }
    m_bSnapshotPending = 0;
    m_nSnapshotCount = static_cast<int>(m_Snapshot.size());
  }
  const ZoomViews nested{views.width, views.height, previous, views.to};
  int next = 0;
  for (const int id : children) {
    IControl* child = ControlManager()->GetControl(id);
    if (child == nullptr) continue;
    if (child->GetTypeID() == kZoomContainerCtrlId) {
      ScaleNestedChild(child, id, nested);
      continue;
    }
    RECT base{};
    if (absolute) {
      if (next >= m_nSnapshotCount) continue;
      base = m_Snapshot[static_cast<std::size_t>(next++)];
    } else {
      child->GetRect(&base, 0);
    }
    // An absolute zoom places from the snapshot's whole pixels; a relative one goes on from
    // where the child truly is.
    MoveChildCentre(child, id, base, views, !absolute);
  }
}

POINT CTZoomContainerCore::MovePoint(int id, double x, double y, const ZoomViews& views, bool ownFraction) {
  std::pair<float, float> own{};
  const auto found = m_PlaceRemainders.find(id);
  if (ownFraction && found != m_PlaceRemainders.end()) own = found->second;
  double movedX = x + own.first;
  double movedY = y + own.second;
  MapViewPoint(views, &movedX, &movedY);
  const ZoomSplit dx = ZoomSplitDistance(movedX - x);
  const ZoomSplit dy = ZoomSplitDistance(movedY - y);
  const std::pair<float, float> left{static_cast<float>(dx.fraction), static_cast<float>(dy.fraction)};
  try {
    if (found != m_PlaceRemainders.end())
      found->second = left;
    else
      m_PlaceRemainders.emplace(id, left);
  } catch (const std::bad_alloc&) {
    // The child's next zoom starts from whole pixels.
  }
  return POINT{dx.whole, dy.whole};
}

void CTZoomContainerCore::MoveChildCentre(IControl* child, int id, const RECT& base, const ZoomViews& views,
                                          bool ownFraction) {
  const double centreX = static_cast<double>((static_cast<std::int64_t>(base.left) + base.right) / 2);
  const double centreY = static_cast<double>((static_cast<std::int64_t>(base.top) + base.bottom) / 2);
  const POINT moved = MovePoint(id, centreX, centreY, views, ownFraction);
  const RECT placed = ZoomOffset(base, moved.x, moved.y);
  child->SetRect(&placed);
}

void CTZoomContainerCore::ScaleNestedChild(IControl* child, int id, const ZoomViews& views) {
  RECT rect{};
  child->GetRect(&rect, 0);
  const POINT moved = MovePoint(id, rect.left, rect.top, views, true);
  const double width = static_cast<double>(rect.right) - rect.left;
  const double height = static_cast<double>(rect.bottom) - rect.top;
  const double factorX = (static_cast<double>(views.from.right) - views.from.left) /
                         (static_cast<double>(views.to.right) - views.to.left);
  const double factorY = (static_cast<double>(views.from.bottom) - views.from.top) /
                         (static_cast<double>(views.to.bottom) - views.to.top);
  std::pair<float, float> fractions{};
  if (const auto found = m_SizeRemainders.find(id); found != m_SizeRemainders.end()) fractions = found->second;
  const ZoomSplit newWidth = ZoomSplitDistance((width + fractions.first) * factorX);
  const ZoomSplit newHeight = ZoomSplitDistance((height + fractions.second) * factorY);
  try {
    m_SizeRemainders[id] = {static_cast<float>(newWidth.fraction), static_cast<float>(newHeight.fraction)};
  } catch (const std::bad_alloc&) {
    // The next zoom starts this child's size from whole pixels.
  }
  RECT scaled = ZoomOffset(rect, moved.x, moved.y);
  scaled.right = ZoomClampToLong(static_cast<std::int64_t>(scaled.left) + newWidth.whole);
  scaled.bottom = ZoomClampToLong(static_cast<std::int64_t>(scaled.top) + newHeight.whole);
  child->SetRect(&scaled);
}

}  // namespace Orvic
