/*
 * Holds one caption and its measured size. SetText and SetFont both finish in Measure, so the
 * extent that GetTextExtent hands back matches the current text and font; a null text or font is
 * ignored and the former one stays.
 */
#include "text/models/EditTextModelDefault.h"

namespace Orvic {

TextPosition* EditTextModelDefault::NoPosition(TextPosition* out) {
  if (out != nullptr) *out = kNoTextPosition;
  return out;
}

// Zeros go in first, so text set before any font measures 0 by 0 until SetFont runs this again.
void EditTextModelDefault::Measure() {
  m_width = 0;
  m_height = 0;
  if (m_font == nullptr) return;
  m_width = m_font->GetTextWidth(m_text.c_str(), static_cast<int>(m_text.size()));
  m_height = m_font->GetLineHeight();
}

void EditTextModelDefault::SetText(const wchar_t* text) {
  if (text == nullptr) return;
  m_text = text;
  Measure();
}

SIZE* EditTextModelDefault::GetTextExtent(SIZE* out) {
  if (out != nullptr) *out = SIZE{m_width, m_height};
  return out;
}

void EditTextModelDefault::SetFont(IFontObject* font) {
  if (font == nullptr) return;
  m_font = font;
  Measure();
}

// The line number is ignored here, whereas GetLineLength answers 0 for every line but 0.
const wchar_t* EditTextModelDefault::GetLineText(int, int* selectionStart, int* selectionEnd) {
  if (selectionStart != nullptr) *selectionStart = -1;
  if (selectionEnd != nullptr) *selectionEnd = -1;
  return m_text.c_str();
}

int EditTextModelDefault::GetLineLength(int line) { return line == 0 ? static_cast<int>(m_text.size()) : 0; }

int EditTextModelDefault::GetLineHeight() { return m_font != nullptr ? m_font->GetLineHeight() : 0; }

}  // namespace Orvic
