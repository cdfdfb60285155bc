// FadeAnimator: fades a control's elements in or out on the UI clock of the control's scene,
// one alpha step per tick, and tells the control when the fade has ended.
#pragma once

#include "framework/behaviours/UIClockSubscription.h"
#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"
#include "runtime/memory/ModuleMemory.h"

struct IControlManager;
struct IScene;
namespace Orvic {
struct IUILib;
}

namespace Orvic {

// What a fade drives: the control whose elements fade. The control outlives its animator.
struct IFadeTarget {
  // The scene whose UI clock paces the fade; null while the control has none.
  virtual IScene* GetFadeScene() = 0;
  // Applies the fade's current alpha to the control's elements.
  virtual void SetFadeAlpha(int alpha) = 0;
  // Shows or hides the elements, redrawing those that changed when invalidate is set.
  virtual void ShowFadedElements(BOOL show, BOOL invalidate) = 0;
  // The fade ran to its end; shown tells the direction. May destroy the control.
  virtual void OnFadeEnded(bool shown) = 0;

 protected:
  ~IFadeTarget() = default;
};

class FadeAnimator final : public IUIClockSink, public Orvic::ModuleAllocated {
 public:
  explicit FadeAnimator(IFadeTarget* target) : m_pTarget(target) {}
  // Leaves the clock when it is still registered (the subscription does).
  ~FadeAnimator() = default;
  FadeAnimator(const FadeAnimator&) = delete;
  FadeAnimator& operator=(const FadeAnimator&) = delete;

  // IUIClockSink
  int IsAlive() override { return 1; }
  void OnUIClock() override;
  void OnInterval(std::uint32_t, std::uint32_t) override {}

  // Takes the services and the clock of the target's scene; 1 when a clock was found, otherwise
  // whether an id was stored by an earlier call.
  int Init(Orvic::IUILib* library, IControlManager* manager, int controlId);
  // Starts fading in (show) or out over duration milliseconds from the current alpha.
  void Start(bool show, int duration);
  // Ends a running fade: the elements take the fade's direction and the maximum alpha.
  void Stop();

  bool IsRunning() const { return m_bRunning; }
  int GetAlpha() const { return m_nAlpha; }
  int GetStep() const { return m_nStep; }
  void SetMaxAlpha(int alpha) { m_nMaxAlpha = alpha & 0xFF; }
  int GetMaxAlpha() const { return m_nMaxAlpha; }

 private:
  IFadeTarget* m_pTarget = nullptr;
  int m_nAlpha = 255;
  int m_nStep = 0;
  int m_nMaxAlpha = 255;
  bool m_bRunning = false;
  bool m_bShowing = false;
  int m_nControlId = 0;
  Orvic::UIClockSubscription m_clock{this};
  Orvic::IUILib* m_pUILib = nullptr;
  IControlManager* m_pControlManager = nullptr;
};

}  // namespace Orvic
