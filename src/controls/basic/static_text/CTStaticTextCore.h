// CTStaticTextCore: the working object of the static text (339). On top of the standard core it
// owns one caption element (the text element with effects), which it places at the alignment
// offset inside the control instead of a background, re-measures on every rectangle change, and
// to whose text it can size the control ("AutoSize", "AutoChangeLine"). The text, the font and
// the effects live in the element; the core keeps no copy.
#pragma once

#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IStaticText.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTStaticTextCore final : public TControlImpl<IStaticText, kStaticTextCtrlId, StandardControlCore> {
 public:
  CTStaticTextCore() = default;
  ~CTStaticTextCore() override = default;

  // ---- IStaticText ----
  void SetText(const wchar_t* text) override;
  const wchar_t* GetText() override;
  void SetTextColor(COLORREF color) override;
  COLORREF GetTextColor() override { return m_textColor; }

  // ---- IControl operations the static text replaces ----
  // The common properties, then the static text's own; without a caption element nothing is
  // applied at all (the call is only bracketed as one update).
  void SetProperty(IPropertySet* set) override;
  // Draws the caption at its alignment offset into the canvas's dirty area; nothing without
  // a canvas or a caption element.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // The standard copy, then the caption's settings and text; 0 when the standard copy refuses.
  BOOL Clone(IControl* target) override;

  // ---- Release ----
  // The final release is the standard core's whole teardown: the elements leave the scene, the
  // anchors, the data source and the listeners go with them. The elements themselves are
  // released with the core.
  void Uninit() override { Destroy(); }

  // ---- Core hooks ----
  // A creation set without Transparent makes the control hit-transparent.
  void PrepareCreationProps(IPropertySet* pending) override;
  // In place of a background: the caption goes into the scene at the alignment offset.
  void SetBackgroundRect(const RECT* rect) override;
  // The caption takes the new width, moves to the new offset and the control fits the text.
  void OnRectChanging(const RECT* newRect) override;
  // The static text's own properties (after the common ones).
  void LoadProperties(IPropertySet* set) override;

  // ---- State for tests ----
  int GetAlignMode() const { return m_alignMode; }
  int GetVerticalAlignMode() const { return m_verticalAlignMode; }
  BOOL GetAutoSize() const { return m_autoSize; }
  BOOL GetAutoChangeLine() const { return m_autoChangeLine; }
  IEffectTextElement* GetCaptionElement() const { return m_caption.Get(); }
  // The caption's offset inside the control's client rectangle.
  POINT AlignmentOffset();

 private:
  // Sizes the control to the text (AutoSize) or limits the caption to the control's width.
  void FitToText();
  // The caption's width limit; the automatic line change keeps its own setting.
  void SetCaptionWidthLimit(int width);

  int m_alignMode = 0;
  int m_verticalAlignMode = 0;
  BOOL m_autoSize = 0;
  BOOL m_autoChangeLine = 0;
  int m_multiLine = 0;
  COLORREF m_textColor = 0;
  TOrvicPtr<IEffectTextElementComponent> m_caption;
};

}  // namespace Orvic
