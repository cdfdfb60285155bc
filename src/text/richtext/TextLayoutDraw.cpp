// The drawing side of the rows: the selected characters of every row, the visible rows drawn on
// a canvas or handed over as paint records (selection fills under images under text), and the
// rectangles of animated images.
#include <algorithm>
#include <vector>

#include "orvic/IPellCanvas.h"
#include "scene/painting/PaintRecordList.h"
#include "text/richtext/RichTextElement.h"
#include "text/richtext/RichTextImageElement.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayout.h"

namespace Orvic {

namespace {

// Carries each row's selected characters from the document's elements to the screen.
// UpdateRowSelection stores a first and last character in every row, and GetSelectionRectInRow
// later turns that pair into a rectangle. Draw and DrawRows both walk the range that
// LastVisibleRow accepts, cut each rectangle to the clip and skip what is left empty.
// CollectAnimatedRects walks the same range but only reports rectangles to a host. Selections must
// be updated before drawing, because drawing reads only the stored pairs.
constexpr BYTE kTextLayoutSelectionAlpha = 255;
// Room an image's paint records need (the picture and its selection frame) and a text's.
constexpr int kTextLayoutImagePairs = 2;
constexpr int kTextLayoutTextPairs = 1;

// Zero width or height counts as empty, and so do inverted edges, which is what intersecting two
// disjoint rectangles produces.
bool IsEmptyLayoutRect(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

// rect moved by (x, y) and cut to clip; empty when nothing of it is left.
RECT PlaceLayoutRectInClip(const RECT& rect, int x, int y, const RECT& clip) {
  // With left 10, right 50, x 100 and a clip from 120 to 140, the moved span 110..150 becomes
  // 120..140.
  RECT out{std::max(rect.left + x, clip.left), std::max(rect.top + y, clip.top), std::min(rect.right + x, clip.right),
           std::min(rect.bottom + y, clip.bottom)};
  if (IsEmptyLayoutRect(out)) out = RECT{};
  return out;
}

}  // namespace

// ---- selection ----

void TextLayout::UpdateRowSelection() {
  // Every row starts unselected, so that a narrower selection leaves no stale fill behind.
  SettleRows(GetRowCount() - 1);
  // The loops here write and read m_rows directly rather than through RowAt, so the moves owed by
  // rows have to be settled beforehand.
  for (TextLayoutRow& row : m_rows) row.selectionFirst = row.selectionLast = -1;
  const int first = RowOfChar(m_document.GetSelectionStart());
  const int last = RowOfChar(m_document.GetSelectionEnd());
  if (first < 0 || last < 0) return;
  for (int index = first; index <= last; ++index) {
    TextLayoutRow& row = m_rows[static_cast<std::size_t>(index)];
    for (const TextLayoutSegment& segment : row.segments) {
      const RichTextElement* element = ElementOf(segment);
      if (element == nullptr || element->GetSelectionStart() < 0) continue;
      // The first selected segment fixes the start, while each later one overwrites the end.
      // Segments 0..4 and 5..9 whose elements are selected at 3..4 and 5..7 give the row 3..7.
      // Clamping to the segment matters for an element wrapped over several rows: selected at
      // 3..20, its segment 10..15 contributes just 10..15.
      if (row.selectionFirst < 0) row.selectionFirst = std::max(element->GetSelectionStart(), segment.first);
      row.selectionLast = std::min(element->GetSelectionEnd(), segment.last);
    }
  }
}

// Both ends are measured from the start of their own segment, so the range may span several
// elements. The rectangle takes the full height of the row, not that of the segments.
RECT* TextLayout::GetSelectionRectInRow(RECT* out, int row, int first, int last) const {
  if (out == nullptr) return out;
  *out = RECT{};
  const TextLayoutRow* found = RowAt(row);
  if (found == nullptr || first == -1 || last == -1) return out;
  const TextLayoutSegment* from = SegmentHolding(*found, first);
  const TextLayoutSegment* to = SegmentHolding(*found, last);
  const RichTextElement* fromElement = from != nullptr ? ElementOf(*from) : nullptr;
  const RichTextElement* toElement = to != nullptr ? ElementOf(*to) : nullptr;
  if (fromElement == nullptr || toElement == nullptr) return out;
  out->top = found->rect.top;
  out->bottom = found->rect.bottom;
  // For a segment starting at character 10 with left 40, a selection of 12..14 starts at 40 plus
  // the width of 10..11 and ends at 40 plus the width of 10..14. When the selection starts the
  // segment, the range before it would be inverted, so 0 is used.
  out->left = from->rect.left + (first != from->first ? fromElement->MeasureRange(from->first, first - 1) : 0);
  out->right = to->rect.left + toElement->MeasureRange(to->first, last);
  return out;
}

// ---- drawing ----

int TextLayout::LastVisibleRow() const {
  if (IsValidRow(m_nFirstVisibleRow) == 0 || m_nVisibleRowCount <= 0) return -1;
  const int last = m_nFirstVisibleRow + m_nVisibleRowCount - 1;
  // The range is all or nothing: first row 3 with count 4 needs row 6, and if that row is gone no
  // row is drawn.
  if (IsValidRow(last) == 0) return -1;
  // Callers index m_rows directly up to this row, so it and the rows above must have their owed
  // moves applied here.
  SettleRows(last);
  return last;
}

void TextLayout::Draw(IPellCanvas* target, int x, int y, const RECT& clip) {
  const int lastRow = LastVisibleRow();
  if (target == nullptr || lastRow < 0) return;
  for (int index = m_nFirstVisibleRow; index <= lastRow; ++index) {
    const TextLayoutRow& row = m_rows[static_cast<std::size_t>(index)];
    RECT selection{};
    GetSelectionRectInRow(&selection, index, row.selectionFirst, row.selectionLast);
    if (!IsEmptyLayoutRect(selection)) {
      const RECT fill = PlaceLayoutRectInClip(selection, x, y, clip);
      if (!IsEmptyLayoutRect(fill)) target->FillRect(&fill, m_selectionColor, kTextLayoutSelectionAlpha);
    }
    for (const TextLayoutSegment& segment : row.segments) {
      const RECT cut = PlaceLayoutRectInClip(segment.rect, x, y, clip);
      RichTextElement* element = ElementOf(segment);
      if (IsEmptyLayoutRect(cut) || element == nullptr) continue;
      // The element gets its unclipped origin along with the cut rectangle, so clipping on the
      // left or top does not shift its content.
      element->Draw(target, x + segment.rect.left, y + segment.rect.top, segment.first, segment.last, cut);
    }
  }
}

int TextLayout::DrawRows(PaintRecordList* list, int x, int y, const RECT& clip) {
  if (list == nullptr) return 0;
  const int lastRow = LastVisibleRow();
  // With no drawable rows there is nothing to add, which counts as success.
  if (lastRow < 0) return 1;
  // Parts add their pairs to the list as they make them; the list gets them back in paint order.
  const int entry = list->GetPairCount();
  // Grouping spans all visible rows, so a selection fill of a lower row still comes before an
  // image of the row above.
  std::vector<PaintRecordPair> selections;
  std::vector<PaintRecordPair> images;
  std::vector<PaintRecordPair> texts;
  for (int index = m_nFirstVisibleRow; index <= lastRow; ++index) {
    const TextLayoutRow& row = m_rows[static_cast<std::size_t>(index)];
    RECT selection{};
    GetSelectionRectInRow(&selection, index, row.selectionFirst, row.selectionLast);
    const RECT fill = PlaceLayoutRectInClip(selection, x, y, clip);
    if (!IsEmptyLayoutRect(selection) && !IsEmptyLayoutRect(fill) && m_selectionFill) {
      m_selectionFill->SetColor(m_selectionColor);
      m_selectionFill->SetAlpha(kTextLayoutSelectionAlpha);
      const int before = list->GetPairCount();
      m_selectionFill->CollectPaintRecords(list, x, y, fill);
      // The count taken before the call tells whether the fill added a pair, and is also the index
      // of the first new one.
      if (list->GetPairCount() > before) selections.push_back(list->GetPairs()[before]);
    }
    for (const TextLayoutSegment& segment : row.segments) {
      const RECT cut = PlaceLayoutRectInClip(segment.rect, x, y, clip);
      RichTextElement* element = ElementOf(segment);
      if (IsEmptyLayoutRect(cut) || element == nullptr) continue;
      const bool image = element->GetKind() == kRichTextImage;
      PaintRecordPair pairs[kTextLayoutImagePairs];
      // Passed in as the room in pairs and read back as the number filled; the clamp below keeps
      // the copy inside the array.
      int count = image ? kTextLayoutImagePairs : kTextLayoutTextPairs;
      if (element->CollectPaintRecords(list, pairs, &count, x + segment.rect.left, y + segment.rect.top,
                                       segment.first, segment.last, cut) == 0)
        continue;
      std::vector<PaintRecordPair>& group = image ? images : texts;
      group.insert(group.end(), pairs, pairs + std::clamp(count, 0, kTextLayoutImagePairs));
    }
  }
  // Pairs that were in the list on entry stay in front, untouched.
  list->DropPairsFrom(entry);
  const int total = static_cast<int>(selections.size() + images.size() + texts.size());
  list->ReservePairs(entry + total);
  int added = 0;
  for (const auto* group : {&selections, &images, &texts}) {
    for (const PaintRecordPair& pair : *group) added += list->AddPair(pair.drawer, pair.record) != 0 ? 1 : 0;
  }
  // A refused pair does not stop the others from being added; it only turns the answer into 0.
  return added == total ? 1 : 0;
}

int TextLayout::CollectAnimatedRects(IElementHost* host, int x, int y, const RECT& clip) {
  if (host == nullptr) return 0;
  const int lastRow = LastVisibleRow();
  for (int index = m_nFirstVisibleRow; lastRow >= 0 && index <= lastRow; ++index) {
    for (const TextLayoutSegment& segment : m_rows[static_cast<std::size_t>(index)].segments) {
      const RichTextElement* element = ElementOf(segment);
      if (element == nullptr || element->GetKind() != kRichTextImage) continue;
      // The kind check above is what makes this downcast valid.
      if (static_cast<const RichTextImageElement*>(element)->IsFrameAnimation() == 0) continue;
      const RECT cut = PlaceLayoutRectInClip(segment.rect, x, y, clip);
      if (!IsEmptyLayoutRect(cut)) host->InvalidateRect(&cut);
    }
  }
  return 1;
}

}  // namespace Orvic
