#include "text/richtext/TextLayout.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "runtime/io/LayoutNumbers.h"
#include "text/richtext/RichTextElement.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/RichTextTextElement.h"

namespace Orvic {

namespace {

// Where a row starts below the one before (or ends below its top), held to the layout limit as
// every number the box stores for later sums: its origin and the points moved by it stay in range.
int RowTopAfter(int above, int gap) {
  return static_cast<int>(std::min<long long>(static_cast<long long>(above) + gap, kLayoutLimit));
}

// Division rounded toward minus infinity: a row wider than its reference starts left of 0.
int LayoutFloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

TextLayout::TextLayout() { m_document.SetLayout(this); }

TextLayout::~TextLayout() {
  m_document.SetLayout(nullptr);
  m_rows.clear();
}

// ---- settings ----

void TextLayout::Clear() {
  m_rows.clear();
  DropRowShift();
  m_document.Clear();
  MarkChanged(0, kTextLayoutBandToEnd);
}

void TextLayout::MarkChanged(int top, int bottom) {
  if (m_nChangedTop > m_nChangedBottom) {
    m_nChangedTop = top;
    m_nChangedBottom = bottom;
    return;
  }
  m_nChangedTop = std::min(m_nChangedTop, top);
  m_nChangedBottom = std::max(m_nChangedBottom, bottom);
}

bool TextLayout::TakeChangedBand(int* top, int* bottom) {
  if (m_nChangedTop > m_nChangedBottom) return false;
  *top = m_nChangedTop;
  *bottom = m_nChangedBottom;
  m_nChangedTop = 0;
  m_nChangedBottom = -1;
  return true;
}

void TextLayout::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  // The row height takes part in every row's sums: held to the layout limit as the spacing is.
  if (set->HasInt(kRichTextRowHeightId) != 0) m_nLineHeight = ClampToLayout(set->GetInt(kRichTextRowHeightId, 0));
  bool wrapChanged = false;
  if (set->HasInt(kTextLayoutWrapWidthId) != 0) {
    const int width = set->GetInt(kTextLayoutWrapWidthId, 0);
    wrapChanged = width != m_nWrapWidth;
    m_nWrapWidth = width;
  }
  if (set->HasInt(kTextLayoutLineSpacingId) != 0) {
    m_nLineSpacing = std::clamp(set->GetInt(kTextLayoutLineSpacingId, 0), 0, kLayoutLimit);
    FinishAllRows();
    MarkChanged(0, kTextLayoutBandToEnd);
  }
  if (set->HasInt(kPropWordBreak) != 0) {
    m_nWordBreak = set->GetInt(kPropWordBreak, 0);
    Relayout(0);
  } else if (wrapChanged) {
    Relayout(0);
  }
  if (set->HasDWord(kRichTextSelectBgColorId) != 0)
    m_selectionColor = static_cast<std::uint32_t>(set->GetDWord(kRichTextSelectBgColorId, 0));
  if (set->HasDWord(kRichTextSelectLinkColorId) != 0 || set->HasDWord(kRichTextSelectTextColorId) != 0 ||
      set->HasDWord(kRichTextSelectBgColorId) != 0)
    m_document.ApplyProperties(set);
  if (set->HasInt(kTextLayoutMultiLineId) != 0) m_nMultiLine = set->GetInt(kTextLayoutMultiLineId, 0);
}

void TextLayout::SetVisibleRows(int first, int count) {
  // Checked without adding, so that no count can overflow the sum.
  if (IsValidRow(first) == 0 || count <= 0 || count > GetRowCount() - first) return;
  m_nFirstVisibleRow = first;
  m_nVisibleRowCount = count;
}

// ---- laying out ----

void TextLayout::Relayout(int fromChange) {
  if (m_nWrapWidth <= 0 || m_document.GetElementCount() == 0) {
    m_rows.clear();
    DropRowShift();
    MarkChanged(0, kTextLayoutBandToEnd);
    return;
  }
  if (m_nMultiLine == 0) {
    LayoutSingleRow();
    return;
  }
  if (fromChange != 1) {
    m_rows.clear();
    DropRowShift();
    LayoutRows();
    return;
  }
  const int start = m_document.GetRelayoutStart();
  const int row = std::max(start == -1 ? 0 : RowOfChar(start), 0);
  // The rows above the change stay; they take what they owe now.
  SettleRows(row - 1);
  // The rows from the change down are set aside rather than dropped: the paragraphs below the
  // change come back as they were, only moved.
  SetAsideRows aside;
  aside.tail = m_document.GetUnchangedTail();
  aside.firstKeptElement = m_document.GetElementCount() - aside.tail.count;
  if (m_shift.from < GetRowCount()) {
    aside.owedFrom = std::max(0, m_shift.from - row);
    aside.owedDy = m_shift.dy;
    aside.owedElements = m_shift.elements;
    aside.owedCharacters = m_shift.characters;
  }
  DropRowShift();
  if (row < GetRowCount()) {
    aside.rows.assign(std::make_move_iterator(m_rows.begin() + row), std::make_move_iterator(m_rows.end()));
    m_rows.erase(m_rows.begin() + row, m_rows.end());
  }
  LayoutRows(&aside);
}

int TextLayout::AsideRowOpenedBy(const SetAsideRows& aside, int index) const {
  if (aside.tail.count <= 0 || index < aside.firstKeptElement) return -1;
  const int before = index - aside.tail.elementShift;
  // The aside rows follow the document order: their first elements never decrease.
  auto firstElement = [&aside](int row) {
    const TextLayoutRow& candidate = aside.rows[static_cast<std::size_t>(row)];
    if (candidate.segments.empty()) return -1;
    return candidate.segments.front().element + (row >= aside.owedFrom ? aside.owedElements : 0);
  };
  int low = 0;
  int high = static_cast<int>(aside.rows.size());
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (firstElement(middle) < before)
      low = middle + 1;
    else
      high = middle;
  }
  if (low >= static_cast<int>(aside.rows.size()) || firstElement(low) != before) return -1;
  return low;
}

int TextLayout::TakeBackRows(SetAsideRows& aside, int row) {
  const int top = m_rows.empty() ? 0 : RowTopAfter(m_rows.back().rect.bottom, m_nLineSpacing);
  const int size = static_cast<int>(aside.rows.size());
  const bool owes = row >= aside.owedFrom;
  const int dy = top - (aside.rows[static_cast<std::size_t>(row)].rect.top + (owes ? aside.owedDy : 0));
  const int elements = aside.tail.elementShift;
  const int characters = aside.tail.charShift;
  const int base = GetRowCount() - row;
  m_rows.reserve(m_rows.size() + aside.rows.size() - static_cast<std::size_t>(row));
  for (auto taken = aside.rows.begin() + row; taken != aside.rows.end(); ++taken) m_rows.push_back(std::move(*taken));
  aside.rows.clear();
  // Rows that owed nothing before owe this move; rows that owed a move owe both. The first
  // kind lie between the rows taken back and the first that owed: they take theirs now.
  const int owedFrom = std::max(row, aside.owedFrom);
  if (owedFrom >= size) {
    m_shift = RowShift{base + row, dy, elements, characters};
    return dy;
  }
  for (int taken = row; taken < owedFrom; ++taken)
    ShiftRow(m_rows[static_cast<std::size_t>(base + taken)], dy, elements, characters);
  m_shift = RowShift{base + owedFrom, aside.owedDy + dy, aside.owedElements + elements,
                     aside.owedCharacters + characters};
  return dy;
}

void TextLayout::ShiftRow(TextLayoutRow& row, int dy, int elements, int characters) {
  if (row.first >= 0) row.first += characters;
  if (row.last >= 0) row.last += characters;
  row.rect.top += dy;
  row.rect.bottom += dy;
  // As a row laid out afresh: the selection is given to the rows again when it is set.
  row.selectionFirst = row.selectionLast = -1;
  for (TextLayoutSegment& segment : row.segments) {
    segment.element += elements;
    segment.first += characters;
    segment.last += characters;
    segment.rect.top += dy;
    segment.rect.bottom += dy;
  }
}

void TextLayout::SettleRows(int last) const {
  const int end = std::min(last, GetRowCount() - 1);
  if (m_shift.from > end) return;
  for (int row = m_shift.from; row <= end; ++row)
    ShiftRow(m_rows[static_cast<std::size_t>(row)], m_shift.dy, m_shift.elements, m_shift.characters);
  m_shift.from = end + 1;
  if (m_shift.from >= GetRowCount()) m_shift = RowShift{};
}

int TextLayout::RowBottomAt(int row) const {
  return m_rows[static_cast<std::size_t>(row)].rect.bottom + (row >= m_shift.from ? m_shift.dy : 0);
}

int TextLayout::RowLastCharAt(int row) const {
  const TextLayoutRow& found = m_rows[static_cast<std::size_t>(row)];
  if (found.segments.empty()) return -1;
  return found.segments.back().last + (row >= m_shift.from ? m_shift.characters : 0);
}

int TextLayout::GetRowsHeight() const { return m_rows.empty() ? 0 : RowBottomAt(GetRowCount() - 1); }

void TextLayout::LayoutSingleRow() {
  m_rows.clear();
  DropRowShift();
  MarkChanged(0, kTextLayoutBandToEnd);
  TextLayoutRow& row = m_rows.emplace_back();
  for (int i = 0; i < m_document.GetElementCount(); ++i) {
    const RichTextElement* element = m_document.GetElement(i);
    row.segments.push_back(TextLayoutSegment{i, RECT{}, element->GetStart(), element->GetEnd()});
  }
  FinishRow(0, ReferenceWidth());
}

int TextLayout::FitRange(const RichTextElement& element, int partStart, int usedWidth, int rowLast,
                         bool emptyRow) const {
  const int end = element.GetEnd();
  if (usedWidth + element.MeasureRange(partStart, end) == m_nWrapWidth) return end;
  int width = element.MeasureRange(partStart, partStart);
  if (usedWidth + width <= m_nWrapWidth) {
    int last = partStart;
    for (int c = partStart + 1; c <= end; ++c) {
      width += element.MeasureRange(c, c);
      if (usedWidth + width > m_nWrapWidth) break;
      last = c;
    }
    return last;
  }
  if (element.GetKind() == kRichTextImage) return emptyRow ? end : rowLast;
  // A character wider than the whole row stands alone on an empty row rather than leaving the
  // text without rows.
  return emptyRow ? partStart : -1;
}

namespace {

// The element's character at position is a place where a row may break (a space or an
// ideograph); only text elements have such characters.
bool IsBreakAt(const RichTextElement& element, int position) {
  const int kind = element.GetKind();
  if (kind != kRichTextFontRun && kind != kRichTextLink) return kind == kRichTextImage;
  return static_cast<const RichTextTextElement&>(element).FindWordBreak(position, position) == position;
}

}  // namespace

bool TextLayout::ContinuesWordFrom(const TextLayoutRow& row, const RichTextElement& element, int start) const {
  const int kind = element.GetKind();
  if (row.segments.empty() || (kind != kRichTextFontRun && kind != kRichTextLink) || IsBreakAt(element, start)) return false;
  const TextLayoutSegment& last = row.segments.back();
  const RichTextElement* before = m_document.GetElement(last.element);
  // Only across elements of one alignment: a link cut at the width goes on in the next row as
  // it is, and an alignment change begins a row anyway.
  return before != &element && before->GetKind() != kRichTextLineBreak && last.last + 1 == start &&
         before->GetHorzAlign() == element.GetHorzAlign() && !IsBreakAt(*before, last.last);
}

bool TextLayout::CutRowBeforeWord(TextLayoutRow& row, int& index, int& partStart) const {
  for (std::size_t i = row.segments.size(); i-- > 0;) {
    TextLayoutSegment& segment = row.segments[i];
    const RichTextElement* element = m_document.GetElement(segment.element);
    const int kind = element->GetKind();
    if (kind == kRichTextLineBreak) return false;  // the word began the row
    int cut = -1;
    if (kind == kRichTextImage) {
      cut = segment.last;
    } else if (kind == kRichTextFontRun) {
      cut = static_cast<const RichTextTextElement*>(element)->FindWordBreak(segment.first, segment.last);
    }
    if (cut < segment.first) continue;
    if (i == 0 && cut == segment.first && kind != kRichTextImage) return false;  // only a blank would stay
    if (cut >= element->GetEnd()) {
      index = segment.element + 1;
      partStart = -1;
    } else {
      index = segment.element;
      partStart = cut + 1;
    }
    segment.last = cut;
    row.segments.resize(i + 1);
    return true;
  }
  return false;
}

void TextLayout::LayoutRows(SetAsideRows* aside) {
  const int count = m_document.GetElementCount();
  // The first row laid out again; the rows above it stay as they are.
  int firstTouched = GetRowCount();
  auto bandTop = [&]() {
    return firstTouched <= 0 || m_rows.empty() ? 0 : m_rows[static_cast<std::size_t>(std::min(firstTouched, GetRowCount()) - 1)].rect.bottom;
  };
  int index = 0;
  int partStart = -1;  // where the element at index continues; -1: at its start
  // Continue after the rows that remain: with the element of the last remaining segment when
  // part of it is still to be placed, else with the next one.
  for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
    if (row->segments.empty()) continue;
    const TextLayoutSegment& last = row->segments.back();
    const RichTextElement* element = m_document.GetElement(last.element);
    if (last.last < element->GetEnd()) {
      index = last.element;
      partStart = last.last + 1;
    } else {
      index = last.element + 1;
    }
    break;
  }
  int current = static_cast<int>(m_rows.size());
  m_rows.emplace_back();
  const RichTextElement* previous = nullptr;
  int usedWidth = 0;
  auto startRow = [&]() {
    m_rows.emplace_back();
    ++current;
    usedWidth = 0;
  };
  auto addSegment = [&](int element, int first, int last) {
    TextLayoutRow& row = m_rows[static_cast<std::size_t>(current)];
    row.segments.push_back(TextLayoutSegment{element, RECT{}, first, last});
    usedWidth += m_document.GetElement(element)->MeasureRange(first, last);
  };
  // Rows centred against the widest row are placed again once every row is known.
  const int reference = m_nWrapWidth;

  while (index < count) {
    RichTextElement* element = m_document.GetElement(index);
    const int start = partStart >= 0 ? partStart : element->GetStart();
    const int end = element->GetEnd();
    if (element->GetLength() <= 0 || start > end) {
      ++index;
      partStart = -1;
      continue;
    }
    const int kind = element->GetKind();
    const int align = previous != nullptr && previous->GetKind() != kRichTextLineBreak ? previous->GetHorzAlign()
                                                                                      : element->GetHorzAlign();
    TextLayoutRow* row = &m_rows[static_cast<std::size_t>(current)];

    if (kind == kRichTextLineBreak) {
      FinishRow(current, reference);
      const int kept = aside != nullptr ? AsideRowOpenedBy(*aside, index) : -1;
      if (kept >= 0) {
        // A paragraph the change left alone: it and everything below come back, moved. A row
        // that a wrap opened and that the break would have taken holds nothing: it goes.
        if (row->segments.empty() && current > 0) m_rows.pop_back();
        const int top = bandTop();
        const int keptTop = m_rows.empty() ? 0 : RowTopAfter(m_rows.back().rect.bottom, m_nLineSpacing);
        const int dy = TakeBackRows(*aside, kept);
        MarkChanged(top, dy == 0 ? keptTop : kTextLayoutBandToEnd);
        if (m_nAlignToWidest != 0) FinishAllRows();
        return;
      }
      if (!row->segments.empty() || current == 0) startRow();
      addSegment(index, start, start);
      previous = element;
      ++index;
      partStart = -1;
      continue;
    }
    if (element->GetHorzAlign() != align) {
      FinishRow(current, reference);
      startRow();
      previous = nullptr;
      continue;
    }
    // A word that runs on from the row above, whose last element ended exactly at the width:
    // with word breaks on the whole word moves down, also its part in the elements above.
    if (row->segments.empty() && current > 0 && m_nWordBreak != 0 && ContinuesWordFrom(m_rows[current - 1], *element, start)) {
      m_rows.pop_back();
      --current;
      firstTouched = std::min(firstTouched, current);
      if (CutRowBeforeWord(m_rows[static_cast<std::size_t>(current)], index, partStart)) {
        FinishRow(current, reference);
        startRow();
        previous = nullptr;
        continue;
      }
      startRow();
      row = &m_rows[static_cast<std::size_t>(current)];
    }

    if (element->MeasureRange(start, end) + usedWidth < m_nWrapWidth) {
      addSegment(index, start, end);
      previous = element;
      ++index;
      partStart = -1;
      continue;
    }

    const bool emptyRow = row->segments.empty() || usedWidth <= 0;
    const int rowLast = row->segments.empty() ? -1 : row->segments.back().last;
    const int fit = FitRange(*element, start, usedWidth, rowLast, emptyRow);
    const bool textKind = kind == kRichTextFontRun || kind == kRichTextLink;
    const auto* text = textKind ? static_cast<const RichTextTextElement*>(element) : nullptr;
    int placedTo = -1;
    if (!emptyRow) {
      if (fit > rowLast && fit >= start) {
        placedTo = fit;
        if (m_nWordBreak != 0 && kind == kRichTextFontRun && fit < end) placedTo = text->FindWordBreak(start, fit);
      }
      // Nothing of a word that goes on from the row's last character fits: the whole word
      // moves, also its part in the elements before.
      if (placedTo < start && m_nWordBreak != 0 && ContinuesWordFrom(*row, *element, start) &&
          CutRowBeforeWord(*row, index, partStart)) {
        FinishRow(current, reference);
        startRow();
        previous = nullptr;
        continue;
      }
    } else if (kind == kRichTextImage) {
      placedTo = end;
      static_cast<RichTextImageElement*>(element)->SetImageSize(m_nWrapWidth, element->GetHeight());
    } else if (fit >= start) {
      placedTo = fit;
      if (m_nWordBreak != 0 && text != nullptr && fit < end) {
        const int wordBreak = text->FindWordBreak(start, fit);
        if (wordBreak >= start) placedTo = wordBreak;
      }
    }
    if (placedTo >= start) addSegment(index, start, placedTo);
    FinishRow(current, reference);
    startRow();
    previous = nullptr;
    if (placedTo >= end) {
      ++index;
      partStart = -1;
    } else if (placedTo >= start) {
      partStart = placedTo + 1;
    } else if (emptyRow) {
      // Nothing can be placed even on an empty row (an element that measures nothing): skip it
      // rather than loop.
      ++index;
      partStart = -1;
    }
  }

  if (!m_rows.back().segments.empty()) {
    FinishRow(current, reference);
  } else if (current > 0) {
    // A row that a wrap opened and nothing came after holds nothing: it is not a row.
    m_rows.pop_back();
  }
  MarkChanged(bandTop(), kTextLayoutBandToEnd);
  if (m_nAlignToWidest != 0) FinishAllRows();
}

// ---- finishing rows ----

int TextLayout::ReferenceWidth() const { return m_nAlignToWidest != 0 ? GetMaxRowWidth() : m_nWrapWidth; }

void TextLayout::FinishAllRows() {
  SettleRows(GetRowCount() - 1);
  const int reference = ReferenceWidth();
  for (int row = 0; row < GetRowCount(); ++row) FinishRow(row, reference);
}

int TextLayout::SegmentWidth(const TextLayoutSegment& segment) const {
  const RichTextElement* element = ElementOf(segment);
  return element != nullptr ? element->MeasureRange(segment.first, segment.last) : 0;
}

void TextLayout::FinishRow(int index, int reference) {
  TextLayoutRow& row = m_rows[static_cast<std::size_t>(index)];
  if (row.segments.empty()) {
    if (index == 0) {
      row.height = m_nLineHeight;
      row.rect = RECT{0, 0, m_nWrapWidth, m_nLineHeight};
    }
    return;
  }
  row.first = row.segments.front().first;
  row.last = row.segments.back().last;
  const bool alone = row.segments.size() == 1;
  int height = 0;
  int widths = 0;
  for (const TextLayoutSegment& segment : row.segments) {
    const RichTextElement* element = ElementOf(segment);
    if (element == nullptr) continue;
    widths += element->GetWidth();
    if (element->GetKind() != kRichTextLineBreak || alone) height = std::max(height, element->GetHeight());
  }
  row.height = height;
  const int width = m_nMultiLine != 0 ? m_nWrapWidth : std::max(m_nWrapWidth, widths);
  int top = 0;
  if (index > 0) top = RowTopAfter(m_rows[static_cast<std::size_t>(index - 1)].rect.bottom, m_nLineSpacing);
  row.rect = RECT{0, top, width, RowTopAfter(top, height)};
  const RichTextElement* lastElement = ElementOf(row.segments.back());
  PlaceSegments(lastElement != nullptr ? lastElement->GetHorzAlign() : kTextLayoutAlignLeft, row, reference);
}

void TextLayout::PlaceSegments(int align, TextLayoutRow& row, int reference) const {
  if (align != kTextLayoutAlignLeft && align != kTextLayoutAlignCenter && align != kTextLayoutAlignRight) return;
  const int count = static_cast<int>(row.segments.size());
  auto imageAt = [&](int i) {
    const RichTextElement* element = ElementOf(row.segments[static_cast<std::size_t>(i)]);
    return element != nullptr && element->GetKind() == kRichTextImage ? element : nullptr;
  };
  // The vertical mode starts as the leftmost image's; a row without images sits on its bottom.
  int mode = 0;
  for (int i = 0; i < count; ++i) {
    if (const RichTextElement* image = imageAt(i)) {
      mode = image->GetVertAlign();
      break;
    }
  }
  int rowWidth = 0;
  for (const TextLayoutSegment& segment : row.segments) rowWidth += SegmentWidth(segment);
  const bool backwards = align == kTextLayoutAlignRight;
  int x = align == kTextLayoutAlignCenter ? LayoutFloorHalf(reference - rowWidth) : 0;
  int right = row.rect.right;
  for (int step = 0; step < count; ++step) {
    const int i = backwards ? count - 1 - step : step;
    TextLayoutSegment& segment = row.segments[static_cast<std::size_t>(i)];
    const RichTextElement* element = ElementOf(segment);
    const int width = SegmentWidth(segment);
    const int height = element != nullptr ? element->GetHeight() : 0;
    if (backwards) {
      segment.rect.right = right;
      segment.rect.left = right - width;
      right = segment.rect.left;
    } else {
      segment.rect.left = x;
      segment.rect.right = x + width;
      x = segment.rect.right;
    }
    int top = row.rect.top + row.height - height;
    if (mode == kTextLayoutVertMid) top = row.rect.top + (row.height - height) / 2;
    if (mode == kTextLayoutVertTop) top = row.rect.top;
    segment.rect.top = top;
    segment.rect.bottom = top + height;
    if (imageAt(i) != nullptr) {
      for (int next = i + 1; next < count; ++next) {
        if (const RichTextElement* image = imageAt(next)) {
          mode = image->GetVertAlign();
          break;
        }
      }
    }
  }
}

}  // namespace Orvic
