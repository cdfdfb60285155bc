// A font engine stand-in: records every text handed to it and answers its own component id
// plus the text's length, so a test can tell which engine answered.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "StandInComponent.h"
#include "orvic/IFontEngine.h"

namespace OrvicTest {

class StandInFontEngine final : public TStandInComponent<IFontEngine> {
 public:
  // What ForwardText records for a null text.
  static constexpr const wchar_t* kNullText = L"<null>";

  explicit StandInFontEngine(std::uint32_t componentId) : TStandInComponent<IFontEngine>(componentId) {}

  IFontObject* CreateFontObject(const TextDrawRecord*, int) override { return nullptr; }
  int ForwardText(const wchar_t* text) override {
    m_texts.emplace_back(text != nullptr ? text : kNullText);
    return static_cast<int>(GetComponentId()) + (text != nullptr ? static_cast<int>(std::wcslen(text)) : 0);
  }

  const std::vector<std::wstring>& Texts() const { return m_texts; }

 private:
  std::vector<std::wstring> m_texts;
};

}  // namespace OrvicTest
