// The rows of a second-generation rich text: the layout owns its document, arranges the
// document's elements into rows of segments (wrapping at a width, breaking at line breaks and
// alignment changes, optionally moving wraps back to a space or an ideograph), sizes and places
// every row, answers the geometry of editing (rows and characters under points, caret positions,
// elements under points) and draws the visible rows with their selection.
//
// Coordinates are pixels from the layout's origin, rows stacked downwards; character positions
// are the document's. Queries never fail: a row, segment or character that does not exist
// answers the neutral value each operation names.
//
// Sections: TextLayout.cpp (settings and laying out), TextLayoutQueries.cpp (rows, characters,
// caret and elements under points), TextLayoutDraw.cpp (selection, drawing, paint records).
#pragma once

#include <cstdint>
#include <vector>

#include "orvic/IImageElements.h"
#include "orvic/IScene.h"
#include "orvic/WinTypes.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "text/richtext/ITextLayoutLink.h"
#include "text/richtext/RichTextDocument.h"
#include "text/richtext/TextLayoutKeys.h"

struct IPropertySet;

namespace Orvic {

struct IPellCanvas;
class PaintRecordList;
class RichTextElement;

// Defaults of a new layout.
inline constexpr int kTextLayoutDefaultWrapWidth = 1024;
inline constexpr int kTextLayoutDefaultLineHeight = 15;
inline constexpr std::uint32_t kTextLayoutDefaultSelectionColor = 0xCC6A24;
// The bottom of a changed band that runs to the end of the rows, however they grow.
inline constexpr int kTextLayoutBandToEnd = 0x3FFFFFFF;

// Horizontal alignments of rows and vertical alignments of segments.
enum TextLayoutAlign : int {
  kTextLayoutAlignLeft = 0,
  kTextLayoutAlignCenter = 1,
  kTextLayoutAlignRight = 2,
};
enum TextLayoutVertAlign : int {
  kTextLayoutVertMid = 1,
  kTextLayoutVertTop = 2,
};

// A piece of one element placed in one row.
struct TextLayoutSegment {
  int element = -1;  // index in the document
  RECT rect{};
  int first = -1;
  int last = -1;
};

struct TextLayoutRow {
  std::vector<TextLayoutSegment> segments;  // left to right
  int first = -1;                           // characters covered; -1 while empty
  int last = -1;
  int height = 0;  // 0 until the row is finished
  RECT rect{};
  int selectionFirst = -1;  // the row's selected characters; -1 when none
  int selectionLast = -1;
};

class TextLayout final : public ITextLayoutLink, public ModuleAllocated {
 public:
  // Makes the document (linked back to the layout) and the selection fill element.
  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  RichTextDocument& GetDocument() { return m_document; }
  const RichTextDocument& GetDocument() const { return m_document; }

  // ---- settings and laying out ----
  // Empties the rows, then the document.
  void Clear();
  // Line height, wrap width, line spacing, word break (each change of the last two lays
  // everything out again), selection colour, element colours and multi-line mode; nothing for
  // null.
  void SetProperty(IPropertySet* set);
  // Stores the range of rows drawn when first is a row, count is above 0 and the range's last
  // row exists; otherwise keeps the range it had.
  void SetVisibleRows(int first, int count);
  // Lays the rows out again: with fromChange 1 from the row of the document's relayout start,
  // with 0 from scratch.
  void Relayout(int fromChange) override;
  void SetAlignToWidest(int alignToWidest) { m_nAlignToWidest = alignToWidest; }
  int GetAlignToWidest() const { return m_nAlignToWidest; }
  int GetWrapWidth() const { return m_nWrapWidth; }
  int GetLineHeight() const { return m_nLineHeight; }
  int GetLineSpacing() const { return m_nLineSpacing; }
  int GetWordBreak() const { return m_nWordBreak; }
  int GetMultiLine() const { return m_nMultiLine; }
  std::uint32_t GetSelectionColor() const { return m_selectionColor; }
  int GetFirstVisibleRow() const { return m_nFirstVisibleRow; }
  int GetVisibleRowCount() const { return m_nVisibleRowCount; }
  // The band of rows laid out or moved since the last call, from its top to its bottom in layout
  // coordinates (bottom kTextLayoutBandToEnd when everything below the top may have changed);
  // false, leaving both alone, when nothing changed. The band is forgotten.
  bool TakeChangedBand(int* top, int* bottom);

  // ---- rows ----
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int IsEmpty() const { return m_rows.empty() ? 1 : 0; }
  int IsValidRow(int row) const { return row >= 0 && row < GetRowCount() ? 1 : 0; }
  int IsRowVisible(int row) const;
  // The row's first or last character; -1.
  int GetRowFirstChar(int row) const;
  int GetRowLastChar(int row) const;
  // The row's height; 0.
  int GetRowHeight(int row) const;
  // The number of the row's segments; 0.
  int GetRowSegmentCount(int row) const;
  // The row's rectangle; (0, 0, 1, line height) for a row that does not exist. Answers out.
  RECT* GetRowRect(RECT* out, int row) const;
  // The sum of the widths of the row's segments; 0.
  int GetRowWidth(int row) const;
  // The widest row's width; 0 without rows.
  int GetMaxRowWidth() const;
  // The rows' heights and the spacing between them: the last row's bottom; 0 without rows.
  int GetRowsHeight() const;
  // The first row whose bottom lies below y; the row count when none does.
  int FirstRowEndingBelow(int y) const;
  // One past the last character of the last row holding a segment; 0 without such a row.
  int GetCharCount() const;
  // The rows as laid out (read-only; for the element that shows them and for tests).
  const std::vector<TextLayoutRow>& GetRows() const {
    SettleRows(GetRowCount() - 1);
    return m_rows;
  }

  // ---- characters and points ----
  // The row whose characters hold character; 0 (-1 without rows) for a negative one or one past
  // the end; -1 when no row holds it.
  int RowFromChar(int character) const;
  // The first row with a segment holding character; -1 when none.
  int RowOfChar(int character) const;
  // The row under the point; the last row below every row; -1 without rows, above the first
  // row or in a line-spacing gap.
  int RowFromPoint(POINT point) const;
  // The character under the point; the row's first character left of its text; -1 right of
  // it or outside every row.
  int CharFromPoint(POINT point) const;
  // Moves the point onto the nearest caret place of the row under it (the row above for a gap,
  // the last row below every row); (0, 0) without rows.
  void SnapPointToChar(POINT* point) const;
  // The caret position after character (-1: before the first); (0, 0) when it lies in no row.
  // Answers out.
  POINT* GetCaretPos(POINT* out, int character) const;

  // ---- elements ----
  // The element whose segment in the row under the point holds it; null.
  RichTextElement* HitTestElement(POINT point) const;
  // The element under x in the first row holding the point; null.
  RichTextElement* ElementFromPoint(POINT point) const;
  // The element of the segment holding character (-1: row 0's first); null.
  RichTextElement* ElementFromChar(int character) const;
  // The document index of the row's segment holding character; -1.
  int ElementIndexAt(int row, int character) const;
  // The rectangle of the segment holding character; empty for -1 or none. Answers out.
  RECT* GetRunRect(RECT* out, int character) const;
  // The first row holding a segment of the element; 0 when none.
  int RowOfElement(int elementIndex) const;
  // The rectangle of the element's first non-empty segment; empty. Answers out.
  RECT* ElementRect(RECT* out, int elementIndex) const;
  // Marks the image under the point as the selected object: 1, else 0.
  int SelectObjectAtPoint(POINT point);
  // Clears the selected flag of the first selected image of every row.
  void ClearSelectedObjects();

  // ---- selection and drawing ----
  // Gives every row the selected part of the document's stored selection.
  void UpdateRowSelection() override;
  // The rectangle of the row's characters first..last; empty when either is -1 or the row or
  // the characters do not exist. Answers out.
  RECT* GetSelectionRectInRow(RECT* out, int row, int first, int last) const;
  // Draws the visible rows at (x, y) on target, nothing outside clip: selection fills under
  // their rows' segments.
  void Draw(IPellCanvas* target, int x, int y, const RECT& clip);
  // Adds the visible rows' paint records at (x, y) to list: selection fills, then images, then
  // text. 1 when the list took every pair, 0 when it could not (or for null).
  int DrawRows(PaintRecordList* list, int x, int y, const RECT& clip);
  // Hands host the clipped rectangle of every frame-animation image of the visible rows at
  // (x, y); 1, 0 for a null host.
  int CollectAnimatedRects(IElementHost* host, int x, int y, const RECT& clip);

 private:
  using ColorFill = TElementComponent<IColorFill>;

  // The rows a relayout set aside, from the changed row down, and what tells which of them the
  // change left alone: they may be taken back, moved, from a line break the document kept.
  struct SetAsideRows {
    std::vector<TextLayoutRow> rows;
    int firstKeptElement = 0;  // the index, after the change, of the first element kept
    // What the aside rows from owedFrom on still owe of the edits before.
    int owedFrom = 0x7FFFFFFF;
    int owedDy = 0;
    int owedElements = 0;
    int owedCharacters = 0;
    RichTextDocument::UnchangedTail tail;
  };

  // Laying out.
  void LayoutSingleRow();
  // Lays out after the rows there are; a line break the change left alone that opens one of
  // the aside rows ends the work: that row and the rows below it come back, moved.
  void LayoutRows(SetAsideRows* aside = nullptr);
  // The aside row opened by the line break of element index (after the change); -1 when none.
  int AsideRowOpenedBy(const SetAsideRows& aside, int index) const;
  // Puts the aside rows from row on back below the rows there are, moved to their new numbers
  // and places; answers how far they moved down.
  int TakeBackRows(SetAsideRows& aside, int row);
  // Rows below an edit move with it: rather than every such row at each edit, the move they owe
  // is kept once, from the first row that owes it, and given to a row when it is read. Reading
  // row last gives it to the rows up to last. The band is read with the move added.
  void SettleRows(int last) const;
  // The row's bottom and its last segment's last character (-1 without segments) with what it
  // owes added.
  int RowBottomAt(int row) const;
  int RowLastCharAt(int row) const;
  // Moves the row down by dy, its elements on by elements and its characters on by characters.
  static void ShiftRow(TextLayoutRow& row, int dy, int elements, int characters);
  // Forgets any owed move (the rows were laid out anew).
  void DropRowShift() { m_shift = RowShift{}; }
  // Widens the changed band to top..bottom.
  void MarkChanged(int top, int bottom);
  // The last character of the element that fits a row with used width; -1 when none does.
  int FitRange(const RichTextElement& element, int partStart, int usedWidth, int rowLast, bool emptyRow) const;
  // With word breaks on, a word that runs across elements (a link and the punctuation after
  // it) and does not fit moves to the next row whole: the row is cut after its last space (or
  // image), and the place to go on from is given. False when the row holds no such place.
  bool CutRowBeforeWord(TextLayoutRow& row, int& index, int& partStart) const;
  // The text element, from start, goes on with the word that ends the row.
  bool ContinuesWordFrom(const TextLayoutRow& row, const RichTextElement& element, int start) const;
  // Sizes the row and places its segments against reference (the centring width).
  void FinishRow(int row, int reference);
  void PlaceSegments(int align, TextLayoutRow& row, int reference) const;
  // Finishes every row again (rows keep their segments).
  void FinishAllRows();
  // The width rows are centred against.
  int ReferenceWidth() const;
  int SegmentWidth(const TextLayoutSegment& segment) const;

  // Queries.
  const TextLayoutRow* RowAt(int row) const {
    if (IsValidRow(row) == 0) return nullptr;
    SettleRows(row);
    return &m_rows[static_cast<std::size_t>(row)];
  }
  RichTextElement* ElementOf(const TextLayoutSegment& segment) const;
  // The segment of row holding character; null.
  static const TextLayoutSegment* SegmentHolding(const TextLayoutRow& row, int character);
  // The segment holding character in any row, with its row; null.
  const TextLayoutSegment* FindSegment(int character, const TextLayoutRow** row) const;
  // The first row whose last segment ends at or after character; -1.
  int FirstRowEndingAtOrAfter(int character) const;
  int CharInSegment(int x, const TextLayoutRow& row, const TextLayoutSegment& segment) const;
  // The last row of the visible range; -1 when the range is not drawable.
  int LastVisibleRow() const;

  RichTextDocument m_document;
  // What the rows from row from on owe: from is past the last row when none owes anything.
  struct RowShift {
    int from = 0x7FFFFFFF;
    int dy = 0;
    int elements = 0;
    int characters = 0;
  };
  mutable std::vector<TextLayoutRow> m_rows;
  mutable RowShift m_shift;
  int m_nLineSpacing = 0;
  int m_nWrapWidth = kTextLayoutDefaultWrapWidth;
  int m_nLineHeight = kTextLayoutDefaultLineHeight;
  std::uint32_t m_selectionColor = kTextLayoutDefaultSelectionColor;
  int m_nMultiLine = 1;
  int m_nWordBreak = 0;
  TOrvicPtr<ColorFill> m_selectionFill{nullptr, kColorFillId};
  int m_nAlignToWidest = 0;
  int m_nFirstVisibleRow = 0;
  int m_nVisibleRowCount = 0;
  // The changed band; empty while top > bottom.
  int m_nChangedTop = 0;
  int m_nChangedBottom = -1;
};

}  // namespace Orvic
