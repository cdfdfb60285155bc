// A link: text that can be clicked and hovered, with an id, a name and a tip; it shows its
// hover colour while hovered and never merges with another element.
#pragma once

#include <string>

#include "text/richtext/RichTextTextElement.h"

namespace Orvic {

class RichTextLinkElement : public RichTextTextElement {
 public:
  RichTextLinkElement();

  // 1 when other is a link of the same style (Merge still answers 0).
  int CanMerge(const RichTextElement* other) const override;
  // The selected link colour, id, name, normal and hover colours and tip, then the text
  // elements' settings.
  void LoadFromPropertySet(IPropertySet* set) override;
  // <a> with both colours, the font against the configuration's, the id, tip and name.
  void WriteMarkup(std::wstring& out) const override;
  // <a> with the colours and font attributes that differ from defaults, the id, tip and name.
  void WriteMarkupWithDefaults(std::wstring& out, const RichTextMarkupDefaults& defaults) const override;

  // 0 shows the normal colour, 1 the hover colour; other states are only stored.
  void SetHoverState(int state);
  int GetHoverState() const { return m_nHoverState; }
  // Copies the tip into buffer (count characters with the terminator); nothing for null.
  void GetTip(wchar_t* buffer, int count) const;
  const std::wstring& GetTipText() const { return m_tip; }
  int GetId() const { return m_nId; }
  const std::wstring& GetName() const { return m_name; }
  std::uint32_t GetHoverColor() const { return m_hoverColor; }
  std::uint32_t GetNormalColor() const { return m_normalColor; }

 protected:
  RichTextTextElement* NewCopy() const override;

 private:
  std::wstring m_tip;
  std::uint32_t m_hoverColor = kRichTextLinkHoverColor;
  std::uint32_t m_normalColor = kRichTextLinkNormalColor;
  int m_nId = -1;
  std::wstring m_name;
  int m_nHoverState = 0;
};

// Copies text into buffer, cut to count - 1 characters and terminated; nothing for null or a
// count below 1.
void CopyRichTextTip(const std::wstring& text, wchar_t* buffer, int count);

}  // namespace Orvic
