// CTLabelCore: the working object of the label (799). On top of the standard core it owns an
// icon (an image element of the background's kind) and a caption (the text element with
// effects), arranges them by "LabelType", "Interval", "TextVertAlign", "AlignMode" and the
// content's vertical place, and can size the control to the content ("AutoSize"). The
// background is loaded only through SetBackground.
#pragma once

#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ILabel.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

class CTLabelCore final : public TControlImpl<ILabel, kLabelCtrlId, StandardControlCore> {
 public:
  // The icon is an element of the kind the background is made of.
  CTLabelCore() { m_icon.element = CreateBackgroundElement(&m_icon.component); }
  ~CTLabelCore() override = default;

  // ---- ILabel ----
  const wchar_t* GetText() override;
  int SetContent(const wchar_t* iconPath, const wchar_t* text) override;
  void ApplyProperties(IPropertySet* set) override;
  int GetContentWidth() override;
  int GetContentHeight() override;
  void SetBackground(IPropertySet* set) override;

  // ---- IControl operations the label replaces ----
  // The common properties, then the label's own; the background is not loaded here.
  void SetProperty(IPropertySet* set) override;
  // Background, icon and caption into the canvas's dirty area, each at its offset.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Release ----
  // The final release is the standard core's whole teardown: the elements leave the scene, the
  // anchors, the data source and the listeners go with them. The elements themselves are
  // released with the core.
  void Uninit() override { Destroy(); }

  // ---- Core hooks ----
  // The standard background placement, then the icon and the caption over it.
  void SetBackgroundRect(const RECT* rect) override;
  // A new rectangle lays the content out again.
  void OnRectChanging(const RECT* newRect) override;
  // The 3D flag reaches the icon and the caption too.
  void ApplyBackground3DMode() override;

  // ---- State for tests ----
  int GetLabelType() const { return m_labelType; }
  POINT GetIconOffset() const { return POINT{m_iconX, m_iconY}; }
  POINT GetTextOffset() const { return POINT{m_textX, m_textY}; }
  IImageElement* GetIconElement() const { return m_icon.Get(); }
  IEffectTextElement* GetCaptionElement() const { return m_caption.Get(); }

 private:
  void SetType(int type);
  void SetIcon(const wchar_t* path);
  void SetText(const wchar_t* text);
  // Sizes the icon to its image's natural size (0 x 0 without an image).
  void SizeIconToImage();
  void ApplyIconSize(const wchar_t* text);
  void Relayout();
  void Layout();
  void SetCaptionWidthLimit(int width);
  int IconWidth();
  int IconHeight();
  int TextWidth();
  int TextHeight();
  // The client rectangle's width and height.
  SIZE ClientSize();

  int m_labelType = kLabelIconText;
  int m_alignMode = 0;
  int m_contentVAlign = 0;
  BOOL m_autoSize = 0;
  // The icon: an element of the background's kind (a state image, or the plain image element
  // when there is none), released with its component.
  struct OwnedImageElement {
    IImageElement* element = nullptr;
    IComponent* component = nullptr;
    OwnedImageElement() = default;
    OwnedImageElement(const OwnedImageElement&) = delete;
    OwnedImageElement& operator=(const OwnedImageElement&) = delete;
    ~OwnedImageElement() {
      // Made through the factory, so it goes back through it and leaves its count true.
      Orvic::ReleaseThroughFactory(component);
    }
    IImageElement* Get() const { return element; }
    IImageElement* operator->() const { return element; }
    explicit operator bool() const { return element != nullptr; }
  };
  OwnedImageElement m_icon;
  TOrvicPtr<IEffectTextElementComponent> m_caption;
  int m_textVertAlign = 0;
  BOOL m_autoChangeLine = 0;
  int m_interval = 0;
  int m_iconX = 0;
  int m_iconY = 0;
  int m_textX = 0;
  int m_textY = 0;
};

}  // namespace Orvic
