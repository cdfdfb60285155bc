// What the windowless wrappers of the second-generation rich text controls (RichEdit2 and the
// rich text box) forward alike: the content and markup operations both interfaces carry with the
// same form. Every call goes on to the core unchanged; a wrapper whose core is gone answers 0 and
// does nothing. Each wrapper adds the operations of its own interface.
#pragma once

namespace Orvic {

template <class TWrapper>
class TRichTextWrapper : public TWrapper {
 public:
  void AppendText(const wchar_t* text) override {
    if (this->Core() != nullptr) this->Core()->AppendText(text);
  }
  void Clear() override {
    if (this->Core() != nullptr) this->Core()->Clear();
  }
  int GetText(wchar_t* buffer, int size, int first, int last) override {
    return this->Core() != nullptr ? this->Core()->GetText(buffer, size, first, last) : 0;
  }
  int GetTextLength() override { return this->Core() != nullptr ? this->Core()->GetTextLength() : 0; }
  int GetLineCount() override { return this->Core() != nullptr ? this->Core()->GetLineCount() : 0; }
  int GetHtmlString(wchar_t* buffer, int size) override {
    return this->Core() != nullptr ? this->Core()->GetHtmlString(buffer, size) : 0;
  }
  void PushBackHtmlStringWithMacros(const wchar_t* markup) override {
    if (this->Core() != nullptr) this->Core()->PushBackHtmlStringWithMacros(markup);
  }
  void InitMacroParser(const wchar_t* macros) override {
    if (this->Core() != nullptr) this->Core()->InitMacroParser(macros);
  }
};

}  // namespace Orvic
