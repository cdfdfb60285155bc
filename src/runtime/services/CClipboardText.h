// The clipboard text component (component 1043, plain): Unicode text in and out of the system
// clipboard. It holds no clipboard state between calls and writes no log lines.
#pragma once

#include <cstdint>

#include "orvic/IClipboardText.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

class CClipboardText final : public TComponentImpl<IClipboardText, kClipboardTextId> {
 public:
  CClipboardText() = default;
  ~CClipboardText() override = default;
  CClipboardText(const CClipboardText&) = delete;
  CClipboardText& operator=(const CClipboardText&) = delete;

  int GetText(wchar_t* buffer, std::uint32_t count) override;
  std::uint32_t GetTextLength() override;
  int SetText(const wchar_t* text) override;
};

}  // namespace Orvic
