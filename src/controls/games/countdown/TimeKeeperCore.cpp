// TimeKeeperCore sections: construction and release, the ITimeKeeper operations, the listener
// registry, the clock step and the refresh, the properties, the scene and drawing.
#include "controls/games/countdown/TimeKeeperCore.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "controls/basic/CoreElementLookup.h"
#include "controls/games/countdown/UIRefresh.h"
#include "runtime/io/LayoutNumbers.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {
namespace {

// Seconds as milliseconds; seconds past the 32-bit limit count as the limit.
std::uint32_t SecondsToMillis(std::uint32_t seconds) {
  // The limit is applied before the multiplication, since a product that wrapped around would turn
  // a long time into a short one.
  return std::min(seconds, kTimeKeeperMaxSeconds) * kTimeKeeperMillisPerSecond;
}

// part of length scaled by position / max, in 64 bits so long ranges and wide images do not
// overflow.
LONG Scaled(std::uint32_t position, int length, std::uint32_t max) {
  // Multiplying before dividing keeps the fraction: 7500 of 30000 over a length of 200 gives 50.
  // max must not be 0, which UpdateCover rules out before it calls this.
  return static_cast<LONG>(static_cast<std::int64_t>(position) * length / static_cast<std::int64_t>(max));
}

long long AddressOf(const void* pointer) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(pointer)); }

// The id of the control whose scene's clock drives every countdown.
constexpr int kClockControlId = 1;

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

TimeKeeperCore::TimeKeeperCore() {
  // Either element may come out null, so later uses check the pointers first.
  m_pCover = CreateBackgroundElement(&m_pCoverComponent);
  m_pAlpha = CreateBackgroundElement(&m_pAlphaComponent);
}

TimeKeeperCore::~TimeKeeperCore() {
  // The refresh object was given a pointer to this core, so it goes before the elements and the
  // core itself.
  DeleteUIRefreshObj();
  ReleaseThroughFactory(m_pCoverComponent);
  ReleaseThroughFactory(m_pAlphaComponent);
}

void TimeKeeperCore::Uninit() {
  Destroy();
  DeleteUIRefreshObj();
}

// Can be called at any time and repeatedly; without a refresh object it does nothing.
void TimeKeeperCore::DeleteUIRefreshObj() {
  if (m_pRefresh == nullptr) return;
  m_trace.Trace(kTraceTimeKeeperDeleteRefresh, AddressOf(m_pRefresh));
  // The member is cleared before the delete, so a call that comes back here during the destructor
  // finds null and does not delete twice.
  UIRefresh* refresh = m_pRefresh;
  m_pRefresh = nullptr;
  delete refresh;
}

// ---------------------------------------------------------------------------------------
// ITimeKeeper
// ---------------------------------------------------------------------------------------

int TimeKeeperCore::Start(int bIncrease) {
  return Guarded([&] {
    m_trace.Trace(kTraceTimeKeeperStart, bIncrease);
    // bIncrease is ignored on a resume. The clock step keeps m_nLastTick current during the pause,
    // so the paused time is not counted afterwards.
    if (m_bPaused != 0) {
      // A resume: the run goes on as it was.
      m_bPaused = 0;
      return 0;
    }
    m_bIncrease = bIncrease;
    m_bAlertFired = 0;
    m_bTimedOut = 0;
    // A run counting up begins at the lower bound and one counting down at the upper: with a range
    // of 0 to 30 seconds, down starts at 30000 milliseconds. An earlier position is dropped.
    m_nPosition = m_bIncrease != 0 ? m_nMin : m_nMax;
    // No real position is recorded as shown, so the first refresh of the run sees a change and
    // invalidates the elements.
    m_nLastShown = kTimeKeeperNoPosition;
    // The first clock step measures from here; an old tick would make it jump by the time since
    // the last run.
    m_nLastTick = plat::GetTickCount();
    SetLayerFlash(0);
    // A Start during a run restarts it, and the old refresh object must go first so that two never
    // step the same countdown.
    DeleteUIRefreshObj();
    IUIClock* clock = UILib() != nullptr ? UILib()->GetControlUIClock(kClockControlId) : nullptr;
    m_pRefresh = new UIRefresh(this, clock);
    InvalidateElements();
    m_trace.Trace(kTraceTimeKeeperStarted, static_cast<int>(m_nPosition), AddressOf(m_pRefresh));
    return 0;
  });
}

void TimeKeeperCore::Stop() {
  Guarded([&] {
    // Clearing both flags lets the next run raise its alert and its timeout again.
    m_bAlertFired = 0;
    m_bTimedOut = 0;
    m_nPosition = m_bIncrease != 0 ? m_nMin : m_nMax;
    SetLayerFlash(0);
    DeleteUIRefreshObj();
    // Shows the starting position once more, as no clock step follows to do it.
    OnUIRefresh();
    // Comes after the refresh, because OnUIRefresh writes the shown position into this member.
    m_nLastShown = kTimeKeeperNoPosition;
    // With the pause left set, the next Start would only resume instead of beginning a new run.
    m_bPaused = 0;
    m_trace.Trace(kTraceTimeKeeperStop, static_cast<int>(m_nPosition));
  });
}

void TimeKeeperCore::SetRange(std::uint32_t a, std::uint32_t b) {
  Guarded([&] {
    m_nMax = SecondsToMillis(std::max(a, b));
    m_nMin = SecondsToMillis(std::min(a, b));
    // Keeps the position within the new bounds: 45000 in a range of 10 to 30 seconds becomes
    // 30000.
    m_nPosition = std::clamp(m_nPosition, m_nMin, m_nMax);
    m_nLastShown = kTimeKeeperNoPosition;
    m_trace.Trace(kTraceTimeKeeperSetRange, static_cast<int>(m_nMin), static_cast<int>(m_nMax),
                  static_cast<int>(m_nPosition), -1);
    OnUIRefresh();
  });
}

void TimeKeeperCore::SetPosition(std::uint32_t seconds) {
  Guarded([&] {
    const std::uint32_t value = SecondsToMillis(seconds);
    // A value outside the range is ignored, not clamped, and the refresh then repeats the old
    // position.
    if (m_nMin <= value && value <= m_nMax) m_nPosition = value;
    OnUIRefresh();
  });
}

void TimeKeeperCore::SetMode(std::uint32_t mode) {
  Guarded([&] {
    if (mode == m_nMode) return;
    m_nMode = mode;
    // The digit layer and the two cover images are shown in turn, never together. Another mode
    // value is stored but leaves their visibility as it is.
    if (mode == kTimeKeeperModeDigits || mode == kTimeKeeperModeCover) {
      const BOOL cover = mode == kTimeKeeperModeCover ? 1 : 0;
      if (m_pCover != nullptr) m_pCover->SetVisible(cover);
      if (m_pAlpha != nullptr) m_pAlpha->SetVisible(cover);
      if (m_layer) m_layer->SetVisible(cover != 0 ? 0 : 1);
    }
    InvalidateElements();
  });
}

void TimeKeeperCore::SetDirection(std::uint32_t direction) {
  Guarded([&] {
    if (direction == m_nDirection) return;
    // Only stored here; UpdateCover reads it on the next refresh to choose the edge the cover
    // grows from.
    m_nDirection = direction;
    InvalidateElements();
  });
}

void TimeKeeperCore::SetBackgroundImage(const wchar_t* text) {
  Guarded([&] { LoadImageText(EnsureBackground(), text); });
}

void TimeKeeperCore::SetCoverLayerImage(const wchar_t* text) {
  Guarded([&] { LoadImageText(m_pCover, text); });
}

void TimeKeeperCore::SetAlphaLayerImage(const wchar_t* text) {
  Guarded([&] { LoadImageText(m_pAlpha, text); });
}

// Turns an image text into properties by way of a temporary set: the registry parses it as a
// "Background" property and the element loads the result. If the element, the set or the registry
// is not there, the element keeps its image.
void TimeKeeperCore::LoadImageText(IImageElement* element, const wchar_t* text) {
  if (element == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->Clear();
  {
    // The block ends the registry pointer's life before the element loads.
    TOrvicPtr<IUIProperty> registry;
    if (!registry) return;
    registry->SetPropertyFromText(L"Background", text != nullptr ? text : L"", set.Get());
  }
  element->LoadFromPropertySet(set.Get());
}

void TimeKeeperCore::SetDigitImage(const wchar_t* text) {
  // Nothing is invalidated here or in the digit setters below; LoadProperties does that once after
  // applying them all.
  if (m_layer) m_layer->SetDigitImage(text);
}

void TimeKeeperCore::SetDigitNumPosition(int x, int y) {
  if (m_layer) m_layer->SetDigitNumPosition(x, y);
}

void TimeKeeperCore::SetDigitSpace(int pixels) {
  if (m_layer) m_layer->SetDigitSpace(pixels);
}

void TimeKeeperCore::SetEnableZeroShow(int flag) {
  if (m_layer) m_layer->SetEnableZeroShow(flag);
}

void TimeKeeperCore::SetLayerFlash(int flag) {
  if (m_layer) m_layer->SetFlash(flag);
}

// ---------------------------------------------------------------------------------------
// Listeners
// ---------------------------------------------------------------------------------------

void TimeKeeperCore::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (listener == nullptr) return;
  // An earlier entry goes first, so a listener is filed once, under its latest cookie.
  m_listeners.erase(listener);
  m_listeners.emplace(listener, cookie);
}

int TimeKeeperCore::RemoveListener(ICallbackBase* listener) { return static_cast<int>(m_listeners.erase(listener)); }

// Tells the registered listeners first and fires the script event after them. The control id is
// read before any listener runs, so all of them get the same one.
void TimeKeeperCore::Announce(Notice notice) {
  const int id = GetControlID();
  CallFiledListeners<ITimeKeeperListener>(
      m_listeners,
      [&](ITimeKeeperListener& listener) {
        if (notice == Notice::Alert)
          listener.OnTimeAlert(id);
        else
          listener.OnTimeOut(id);
      },
      [this] { return Ended(); });
  FireEventOI(kTimeKeeperEventKey, nullptr, notice == Notice::Alert ? kHandlerTimeAlert : kHandlerTimeOut);
}

// ---------------------------------------------------------------------------------------
// The clock step and the refresh
// ---------------------------------------------------------------------------------------

void TimeKeeperCore::OnUIClockRefresh() {
  // Guarded: a listener or script that releases the countdown meanwhile ends it afterwards.
  Guarded([&] {
    const DWORD now = plat::GetTickCount();
    if (m_bPaused != 0) {
      // Moving the tick along during a pause keeps the paused time out of the first step after the
      // resume.
      m_nLastTick = now;
      return;
    }
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 0x20, which is 32 milliseconds.
    const std::uint32_t elapsed = now - m_nLastTick;
    bool fireTimeOut = false;
    if (m_bIncrease != 0) {
      // Added in 64 bits, since a position near the 32-bit limit plus the elapsed time could wrap
      // and miss the upper bound.
      const std::uint64_t moved = static_cast<std::uint64_t>(m_nPosition) + elapsed;
      m_nPosition = static_cast<std::uint32_t>(std::min<std::uint64_t>(moved, m_nMax));
    } else {
      // Takes off no more than is left, so the unsigned position cannot wrap below zero: 10 less
      // 16 gives 0, which the next line raises to the lower bound.
      m_nPosition -= std::min(elapsed, m_nPosition);
      if (m_nPosition < m_nMin) m_nPosition = m_nMin;
    }
    m_trace.Trace(kTraceTimeKeeperClock, m_bIncrease != 0 ? 1 : 0, static_cast<int>(now), static_cast<int>(elapsed),
                  static_cast<int>(m_nPosition), m_bTimedOut);
    const std::uint32_t end = m_bIncrease != 0 ? m_nMax : m_nMin;
    // The flag lets the timeout fire once per run, although further steps may find the position
    // still at the end.
    if (m_nPosition == end && m_bTimedOut == 0) {
      SetLayerFlash(0);
      m_bTimedOut = 1;
      fireTimeOut = true;
    }
    // The step that reached the end still refreshes; the next one leaves the clock.
    if (m_bTimedOut != 0 && m_nLastShown == m_nPosition) DeleteUIRefreshObj();
    m_nLastTick = now;
    // Runs before the timeout is announced, so listeners find the final position already on show.
    // In digit mode an alert due in the same step is raised in here, ahead of the timeout.
    OnUIRefresh();
    // Announced last, because a listener may call Start; anything this step wrote afterwards would
    // spoil the new run.
    if (fireTimeOut) {
      m_trace.Trace(kTraceTimeKeeperFireTimeout);
      Announce(Notice::TimeOut);
    }
  });
}

void TimeKeeperCore::OnUIRefresh() {
  m_trace.Trace(kTraceTimeKeeperRefresh, static_cast<int>(m_nPosition), static_cast<int>(m_nLastShown), m_bTimedOut);
  if (m_nMode == kTimeKeeperModeDigits && m_layer) {
    // Part seconds round up: 4200 milliseconds show as 5 and 4000 as 4, so 0 appears only when no
    // time is left on the position.
    m_layer->SetNumber(static_cast<int>(m_nPosition / kTimeKeeperMillisPerSecond +
                                        (m_nPosition % kTimeKeeperMillisPerSecond != 0 ? 1 : 0)));
    CheckAlert();
  } else if (m_nMode == kTimeKeeperModeCover && m_pCover != nullptr) {
    UpdateCover();
  }
  // Skips the redraw when the position has not moved, except after the timeout, and must compare
  // before the next line overwrites the last shown position.
  if (m_nLastShown != m_nPosition || m_bTimedOut != 0) InvalidateElements();
  m_nLastShown = m_nPosition;
}

// Milliseconds to the end in the running direction. A position already past that end gives 0
// instead of a wrapped, huge number.
std::uint32_t TimeKeeperCore::Remaining() const {
  if (m_bIncrease != 0) return m_nMax >= m_nPosition ? m_nMax - m_nPosition : 0;
  return m_nPosition >= m_nMin ? m_nPosition - m_nMin : 0;
}

void TimeKeeperCore::CheckAlert() {
  if (m_bAlertFired != 0) return;
  // The test is strict: with a flash time of 5, the alert comes at 4999 milliseconds but not at
  // 5000, and a flash time of 0 never raises it. The product is taken in 64 bits so a large flash
  // time cannot wrap.
  if (static_cast<std::uint64_t>(Remaining()) >= static_cast<std::uint64_t>(m_nFlashTime) * kTimeKeeperMillisPerSecond)
    return;
  // The switch governs only the flashing; the alert is announced either way.
  if (m_bFlashEnable != 0) SetLayerFlash(1);
  // Set before the firing: a listener that starts a new run clears it for that run.
  m_bAlertFired = 1;
  Announce(Notice::Alert);
}

void TimeKeeperCore::UpdateCover() {
  // Without an upper bound there is no fraction to show: both images keep what they show.
  if (m_nMax == 0) return;
  m_pCover->SetSize(m_pCover->GetWidth(), m_pCover->GetHeight());
  if (m_pAlpha != nullptr) m_pAlpha->SetSize(m_pAlpha->GetWidth(), m_pAlpha->GetHeight());
  const int w = m_pCover->GetWidth();
  const int h = m_pCover->GetHeight();
  RECT rect{};
  // Counts refreshes round a fixed cycle. The blink and the alert below happen only when it comes
  // to 0, so in cover mode the alert can follow the threshold by part of a cycle.
  m_nCoverTick = (m_nCoverTick + 1) % kTimeKeeperCoverCycle;
  const std::uint32_t end = m_bIncrease != 0 ? m_nMax : m_nMin;
  bool blink = false;
  if (static_cast<std::uint64_t>(Remaining()) < static_cast<std::uint64_t>(m_nFlashTime) * kTimeKeeperMillisPerSecond &&
      m_nCoverTick == 0 && m_nPosition != end) {
    // The blink shows the opposite of the cover's final state nowhere else reached by the scaling
    // below: full width when counting up, no width when counting down.
    rect = RECT{0, 0, m_bIncrease != 0 ? w : 0, h};
    if (m_bAlertFired == 0) {
      // Set before the announcement for the same reason as in CheckAlert.
      m_bAlertFired = 1;
      Announce(Notice::Alert);
    }
    blink = m_bFlashEnable != 0;
  }
  if (!blink) {
    // The fraction is the position over m_nMax and not over the range, so a count down from 30 to
    // 10 seconds ends with a third of the cover showing.
    const std::uint32_t p = m_nPosition;
    // The value picks the fixed edge: 0 left, 1 right, 2 top, 3 bottom. At 7500 of 30000 and width
    // 200, 0 gives 0 to 50 and 1 gives 150 to 200.
    switch (m_nDirection) {
      case 0:
        rect = RECT{0, 0, Scaled(p, w, m_nMax), h};
        break;
      case 1:
        rect = RECT{w - Scaled(p, w, m_nMax), 0, w, h};
        break;
      case 2:
        rect = RECT{0, 0, w, Scaled(p, h, m_nMax)};
        break;
      case 3:
        rect = RECT{0, h - Scaled(p, h, m_nMax), w, h};
        break;
      default:
        break;
    }
  }
  // The alpha follows the same fraction, rounded down: 7500 of 30000 gives 63 of 255.
  if (m_pAlpha != nullptr) m_pAlpha->SetAlpha(static_cast<int>(Scaled(m_nPosition, 255, m_nMax)));
  // A listener may have released the cover meanwhile only by releasing the control, which the
  // clock step's guard keeps alive until it returns.
  m_pCover->SetRect(&rect);
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void TimeKeeperCore::LoadProperties(IPropertySet* set) {
  // Applies only the entries present in the set, and their order matters: the range comes before
  // the position that is tested against it, and the counting direction before the autostart that
  // uses it.
  if (set == nullptr) return;
  const auto dword = [set](std::uint32_t key) { return static_cast<std::uint32_t>(set->GetDWord(key, 0) & 0xFFFFFFFFu); };
  // Places and spaces of the digits, held to the layout limit.
  const auto place = [&dword](std::uint32_t key) { return ClampToLayout(static_cast<std::int32_t>(dword(key))); };
  // A text of kTimeKeeperTextChars characters or more is not read: the operation gets "".
  const auto text = [set](std::uint32_t key) {
    std::wstring buffer(static_cast<std::size_t>(kTimeKeeperTextChars), L'\0');
    if (set->GetStringLength(key) < kTimeKeeperTextChars) set->GetString(key, buffer.data(), kTimeKeeperTextChars, 0);
    // The buffer starts zero-filled, so the length search finds an end even when nothing was read
    // into it.
    buffer.resize(std::wcslen(buffer.c_str()));
    return buffer;
  };
  // Both bounds must be present; one alone leaves the range unchanged.
  if (set->HasDWord(kPropTimeKeeperMax) != 0 && set->HasDWord(kPropTimeKeeperMin) != 0)
    SetRange(dword(kPropTimeKeeperMin), dword(kPropTimeKeeperMax));
  if (set->HasDWord(kPropTimeKeeperMode) != 0) SetMode(dword(kPropTimeKeeperMode));
  if (set->HasDWord(kPropTimeKeeperDirection) != 0) SetDirection(dword(kPropTimeKeeperDirection));
  if (set->HasDWord(kPropTimeKeeperFlashTime) != 0) SetFlashTime(dword(kPropTimeKeeperFlashTime));
  if (set->HasDWord(kPropTimeKeeperDigitSpace) != 0) SetDigitSpace(place(kPropTimeKeeperDigitSpace));
  if (set->HasDWord(kPropTimeKeeperDigitNumPositionX) != 0 && set->HasDWord(kPropTimeKeeperDigitNumPositionY) != 0)
    SetDigitNumPosition(place(kPropTimeKeeperDigitNumPositionX), place(kPropTimeKeeperDigitNumPositionY));
  if (set->HasInt(kPropTimeKeeperEnableZeroShow) != 0) SetEnableZeroShow(set->GetInt(kPropTimeKeeperEnableZeroShow, 0));
  if (set->HasInt(kPropTimeKeeperIncrease) != 0) m_bIncrease = set->GetInt(kPropTimeKeeperIncrease, 0);
  if (set->HasString(kPropTimeKeeperCoverImage) != 0) SetCoverLayerImage(text(kPropTimeKeeperCoverImage).c_str());
  if (set->HasString(kPropTimeKeeperAlphaImage) != 0) SetAlphaLayerImage(text(kPropTimeKeeperAlphaImage).c_str());
  if (set->HasString(kPropTimeKeeperDigitImage) != 0) SetDigitImage(text(kPropTimeKeeperDigitImage).c_str());
  if (set->HasDWord(kPropTimeKeeperPosition) != 0) SetPosition(dword(kPropTimeKeeperPosition));
  // A missing entry leaves a run alone, while an entry of 0 stops it.
  if (set->HasInt(kPropTimeKeeperAutostart) != 0) {
    if (set->GetInt(kPropTimeKeeperAutostart, 0) != 0)
      Start(m_bIncrease);
    else
      Stop();
  }
  if (set->HasInt(kPropTimeKeeperFlashEnable) != 0) m_bFlashEnable = set->GetInt(kPropTimeKeeperFlashEnable, 0);
  m_trace.Trace(kTraceTimeKeeperUpdateLayers);
  InvalidateElements();
}

// ---------------------------------------------------------------------------------------
// Scene, placement, drawing and messages
// ---------------------------------------------------------------------------------------

void TimeKeeperCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  IVisualElement* const elements[] = {m_layer.Get(), m_pAlpha, m_pCover};
  for (IVisualElement* element : elements) {
    // The check keeps an element from being inserted twice when the background rectangle is set
    // again.
    if (element != nullptr && !CoreHoldsElement(this, element)) InsertElement(element, rect, &ClipRect(), 0, 0, 0);
  }
}

void TimeKeeperCore::OnRectChanged(RECT* oldRect, const RECT* newRect) {
  StandardControlCore::OnRectChanged(oldRect, newRect);
  if (newRect == nullptr) return;
  const int width = newRect->right - newRect->left;
  const int height = newRect->bottom - newRect->top;
  // The three elements take the control's full size, and UpdateCover later scales its visible part
  // from the cover's size.
  if (m_pCover != nullptr) m_pCover->SetSize(width, height);
  if (m_pAlpha != nullptr) m_pAlpha->SetSize(width, height);
  if (m_layer) m_layer->SetSize(width, height);
}

void TimeKeeperCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  StandardControlCore::Draw(target, x, y);
  // The order is the stacking: the base drawing lies lowest, then the digits, the alpha image and
  // the cover on top.
  IVisualElement* const elements[] = {m_layer.Get(), m_pAlpha, m_pCover};
  for (IVisualElement* element : elements) {
    if (element != nullptr) element->DrawDirty(target, x, y);
  }
}

// Answers 1 for any message without looking at it.
BOOL TimeKeeperCore::HandleMessage(const Orvic::ControlMessage&) { return 1; }

}  // namespace Orvic
