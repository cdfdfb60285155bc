// The tooltip's own operations, passed on unchanged to the tooltip core: one level that the
// windowless tooltip (415) and its windowed twin (1062) share over their wrapper. A wrapper
// whose core is gone answers 0 (1 for IsEmpty) and does nothing.
#pragma once

#include "orvic/ITooltipControl.h"

namespace Orvic {

// Puts a null check between callers of the tooltip interface and the core that does the work. Each
// method asks Core() again and keeps no pointer between calls, so a core that goes away between
// two calls is noticed by the next one. The base is the template parameter, which makes Core() a
// dependent name: without "this->" the compiler would not look for it in TWrapper. The overrides
// also require TWrapper to declare virtual methods with these exact signatures.
template <class TWrapper>
class TTooltipForwarding : public TWrapper {
 public:
  void SetTip(int controlId, const wchar_t* tip, int position, const wchar_t* textTip) override {
    if (this->Core() != nullptr) this->Core()->SetTip(controlId, tip, position, textTip);
  }
  void RemoveTip(int controlId) override {
    if (this->Core() != nullptr) this->Core()->RemoveTip(controlId);
  }
  void RemoveAllTips() override {
    if (this->Core() != nullptr) this->Core()->RemoveAllTips();
  }
  void RelayMessage(int controlId, IPropertySet* message) override {
    if (this->Core() != nullptr) this->Core()->RelayMessage(controlId, message);
  }
  BOOL ShowAt(POINT point) override { return this->Core() != nullptr ? this->Core()->ShowAt(point) : 0; }
  void SetText(const wchar_t* text) override {
    if (this->Core() != nullptr) this->Core()->SetText(text);
  }
  int SetDelayTime(int milliseconds) override {
    return this->Core() != nullptr ? this->Core()->SetDelayTime(milliseconds) : 0;
  }
  int SetShowTime(int milliseconds) override {
    return this->Core() != nullptr ? this->Core()->SetShowTime(milliseconds) : 0;
  }
  void HideAfter(int milliseconds) override {
    if (this->Core() != nullptr) this->Core()->HideAfter(milliseconds);
  }
  int GetShownTime() override { return this->Core() != nullptr ? this->Core()->GetShownTime() : 0; }
  void AppendText(const wchar_t* markup) override {
    if (this->Core() != nullptr) this->Core()->AppendText(markup);
  }
  void ClearText() override {
    if (this->Core() != nullptr) this->Core()->ClearText();
  }
  // With no core the buffer is left unwritten, so a caller has to check for 0 before reading it.
  BOOL EscapeText(const wchar_t* text, wchar_t* buffer, int size) override {
    return this->Core() != nullptr ? this->Core()->EscapeText(text, buffer, size) : 0;
  }
  int ShowTipNow(int controlId) override { return this->Core() != nullptr ? this->Core()->ShowTipNow(controlId) : 0; }
  // The fallback is 1 here because a tooltip without a core has no text to show.
  BOOL IsEmpty() override { return this->Core() != nullptr ? this->Core()->IsEmpty() : 1; }
};

}  // namespace Orvic
