// A line break: one position, the text U+000A, and the height of the row it ends when that
// row holds nothing else.
#pragma once

#include "text/richtext/RichTextElement.h"
#include "text/richtext/RichTextKeys.h"

namespace Orvic {

class RichTextLineBreakElement : public RichTextElement {
 public:
  RichTextLineBreakElement() : RichTextElement(kRichTextLineBreak) {}

  // A new line break with the default row height, for any range.
  RichTextElement* CopyRange(int first, int last) override;
  // 1 when other is a line break (Merge still answers 0).
  int CanMerge(const RichTextElement* other) const override;
  // The row height from kRichTextRowHeightId when present.
  void LoadFromPropertySet(IPropertySet* set) override;
  int GetLength() const override { return 1; }
  int GetHeight() const override { return m_nRowHeight; }
  // One U+000A, whatever the range.
  void GetText(std::wstring& out, int first, int last) const override;
  // Appends "<br>".
  void WriteMarkup(std::wstring& out) const override;

 private:
  int m_nRowHeight = kRichTextDefaultRowHeight;
};

}  // namespace Orvic
