// The rich text box (component 1251): the windowless wrapper over the rich text box core. Every
// operation of the box's own interface goes on to the core unchanged; a wrapper whose core is
// gone answers 0 and does nothing. The operations it shares with RichEdit2 come from
// TRichTextWrapper.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/richtext/TRichTextWrapper.h"
#include "controls/richtext/rich_text_box/CTRichTextBoxCore.h"
#include "orvic/IRichTextBox.h"

namespace Orvic {

class CTRichTextBoxCtrl final :
    public TRichTextWrapper<TControlWrapper<IRichTextBox, kRichTextBoxCtrlId, CTRichTextBoxCore, false>> {
 public:
  void AppendHtmlString(const wchar_t* markup) override {
    if (Core() != nullptr) Core()->AppendHtmlString(markup);
  }
  int FindText(const wchar_t* text) override { return Core() != nullptr ? Core()->FindText(text) : 0; }
  BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) override {
    return Core() != nullptr ? Core()->EscapeText(text, buffer, size) : 0;
  }
  int SetLinkAsText(int mode) override { return Core() != nullptr ? Core()->SetLinkAsText(mode) : 0; }
  int GetContentWidth() override { return Core() != nullptr ? Core()->GetContentWidth() : 0; }
  int GetContentHeight() override { return Core() != nullptr ? Core()->GetContentHeight() : 0; }
  int GetHoverLinkId() override { return Core() != nullptr ? Core()->GetHoverLinkId() : 0; }
  int GetHoverImageId() override { return Core() != nullptr ? Core()->GetHoverImageId() : 0; }
  void GetFont(LOGFONTW* font, COLORREF* textColor, COLORREF* linkColor, COLORREF* linkHoverColor) override {
    if (Core() != nullptr) Core()->GetFont(font, textColor, linkColor, linkHoverColor);
  }
  void SetFont(const LOGFONTW* font, const COLORREF* textColor, const COLORREF* linkColor,
               const COLORREF* linkHoverColor) override {
    if (Core() != nullptr) Core()->SetFont(font, textColor, linkColor, linkHoverColor);
  }
};

}  // namespace Orvic
