// The rich line element (component 833). Sections of its two files:
//   CRichLineElement.cpp       construction, properties, appending and line breaking, lines,
//                              alignment and size
//   CRichLineElementQueries.cpp selection and its text, flat indexes, hit testing, text
//                              ranges, links, drawing and paint records
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/IFontEngine.h"
#include "orvic/ITextModel.h"
#include "scene/elements/TVisualElementImpl.h"
#include "scene/text_elements/CTextLine.h"
#include "text/richtext/IRichLineElement.h"

namespace Orvic {

class PaintRecordList;

class CRichLineElement final : public TVisualElementImpl<IRichLineElementComponent, kRichLineElementId> {
 public:
  CRichLineElement();
  ~CRichLineElement() override;
  CRichLineElement(const CRichLineElement&) = delete;
  CRichLineElement& operator=(const CRichLineElement&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override;
  int GetHeight() override;
  BOOL HitTest(int, int) override { return 0; }
  BYTE GetAlpha() override { return 255; }
  void SetAlpha(int alpha) override { m_byTextAlpha = static_cast<BYTE>(alpha & 0xFF); }
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IRichLineElement
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  int AppendObject(TextLineItem* item, TextPosition position) override;
  void AppendText(const wchar_t* text, const LOGFONTW* font, COLORREF color, TextPosition position) override;
  int AppendLink(const wchar_t* text, const LOGFONTW* font, COLORREF color, COLORREF hoverColor,
                 std::uint32_t userValue, TextPosition position) override;
  int AppendLinkOneColour(const wchar_t* text, const LOGFONTW* font, COLORREF color, std::uint32_t userValue,
                          TextPosition position) override;
  int GetLineCount() override { return static_cast<int>(m_lines.size()); }
  int GetLinesHeight(int count) override;
  int GetLineHeight(int line) override;
  void HitTestPosition(TextPosition* out, POINT point, POINT* caretPoint, int* caretHeight) override;
  TextLineItem* GetItem(TextPosition position) override;
  int RemoveTopLines(int first, int count) override;
  TextPosition* QueryPosition1(TextPosition* out, int, int) override { return NoPosition(out); }
  TextPosition* QueryPosition2(TextPosition* out, int, int) override { return NoPosition(out); }
  TextPosition* QueryPosition3(TextPosition* out, int, int) override { return NoPosition(out); }
  TextPosition* QueryPosition4(TextPosition* out, int, int) override { return NoPosition(out); }
  void SetSelection(TextPosition start, TextPosition end) override;
  void SelectParagraph(int line) override;
  int GetSelectedText(wchar_t* buffer, int size) override;
  int GetSelectedTextLength() override { return static_cast<int>(m_selectedText.size()); }
  bool GetTextRange(wchar_t* buffer, int size, int start, int end) override;
  int GetTextLength() override;
  bool GetLinkRange(int key, int* start, int* end) override;
  int CountLinkItems(int key) override;
  TextLinkCharItem* GetLinkItem(int key, int n) override;
  int GetItemCount() override;
  void SetShownItemCount(int n) override { m_nShownItemCount = n; }
  void SetAlignment(int point) override;
  void GetSelectionIndexes(int* start, int* end) override;
  int PositionToIndex(TextPosition position) override;
  int FindLinkLine(int key) override;
  void SetHoverLinkKey(int key) override { m_nHoverLinkKey = key; }

  void Uninit() override;

  // Inspection for tests.
  const CTextLine& GetLine(int line) const { return m_lines[static_cast<std::size_t>(line)]; }
  bool IsWordBreak() const { return m_bWordBreak; }
  bool ShowsClippedLines() const { return m_bShowClipContent; }
  int GetMaxWidth() const { return m_nMaxWidth; }
  int GetFixedHeight() const { return m_nHeight; }
  int GetLineSpacing() const { return m_nLineSpacing; }
  int GetIndent() const { return m_nIndent; }
  BYTE GetTextAlpha() const { return m_byTextAlpha; }
  const std::int32_t* GetMargins() const { return m_margins; }
  int GetVerticalOffset() const { return m_nVerticalOffset; }
  TextPosition GetSelectionStart() const { return m_selStart; }
  TextPosition GetSelectionEnd() const { return m_selEnd; }

 private:
  // A soft new line marks the last line continued; a hard one leaves it.
  void StartLine(bool soft);
  // The line a position names for appending: its line when it exists, else the last line.
  int AppendLineOf(TextPosition position) const;
  IFontObject* DefaultFont();
  // A text or link item of text[index] measured in font as a prefix difference; prefixWidth
  // carries the width of text[0..index) between calls.
  TextCharItem* MakeCharItem(const std::wstring& text, std::size_t index, IFontObject* font, COLORREF color,
                             const TextLinkCharItem* link, int& prefixWidth);
  // Puts the indent's space items on the last line.
  void PutIndent(IFontObject* font);
  // Places items one by one; an item the line and a soft new line both refuse is dropped.
  void PlaceByCharacter(std::vector<TextCharItem*>& items, int line);
  // Places items breaking at spaces, tabs and ideographs.
  void PlaceByWord(std::vector<TextCharItem*>& items, int line, IFontObject* indentFont);
  // Makes the items of an append; the key (0 for text) tells text from link items.
  std::vector<TextCharItem*> MakeItems(const wchar_t* text, const LOGFONTW* font, COLORREF color,
                                       const TextLinkCharItem* link, IFontObject** lastFont);
  // Moves the image items of lines from..to-1 down by dy.
  void MoveImages(int from, int to, int dy);
  static TextPosition* NoPosition(TextPosition* out);

  // Drawing (the queries file).
  bool IsSelected(int line, int item) const;
  // One run of the walk: its first item, characters and selected part.
  struct RunData;
  template <class TEmit>
  int WalkRuns(int x, int y, const RECT& clip, TEmit&& emit);
  void FillRunRecord(TextDrawRecord& record, const RunData& run, int x, int y, const RECT& clip) const;
  void PrepareTextObject(IEditTextModel* model, const RunData& run) const;
  // The top of every line with the vertical offset (size: line count).
  std::vector<int> LineTops() const;

  IEditTextModel* m_pTextObject = nullptr;
  std::deque<CTextLine> m_lines;
  int m_nMaxWidth = kTextLineDefaultMaxWidth;
  int m_nHeight = 0;
  int m_nLineSpacing = 1;
  BYTE m_byTextAlpha = 255;
  int m_nIndent = 0;
  TextPosition m_selStart = kNoTextPosition;
  TextPosition m_selEnd = kNoTextPosition;
  std::wstring m_selectedText;
  int m_nLinkCounter = 0;
  int m_nShownItemCount = 0;
  int m_nHoverLinkKey = 0;
  std::int32_t m_margins[4] = {};
  int m_nVerticalOffset = 0;
  bool m_bShowClipContent = true;
  bool m_bWordBreak = false;
  IFontObject* m_pDefaultFont = nullptr;
};

}  // namespace Orvic
