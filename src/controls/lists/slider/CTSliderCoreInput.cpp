// The slider's input: keys, wheel, press on the thumb or the channel, drag, release and the
// channel paging's auto-repeat.
#include <algorithm>

#include "controls/lists/slider/CTSliderCore.h"
#include "controls/lists/slider/SliderKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IStateSelector.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

// Turns mouse, wheel and keyboard messages into slider positions. Keys, the wheel and channel
// paging hand StepTo a target, while a drag works the value out of the mouse point and writes
// m_nPos itself. A press sets m_bPressed and takes the capture; the release acts only on that
// flag, settles the final value through SetPos and fires the end event. Paging keeps itself going:
// a clock tick replays the press at the current cursor position until the button is let go. Mouse
// points and the stored thumb and channel offsets share the control's coordinates, so hit tests
// subtract the part's offset first.
BOOL CTSliderCore::HandleMessage(const Orvic::ControlMessage& message) {
  // The handlers below use m_thumb, m_pBottom and the manager without testing them, so this check
  // has to stay ahead of the switch.
  if (ElementHost() == nullptr || ControlManager() == nullptr || !HasParts()) return 0;
  const int x = message.point.x;
  const int y = message.point.y;
  switch (message.message) {
    case plat::WM_ENABLE:
      SetThumbState(message.wParam != 0 ? kStateNormal : kStateDisabled);
      InvalidateElement(m_thumb.Get());
      return 0;
    case plat::WM_KEYDOWN:
      return OnKeyDown(message.wParam);
    case plat::WM_MOUSEMOVE:
      OnMouseMove(x, y);
      return 0;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONDBLCLK:
      OnPress(x, y);
      return 0;
    case plat::WM_LBUTTONUP:
      OnRelease(x, y);
      return 0;
    case plat::WM_MOUSEWHEEL:
      // The division comes first and is whole-numbered, so a delta below one notch moves nothing.
      // With position 50 and line size 3, a delta of 240 gives 50 - 2 * 3 = 44; turning the wheel
      // away from the user lowers the value.
      StepTo(static_cast<long long>(m_nPos) -
             static_cast<long long>(plat::GET_WHEEL_DELTA_WPARAM(message.wParam) / kSliderWheelNotch) * m_nLineSize);
      return 0;
    case plat::WM_CAPTURECHANGED:
      ControlManager()->SetCaptureControl(0);
      return 0;
    case plat::WM_MOUSELEAVE:
      SetThumbState(kStateNormal);
      InvalidateElement(m_thumb.Get());
      return 0;
    default:
      return 0;
  }
}

// Returns 1 for a key it used and 0 for others. The position is widened to 64 bits before a step
// is added, so a large page or line size cannot overflow an int on the way to StepTo.
BOOL CTSliderCore::OnKeyDown(WPARAM key) {
  switch (key) {
    case plat::VK_PRIOR:
      StepTo(static_cast<long long>(m_nPos) - m_nPageSize);
      return 1;
    case plat::VK_NEXT:
      StepTo(static_cast<long long>(m_nPos) + m_nPageSize);
      return 1;
    case plat::VK_END:
      StepTo(HighLimit());
      return 1;
    case plat::VK_HOME:
      StepTo(LowLimit());
      return 1;
    case plat::VK_LEFT:
    case plat::VK_UP:
      StepTo(static_cast<long long>(m_nPos) - m_nLineSize);
      return 1;
    case plat::VK_RIGHT:
    case plat::VK_DOWN:
      StepTo(static_cast<long long>(m_nPos) + m_nLineSize);
      return 1;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------------------
// Press and paging
// ---------------------------------------------------------------------------------------

void CTSliderCore::OnPress(int x, int y) {
  if (IsDisabled() != 0) return;
  // Kept for OnRelease, which measures the behaviour rule against it. A paging repeat comes
  // through here too and moves it to the position reached so far.
  m_nReferencePos = m_nPos;
  if (m_thumb->HitTest(x - m_nThumbX, y - m_nThumbY) != 0) {
    // A press during a drag changes nothing. Paging ticks also end here once a repeat has found
    // the thumb under the cursor and turned the paging into a drag.
    if (m_bDragging != 0) return;
    Owner()->SetCapture();
    m_bPressed = 1;
    m_bDragging = 1;
    SetThumbState(kStatePressed);
    InvalidateElement(m_thumb.Get());
    return;
  }
  if (m_pBottom->HitTest(x - m_nChannelX, y - m_nChannelY) == 0) return;
  Owner()->SetCapture();
  m_bPressed = 1;
  if (m_bMoveToMouse != 0) {
    // The thumb jumps to the mouse once; it does not follow later moves.
    m_bDragging = 1;
    DragTo(x, y);
    m_bDragging = 0;
    return;
  }
  PageTowards(x, y);
}

// Moves one page per call in the direction chosen by the first press. With the thumb centre at 90
// and the mouse at 150 the direction is forward; when a step has carried the centre to 170,
// neither branch at the end applies and the thumb stays.
void CTSliderCore::PageTowards(int x, int y) {
  const int thumbCentre = m_bHorizontal != 0 ? m_nThumbX + m_nThumbWidth / 2 : m_nThumbY + m_nThumbHeight / 2;
  const int point = m_bHorizontal != 0 ? x : y;
  if (m_bRepeating == 0) {
    // The first press of a paging sequence.
    if (m_pUIClock != nullptr) {
      m_nRepeatInterval = kSliderFirstRepeatDelay;
      AddClockSink();
    }
    m_bRepeating = 1;
    // The direction is fixed for the whole sequence, otherwise a thumb that overshot the mouse
    // would page back and forth. A centre exactly on the mouse counts as backward.
    m_bPageForward = thumbCentre < point ? 1 : 0;
  } else if (m_bAccelerated == 0) {
    // The first repeat: from here on every kSliderRepeatInterval.
    RemoveClockSink();
    AddClockSink();
    m_nRepeatInterval = kSliderRepeatInterval;
    m_bAccelerated = 1;
  }
  // Paging stops once the thumb has reached the mouse.
  if (thumbCentre < point && m_bPageForward != 0)
    StepTo(static_cast<long long>(m_nPos) + m_nPageSize);
  else if (thumbCentre >= point && m_bPageForward == 0)
    StepTo(static_cast<long long>(m_nPos) - m_nPageSize);
}

void CTSliderCore::StepRepeat() {
  // Ticks are added up until they exceed the interval, not merely equal it: from zero, 30 ms ticks
  // need 17 to pass 500 (510) and 4 to pass 100 (120).
  m_nRepeatElapsed += m_pUIClock != nullptr ? m_pUIClock->GetInterval() : kSliderTickWithoutClock;
  if (m_nRepeatElapsed <= m_nRepeatInterval) return;
  POINT cursor{};
  if (plat::GetCursorPos(&cursor) != 0 && ControlManager() != nullptr) {
    ControlManager()->ScreenToControl(GetControlID(), &cursor);
    // Replaying the press repeats its disabled check and hit tests, so paging follows the cursor's
    // present place. This path does not come through HandleMessage and therefore checks the parts
    // itself.
    if (HasParts()) OnPress(cursor.x, cursor.y);
  }
  m_nRepeatElapsed = 0;
}

// ---------------------------------------------------------------------------------------
// Drag and release
// ---------------------------------------------------------------------------------------

void CTSliderCore::OnMouseMove(int x, int y) {
  if (m_bDragging != 0) {
    DragTo(x, y);
    return;
  }
  SetThumbState(m_thumb->HitTest(x - m_nThumbX, y - m_nThumbY) != 0 ? kStateHover : kStateNormal);
  InvalidateElement(m_thumb.Get());
}

void CTSliderCore::DragTo(int x, int y) {
  // Room is the distance the thumb's leading edge can travel. The outer max below turns a negative
  // room into 0 when the thumb is longer than the channel.
  const int room = ChannelLength() - ThumbLength();
  int along = 0;
  if (m_bHorizontal != 0) {
    along = std::max(0, std::min(x - m_nThumbWidth / 2, room));
    m_nThumbX = along;
    m_nThumbY = m_nChannelY + m_nChannelHeight / 2 - m_nThumbHeight / 2;
  } else {
    along = std::max(0, std::min(y - m_nThumbHeight / 2, room));
    m_nThumbY = along;
    m_nThumbX = m_nChannelX + m_nChannelWidth / 2 - m_nThumbWidth / 2;
  }
  // A thumb that fills the channel has no room to move: the value is the lower end rather
  // than a division by zero.
  long long wide = m_nLower;
  if (room > 0) wide += static_cast<long long>((static_cast<double>(m_nUpper) - m_nLower) / room * along);
  // With a range of 0 to 100 and a room of 200, an offset of 100 pixels gives 100 / 200 * 100 =
  // 50. The thumb itself is placed from the pixel offset, so it follows the mouse smoothly between
  // two values.
  const int value = SnapIntoLimits(ClampToInt(wide));
  if (value != m_nPos) {
    // The behaviour rule does not hold while dragging; the release applies it.
    m_nPos = value;
    FireThumbPosChange();
  }
  SizeTopImage(along + ThumbLength() / 2);
  MoveElement(m_thumb.Get(), m_nThumbX, m_nThumbY, TRUE, TRUE);
  InvalidateElements();
}

// Divides the pixel offset by the pixels per unit and rounds the remainder. Range 0 to 50, channel
// 220, thumb 20: 4 pixels per unit. An offset of 107 gives 26 whole units and 3 pixels left, more
// than half of 4, so a line size of 1 makes it 27.
int CTSliderCore::ValueAtReleasePoint(int x, int y) const {
  // Pixels per unit in single precision; the ends may lie further apart than an int reaches.
  const float span = static_cast<float>(static_cast<double>(m_nUpper) - m_nLower);
  const float perUnit = static_cast<float>(ChannelLength() - ThumbLength()) / span;
  if (perUnit <= 0.0f) return 0;
  const float offset = m_bHorizontal != 0 ? static_cast<float>(x - m_nChannelX - m_nThumbWidth / 2)
                                          : static_cast<float>(y - m_nChannelY - m_nThumbHeight / 2);
  // A 16-bit offset over the smallest step still fits 64 bits.
  const long long units = static_cast<long long>(offset / perUnit);
  long long value = m_nLower + units;
  const float rest = offset - static_cast<float>(units) * perUnit;
  if (rest > perUnit * 0.5f) value += m_nLineSize;
  return ClampToInt(value);
}

void CTSliderCore::OnRelease(int x, int y) {
  if (m_bPressed == 0) return;
  const int value = ValueAtReleasePoint(x, y);
  m_nPos = -1;
  int target = value;
  // Forward only: pressed at 40 and released at 25, the target is max(25, 40) = 40 and the slider
  // returns to its start. The reference is needed because m_nPos has just been overwritten.
  if (m_nRule == kSliderRuleForwardOnly) target = std::max(value, m_nReferencePos);
  if (m_nRule == kSliderRuleBackwardOnly) target = std::min(value, m_nReferencePos);
  SetPos(target, TRUE);
  SetThumbState(m_thumb->HitTest(x - m_nThumbX, y - m_nThumbY) != 0 ? kStateHover : kStateNormal);
  InvalidateElement(m_thumb.Get());
  Owner()->ReleaseCapture();
  m_bPressed = 0;
  m_bDragging = 0;
  if (m_bRepeating != 0) {
    RemoveClockSink();
    m_bRepeating = 0;
    m_bAccelerated = 0;
  }
  // Fired last, when the capture, the flags and the clock are already settled, and also when the
  // value ended where it began.
  FirePosChangeEnd();
}

}  // namespace Orvic
