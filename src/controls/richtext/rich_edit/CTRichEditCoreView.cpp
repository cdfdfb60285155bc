/*
 * Moves, hides and pages the content of the rich edit core and reports its size and offset.
 * Scrolling goes through SetScrollOffset, which moves the text element by the negated offset and
 * then has PlaceImages put the separate image elements at that same offset. One timer sink serves
 * the character-by-character display, the flashing links and the page scroll, and OnTimer tells
 * them apart by timer id. A handler can end the control during an event, which is why several
 * methods test for that before they touch a member again.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "controls/richtext/rich_edit/CTRichEditCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "orvic/IControlManager.h"
#include "orvic/IScrollContent.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

namespace {

// One step of the page scroll every this many milliseconds.
constexpr std::uint32_t kRichEditScrollTick = 20;

}  // namespace

// ---------------------------------------------------------------------------------------
// Offset, images and reports
// ---------------------------------------------------------------------------------------

void CTRichEditCore::SetScrollOffset(const POINT* offset) {
  if (offset == nullptr) return;
  // A host's offset is held as a layout's place is: the text moves by its negation, and the
  // images are placed by sums with it.
  const POINT held{ClampToLayout(offset->x), ClampToLayout(offset->y)};
  // Text and images move one after the other, so invalidation is held back until both stand at the
  // new offset.
  SuspendInvalidate();
  if (m_text) MoveElement(m_text.Get(), -held.x, -held.y, 1, 1);
  // Nothing here moves the caret along with the text, so it is hidden rather than left at a place
  // that belongs to the old offset.
  if (m_bSelectEnable != 0 && m_caret) m_caret->SetVisible(0);
  // Both members have to be set before PlaceImages, which reads them.
  m_offsetX = held.x;
  m_offsetY = held.y;
  PlaceImages();
  ResumeInvalidate();
}

void CTRichEditCore::PlaceImages() {
  RECT rect{};
  GetRect(&rect, FALSE);
  const int view = rect.bottom - rect.top;
  // While the page scroll keeps the content hidden, its images stay hidden with it.
  for (RichLineImageItem* item : m_images) {
    // An item without an element or without width has nothing to place.
    if (item->element == nullptr || item->right <= item->left) continue;
    // With a view of 100 and an offset of 50, an image from 40 to 80 is cut by the upper edge: it
    // is hidden when m_nShowClipContent is 0, and otherwise shown at y -10.
    const bool visible = !m_bContentHidden && (m_nShowClipContent == 0
                                              ? item->top >= m_offsetY && item->bottom <= view + m_offsetY
                                              : item->bottom > m_offsetY && item->top < view + m_offsetY);
    item->element->SetVisible(visible ? 1 : 0);
    // A hidden image keeps its old place; it gets the right one on the call that makes it visible.
    if (visible) MoveElement(item->element, item->left - m_offsetX, item->top - m_offsetY, 1, 1);
  }
}

void CTRichEditCore::ReportContentSize() {
  if (m_bRebuilding || m_nAutoSize != 0 || !m_text || !IsCreated()) return;
  const int width = m_text->GetWidth();
  const int height = m_text->GetHeight();
  CPropertySetHolder set;
  if (set) {
    set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyContentSizeChanged));
    set->SetInt(kSetKeyContentWidth, width);
    set->SetInt(kSetKeyContentHeight, height);
    FireEvent(kEventKeyContentSizeChanged, set.Get(), -1, L"", nullptr, 0);
  }
  // The handlers may have ended the control, and then neither its rectangle nor its offset may be
  // used.
  if (Ended()) return;
  RECT rect{};
  GetRect(&rect, FALSE);
  // Content that shrank may leave the offset past its end. With a height of 300 and a view of 200
  // the last offset is 100, so 150 is drawn back to 100; content shorter than the view gives 0.
  const int last = std::max(0, height - (rect.bottom - rect.top));
  if (m_offsetY > last) ChangeOffset(last);
}

void CTRichEditCore::ChangeOffset(int value) {
  if (m_nAutoSize != 0) return;
  // The sign of the value is dropped, so -40 scrolls to 40, and the horizontal offset goes back to
  // 0.
  const POINT offset{0, std::abs(value)};
  SetScrollOffset(&offset);
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventREOffsetChange));
  set->SetInt(kSetKeyREVerticalOffset, offset.y);
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(offset.y)};
  FireEvent(kEventREOffsetChange, set.Get(), kHandlerREOffsetChange, L"oii", args, std::size(args));
}

void CTRichEditCore::AnnounceAutoScrollScreen() {
  if (m_nAutoSize != 0 || !IsCreated()) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventREAutoScrollScreen));
  set->SetInt(kPropRichEditAutoScrollScreen, m_nAutoScrollScreen);
  FireEvent(kEventREAutoScrollScreen, set.Get(), -1, L"", nullptr, 0);
}

void CTRichEditCore::ShowContent(BOOL show) {
  // Stored first, because PlaceImages decides by this flag whether images may appear.
  m_bContentHidden = show == 0;
  if (m_text) m_text->SetVisible(show);
  if (show != 0) {
    // Shown again, the images take the view's rule: one outside it would draw over the
    // control's neighbours.
    PlaceImages();
    return;
  }
  for (RichLineImageItem* item : m_images) {
    if (item->element != nullptr) item->element->SetVisible(0);
  }
}

void CTRichEditCore::HideLinkTip() {
  if (ControlManager() != nullptr) {
    if (IControl* tip = ControlManager()->GetDefaultToolTip()) tip->Show(0);
  }
  // Cleared even without a control manager, so the flag cannot stay set for a tip that nobody can
  // hide.
  m_bTipShown = false;
}

// ---------------------------------------------------------------------------------------
// Character-by-character display and flashing links
// ---------------------------------------------------------------------------------------

void CTRichEditCore::StopOneByOne() {
  if (m_oneByOneTimer != 0) m_timers.KillTimer(m_oneByOneTimer);
  m_oneByOneTimer = 0;
  m_nShownCount = 0;
  m_bOneByOneRunning = false;
  // OnTimer increments before it passes the count, so a running display passes at least 1; the 0
  // here ends the partial display.
  if (m_text) m_text->SetShownItemCount(0);
}

void CTRichEditCore::FinishOneByOneShow() {
  if (!m_bOneByOneRunning) return;
  const ComponentCallGuard guard(this);
  // The event goes out while the display still counts as running, whereas OnTimer stops it first.
  // A false answer means no member may be touched any more.
  if (!RaiseEvent(kEventREOneByOneShowFinish, kHandlerREOneByOneShowFinish)) return;
  StopOneByOne();
  if (m_text) InvalidateElement(m_text.Get());
}

// A steady link shows its colours one character after the other; a flashing one shows the
// first colour of its list on every character, so that the whole link changes at each tick.
void CTRichEditCore::ColourLinkItems(int key, const std::vector<COLORREF>& colours, bool flashing) {
  if (!m_text || colours.empty()) return;
  const int count = m_text->CountLinkItems(key);
  for (int i = 0; i < count; ++i) {
    TextLinkCharItem* item = m_text->GetLinkItem(key, i);
    if (item == nullptr) continue;
    // With three colours the characters take entries 0, 1, 2, 0, 1 and so on. The empty list was
    // turned away above, so the division by its size holds.
    item->color = flashing ? colours.front() : colours[static_cast<std::size_t>(i) % colours.size()];
  }
}

void CTRichEditCore::SetUpLinkColours(int key, const std::vector<COLORREF>& colours, std::uint32_t flashTime) {
  ColourLinkItems(key, colours, flashTime != 0);
  if (flashTime == 0) {
    // OnTimer returns without recolouring when it finds an empty list for the key.
    m_flashColours[key].clear();
    return;
  }
  m_flashColours[key] = colours;
  // The key travels as the timer's value, by which OnTimer finds the link again. A timer id of 0
  // means that none was started, and it is not recorded.
  if (const std::uint32_t timer = m_timers.SetTimer(flashTime, static_cast<DWORD_PTR>(key), &m_timerSink); timer != 0)
    m_flashTimers[key] = timer;
}

// ---------------------------------------------------------------------------------------
// Page scroll
// ---------------------------------------------------------------------------------------

void CTRichEditCore::SetScrollMode(BOOL on) {
  m_bScrollMode = on != 0 ? 1 : 0;
  // Either switch starts from the top. Turning the mode on then hides the content until the first
  // page scroll brings it in.
  ChangeOffset(0);
  ShowContent(m_bScrollMode != 0 ? 0 : 1);
}

int CTRichEditCore::StartScroll(int current, int target, int duration) {
  m_nScrollCurrent = current;
  m_nScrollTarget = target;
  const int steps = duration / static_cast<int>(kRichEditScrollTick);
  const int distance = std::abs(target - current);
  // Positions are places of the text, that is negated offsets. A duration of 200 gives 10 steps,
  // and a distance of 95 then moves 9 per tick, with a shorter last step. A duration under one
  // tick covers the distance at once, and the minimum of 1 keeps the scroll moving.
  m_nScrollStep = std::max(1, steps != 0 ? distance / steps : distance);
  m_scrollTimer = m_timers.SetTimer(kRichEditScrollTick, 0, &m_timerSink);
  return kRichEditScrollStarted;
}

int CTRichEditCore::ScrollPageDown(int duration) {
  if (m_bScrollMode == 0) return kRichEditScrollModeOff;
  if (m_scrollTimer != 0) return kRichEditScrollRunning;
  if (!m_text) return kRichEditScrollNothingBelow;
  RECT rect{};
  GetRect(&rect, FALSE);
  const int view = rect.bottom - rect.top;
  if (m_bContentHidden) {
    if (m_text->GetHeight() < 1) return kRichEditScrollNothingBelow;
    // Hidden content enters from below: the text starts one view height down and rises to 0.
    return StartScroll(view, 0, duration);
  }
  if (view + m_offsetY >= m_text->GetHeight()) return kRichEditScrollNothingBelow;
  const int lines = m_text->GetLineCount();
  int line = 0;
  while (line < lines && m_text->GetLinesHeight(line) + m_text->GetLineHeight(line) <= view + m_offsetY) ++line;
  return StartScroll(-m_offsetY, -m_text->GetLinesHeight(line), duration);
}

int CTRichEditCore::ScrollPageUp(int duration) {
  if (m_bScrollMode == 0) return kRichEditScrollModeOff;
  if (m_scrollTimer != 0) return kRichEditScrollRunning;
  if (m_offsetY < 1 || !m_text) return kRichEditScrollAtTop;
  RECT rect{};
  GetRect(&rect, FALSE);
  const int view = rect.bottom - rect.top;
  const int lines = m_text->GetLineCount();
  int line = 0;
  while (line < lines && view < m_offsetY - m_text->GetLinesHeight(line)) ++line;
  return StartScroll(-m_offsetY, -m_text->GetLinesHeight(line), duration);
}

void CTRichEditCore::OnScrollStep() {
  // Each step is held at the target, so the equality test below is sure to be met.
  if (m_nScrollTarget >= m_nScrollCurrent)
    m_nScrollCurrent = std::min(m_nScrollCurrent + m_nScrollStep, m_nScrollTarget);
  else
    m_nScrollCurrent = std::max(m_nScrollCurrent - m_nScrollStep, m_nScrollTarget);
  const POINT offset{0, -m_nScrollCurrent};
  SetScrollOffset(&offset);
  if (m_nScrollCurrent == m_nScrollTarget) {
    m_timers.KillTimer(m_scrollTimer);
    // Cleared before the event, since ScrollPageDown and ScrollPageUp refuse to start while it is
    // set; a handler can thus start the next page.
    m_scrollTimer = 0;
    m_nScrollCurrent = m_nScrollTarget = m_nScrollStep = 0;
    if (!RaiseEvent(kEventREScrollFinish, kHandlerREScrollFinish)) return;
  }
  // Comes after the move, so content hidden until now first appears at its new place, and
  // PlaceImages runs again with the hidden flag off.
  ShowContent(1);
}

void CTRichEditCore::OnTimer(std::uint32_t timerId, DWORD_PTR value) {
  if (!m_text) return;
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  if (m_oneByOneTimer != 0 && timerId == m_oneByOneTimer) {
    if (m_nShownCount < m_text->GetItemCount()) {
      m_text->SetShownItemCount(++m_nShownCount);
      InvalidateElement(m_text.Get());
    } else {
      // This is the tick after the one that showed the last item: three items take three ticks,
      // and the fourth ends the display.
      StopOneByOne();
      if (!RaiseEvent(kEventREOneByOneShowFinish, kHandlerREOneByOneShowFinish)) return;
    }
    return;
  }
  const int key = static_cast<int>(value);
  // The id is compared as well as the key, because the page scroll's timer carries the value 0,
  // which could also be a link's key.
  if (const auto timer = m_flashTimers.find(key); timer != m_flashTimers.end() && timer->second == timerId) {
    const auto found = m_flashColours.find(key);
    if (found == m_flashColours.end() || found->second.empty()) return;
    std::vector<COLORREF>& colours = found->second;
    // Moves the last colour to the front: A, B, C becomes C, A, B, and the whole link then shows
    // C.
    std::rotate(colours.rbegin(), colours.rbegin() + 1, colours.rend());
    ColourLinkItems(key, colours, true);
    InvalidateElement(m_text.Get());
    return;
  }
  if (m_scrollTimer != 0 && timerId == m_scrollTimer) OnScrollStep();
}

}  // namespace Orvic
