// CTStaticText2Ctrl: the second-generation static text (component 0x1000007), one object that
// carries its core. It shows one text element aligned horizontally inside the control by
// "AlignMode" and is transparent to the mouse: its node is hit-transparent from its creation on,
// so clicks reach what lies below (a "Transparent" false in its properties undoes that). It
// handles no window message and fires no event (the core's defaults stay), and its operations
// not offered only log their reporter line.
#pragma once

#include "controls/extended/gen2/StaticText2Keys.h"
#include "controls/extended/gen2/TSingleElement2Ctrl.h"
#include "orvic/ISimpleText.h"
#include "orvic/IStaticText.h"

namespace Orvic {

class CTStaticText2Ctrl final
    : public TSingleElement2Ctrl<IStaticText, kStaticText2CtrlId, ISimpleTextComponent> {
 public:
  CTStaticText2Ctrl() = default;
  ~CTStaticText2Ctrl() override = default;

  // ---- IStaticText ----
  // Inside one host update: the element takes the text and is aligned again; nothing for null.
  void SetText(const wchar_t* text) override;
  // The element's text, owned by the element; null without an element.
  const wchar_t* GetText() override;
  // Inside one host update: the element takes the colour.
  void SetTextColor(COLORREF color) override;
  // Always 0: this control does not keep the colour.
  COLORREF GetTextColor() override;

  // ---- IControl operations the static text carries itself ----
  // The common properties, the 3D mode, then the element loads the set and "AlignMode" (a
  // byte, left in the set) aligns it again; nothing for null.
  void SetProperty(IPropertySet* set) override;

  // ---- Core operations ----
  // Adds the element to the scene at the alignment offset.
  void SetBackgroundRect(const RECT* rect) override;
  // The core's clip update, then the element's layout width becomes the control's and the text
  // is aligned again in the new width.
  RECT* UpdateClipRect() override;
  // The node becomes visible and hit-transparent once it exists.
  void OnCreated() override;

  // ---- State for tests ----
  ISimpleTextComponent* GetTextElement() const { return m_element.Get(); }
  int GetAlignMode() const { return m_nAlign; }
  int GetAlignOffset() const { return m_nOffset; }

 private:
  // The offset of the text from the control's left edge for the alignment and the widths now.
  int ComputeOffset();
  // Computes the offset again and moves the element there when it is in the scene.
  void Realign();

  int m_nAlign = kStaticText2AlignLeft;
};

}  // namespace Orvic
