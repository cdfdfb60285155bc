// CTSpinCtrl: the spin motion control (component 1127), one object that carries its standard
// core and listens to the UI clock of the scene that draws control 1. Its drawing element is
// its image (an image file element) at the control's origin; each clock step moves the motion
// (SpinMotion) by the time since Play and shows the new position: a single-frame image is
// turned about its centre, an image of several frames shows the frame of the position's slice
// of the circle. The image is touched only when the whole-degree angle or the frame changes;
// above kSpinFastSpeed degrees per second the angle moves in kSpinFastAngleStep steps.
//
// Hooks hear SpinSlowDown and SpinStopped (no script handler). The node is hit-transparent from
// the creation message on and the core takes every message. The final release takes the
// control off the clock and its core out of the control manager, the layout and the scene.
#pragma once

#include <cstdint>

#include "controls/basic/wrapper/TWinlessControlImpl.h"
#include "controls/games/spin/SpinKeys.h"
#include "controls/games/spin/SpinMotion.h"
#include "framework/behaviours/UIClockSubscription.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/ISpin.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTSpinCtrl final : public TWinlessControlImpl<ISpin, kSpinCtrlId>, public SceneClockSink {
 public:
  CTSpinCtrl();

  // ---- ISpin ----
  void Play() override;
  void Stop() override;

  // ---- IControl ----
  // The background, then the image at the control's origin (where the scene shows it), into
  // the canvas's dirty area.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- IUIClockSink: one step of the motion ----
  void OnUIClock() override;

  // Final release: the core's teardown, then the control leaves the clock.
  void Uninit() override;

  // ---- Core hooks ----
  // The background, then the image at the control's origin (not topmost), once.
  void SetBackgroundRect(const RECT* rect) override;
  // "Image", the times and speeds, then "ActionPlay".
  void LoadProperties(IPropertySet* set) override;

  // ---- State for tests ----
  const SpinMotion& GetMotion() const { return m_motion; }
  IAnimatedElement* GetImage() const { return m_image.Get(); }
  int GetFrameCount() const { return m_nFrameCount; }
  POINT GetCenter() const { return POINT{m_nCenterX, m_nCenterY}; }
  int GetLastAngle() const { return m_nLastAngle; }
  int GetLastFrame() const { return m_nLastFrame; }
  bool IsListening() const { return Clock().IsListening(); }
  IUIClock* GetClock() const { return Clock().GetClock(); }

 protected:
  // The creation message makes the node hit-transparent; every message is taken (1).
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  void LoadImage(const wchar_t* path);
  // Shows the motion's position on the image (see the class comment).
  void ApplyPosition();

  TOrvicPtr<IAnimatedElement> m_image;
  SpinMotion m_motion;
  int m_nCenterX = 0;
  int m_nCenterY = 0;
  int m_nFrameCount = 0;
  int m_nLastAngle = -1;
  int m_nLastFrame = 0;
  float m_fDegreesPerFrame = 30.0f;
  std::uint32_t m_nStartTick = 0;
};

}  // namespace Orvic
