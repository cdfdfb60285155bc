// TTooltip: content and size (custom content, fitting to the rich text), placement by the
// control's tip position and next to the pointer.
#include <algorithm>

#include "controls/basic/tooltip/TTooltip.h"
#include "controls/basic/tooltip/TooltipKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// The control id of the root, whose rectangle bounds a tooltip outside every window.
constexpr int kTooltipRootId = 1;

// Clips the candidate to the area and checks that nothing was cut off. A span of 90 to 120 in an
// area of 0 to 100 is clipped to 90 to 100, which differs, so the answer is false.
bool IsInside(const RECT& candidate, const RECT& area) {
  RECT both{};
  plat::IntersectRect(&both, &candidate, &area);
  return plat::EqualRect(&both, &candidate) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Content and size
// ---------------------------------------------------------------------------------------

RECT TTooltip::ContentRect() {
  if (Owner() == nullptr || GetControlID() == 0) return RECT{};
  RECT client{};
  GetClientRect(&client);
  // In the tooltip's own client coordinates: a client area of 200 by 50 with margins of 4 on every
  // side gives 4, 4, 196, 46.
  return RECT{m_margins.left, m_margins.top, client.right - m_margins.right, client.bottom - m_margins.bottom};
}

// Moves the given control to the margin corner at its present size and shows it in place of the
// rich text child. The content must not be null, as it is used at once.
void TTooltip::SetCustomContent(IControl* content) {
  // Set before the content is moved or the tooltip resized: from here on Fit returns early, so the
  // rich text child no longer decides the size.
  m_nCustomId = content->GetControlID();
  RECT rect{};
  content->GetRect(&rect, 0);
  const RECT moved{m_margins.left, m_margins.top, m_margins.left + (rect.right - rect.left),
                   m_margins.top + (rect.bottom - rect.top)};
  content->SetRect(&moved);
  // Ended is asked after each call into another control, before members of this object are used
  // again.
  if (Ended()) return;
  content->Show(TRUE);
  if (Ended()) return;
  // The child is hidden, not destroyed, and m_nChildId keeps its id.
  if (IControl* child = ControlById(m_nChildId)) child->Show(FALSE);
  if (Ended() || m_bAutoSize == 0) return;
  SizeToContent(moved.right - moved.left, moved.bottom - moved.top);
}

// Takes the size from the rich text child's present rectangle. It does nothing while custom
// content is set, or while SizeToContent is already applying a size.
void TTooltip::Fit() {
  if (m_bAutoSize == 0 || m_nCustomId != 0 || m_bFitting) return;
  IControl* child = ControlById(m_nChildId);
  if (child == nullptr) return;
  RECT rect{};
  child->GetRect(&rect, 0);
  SizeToContent(rect.right - rect.left, rect.bottom - rect.top);
}

void TTooltip::SizeToContent(int width, int height) {
  if (Owner() == nullptr || GetControlID() == 0) return;
  // The margins are added in 64 bits so that a huge content size cannot overflow before it is
  // clamped. The minimum applies to the sum: content 100 wide with margins of 4 and 4 gives 108,
  // which a MinWidth of 120 raises to 120.
  const int fullWidth = std::max(ClampToInt(static_cast<long long>(width) + m_margins.left + m_margins.right), m_nMinWidth);
  const int fullHeight = std::max(ClampToInt(static_cast<long long>(height) + m_margins.top + m_margins.bottom), m_nMinHeight);
  RECT own{};
  GetRect(&own, 0);
  const RECT sized{own.left, own.top, own.left + fullWidth, own.top + fullHeight};
  // An unchanged size ends here, without another round of rectangle changes.
  if (plat::EqualRect(&own, &sized) != 0) return;
  // OnRectChanging calls Fit, so the flag keeps a rectangle change caused by this SetRect from
  // starting a second fit inside the first.
  m_bFitting = true;
  Owner()->SetRect(&sized);
  m_bFitting = false;
}

// Lays the rich text child out inside the margins of the new rectangle. A null rectangle gives the
// child an empty one.
void TTooltip::OnRectChanging(const RECT* newRect) {
  StandardControlCore::OnRectChanging(newRect);
  IControl* child = ControlById(m_nChildId);
  if (child == nullptr) return;
  const ComponentCallGuard guard(this);
  RECT content{};
  if (newRect != nullptr) {
    content = RECT{m_margins.left, m_margins.top, (newRect->right - newRect->left) - m_margins.right,
                   (newRect->bottom - newRect->top) - m_margins.bottom};
  }
  child->SetRect(&content);
  // Fit reads the child's rectangle back, so if the child settled on a size other than the one
  // just given, the tooltip follows it.
  if (!Ended() && m_bAutoSize != 0) Fit();
}

// ---------------------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------------------

POINT TTooltip::LastMousePoint() {
  POINT point{};
  if (UILib() != nullptr) UILib()->GetCursorScreenPos(&point);
  return point;
}

POINT TTooltip::ScreenToParent(POINT point) {
  const int parentId = GetParentId();
  // Without a parent or a control manager the point stays in screen coordinates.
  if (ControlManager() != nullptr && parentId != 0) ControlManager()->ScreenToControl(parentId, &point);
  return point;
}

void TTooltip::MoveTo(POINT point) {
  if (Owner() == nullptr || GetControlID() == 0) return;
  RECT own{};
  GetRect(&own, 0);
  // A host's point may lie anywhere in the int range: it is held as a layout's place is.
  const POINT at{ClampToLayout(point.x), ClampToLayout(point.y)};
  const RECT moved{at.x, at.y, SaturatedAdd(at.x, own.right - own.left), SaturatedAdd(at.y, own.bottom - own.top)};
  Owner()->SetRect(&moved);
}

// Works out the tip's top-left corner on the screen from the current control's rectangle, converts
// it for the parent, moves the tooltip and then reports the move.
void TTooltip::PlaceByTipPosition() {
  IControl* control = ControlById(m_nCurrentId);
  if (control == nullptr || Owner() == nullptr) return;
  const auto found = m_tips.find(m_nCurrentId);
  // A control with no entry in m_tips is served at the pointer.
  const int position = found != m_tips.end() ? found->second.position : kTipPositionDefault;
  RECT anchor{};
  control->GetRect(&anchor, TRUE);
  RECT own{};
  GetRect(&own, 0);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // For the two middle positions this is the height of the tip's top edge: a control from 100 to
  // 140 puts it at 120.
  const int middle = (anchor.top + anchor.bottom) / 2;
  POINT point{};
  switch (position) {
    case kTipPositionDefault: {
      const POINT mouse = LastMousePoint();
      point = POINT{mouse.x + kTipPointerOffset, mouse.y + kTipPointerOffset};
      break;
    }
    // The tip's bottom edge touches the control's top: a control at 100 and a tip 24 high give 76.
    case kTipPositionTop: point = POINT{anchor.left, anchor.top - height}; break;
    case kTipPositionBottom: point = POINT{anchor.left, anchor.bottom}; break;
    case kTipPositionRightMid: point = POINT{anchor.right, middle}; break;
    case kTipPositionLeftMid: point = POINT{anchor.left - width, middle}; break;
    default: break;
  }
  MoveTo(ScreenToParent(point));
  if (Ended()) return;
  CPropertySetHolder set;
  if (!set) return;
  // Copied once so that the property set and the script arguments name the same control.
  const int shownId = m_nCurrentId;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyToolTipAutoMoved));
  set->SetInt(kSetKeyTipControl, shownId);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(shownId)};
  FireEvent(kEventKeyToolTipAutoMoved, set.Get(), kHandlerToolTipAutoMoved, L"oii", args, std::size(args));
}

// Chooses a place in screen coordinates first, then converts it to the parent's and corrects a
// windowless tip there.
void TTooltip::PlaceNearPointer() {
  if (Owner() == nullptr || GetControlID() == 0) return;
  const bool ownWindow = GetOwnWindow() != nullptr;
  // 1. The area the tip should stay in.
  RECT area{};
  const int parentId = GetParentId();
  if (ownWindow) {
    // This is the primary monitor's work area, which leaves out the taskbar.
    plat::SystemParametersInfoW(plat::SPI_GETWORKAREA, 0, &area, 0);
  } else if (parentId != 0 && ControlManager() != nullptr) {
    ControlManager()->GetControlScreenRect(parentId, &area);
  }
  // 2..3. Where it is now; it stays when it lies inside and does not cover the pointer.
  RECT own{};
  GetRect(&own, TRUE);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  const POINT mouse = LastMousePoint();
  // PtInRect leaves out the right and bottom edges, so a pointer exactly on one of those does not
  // count as covered.
  if (IsInside(own, area) && plat::PtInRect(&own, mouse) == 0) return;
  // 4..5. Below the cursor, else above it, else beside it in the middle of the area.
  const int cursorWidth = plat::GetSystemMetrics(plat::SM_CXCURSOR);
  const int cursorHeight = plat::GetSystemMetrics(plat::SM_CYCURSOR);
  POINT point{};
  // With the area ending at 1040, the pointer at 1000, a cursor 32 high and a tip 60 high, 1092 is
  // too low; the next branch then puts the top at 940.
  if (mouse.y + cursorHeight + height <= area.bottom) {
    const RECT below{mouse.x, mouse.y + cursorHeight, mouse.x + width, mouse.y + cursorHeight + height};
    // A tip that would cross the right edge is set flush with it: an area ending at 1920 and a
    // width of 200 give 1720.
    point = POINT{IsInside(below, area) ? mouse.x : area.right - width, mouse.y + cursorHeight};
  } else if (mouse.y - height >= area.top) {
    const RECT above{mouse.x, mouse.y - height, mouse.x + width, mouse.y};
    point = POINT{IsInside(above, area) ? mouse.x : area.right - width, mouse.y - height};
  } else {
    const int middle = area.top + ((area.bottom - area.top) - height) / 2;
    const RECT beside{mouse.x + cursorWidth, middle, mouse.x + cursorWidth + width, middle + height};
    // If the right side does not fit, the tip's right edge goes to the pointer instead.
    point = POINT{IsInside(beside, area) ? mouse.x + cursorWidth : mouse.x - width, middle};
  }
  // 6. Into the parent's coordinates.
  point = ScreenToParent(point);
  RECT placed{point.x, point.y, point.x + width, point.y + height};
  // 7..8. A windowless tip is kept inside its window (at most one edge correction, the
  // vertical one first); a tip with its own window was placed inside the work area above.
  if (!ownWindow) {
    RECT bounds{};
    const int windowed = ControlManager() != nullptr ? ControlManager()->FindWindowedAncestor(GetControlID()) : 0;
    const int boundsId = windowed != 0 ? windowed : kTooltipRootId;
    if (IControl* holder = ControlById(boundsId)) {
      RECT rect{};
      holder->GetRect(&rect, FALSE);
      // The holder's client area in the tooltip's parent's coordinates.
      POINT origin{};
      // Maps the holder's (0, 0) into the parent's coordinates; when the parent is the holder
      // itself, the origin stays (0, 0).
      if (NodeTree() != nullptr && parentId != 0 && parentId != boundsId) NodeTree()->MapPoint(boundsId, parentId, &origin);
      bounds = RECT{origin.x, origin.y, origin.x + (rect.right - rect.left), origin.y + (rect.bottom - rect.top)};
    }
    if (placed.top < 0 && placed.bottom > 0) {
      plat::OffsetRect(&placed, 0, -placed.top);
    } else if (placed.top > 0 && placed.bottom > bounds.bottom) {
      // A tip from 580 to 640 with the bounds ending at 600 moves up by 40, to 540 to 600.
      plat::OffsetRect(&placed, 0, bounds.bottom - placed.bottom);
    } else if (placed.left < 0 && placed.right > 0) {
      plat::OffsetRect(&placed, -placed.left, 0);
    } else if (placed.left > 0 && placed.right > bounds.right) {
      plat::OffsetRect(&placed, bounds.right - placed.right, 0);
    }
  }
  // 9.
  Owner()->SetRect(&placed);
}

}  // namespace Orvic
