/*
 * Keeps a clickable text run with its two colours, id, name and tip, and writes it as link markup.
 * The colour the text shows is a separate base class field: loading a link colour and changing the
 * hover state both copy one of the two stored colours into it. Markup is written from the stored
 * colours, so it does not depend on whether the link is hovered at that moment.
 */
#include "text/richtext/RichTextLinkElement.h"

#include <algorithm>
#include <string>

#include "orvic/IPropertySet.h"
#include "text/richtext/RichTextMarkupWriter.h"
#include "scene/text_elements/TextElementServices.h"

namespace Orvic {

void CopyRichTextTip(const std::wstring& text, wchar_t* buffer, int count) {
  if (buffer == nullptr || count < 1) return;
  // One place is kept for the terminator: with a count of 4, the text "Hello" becomes "Hel" and a
  // terminator, and a count of 1 leaves an empty string. The count was checked above, so the
  // subtraction cannot go negative before the cast to an unsigned type.
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(count - 1));
  text.copy(buffer, length);
  buffer[length] = L'\0';
}

RichTextLinkElement::RichTextLinkElement() : RichTextTextElement(kRichTextLink, kRichTextSelectLinkColor) {
  // The member initialisers have run by now, so the text starts in the default link colour and not
  // in whatever the base class chose.
  m_textColor = m_normalColor;
}

int RichTextLinkElement::CanMerge(const RichTextElement* other) const {
  if (other == nullptr || other == this || other->GetKind() != kRichTextLink) return 0;
  return SameStyle(static_cast<const RichTextLinkElement&>(*other)) ? 1 : 0;
}

void RichTextLinkElement::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasDWord(kRichTextSelectLinkColorId) != 0)
    m_selectTextColor = static_cast<std::uint32_t>(set->GetDWord(kRichTextSelectLinkColorId, 0));
  if (set->HasInt(kRichTextLinkIdId) != 0) m_nId = set->GetInt(kRichTextLinkIdId, 0);
  if (set->HasString(kRichTextLinkNameId) != 0) {
    std::wstring name = ReadStringProperty(set, kRichTextLinkNameId);
    // A name longer than 1023 characters is dropped whole, not cut, and the earlier name stays.
    if (static_cast<int>(name.size()) <= kRichTextNameChars) m_name.swap(name);
  }
  if (set->HasDWord(kRichTextLinkColorId) != 0) {
    m_normalColor = static_cast<std::uint32_t>(set->GetDWord(kRichTextLinkColorId, 0));
    // The shown colour is a copy, so it has to be renewed together with the normal colour.
    m_textColor = m_normalColor;
  }
  if (set->HasDWord(kRichTextLinkHoverColorId) != 0)
    m_hoverColor = static_cast<std::uint32_t>(set->GetDWord(kRichTextLinkHoverColorId, 0));
  if (set->HasString(kRichTextLinkTipId) != 0) {
    std::wstring tip = ReadStringProperty(set, kRichTextLinkTipId);
    if (static_cast<int>(tip.size()) <= kRichTextTipChars) m_tip.swap(tip);
  }
  RichTextTextElement::LoadFromPropertySet(set);
}

void RichTextLinkElement::SetHoverState(int state) {
  // An unchanged state returns early, leaving the shown colour alone.
  if (state == m_nHoverState) return;
  m_nHoverState = state;
  if (state == 0) m_textColor = m_normalColor;
  if (state == 1) m_textColor = m_hoverColor;
}

void RichTextLinkElement::GetTip(wchar_t* buffer, int count) const { CopyRichTextTip(m_tip, buffer, count); }

void RichTextLinkElement::WriteMarkup(std::wstring& out) const {
  out += L"<a ";
  WriteColorAttribute(out, m_normalColor, false);
  WriteColorAttribute(out, m_hoverColor, true);
  WriteTextStyleAttributes(out, *this, nullptr);
  WriteFontAttributesPlain(out, *this, false);
  // The id brings its own leading space because the face attribute, when written just before it,
  // ends without one.
  if (m_nId != -1) WriteMarkupAttribute(out, L"id", std::to_wstring(m_nId), MarkupAttributeSpace::Before);
  if (!m_tip.empty()) WriteMarkupAttribute(out, L"tip", m_tip, MarkupAttributeSpace::None);
  if (!m_name.empty()) WriteMarkupAttribute(out, L"name", m_name, MarkupAttributeSpace::Before);
  WriteTextAndEnd(out, L"</a>");
}

void RichTextLinkElement::WriteMarkupWithDefaults(std::wstring& out, const RichTextMarkupDefaults& defaults) const {
  out += L"<a ";
  if (m_normalColor != defaults.linkColor) WriteColorAttribute(out, m_normalColor, false);
  if (m_hoverColor != defaults.linkHoverColor) WriteColorAttribute(out, m_hoverColor, true);
  WriteTextStyleAttributes(out, *this, defaults.effect);
  WriteFontAttributes(out, *this, defaults);
  if (m_nId != -1) WriteMarkupAttribute(out, L"id", std::to_wstring(m_nId));
  if (!m_tip.empty()) WriteMarkupAttribute(out, L"tip", m_tip, MarkupAttributeSpace::None);
  if (!m_name.empty()) WriteMarkupAttribute(out, L"name", m_name, MarkupAttributeSpace::None);
  WriteTextAndEnd(out, L"</a>");
}

RichTextTextElement* RichTextLinkElement::NewCopy() const {
  auto* copy = new RichTextLinkElement();
  if (copy == nullptr) return nullptr;
  // The text and style go through the base class; the two link colours live in this class and have
  // to be copied by hand.
  copy->CopyTextFrom(*this);
  copy->m_normalColor = m_normalColor;
  copy->m_hoverColor = m_hoverColor;
  return copy;
}

}  // namespace Orvic
