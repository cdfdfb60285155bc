// CTDialogCore: the 10-pixel size box of a windowless dialog. A press in one of its eight zones
// starts a resize; tracking zones (screen areas computed at the press) keep the size inside
// its limits, and Dock makes the docked side's edges and corners inert.
#include <algorithm>

#include "controls/basic/dialog/CTDialogCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"

namespace Orvic {

namespace {

// The width of the size box band along every edge.
constexpr int kBand = 10;

// The values index m_zones, m_trackingZones and the tables below, so their order must match. The
// corners have to come after the edges, because ResizeStep takes every zone from kTopLeft up as a
// corner.
enum Zone : int {
  kLeft = 0,
  kRight = 1,
  kTop = 2,
  kBottom = 3,
  kTopLeft = 4,
  kTopRight = 5,
  kBottomLeft = 6,
  kBottomRight = 7,
};

constexpr WORD kZoneCursors[CTDialogCore::kZoneCount] = {
    plat::kCursorIdSizeWe,   plat::kCursorIdSizeWe,   plat::kCursorIdSizeNs,   plat::kCursorIdSizeNs,
    plat::kCursorIdSizeNwse, plat::kCursorIdSizeNesw, plat::kCursorIdSizeNesw, plat::kCursorIdSizeNwse,
};

// The zones each Dock value leaves working; any other value leaves none.
struct DockZones {
  // Only the first count entries are meant; the rest are zero and would otherwise read as kLeft.
  int count;
  int zones[CTDialogCore::kZoneCount];
};
// Indexed by m_nDock. A dialog docked left, for example, loses zones 0, 4 and 6, the left edge and
// its two corners.
constexpr DockZones kDockZones[] = {
    {8, {0, 1, 2, 3, 4, 5, 6, 7}},  // ignore
    {5, {2, 3, 1, 5, 7}},           // left
    {5, {0, 2, 3, 4, 6}},           // right
    {5, {0, 1, 3, 6, 7}},           // top
    {5, {0, 1, 2, 4, 5}},           // bottom
    {3, {1, 3, 7}},                 // lefttop
    {3, {2, 1, 5}},                 // leftbottom
    {3, {0, 3, 6}},                 // righttop
    {3, {0, 2, 4}},                 // rightbottom
};

// The two edges a corner falls back to when only one size can still change.
constexpr int kCornerEdges[CTDialogCore::kZoneCount][2] = {
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {kLeft, kTop}, {kRight, kTop}, {kLeft, kBottom}, {kRight, kBottom},
};

// A corner belongs to two sides, so in these four tests it answers true twice, and ResizeStep
// moves both of its edges.
bool IsLeftSide(int zone) { return zone == kLeft || zone == kTopLeft || zone == kBottomLeft; }
bool IsRightSide(int zone) { return zone == kRight || zone == kTopRight || zone == kBottomRight; }
bool IsTopSide(int zone) { return zone == kTop || zone == kTopLeft || zone == kTopRight; }
bool IsBottomSide(int zone) { return zone == kBottom || zone == kBottomLeft || zone == kBottomRight; }

}  // namespace

// Lays the eight zones out in the dialog's own coordinates, in the order of Zone. For a 300 by 200
// dialog the right edge is (290, 10, 300, 190) and the bottom right corner (290, 190, 300, 200).
// Must run again after every change of size.
void CTDialogCore::ComputeZones() {
  const RECT rect = CurrentRect();
  const LONG w = rect.right - rect.left;
  const LONG h = rect.bottom - rect.top;
  m_zones = {RECT{0, kBand, kBand, h - kBand},     RECT{w - kBand, kBand, w, h - kBand},
             RECT{kBand, 0, w - kBand, kBand},     RECT{kBand, h - kBand, w - kBand, h},
             RECT{0, 0, kBand, kBand},             RECT{w - kBand, 0, w, kBand},
             RECT{0, h - kBand, kBand, h},         RECT{w - kBand, h - kBand, w, h}};
}

void CTDialogCore::RebuildAllowedZones() {
  m_allowedZones.clear();
  // The list is already empty at this point, so a value outside the table leaves no zone that can
  // resize.
  if (m_nDock < 0 || m_nDock >= static_cast<int>(std::size(kDockZones))) return;
  const DockZones& dock = kDockZones[m_nDock];
  m_allowedZones.assign(dock.zones, dock.zones + dock.count);
}

bool CTDialogCore::IsZoneAllowed(int zone) const {
  return std::find(m_allowedZones.begin(), m_allowedZones.end(), zone) != m_allowedZones.end();
}

// Returns -1 for a point outside the band. The first match wins, which matters only when the
// dialog is so small that opposite bands overlap.
int CTDialogCore::ZoneAt(POINT point) const {
  for (int zone = 0; zone < kZoneCount; ++zone)
    if (plat::PtInRect(&m_zones[static_cast<std::size_t>(zone)], point) != 0) return zone;
  return -1;
}

// Computes, in screen coordinates, where the cursor may be while it changes the size. The side
// opposite the pressed one stays fixed, so the areas hold for the whole drag. With the left side
// at 100, a minimum width of 200 and a maximum of 500, the right edge follows the cursor from x
// 300 up to, but not including, 600.
void CTDialogCore::ComputeTrackingZones() {
  RECT screen{};
  GetRect(&screen, 1);
  const LONG L = screen.left, T = screen.top, R = screen.right, B = screen.bottom;
  const LONG SW = m_screenSize.cx, SH = m_screenSize.cy;
  const LONG minW = m_nMinWidth, maxW = m_nMaxWidth, minH = m_nMinHeight, maxH = m_nMaxHeight;
  // Zones not set below stay empty rectangles, which PtInRect never matches.
  m_trackingZones = {};
  auto& z = m_trackingZones;
  switch (m_nPressZone) {
    case kLeft: z[kLeft] = RECT{R - maxW, 0, R - minW, SH}; break;
    case kRight: z[kRight] = RECT{L + minW, 0, L + maxW, SH}; break;
    case kTop: z[kTop] = RECT{0, B - maxH, SW, B - minH}; break;
    case kBottom: z[kBottom] = RECT{0, T + minH, SW, T + maxH}; break;
    case kTopLeft:
      z[kTopLeft] = RECT{R - maxW, B - maxH, R - minW, B - minH};
      // Below this line the height would fall under its minimum, so only the width still follows
      // the cursor; the top zone does the same for the width. The other corners mirror this. Past
      // a maximum there is no such area.
      z[kLeft] = RECT{R - maxW, B - minH, R - minW, SH};
      z[kTop] = RECT{R - minW, B - maxH, SW, B - minH};
      break;
    case kTopRight:
      z[kTopRight] = RECT{L + minW, B - maxH, L + maxW, B - minH};
      z[kRight] = RECT{L + minW, B - minH, L + maxW, SH};
      z[kTop] = RECT{0, B - maxH, L + minW, B - minH};
      break;
    case kBottomLeft:
      z[kBottomLeft] = RECT{R - maxW, T + minH, R - minW, T + maxH};
      z[kLeft] = RECT{R - maxW, 0, R - minW, T + minH};
      z[kBottom] = RECT{R - minW, T + minH, SW, T + maxH};
      break;
    case kBottomRight:
      z[kBottomRight] = RECT{L + minW, T + minH, L + maxW, T + maxH};
      z[kRight] = RECT{L + minW, 0, L + maxW, T + minH};
      z[kBottom] = RECT{0, T + minH, L + minW, T + maxH};
      break;
    default: break;
  }
}

// Starts a resize when the point lies in one of the zones. A zone ruled out by Dock is accepted
// here too; ResizeStep is what refuses to work on it.
BOOL CTDialogCore::BeginResize(POINT point) {
  if (m_bWindowed != 0 || m_bSizeBox == 0) return FALSE;
  m_nPressZone = ZoneAt(point);
  if (m_nPressZone < 0) return FALSE;
  ConfineCursor(point);
  Owner()->SetCapture();
  m_dragPoint = CursorPos();
  m_nResizeZone = m_nPressZone;
  // Depends on m_nPressZone, which must be set before.
  ComputeTrackingZones();
  return TRUE;
}

void CTDialogCore::ResizeStep() {
  if (m_bWindowed != 0 || m_bSizeBox == 0 || m_nPressZone < 0 || !IsZoneAllowed(m_nPressZone)) return;
  const POINT cursor = CursorPos();
  // Reached once the cursor has left the area of the zone in use. The choice starts from the
  // pressed zone, so a corner that fell back to one edge becomes a corner again when the cursor
  // returns to its area.
  if (m_bTracking == 0) {
    // Pick the zone again: a corner that can no longer change both sizes works on one edge.
    int zone = m_nPressZone;
    if (zone >= kTopLeft && plat::PtInRect(&m_trackingZones[static_cast<std::size_t>(zone)], cursor) == 0) {
      zone = -1;
      for (int edge : kCornerEdges[m_nPressZone]) {
        if (plat::PtInRect(&m_trackingZones[static_cast<std::size_t>(edge)], cursor) != 0) {
          zone = edge;
          break;
        }
      }
      // The cursor is outside all three areas of the corner, so the size stays as it is until it
      // comes back.
      if (zone < 0) return;
    }
    if (zone != m_nResizeZone) {
      m_nResizeZone = zone;
      // Restarting the measure here keeps the distance covered outside the new zone from being
      // applied as one jump.
      m_dragPoint = cursor;
    }
  }
  if (m_nResizeZone < 0 || plat::PtInRect(&m_trackingZones[static_cast<std::size_t>(m_nResizeZone)], cursor) == 0) {
    m_bTracking = 0;
    return;
  }
  m_bTracking = 1;
  const int dx = cursor.x - m_dragPoint.x;
  const int dy = cursor.y - m_dragPoint.y;
  m_dragPoint = cursor;
  RECT rect = CurrentRect();
  const int zone = m_nResizeZone;
  if (IsLeftSide(zone)) rect.left += dx;
  if (IsRightSide(zone)) rect.right += dx;
  if (IsTopSide(zone)) rect.top += dy;
  if (IsBottomSide(zone)) rect.bottom += dy;
  // The limits, each only when it is above 1.
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  // Each limit corrects only the dragged edge, and only when the movement goes towards the limit.
  // With a minimum of 200, a right edge at 310 and a left one at 100, a step of -20 gives a width
  // of 190, and the right edge is put back to 300.
  if (m_nMinWidth > 1 && width <= m_nMinWidth) {
    if (IsLeftSide(zone) && dx > 0) rect.left = rect.right - m_nMinWidth;
    if (IsRightSide(zone) && dx < 0) rect.right = rect.left + m_nMinWidth;
  }
  if (m_nMaxWidth > 1 && width >= m_nMaxWidth) {
    if (IsLeftSide(zone) && dx < 0) rect.left = rect.right - m_nMaxWidth;
    if (IsRightSide(zone) && dx > 0) rect.right = rect.left + m_nMaxWidth;
  }
  if (m_nMinHeight > 1 && height <= m_nMinHeight) {
    if (IsTopSide(zone) && dy > 0) rect.top = rect.bottom - m_nMinHeight;
    if (IsBottomSide(zone) && dy < 0) rect.bottom = rect.top + m_nMinHeight;
  }
  if (m_nMaxHeight > 1 && height >= m_nMaxHeight) {
    if (IsTopSide(zone) && dy < 0) rect.top = rect.bottom - m_nMaxHeight;
    if (IsBottomSide(zone) && dy > 0) rect.bottom = rect.top + m_nMaxHeight;
  }
  ApplyRect(rect);
  // The edges have moved, so the zones for the next press or cursor request have to move with
  // them.
  ComputeZones();
}

void CTDialogCore::EndResize() {
  m_nPressZone = -1;
  m_nResizeZone = -1;
  // Leaves tracking on, so the first step of the next resize works on the pressed zone without
  // choosing again.
  m_bTracking = 1;
}

bool CTDialogCore::RequestSizeCursor(POINT point) {
  if (m_bWindowed != 0 || m_bSizeBox == 0 || ControlManager() == nullptr) return false;
  const int zone = ZoneAt(point);
  if (zone < 0) return false;
  // Set before the dispatch, because OnSetCursor ignores a request that is not pending.
  m_bCursorPending = 1;
  LRESULT result = 0;
  ControlManager()->DispatchControlMessage(plat::WM_SETCURSOR, 0, kZoneCursors[zone], &result, GetControlID());
  // The dialog's own handler takes the request; one that did not leaves it pending.
  return m_bCursorPending == 0;
}

// Answers only a request RequestSizeCursor has raised and clears it, which is how that method
// learns that the cursor was set.
BOOL CTDialogCore::OnSetCursor(const Orvic::ControlMessage& message) {
  if (m_bWindowed != 0 || m_bCursorPending == 0) return 0;
  // The low word holds the cursor id RequestSizeCursor passed, not the hit-test code a
  // WM_SETCURSOR from the system carries there.
  const WORD cursorId = LOWORD(static_cast<std::uintptr_t>(message.lParam));
  plat::SetCursor(plat::LoadCursorW(nullptr, plat::MAKEINTRESOURCEW(cursorId)));
  m_bCursorPending = 0;
  return 1;
}

}  // namespace Orvic
