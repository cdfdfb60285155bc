/*
 * Ends a row of rich text, taking part in copying, text output and markup as one character, with a
 * row height that the settings can change.
 */
#include "text/richtext/RichTextLineBreakElement.h"

#include "orvic/IPropertySet.h"

namespace Orvic {

RichTextElement* RichTextLineBreakElement::CopyRange(int, int) { return new RichTextLineBreakElement(); }

int RichTextLineBreakElement::CanMerge(const RichTextElement* other) const {
  return other != nullptr && other->GetKind() == kRichTextLineBreak ? 1 : 0;
}

void RichTextLineBreakElement::LoadFromPropertySet(IPropertySet* set) {
  // A missing set or a missing id keeps the present height, which starts at 15.
  if (set != nullptr && set->HasInt(kRichTextRowHeightId) != 0) m_nRowHeight = set->GetInt(kRichTextRowHeightId, 0);
}

// Assigning replaces what out held, whereas WriteMarkup adds to it.
void RichTextLineBreakElement::GetText(std::wstring& out, int, int) const { out.assign(1, L'\n'); }

void RichTextLineBreakElement::WriteMarkup(std::wstring& out) const { out += L"<br>"; }

}  // namespace Orvic
