/*
 * Handles a run of styled text that can absorb a neighbouring run, loads its two colours and
 * writes itself as font markup. Merging goes through the same style test that callers can ask
 * beforehand, so both give the same answer. The base class takes over the rest of the loading and
 * the text itself, and the markup writer's helpers supply the attributes between the opening tag
 * and the text.
 */
#include "text/richtext/RichTextFontElement.h"

#include <string>

#include "orvic/IPropertySet.h"
#include "text/richtext/RichTextMarkupWriter.h"

namespace Orvic {

int RichTextFontElement::CanMerge(const RichTextElement* other) const {
  // The kind is tested before the cast below, which is valid for a font run alone. A run is
  // refused as its own neighbour, so Merge cannot feed its text into itself.
  if (other == nullptr || other == this || other->GetKind() != kRichTextFontRun) return 0;
  return SameStyle(static_cast<const RichTextFontElement&>(*other)) ? 1 : 0;
}

int RichTextFontElement::Merge(RichTextElement* other, int append) {
  if (CanMerge(other) == 0) return 0;
  TakeText(static_cast<const RichTextFontElement&>(*other), append);
  return 1;
}

void RichTextFontElement::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  if (set->HasDWord(kRichTextSelectTextColorId) != 0)
    m_selectTextColor = static_cast<std::uint32_t>(set->GetDWord(kRichTextSelectTextColorId, 0));
  if (set->HasDWord(kRichTextTextColorId) != 0)
    m_textColor = static_cast<std::uint32_t>(set->GetDWord(kRichTextTextColorId, 0));
  RichTextTextElement::LoadFromPropertySet(set);
}

void RichTextFontElement::WriteMarkup(std::wstring& out) const {
  out += L"<font ";
  WriteColorAttribute(out, m_textColor, false);
  WriteTextStyleAttributes(out, *this, nullptr);
  WriteFontAttributesPlain(out, *this, true);
  WriteTextAndEnd(out, L"</font>");
}

void RichTextFontElement::WriteMarkupWithDefaults(std::wstring& out, const RichTextMarkupDefaults& defaults) const {
  out += L"<font ";
  if (m_textColor != defaults.textColor) WriteColorAttribute(out, m_textColor, false);
  WriteTextStyleAttributes(out, *this, defaults.effect);
  WriteFontAttributes(out, *this, defaults);
  WriteTextAndEnd(out, L"</font>");
}

RichTextTextElement* RichTextFontElement::NewCopy() const {
  auto* copy = new RichTextFontElement();
  if (copy != nullptr) copy->CopyTextFrom(*this);
  return copy;
}

}  // namespace Orvic
