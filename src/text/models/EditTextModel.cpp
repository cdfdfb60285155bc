/*
 * Holds one text and the rows cut from it, and answers caret, selection and edit requests against
 * those rows. An edit turns a row and column into a character index, changes the text, lays
 * everything out again, and turns the index back into a position and a pixel point. That order
 * matters, because a layout may move rows and even shorten or rewrite the text. Queries read the
 * rows and prefix widths the last layout left, so a stored wrap mode or line limit shows its
 * effect only at the next layout.
 */
#include "text/models/EditTextModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/Kernel.h"
#include "runtime/services/SharedLoadScope.h"

namespace Orvic {
namespace {

constexpr wchar_t kCR = L'\r';
constexpr wchar_t kLF = L'\n';
constexpr wchar_t kPasswordChar = L'*';

bool IsLineBreak(wchar_t ch) { return ch == kCR || ch == kLF; }

// A character of a word that wrap mode 1 keeps whole: ASCII other than tab and space.
bool IsBlank(wchar_t ch) { return ch == L'\t' || ch == L' '; }
bool IsWordChar(wchar_t ch) { return static_cast<std::uint32_t>(ch) < 128 && !IsBlank(ch); }

bool IsPlatformLeadByte(wchar_t ch) {
  // A whole character above one byte is never half of a double-byte pair.
  return static_cast<std::uint32_t>(ch) <= 0xFF && plat::IsDBCSLeadByte(static_cast<BYTE>(ch)) != FALSE;
}

bool SamePosition(TextPosition a, TextPosition b) { return a.line == b.line && a.column == b.column; }

TextPosition* Write(TextPosition* out, TextPosition value) {
  if (out != nullptr) *out = value;
  return out;
}

}  // namespace

void EditTextModel::SetLeadBytePredicate(LeadBytePredicate predicate) { m_isLeadByte = predicate; }

// ---------------------------------------------------------------------------------------
// Small helpers
// ---------------------------------------------------------------------------------------

bool EditTextModel::IsValid(TextPosition position) const {
  if (position.line < 0 || position.column < 0) return false;
  if (position.line == 0 && position.column == 0) return true;
  const auto line = static_cast<std::size_t>(position.line);
  return line < m_rows.size() && static_cast<std::size_t>(position.column) <= m_rows[line].size();
}

int EditTextModel::RowFlag(std::size_t row) const {
  // Single-line mode keeps no flags: nothing follows its one row.
  return row < m_rowFlags.size() ? m_rowFlags[row] : kRowContinues;
}

int EditTextModel::RowPitch() { return GetLineHeight() + m_lineSpacing; }

int EditTextModel::TextWidth(std::size_t row, std::size_t count) {
  if (m_font == nullptr || count == 0 || row >= m_rows.size()) return 0;
  count = std::min(count, m_rows[row].size());
  // Prefix widths stop at a terminator inside the row, as the font's measure does.
  if (row < m_rowPositions.size() && m_rowPositions[row].size() == m_rows[row].size() + 1) {
    return m_rowPositions[row][count];
  }
  return m_font->GetTextWidth(m_rows[row].c_str(), static_cast<int>(count));
}

POINT EditTextModel::CaretOf(TextPosition position) {
  POINT point{0, 0};
  PointFromPosition(position, &point);
  return point;
}

void EditTextModel::WriteCaret(POINT* caretPoint, POINT point) {
  if (caretPoint != nullptr) *caretPoint = point;
}

TextPosition* EditTextModel::Answer(TextPosition* out, POINT* caretPoint, TextPosition result) {
  WriteCaret(caretPoint, CaretOf(result));
  return Write(out, result);
}

TextPosition EditTextModel::EndOfLastRow() const {
  if (m_rows.empty()) return {0, 0};
  return {static_cast<std::int32_t>(m_rows.size() - 1), static_cast<std::int32_t>(m_rows.back().size())};
}

TextPosition EditTextModel::PositionOf(int index) {
  TextPosition position{0, 0};
  IndexToPosition(&position, index);
  return position;
}

// ---------------------------------------------------------------------------------------
// Text, options and layout
// ---------------------------------------------------------------------------------------

void EditTextModel::SetText(const wchar_t* text) {
  if (text == nullptr) return;
  m_selectedText.clear();
  m_scratch.clear();
  m_pendingLeadByte = 0;
  m_selectionStart = {0, 0};
  m_selectionEnd = {0, 0};
  // The text the rows were laid out from, with the same font and options, keeps its rows.
  if (m_text == text && IsLaidOut()) return;
  m_rows.assign(1, Text());
  m_rowFlags.clear();
  m_width = 0;
  m_height = 0;
  m_text = text;
  Relayout();
}

const wchar_t* EditTextModel::GetText() {
  // The text itself lasts until its next change, longer than the contract asks.
  return m_text.c_str();
}

void EditTextModel::SetWrap(BOOL wrap, int width) {
  // The values are stored first, then compared with those of the last layout. A line limit stored
  // since then by its own setter also makes the comparison fail, so this call brings it in.
  m_wrap = wrap != 0;
  m_wrapWidth = width;
  // A control applies its width with every state it shows: the same width lays nothing out.
  if (IsLaidOut()) return;
  Relayout();
}

void EditTextModel::SetMultiLine(BOOL multiLine) {
  if ((multiLine != 0) == m_multiLine) return;
  // Going to a single line takes the breaks out of the text itself: a, LF, b becomes ab, and
  // turning multi-line on again does not bring the break back.
  m_multiLine = multiLine != 0;
  Relayout();
}

void EditTextModel::SetPassword(BOOL password) {
  if ((password != 0) == m_password) return;
  m_password = password != 0;
  Relayout();
}

namespace {

// How far a pair's width differs from the sum of its single widths, taken from one sample: with A
// and B 8 wide each and AB 15, the answer is -1. FitRow adds it for each character after a row's
// first.
int MeasurePairAdjust(IFontObject* font) {
  const wchar_t a[] = L"A";
  const wchar_t b[] = L"B";
  const wchar_t ab[] = L"AB";
  return font->GetTextWidth(ab, 2) - font->GetTextWidth(b, 1) - font->GetTextWidth(a, 1);
}

// A font engine keeps every font object it made while it lives, and engines do not go inside a
// batch of work: there the same pointer is the same font, and the captions of a page mostly
// share one, so its measure is taken once per batch.
int PairAdjustOf(IFontObject* font) {
  struct Measured {
    std::uint32_t batch = 0;
    IFontObject* font = nullptr;
    int adjust = 0;
  };
  thread_local Measured last;
  // Batch 0 neither reads nor stores the kept measure. A record from another batch fails the
  // comparison, so a font pointer that turns up again later is measured again.
  const std::uint32_t batch = CurrentSharedLoadBatch();
  if (batch != 0 && last.batch == batch && last.font == font) return last.adjust;
  const int adjust = MeasurePairAdjust(font);
  if (batch != 0) last = Measured{batch, font, adjust};
  return adjust;
}

}  // namespace

void EditTextModel::SetFont(IFontObject* font) {
  // The same font object measures the same: the extent stands.
  if (font == nullptr || font == m_font) return;
  // While m_font differs from the font of the last layout, IsLaidOut is false, so the next SetText
  // or SetWrap wraps again even with the same text or width.
  m_font = font;
  m_pairAdjust = PairAdjustOf(font);
  // The rows stay as they are until the next layout; only the extent follows the font.
  MeasureExtent();
}

int EditTextModel::GetLineHeight() { return m_font != nullptr ? m_font->GetLineHeight() : 0; }

// Gives the row as shown and the selected columns inside it, the end exclusive. An unmasked
// pointer lasts until the rows change; a masked one only until m_scratch is next written. A line
// out of range answers null and leaves both outputs alone.
const wchar_t* EditTextModel::GetLineText(int line, int* selectionStart, int* selectionEnd) {
  if (line < 0 || static_cast<std::size_t>(line) >= m_rows.size()) return nullptr;
  const Text& row = m_rows[static_cast<std::size_t>(line)];
  const int length = static_cast<int>(row.size());
  if (SamePosition(m_selectionStart, m_selectionEnd)) {
    if (selectionStart != nullptr) *selectionStart = -1;
    if (selectionEnd != nullptr) *selectionEnd = -1;
  } else if (IsValid(m_selectionStart) && IsValid(m_selectionEnd)) {
    const int s = m_selectionStart.line;
    const int e = m_selectionEnd.line;
    int from = 0;
    int to = 0;
    bool covered = true;
    if (s < line && line < e) {
      to = length;
    } else if (line == s && s < e) {
      from = m_selectionStart.column;
      to = length;
    } else if (line == e && s < e) {
      to = m_selectionEnd.column;
    } else if (line == s && s == e) {
      from = m_selectionStart.column;
      to = m_selectionEnd.column;
    } else {
      covered = false;  // the caller's values stay
    }
    if (covered && selectionStart != nullptr) *selectionStart = from;
    if (covered && selectionEnd != nullptr) *selectionEnd = to;
  }
  if (!m_password) return row.c_str();
  m_scratch.assign(row.size(), kPasswordChar);
  return m_scratch.c_str();
}

int EditTextModel::GetLineLength(int line) {
  if (line < 0 || static_cast<std::size_t>(line) >= m_rows.size()) return 0;
  return static_cast<int>(m_rows[static_cast<std::size_t>(line)].size());
}

// The steps depend on each other: the limit cuts the raw text, splitting cleans the breaks and
// makes the rows, wrapping cuts those further, and measuring needs the final ones. The extent is
// zeroed first because measuring without a font leaves it untouched.
void EditTextModel::Relayout() {
  m_width = 0;
  m_height = 0;
  ApplyCharLimit();
  SplitLines();
  WrapRows();
  MeasureExtent();
  m_laidOut.made = true;
  m_laidOut.font = m_font;
  m_laidOut.multiLine = m_multiLine;
  m_laidOut.wrap = m_wrap;
  m_laidOut.wrapWidth = m_wrapWidth;
  m_laidOut.wrapMode = m_wrapMode;
  m_laidOut.maxChars = m_maxChars;
  m_laidOut.maxLines = m_maxLines;
  m_laidOut.pairAdjust = m_pairAdjust;
}

bool EditTextModel::IsLaidOut() const {
  // Line spacing, the digits-only rule and password mode are not compared, as no step of the
  // layout reads them.
  const LayoutInputs& l = m_laidOut;
  // The wrap width and mode shape only rows that wrap: a caption given its width without
  // wrapping, before and after, keeps its rows.
  const bool wrapKept = (!(l.multiLine && l.wrap) && !(m_multiLine && m_wrap)) ||
                        (l.wrap == m_wrap && l.wrapWidth == m_wrapWidth && l.wrapMode == m_wrapMode);
  return l.made && l.font == m_font && l.multiLine == m_multiLine && wrapKept && l.maxChars == m_maxChars &&
         l.maxLines == m_maxLines && l.pairAdjust == m_pairAdjust;
}

// Characters above 127 cost two units, the rest one; a negative limit means none. With a limit of
// 5, two ASCII characters and two wider ones add up to 1, 2, 4, 6, so the text is cut before the
// fourth. A CR LF pair costs two here, because it is not yet joined.
void EditTextModel::ApplyCharLimit() {
  if (m_maxChars < 0) return;
  long long sum = 0;
  for (std::size_t i = 0; i < m_text.size(); ++i) {
    sum += static_cast<std::uint32_t>(m_text[i]) > 127 ? 2 : 1;
    if (sum > m_maxChars) {
      m_text.erase(i);
      return;
    }
  }
}

// Multi-line text gets one row per line, with CR LF and a lone CR turned into LF: a, CR, LF, b,
// CR, c becomes a, LF, b, LF, c in three rows. Single-line text is one row, even when empty; empty
// multi-line text has no rows at all.
void EditTextModel::SplitLines() {
  m_rowFlags.clear();
  if (!m_multiLine) {
    m_text.erase(std::remove_if(m_text.begin(), m_text.end(), [](wchar_t ch) { return ch == kCR || ch == kLF; }),
                 m_text.end());
    // The one row keeps its buffer from the last layout.
    m_rows.resize(1);
    m_rows.front().assign(m_text);
    return;
  }
  m_rows.clear();
  std::size_t rowStart = 0;
  for (std::size_t i = 0; i < m_text.size(); ++i) {
    bool isBreak = m_text[i] == kLF;
    if (m_text[i] == kCR) {
      // A CR at the very end stays: its LF may still arrive.
      if (i + 1 < m_text.size()) {
        if (m_text[i + 1] == kLF) {
          m_text.erase(i, 1);
        } else {
          m_text[i] = kLF;
        }
      }
      isBreak = true;
    }
    if (!isBreak) continue;
    m_rows.push_back(m_text.substr(rowStart, i - rowStart));
    m_rowFlags.push_back(kRowEndsWithBreak);
    rowStart = i + 1;
    // A break at the very end opens an empty row, so the caret has a place to stand after it.
    if (rowStart == m_text.size()) {
      m_rows.emplace_back();
      m_rowFlags.push_back(kRowContinues);
    }
  }
  if (rowStart < m_text.size()) {
    m_rows.push_back(m_text.substr(rowStart));
    m_rowFlags.push_back(kRowContinues);
  }
}

// Cuts the rows from SplitLines into pieces that fit. The pieces are built aside because the old
// rows are still being read, and swapped in at the end.
void EditTextModel::WrapRows() {
  if (!m_multiLine || !m_wrap || m_font == nullptr || m_rows.empty()) return;
  List<Text> rows;
  List<int> flags;
  List<int> widths;
  for (std::size_t hard = 0; hard < m_rows.size(); ++hard) {
    // -1 compared unsigned never matches: no limit.
    if (static_cast<std::uint32_t>(rows.size()) == static_cast<std::uint32_t>(m_maxLines)) break;
    const Text& row = m_rows[hard];
    if (row.empty()) {
      rows.emplace_back();
      flags.push_back(hard + 1 == m_rows.size() ? kRowContinues : kRowEndsWithBreak);
      continue;
    }
    widths.clear();
    for (std::size_t i = 0; i < row.size(); ++i) widths.push_back(m_font->GetTextWidth(&row[i], 1));
    std::size_t start = 0;
    // FitRow gives 0 once start reaches the row's end, which ends the loop; before that it gives
    // at least 1, so start moves on.
    for (int count = FitRow(row, start, widths); count > 0; count = FitRow(row, start, widths)) {
      rows.push_back(row.substr(start, static_cast<std::size_t>(count)));
      start += static_cast<std::size_t>(count);
      // A piece cut inside the row has no break character after it; counting one would shift the
      // indexes of the rows below.
      flags.push_back(start < row.size() ? kRowContinues : kRowEndsWithBreak);
    }
  }
  m_rows.swap(rows);
  m_rowFlags.swap(flags);
  if (m_maxLines == -1) return;
  // Under a line limit the text past the kept rows goes too, so indexes and rows agree. For a, LF,
  // b, LF, c cut to two rows, covered is 2 + 2 = 4, and the text keeps the break after b.
  std::size_t covered = 0;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    covered += m_rows[i].size() + (m_rowFlags[i] == kRowEndsWithBreak ? 1 : 0);
  }
  if (covered < m_text.size()) m_text.resize(covered);
}

// With characters 8 wide, a pair adjust of -1 and a wrap width of 30, the totals run 8, 15, 22,
// 29, 36: the fifth does not fit and the row takes four. A negative wrap width compares as a huge
// unsigned number, so the whole row fits.
int EditTextModel::FitRow(const Text& row, std::size_t start, const List<int>& widths) {
  const std::size_t n = row.size();
  if (start >= n || widths.size() != n) return 0;
  // The first character is always taken, even when it alone is wider than the row.
  long long total = widths[start];
  std::size_t count = 1;
  for (std::size_t i = start + 1; i < n; ++i) {
    ++count;
    total += widths[i] + m_pairAdjust;
    if (static_cast<std::uint32_t>(total) > static_cast<std::uint32_t>(m_wrapWidth)) {
      --count;
      break;
    }
  }
  // Mode 1 moves a cut inside a word back to just after the last non-word character. If six
  // characters of "the quick" fit, the cut after "the qu" becomes one after "the ". A word longer
  // than the row offers no such place and is cut where the width ends.
  if (m_wrapMode == 1 && start + count < n) {
    const std::size_t last = start + count - 1;
    if (IsWordChar(row[last]) && IsWordChar(row[last + 1])) {
      for (std::size_t k = last; k-- > start;) {
        if (!IsWordChar(row[k])) {
          count = k - start + 1;
          break;
        }
      }
    }
    // The blanks after a word that fits stay at the end of its row, where they show nothing,
    // instead of starting the next row with a gap.
    while (count > 0 && start + count < n && IsBlank(row[start + count])) ++count;
  }
  return count == 0 ? 1 : static_cast<int>(count);
}

void EditTextModel::MeasureExtent() {
  if (m_font == nullptr) {
    m_rowPositions.clear();
    return;
  }
  int widest = 0;
  // The rows' vectors keep their room from the last layout.
  m_rowPositions.resize(m_rows.size());
  for (std::size_t row = 0; row < m_rows.size(); ++row) {
    const Text& text = m_rows[row];
    List<int>& positions = m_rowPositions[row];
    positions.resize(text.size() + 1);
    // Entry k is the width of the first k characters, and the last entry that of the whole row. If
    // the font answers 2 for a row of five, entries 3 to 5 copy entry 2.
    const int shaped = m_font->GetTextPositions(text.c_str(), static_cast<int>(text.size()), positions.data());
    // A terminator inside the row ends what is measured: the rest of the row is that wide.
    for (std::size_t k = static_cast<std::size_t>(std::max(shaped, 0)) + 1; k < positions.size(); ++k)
      positions[k] = positions[k - 1];
    widest = std::max(widest, positions.back());
  }
  m_width = widest;
  m_height = static_cast<int>(m_rows.size()) * m_font->GetLineHeight();
}

// ---------------------------------------------------------------------------------------
// Positions, indexes and points
// ---------------------------------------------------------------------------------------

int EditTextModel::PositionToIndex(TextPosition position) {
  if (!IsValid(position)) return 0;
  std::size_t index = 0;
  for (std::size_t row = 0; row < static_cast<std::size_t>(position.line) && row < m_rows.size(); ++row) {
    index += m_rows[row].size() + (RowFlag(row) == kRowEndsWithBreak ? 1 : 0);
  }
  return static_cast<int>(index) + position.column;
}

TextPosition* EditTextModel::IndexToPosition(TextPosition* out, int index) {
  if (index < 0 || static_cast<std::size_t>(index) > m_text.size() || m_rows.empty()) {
    return Write(out, EndOfLastRow());
  }
  std::size_t remaining = static_cast<std::size_t>(index);
  for (std::size_t row = 0; row < m_rows.size(); ++row) {
    if (m_rows[row].size() >= remaining || remaining == 0) {
      return Write(out, {static_cast<std::int32_t>(row), static_cast<std::int32_t>(remaining)});
    }
    const std::size_t step = m_rows[row].size() + (RowFlag(row) == kRowEndsWithBreak ? 1 : 0);
    remaining = remaining > step ? remaining - step : 0;
  }
  // Ran past the last row: its end.
  return Write(out, EndOfLastRow());
}

void EditTextModel::PointFromPosition(TextPosition position, POINT* out) {
  if (out == nullptr) return;
  if (m_rows.empty() || !IsValid(position)) {
    *out = POINT{0, 0};
    return;
  }
  *out = POINT{TextWidth(static_cast<std::size_t>(position.line), static_cast<std::size_t>(position.column)),
               position.line * RowPitch()};
}

// A point above the text takes row 0 and one below it the last row. Within a row of widths 0, 8,
// 16, x 12 first finds column 2; column 1 is equally near and wins the tie. At x 13 column 2
// stays, 3 away against 5.
TextPosition* EditTextModel::PositionFromPoint(TextPosition* out, POINT point, POINT* caretPoint) {
  Write(out, {0, 0});
  WriteCaret(caretPoint, POINT{0, 0});
  if (m_rows.empty()) return out;
  const int lastRow = static_cast<int>(m_rows.size()) - 1;
  int row = 0;
  if (point.y > 0) {
    const int pitch = RowPitch();
    row = pitch > 0 ? std::min(point.y / pitch, lastRow) : lastRow;
  }
  const auto line = static_cast<std::size_t>(row);
  const std::size_t length = m_rows[line].size();
  // The widths only grow with the column: the nearest column is the first one at or past the
  // point, or the first of the columns before it that share the width below (the leftmost
  // column wins a tie).
  const auto widthAt = [this, line](std::size_t column) { return static_cast<long long>(TextWidth(line, column)); };
  const auto firstAtLeast = [&](long long x) {
    std::size_t low = 0;
    // One past the last column stands for no column being wide enough; the result is clamped to
    // the length afterwards.
    std::size_t high = length + 1;
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      if (widthAt(middle) >= x)
        high = middle;
      else
        low = middle + 1;
    }
    return low;
  };
  std::size_t best = std::min(firstAtLeast(point.x), length);
  if (best > 0) {
    // Columns can share a width, as around zero-width characters, so a second search finds the
    // leftmost of them. Without a font every width is 0 and the answer is column 0.
    const std::size_t before = firstAtLeast(widthAt(best - 1));
    if (point.x - widthAt(before) <= std::llabs(widthAt(best) - point.x)) best = before;
  }
  const TextPosition result{row, static_cast<int>(best)};
  return Answer(out, caretPoint, result);
}

// ---------------------------------------------------------------------------------------
// Caret movement
// ---------------------------------------------------------------------------------------

TextPosition* EditTextModel::MoveLeft(TextPosition* out, TextPosition position, POINT* caretPoint) {
  Write(out, position);
  WriteCaret(caretPoint, POINT{0, 0});
  if (!IsValid(position)) return out;
  TextPosition result = position;
  if (position.column > 0) {
    --result.column;
  } else if (position.line > 0) {
    // On a wrapped row the end of the row above is the same character index, so this step changes
    // only where the caret shows.
    result = {position.line - 1, GetLineLength(position.line - 1)};
  }
  return Answer(out, caretPoint, result);
}

TextPosition* EditTextModel::MoveRight(TextPosition* out, TextPosition position, POINT* caretPoint) {
  Write(out, position);
  WriteCaret(caretPoint, POINT{0, 0});
  if (m_rows.empty()) return Write(out, {0, 0});
  if (!IsValid(position)) return out;
  TextPosition result = position;
  if (position.column < GetLineLength(position.line)) {
    ++result.column;
  } else if (static_cast<std::size_t>(position.line) + 1 < m_rows.size()) {
    result = {position.line + 1, 0};
  }
  return Answer(out, caretPoint, result);
}

// Goes by pixels, not columns: the caret's point is raised by one row pitch and PositionFromPoint
// finds the nearest column there. No column is remembered between calls, so a caret that passes a
// short row does not return to its old column further on.
TextPosition* EditTextModel::MoveUp(TextPosition* out, TextPosition position, POINT* caretPoint) {
  Write(out, position);
  WriteCaret(caretPoint, POINT{0, 0});
  if (m_rows.empty()) return Write(out, {0, 0});
  if (!IsValid(position)) return out;
  // Without a font every row stands at y 0: there is nowhere to go.
  if (position.line > 0 && m_font != nullptr) {
    POINT point = CaretOf(position);
    point.y -= RowPitch();
    return PositionFromPoint(out, point, caretPoint);
  }
  WriteCaret(caretPoint, CaretOf(position));
  return out;
}

TextPosition* EditTextModel::MoveDown(TextPosition* out, TextPosition position, POINT* caretPoint) {
  Write(out, position);
  WriteCaret(caretPoint, POINT{0, 0});
  if (!IsValid(position)) return out;
  if (static_cast<std::size_t>(position.line) + 1 < m_rows.size() && m_font != nullptr) {
    POINT point = CaretOf(position);
    point.y += RowPitch();
    return PositionFromPoint(out, point, caretPoint);
  }
  WriteCaret(caretPoint, CaretOf(position));
  return out;
}

// The end is that of the laid-out row, so in a wrapped line it is the wrap point, not the next
// break. An invalid position answers the start of the text, unlike MoveLeft, which gives it back.
TextPosition* EditTextModel::MoveLineEnd(TextPosition* out, TextPosition position, POINT* caretPoint) {
  WriteCaret(caretPoint, POINT{0, 0});
  if (m_rows.empty() || !IsValid(position)) return Write(out, {0, 0});
  const TextPosition result{position.line, GetLineLength(position.line)};
  return Answer(out, caretPoint, result);
}

TextPosition* EditTextModel::MoveTextEnd(TextPosition* out, POINT* caretPoint) {
  WriteCaret(caretPoint, POINT{0, 0});
  // Only an empty multi-line text gets here; an empty single-line one has its one row and answers
  // 0, 0.
  if (m_rows.empty()) return Write(out, kNoTextPosition);
  const TextPosition result = EndOfLastRow();
  return Answer(out, caretPoint, result);
}

// ---------------------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------------------

TextPosition* EditTextModel::InsertAt(TextPosition* out, POINT* caretPoint, std::size_t index,
                                      const Text& text) {
  index = std::min(index, m_text.size());
  m_text.insert(index, text);
  // The layout may also join characters: LF put after a trailing CR turns a, CR, LF into a, LF.
  // The index looked up is then 3 in a text of 2, which gives the end of the last row, after the
  // break.
  Relayout();
  // The character limit may have cut the insertion again: the position then falls back to
  // the end of the text.
  const TextPosition result = PositionOf(static_cast<int>(index + text.size()));
  return Answer(out, caretPoint, result);
}

TextPosition* EditTextModel::InsertWideChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                            wchar_t character) {
  Write(out, position);
  WriteCaret(caretPoint, CaretOf(position));
  if (!IsValid(position)) return out;
  const auto index = static_cast<std::size_t>(PositionToIndex(position));
  if (IsLineBreak(character)) {
    if (!m_multiLine) return out;
    // A break would add a row, so it is refused once the rows reach the limit; -1 compares as the
    // largest unsigned number and stops nothing.
    if (static_cast<std::uint32_t>(m_rows.size()) >= static_cast<std::uint32_t>(m_maxLines)) return out;
    return InsertAt(out, caretPoint, index, Text(1, kLF));
  }
  return InsertAt(out, caretPoint, index, Text(1, character));
}

// Takes typed input one unit at a time, so a double-byte character arrives in two calls: the first
// holds its lead byte and leaves text and position alone, the second joins both and inserts. With
// 0x81 held, 0x40 makes 0x8140.
TextPosition* EditTextModel::InsertInputChar(TextPosition* out, TextPosition position, POINT* caretPoint,
                                             wchar_t character) {
  Write(out, position);
  WriteCaret(caretPoint, CaretOf(position));
  const LeadBytePredicate isLeadByte = m_isLeadByte != nullptr ? m_isLeadByte : &IsPlatformLeadByte;
  const bool isDigitOrBreak = (character >= L'0' && character <= L'9') || IsLineBreak(character);
  const bool refused = (m_numberOnly && !isDigitOrBreak) || (m_password && isLeadByte(character));
  if (!IsValid(position) || refused) {
    // A held lead byte is dropped as well, so it cannot pair with a later, unrelated character.
    m_pendingLeadByte = 0;
    return out;
  }
  const auto index = static_cast<std::size_t>(PositionToIndex(position));
  if (m_password) {
    character = kPasswordChar;
  } else if (IsLineBreak(character)) {
    if (!m_multiLine) return out;
    return InsertAt(out, caretPoint, index, Text(1, kLF));
  }
  wchar_t unit = character;
  // Trail bytes can lie in the lead-byte range too, so a held byte decides first: what comes next
  // is its partner, whatever the predicate says.
  if (isLeadByte(character) || m_pendingLeadByte != 0) {
    if (m_pendingLeadByte == 0) {
      m_pendingLeadByte = static_cast<unsigned char>(static_cast<std::uint32_t>(character) & 0xFF);
      return out;
    }
    // The held lead byte and this trail byte form one character.
    unit = static_cast<wchar_t>((static_cast<std::uint32_t>(m_pendingLeadByte) << 8) |
                                (static_cast<std::uint32_t>(character) & 0xFF));
    m_pendingLeadByte = 0;
  }
  return InsertAt(out, caretPoint, index, Text(1, unit));
}

TextPosition* EditTextModel::DeleteBackward(TextPosition* out, TextPosition position, POINT* caretPoint) {
  WriteCaret(caretPoint, POINT{0, 0});
  if (!IsValid(position)) return Write(out, kNoTextPosition);
  const int index = PositionToIndex(position);
  if (index <= 0 || static_cast<std::size_t>(index) > m_text.size()) {
    const TextPosition result = index <= 0 ? TextPosition{0, 0} : position;
    return Answer(out, caretPoint, result);
  }
  m_text.erase(static_cast<std::size_t>(index - 1), 1);
  Relayout();
  const TextPosition result = PositionOf(index - 1);
  return Answer(out, caretPoint, result);
}

TextPosition* EditTextModel::DeleteForward(TextPosition* out, TextPosition position, POINT* caretPoint) {
  Write(out, position);
  WriteCaret(caretPoint, POINT{0, 0});
  if (m_rows.empty() || !IsValid(position)) return out;
  const int index = PositionToIndex(position);
  if (static_cast<std::size_t>(index) >= m_text.size()) {
    WriteCaret(caretPoint, CaretOf(position));
    return out;
  }
  m_text.erase(static_cast<std::size_t>(index), 1);
  Relayout();
  // The index stays, but line and column may not: wrapping again can move the place to another
  // row.
  const TextPosition result = PositionOf(index);
  return Answer(out, caretPoint, result);
}

// Erases what lies between the selection's ends and collapses the selection at the lower one. Both
// indexes date from before the erasure, so InsertText can shift its own by them; they are written
// only when something was erased.
bool EditTextModel::EraseSelection(int* lowIndex, int* highIndex) {
  if (!IsValid(m_selectionStart) || !IsValid(m_selectionEnd)) return false;
  if (SamePosition(m_selectionStart, m_selectionEnd)) return false;
  const int first = PositionToIndex(m_selectionStart);
  const int second = PositionToIndex(m_selectionEnd);
  // Ends given latest first still erase the characters between them, never the rest of the text.
  const int low = std::min(first, second);
  const int high = std::max(first, second);
  // The string's erase throws when its start lies past the end but shortens an over-long count by
  // itself, so only the start is clamped.
  const std::size_t from = std::min(static_cast<std::size_t>(low), m_text.size());
  m_text.erase(from, static_cast<std::size_t>(high - low));
  Relayout();
  const TextPosition start = PositionOf(low);
  m_selectionStart = start;
  m_selectionEnd = start;
  m_selectedText.clear();
  *lowIndex = low;
  *highIndex = high;
  return true;
}

TextPosition* EditTextModel::DeleteSelection(TextPosition* out, POINT* caretPoint) {
  Write(out, kNoTextPosition);
  WriteCaret(caretPoint, POINT{0, 0});
  int low = 0;
  int high = 0;
  if (!EraseSelection(&low, &high)) return out;
  const TextPosition result = PositionOf(low);
  return Answer(out, caretPoint, result);
}

TextPosition* EditTextModel::InsertText(TextPosition* out, TextPosition position, POINT* caretPoint,
                                        const wchar_t* text) {
  Write(out, position);
  WriteCaret(caretPoint, CaretOf(position));
  if (text == nullptr || !IsValid(position)) return out;
  // Taken before the erasure, while the position still matches the rows. For a selection from 2 to
  // 5, an index of 7 becomes 7 - 3 = 4, one of 4 becomes 2, and one of 1 stays.
  int index = PositionToIndex(position);
  int low = 0;
  int high = 0;
  if (EraseSelection(&low, &high)) {
    if (high < index) {
      index -= high - low;
    } else if (low < index) {
      index = low;  // inside the selection: at its start
    }
  }
  return InsertAt(out, caretPoint, static_cast<std::size_t>(index), Text(text));
}

// ---------------------------------------------------------------------------------------
// Selection
// ---------------------------------------------------------------------------------------

void EditTextModel::SetSelection(TextPosition start, TextPosition end) {
  // A start of kNoTextPosition drops the selection, and 0, 0 with an end of kNoTextPosition
  // selects the whole text. Another pair with an invalid end leaves the old selection standing.
  if (SamePosition(start, kNoTextPosition)) {
    m_selectionStart = {0, 0};
    m_selectionEnd = {0, 0};
    m_selectedText.clear();
    return;
  }
  if (SamePosition(start, {0, 0}) && SamePosition(end, kNoTextPosition)) {
    m_selectionStart = {0, 0};
    m_selectionEnd = EndOfLastRow();
    m_selectedText = m_text;
    return;
  }
  if (!IsValid(start) || !IsValid(end)) return;
  m_selectionStart = start;
  m_selectionEnd = end;
  m_selectedText.clear();
  if (SamePosition(start, end)) return;
  // The ends are stored in the order given; the copied text runs from the lower index to the
  // higher.
  const int first = PositionToIndex(start);
  const int second = PositionToIndex(end);
  const auto low = std::min(static_cast<std::size_t>(std::min(first, second)), m_text.size());
  const auto high = std::min(static_cast<std::size_t>(std::max(first, second)), m_text.size());
  m_selectedText = m_text.substr(low, high - low);
}

// The buffer needs room for kSelectedTextChars characters. A longer selection is cut to one less,
// which leaves a place for the terminator; with nothing selected the buffer gets an empty string.
wchar_t* EditTextModel::GetSelectedText(wchar_t* buffer) {
  if (buffer == nullptr) return nullptr;
  const std::size_t count = std::min(m_selectedText.size(), static_cast<std::size_t>(kSelectedTextChars - 1));
  std::copy_n(m_selectedText.begin(), count, buffer);
  buffer[count] = L'\0';
  return buffer;
}

}  // namespace Orvic
