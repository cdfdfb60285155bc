/*
 * Lays out a grid of equal blocks, paints the coloured ones and finds the coloured block under a
 * point. Loading a property set reads the grid numbers first, then works out the block count and
 * size, and only then applies the colour list, because SetBlockColor refuses an index outside the
 * current count. Drawing and hit testing share that count and the index-ordered colour map, so
 * both can stop at the first index the grid no longer has.
 */
#include "controls/games/color_blocks/MultiColorLayer.h"

#include <cstdint>
#include <string>

#include "controls/games/GridListText.h"
#include "controls/games/LayerSetup.h"
#include "runtime/io/LayoutNumbers.h"
#include "framework/properties/ValueTextTokenizer.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IPropertySet.h"
#include "platform/User.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Geometry and properties
// ---------------------------------------------------------------------------------------

void MultiColorLayer::UpdateGeometry() {
  const std::int64_t count = static_cast<std::int64_t>(m_nRows) * m_nColumns;
  // The count is stored before the early return, so a grid that becomes empty stops drawing and
  // hitting at once.
  m_nBlockCount = ClampToInt(count);
  if (count <= 0) return;
  // The gaps stand outside the blocks as well as between them: 3 columns of 20 with a gap of 5
  // give 3 * 20 + 4 * 5 = 80.
  const int width = ClampGridValue(static_cast<std::int64_t>(m_nColumns) * m_nBlockWidth +
                               (static_cast<std::int64_t>(m_nColumns) + 1) * m_nVerticalGap);
  const int height = ClampGridValue(static_cast<std::int64_t>(m_nRows) * m_nBlockHeight +
                                (static_cast<std::int64_t>(m_nRows) + 1) * m_nHorizontalGap);
  if (width == m_nWidth && height == m_nHeight) return;
  m_nWidth = width;
  m_nHeight = height;
  ReportBounds();
}

RECT MultiColorLayer::GetBlockRect(int index) const {
  // The column check is separate because two negative numbers also make a positive count: -2 rows
  // by -3 columns pass IsBlock for index 0.
  if (!IsBlock(index) || m_nColumns < 1) return RECT{};
  // With 5 columns, width 20 and gap 5, index 7 lies in column 2 of row 1, so its left edge is 5 +
  // 2 * 25 = 55.
  const std::int64_t x =
      m_nVerticalGap + static_cast<std::int64_t>(index % m_nColumns) * (static_cast<std::int64_t>(m_nBlockWidth) + m_nVerticalGap);
  const std::int64_t y = m_nHorizontalGap + static_cast<std::int64_t>(index / m_nColumns) *
                                                (static_cast<std::int64_t>(m_nBlockHeight) + m_nHorizontalGap);
  return RECT{ClampGridValue(x), ClampGridValue(y), ClampGridValue(x + m_nBlockWidth), ClampGridValue(y + m_nBlockHeight)};
}

int MultiColorLayer::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  bool any = false;
  any |= ReadIntEntry(set, kPropColorGridRows, &m_nRows, 1);
  any |= ReadIntEntry(set, kPropColorGridColumns, &m_nColumns, 1);
  any |= ReadIntEntry(set, kPropColorVerticalGap, &m_nVerticalGap, 1);
  any |= ReadIntEntry(set, kPropColorHorizontalGap, &m_nHorizontalGap, 1);
  any |= ReadIntEntry(set, kPropColorBlockWidth, &m_nBlockWidth, 1);
  any |= ReadIntEntry(set, kPropColorBlockHeight, &m_nBlockHeight, 1);
  any |= ReadIntEntry(set, kPropColorBlockHasBorder, &m_bBlockBorder, 1);
  if (set->HasDWord(kPropColorBlockBorderColor) != 0) {
    m_dwBorderColor = static_cast<std::uint32_t>(set->GetDWord(kPropColorBlockBorderColor, 1));
    any = true;
  }
  // Must come before the colour list: against the old count, SetBlockColor would drop the colours
  // of newly added blocks.
  UpdateGeometry();
  if (set->HasString(kPropColorGridList) != 0) {
    // The text is copied before its entry is removed, so parsing does not depend on the set's
    // storage.
    const std::wstring list = set->GetStringPtr(kPropColorGridList) != nullptr ? set->GetStringPtr(kPropColorGridList) : L"";
    set->RemoveString(kPropColorGridList);
    // A list that does not fit the list buffer is not read: the colours stay.
    if (list.size() < static_cast<std::size_t>(kColorListChars)) ParseColorList(list);
  }
  return any ? 1 : 0;
}

void MultiColorLayer::ParseColorList(std::wstring_view list) {
  m_colors.clear();
  ValueTextTokenizer tokens(list);
  // Keeping one text per index means that only the last text given for a repeated index is
  // converted.
  std::map<int, std::wstring_view> pairs;
  std::wstring_view index;
  std::wstring_view color;
  while (tokens.Next(L",", index) && tokens.Next(L";", color)) pairs[ReadGridListNumber(index)] = color;
  for (const auto& [block, text] : pairs) {
    // A view need not end in a terminator, and ConvertColorText takes a plain pointer, hence the
    // copy.
    const std::wstring colorText(text);
    SetBlockColor(block, m_converter ? m_converter->ConvertColorText(colorText.c_str()) : 0);
  }
}

// ---------------------------------------------------------------------------------------
// IColorBlocks
// ---------------------------------------------------------------------------------------

int MultiColorLayer::SetBlockColor(int index, std::uint32_t color) {
  if (!IsBlock(index)) return 0;
  m_colors[index] = color;
  return 1;
}

// The index is not checked against the grid, so a colour kept from a larger grid can be removed
// too.
int MultiColorLayer::RemoveBlockColor(int index) { return m_colors.erase(index) != 0 ? 1 : 0; }

std::uint32_t MultiColorLayer::GetBlockColor(int index) {
  const auto found = m_colors.find(index);
  return found != m_colors.end() ? found->second : kNoBlockColor;
}

int MultiColorLayer::ClearBlockColors() {
  m_colors.clear();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Drawing and hit testing
// ---------------------------------------------------------------------------------------

int MultiColorLayer::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (m_nBlockCount < 1 || canvas == nullptr) return 0;
  const BYTE alpha = GetAlpha();
  // Ending the loop at the first index past the grid is enough, since the map is in ascending
  // order and SetBlockColor lets no negative index in.
  for (const auto& [index, color] : m_colors) {
    // Colours of blocks a smaller grid no longer has wait for a larger one.
    if (!IsBlock(index)) break;
    const RECT local = GetBlockRect(index);
    const RECT block{ClampGridValue(static_cast<std::int64_t>(local.left) + x), ClampGridValue(static_cast<std::int64_t>(local.top) + y),
                     ClampGridValue(static_cast<std::int64_t>(local.right) + x),
                     ClampGridValue(static_cast<std::int64_t>(local.bottom) + y)};
    RECT visible = block;
    if (clip != nullptr && plat::IntersectRect(&visible, &block, clip) == 0) continue;
    if (plat::IsRectEmpty(&visible) != 0) continue;
    canvas->FillRect(&visible, color, alpha);
    if (m_bBlockBorder != 0) canvas->FrameRect(&visible, m_dwBorderColor, alpha, clip);
  }
  return 1;
}

// Needs positive block sizes and gaps of 0 or more, which HitTestBlock checks first; they keep
// both pitches above zero for the divisions.
int MultiColorLayer::BlockAt(int x, int y) const {
  const std::int64_t pitchX = static_cast<std::int64_t>(m_nBlockWidth) + m_nVerticalGap;
  const std::int64_t pitchY = static_cast<std::int64_t>(m_nBlockHeight) + m_nHorizontalGap;
  const std::int64_t u = static_cast<std::int64_t>(x) - m_nVerticalGap;
  const std::int64_t v = static_cast<std::int64_t>(y) - m_nHorizontalGap;
  // Division rounds towards zero, so without this test a point in the leading gap, such as u = -3,
  // would land in column 0.
  if (u < 0 || v < 0) return -1;
  const std::int64_t col = u / pitchX;
  const std::int64_t row = v / pitchY;
  // The remainder tells block from gap: with width 20 and gap 5, x = 52 gives u = 47, column 1 and
  // remainder 22, which is in the gap.
  if (col >= m_nColumns || row >= m_nRows || u - col * pitchX >= m_nBlockWidth || v - row * pitchY >= m_nBlockHeight)
    return -1;
  const std::int64_t index = row * m_nColumns + col;
  return index < m_nBlockCount ? static_cast<int>(index) : -1;
}

int MultiColorLayer::HitTestBlock(int x, int y) {
  // Blocks that do not overlap (no negative gap) are found by arithmetic; overlapping ones by
  // walking the colours, the lowest index first.
  if (m_nVerticalGap >= 0 && m_nHorizontalGap >= 0 && m_nBlockWidth > 0 && m_nBlockHeight > 0) {
    const int index = BlockAt(x, y);
    // A block without a colour counts as a miss, as it does in the walk below.
    return index != -1 && m_colors.count(index) != 0 ? index : -1;
  }
  const POINT point{x, y};
  for (const auto& [index, color] : m_colors) {
    if (!IsBlock(index)) break;
    const RECT block = GetBlockRect(index);
    if (plat::PtInRect(&block, point) != 0) return index;
  }
  return -1;
}

}  // namespace Orvic
