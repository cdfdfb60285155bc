// The rich line element (component 833) that shows the content of the first rich edit: text
// and link characters it makes itself, images and line breaks its control hands over, all kept
// as items of CTextLine lines no wider than a maximum width. Text is only appended; lines are
// only removed from the top. A position is a (line, item) pair: TextPosition's column counts
// the items of the line.
#pragma once

#include <cstdint>
#include <string>

#include "orvic/ITextModel.h"
#include "orvic/IVisualElement.h"
#include "scene/text_elements/CTextLine.h"

struct IPropertySet;

namespace Orvic {

inline constexpr std::uint32_t kRichLineElementId = 833;

// Properties the element reads (WordBreak, RichEditMaxWidth, Height, LineSpacing and Alpha are
// the common keys).
inline constexpr std::uint32_t kRichLineShowClipContentId = 0x101614;
inline constexpr std::uint32_t kRichLineChangeIndentId = 0x101609;
// The most spaces a wrapped row's indent puts before its text: one item each, so a count
// nearer the int range would take the rows' building forever.
inline constexpr int kRichLineMostIndent = 1024;
inline constexpr std::uint32_t kRichLineMarginId = 0x101605;

// An image item (kind kTextItemObject): made and freed by the control, which also owns the
// element; the line only holds the pointer. Its rectangle is in element coordinates once
// appended. The text stands for the image in a copied selection.
struct RichLineImageItem : TextLineItem {
  RichLineImageItem() { kind = kTextItemObject; }
  IVisualElement* element = nullptr;
  std::wstring text;
};

// A link character item keeps the link's user value, key and hover colour in the fields of
// TextLinkCharItem: value, linkNumber and value2.

struct IRichLineElement : IVisualElement {
  // 26. Reads the element's properties that the set holds (WordBreak is taken out of it);
  //     1, or 0 for a null set.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. Appends an image item to the position's line (a soft new line when it does not fit),
  //     or starts a hard new line for a line-break item. 1 when an image was placed; 0 for a
  //     line break (not kept: the caller frees it), for an image no line takes, or another kind.
  //     The caller keeps owning the item.
  virtual int AppendObject(TextLineItem* item, TextPosition position) = 0;
  // 28. Appends one text item per character in the font (null: the default font) and colour;
  //     nothing for a null text.
  virtual void AppendText(const wchar_t* text, const LOGFONTW* font, COLORREF color, TextPosition position) = 0;
  // 29. Appends the characters as link items under a new key; the key, or 0 for an empty text
  //     (which still uses up a key).
  virtual int AppendLink(const wchar_t* text, const LOGFONTW* font, COLORREF color, COLORREF hoverColor,
                         std::uint32_t userValue, TextPosition position) = 0;
  // 30. AppendLink with the colour as hover colour.
  virtual int AppendLinkOneColour(const wchar_t* text, const LOGFONTW* font, COLORREF color,
                                  std::uint32_t userValue, TextPosition position) = 0;
  // 31. The number of lines, at least 1.
  virtual int GetLineCount() = 0;
  // 32. The top of line count: top margin, heights and spacing of the lines before it; the
  //     top margin for a count outside 0..line count.
  virtual int GetLinesHeight(int count) = 0;
  // 33. The height of the line; 0 outside the lines.
  virtual int GetLineHeight(int line) = 0;
  // 34. (HitTest of the position: its own name so that the element's HitTest stays visible.)
  //     The position at the point, the caret point there and the caret height; line -1 above
  //     the lines, the line count below them. Nothing for a null position.
  virtual void HitTestPosition(TextPosition* out, POINT point, POINT* caretPoint, int* caretHeight) = 0;
  // 35. The item at the position, owned by its line (images by the control); null outside.
  virtual TextLineItem* GetItem(TextPosition position) = 0;
  // 36. Removes lines 0..count-1; 0 (nothing changed) for first < 0, count <= 0 or
  //     first + count past the line count, else 1.
  virtual int RemoveTopLines(int first, int count) = 0;
  // 37-40. Reserved position queries: always write (-1, -1) and answer out (null for null).
  virtual TextPosition* QueryPosition1(TextPosition* out, int a, int b) = 0;
  virtual TextPosition* QueryPosition2(TextPosition* out, int a, int b) = 0;
  virtual TextPosition* QueryPosition3(TextPosition* out, int a, int b) = 0;
  virtual TextPosition* QueryPosition4(TextPosition* out, int a, int b) = 0;
  // 41. Selects start..end (end item exclusive; either order); ((0, 0), (-1, -1)) everything,
  //     all -1 nothing.
  virtual void SetSelection(TextPosition start, TextPosition end) = 0;
  // 42. Selects the paragraph (lines joined by soft ends) holding the line; nothing outside.
  virtual void SelectParagraph(int line) = 0;
  // 43. Copies at most size - 1 selected characters and a terminator; the smaller of the
  //     selection's length and size, 0 for a null buffer or a size below 1.
  virtual int GetSelectedText(wchar_t* buffer, int size) = 0;
  // 44. The length of the selected text ("\n" at every hard line end inside it).
  virtual int GetSelectedTextLength() = 0;
  // 45. Characters start..end-1 of the text; false (nothing written) unless 0 <= start <
  //     length, start <= end <= length and size >= end - start. A terminator when room is left.
  virtual bool GetTextRange(wchar_t* buffer, int size, int start, int end) = 0;
  // 46. The number of text and link characters.
  virtual int GetTextLength() = 0;
  // 47. The link's characters as start and end in the text; false, both -1, for an unknown key.
  virtual bool GetLinkRange(int key, int* start, int* end) = 0;
  // 48. The number of link items with the key.
  virtual int CountLinkItems(int key) = 0;
  // 49. The n-th link item with the key (owned by its line); null when there are fewer.
  virtual TextLinkCharItem* GetLinkItem(int key, int n) = 0;
  // 50. Items in all lines.
  virtual int GetItemCount() = 0;
  // 51. Draws only the first n items (0: all).
  virtual void SetShownItemCount(int n) = 0;
  // 52. Aligns the content to reference point 0..8 (3 x horizontal + vertical) within Height.
  virtual void SetAlignment(int point) = 0;
  // 53. The selection's ends as flat indexes; -1 each without a selection.
  virtual void GetSelectionIndexes(int* start, int* end) = 0;
  // 54. The flat index of the position (one extra index at each hard line end); -1 for
  //     (-1, -1) and outside the lines.
  virtual int PositionToIndex(TextPosition position) = 0;
  // 55. The line of the link's first item; the line count for an unknown key.
  virtual int FindLinkLine(int key) = 0;
  // 56. The link whose items are drawn in their hover colour (0: none).
  virtual void SetHoverLinkKey(int key) = 0;

 protected:
  ~IRichLineElement() = default;
};

struct IRichLineElementComponent : TElementComponent<IRichLineElement> {
  static constexpr std::uint32_t kComponentId = kRichLineElementId;

 protected:
  ~IRichLineElementComponent() = default;
};

}  // namespace Orvic
