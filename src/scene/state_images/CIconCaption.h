// The icon with caption (component 796): a small picture and a line of text drawn as one
// element, side by side with a gap, vertically aligned to each other, or either one alone. The
// icon is an image host element (337) and the caption a text element with effects (292), both
// made with the element and ended with it; they get no scene of their own, so the element's
// user invalidates the element after a change.
#pragma once

#include "orvic/IEffectTextElement.h"
#include "orvic/IImageElements.h"
#include "orvic/IStateImageElements.h"
#include "runtime/component/FactoryClient.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {
// Which children an icon with caption shows.
inline constexpr int kIconLayoutNone = 0;
inline constexpr int kIconLayoutBoth = 1;
inline constexpr int kIconLayoutIcon = 2;
inline constexpr int kIconLayoutCaption = 3;
inline constexpr int kIconLayoutHidden = 4;  // both shown, nothing drawn, size 0 x 0
// Vertical alignment of the lower child to the taller one.
inline constexpr int kIconAlignCentre = 0;
inline constexpr int kIconAlignTop = 1;
inline constexpr int kIconAlignBottom = 2;

class CIconCaption final : public TVisualElementImpl<IIconCaption, kIconCaptionId> {
 public:
  CIconCaption() = default;
  ~CIconCaption() override = default;
  CIconCaption(const CIconCaption&) = delete;
  CIconCaption& operator=(const CIconCaption&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override;
  int GetHeight() override;
  void SetAlpha(int alpha) override;
  void Set3DMode(BOOL mode) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IIconCaption
  void SetContent(const wchar_t* iconPath, const wchar_t* caption, int gap, int layout) override;
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  void SetCaptionDrawOption(int x) override;
  const wchar_t* GetCaption() override { return m_caption ? m_caption->GetText() : nullptr; }
  int GetGap() override { return m_nGap; }
  BOOL GetIconSize(int out[2]) override;
  void SetContentAuto(const wchar_t* iconPath, const wchar_t* caption, int gap) override;

  // The vertical alignment (kIconAlign...) of the lower child.
  int GetVertAlign() const { return m_nVertAlign; }
  // Stores a new alignment and lays the children out again.
  void SetVertAlign(int align);

  // Inspection for tests.
  IImageHost* GetIcon() const { return m_icon.Get(); }
  IEffectTextElementComponent* GetCaptionElement() const { return m_caption.Get(); }
  POINT GetIconPos() const { return m_ptIcon; }
  POINT GetCaptionPos() const { return m_ptCaption; }
  int GetLayout() const { return m_nLayout; }

 private:
  // Places the children by the layout, the gap and the alignment.
  void Layout();
  // Loads the icon from path (Stretch) and sizes it to its picture (0 x 0 without one).
  void SetIconPath(const wchar_t* path);
  // Gives the caption a new text; nothing when it is the same.
  void SetCaptionText(const wchar_t* text);
  // Sizes the icon to its picture's own size; false when it has no picture.
  bool SizeIconToPicture();
  // A child's size, 0 x 0 for a missing child.
  int IconWidth() const { return m_icon ? m_icon->GetWidth() : 0; }
  int IconHeight() const { return m_icon ? m_icon->GetHeight() : 0; }
  int CaptionWidth() const { return m_caption ? m_caption->GetWidth() : 0; }
  int CaptionHeight() const { return m_caption ? m_caption->GetHeight() : 0; }
  // One child drawn or collected at (x, y) + pos when its rectangle meets clip; the child's
  // answer, 1 when it was left out.
  template <class TCall>
  int VisitChild(IVisualElement* child, int x, int y, POINT pos, const RECT& clip, bool cutToChild, TCall call);
  // The drawing of Draw and CollectPaintRecords, differing only in the call made per child.
  template <class TCall>
  int VisitChildren(int x, int y, const RECT& clip, TCall call);

  TOrvicPtr<TElementComponent<IImageHost>> m_icon{nullptr, kImageHostId};
  TOrvicPtr<IEffectTextElementComponent> m_caption;
  int m_nGap = 0;
  POINT m_ptIcon{};
  POINT m_ptCaption{};
  int m_nLayout = Orvic::kIconLayoutBoth;
  int m_nVertAlign = Orvic::kIconAlignCentre;
};

}  // namespace Orvic
