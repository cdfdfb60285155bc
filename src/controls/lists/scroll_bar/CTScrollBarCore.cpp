/*
 * Runs a scroll bar assembled from child controls: two line buttons, two optional jump buttons,
 * the thumb and the channel on either side of it. Calls, wheel turns, clicks and drags all end in
 * m_info, whose position is then turned into part rectangles and announced by a position event.
 * LayoutSized places the buttons before it measures the channel, and m_rects keeps the results in
 * bar coordinates for hit tests, drawing and dragging. A held button or channel repeats through
 * the scene's UI clock, so the clock listener has to come off before the clock changes or the bar
 * goes away.
 */
#include "controls/lists/scroll_bar/CTScrollBarCore.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IControlManager.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IScene.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// A signed 16-bit half of a message parameter.
int ScrollBarLowWord(std::uintptr_t value) { return static_cast<std::int16_t>(value & 0xFFFFu); }
// The sign matters: a wheel word of 0xFF88 must read as -120, and a captured mouse left of or
// above a part gives negative coordinates.
int ScrollBarHighWord(std::uintptr_t value) { return static_cast<std::int16_t>((value >> 16) & 0xFFFFu); }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

CTScrollBarCore::CTScrollBarCore() : m_pPartImages(new ScrollBarPartImages()) {}

// The clock holds the address of m_clockSink, a member, so it must be taken off before the member
// dies. After Uninit this finds nothing left to remove.
CTScrollBarCore::~CTScrollBarCore() { StopRepeat(); }

// The repeat stops while the clock pointer is still there to unregister from; the pointer is
// cleared next, so that a later StopRepeat cannot reach the clock. The hooks come off each
// existing part by id, because UILib was given the address of a member. The base release goes
// last, since the steps before it still use UILib.
void CTScrollBarCore::Uninit() {
  StopRepeat();
  m_pUIClock = nullptr;
  if (UILib() != nullptr) {
    for (const int id : m_partIds) {
      if (id != 0) UILib()->RemoveHook(id, &m_partHook);
    }
  }
  m_pPartImages.reset();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// IScrollBar
// ---------------------------------------------------------------------------------------

int CTScrollBarCore::SetMinThumbLength(int, int, int, int length) {
  // Just stored, nothing is placed again here: the new length shows at the next layout. The other
  // three parameters are ignored.
  m_nMinThumbLength = length;
  return length;
}

// Takes 64 bits so that callers can add a step or a page to a position near the 32-bit limit
// without overflow. The maximum is applied first, so the minimum wins if the two ever cross.
int CTScrollBarCore::ClampToRange(std::int64_t position) const {
  position = std::min<std::int64_t>(position, m_info.nMax);
  return static_cast<int>(std::max<std::int64_t>(position, m_info.nMin));
}

// Works on a disabled bar too, unlike ScrollToStart, ScrollToEnd and ScrollBy, which answer 0
// then. The position event fires even if the clamped position equals the old one.
int CTScrollBarCore::SetPos(int position, int) {
  m_info.nPos = ClampToRange(position);
  UpdatePosition();
  return 1;
}

// Turns lengths into a range counted in units, both range and offset rounded up so that the last
// partial unit can be reached. Content 1000, view 300, unit 20 and offset 50 give nMax 719 / 20 =
// 35, nPage 15 and position 69 / 20 = 3.
int CTScrollBarCore::SetScrollRange(int contentLength, int viewLength, int unit, int offset, int) {
  if (contentLength < 0 || viewLength < 1 || unit < 1 || offset < 0 || contentLength < viewLength ||
      viewLength < unit) {
    // Lengths that don't fit together keep the old range and go to position 0, clamped to that
    // range. Content shorter than the view also sets the page to 1, which silences FirePosChange
    // and makes a stretching thumb fill its channel.
    if (contentLength < viewLength) m_info.nPage = 1;
    return SetPos(0, 0);
  }
  // Resets the minimum to 0 as well, so a range set earlier through SetScrollInfo leaves nothing
  // behind.
  m_info = SCROLLINFO{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
  // Rounded up in 64 bits: lengths near the 32-bit limit would overflow the sum.
  const std::int64_t wideUnit = unit;
  m_info.nMax = static_cast<int>((std::int64_t{contentLength} - viewLength + wideUnit - 1) / wideUnit);
  m_info.nPage = static_cast<UINT>(viewLength / unit);
  return SetPos(static_cast<int>((std::int64_t{offset} + wideUnit - 1) / wideUnit), 0);
}

void CTScrollBarCore::SetScrollInfo(const SCROLLINFO* info, int) {
  if (info == nullptr) return;
  // The range is taken only if the caller's nPos lies in it, the maximum excluded, even when the
  // position flag is not set: 0 to 10 with nPos 10 is ignored and the old range stays.
  if ((info->fMask & kScrollInfoRange) != 0 && info->nMax > info->nMin && info->nMin <= info->nPos &&
      info->nPos < info->nMax) {
    m_info.nMin = info->nMin;
    m_info.nMax = info->nMax;
  }
  // Follows the range, so the position is clamped to the new limits. The event it fires is still
  // decided by the page held before this call, as the page is stored afterwards.
  if ((info->fMask & kScrollInfoPos) != 0) SetPos(info->nPos, 0);
  if ((info->fMask & kScrollInfoPage) != 0 && info->nPage != 0) m_info.nPage = info->nPage;
  // SetPos has laid out with the old page, and without the position flag nothing has been laid out
  // yet; the thumb's length depends on both range and page.
  Layout();
}

void CTScrollBarCore::GetScrollInfo(SCROLLINFO* out) {
  if (out != nullptr) *out = m_info;
}

// Scaled by m_nPosFactor, whereas the position event and GetScrollInfo hand out the unscaled nPos.
int CTScrollBarCore::GetPos() { return m_info.nPos * m_nPosFactor; }

int CTScrollBarCore::GetThickness() {
  RECT rect{};
  GetRect(&rect, 0);
  return m_bHorizontal ? rect.bottom - rect.top : rect.right - rect.left;
}

int CTScrollBarCore::ScrollToStart() {
  if (IsDisabled() != 0) return 0;
  m_info.nPos = m_info.nMin;
  UpdatePosition();
  return 1;
}

int CTScrollBarCore::ScrollToEnd() {
  if (IsDisabled() != 0) return 0;
  m_info.nPos = m_info.nMax;
  UpdatePosition();
  return 1;
}

int CTScrollBarCore::ScrollBy(int delta) {
  if (IsDisabled() != 0) return 0;
  m_info.nPos = ClampToRange(std::int64_t{m_info.nPos} + delta);
  UpdatePosition();
  return 1;
}

// The common end of a position change: the parts are placed before the event fires, so a handler
// that looks at the bar finds it already at the new position. Callers must have clamped nPos
// beforehand, since nothing here checks it.
void CTScrollBarCore::UpdatePosition() {
  BeginUpdate();
  Layout();
  FirePosChange();
  EndUpdate();
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

void CTScrollBarCore::FirePosChange() {
  // A page of 0 or 1 counts as nothing to scroll: the layout still runs but listeners hear
  // nothing.
  if (m_info.nPage <= 1) return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  // Receivers get the address of the bar's own SCROLLINFO, not a snapshot: it shows later changes
  // and must not be kept beyond the bar's life.
  const auto address = reinterpret_cast<std::uintptr_t>(&m_info);
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySBThumbPosChange));
  set->SetInt(kSBEventKeyHorizontal, m_bHorizontal ? 1 : 0);
  set->SetDWord(kSBEventKeyScrollInfo, static_cast<DWORD_PTR>(address));
  set->SetInt(kSBEventKeyMaximum, m_info.nMax);
  set->SetInt(kSBEventKeyPosition, m_info.nPos);
  // The order and number of these arguments must match the format string passed below, one letter
  // for each: an object, then five integers.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(m_bHorizontal ? 1 : 0), ScriptArg::Int(static_cast<std::int64_t>(address)),
                            ScriptArg::Int(m_info.nPos),           ScriptArg::Int(m_info.nMax)};
  FireEvent(kEventKeySBThumbPosChange, set.Get(), kHandlerSBThumbPosChange, L"oiiiii", args, std::size(args));
}

void CTScrollBarCore::FireMouseLease(WPARAM wParam, LPARAM lParam) {
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySBMouseLease));
  set->SetDWord(kSBEventKeyLeaveParam, static_cast<DWORD_PTR>(wParam));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(static_cast<std::int64_t>(wParam)), ScriptArg::Int(lParam)};
  FireEvent(kEventKeySBMouseLease, set.Get(), kHandlerSBMouseLease, L"oiii", args, std::size(args));
}

// ---------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------

IControl* CTScrollBarCore::PartControl(ScrollBarPart part) const {
  // Parts are held by id and looked up at each use, so callers must expect null, both for a part
  // that was never made (id 0) and when there is no control manager.
  if (m_partIds[part] == 0 || ControlManager() == nullptr) return nullptr;
  return ControlManager()->GetControl(m_partIds[part]);
}

int CTScrollBarCore::AlongLength(const RECT& rect) const {
  return m_bHorizontal ? rect.right - rect.left : rect.bottom - rect.top;
}

int CTScrollBarCore::AcrossLength(const RECT& rect) const {
  return m_bHorizontal ? rect.bottom - rect.top : rect.right - rect.left;
}

// Lets the layout think in one axis: start 10, end 40, across 0 to 16 becomes {10, 0, 40, 16} on a
// horizontal bar and {0, 10, 16, 40} on a vertical one.
RECT CTScrollBarCore::AxisRect(int start, int end, int acrossStart, int acrossEnd) const {
  return m_bHorizontal ? RECT{start, acrossStart, end, acrossEnd} : RECT{acrossStart, start, acrossEnd, end};
}

// Read from the kept button rectangle, so it is right only after the line buttons have been placed
// for the current size.
int CTScrollBarCore::ChannelStart() const {
  const RECT& pre = m_rects[RectIndex(kPartPreButton)];
  return m_bHorizontal ? pre.right : pre.bottom;
}

int CTScrollBarCore::ChannelEnd() const {
  const RECT& next = m_rects[RectIndex(kPartNextButton)];
  return m_bHorizontal ? next.left : next.top;
}

bool CTScrollBarCore::IsButton(ScrollBarPart part) {
  return part == kPartPreButton || part == kPartNextButton || part == kPartToStartButton || part == kPartToEndButton;
}

void CTScrollBarCore::ApplyPartRect(ScrollBarPart part, const RECT& rect, bool shown) {
  IControl* control = PartControl(part);
  if (control == nullptr) return;
  RECT& kept = m_rects[RectIndex(part)];
  // An unchanged rectangle is not set again, except for the thumb, which is set each time.
  if (part == kPartThumb || !SameRect(kept, rect)) {
    control->SetRect(&rect);
    // The part's new place may reach handlers that end the bar with its page.
    if (Ended()) return;
    kept = rect;
    // A button that sizes itself to its image answers with its own size.
    if (IsButton(part)) control->GetRect(&kept, 0);
  }
  ShowPart(part, shown);
  // The grip's hit region is in the thumb's own coordinates, so it starts at 0, 0 and needs only
  // the thumb's new size.
  if (part == kPartThumb && m_regions && m_nGripRegion != 0) {
    RECT previous{};
    m_regions->SetRegionRect(&previous, m_nGripRegion, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
  }
}

void CTScrollBarCore::ShowPart(ScrollBarPart part, bool shown) {
  IControl* control = PartControl(part);
  if (control != nullptr && (control->IsVisible() != 0) != shown) control->Show(shown ? 1 : 0);
}

// Puts a button at one end of the axis, centred across it, and returns the length it really takes;
// a missing button takes 0, so its neighbour moves up to the edge. With fromEnd, along is the far
// edge: for 200 and a length of 16 the start is 184, and if the button then answers 20 the second
// pass starts it at 180. Placed from the near edge, its start doesn't depend on its length and one
// pass is enough.
int CTScrollBarCore::PlaceButton(ScrollBarPart part, int along, int across, bool fromEnd) {
  IControl* control = PartControl(part);
  if (control == nullptr) return 0;
  RECT current{};
  control->GetRect(&current, 0);
  int length = AlongLength(current);
  const int thickness = AcrossLength(current);
  // A button that takes its image's size may answer with another length: placed once more.
  for (int pass = 0; pass < 2; ++pass) {
    const int start = fromEnd ? along - length : along;
    const int acrossStart = (across - thickness) / 2;
    ApplyPartRect(part, AxisRect(start, start + length, acrossStart, acrossStart + thickness), true);
    const int placed = AlongLength(m_rects[RectIndex(part)]);
    if (placed == length || !fromEnd) break;
    length = placed;
  }
  return AlongLength(m_rects[RectIndex(part)]);
}

void CTScrollBarCore::Layout() {
  RECT rect{};
  GetRect(&rect, 0);
  LayoutSized(rect.right - rect.left, rect.bottom - rect.top);
}

// Lays out for the rectangle handed in, not for the one GetRect answers, which is what Layout
// uses.
void CTScrollBarCore::OnRectChanging(const RECT* newRect) {
  if (newRect != nullptr) LayoutSized(newRect->right - newRect->left, newRect->bottom - newRect->top);
}

void CTScrollBarCore::LayoutSized(int width, int height) {
  // An empty range leaves the parts where they were. It must also stop here because the thumb's
  // travel is divided by the range below.
  if (ElementHost() == nullptr || !m_grip || m_info.nMax == m_info.nMin) return;
  for (const ScrollBarPart part : {kPartPreButton, kPartNextButton, kPartThumb, kPartSlippedChannel, kPartUnslippedChannel}) {
    if (PartControl(part) == nullptr) return;
  }
  ElementHostUpdate update(ElementHost());
  const int along = m_bHorizontal ? width : height;
  const int across = m_bHorizontal ? height : width;
  // The jump buttons go first at each end, as the line buttons sit directly inside them.
  const int startLength = PlaceButton(kPartToStartButton, 0, across, false);
  PlaceButton(kPartPreButton, startLength, across, false);
  const int endLength = PlaceButton(kPartToEndButton, along, across, true);
  PlaceButton(kPartNextButton, along - endLength, across, true);

  const int channelStart = ChannelStart();
  const int channelEnd = ChannelEnd();
  const int channel = channelEnd - channelStart;
  // The range spans up to the whole 32-bit span and the products below reach far beyond it:
  // all of it is worked out in 64 bits.
  const std::int64_t range = std::int64_t{m_info.nMax} - m_info.nMin;
  // With no room for the shortest thumb, the thumb and the channel before it are hidden and the
  // channel after it takes the whole length, centre staying at channelStart.
  m_bThumbShown = channel > m_nMinThumbLength;
  int centre = channelStart;
  if (m_bThumbShown) {
    int thumb = m_nMinThumbLength;
    if (m_bThumbStretch) {
      // The thumb's share of the channel is page / (page + range). With a channel from 16 to 184
      // (168 long), page 15 and range 35, the length is 15 * 168 / 50 = 50.
      const std::uint64_t share = std::uint64_t{m_info.nPage} + static_cast<std::uint64_t>(range);
      if (m_info.nPage == 1 || share == 0) {
        thumb = channel;
      } else {
        thumb = static_cast<int>(std::uint64_t{m_info.nPage} * static_cast<std::uint32_t>(channel) / share);
      }
      thumb = std::max(thumb, m_nMinThumbLength);
    }
    // The thumb can travel only the channel less its own length. Continuing those numbers,
    // position 7 gives 118 * 7 / 35 = 23, so the thumb starts at 39.
    const std::int64_t travelled = std::int64_t{channel - thumb} * (std::int64_t{m_info.nPos} - m_info.nMin) / range;
    const int start = channelStart + static_cast<int>(travelled);
    ApplyPartRect(kPartThumb, AxisRect(start, start + thumb, 0, across), true);
    // The two channel parts meet beneath the middle of the thumb, here at 64, which leaves no gap
    // behind it.
    centre = (start + start + thumb) / 2;
  } else {
    ShowPart(kPartThumb, false);
  }
  if (channel < 1) {
    ShowPart(kPartUnslippedChannel, false);
  } else {
    ApplyPartRect(kPartUnslippedChannel, AxisRect(centre, channelEnd, 0, across), true);
  }
  if (m_bThumbShown) {
    ApplyPartRect(kPartSlippedChannel, AxisRect(channelStart, centre, 0, across), true);
  } else {
    ShowPart(kPartSlippedChannel, false);
  }
  PlaceGrip();
}

// The grip is an element, not a part control, so it has to be moved after each thumb placement. It
// shows only on a visible thumb at least as long as the grip itself.
void CTScrollBarCore::PlaceGrip() {
  if (!m_grip) return;
  IVisualElement* grip = m_grip.Get();
  const RECT& thumb = m_rects[RectIndex(kPartThumb)];
  const int gripWidth = grip->GetWidth();
  const int gripHeight = grip->GetHeight();
  const int gripAlong = m_bHorizontal ? gripWidth : gripHeight;
  if (m_bThumbShown && AlongLength(thumb) >= gripAlong) {
    grip->SetVisible(1);
    MoveElement(grip, (thumb.left + thumb.right - gripWidth) / 2, (thumb.top + thumb.bottom - gripHeight) / 2, 1, 1);
    InvalidateElement(grip);
  } else if (grip->IsShown() != 0) {
    // Invalidated before it is hidden, while the element still counts as shown.
    InvalidateElement(grip);
    grip->SetVisible(0);
  }
}

// ---------------------------------------------------------------------------------------
// Drawing and the scene
// ---------------------------------------------------------------------------------------

void CTScrollBarCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr || !m_grip) return;
  // Without these five parts nothing is drawn; the two jump buttons may be missing and are skipped
  // below.
  for (const ScrollBarPart part : {kPartPreButton, kPartNextButton, kPartSlippedChannel, kPartUnslippedChannel, kPartThumb}) {
    if (PartControl(part) == nullptr) return;
  }
  // The order is the stacking: the thumb must follow the channel parts, which run on beneath it,
  // and the grip comes after the thumb.
  for (const ScrollBarPart part : {kPartPreButton, kPartNextButton, kPartSlippedChannel, kPartUnslippedChannel,
                                   kPartToStartButton, kPartToEndButton, kPartThumb}) {
    IControl* control = PartControl(part);
    if (control == nullptr) continue;
    const RECT& rect = m_rects[RectIndex(part)];
    control->Draw(target, x + rect.left, y + rect.top);
  }
  const RECT& thumb = m_rects[RectIndex(kPartThumb)];
  IVisualElement* grip = m_grip.Get();
  grip->DrawDirty(target, x + (thumb.left + thumb.right - grip->GetWidth()) / 2,
                  y + (thumb.top + thumb.bottom - grip->GetHeight()) / 2);
}

void CTScrollBarCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr || !m_grip) return;
  // May be called repeatedly; the grip goes into the scene once, until RemoveAllElements clears
  // the flag.
  if (m_bGripPlaced) return;
  InsertElement(m_grip.Get(), rect, &ClipRect(), 0, 0, 1);
  m_bGripPlaced = true;
  // Registered once and kept across RemoveAllElements. A failed registration leaves 0, so the next
  // insertion of the grip tries again.
  if (m_regions && m_nGripRegion == 0) {
    const RECT& thumb = m_rects[RectIndex(kPartThumb)];
    void* const tags[] = {m_grip.Get()};
    IHitRegionState* const listeners[] = {&m_gripState};
    const int region = m_regions->AddRegion(0, 0, thumb.right - thumb.left, thumb.bottom - thumb.top, tags, listeners, 1);
    m_nGripRegion = region > 0 ? region : 0;
  }
  PlaceGrip();
}

void CTScrollBarCore::RemoveAllElements() {
  StandardControlCore::RemoveAllElements();
  // Lets the next SetBackgroundRect insert the grip again.
  m_bGripPlaced = false;
}

// The repeat must stop first: its listener has to be removed from the clock it was added to, not
// from the new scene's.
void CTScrollBarCore::OnSceneChanging(IScene* scene) {
  StopRepeat();
  m_pUIClock = scene != nullptr ? scene->GetUIClock() : nullptr;
}

void CTScrollBarCore::ApplyBackground3DMode() {
  StandardControlCore::ApplyBackground3DMode();
  if (m_grip) m_grip->Set3DMode(Mode3D());
}

// ---------------------------------------------------------------------------------------
// Messages and part events
// ---------------------------------------------------------------------------------------

BOOL CTScrollBarCore::HandleMessage(const Orvic::ControlMessage& message) {
  switch (message.message) {
    case plat::WM_CREATE:
      CreateParts();
      break;
    case plat::WM_ENABLE:
      // A part's enable handlers may end the bar with its page: its parts are then the next page's.
      for (int part = 0; !Ended() && part < kScrollBarPartCount; ++part) {
        if (IControl* control = PartControl(static_cast<ScrollBarPart>(part))) control->Enable(message.wParam != 0 ? 1 : 0);
      }
      if (Ended()) break;
      if (m_grip) m_grip->SelectState(message.wParam != 0 ? kStateNormal : kScrollBarGripDisabled);
      break;
    case plat::WM_MOUSEWHEEL:
      Wheel(message.wParam);
      break;
    default:
      break;
  }
  return 0;
}

// Answers kScrollBarPartCount for an id that is no part of the bar. Id 0 is refused explicitly
// because parts that don't exist hold 0 too.
ScrollBarPart CTScrollBarCore::PartOf(int controlId) const {
  for (int part = 0; part < kScrollBarPartCount; ++part) {
    if (controlId != 0 && m_partIds[part] == controlId) return static_cast<ScrollBarPart>(part);
  }
  return kScrollBarPartCount;
}

// Turns the mouse messages of the parts into scrolling. Coordinates arrive relative to the part,
// not to the bar.
void CTScrollBarCore::OnPartEvent(int partId, IPropertySet* set) {
  if (set == nullptr || set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeyMessage)) return;
  const ScrollBarPart part = PartOf(partId);
  if (part == kScrollBarPartCount) return;
  const ControlMessage message = ControlMessage::Read(set);
  const auto lParam = static_cast<std::uintptr_t>(message.lParam);
  const int x = ScrollBarLowWord(lParam);
  const int y = ScrollBarHighWord(lParam);
  // A quick second press can arrive as a double click instead of a button down, so both count as a
  // press.
  const bool down = message.message == plat::WM_LBUTTONDOWN || message.message == plat::WM_LBUTTONDBLCLK;
  const bool up = message.message == plat::WM_LBUTTONUP;
  if (message.message == plat::WM_MOUSELEAVE) {
    POINT cursor{};
    RECT bar{};
    if (UILib() != nullptr) UILib()->GetCursorScreenPos(&cursor);
    GetRect(&bar, 1);
    // Moving from one part to another also sends a leave, so the bar reports it only when the
    // cursor is outside the whole bar, right and bottom edges excluded, or when wParam is 0.
    const bool outside = cursor.x < bar.left || cursor.x >= bar.right || cursor.y < bar.top || cursor.y >= bar.bottom;
    if (outside || message.wParam == 0) FireMouseLease(message.wParam, message.lParam);
  }
  if (message.message == plat::WM_MOUSEWHEEL && part != kPartToStartButton && part != kPartToEndButton) {
    Wheel(message.wParam);
  } else if (down) {
    switch (part) {
      case kPartPreButton: LineBack(partId, x, y); break;
      case kPartNextButton: LineForward(partId, x, y); break;
      case kPartSlippedChannel: PageBack(partId, x, y); break;
      case kPartUnslippedChannel: PageForward(partId, x, y); break;
      case kPartThumb:
        m_bDragging = true;
        m_ptPress = POINT{x, y};
        break;
      case kPartToStartButton: JumpTo(part, x, y, m_info.nMin); break;
      case kPartToEndButton: JumpTo(part, x, y, m_info.nMax); break;
      default: break;
    }
  } else if (up) {
    if (part == kPartPreButton || part == kPartNextButton) StopRepeat();
    if ((part == kPartSlippedChannel || part == kPartUnslippedChannel) && m_bThumbShown) StopRepeat();
    if (part == kPartThumb) m_bDragging = false;
  } else if (message.message == plat::WM_MOUSEMOVE && part == kPartThumb) {
    DragThumb(x, y);
  }
  if (part == kPartThumb && m_regions) m_regions->OnMouseMessage(message.message, message.wParam, message.lParam);
}

// ---------------------------------------------------------------------------------------
// Steps, repeat, wheel and drag
// ---------------------------------------------------------------------------------------

bool CTScrollBarCore::Inside(const RECT& rect, int x, int y) {
  // Tests a point relative to the rectangle's corner, borders excluded: in a width of 16, x from 1
  // to 15 is inside.
  return x > 0 && x < rect.right - rect.left && y > 0 && y < rect.bottom - rect.top;
}

void CTScrollBarCore::LineBack(int partId, int x, int y) {
  if (!Inside(m_rects[RectIndex(kPartPreButton)], x, y)) return;
  // Begun before the limit is checked, so a button held at the limit keeps repeating without
  // moving or firing. StepPart comes back through here on each repeat, which is what advances
  // StartRepeat from the first delay to the next.
  StartRepeat(partId);
  if (m_info.nPos <= m_info.nMin) return;
  --m_info.nPos;
  UpdatePosition();
}

void CTScrollBarCore::LineForward(int partId, int x, int y) {
  if (!Inside(m_rects[RectIndex(kPartNextButton)], x, y)) return;
  StartRepeat(partId);
  if (m_info.nPos >= m_info.nMax) return;
  ++m_info.nPos;
  UpdatePosition();
}

// Each repeat tests the cursor against the current channel part, which shrinks as the thumb
// approaches, so paging halts once the thumb's middle reaches the cursor. Unlike the line steps,
// it updates and fires at the limit too.
void CTScrollBarCore::PageBack(int partId, int x, int y) {
  if (!Inside(m_rects[RectIndex(kPartSlippedChannel)], x, y)) return;
  StartRepeat(partId);
  m_info.nPos = ClampToRange(std::int64_t{m_info.nPos} - m_info.nPage);
  UpdatePosition();
}

void CTScrollBarCore::PageForward(int partId, int x, int y) {
  // With the thumb hidden this part covers the whole channel and a press on it does nothing.
  if (!Inside(m_rects[RectIndex(kPartUnslippedChannel)], x, y) || !m_bThumbShown) return;
  StartRepeat(partId);
  m_info.nPos = ClampToRange(std::int64_t{m_info.nPos} + m_info.nPage);
  UpdatePosition();
}

void CTScrollBarCore::JumpTo(ScrollBarPart part, int x, int y, int position) {
  if (!Inside(m_rects[RectIndex(part)], x, y) || m_info.nPos == position) return;
  m_info.nPos = position;
  UpdatePosition();
}

void CTScrollBarCore::StepPart(int partId, int x, int y) {
  switch (PartOf(partId)) {
    case kPartPreButton: LineBack(partId, x, y); break;
    case kPartNextButton: LineForward(partId, x, y); break;
    case kPartSlippedChannel: PageBack(partId, x, y); break;
    case kPartUnslippedChannel: PageForward(partId, x, y); break;
    default: break;
  }
}

// Counts the stages of a hold: the press moves 0 to 1 and arms the first delay, the first repeated
// step moves 1 to 2 and sets the following delay, and from 2 on calls change nothing. The part's
// id goes to the clock as the listener's value.
void CTScrollBarCore::StartRepeat(int partId) {
  if (m_nRepeatCount == 0) {
    m_nRepeatThreshold = kScrollBarFirstRepeatMs;
    m_nElapsed = 0;
    if (m_pUIClock != nullptr) {
      m_pUIClock->AddListener(&m_clockSink, static_cast<std::uint32_t>(partId));
      m_bClockListening = true;
    }
    m_nRepeatCount = 1;
  } else if (m_nRepeatCount == 1) {
    if (m_pUIClock != nullptr) {
      m_pUIClock->RemoveListener(&m_clockSink);
      m_pUIClock->AddListener(&m_clockSink, static_cast<std::uint32_t>(partId));
      m_bClockListening = true;
    }
    m_nRepeatThreshold = kScrollBarNextRepeatMs;
    m_nRepeatCount = 2;
  }
}

void CTScrollBarCore::StopRepeat() {
  if (m_bClockListening && m_pUIClock != nullptr) m_pUIClock->RemoveListener(&m_clockSink);
  m_bClockListening = false;
  m_nRepeatCount = 0;
  m_nElapsed = 0;
}

// Adds up tick intervals until they exceed the threshold, then repeats the step of the held part.
// A clock that is gone or gives no positive interval counts as the default tick.
void CTScrollBarCore::OnRepeatTick(int partId) {
  const int interval = m_pUIClock != nullptr ? m_pUIClock->GetInterval() : 0;
  m_nElapsed += interval > 0 ? static_cast<std::uint32_t>(interval) : kScrollBarDefaultTickMs;
  if (m_nElapsed <= m_nRepeatThreshold) return;
  const ScrollBarPart part = PartOf(partId);
  if (part == kScrollBarPartCount) return;
  POINT cursor{};
  RECT bar{};
  if (UILib() != nullptr) UILib()->GetCursorScreenPos(&cursor);
  GetRect(&bar, 1);
  const RECT& rect = m_rects[RectIndex(part)];
  // The cursor is taken from screen to part coordinates, as StepPart expects the same kind of
  // point as a press. Off the part the step does nothing, but the repeat goes on and resumes when
  // the cursor returns.
  StepPart(partId, cursor.x - bar.left - rect.left, cursor.y - bar.top - rect.top);
  m_nElapsed = 0;
}

void CTScrollBarCore::Wheel(WPARAM wParam) {
  const int delta = ScrollBarHighWord(static_cast<std::uintptr_t>(wParam));
  // Clamped to the minimum first, then to the maximum.
  std::int64_t position = std::int64_t{m_info.nPos} + delta / kScrollBarWheelDivisor;
  position = std::max<std::int64_t>(position, m_info.nMin);
  m_info.nPos = static_cast<int>(std::min<std::int64_t>(position, m_info.nMax));
  UpdatePosition();
}

// Moves the thumb by the distance between the cursor and the press point, both relative to the
// thumb, then derives the position from where it lands. Both exits must close the update opened
// here.
void CTScrollBarCore::DragThumb(int x, int y) {
  if (!m_bDragging) return;
  BeginUpdate();
  const RECT& thumbRect = m_rects[RectIndex(kPartThumb)];
  const RECT& slipped = m_rects[RectIndex(kPartSlippedChannel)];
  const int along = m_bHorizontal ? x : y;
  const int press = m_bHorizontal ? m_ptPress.x : m_ptPress.y;
  const int thumbStart = m_bHorizontal ? thumbRect.left : thumbRect.top;
  const int slippedStart = m_bHorizontal ? slipped.left : slipped.top;
  const int channelStart = ChannelStart();
  const int channelEnd = ChannelEnd();
  const int channel = channelEnd - channelStart;
  const int thumb = AlongLength(thumbRect);
  const int half = thumb / 2;
  // The thumb's new middle measured from the start of the channel, used to stop the thumb at
  // either end.
  const int centre = half - press + along + thumbStart - slippedStart;
  int start = thumbStart + along - press;
  if (centre < half) {
    start = channelStart;
  } else if (centre > channel - half) {
    start = channelEnd - thumb;
  }
  // A thumb that fills its channel has no room to move in: the position stays.
  if (start == thumbStart || channel - thumb <= 0) {
    EndUpdate();
    return;
  }
  // Reverses the layout's formula. With channel 16 to 184, thumb 50 at 39, press at 10 and cursor
  // at 33, start is 62, share 46 / 118, and a range of 35 gives position 13, rounded down.
  const double share = static_cast<double>(start - channelStart) / static_cast<double>(channel - thumb);
  const double range = static_cast<double>(std::int64_t{m_info.nMax} - m_info.nMin);
  m_info.nPos = static_cast<int>(static_cast<std::int64_t>(share * range) + m_info.nMin);
  if (m_bThumbStretch) {
    // Places the thumb by its whole position, so it snaps: position 13 puts it at 59 rather than
    // at the dragged 62.
    Layout();
  } else {
    RECT rect{};
    GetRect(&rect, 0);
    const int across = m_bHorizontal ? rect.bottom - rect.top : rect.right - rect.left;
    // A thumb of fixed length stays exactly where it was dragged, between whole positions. Here
    // the channel parts end at its edges instead of meeting beneath its middle.
    const int end = start + m_nMinThumbLength;
    ApplyPartRect(kPartThumb, AxisRect(start, end, 0, across), true);
    ApplyPartRect(kPartUnslippedChannel, AxisRect(end, channelEnd, 0, across), true);
    ApplyPartRect(kPartSlippedChannel, AxisRect(channelStart, start, 0, across), true);
    m_bThumbShown = true;
    PlaceGrip();
  }
  FirePosChange();
  EndUpdate();
}

}  // namespace Orvic
