/*
 * Keeps the row and column positions of a grid and turns those inside a clip into line records.
 * The editing calls pick one of two position vectors by kind and check the index and the new value
 * before they write, so a refused change leaves the positions as they were. Drawing has one path:
 * CollectPaintRecords makes a record per line in the clip with the element's pen and alpha, and
 * Draw collects into a temporary list and paints it at once. Positions are relative to the
 * element's origin, which is added when a record is made.
 */
#include "scene/grid/CGridLineElement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPellCanvas.h"
#include "orvic/IPropertySet.h"
#include "scene/painting/PaintRecordList.h"

namespace Orvic {

namespace {

// The paint-record list's kind for the 40-byte grid line record.
constexpr int kGridLineRecordKind = 7;

// position + delta into out; false when the sum leaves the int range.
bool AddChecked(int position, int delta, int* out) {
  // The 64-bit sum of two ints cannot overflow, so it can be compared with the int limits before
  // it is narrowed.
  const std::int64_t sum = static_cast<std::int64_t>(position) + delta;
  if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max()) return false;
  *out = static_cast<int>(sum);
  return true;
}

}  // namespace

CGridLineElement::Positions* CGridLineElement::LinesOf(int kind) {
  if (kind == kGridLineRow) return &m_rows;
  if (kind == kGridLineColumn) return &m_columns;
  return nullptr;
}

bool CGridLineElement::IsValidIndex(const Positions* lines, int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  return lines != nullptr && index >= 0 && static_cast<std::size_t>(index) < lines->size();
}

// ---------------------------------------------------------------------------------------
// Line positions
// ---------------------------------------------------------------------------------------

void CGridLineElement::SetLines(const int* rows, const int* columns, int rowCount, int columnCount) {
  // The new lines join those already there; a null array or a count below 1 adds none, and AddLine
  // drops negative positions and sorts the others in.
  if (rows != nullptr)
    for (int i = 0; i < rowCount; ++i) AddLine(rows[i], kGridLineRow);
  if (columns != nullptr)
    for (int i = 0; i < columnCount; ++i) AddLine(columns[i], kGridLineColumn);
}

int CGridLineElement::AddLine(int position, int kind) {
  Positions* lines = LinesOf(kind);
  if (lines == nullptr || position < 0) return -1;
  // A duplicate goes after its equals: adding 20 to 10, 20, 20, 30 inserts it at index 3, which is
  // returned.
  const auto at = std::upper_bound(lines->begin(), lines->end(), position);
  const auto index = at - lines->begin();
  lines->insert(at, position);
  return static_cast<int>(index);
}

void CGridLineElement::RemoveLine(int index, int kind) {
  Positions* lines = LinesOf(kind);
  if (!IsValidIndex(lines, index)) return;
  lines->erase(lines->begin() + index);
}

void CGridLineElement::ClearLines(int kind) {
  if (Positions* lines = LinesOf(kind)) lines->clear();
}

BOOL CGridLineElement::SetLinePosition(int index, int position, int kind) {
  Positions* lines = LinesOf(kind);
  if (!IsValidIndex(lines, index) || position < 0) return 0;
  const auto at = static_cast<std::size_t>(index);
  const bool belowPrevious = at > 0 && position < (*lines)[at - 1];
  const bool aboveNext = at + 1 < lines->size() && position > (*lines)[at + 1];
  // Only a position that is out of order on both sides at once is refused.
  if (belowPrevious && aboveNext) return 0;
  (*lines)[at] = position;
  return 1;
}

BOOL CGridLineElement::OffsetLine(int index, int delta, int kind) {
  Positions* lines = LinesOf(kind);
  int position = 0;
  // The index is checked before the entry is read; a sum below 0 passes here and is refused by
  // SetLinePosition.
  if (!IsValidIndex(lines, index) || !AddChecked((*lines)[static_cast<std::size_t>(index)], delta, &position)) return 0;
  return SetLinePosition(index, position, kind);
}

bool CGridLineElement::ShiftRange(Positions* lines, std::size_t first, std::size_t end, int delta) {
  // Every entry of the range moves; none may fall below 0 or leave the int range, or nothing moves.
  for (std::size_t i = first; i < end; ++i) {
    int shifted = 0;
    if (!AddChecked((*lines)[i], delta, &shifted) || shifted < 0) return false;
  }
  // The first pass has proved that each sum fits, so these additions cannot overflow and the range
  // moves as a whole.
  for (std::size_t i = first; i < end; ++i) (*lines)[i] += delta;
  return true;
}

BOOL CGridLineElement::ShiftLinesFrom(int index, int delta, int kind) {
  Positions* lines = LinesOf(kind);
  if (!IsValidIndex(lines, index)) return 0;
  const auto at = static_cast<std::size_t>(index);
  int moved = 0;
  // The lines from index on keep their distances, so only the gap to the previous line can close.
  // With 10, 20, 30 and index 1, delta -10 gives 10, 10, 20, while -11 is refused because 9 would
  // pass 10.
  if (!AddChecked((*lines)[at], delta, &moved) || (at > 0 && moved < (*lines)[at - 1])) return 0;
  return ShiftRange(lines, at, lines->size(), delta) ? 1 : 0;
}

BOOL CGridLineElement::ShiftLinesUpTo(int index, int delta, int kind) {
  Positions* lines = LinesOf(kind);
  if (!IsValidIndex(lines, index)) return 0;
  const auto at = static_cast<std::size_t>(index);
  int moved = 0;
  // Here only the gap to the next line matters: with 10, 20, 30 and index 1, delta 10 gives 20,
  // 30, 30 and 11 is refused. A delta of -11 passes this test but fails in ShiftRange, as 10 would
  // become -1.
  if (!AddChecked((*lines)[at], delta, &moved) || (at + 1 < lines->size() && moved > (*lines)[at + 1])) return 0;
  return ShiftRange(lines, 0, at + 1, delta) ? 1 : 0;
}

int CGridLineElement::GetLinePosition(int index, int kind) {
  Positions* lines = LinesOf(kind);
  // The -1 for a bad index or kind is unambiguous, since no stored position is negative.
  return IsValidIndex(lines, index) ? (*lines)[static_cast<std::size_t>(index)] : -1;
}

int CGridLineElement::FindLine(int position, int kind) {
  Positions* lines = LinesOf(kind);
  if (lines == nullptr) return -1;
  // This finds the first of several equal lines, so looking for 20 in 10, 20, 20 gives index 1.
  const auto at = std::lower_bound(lines->begin(), lines->end(), position);
  if (at == lines->end() || *at != position) return -1;
  return static_cast<int>(at - lines->begin());
}

// ---------------------------------------------------------------------------------------
// Size and properties
// ---------------------------------------------------------------------------------------

void CGridLineElement::SetSize(int height, int width) {
  m_nHeight = height;
  m_nWidth = width;
  ReportBounds();
}

BOOL CGridLineElement::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  // An absent key leaves its setting alone, so a set may change just the pen colour. The result
  // tells whether at least one key was present, not whether a value changed.
  BOOL any = 0;
  if (set->HasInt(kPropGridMode) != 0) {
    m_nGridMode = set->GetInt(kPropGridMode, 1);
    any = 1;
  }
  if (set->HasInt(kPropGridLineWidth) != 0) {
    m_pen.width = set->GetInt(kPropGridLineWidth, 1);
    any = 1;
  }
  if (set->HasDWord(kPropGridColor) != 0) {
    m_pen.color = static_cast<COLORREF>(set->GetDWord(kPropGridColor, 1) & 0xFFFFFFFFu);
    any = 1;
  }
  if (set->HasInt(kPropGridStyle) != 0) {
    m_pen.style = set->GetInt(kPropGridStyle, 1);
    any = 1;
  }
  if (set->HasByte(Orvic::kPropAlpha) != 0) {
    SetAlpha(set->GetByte(Orvic::kPropAlpha, 1));
    any = 1;
  }
  return any;
}

// ---------------------------------------------------------------------------------------
// Paint records and drawing
// ---------------------------------------------------------------------------------------

int CGridLineElement::CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) {
  if (list == nullptr) return 0;
  // Room for all lines is an upper bound; the clip and the grid mode may leave some out.
  list->ReservePairs(list->GetPairCount() + static_cast<int>(m_rows.size() + m_columns.size()));
  const BYTE alpha = GetAlpha();
  auto append = [&](POINT from, POINT to) {
    auto* record = static_cast<GridLineRecord*>(list->NewRecord(kGridLineRecordKind));
    if (record == nullptr) return;
    record->alpha = alpha;
    record->from = from;
    record->to = to;
    record->pen = m_pen;
    list->AddPair(m_drawer.Get(), record);
  };
  // A line on the clip's bottom or right edge is left to the next area. SetLinePosition may
  // leave the positions out of order, so every position is looked at.
  const std::int64_t top = static_cast<std::int64_t>(clip.top) - y;
  // With y 80 and a clip from 100 to 150, rows 20 to 69 are drawn, each from the clip's left edge
  // to its right.
  const std::int64_t bottom = static_cast<std::int64_t>(clip.bottom) - y;
  if (m_nGridMode == kGridModeBoth || m_nGridMode == kGridModeRows) {
    for (const int row : m_rows)
      if (row >= top && row < bottom) append(POINT{clip.left, y + row}, POINT{clip.right, y + row});
  }
  const std::int64_t left = static_cast<std::int64_t>(clip.left) - x;
  const std::int64_t right = static_cast<std::int64_t>(clip.right) - x;
  if (m_nGridMode == kGridModeBoth || m_nGridMode == kGridModeColumns) {
    for (const int column : m_columns)
      if (column >= left && column < right) append(POINT{x + column, clip.top}, POINT{x + column, clip.bottom});
  }
  return 1;
}

int CGridLineElement::Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) {
  if (canvas == nullptr || clip == nullptr) return 0;
  Orvic::PaintRecordList lines;
  CollectPaintRecords(&lines, x, y, *clip);
  const PaintRecordPair* pairs = lines.GetPairs();
  for (int i = 0; i < lines.GetPairCount(); ++i) {
    const auto* record = static_cast<const GridLineRecord*>(pairs[i].record);
    canvas->FillRectPoints(&record->from, &record->to, &record->pen, record->alpha);
  }
  return 1;
}

}  // namespace Orvic
