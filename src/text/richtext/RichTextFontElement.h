// A font run: text in one font, colour, alpha and alignment; merges with a neighbour of the
// same style.
#pragma once

#include "text/richtext/RichTextTextElement.h"

namespace Orvic {

class RichTextFontElement : public RichTextTextElement {
 public:
  RichTextFontElement() : RichTextTextElement(kRichTextFontRun, kRichTextSelectTextColor) {}

  // Takes other's text after (append 1) or before it when other is a font run of the same
  // style; 1 when merged.
  int Merge(RichTextElement* other, int append) override;
  // 1 when other is a font run of the same style.
  int CanMerge(const RichTextElement* other) const override;
  // The selected text colour and the text colour, then the text elements' settings.
  void LoadFromPropertySet(IPropertySet* set) override;
  // <font> with the text colour written twice and the font against the configuration's.
  void WriteMarkup(std::wstring& out) const override;
  // <font> with the colour and font attributes that differ from defaults.
  void WriteMarkupWithDefaults(std::wstring& out, const RichTextMarkupDefaults& defaults) const override;

 protected:
  RichTextTextElement* NewCopy() const override;
};

}  // namespace Orvic
