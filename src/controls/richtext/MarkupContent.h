// How the second-generation rich text controls (RichEdit2 and the rich text box) turn what the
// markup parser read into their pending elements: the runs go in order to the builder of their
// kind, and a line break is an element that knows only its row height. Each control keeps its
// own builders for the runs that carry its settings.
#pragma once

#include <cstdint>

#include "orvic/IPropertySet.h"
#include "text/markup/MarkupParser.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/RichTextLineBreakElement.h"

namespace Orvic {

// Hands every run of the parser to font(token, text), link(token, text), image(token) or
// lineBreak() by its kind; runs without a token or of another kind are passed over.
template <class TFont, class TLink, class TImage, class TLineBreak>
void ForEachMarkupRun(const MarkupParser& parser, TFont&& font, TLink&& link, TImage&& image, TLineBreak&& lineBreak) {
  for (int i = 0; i < parser.GetRunCount(); ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    const MarkupToken* token = parser.GetRunToken(index);
    if (token == nullptr) continue;
    switch (token->GetKind()) {
      case kMarkupFont:
        font(*token, parser.GetRunText(index));
        break;
      case kMarkupLink:
        link(*token, parser.GetRunText(index));
        break;
      case kMarkupImage:
        image(*token);
        break;
      case kMarkupLineBreak:
        lineBreak();
        break;
      default:
        break;
    }
  }
}

// A line-break element of the row height, loaded through bag (emptied first); without a bag it
// keeps its defaults. Null when none can be made. The caller owns the element.
inline RichTextLineBreakElement* NewLineBreakElement(IPropertySet* bag, int rowHeight) {
  auto* lineBreak = new RichTextLineBreakElement();
  if (lineBreak == nullptr) return nullptr;
  if (bag != nullptr) {
    bag->Clear();
    bag->SetInt(kRichTextRowHeightId, rowHeight);
    lineBreak->LoadFromPropertySet(bag);
  }
  return lineBreak;
}

}  // namespace Orvic
