// RichEdit2 (component 1248): the windowless wrapper over the RichEdit2 core. Every operation of
// RichEdit2's own interface goes on to the core unchanged; a wrapper whose core is gone answers
// 0 and does nothing. The operations it shares with the rich text box come from TRichTextWrapper.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/richtext/TRichTextWrapper.h"
#include "controls/richtext/rich_edit2/CTRichEdit2Core.h"
#include "orvic/IRichEdit2.h"

namespace Orvic {

class CTRichEdit2Ctrl final :
    public TRichTextWrapper<TControlWrapper<IRichEdit2, kRichEdit2CtrlId, CTRichEdit2Core, false>> {
 public:
  int AppendHtmlString(const wchar_t* markup) override {
    return Core() != nullptr ? Core()->AppendHtmlString(markup) : 0;
  }
  void InsertText(const wchar_t* text) override {
    if (Core() != nullptr) Core()->InsertText(text);
  }
  void InsertHtmlString(const wchar_t* markup) override {
    if (Core() != nullptr) Core()->InsertHtmlString(markup);
  }
  void InsertHtmlStringWithMacros(const wchar_t* markup) override {
    if (Core() != nullptr) Core()->InsertHtmlStringWithMacros(markup);
  }
  void DeleteText(int first, int last) override {
    if (Core() != nullptr) Core()->DeleteText(first, last);
  }
  int GetElementCount(int kind) override { return Core() != nullptr ? Core()->GetElementCount(kind) : 0; }
};

}  // namespace Orvic
