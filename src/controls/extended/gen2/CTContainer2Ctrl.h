// CTContainer2Ctrl: the second-generation container (component 0x1000008), one object that
// carries its core. A passive panel on IContainer: one background image element over its whole
// area, children placed under its node by the library, and nothing else. It handles no window
// message and fires no event (the core's defaults stay), and its operations not offered only
// log their reporter line.
#pragma once

#include "controls/extended/gen2/Container2Keys.h"
#include "framework/cores/ControlCore2Reporters.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IContainer.h"
#include "orvic/IStateImageElements.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTContainer2Ctrl final : public TControlImpl<IContainer, kContainer2CtrlId, ControlCore2Reporters> {
 public:
  CTContainer2Ctrl() = default;
  ~CTContainer2Ctrl() override;

  // ---- IContainer ----
  // Host pixels are not shown by this container: nothing happens.
  void SetImageBits(int width, int height, const void* bits, int pitch) override;
  // The background's image, null without a background or an image; owned by the element.
  IElementImage* GetBackgroundImage() override;
  // Hands (1, a, b, x) to the background's inner image; its answer, 0 without one.
  int AdjustBackgroundImage(int a, int b, float x) override;

  // ---- IControl operations the container carries itself ----
  // The common properties, the 3D mode, then the background loads the set; nothing for null.
  void SetProperty(IPropertySet* set) override;
  // The background at (x, y); nothing for a null canvas.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core operations ----
  // Transparent (1) without a shown background or outside it, else the background's answer.
  BOOL IsTransparentAt(int x, int y, int reserved) override;
  // Adds the background to the scene, sized to the control, at the control's origin.
  void SetBackgroundRect(const RECT* rect) override;
  // Places the background at the control's window origin.
  void PlaceElements(const RECT* origin) override;
  // Takes the background out of the scene inside one host update.
  void RemoveAllElements() override;
  int GetElementCount() override;
  // The background (also the last element).
  IVisualElement* GetFirstElement() override;
  IVisualElement* GetLastElement() override;
  // The core's clip update, then the background sized to the control and placed again.
  RECT* UpdateClipRect() override;
  void SetAlpha(int alpha) override;
  void ShowElements(BOOL show, BOOL invalidate) override;
  void InvalidateElements() override;
  // Stores the library's 3D drawing mode from a set holding it; the background gets the stored mode.
  void Apply3DMode(IPropertySet* set) override;

  // ---- State for tests ----
  IStateImageComponent* GetBackgroundElement() const { return m_background.Get(); }
  DWORD_PTR Get3DMode() const { return m_n3DMode; }

 private:
  TOrvicPtr<IStateImageComponent> m_background;
  DWORD_PTR m_n3DMode = 0;
  // Whether the background is in the scene.
  bool m_bPlaced = false;
};

}  // namespace Orvic
