// CTMultiImageAnimCore: the working object of the frame image animation control (845). On top
// of the standard core it owns one state animation element, places it inside the control by
// AlignMode or sizes the control to it (AutoSize), hands the six own operations to it, fires
// the element's animation events, and mirrors the mouse state of its Depositor, a sibling
// control whose messages it hears through a library hook registered at creation.
#pragma once

#include <string>

#include "controls/lists/multi_image_anim/MultiImageAnimKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IImageEngine.h"
#include "orvic/IMultiImageAnim.h"
#include "orvic/IStateImageElements.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTMultiImageAnimCore final : public TControlImpl<IMultiImageAnim, kMultiImageAnimCtrlId, StandardControlCore> {
 public:
  CTMultiImageAnimCore();
  ~CTMultiImageAnimCore() override;

  // ---- IMultiImageAnim: the element's operations; 0 without an element ----
  int PlayAnimation(int loop) override;
  int StopAnimation() override;
  int SetCurrentFrame(int frame) override;
  int ReloadStateImages() override;
  int ReloadStateImagesByName() override;
  int HaltAnimation() override;

  // ---- IControl operations the control replaces ----
  // The element at the control's placement offsets into the canvas's dirty area; nothing
  // without an element or canvas.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // Depositor, AutoSize and AlignMode; the draw mode goes into the set, which the element then
  // loads; the control is laid out and redrawn.
  void LoadProperties(IPropertySet* set) override;
  // The standard placement, then the element as a layer in state 0, laid out and redrawn.
  void SetBackgroundRect(const RECT* rect) override;
  // A new rectangle lays the control out.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  // The 3D flag reaches the element too.
  void ApplyBackground3DMode() override;
  // The element forgets the callback and the Depositor hook goes, then the standard teardown.
  void Uninit() override;

  // Places (or stretches) the element, or sizes the control to it with AutoSize.
  void Layout();
  // A control event of the Depositor, as the hook hears it.
  void OnDepositorEvent(int controlId, IPropertySet* set);
  // An animation event of the element.
  void OnElementEvent(IPropertySet* set);

  // ---- State for tests ----
  IStateAnimationComponent* GetElement() const { return m_element.Get(); }
  int GetAutoSize() const { return m_nAutoSize; }
  int GetAlignMode() const { return m_nAlignMode; }
  int GetDepositorId() const { return m_nDepositorId; }
  const wchar_t* GetDepositorName() const { return m_depositorName.c_str(); }
  int GetDepositorEnabled() const { return m_nDepositorEnabled; }
  bool IsHookRegistered() const { return m_nHookedId != 0; }

 protected:
  // Creation (message 1) registers the hook on the Depositor when one is known then.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  class CElementCallback final : public IAnimationStopListener {
   public:
    explicit CElementCallback(CTMultiImageAnimCore& core) : m_core(core) {}
    void OnAnimationStopped(IPropertySet* set) override { m_core.OnElementEvent(set); }

   private:
    CTMultiImageAnimCore& m_core;
  };
  class CDepositorHook final : public IControlEventSink {
   public:
    explicit CDepositorHook(CTMultiImageAnimCore& core) : m_core(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { m_core.OnDepositorEvent(controlId, set); }

   private:
    CTMultiImageAnimCore& m_core;
  };

  // The id of the control named Depositor under the same parent; 0 when none or before Create.
  int FindDepositor();
  // The element takes the state; the control is laid out and redrawn.
  void ShowState(int state);
  // The element's placement in the control: offset and size.
  struct Placement {
    int x = 0;
    int y = 0;
  };
  // The offsets Draw uses for an element of width x height in a control of r.
  Placement DrawOffsets(const RECT& r, int width, int height) const;
  // Runs operation on the element; 0 without one.
  template <class TOperation>
  int WithElement(TOperation&& operation) {
    return Guarded([&]() -> int { return m_element ? operation(*m_element.Get()) : 0; });
  }

  CElementCallback m_callback{*this};
  CDepositorHook m_hook{*this};
  TOrvicPtr<IStateAnimationComponent> m_element;
  int m_nAutoSize = 1;
  int m_nDepositorId = 0;
  int m_nDepositorEnabled = 1;
  int m_nAlignMode = kMultiImageAlignCenter;
  std::wstring m_depositorName;
  // The control the hook was registered on (0: none), so that the teardown takes it away.
  int m_nHookedId = 0;
};

}  // namespace Orvic
