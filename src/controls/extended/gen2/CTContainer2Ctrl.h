// CTContainer2Ctrl: the second-generation container (component 0x1000008), one object that
// carries its core. A passive panel on IContainer: one background image element over its whole
// area, children placed under its node by the library, and nothing else. It handles no window
// message and fires no event (the core's defaults stay), and its operations not offered only
// log their reporter line.
#pragma once

#include "controls/extended/gen2/Container2Keys.h"
#include "controls/extended/gen2/TSingleElement2Ctrl.h"
#include "orvic/IContainer.h"
#include "orvic/IStateImageElements.h"

namespace Orvic {

class CTContainer2Ctrl final
    : public TSingleElement2Ctrl<IContainer, kContainer2CtrlId, IStateImageComponent> {
 public:
  CTContainer2Ctrl() = default;
  ~CTContainer2Ctrl() override = default;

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

  // ---- Core operations ----
  // Adds the background to the scene, sized to the control, at the control's origin.
  void SetBackgroundRect(const RECT* rect) override;
  // The core's clip update, then the background sized to the control and placed again.
  RECT* UpdateClipRect() override;

  // ---- State for tests ----
  IStateImageComponent* GetBackgroundElement() const { return m_element.Get(); }
};

}  // namespace Orvic
