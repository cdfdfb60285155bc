// The clipboard text component (component 1043): reads and writes plain Unicode text on the
// system clipboard. Each call opens the clipboard without an owner window and closes it before
// it returns. The clipboard keeps its text as UTF-16 with a terminator, so lengths count UTF-16
// units, which is never fewer than the characters the text has here.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

constexpr std::uint32_t kClipboardTextId = 1043;

struct IClipboardText : IComponent {
  static constexpr std::uint32_t kComponentId = kClipboardTextId;

  // 9. Copies the clipboard text into buffer, at most count - 1 characters and a terminator;
  //    always answers 0. An empty or busy clipboard, one without text, a null buffer or a
  //    count of 0 leave the buffer as it was.
  virtual int GetText(wchar_t* buffer, std::uint32_t count) = 0;
  // 10. Size of the clipboard's text block in UTF-16 units, terminator included (a buffer of
  //     that many characters takes the whole text); 0 when there is no text or it is busy.
  virtual std::uint32_t GetTextLength() = 0;
  // 11. Replaces the clipboard's content with text; 1 when the clipboard took it, else 0 (a
  //     null text touches nothing; a failure after the clipboard was emptied leaves it empty).
  virtual int SetText(const wchar_t* text) = 0;

 protected:
  ~IClipboardText() = default;
};
