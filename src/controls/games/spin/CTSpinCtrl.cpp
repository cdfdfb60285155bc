/*
 * Drives a wheel image from a UI clock: Play computes the motion's profile and starts listening,
 * and each tick steps the motion by the time since Play and shows the new position. A single-frame
 * image is rotated, while one with several frames switches to the matching frame. The last angle
 * and frame shown are remembered so that an unchanged picture is not redrawn. Stop only sets a
 * request; the control stays on the clock until a step reports the end.
 */
#include "controls/games/spin/CTSpinCtrl.h"

#include <cmath>
#include <cwchar>

#include "controls/basic/CoreElementLookup.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {
namespace {

// The whole part of value, taken modulo count into 0..count - 1 (value is finite).
int SpinWholeModulo(double value, double count) {
  // fmod keeps the sign of its first argument, so a negative rest is lifted by one count. With a
  // count of 360, 725.9 gives 5 and -30.7 gives 330.
  const double whole = std::fmod(std::trunc(value), count);
  return static_cast<int>(whole < 0.0 ? whole + count : whole);
}

}  // namespace

CTSpinCtrl::CTSpinCtrl() {
  // Before the image ever gets an owner: with one it would play its own frames.
  if (m_image) m_image->DisablePlay();
}

void CTSpinCtrl::Uninit() {
  TWinlessControlImpl::Uninit();
  Clock().Leave();
}

// ---------------------------------------------------------------------------------------
// ISpin
// ---------------------------------------------------------------------------------------

void CTSpinCtrl::Play() {
  const ComponentCallGuard guard(this);
  // When no profile can be computed, the start tick and the clock subscription stay as they were.
  if (!guard.Entered() || !m_motion.ComputeProfile()) return;
  m_nStartTick = plat::GetTickCount();
  m_motion.stopRequested = 0;
  m_motion.slowDownAnnounced = 0;
  // No angle is ever -1, so the first step of a single-frame image always draws.
  m_nLastAngle = -1;
  // A clock already held is left and then listened to again; it is fetched from the UI library
  // only when there is none.
  if (Clock().GetClock() != nullptr)
    Clock().Leave();
  else if (UILib() != nullptr)
    Clock().SetClock(UILib()->GetControlUIClock(kSpinClockControlId));
  Clock().Listen();
}

void CTSpinCtrl::Stop() {
  m_motion.stopRequested = 1;
  m_motion.slowDownAnnounced = 0;
}

void CTSpinCtrl::OnUIClock() {
  // A hook that hears an event may release the control: it goes when this call returns.
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100 is
  // 512 ms, or 0.512 seconds.
  const std::uint32_t elapsed = plat::GetTickCount() - m_nStartTick;
  const SpinStep step = m_motion.Step(static_cast<float>(elapsed) / 1000.0f);
  // The clock is left before the events go out, so a hook that calls Play on the stopped event
  // starts a new run that this step does not cancel. The final position is also shown before hooks
  // hear of it.
  if (step.ended) Clock().Leave();
  ApplyPosition();
  if (step.slowDownBegins && !RaiseEvent(kSpinSlowDownEvent, kHandlerNone)) return;
  if (step.ended && !RaiseEvent(kSpinStoppedEvent, kHandlerNone)) return;
}

void CTSpinCtrl::ApplyPosition() {
  if (m_nFrameCount <= 0 || !m_image || !std::isfinite(m_motion.position)) return;
  if (m_nFrameCount == 1) {
    int angle = SpinWholeModulo(m_motion.position, kSpinFullCircle);
    // At high speed the angle is rounded down to a multiple of the step, so fewer turns are drawn:
    // with a step of 5, 123 becomes 120.
    if (std::trunc(m_motion.speed) > kSpinFastSpeed) angle -= angle % kSpinFastAngleStep;
    if (angle == m_nLastAngle) return;
    CPropertySetHolder set;
    // m_nLastAngle is still the old angle here, so the next step tries again.
    if (!set) return;
    set->SetInt(kPropRotationOn, 1);
    set->SetInt(kPropRotationCenterX, m_nCenterX);
    set->SetInt(kPropRotationCenterY, m_nCenterY);
    set->SetFloat(kPropRotationAngle, static_cast<float>(angle));
    m_image->LoadFromPropertySet(set.Get());
    InvalidateElements();
    m_nLastAngle = angle;
    return;
  }
  // With 12 frames in a circle of 360 degrees each slice is 30 degrees wide, so position 395 falls
  // in slice 13, which is frame 1.
  m_fDegreesPerFrame = static_cast<float>(kSpinFullCircle / m_nFrameCount);
  const int frame = SpinWholeModulo(m_motion.position / m_fDegreesPerFrame, m_nFrameCount);
  if (frame == m_nLastFrame) return;
  m_image->SetCurrentFrame(frame);
  InvalidateElements();
  m_nLastFrame = frame;
}

// ---------------------------------------------------------------------------------------
// Properties, drawing and messages
// ---------------------------------------------------------------------------------------

void CTSpinCtrl::LoadImage(const wchar_t* path) {
  if (!m_image) return;
  m_image->DisablePlay();
  m_image->LoadImage(path);
  m_nFrameCount = m_image->GetFrameCount();
  const int width = m_image->GetWidth();
  const int height = m_image->GetHeight();
  // Odd sizes round up: a width of 101 gives 51, a width of 100 gives 50.
  m_nCenterX = width / 2 + width % 2;
  m_nCenterY = height / 2 + height % 2;
  if (m_nFrameCount > 1) m_fDegreesPerFrame = static_cast<float>(kSpinFullCircle / m_nFrameCount);
  // The new picture shows its first frame unturned: the next step shows the position again.
  m_nLastAngle = -1;
  m_nLastFrame = 0;
}

void CTSpinCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasString(kPropSpinImage) != 0) {
    const wchar_t* path = set->GetStringPtr(kPropSpinImage);
    // A path that is too long is ignored and the current image stays.
    if (path != nullptr && std::wcslen(path) <= static_cast<std::size_t>(kSpinImageChars)) LoadImage(path);
  }
  const struct {
    std::uint32_t id;
    float* field;
  } times[] = {{kPropSpinAddTime, &m_motion.addTime},
               {kPropSpinSubTime, &m_motion.subTime},
               {kPropSpinAvTime, &m_motion.avTime},
               {kPropSpinMaxV, &m_motion.maxV},
               {kPropSpinTargetS, &m_motion.targetS}};
  for (const auto& time : times) {
    // Values missing from the set keep what they had, so a set may change just one of them.
    if (set->HasFloat(time.id) != 0) *time.field = set->GetFloat(time.id, 0);
  }
  // Handled last, because Play computes its profile from the times and speeds read above.
  if (set->HasInt(kPropSpinActionPlay) != 0) {
    if (set->GetInt(kPropSpinActionPlay, 0) != 0)
      Play();
    else
      Stop();
  }
}

void CTSpinCtrl::Draw(Orvic::IPellCanvas* target, int x, int y) {
  StandardControlCore::Draw(target, x, y);
  if (target != nullptr && m_image) m_image->DrawDirty(target, x, y);
}

void CTSpinCtrl::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  // The background can be set more than once; the check keeps the image from being inserted a
  // second time.
  if (rect == nullptr || Scene() == nullptr || !m_image || CoreHoldsElement(this, m_image.Get())) return;
  InsertElement(m_image.Get(), rect, &ClipRect(), 0, 0, 0);
}

BOOL CTSpinCtrl::HandleMessage(const Orvic::ControlMessage& message) {
  if (message.message == plat::WM_CREATE && NodeTree() != nullptr && GetControlID() != 0)
    NodeTree()->SetNodeHitTransparent(GetControlID(), 1);
  return 1;
}

}  // namespace Orvic
