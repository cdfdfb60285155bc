// The rich edit (component 831): the windowless wrapper over the rich edit core. Every
// operation of the rich edit's own interface goes on to the core; a wrapper whose core is gone
// answers 0 and does nothing.
#pragma once

#include "controls/basic/wrapper/TControlWrapper.h"
#include "controls/richtext/rich_edit/CTRichEditCore.h"
#include "orvic/IRichEdit.h"

namespace Orvic {

// The overrides hand arguments and results through unchanged, so range checks, buffer rules and
// state belong to the core, and a change of behaviour is made there. Core() is tested in each call
// before it is used.
class CTRichEditCtrl final : public TControlWrapper<IRichEdit, kRichEditCtrlId, CTRichEditCore, false> {
 public:
  // Goes straight to the core's placement: a null offset is ignored, a positive y moves the text
  // up, and no offset event is fired.
  void SetScrollOffset(const POINT* offset) override {
    if (Core() != nullptr) Core()->SetScrollOffset(offset);
  }
  void PushBackText(const wchar_t* text) override {
    if (Core() != nullptr) Core()->PushBackText(text);
  }
  int PushBackHtmlString(const wchar_t* markup) override {
    return Core() != nullptr ? Core()->PushBackHtmlString(markup) : 0;
  }
  void Clear() override {
    if (Core() != nullptr) Core()->Clear();
  }
  BOOL GetText(wchar_t* buffer, int size, int start, int end) override {
    return Core() != nullptr ? Core()->GetText(buffer, size, start, end) : 0;
  }
  int GetTextLength() override { return Core() != nullptr ? Core()->GetTextLength() : 0; }
  int GetLineCount() override { return Core() != nullptr ? Core()->GetLineCount() : 0; }
  // Has to be on before the two page scrolls do anything; switching it either way also takes the
  // content back to the top.
  void SetScrollMode(BOOL on) override {
    if (Core() != nullptr) Core()->SetScrollMode(on);
  }
  // The core answers at once with one of its kRichEditScroll codes, and the movement itself
  // follows on timer ticks.
  int ScrollPageDown(int duration) override { return Core() != nullptr ? Core()->ScrollPageDown(duration) : 0; }
  int ScrollPageUp(int duration) override { return Core() != nullptr ? Core()->ScrollPageUp(duration) : 0; }
  void CopySelection() override {
    if (Core() != nullptr) Core()->CopySelection();
  }
  BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) override {
    return Core() != nullptr ? Core()->EscapeText(text, buffer, size) : 0;
  }
  void GetSelection(int* start, int* end) override {
    if (Core() != nullptr) Core()->GetSelection(start, end);
  }
  // Does nothing unless a display is running.
  void FinishOneByOneShow() override {
    if (Core() != nullptr) Core()->FinishOneByOneShow();
  }
  BOOL IsOneByOneShowing() override { return Core() != nullptr ? Core()->IsOneByOneShowing() : 0; }
  int GetHtmlStringLength() override { return Core() != nullptr ? Core()->GetHtmlStringLength() : 0; }
  BOOL GetHtmlString(wchar_t* buffer, int size) override {
    return Core() != nullptr ? Core()->GetHtmlString(buffer, size) : 0;
  }
};

}  // namespace Orvic
