// FadeAnimator: fades a standard control's elements in or out on the UI clock of the control's
// scene, one alpha step per tick, and tells the control when the fade has ended.
#pragma once

#include "orvic/IVisualElement.h"
#include "runtime/memory/ModuleMemory.h"

class StandardControlCore;
struct IControlManager;
namespace Orvic {
struct IUILib;
}

class FadeAnimator final : public IUIClockSink, public Orvic::ModuleAllocated {
 public:
  explicit FadeAnimator(StandardControlCore* core) : m_pCore(core) {}
  // Leaves the clock when it is still registered.
  ~FadeAnimator();
  FadeAnimator(const FadeAnimator&) = delete;
  FadeAnimator& operator=(const FadeAnimator&) = delete;

  // IUIClockSink
  int IsAlive() override { return 1; }
  void OnUIClock() override;
  void OnInterval() override {}

  // Takes the services and the clock of the core's scene; 1 when a clock was found, otherwise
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
  StandardControlCore* m_pCore = nullptr;
  int m_nAlpha = 255;
  int m_nStep = 0;
  int m_nMaxAlpha = 255;
  bool m_bRunning = false;
  bool m_bShowing = false;
  int m_nControlId = 0;
  IUIClock* m_pClock = nullptr;
  bool m_bListening = false;
  Orvic::IUILib* m_pUILib = nullptr;
  IControlManager* m_pControlManager = nullptr;
};
