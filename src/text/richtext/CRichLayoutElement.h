// The multi-row rich text element (component 1247): a scene element around one text layout and
// the layout's document. The queries and edits the layout or the document answer are handed on
// as they are (below, inline); the element's own work is in CRichLayoutElement.cpp: properties
// and size, the row limit on appending, inserting and typing, the fade of appended blocks, the
// rows drawn for a clip, and the element host through which animated images repaint.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/IRichLayoutElement.h"
#include "orvic/IScene.h"
#include "scene/elements/TVisualElementHostImpl.h"
#include "text/richtext/RichTextDocument.h"
#include "text/richtext/TextLayout.h"

namespace Orvic {

// One block being shown, then faded: the milliseconds left of each phase and the document
// elements it covers.
struct ContentFadeRecord {
  std::int32_t showLeft = 0;
  std::int32_t fadeLeft = 0;
  std::int32_t first = 0;
  std::int32_t count = 0;
};

class CRichLayoutElement final : public TVisualElementHostImpl<IRichLayoutElementComponent, kRichLayoutElementId> {
 public:
  CRichLayoutElement() = default;
  ~CRichLayoutElement() override = default;
  CRichLayoutElement(const CRichLayoutElement&) = delete;
  CRichLayoutElement& operator=(const CRichLayoutElement&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override;
  int GetHeight() override;
  BOOL HitTest(int, int) override { return 0; }
  void SetAlpha(int alpha) override;
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;
  BOOL IsMultiLineTextElement() override { return 1; }

  // IRichLayoutElement: the element's own operations.
  void LoadFromPropertySet(IPropertySet* set) override;
  int InsertElements(std::vector<RichTextElement*>& elements, int position) override;
  int AppendElements(std::vector<RichTextElement*>& elements) override;
  void Clear() override;
  void UpdateVisibleRows(const RECT* clip) override;
  BOOL IsRowInside(int row, const RECT* rect) override;
  void ContentFadeTick(int elapsed) override;
  void StartContentFade(int first, int count) override;
  int InsertChar(wchar_t character, int position, IPropertySet* set) override;
  int CountElementsOfKind(int kind) override;
  int GetTrimmedHeight() override { return m_nTrimmedHeight; }
  int TrimToMaxLineCount() override;

  // IRichLayoutElement: handed to the document.
  int DeleteRange(int first, int last) override;
  void CopyElements(int first, int last, std::vector<RichTextElement*>& out) override {
    Document().CopyElements(first, last, out);
  }
  int GetElementCount() override { return Document().GetElementCount(); }
  RichTextElement* GetElement(int index) override { return Document().GetElement(index); }
  void SetSelection(int first, int last) override { Document().SetSelection(first, last); }
  int FindNext(const wchar_t* text) override { return Document().FindNext(text); }
  std::wstring& GetText(std::wstring& out, int first, int last) override {
    return Document().GetText(out, first, last);
  }
  int GetAllText(const RichTextMarkupDefaults* defaults, wchar_t* buffer, int size) override {
    return Document().GetAllText(defaults, buffer, size);
  }
  BOOL HasElement(const RichTextElement* element) override { return Document().HasElement(element); }

  // IRichLayoutElement: handed to the layout.
  RichTextElement* ElementFromPoint(POINT point) override { return m_layout.ElementFromPoint(point); }
  RichTextElement* HitTestElement(POINT point) override { return m_layout.HitTestElement(point); }
  RichTextElement* ElementFromChar(int character) override { return m_layout.ElementFromChar(character); }
  int CharFromPoint(POINT point) override { return m_layout.CharFromPoint(point); }
  int GetRowFirstChar(int row) override { return m_layout.GetRowFirstChar(row); }
  int GetRowLastChar(int row) override { return m_layout.GetRowLastChar(row); }
  POINT* GetCaretPos(POINT* out, int character) override { return m_layout.GetCaretPos(out, character); }
  int GetRowCount() override { return m_layout.GetRowCount(); }
  int GetRowHeight(int row) override { return m_layout.GetRowHeight(row); }
  RECT* GetRowRect(RECT* out, int row) override { return m_layout.GetRowRect(out, row); }
  int RowFromPoint(POINT point) override { return m_layout.RowFromPoint(point); }
  int RowFromChar(int character) override { return m_layout.RowFromChar(character); }
  RECT* GetRunRect(RECT* out, int character) override { return m_layout.GetRunRect(out, character); }
  int GetMaxRowWidth() override { return m_layout.GetMaxRowWidth(); }
  int GetRowWidth(int row) override { return m_layout.GetRowWidth(row); }
  int GetCharCount() override { return m_layout.GetCharCount(); }
  void SnapPointToChar(POINT* point) override { m_layout.SnapPointToChar(point); }
  int SelectObjectAtPoint(POINT point) override { return m_layout.SelectObjectAtPoint(point); }
  BOOL IsRowVisible(int row) override { return m_layout.IsRowVisible(row); }
  void SetAlignToWidestRow(int alignToWidest) override { m_layout.SetAlignToWidest(alignToWidest); }

  // IElementHost: the rectangles of the visible rows' animated images go to the parent host,
  // placed where the owner scene shows this element; the element argument is not used.
  BOOL InvalidateElement(IVisualElement* element) override;

  // Inspection for tests.
  TextLayout& GetLayout() { return m_layout; }
  const std::vector<ContentFadeRecord>& GetFadeRecords() const { return m_fadeRecords; }
  int GetWrapWidth() const { return m_nWrapWidth; }
  int GetDefaultRowHeight() const { return m_nDefaultRowHeight; }
  int GetMultiLine() const { return m_nMultiLine; }
  int GetContentFade() const { return m_nContentFade; }
  int GetShowTime() const { return m_nShowTime; }
  int GetFadeTime() const { return m_nFadeTime; }
  int GetMaxLineCount() const { return m_nMaxLineCount; }

 private:
  RichTextDocument& Document() { return m_layout.GetDocument(); }
  bool HasRowLimit() const { return m_nMaxLineCount >= 1; }
  // Deletes the oldest rows past the limit: true when there were more rows than the limit.
  // dropped gets the number of elements that went; the trimmed height is set either way.
  bool TrimOldestRows(int* dropped);
  // Moves the fade blocks back by the elements trimmed off the front; a block that lost every
  // element is forgotten.
  void ShiftFadeRecords(int dropped);
  // The alpha of a block with fadeLeft milliseconds of its fade left.
  BYTE FadeAlpha(int fadeLeft) const;
  // Hands the host the band of rows the last changes laid out or moved, cut to the element's
  // clip, for drawing again; nothing while the element is hidden or in no scene.
  void InvalidateChangedRows();

  int m_nWrapWidth = IRichLayoutElement::kDefaultWrapWidth;
  int m_nDefaultRowHeight = IRichLayoutElement::kDefaultRowHeight;
  TextLayout m_layout;
  int m_nMultiLine = 1;
  int m_nContentFade = 0;
  int m_nShowTime = 0;
  int m_nFadeTime = IRichLayoutElement::kDefaultFadeTime;
  std::vector<ContentFadeRecord> m_fadeRecords;
  int m_nMaxLineCount = IRichLayoutElement::kDefaultMaxLineCount;
  int m_nTrimmedHeight = 0;
};

}  // namespace Orvic
