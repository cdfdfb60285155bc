// A font object with fixed advances: ASCII characters are narrow, every other character wide,
// control characters draw nothing. The defaults are the numbers of the test face "TestFixed" at
// height -20 (10 px, 20 px, line height 25), so model tests get exact pixels without the font
// module. Counts the width calls so a test can see what a model measures.
#pragma once

#include <cstdint>

#include "orvic/IFontEngine.h"

namespace OrvicTest {

class FixedAdvanceFont final : public IFontObject {
 public:
  static constexpr int kNarrowAdvance = 10;
  static constexpr int kWideAdvance = 20;
  static constexpr int kLineHeight = 25;

  FixedAdvanceFont(int narrow = kNarrowAdvance, int wide = kWideAdvance, int lineHeight = kLineHeight)
      : m_narrow(narrow), m_wide(wide), m_lineHeight(lineHeight) {
    m_logFont.lfHeight = -20;
  }
  virtual ~FixedAdvanceFont() = default;

  int GetLineHeight() override { return m_lineHeight; }
  int GetCharWidth(wchar_t character) override {
    const auto code = static_cast<std::uint32_t>(character);
    if (code < 0x20 || code == 0x7F) return 0;
    return code < 0x80 ? m_narrow : m_wide;
  }
  int GetTextWidth(const wchar_t* text, int count) override {
    ++m_widthCalls;
    if (text == nullptr) return 0;
    int width = 0;
    for (int i = 0; i < count && text[i] != L'\0'; ++i) width += GetCharWidth(text[i]);
    return width;
  }
  const LOGFONTW* GetLogFont() override { return &m_logFont; }
  int GetTextPositions(const wchar_t* text, int count, int* positions) override {
    int n = 0;
    int width = 0;
    if (positions != nullptr) positions[0] = 0;
    for (; text != nullptr && n < count && text[n] != L'\0'; ++n) {
      width += GetCharWidth(text[n]);
      if (positions != nullptr) positions[n + 1] = width;
    }
    return n;
  }

  int WidthCalls() const { return m_widthCalls; }

 private:
  int m_narrow;
  int m_wide;
  int m_lineHeight;
  int m_widthCalls = 0;
  LOGFONTW m_logFont{};
};

}  // namespace OrvicTest
