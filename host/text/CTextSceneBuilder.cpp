/*
 * Turns a text model's lines into a scene of selection rectangles and two coverage masks, one for
 * normal and one for selected text. Build reads the lines first, then takes the horizontal or the
 * vertical path by the model's kind; both bound the text, cut the mask area to the clip and feed
 * runs to AddRun. Layout happens before placement, because alignment needs the measured widths.
 * Sums run in 64 bits and are narrowed only after a clamp or a test against the area.
 */
#include "CTextSceneBuilder.h"

#include <algorithm>

#include "TextModuleIds.h"
#include "platform/User.h"

namespace Orvic::Host {

namespace {

// Values of TextDrawRecord::alignment.
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;
constexpr int kAlignStretch = 3;

// Positions far outside any canvas are held at this distance, so that sums stay in range.
constexpr long long kFarAway = 1LL << 30;

int Clamp32(long long value) { return static_cast<int>(std::clamp(value, -kFarAway, kFarAway)); }

RECT Grow(const RECT& rect, int by) { return RECT{rect.left - by, rect.top - by, rect.right + by, rect.bottom + by}; }

// The selected columns of a line of length characters as [start, end), or (-1, -1).
std::pair<int, int> SelectedColumns(int start, int end, int length) {
  // A start outside the line means no selection, while an end that is negative or too large means
  // the line's end: with length 5, (2, -1) gives [2, 5), and (5, -1) gives none.
  if (start < 0 || start >= length) return {-1, -1};
  if (end < 0 || end > length) end = length;
  if (end <= start) return {-1, -1};
  return {start, end};
}

}  // namespace

std::vector<CTextSceneBuilder::Line> CTextSceneBuilder::ReadLines() {
  std::vector<Line> lines;
  const int count = std::max(0, m_model.GetLineCount());
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Line line;
    // The model's buffer lasts only until its next GetLineText: every line but the last keeps a
    // copy (the model is not asked for text again while the scene is built).
    if (const wchar_t* text = m_model.GetLineText(i, &line.selectionStart, &line.selectionEnd)) {
      line.owned = i + 1 < count;
      if (line.owned)
        line.kept = text;
      else
        line.text = text;
    }
    // A line the model returns null for is still added, as an empty one, so that the lines after
    // it keep their row or column.
    lines.push_back(std::move(line));
  }
  // The views of the copies are taken once the copies no longer move.
  for (Line& line : lines)
    if (line.owned) line.text = line.kept;
  // Returning the vector hands over its element storage, so the views stay valid even for short
  // strings, whose characters lie inside the string object itself.
  return lines;
}

// A model height of zero or less counts as not set. In vertical text the result is the height of
// one character's cell.
int CTextSceneBuilder::LineHeight() {
  const int modelHeight = m_model.GetLineHeight();
  return modelHeight > 0 ? modelHeight : m_font.GetLineHeight();
}

// The clip is widened because a glyph outside it can still show inside: with a clip starting at
// 100 and a margin of 3, coverage at 97 is kept, as its border reaches 100.
RECT CTextSceneBuilder::MaskArea(const RECT& textBounds) const {
  const RECT clip = Grow(m_clip, m_margin);
  const RECT text = Grow(textBounds, m_margin);
  RECT area{};
  plat::IntersectRect(&area, &clip, &text);
  return area;
}

TextScene CTextSceneBuilder::Build() {
  const std::vector<Line> lines = ReadLines();
  if (m_model.GetModelKind() == kRichTextModelKind) return BuildVertical(lines);
  return BuildHorizontal(lines);
}

void CTextSceneBuilder::AddRun(TextScene& scene, const RunLayout& layout, int baseline,
                               const CharacterPlaces& places, int endX, int selectionStart, int selectionEnd,
                               bool lines, int from, int to) {
  // The pair (-1, -1) for no selection matches no character, so everything then goes to the normal
  // mask.
  auto isSelected = [&](int c) { return c >= selectionStart && c < selectionEnd; };
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const GlyphBitmap& bitmap = *glyph.bitmap;
    if (bitmap.width == 0 || bitmap.height == 0) continue;
    const int c = glyph.character;
    // Keeps the glyph's own offset from its character while the character moves to its place:
    // glyph.x 22, position 20 and place 105 put the pen at 107.
    const int penX = places.At(c) + glyph.x - layout.positions[static_cast<std::size_t>(c)];
    CCoverageMask& mask = isSelected(c) ? scene.selected : scene.normal;
    mask.AddGlyph(bitmap, penX + bitmap.left, baseline + glyph.y - bitmap.top);
  }
  if (!lines) return;
  const LOGFONTW* font = m_font.GetLogFont();
  if (font->lfUnderline == 0 && font->lfStrikeOut == 0) return;
  int underlineTop = 0, underlineThickness = 0, strikeTop = 0, strikeThickness = 0;
  m_font.GetUnderline(&underlineTop, &underlineThickness);
  m_font.GetStrikeOut(&strikeTop, &strikeThickness);
  const int length = places.length;
  // Each character draws its own piece of the lines up to the next character's place, so the
  // pieces join without gaps when stretched and change mask at the selection's edges. A character
  // without width adds nothing.
  for (int c = std::max(from, 0); c < std::min(to, length); ++c) {
    const int left = places.At(c);
    const int right = c + 1 < length ? places.At(c + 1) : endX;
    if (right <= left) continue;
    CCoverageMask& mask = isSelected(c) ? scene.selected : scene.normal;
    if (font->lfUnderline != 0) {
      mask.AddRect(RECT{left, baseline + underlineTop, right, baseline + underlineTop + underlineThickness});
    }
    if (font->lfStrikeOut != 0) {
      mask.AddRect(RECT{left, baseline - strikeTop, right, baseline - strikeTop + strikeThickness});
    }
  }
}

TextScene CTextSceneBuilder::BuildHorizontal(const std::vector<Line>& lines) {
  const int lineHeight = LineHeight();
  const long long step = static_cast<long long>(lineHeight) + m_record.lineSpacing;
  const int em = std::max(1, m_font.GetEm());
  // Positions first: only the glyphs of the characters that can reach the clip are made.
  std::vector<RunLayout> layouts(lines.size());
  int widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    m_font.Layout(lines[i].text.data(), static_cast<int>(lines[i].text.size()), &layouts[i], false);
    widest = std::max(widest, layouts[i].positions.back());
  }
  const int areaWidth = m_record.drawOption > 0 ? m_record.drawOption : widest;
  const int count = static_cast<int>(lines.size());
  const long long lastLineTop = m_record.y + (count - 1) * step;
  // The left edge allows for a line wider than the area: with a width option of 100 and a line of
  // 130, right alignment starts it 30 pixels left of x. Negative line spacing can put the last
  // line above the first, hence the minimum and maximum of both tops.
  const RECT bounds{Clamp32(static_cast<long long>(m_record.x) + std::min(0, areaWidth - widest) - em),
                    Clamp32(std::min<long long>(m_record.y, lastLineTop) - em),
                    Clamp32(static_cast<long long>(m_record.x) + std::max(areaWidth, widest) + em),
                    Clamp32(std::max<long long>(m_record.y, lastLineTop) + lineHeight + em)};
  TextScene scene(MaskArea(bounds));
  const RECT& area = scene.normal.Area();
  if (area.right <= area.left) return scene;

  for (int i = 0; i < count; ++i) {
    const long long lineTop = m_record.y + i * step;
    // Tested in 64 bits before the cast below. It skips rather than stops, since with a negative
    // step later lines lie higher and may still reach the area.
    if (lineTop + lineHeight + em < area.top || lineTop - em > area.bottom) continue;
    const int top = static_cast<int>(lineTop);
    RunLayout& layout = layouts[static_cast<std::size_t>(i)];
    const int length = static_cast<int>(layout.positions.size()) - 1;
    if (length <= 0) continue;
    // With an area of 200 and a line of 140, extra is 60: centring moves the line by 30, right
    // alignment by 60, other values by nothing. It is negative for a line wider than the area.
    const int extra = areaWidth - layout.positions.back();
    int offset = 0;
    if (m_record.alignment == kAlignCentre) offset = extra / 2;
    if (m_record.alignment == kAlignRight) offset = extra;
    // Stretching spreads the extra width over the gaps between characters; one character
    // stays where it is.
    const bool stretch = m_record.alignment == kAlignStretch && length > 1 && extra > 0;
    // The characters whose glyphs can reach the area (an em of overhang either side).
    int from = 0;
    int to = length;
    // A stretched line keeps all its characters, because its places no longer equal one origin
    // plus the positions searched here.
    if (!stretch) {
      const long long origin = static_cast<long long>(m_record.x) + offset;
      const auto begin = layout.positions.begin();
      // Finds the first character whose right edge passes the left limit, then the first whose
      // left edge passes the right limit. Positions 0, 10, 20, 30, 40 with origin 0, em 5 and an
      // area from 18 to 22 give limits 13 and 27, so from is 1 and to is 3. Both searches need
      // positions that never decrease.
      from = static_cast<int>(std::upper_bound(begin + 1, layout.positions.end(), area.left - em - origin) - (begin + 1));
      to = static_cast<int>(std::upper_bound(begin, layout.positions.end() - 1, area.right + em - origin) - begin);
    }
    const std::wstring_view text = lines[static_cast<std::size_t>(i)].text;
    if (from < to) m_font.AddGlyphRange(text.data(), static_cast<int>(text.size()), &layout, from, to);
    // Stretching four characters by an extra of 30 shifts them by 0, 10, 20 and 30.
    const CharacterPlaces places{&layout.positions, m_record.x + offset, extra, length, stretch};
    // The end is worked out apart from At, which would spread too far at index length: 40 instead
    // of 30 in that example.
    const int endX = m_record.x + offset + layout.positions.back() + (stretch ? extra : 0);
    const auto [selectionStart, selectionEnd] = SelectedColumns(
        lines[static_cast<std::size_t>(i)].selectionStart, lines[static_cast<std::size_t>(i)].selectionEnd, length);
    // The background covers the whole selection, not just [from, to); the painter's clip cuts off
    // the rest.
    if (selectionStart >= 0) {
      const int right = selectionEnd < length ? places.At(selectionEnd) : endX;
      scene.selections.push_back(RECT{places.At(selectionStart), top, right, top + lineHeight});
    }
    AddRun(scene, layout, top + m_font.GetAscent(), places, endX, selectionStart, selectionEnd, true, from, to);
  }
  return scene;
}

TextScene CTextSceneBuilder::BuildVertical(const std::vector<Line>& lines) {
  const int lineHeight = LineHeight();
  auto* vertical = dynamic_cast<IVerticalTextModel*>(&m_model);
  // The model's spacing separates characters down a column, while the record's line spacing
  // separates columns. A model without the vertical interface gets no extra spacing.
  const long long characterStep =
      static_cast<long long>(lineHeight) + (vertical != nullptr ? vertical->GetSpacing() : 0);
  const int em = std::max(1, m_font.GetEm());
  int columnWidth = m_font.GetCharWidth(kColumnWidthCharacter);
  if (columnWidth <= 0) columnWidth = em;
  const long long columnStep = static_cast<long long>(columnWidth) + m_record.lineSpacing;
  const int count = static_cast<int>(lines.size());
  std::size_t longest = 0;
  for (const Line& line : lines) longest = std::max(longest, line.text.size());
  const long long lastLeft = m_record.x + (count - 1) * columnStep;
  const long long lastTop = m_record.y + static_cast<long long>(longest) * characterStep;
  const RECT bounds{Clamp32(std::min<long long>(m_record.x, lastLeft) - em),
                    Clamp32(std::min<long long>(m_record.y, lastTop) - em),
                    Clamp32(std::max<long long>(m_record.x, lastLeft) + columnWidth + em),
                    Clamp32(std::max<long long>(m_record.y, lastTop) + lineHeight + em)};
  TextScene scene(MaskArea(bounds));
  const RECT& area = scene.normal.Area();
  if (area.right <= area.left) return scene;

  RunLayout layout;
  for (int i = 0; i < count; ++i) {
    const Line& line = lines[static_cast<std::size_t>(i)];
    const long long left64 = m_record.x + i * columnStep;
    // Columns run rightwards from x while the column step is positive; those out of reach are
    // skipped before any character is laid out.
    if (left64 + columnWidth + em < area.left || left64 - em > area.right) continue;
    const int columnLeft = static_cast<int>(left64);
    const int length = static_cast<int>(line.text.size());
    const auto [selectionStart, selectionEnd] = SelectedColumns(line.selectionStart, line.selectionEnd, length);
    for (int k = 0; k < length; ++k) {
      const long long top64 = m_record.y + k * characterStep;
      if (top64 + lineHeight + em < area.top) continue;
      if (top64 - em > area.bottom) break;
      const int top = static_cast<int>(top64);
      // Each character is laid out as a run of its own, so its neighbours cannot change its glyph
      // or width.
      m_font.Layout(line.text.data() + k, 1, &layout, true);
      const int width = layout.positions.back();
      // Centres the character in its column: a width of 9 in a column of 16 starts 3 pixels in,
      // and a width of 20 starts 2 pixels to the left of the column.
      const int left = columnLeft + (columnWidth - width) / 2;
      const bool selected = k >= selectionStart && k < selectionEnd;
      if (selected) scene.selections.push_back(RECT{columnLeft, top, columnLeft + columnWidth, top + lineHeight});
      const CharacterPlaces places{&layout.positions, left, 0, 1, false};
      // The run holds one character at index 0, so the selection is passed as [0, 1) or as none,
      // not by the index k in the column. Underline and strike-out are left out here.
      AddRun(scene, layout, top + m_font.GetAscent(), places, left + width, selected ? 0 : -1, selected ? 1 : -1, false,
             0, 1);
    }
  }
  return scene;
}

}  // namespace Orvic::Host
