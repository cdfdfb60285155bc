/*
 * Keeps three parties in step: two bars, one content and, for each direction, an axis record with
 * lengths, step and offset. WM_CREATE builds and hooks the bars, and the end of a layout restore
 * attaches the content. After that, events arriving at OnHookEvent change the axis records,
 * Relayout carries the geometry to content and bars, and UpdateBars gives the bars their ranges. A
 * bar movement runs the other way, through OnBarMoved into the content. Bars and content are kept
 * as ids, 0 meaning none, and looked up again at each use. Handlers run along the way may end the
 * page, hence the Ended() tests between steps.
 */
#include "controls/lists/scroll_view/CTScrollViewCore.h"

#include <cstdint>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "controls/BoundedPropertyText.h"
#include "controls/lists/StateImageCopy.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "framework/cores/ValuePairEvent.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollBar.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// The message and library keys the view reads.
constexpr std::uint32_t kScrollViewLibraryHookId = static_cast<std::uint32_t>(-1);

// Reads "l,t,r,b", each number held to the layout limit; false for anything else.
bool ParseScrollViewRect(const wchar_t* text, RECT& out) {
  if (text == nullptr) return false;
  const std::wstring_view whole(text);
  int values[4] = {};
  std::size_t used = 0;
  // Four numbers must be found and the scan must use up the whole text: "1,2,3" fails on the
  // count, and text left over after a fourth number fails on the length. out is written after this
  // test, so a refused text leaves it as it was.
  if (ScanLayoutNumbers(whole, values, 4, &used) != 4 || used != whole.size()) return false;
  out = RECT{values[0], values[1], values[2], values[3]};
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The axes
// ---------------------------------------------------------------------------------------

RECT ScrollViewHAxis::BarRect(int width, int height) const {
  // With autoRect off the layout's own rectangle counts and the dock is ignored. Otherwise a view
  // of 200 x 100 with a thickness of 10 gives {0,90,200,100} at the end dock. Thickness() is 0
  // while the axis neither scrolls nor reserves space, which makes the strip flat.
  if (!autoRect) return explicitRect;
  const int f = Thickness();
  if (dock == kScrollViewDockStart) return RECT{0, 0, width, f};
  if (dock == kScrollViewDockEnd) return RECT{0, height - f, width, height};
  return RECT{};
}

// The same rule turned by a quarter: the strip runs the full height, and the thickness is taken
// from the width. Leaving room for the other bar is left to AdjustedBarRect.
RECT ScrollViewVAxis::BarRect(int width, int height) const {
  if (!autoRect) return explicitRect;
  const int f = Thickness();
  if (dock == kScrollViewDockStart) return RECT{0, 0, f, height};
  if (dock == kScrollViewDockEnd) return RECT{width - f, 0, width, height};
  return RECT{};
}

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

CTScrollViewCore::CTScrollViewCore() : m_pHAxis(new ScrollViewHAxis()), m_pVAxis(new ScrollViewVAxis()) {}

// Frees the members and removes no hooks. The hooks were registered with the address of m_hook, a
// member, so Uninit has to have taken them back before this runs.
CTScrollViewCore::~CTScrollViewCore() = default;

// The hooks go before the base teardown because DropHooks still needs UILib() and the stored ids.
void CTScrollViewCore::Uninit() {
  DropHooks();
  TControlImpl::Uninit();
}

// Can run at any stage of the view's life: ids still 0 are skipped, and m_bLibraryHooked tells
// whether the library hook is still registered, since AttachContent may have removed it already.
void CTScrollViewCore::DropHooks() {
  if (UILib() == nullptr) return;
  // Only the view's own hook goes: a host's hooks on the bars or the content stay.
  for (const int id : {m_pHAxis->barId, m_pVAxis->barId, m_nContentId}) {
    if (id != 0) UILib()->RemoveHook(id, &m_hook);
  }
  if (m_bLibraryHooked) UILib()->RemoveHook(static_cast<int>(kScrollViewLibraryHookId), &m_hook);
  m_bLibraryHooked = false;
}

// ---------------------------------------------------------------------------------------
// IScrollView
// ---------------------------------------------------------------------------------------

void CTScrollViewCore::Scroll(int dx, int dy) {
  // The sums are made in 64 bits so that a large delta cannot wrap round. A result outside
  // 0..INT32_MAX is dropped, not clamped, and the axes are judged separately: offset 30 with dx
  // -50 gives -20, so x stays at 30 while y may still change.
  const std::int64_t x = static_cast<std::int64_t>(m_pHAxis->offset) + dx;
  const std::int64_t y = static_cast<std::int64_t>(m_pVAxis->offset) + dy;
  if (x >= 0 && x <= INT32_MAX) m_pHAxis->offset = static_cast<int>(x);
  if (y >= 0 && y <= INT32_MAX) m_pVAxis->offset = static_cast<int>(y);
  UpdateBars();
}

RECT* CTScrollViewCore::GetViewRect(RECT* out) {
  // The answer is relative to the view's own corner: only the width and height of the client
  // rectangle go into ClientRectIn.
  if (out == nullptr) return nullptr;
  RECT own{};
  GetClientRect(&own);
  *out = ClientRectIn(own.right - own.left, own.bottom - own.top);
  return out;
}

IControl* CTScrollViewCore::GetHScrollBar() { return BarControl(*m_pHAxis); }
IControl* CTScrollViewCore::GetVScrollBar() { return BarControl(*m_pVAxis); }

// These six calls act on the bar, and OnBar answers 0 when there is none. The axis offset is not
// touched here; it follows when the bar reports its new position and the hook leads to OnBarMoved.
int CTScrollViewCore::HScrollToStart() { return OnBar(*m_pHAxis, &IScrollBar::ScrollToStart); }
int CTScrollViewCore::HScrollToEnd() { return OnBar(*m_pHAxis, &IScrollBar::ScrollToEnd); }
int CTScrollViewCore::HScrollBy(int delta) { return OnBar(*m_pHAxis, &IScrollBar::ScrollBy, delta); }
int CTScrollViewCore::VScrollToStart() { return OnBar(*m_pVAxis, &IScrollBar::ScrollToStart); }
int CTScrollViewCore::VScrollToEnd() { return OnBar(*m_pVAxis, &IScrollBar::ScrollToEnd); }
int CTScrollViewCore::VScrollBy(int delta) { return OnBar(*m_pVAxis, &IScrollBar::ScrollBy, delta); }

// Answers the bar's position, which counts steps, not the axis offset: with a step of 20, position
// 3 stands for offset 60 in OnBarMoved. The lookup is written out because Bar() is not const.
int CTScrollViewCore::GetVScrollPos() const {
  IControl* control =
      m_pVAxis->barId != 0 && ControlManager() != nullptr ? ControlManager()->GetControl(m_pVAxis->barId) : nullptr;
  // A null control, or one that is no IScrollBar, gives a null pointer here and so the answer 0.
  auto* bar = dynamic_cast<IScrollBar*>(control);
  return bar != nullptr ? bar->GetPos() : 0;
}

IControl* CTScrollViewCore::BarControl(const ScrollViewAxis& axis) {
  // The control is looked up by id on each call and no pointer is kept, so callers must be ready
  // for null even after a bar was created.
  if (axis.barId == 0 || ControlManager() == nullptr) return nullptr;
  return ControlManager()->GetControl(axis.barId);
}

IScrollBar* CTScrollViewCore::Bar(const ScrollViewAxis& axis) { return dynamic_cast<IScrollBar*>(BarControl(axis)); }

IScrollContent* CTScrollViewCore::Content() {
  // Null has three causes: no content attached yet, no core under that id, or a core that offers
  // no scroll content. Callers treat them alike and skip the content step.
  if (m_nContentId == 0) return nullptr;
  IControlCore* core = GetCoreOf(m_nContentId);
  return core != nullptr ? core->GetScrollContent() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

void CTScrollViewCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  RECT own{};
  GetClientRect(&own);
  for (ScrollViewAxis* axis : {m_pHAxis.get(), m_pVAxis.get()}) {
    IControl* bar = BarControl(*axis);
    // A bar that cannot scroll is left out even where its space is reserved, so that strip gets no
    // drawing from here.
    if (bar == nullptr || !axis->CanScroll()) continue;
    // The place is worked out anew from the current size, relative to the view, and then shifted
    // by x and y to the canvas position.
    const RECT place = AdjustedBarRect(*axis, own.right - own.left, own.bottom - own.top);
    bar->Draw(target, x + place.left, y + place.top);
  }
}

// ---------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------

RECT CTScrollViewCore::AdjustedBarRect(const ScrollViewAxis& axis, int width, int height) const {
  RECT rect = axis.BarRect(width, height);
  // An explicit rectangle is taken as it is, with no room made for the other bar.
  if (!axis.autoRect) return rect;
  // Shortens this bar by the other bar's thickness, so the corner where both would meet belongs to
  // neither. In a view of 200 x 100 with both thicknesses 10 and the horizontal bar at the bottom,
  // a vertical bar on the right turns {0,90,200,100} into {0,90,190,100}.
  if (axis.Orientation() == 1) {
    const ScrollViewAxis& other = *m_pVAxis;
    if (other.OccupiesSpace()) {
      // With the other bar at the start, both edges shift first and the far edge is then pulled
      // back: left 0 and right 200 become 10 and 210, then 10 and 200. The far end therefore stays
      // at the view's edge.
      if (other.dock == kScrollViewDockStart) {
        rect.left += other.thickness;
        rect.right += other.thickness;
      }
      rect.right -= other.thickness;
    }
  } else {
    const ScrollViewAxis& other = *m_pHAxis;
    if (other.OccupiesSpace()) {
      if (other.dock == kScrollViewDockStart) {
        rect.top += other.thickness;
        rect.bottom += other.thickness;
      }
      rect.bottom -= other.thickness;
    }
  }
  return rect;
}

// What is left for the content once the bars have taken their strips. A bar with an explicit
// rectangle takes nothing, as OccupiesSpace() needs autoRect; it lies over the content's area. A
// reserved strip is taken off at the end dock even while nothing scrolls, so the content keeps its
// width when the bar appears.
RECT CTScrollViewCore::ClientRectIn(int width, int height) const {
  const ScrollViewAxis& h = *m_pHAxis;
  const ScrollViewAxis& v = *m_pVAxis;
  RECT client{0, 0, width, height};
  if (v.barId != 0 && v.dock == kScrollViewDockStart && v.OccupiesSpace()) client.left = v.thickness;
  if (h.barId != 0 && h.dock != kScrollViewDockEnd && h.OccupiesSpace()) client.top = h.thickness;
  if (v.dock == kScrollViewDockEnd && v.OccupiesSpace()) client.right = width - v.thickness;
  if (h.dock == kScrollViewDockEnd && h.OccupiesSpace()) client.bottom = height - h.thickness;
  return client;
}

// ---------------------------------------------------------------------------------------
// Layout and bar updates
// ---------------------------------------------------------------------------------------

void CTScrollViewCore::Relayout() {
  // Uses the size the view has now; OnRectChanging goes straight to RelayoutSized with the size
  // that is coming.
  RECT own{};
  GetClientRect(&own);
  RelayoutSized(own.right - own.left, own.bottom - own.top);
}

void CTScrollViewCore::RelayoutSized(int width, int height) {
  if (GetControlID() == 0) return;
  const RECT client = ClientRectIn(width, height);
  // A view length below 1 counts as not set and falls back to the client size. A positive one is
  // kept through later layouts until the content or a property gives another. This has to precede
  // PlaceBar, whose CanScroll() compares the view length with the content length.
  if (m_pHAxis->viewLength < 1) m_pHAxis->viewLength = client.right - client.left;
  if (m_pVAxis->viewLength < 1) m_pVAxis->viewLength = client.bottom - client.top;
  // Each step below fires events whose handlers may end the page, the view with it: the ids it
  // keeps (its content, its bars) may be the next page's controls by then.
  if (IScrollContent* content = Content()) content->SetViewRect(&client);
  if (Ended()) return;
  // The content has its new rectangle by now, so a handler of this event finds it already in
  // place.
  FireClientChange(client.right - client.left, client.bottom - client.top);
  if (Ended()) return;
  PlaceBar(*m_pVAxis, width, height);
  if (Ended()) return;
  PlaceBar(*m_pHAxis, width, height);
}

void CTScrollViewCore::PlaceBar(ScrollViewAxis& axis, int width, int height) {
  if (!axis.hasBar) return;
  IControl* bar = BarControl(axis);
  if (bar == nullptr) return;
  const bool scroll = axis.CanScroll();
  // A bar about to be hidden keeps its old rectangle; it gets a fresh one the next time it can
  // scroll.
  if (scroll) {
    const RECT place = AdjustedBarRect(axis, width, height);
    bar->SetRect(&place);
    if (Ended()) return;
  }
  bar->Show(scroll ? 1 : 0);
  // The event marks a change, not each layout. CreateBars sets shown to true, so a new bar with
  // nothing to scroll reports its disappearance at the first layout.
  if (Ended() || axis.shown == scroll) return;
  axis.shown = scroll;
  if (!FireBarShown(axis, scroll)) return;
  // Without a bar the user could not bring back what was scrolled away, so the content returns to
  // its start on this axis.
  if (!scroll) {
    if (IScrollContent* content = Content()) {
      if (axis.Orientation() == 1)
        content->SetScrollX(0);
      else
        content->SetScrollY(0);
    }
  }
}

void CTScrollViewCore::UpdateBars() {
  // A bar's position handler may end the page (here, or in what ran before): the bars' ids may
  // be the next page's then.
  if (Ended()) return;
  UpdateBar(*m_pHAxis);
  if (Ended()) return;
  UpdateBar(*m_pVAxis);
}

void CTScrollViewCore::UpdateBar(ScrollViewAxis& axis) {
  IScrollBar* bar = Bar(axis);
  if (bar == nullptr) return;
  // Setting the range can make the bar report a position, and the flag makes OnBarMoved ignore it.
  // Positions count whole steps, so without the flag an offset of 25 with a step of 10 could come
  // back as 20 or 30.
  m_bUpdatingBars = 1;
  bar->SetScrollRange(axis.contentLength, axis.viewLength, axis.step, axis.offset, 1);
  m_bUpdatingBars = 0;
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

bool CTScrollViewCore::FireBarShown(const ScrollViewAxis& axis, bool shown) {
  CPropertySetHolder set;
  // Without a property set no event goes out, yet the answer still tells whether the view lives
  // on, which is what PlaceBar needs to know.
  if (set.Get() == nullptr) return !Ended();
  const std::uint32_t key = shown ? kEventKeySVScrollBarDisplay : kEventKeySVScrollBarDisappear;
  const int handler = shown ? kHandlerSVScrollBarDisplay : kHandlerSVScrollBarDisappear;
  set->SetInt(kSetKeyEventKey, static_cast<int>(key));
  set->SetInt(kSBEventKeyHorizontal, axis.Orientation());
  // The format string "oii" has one letter per argument, o for the object and i for an integer;
  // the two must be changed together.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(axis.Orientation())};
  FireEvent(key, set.Get(), handler, L"oii", args, std::size(args));
  return !Ended();
}

void CTScrollViewCore::FireClientChange(int width, int height) {
  // Each view remembers what it reported last; its first client size is always reported.
  if (m_bClientReported && width == m_nReportedWidth && height == m_nReportedHeight) return;
  // The size is stored before the event fires, so a handler that causes another layout of the same
  // size does not set off the report again.
  m_bClientReported = true;
  m_nReportedWidth = width;
  m_nReportedHeight = height;
  if (!FireValuePairEvent(*this, kEventKeySVClientChange, kHandlerSVClientChange, kSVEventKeyClientWidth, width,
                          kSVEventKeyClientHeight, height))
    return;
}

// Announces the vertical step to handlers. Nothing is read back from the set afterwards, so what a
// handler writes there does not alter the axis.
void CTScrollViewCore::FireGetScrollStep() {
  if (GetControlID() == 0) return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySVGetScrollStep));
  set->SetInt(kPropVScrollStep, m_pVAxis->step);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(m_pVAxis->step)};
  FireEvent(kEventKeySVGetScrollStep, set.Get(), kHandlerSVGetScrollStep, L"oii", args, std::size(args));
  set->Clear();
}

// ---------------------------------------------------------------------------------------
// Messages and the hook
// ---------------------------------------------------------------------------------------

BOOL CTScrollViewCore::HandleMessage(const Orvic::ControlMessage& message) {
  switch (message.message) {
    case plat::WM_CREATE:
      CreateBars();
      break;
    case plat::WM_MOUSEWHEEL:
      ForwardWheel(message, GetControlID());
      break;
    case kScrollViewStepQuery:
      // wParam carries the address of an int that receives the vertical step, so a sender must
      // pass 0 or a valid address in this process.
      if (message.wParam != 0) *reinterpret_cast<int*>(message.wParam) = m_pVAxis->step;
      break;
    default:
      break;
  }
  return 0;
}

void CTScrollViewCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr) return;
  // The incoming size is used because the control's own rectangle may still be the old one at this
  // point.
  RelayoutSized(newRect->right - newRect->left, newRect->bottom - newRect->top);
}

void CTScrollViewCore::CreateBars() {
  if (UILib() == nullptr) return;
  // A bar's OnInit may end the view (or its page, and restore the next, whose controls take
  // the same ids): the other bar, the hooks and the layout are then no longer this view's.
  const ControlRef self(ControlManager(), GetControlID());
  for (ScrollViewAxis* axis : {m_pHAxis.get(), m_pVAxis.get()}) {
    IPropertySet* set = axis->barProperties.Get();
    // An axis that already has a bar is skipped, so a second WM_CREATE makes no second pair.
    if (!axis->hasBar || set == nullptr || axis->barId != 0) continue;
    // Orientation, type and visibility are written last, over whatever the layout's properties put
    // into the set.
    set->SetInt(kPropScrollBarIsHorizon, axis->Orientation() == 1 ? 1 : 0);
    set->SetDWord(kServiceKeyTypeId, kScrollBarCtrlId);
    set->SetInt(kPropVisible, 1);
    // The id stays in a local variable until self confirms that the view is alive; writing to the
    // axis before that could touch a view that is gone.
    const int barId = UILib()->CreateControl(set, axis->Orientation() == 1 ? L"HScroll" : L"VScroll", GetControlID());
    if (!self.Alive()) return;
    axis->barId = barId;
    if (axis->barId != 0) HookControl(axis->barId, &m_hook);
    axis->shown = true;
  }
  // The library hook waits for the end of the restore, when the view's children exist and
  // AttachContent can look for the content.
  if (!m_bLibraryHooked && HookControl(static_cast<int>(kScrollViewLibraryHookId), &m_hook) != 0)
    m_bLibraryHooked = true;
  // Geometry comes first: Relayout fills in missing view lengths, which UpdateBars then passes to
  // the bars as part of their range.
  Relayout();
  UpdateBars();
}

void CTScrollViewCore::OnHookEvent(int controlId, IPropertySet* set) {
  if (set == nullptr) return;
  const auto key = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
  // A step query from anyone is answered with the vertical step.
  if (key == kScrollViewStepQuery) set->SetInt(kPropVScrollStep, m_pVAxis->step);
  if (controlId == static_cast<int>(kScrollViewLibraryHookId)) {
    // Restores of other pages are heard here too, so the restored root must be this view's own top
    // level.
    if (key == kEventKeyRestoreEnd && set->GetInt(kSetKeyRestoredRoot, 0) == GetTopLevelId()) AttachContent();
    return;
  }
  // Only the position event ends here. Other bar events run on to the message test at the end,
  // where a wheel over a bar is picked up.
  if (controlId == m_pHAxis->barId || controlId == m_pVAxis->barId) {
    if (key == kEventKeySBThumbPosChange) {
      OnBarMoved(set);
      return;
    }
  }
  // The test against 0 matters while no content is attached: an event with id 0 would otherwise
  // match the empty m_nContentId.
  if (controlId != 0 && controlId == m_nContentId) {
    OnContentEvent(set);
    return;
  }
  if (key == kEventKeyMessage) {
    const ControlMessage message = ControlMessage::Read(set);
    if (message.message == plat::WM_MOUSEWHEEL) ForwardWheel(message, controlId);
  }
}

void CTScrollViewCore::OnBarMoved(IPropertySet* set) {
  // Echoes of UpdateBar's own SetScrollRange stop here.
  if (m_bUpdatingBars != 0) return;
  const bool horizontal = set->GetInt(kSBEventKeyHorizontal, 0) != 0;
  ScrollViewAxis& axis = horizontal ? *m_pHAxis : *m_pVAxis;
  if (!axis.CanScroll()) return;
  // The set carries the address of a SCROLLINFO. When it is there, its position and maximum count;
  // otherwise the separate keys are read.
  const auto address = static_cast<std::uintptr_t>(set->GetDWord(kSBEventKeyScrollInfo, 0));
  const auto* info = reinterpret_cast<const SCROLLINFO*>(address);
  const int position = info != nullptr ? info->nPos : set->GetInt(kSBEventKeyPosition, 0);
  const int maximum = info != nullptr ? info->nMax : set->GetInt(kSBEventKeyMaximum, 0);
  // Position times step gives the offset, so position 3 with a step of 20 is 60. The product is
  // made in 64 bits, and one outside 0..INT32_MAX leaves the old offset standing.
  const std::int64_t offset = static_cast<std::int64_t>(axis.step) * position;
  if (offset >= 0 && offset <= INT32_MAX) axis.offset = static_cast<int>(offset);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(horizontal ? 1 : 0), ScriptArg::Int(static_cast<std::int64_t>(address)),
                            ScriptArg::Int(maximum),         ScriptArg::Int(position)};
  // The handler gets the bar's position and maximum in steps. The axis already holds the new
  // offset, while the content moves afterwards.
  FireEvent(kEventKeySBThumbPosChange, set, kHandlerSVThumbPosChange, L"oiiiii", args, std::size(args));
  // Its handler may have ended the page: the content's id may be the next page's then.
  if (Ended()) return;
  if (IScrollContent* content = Content()) {
    if (horizontal)
      content->SetScrollX(axis.offset);
    else
      content->SetScrollY(axis.offset);
  }
}

void CTScrollViewCore::OnContentEvent(IPropertySet* set) {
  const auto key = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
  // A missing key or a negative value leaves the axis field as it was, so an event may report one
  // direction alone.
  const auto readLength = [set](std::uint32_t id, int& into) {
    if (set->HasInt(id) == 0) return;
    const int value = set->GetInt(id, 0);
    if (value >= 0) into = value;
  };
  if (key == kEventKeyContentSizeChanged) {
    readLength(kSetKeyContentWidth, m_pHAxis->contentLength);
    readLength(kSetKeyContentHeight, m_pVAxis->contentLength);
    // The mere presence of the key counts, whatever its value: the bars then get their new range
    // without a new layout.
    if (set->HasInt(kSetKeyContentSizeBarsOnly) == 0) Relayout();
    UpdateBars();
  } else if (key == kEventKeyScrollStepChanged) {
    // A step below 1 would divide by zero later: the step stays.
    if (set->HasInt(kSetKeyScrollStep) != 0) {
      const int step = set->GetInt(kSetKeyScrollStep, 0);
      // One reported step serves both axes, unlike the properties, which set them apart.
      if (step >= 1) m_pHAxis->step = m_pVAxis->step = step;
    }
    UpdateBars();
  } else if (key == kEventKeyContentOffsetChanged) {
    readLength(kSetKeyContentOffsetX, m_pHAxis->offset);
    readLength(kSetKeyContentOffsetY, m_pVAxis->offset);
    UpdateBars();
  } else if (key == kEventKeyContentViewSizeChanged) {
    // Values below 1 are let in on purpose of the fallback: the Relayout that follows replaces
    // them with the client size.
    if (set->HasInt(kSetKeyContentViewHeight) != 0) m_pVAxis->viewLength = set->GetInt(kSetKeyContentViewHeight, 0);
    if (set->HasInt(kSetKeyContentViewWidth) != 0) m_pHAxis->viewLength = set->GetInt(kSetKeyContentViewWidth, 0);
    Relayout();
    UpdateBars();
  } else if (key == kEventKeyMessage) {
    const ControlMessage message = ControlMessage::Read(set);
    // Passing the view's own id makes the wheel count as coming from the view's own side in
    // ForwardWheel.
    if (message.message == plat::WM_MOUSEWHEEL) ForwardWheel(message, GetControlID());
  }
}

void CTScrollViewCore::AttachContent() {
  // The content is chosen once; a later restore under the same root does not replace it.
  if (m_nContentId != 0 || UILib() == nullptr) return;
  // The first child that is not one of the view's own bars.
  for (IControl* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling()) {
    const int id = child->GetControlID();
    if (id == m_pHAxis->barId || id == m_pVAxis->barId) continue;
    m_nContentId = id;
    break;
  }
  if (m_nContentId == 0) return;
  IScrollContent* content = Content();
  // The id is kept even when this child offers no scroll content, so no further child is tried
  // later.
  if (content == nullptr) return;
  HookControl(m_nContentId, &m_hook);
  // The content was added after the bars, so they are raised to lie above it again.
  for (ScrollViewAxis* axis : {m_pHAxis.get(), m_pVAxis.get()}) {
    IControl* bar = BarControl(*axis);
    if (bar == nullptr) continue;
    // Raising a windowed bar moves its window, whose handlers may end the view with its page.
    bar->BringToTop();
    if (Ended()) return;
  }
  m_pVAxis->viewLength = content->GetContentHeight();
  m_pHAxis->viewLength = content->GetContentWidth();
  Relayout();
  UpdateBars();
  // With the content attached, the wait for the end of the restore is over.
  if (m_bLibraryHooked) UILib()->RemoveHook(static_cast<int>(kScrollViewLibraryHookId), &m_hook);
  m_bLibraryHooked = false;
}

void CTScrollViewCore::ForwardWheel(const Orvic::ControlMessage& message, int sourceId) {
  if (ControlManager() == nullptr) return;
  // A wheel from the view or its content goes to any enabled bar that can scroll. From elsewhere,
  // the bar must also be visible and must not contain the source.
  const bool fromOwnSide = sourceId == GetControlID() || sourceId == m_nContentId;
  const int oldX = m_pHAxis->offset;
  const int oldY = m_pVAxis->offset;
  // The vertical bar comes first, but the loop does not stop there: the horizontal one gets the
  // same wheel if it qualifies.
  for (ScrollViewAxis* axis : {m_pVAxis.get(), m_pHAxis.get()}) {
    // A bar's position handler may end the page: the other bar's id may be the next page's
    // control by then.
    if (Ended()) return;
    IControl* bar = BarControl(*axis);
    if (bar == nullptr || !axis->CanScroll() || bar->IsDisabled() != 0) continue;
    // A wheel that a control inside a bar reported has reached that bar already.
    if (!fromOwnSide && (bar->IsVisible() == 0 || bar->IsAncestorOf(sourceId) != 0)) continue;
    IControlCore* core = ControlManager()->GetControlCore(axis->barId);
    if (core == nullptr) continue;
    CPropertySetHolder forwarded;
    if (forwarded.Get() == nullptr) break;
    ControlMessage::Write(forwarded.Get(), plat::WM_MOUSEWHEEL, message.wParam, message.lParam, 0);
    // The bar handles the wheel itself; if it moves, its position event returns through the hook
    // to OnBarMoved, which updates the offsets compared below.
    core->HandleControlMessage(forwarded.Get());
  }
  // The low word of a wheel's wParam holds the key and button state and the high word the wheel
  // distance, so the mask keeps just what a pointer move needs.
  if (Ended()) return;
  // The content moved under the resting pointer: a move to where it rests lets what lies under
  // it now take the hover, so no hover look stays on what the wheel carried away.
  if (m_pHAxis->offset != oldX || m_pVAxis->offset != oldY)
    RepeatPointerMove(message.wParam & 0xFFFFu);
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTScrollViewCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // Before the control has an id the values are merely stored; CreateBars does the first layout
  // with them.
  if (ReadProperties(set) && GetControlID() != 0) {
    Relayout();
    UpdateBars();
  }
}

bool CTScrollViewCore::ReadProperties(IPropertySet* set) {
  ScrollViewAxis& h = *m_pHAxis;
  ScrollViewAxis& v = *m_pVAxis;
  // 1. What the bars take from the view's own set.
  for (ScrollViewAxis* axis : {&h, &v}) {
    IPropertySet* bar = axis->barProperties.Get();
    if (bar == nullptr) continue;
    CopyStateImageProperties(set, bar);
    // Properties missing from the view's set are not copied, so a value already in the bar's set
    // stays.
    if (set->HasInt(kPropTransparent) != 0) set->CopyIntTo(bar, kPropTransparent);
    if (set->HasInt(kPropDisable) != 0) set->CopyIntTo(bar, kPropDisable);
    if (set->HasByte(kPropAlpha) != 0) set->CopyByteTo(bar, kPropAlpha);
  }
  bool relayout = false;
  // Asks for a layout when the value differs from the stored one; with negativeIgnored a negative
  // value changes nothing.
  const auto changeInt = [&](std::uint32_t id, int& field, bool negativeIgnored) {
    if (set->HasInt(id) == 0) return;
    const int value = set->GetInt(id, 0);
    if (negativeIgnored && value < 0) return;
    if (value != field) relayout = true;
    field = value;
  };
  // Here the property's presence is enough to ask for a layout, even if its value is refused: a
  // step of 0 keeps the old step and still returns true in the end.
  const auto cameInt = [&](std::uint32_t id, int& field, int lowest) {
    if (set->HasInt(id) == 0) return;
    relayout = true;
    const int value = set->GetInt(id, 0);
    if (value >= lowest) field = value;
  };
  const auto flag = [&](std::uint32_t id, bool& field, bool came) {
    if (set->HasInt(id) == 0) return;
    const bool value = set->GetInt(id, 0) != 0;
    if (came || value != field) relayout = true;
    field = value;
  };
  // 2. The axes.
  changeInt(kPropHViewLength, h.viewLength, false);
  changeInt(kPropVViewLength, v.viewLength, false);
  if (set->HasInt(kPropScrollBarAutoSize) != 0) {
    const bool value = set->GetInt(kPropScrollBarAutoSize, 0) != 0;
    // One property drives both axes, so a difference in either asks for the layout.
    if (value != h.autoRect || value != v.autoRect) relayout = true;
    h.autoRect = v.autoRect = value;
  }
  cameInt(kPropHScrollHeight, h.thickness, 0);
  cameInt(kPropVScrollWidth, v.thickness, 0);
  for (auto [id, axis, vertical] : {std::tuple{kPropVScrollBarRect, &v, true}, std::tuple{kPropHScrollBarRect, &h, false}}) {
    std::wstring text;
    if (!ReadTextShorterThan(set, id, kScrollViewMaxPathChars + 1, &text)) continue;
    relayout = true;
    RECT rect{};
    if (!ParseScrollViewRect(text.c_str(), rect)) continue;
    axis->explicitRect = rect;
    // The rectangle also sets the thickness, across the bar's direction: "0,0,12,100" gives 12 for
    // the vertical bar. It is read after the thickness properties and so wins over them. A
    // reversed rectangle keeps the old thickness.
    const int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
    if (thickness >= 0) axis->thickness = ClampSizeToLayout(thickness);
  }
  changeInt(kPropHContentLength, h.contentLength, true);
  changeInt(kPropVContentLength, v.contentLength, true);
  cameInt(kPropHContentOffset, h.offset, 0);
  cameInt(kPropVContentOffset, v.offset, 0);
  // A step below 1 would divide by zero later: the step stays.
  cameInt(kPropHScrollStep, h.step, 1);
  // The event follows the assignment, so handlers see the step in force, which is the old one if
  // the new value was below 1.
  if (set->HasInt(kPropVScrollStep) != 0) {
    cameInt(kPropVScrollStep, v.step, 1);
    FireGetScrollStep();
  }
  flag(kPropHasHScroll, h.hasBar, true);
  flag(kPropHasVScroll, v.hasBar, true);
  // The view's separate names for each direction map to one name in each bar's own set, so both
  // bars read the same key.
  for (auto [id, axis, target] : {std::tuple{kPropHScrollImagePath, &h, kPropScrollBarImagePath},
                                  std::tuple{kPropVScrollImagePath, &v, kPropScrollBarImagePath},
                                  std::tuple{kPropHScrollImageConfig, &h, kPropScrollBarImageConfig},
                                  std::tuple{kPropVScrollImageConfig, &v, kPropScrollBarImageConfig}}) {
    std::wstring text;
    if (ReadTextShorterThan(set, id, kScrollViewMaxPathChars + 1, &text) && axis->barProperties.Get() != nullptr)
      axis->barProperties->SetString(target, text.c_str());
  }
  for (ScrollViewAxis* axis : {&h, &v}) {
    IPropertySet* bar = axis->barProperties.Get();
    if (bar == nullptr) continue;
    if (set->HasInt(kPropMinThumbLength) != 0) set->CopyIntTo(bar, kPropMinThumbLength);
    if (set->HasString(kPropScrollBarImagePostfixName) != 0) set->CopyStringTo(bar, kPropScrollBarImagePostfixName);
  }
  if (set->HasInt(kPropScrollBarAlwaysExist) != 0) {
    const bool value = set->GetInt(kPropScrollBarAlwaysExist, 0) != 0;
    if (value != h.always || value != v.always) relayout = true;
    h.always = v.always = value;
  }
  for (auto [id, axis, target] : {std::tuple{kPropHScrollThumbStretch, &h, kPropThumbStretch},
                                  std::tuple{kPropVScrollThumbStretch, &v, kPropThumbStretch},
                                  std::tuple{kPropHHaveToStartBtn, &h, kPropHaveToStartBtn},
                                  std::tuple{kPropHHaveToEndBtn, &h, kPropHaveToEndBtn},
                                  std::tuple{kPropVHaveToStartBtn, &v, kPropHaveToStartBtn},
                                  std::tuple{kPropVHaveToEndBtn, &v, kPropHaveToEndBtn}}) {
    if (set->HasInt(id) != 0 && axis->barProperties.Get() != nullptr)
      axis->barProperties->SetInt(target, set->GetInt(id, 0));
  }
  for (auto [id, axis] : {std::pair{kPropHScrollDocked, &h}, std::pair{kPropVScrollDocked, &v}}) {
    if (set->HasInt(id) == 0) continue;
    relayout = true;
    axis->SetDock(set->GetInt(id, 0));
  }
  if (set->HasInt(kPropContent2Max) != 0) {
    // The property is inverted: 0 reserves the strip at all times, any other value lets the
    // content have it while there is nothing to scroll.
    const bool reserve = set->GetInt(kPropContent2Max, 0) == 0;
    h.reserve = v.reserve = reserve;
  }
  return relayout;
}

}  // namespace Orvic
