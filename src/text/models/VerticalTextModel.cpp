/*
 * Turns a stored string into columns of characters and the extent they fill. SetText, SetWrap and
 * a real change in SetMultiLine run Process, whose passes depend on their order: limit the
 * characters, cut at line breaks, wrap, then measure. The first two passes rewrite m_text itself,
 * so what they drop cannot come back on a later run, while wrapping touches only m_lines. The
 * caret and editing operations leave the text alone and answer fixed positions or the one they
 * were given.
 */
#include "text/models/VerticalTextModel.h"

#include <algorithm>
#include <cstdint>

#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

constexpr TextPosition kOrigin{0, 0};

}  // namespace

TextPosition* VerticalTextModel::Answer(TextPosition* out, TextPosition position) {
  if (out != nullptr) *out = position;
  return out;
}

TextPosition* VerticalTextModel::Answer(TextPosition* out, TextPosition position, POINT* caretPoint) {
  if (caretPoint != nullptr) *caretPoint = POINT{0, 0};
  return Answer(out, position);
}

void VerticalTextModel::SetText(const wchar_t* text) {
  if (text == nullptr) return;
  m_lines.clear();
  m_text.clear();
  m_returnBuffer.clear();
  m_width = 0;
  m_height = 0;
  m_text = text;
  Process();
}

// The copy goes into m_returnBuffer, which GetLineText fills too, so the next call of either one
// replaces the text behind a pointer returned earlier.
const wchar_t* VerticalTextModel::GetText() {
  m_returnBuffer = m_text;
  return m_returnBuffer.c_str();
}

void VerticalTextModel::SetWrap(BOOL wrap, int limit) {
  m_wrap = wrap != 0;
  m_wrapLimit = limit;
  m_width = 0;
  m_height = 0;
  Process();
}

// Turning this off strips the line breaks out of m_text, so turning it on again does not bring the
// old lines back.
void VerticalTextModel::SetMultiLine(BOOL multiLine) {
  const bool on = multiLine != 0;
  if (on == m_multiLine) return;
  m_multiLine = on;
  m_width = 0;
  m_height = 0;
  Process();
}

TextPosition* VerticalTextModel::PositionFromPoint(TextPosition* out, POINT, POINT* caretPoint) {
  return Answer(out, kOrigin, caretPoint);
}

TextPosition* VerticalTextModel::MoveLeft(TextPosition* out, TextPosition position, POINT* caretPoint) {
  return Answer(out, position, caretPoint);
}

TextPosition* VerticalTextModel::MoveRight(TextPosition* out, TextPosition position, POINT* caretPoint) {
  return Answer(out, position, caretPoint);
}

TextPosition* VerticalTextModel::MoveUp(TextPosition* out, TextPosition position, POINT* caretPoint) {
  return Answer(out, position, caretPoint);
}

TextPosition* VerticalTextModel::MoveDown(TextPosition* out, TextPosition position, POINT* caretPoint) {
  return Answer(out, position, caretPoint);
}

TextPosition* VerticalTextModel::InsertWideChar(TextPosition* out, TextPosition position, POINT*, wchar_t) {
  return Answer(out, position);
}

// PointFromPosition has an empty body in this model, so caretPoint keeps the caller's value,
// unlike in the Move operations, which set it to 0, 0.
TextPosition* VerticalTextModel::InsertInputChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                                 wchar_t) {
  PointFromPosition(position, caretPoint);
  return Answer(out, position);
}

TextPosition* VerticalTextModel::DeleteBackward(TextPosition* out, TextPosition, POINT* caretPoint) {
  return Answer(out, kNoTextPosition, caretPoint);
}

TextPosition* VerticalTextModel::DeleteForward(TextPosition* out, TextPosition position, POINT*) {
  return Answer(out, position);
}

TextPosition* VerticalTextModel::DeleteSelection(TextPosition* out, POINT*) { return Answer(out, kNoTextPosition); }

// Only the extent is redone. The columns keep their present cut until Process next runs, since
// wrapping depends on the font's line height.
void VerticalTextModel::SetFont(IFontObject* font) {
  if (font == nullptr) return;
  m_font = font;
  MeasureExtent();
}

// A line out of range gives null and leaves both selection outputs unwritten.
const wchar_t* VerticalTextModel::GetLineText(int line, int* selectionStart, int* selectionEnd) {
  if (line < 0 || line >= GetLineCount()) return nullptr;
  m_returnBuffer = m_lines[static_cast<std::size_t>(line)];
  if (selectionStart != nullptr) *selectionStart = -1;
  if (selectionEnd != nullptr) *selectionEnd = -1;
  return m_returnBuffer.c_str();
}

int VerticalTextModel::GetLineLength(int line) {
  if (line < 0 || line >= GetLineCount()) return 0;
  return static_cast<int>(m_lines[static_cast<std::size_t>(line)].size());
}

TextPosition* VerticalTextModel::InsertText(TextPosition* out, TextPosition position, POINT*, const wchar_t*) {
  return Answer(out, position);
}

TextPosition* VerticalTextModel::MoveLineEnd(TextPosition* out, TextPosition, POINT*) { return Answer(out, kOrigin); }

TextPosition* VerticalTextModel::MoveTextEnd(TextPosition* out, POINT*) { return Answer(out, kNoTextPosition); }

TextPosition* VerticalTextModel::IndexToPosition(TextPosition* out, int) { return Answer(out, kOrigin); }

int VerticalTextModel::GetLineHeight() { return m_font != nullptr ? m_font->GetLineHeight() : 0; }

void VerticalTextModel::Process() {
  ApplyCharLimit();
  CutLines();
  WrapLines();
  MeasureExtent();
}

// A negative limit means none, and 0 empties the text. With a limit of 3, one single-count
// character, one double-count and another single total 1, 3 and 4, so the third is cut. Line
// breaks count one each, because they are still in the text at this point.
void VerticalTextModel::ApplyCharLimit() {
  if (m_maxChars < 0) return;
  std::int64_t total = 0;
  for (std::size_t i = 0; i < m_text.size(); ++i) {
    total += m_text[i] < kFirstDoubleCountCharacter ? 1 : 2;
    if (total > m_maxChars) {
      m_text.erase(i);
      return;
    }
  }
}

// Rebuilds m_lines and normalises the breaks in m_text together. In multi-line mode "a\r\nb\r" is
// stored as "a\nb\r" and gives the lines "a", "b" and an empty one; cutting that result again
// changes nothing.
void VerticalTextModel::CutLines() {
  m_lines.clear();
  std::wstring stored;
  stored.reserve(m_text.size());
  if (!m_multiLine) {
    for (const wchar_t c : m_text) {
      if (c != L'\r' && c != L'\n') stored += c;
    }
    m_text.swap(stored);
    m_lines.push_back(m_text);
    return;
  }
  std::wstring line;
  const std::size_t size = m_text.size();
  for (std::size_t i = 0; i < size; ++i) {
    const wchar_t c = m_text[i];
    if (c == L'\r') {
      if (i + 1 < size && m_text[i + 1] == L'\n') continue;  // the line feed ends the line
      // A final CR stays as it is; any other becomes a line feed.
      stored += i + 1 == size ? L'\r' : L'\n';
      m_lines.push_back(std::move(line));
      // A moved-from string has unspecified contents, so it is cleared before the next line
      // collects in it.
      line.clear();
    } else if (c == L'\n') {
      stored += c;
      m_lines.push_back(std::move(line));
      line.clear();
    } else {
      stored += c;
      line += c;
    }
  }
  // Empty text has no lines in multi-line mode, but one empty line in single-line mode.
  if (size != 0) m_lines.push_back(std::move(line));
  m_text.swap(stored);
}

// The limit is a column height. With a line height of 20, spacing 4 and limit 100, 100 / 24 gives
// 4 characters a column, so a line of 10 becomes columns of 4, 4 and 2.
void VerticalTextModel::WrapLines() {
  if (!m_multiLine || !m_wrap || m_font == nullptr || m_lines.empty()) return;
  const std::int64_t step = static_cast<std::int64_t>(m_font->GetLineHeight()) + m_spacing;
  // A step of 0 or less cannot fill a column, so nothing is wrapped.
  if (step <= 0) return;
  const std::int64_t perColumn = m_wrapLimit / step;
  // A limit shorter than one step leaves the lines whole; going on with 0 would make the loop
  // below never advance.
  if (perColumn <= 0) return;
  const auto n = static_cast<std::size_t>(perColumn);
  std::vector<std::wstring> wrapped;
  wrapped.reserve(m_lines.size());
  for (std::wstring& line : m_lines) {
    if (line.size() <= n) {
      wrapped.push_back(std::move(line));
      continue;
    }
    for (std::size_t start = 0; start < line.size(); start += n) wrapped.push_back(line.substr(start, n));
  }
  m_lines.swap(wrapped);
}

// Without a font the stored extent is left as it was, which is why the setters that run Process
// zero it first.
void VerticalTextModel::MeasureExtent() {
  if (m_font == nullptr) return;
  const std::int64_t columnWidth = m_font->GetCharWidth(kColumnWidthCharacter);
  const std::int64_t step = static_cast<std::int64_t>(m_font->GetLineHeight()) + m_spacing;
  std::int64_t height = 0;
  for (const std::wstring& line : m_lines) {
    // Spacing stands only between characters, so the last one is taken off: 3 characters at step
    // 24 with spacing 4 are 68 high.
    height = std::max(height, step * static_cast<std::int64_t>(line.size()) - m_spacing);
  }
  // The product is formed in 64 bits, so many columns cannot overflow before the clamp.
  m_width = ClampToInt(static_cast<std::int64_t>(m_lines.size()) * columnWidth);
  m_height = ClampToInt(height);
}

}  // namespace Orvic
