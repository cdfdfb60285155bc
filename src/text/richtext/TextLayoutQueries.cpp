// The geometry of the laid-out rows: rows and characters under points, caret positions and the
// elements under points and characters.
#include <algorithm>

#include "text/richtext/RichTextElement.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayout.h"

namespace Orvic {

namespace {

// Both ends are inclusive: a row with first 5 and last 9 holds characters 5 to 9, and one whose
// last is below its first holds none.
bool LayoutRowHoldsChar(const TextLayoutRow& row, int character) { return character >= row.first && character <= row.last; }
bool LayoutSegmentHoldsChar(const TextLayoutSegment& segment, int character) {
  return character >= segment.first && character <= segment.last;
}
// Left and top inclusive, right and bottom exclusive.
bool LayoutRectHoldsPoint(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

// ---- rows ----

int TextLayout::IsRowVisible(int row) const {
  // The visible rows are the half-open range that starts at m_nFirstVisibleRow: with 3 as the
  // first and a count of 4, rows 3 to 6 answer 1.
  return IsValidRow(row) != 0 && row >= m_nFirstVisibleRow && row - m_nFirstVisibleRow < m_nVisibleRowCount ? 1 : 0;
}

int TextLayout::GetRowFirstChar(int row) const { return RowAt(row) != nullptr ? RowAt(row)->first : -1; }

int TextLayout::GetRowLastChar(int row) const { return RowAt(row) != nullptr ? RowAt(row)->last : -1; }

int TextLayout::GetRowHeight(int row) const { return RowAt(row) != nullptr ? RowAt(row)->height : 0; }

int TextLayout::GetRowSegmentCount(int row) const {
  return RowAt(row) != nullptr ? static_cast<int>(RowAt(row)->segments.size()) : 0;
}

// An unknown row still gives a usable rectangle, one pixel wide and one line high at the origin.
RECT* TextLayout::GetRowRect(RECT* out, int row) const {
  if (out == nullptr) return out;
  *out = RowAt(row) != nullptr ? RowAt(row)->rect : RECT{0, 0, 1, m_nLineHeight};
  return out;
}

// Adds up the segments rather than taking the width of the row's rect; an unknown row or one
// without segments gives 0.
int TextLayout::GetRowWidth(int row) const {
  const TextLayoutRow* found = RowAt(row);
  if (found == nullptr) return 0;
  int width = 0;
  for (const TextLayoutSegment& segment : found->segments) width += SegmentWidth(segment);
  return width;
}

int TextLayout::GetMaxRowWidth() const {
  int widest = 0;
  for (int row = 0; row < GetRowCount(); ++row) widest = std::max(widest, GetRowWidth(row));
  return widest;
}

// Characters count from 0, so the total is the last character of the last row that has segments,
// plus one: a last character of 41 gives 42. Rows without segments are skipped from the end.
int TextLayout::GetCharCount() const {
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    if (!m_rows[static_cast<std::size_t>(row)].segments.empty()) return RowLastCharAt(row) + 1;
  }
  return 0;
}

// Binary search, so the row bottoms must not decrease downwards. A bottom equal to y counts as
// above it: with bottoms 20, 40 and 60, y 40 gives row 2. When no row ends below y the result is
// the row count, which is not a valid row index.
int TextLayout::FirstRowEndingBelow(int y) const {
  int low = 0;
  int high = GetRowCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (RowBottomAt(middle) <= y)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

// ---- characters and points ----

int TextLayout::RowFromChar(int character) const {
  // A character outside the text answers row 0 as long as there are rows, and -1 only without
  // rows. RowOfChar answers -1 for the same characters.
  if (character < 0 || m_rows.empty() || character >= GetCharCount()) return m_rows.empty() ? -1 : 0;
  const int row = FirstRowEndingAtOrAfter(character);
  return row >= 0 && LayoutRowHoldsChar(*RowAt(row), character) ? row : -1;
}

// Stricter than RowFromChar: a segment of the row must hold the character, not just the row's
// first-to-last range.
int TextLayout::RowOfChar(int character) const {
  const int row = FirstRowEndingAtOrAfter(character);
  return row >= 0 && SegmentHolding(*RowAt(row), character) != nullptr ? row : -1;
}

// Rows follow the document order, so the last characters of the rows never decrease (a row
// without segments, only ever the first, counts as ending at -1): the one row that can hold a
// character is the first ending at or after it.
int TextLayout::FirstRowEndingAtOrAfter(int character) const {
  // No row ends before -1, so without this test the search would give row 0 for a negative
  // character.
  if (character < 0) return -1;
  int low = 0;
  int high = GetRowCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (RowLastCharAt(middle) < character)
      low = middle + 1;
    else
      high = middle;
  }
  return low < GetRowCount() ? low : -1;
}

// Only y decides. A point below the last row belongs to the last row, while one above the first
// row or in a gap between rows gives -1.
int TextLayout::RowFromPoint(POINT point) const {
  SettleRows(GetRowCount() - 1);
  if (m_rows.empty()) return -1;
  if (point.y >= m_rows.back().rect.bottom) return GetRowCount() - 1;
  for (int row = 0; row < GetRowCount(); ++row) {
    const RECT& rect = m_rows[static_cast<std::size_t>(row)].rect;
    if (rect.top <= point.y && point.y < rect.bottom) return row;
  }
  return -1;
}

int TextLayout::CharFromPoint(POINT point) const {
  SettleRows(GetRowCount() - 1);
  const TextLayoutRow* hit = nullptr;
  for (const TextLayoutRow& row : m_rows) {
    // With several lines, a y on the edge shared by two rows belongs to the lower row. In a single
    // line the bottom edge still counts as the row: with a bottom of 20, y 20 hits.
    const bool below = m_nMultiLine != 0 ? point.y < row.rect.bottom : point.y <= row.rect.bottom;
    if (row.rect.top <= point.y && below) {
      hit = &row;
      break;
    }
  }
  if (hit == nullptr) return -1;
  for (const TextLayoutSegment& segment : hit->segments) {
    // Where segments touch, the earlier one has already taken the shared edge through its
    // inclusive right side, so this answers for points at or before the start of the row's text.
    if (segment.rect.left >= point.x) return hit->first;
    if (point.x <= segment.rect.right) {
      const RichTextElement* element = ElementOf(segment);
      if (element == nullptr) return -1;
      const int kind = element->GetKind();
      // Images and line breaks are hit as a whole, without measuring characters.
      if (kind == kRichTextImage || kind == kRichTextLineBreak) return segment.first;
      return CharInSegment(point.x, *hit, segment);
    }
  }
  return -1;
}

// Finds the character whose right side the caret would take for x. With characters 10 wide from x
// 0 and the row starting at character 5, x 16 lies in the right half of character 6 and gives 6,
// while x 14 lies in its left half and gives 5.
int TextLayout::CharInSegment(int x, const TextLayoutRow& row, const TextLayoutSegment& segment) const {
  const RichTextElement* element = ElementOf(segment);
  if (element == nullptr || x >= segment.rect.right) return segment.last;
  int edge = segment.rect.left;
  for (int c = segment.first; c <= segment.last; ++c) {
    const int width = element->MeasureRange(c, c);
    edge += width;
    if (edge < x) continue;
    // The row's first character has none before it in the row, so it answers for its left half
    // too. At the start of a later segment the result can be segment.first - 1, which
    // SnapPointToChar checks for.
    if (x >= edge - width / 2 || c == row.first) return c;
    return c - 1;
  }
  return segment.last;
}

void TextLayout::SnapPointToChar(POINT* point) const {
  SettleRows(GetRowCount() - 1);
  if (point == nullptr) return;
  if (m_rows.empty()) {
    *point = POINT{0, 0};
    return;
  }
  // A point that no row takes, above the first or below the last, is handled with the last row.
  int index = GetRowCount() - 1;
  for (int row = 0; row < GetRowCount(); ++row) {
    const RECT& rect = m_rows[static_cast<std::size_t>(row)].rect;
    // The line spacing under a row counts as part of that row, except under the last one.
    const int bottom = rect.bottom + (row + 1 < GetRowCount() ? m_nLineSpacing : 0);
    if (rect.top <= point->y && point->y < bottom) {
      index = row;
      break;
    }
  }
  const TextLayoutRow& row = m_rows[static_cast<std::size_t>(index)];
  if (row.segments.empty()) {
    // An empty first row snaps to the origin; any other empty row leaves the point as it was.
    if (index == 0) *point = POINT{0, 0};
    return;
  }
  // Left of the row's text the first segment answers; right of it the last one.
  const TextLayoutSegment* segment = &row.segments.back();
  if (point->x < row.segments.front().rect.left) segment = &row.segments.front();
  for (const TextLayoutSegment& candidate : row.segments) {
    if (candidate.rect.left <= point->x && point->x <= candidate.rect.right) {
      segment = &candidate;
      break;
    }
  }
  const RichTextElement* element = ElementOf(*segment);
  if (element == nullptr) return;
  // Every y set below is measured up from this bottom, so lower elements in a tall row stand on
  // the same base.
  const int rowBottom = row.rect.top + row.height;
  const int kind = element->GetKind();
  if (kind == kRichTextImage) {
    if (point->x > 0) {
      const int width = segment->rect.right - segment->rect.left;
      // An image from 100 to 140 sends x 121 to 139 and x 120 to 100. The right result is one less
      // than the edge, so it stays inside the half-open rect.
      point->x = point->x - segment->rect.left > width / 2 ? segment->rect.right - 1 : segment->rect.left;
    }
    point->y = rowBottom - m_nLineHeight;
    return;
  }
  if (kind == kRichTextLineBreak) {
    point->x = 0;
    const RichTextElement* next = m_document.GetElementCount() > segment->element + 1
                                      ? m_document.GetElement(segment->element + 1)
                                      : nullptr;
    // A break that shares its row takes the height of the element after it, unless that is an
    // image or there is none; then its own height counts.
    if (row.segments.size() > 1 && next != nullptr && next->GetKind() != kRichTextImage)
      point->y = rowBottom - next->GetHeight();
    else
      point->y = rowBottom - element->GetHeight();
    return;
  }
  const RichTextElement* firstElement = ElementOf(row.segments.front());
  const int firstWidth = firstElement != nullptr ? firstElement->MeasureRange(row.first, row.first) : 0;
  // The threshold is half the width of the row's first character, whichever segment was hit: with
  // a width of 8, the first 4 pixels of the segment snap to its left edge.
  if (point->x - segment->rect.left < firstWidth / 2) {
    point->x = segment->rect.left;
  } else {
    const int c = CharInSegment(point->x, row, *segment);
    if (c < segment->first)
      point->x = segment->rect.left;
    else if (c == segment->last)
      point->x = segment->rect.right - 1;
    else
      point->x = segment->rect.left + element->MeasureRange(segment->first, c);
  }
  point->y = rowBottom - element->GetHeight();
}

// The caret stands after the given character, and -1 means before the first one. A character that
// no segment holds gives the origin.
POINT* TextLayout::GetCaretPos(POINT* out, int character) const {
  if (out == nullptr) return out;
  *out = POINT{0, 0};
  if (character == -1) {
    if (!m_rows.empty() && !RowAt(0)->segments.empty()) out->y = RowAt(0)->segments.front().rect.top;
    return out;
  }
  const TextLayoutRow* row = nullptr;
  const TextLayoutSegment* segment = FindSegment(character, &row);
  if (segment == nullptr) return out;
  const RichTextElement* element = ElementOf(*segment);
  if (element == nullptr) return out;
  if (element->GetKind() == kRichTextImage) {
    *out = POINT{segment->rect.right, segment->rect.top};
  } else if (element->GetKind() == kRichTextLineBreak) {
    // FindSegment sets row whenever it returns a segment, so row is not null here.
    if (row->segments.size() == 1) {
      out->y = row->rect.top + row->height - element->GetHeight();
    } else {
      POINT next{};
      // After a break that ends a row with other segments, the caret takes the height of the next
      // character's caret and keeps x at 0. Each step moves one character on, so the recursion
      // ends at the latest past the text, where y is 0.
      out->y = GetCaretPos(&next, character + 1)->y;
    }
  } else {
    *out = POINT{segment->rect.left + element->MeasureRange(segment->first, character), segment->rect.top};
  }
  return out;
}

// ---- elements ----

RichTextElement* TextLayout::ElementOf(const TextLayoutSegment& segment) const {
  // The index is checked against the document on each call, so a segment with no element there
  // gives null and callers must test for it.
  if (segment.element < 0 || segment.element >= m_document.GetElementCount()) return nullptr;
  return m_document.GetElement(segment.element);
}

const TextLayoutSegment* TextLayout::SegmentHolding(const TextLayoutRow& row, int character) {
  for (const TextLayoutSegment& segment : row.segments) {
    if (LayoutSegmentHoldsChar(segment, character)) return &segment;
  }
  return nullptr;
}

const TextLayoutSegment* TextLayout::FindSegment(int character, const TextLayoutRow** row) const {
  const int index = FirstRowEndingAtOrAfter(character);
  if (index < 0) return nullptr;
  const TextLayoutRow& found = *RowAt(index);
  const TextLayoutSegment* segment = SegmentHolding(found, character);
  // The row is written only when a segment is found; callers should set it beforehand.
  if (segment != nullptr && row != nullptr) *row = &found;
  return segment;
}

// Needs the point inside the segment's own rect, vertically too. A point below the text gets the
// last row from RowFromPoint but then matches no segment.
RichTextElement* TextLayout::HitTestElement(POINT point) const {
  const TextLayoutRow* row = RowAt(RowFromPoint(point));
  if (row == nullptr) return nullptr;
  for (const TextLayoutSegment& segment : row->segments) {
    if (LayoutRectHoldsPoint(segment.rect, point)) return ElementOf(segment);
  }
  return nullptr;
}

RichTextElement* TextLayout::ElementFromPoint(POINT point) const {
  SettleRows(GetRowCount() - 1);
  for (const TextLayoutRow& row : m_rows) {
    if (!LayoutRectHoldsPoint(row.rect, point)) continue;
    for (const TextLayoutSegment& segment : row.segments) {
      // Only x is compared, with both edges inclusive, so a point above a segment that is lower
      // than its row still finds it. On a shared edge the left segment wins.
      if (segment.rect.left <= point.x && point.x <= segment.rect.right) return ElementOf(segment);
    }
    return nullptr;
  }
  return nullptr;
}

RichTextElement* TextLayout::ElementFromChar(int character) const {
  // As in GetCaretPos, -1 stands for the position before the first character and gives the first
  // element.
  if (character == -1) {
    return !m_rows.empty() && !RowAt(0)->segments.empty() ? ElementOf(RowAt(0)->segments.front()) : nullptr;
  }
  const TextLayoutSegment* segment = FindSegment(character, nullptr);
  return segment != nullptr ? ElementOf(*segment) : nullptr;
}

int TextLayout::ElementIndexAt(int row, int character) const {
  const TextLayoutRow* found = RowAt(row);
  const TextLayoutSegment* segment = found != nullptr ? SegmentHolding(*found, character) : nullptr;
  return segment != nullptr ? segment->element : -1;
}

RECT* TextLayout::GetRunRect(RECT* out, int character) const {
  if (out == nullptr) return out;
  const TextLayoutSegment* segment = FindSegment(character, nullptr);
  *out = segment != nullptr ? segment->rect : RECT{};
  return out;
}

// Gives the first row with a part of the element. An element that is not laid out also gives 0, so
// 0 alone does not prove that it is in the first row.
int TextLayout::RowOfElement(int elementIndex) const {
  SettleRows(GetRowCount() - 1);
  for (int row = 0; row < GetRowCount(); ++row) {
    for (const TextLayoutSegment& segment : m_rows[static_cast<std::size_t>(row)].segments) {
      if (segment.element == elementIndex) return row;
    }
  }
  return 0;
}

RECT* TextLayout::ElementRect(RECT* out, int elementIndex) const {
  if (out == nullptr) return out;
  *out = RECT{};
  SettleRows(GetRowCount() - 1);
  for (const TextLayoutRow& row : m_rows) {
    for (const TextLayoutSegment& segment : row.segments) {
      const RECT& rect = segment.rect;
      // An element split over several rows answers with its first part that has an area, not with
      // the union of its parts; empty parts are passed over.
      if (segment.element == elementIndex && rect.left < rect.right && rect.top < rect.bottom) {
        *out = rect;
        return out;
      }
    }
  }
  return out;
}

// Returns 1 whenever an image is hit, even one already selected, and leaves the selection of other
// images alone.
int TextLayout::SelectObjectAtPoint(POINT point) {
  RichTextElement* element = HitTestElement(point);
  if (element == nullptr || element->GetKind() != kRichTextImage) return 0;
  // The kind test above is what makes this cast valid.
  static_cast<RichTextImageElement*>(element)->SetSelected(1);
  return 1;
}

void TextLayout::ClearSelectedObjects() {
  SettleRows(GetRowCount() - 1);
  for (const TextLayoutRow& row : m_rows) {
    for (const TextLayoutSegment& segment : row.segments) {
      RichTextElement* element = ElementOf(segment);
      if (element == nullptr || element->GetKind() != kRichTextImage) continue;
      auto* image = static_cast<RichTextImageElement*>(element);
      if (image->IsSelected() == 0) continue;
      image->SetSelected(0);
      break;
    }
  }
}

}  // namespace Orvic
