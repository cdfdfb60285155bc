// The multi-row rich text element (component 1247): the content element of the second-generation
// rich text controls. It owns a text layout, which owns the rich text document of font runs,
// links, images and line breaks; most operations are the layout's or the document's, handed on
// unchanged. The element adds its size as a scene element, its properties, a row limit, a fade
// of appended blocks, the choice of the rows drawn for a clip, and an element host (the element
// is also an IElementHost, reached with dynamic_cast) that its images invalidate through.
//
// Character positions are the document's (an image and a line break one each); rows count from
// 0; rectangles and points are in element coordinates. Queries never fail: an index or position
// that does not exist answers the layout's or the document's neutral value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IPropertySet;
namespace Orvic {
class RichTextElement;
struct RichTextMarkupDefaults;
}  // namespace Orvic

constexpr std::uint32_t kRichLayoutElementId = 1247;

// Properties the element reads besides the layout's (DefaultRowHeight, the wrap width, MaxWidth
// and MultiLine are the rich text and common keys).
constexpr std::uint32_t kPropRichLayoutMaxLineCount = 0x101600;     // int; 0 or less: no limit
constexpr std::uint32_t kPropRichLayoutContentFade = 0x102426;      // int (bool)
constexpr std::uint32_t kPropRichLayoutContentShowTime = 0x102427;  // int, milliseconds
constexpr std::uint32_t kPropRichLayoutContentFadeTime = 0x102428;  // int, milliseconds

struct IRichLayoutElement : IVisualElement {
  static constexpr std::uint32_t kComponentId = kRichLayoutElementId;
  // Defaults of a new element.
  static constexpr int kDefaultWrapWidth = 1024;
  static constexpr int kDefaultRowHeight = 15;
  static constexpr int kDefaultFadeTime = 1000;
  static constexpr int kDefaultMaxLineCount = 4096;

  // 26. Reads DefaultRowHeight, the wrap width, MaxWidth, MultiLine, ContentFade,
  //     ContentShowTime, ContentFadeTime and MaxLineCount where the set holds them (MaxWidth and
  //     both times are taken out of it; a MaxWidth below the wrap width becomes the layout's wrap
  //     width in the set), hands the set to the layout and reports the new bounds. Nothing for
  //     null.
  virtual void LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. Inserts the elements after the character at position (-1: in front), then drops the
  //     rows past the row limit at the end; the position after the inserted elements, or the
  //     character before the first dropped row. The element takes every element and empties
  //     the vector.
  virtual int InsertElements(std::vector<Orvic::RichTextElement*>& elements, int position) = 0;
  // 28. Appends the elements, drops the oldest rows past the row limit and, with ContentFade,
  //     starts the block's fade; the number of elements added (0 for an empty vector). Takes
  //     the elements as InsertElements does.
  virtual int AppendElements(std::vector<Orvic::RichTextElement*>& elements) = 0;
  // 29. Deletes the characters first..last ((-1, -1): everything); the document's answer (0).
  virtual int DeleteRange(int first, int last) = 0;
  // 30. Empties the layout and the document and drops every fade block.
  virtual void Clear() = 0;
  // 31. The element under x in the first row holding the point; null. Owned by the document.
  virtual Orvic::RichTextElement* ElementFromPoint(POINT point) = 0;
  // 32. The element whose segment in the row under the point holds it; null. Owned by the
  //     document.
  virtual Orvic::RichTextElement* HitTestElement(POINT point) = 0;
  // 33. The element of the segment holding the character (-1: row 0's first); null. Owned by
  //     the document.
  virtual Orvic::RichTextElement* ElementFromChar(int character) = 0;
  // 34. Appends copies of first..last to out: the cut first and last elements are new (the
  //     caller deletes them), those between are the document's own. Nothing for bad positions.
  virtual void CopyElements(int first, int last, std::vector<Orvic::RichTextElement*>& out) = 0;
  // 35. The number of document elements.
  virtual int GetElementCount() = 0;
  // 36. The element at index (clamped to the ends); null for an empty document. Owned by the
  //     document.
  virtual Orvic::RichTextElement* GetElement(int index) = 0;
  // 37. The character under the point; -1 outside every row.
  virtual int CharFromPoint(POINT point) = 0;
  // 38. The row's first character; -1.
  virtual int GetRowFirstChar(int row) = 0;
  // 39. The row's last character; -1.
  virtual int GetRowLastChar(int row) = 0;
  // 40. The caret place after the character (-1: before the first) into out; (0, 0) when no
  //     row holds it. Answers out.
  virtual POINT* GetCaretPos(POINT* out, int character) = 0;
  // 41. The number of rows.
  virtual int GetRowCount() = 0;
  // 42. The row's height; 0.
  virtual int GetRowHeight(int row) = 0;
  // 43. The row's rectangle into out; (0, 0, 1, line height) for a row that does not exist.
  //     Answers out.
  virtual RECT* GetRowRect(RECT* out, int row) = 0;
  // 44. The row under the point; -1 above the rows, in a spacing gap or without rows.
  virtual int RowFromPoint(POINT point) = 0;
  // 45. The row holding the character; 0 (-1 without rows) for a negative character or one
  //     past the end, -1 when no row holds it.
  virtual int RowFromChar(int character) = 0;
  // 46. Draws the first row meeting clip and the rows right after it that meet it too; nothing
  //     changes for null, an empty clip or when no row meets it.
  virtual void UpdateVisibleRows(const RECT* clip) = 0;
  // 47. The rectangle of the segment holding the character into out; empty. Answers out.
  virtual RECT* GetRunRect(RECT* out, int character) = 0;
  // 48. The widest row's width; 0 without rows.
  virtual int GetMaxRowWidth() = 0;
  // 49. The sum of the widths of the row's segments; 0.
  virtual int GetRowWidth(int row) = 0;
  // 50. One past the last character laid out in a row; 0.
  virtual int GetCharCount() = 0;
  // 51. Moves the point onto the nearest caret place; nothing for null.
  virtual void SnapPointToChar(POINT* point) = 0;
  // 52. Selects first..last (bad positions clear the selection, reversed ones change nothing).
  virtual void SetSelection(int first, int last) = 0;
  // 53. Makes the image under the point the selected object: 1, else 0.
  virtual int SelectObjectAtPoint(POINT point) = 0;
  // 54. TRUE when the row is among the rows drawn.
  virtual BOOL IsRowVisible(int row) = 0;
  // 55. TRUE when the row lies wholly inside rect (traced as "visible"); FALSE for a row that
  //     does not exist, a null rect or a row reaching outside it.
  virtual BOOL IsRowInside(int row, const RECT* rect) = 0;
  // 56. Selects the next occurrence of text and answers its first position; -1 when none.
  virtual int FindNext(const wchar_t* text) = 0;
  // 57. The text of first..last into out (replaced; empty for bad positions). Answers out.
  virtual std::wstring& GetText(std::wstring& out, int first, int last) = 0;
  // 58. The content as markup written against defaults: with a buffer at most size characters
  //     (no terminator) and their count, without one the whole length.
  virtual int GetAllText(const Orvic::RichTextMarkupDefaults* defaults, wchar_t* buffer, int size) = 0;
  // 59. TRUE when the document holds the element (FALSE for null).
  virtual BOOL HasElement(const Orvic::RichTextElement* element) = 0;
  // 60. Moves every fade block on by elapsed milliseconds: its show time first, then its fade
  //     (the block's alpha falls from 255 to 0); a block whose fade ended is forgotten.
  virtual void ContentFadeTick(int elapsed) = 0;
  // 61. Makes every element opaque, forgets every fade block and starts one for the count
  //     elements from first.
  virtual void StartContentFade(int first, int count) = 0;
  // 62. Rows are aligned against the widest row (not 0: on) instead of the wrap width.
  virtual void SetAlignToWidestRow(int alignToWidest) = 0;
  // 63. Types the character after position in the font run settings of set (null: defaults);
  //     position + 1, or position when the row limit took the character out again.
  virtual int InsertChar(wchar_t character, int position, IPropertySet* set) = 0;
  // 64. The number of font runs (kind 0), images (1) or links (2); 0 for any other kind.
  virtual int CountElementsOfKind(int kind) = 0;
  // 65. The height the last trim of the oldest rows took away; 0 when nothing was trimmed.
  virtual int GetTrimmedHeight() = 0;
  // 66. Drops the oldest rows past the row limit: the new height, or the max line count when
  //     nothing was trimmed.
  virtual int TrimToMaxLineCount() = 0;

 protected:
  ~IRichLayoutElement() = default;
};

struct IRichLayoutElementComponent : TElementComponent<IRichLayoutElement> {
  static constexpr std::uint32_t kComponentId = kRichLayoutElementId;

 protected:
  ~IRichLayoutElementComponent() = default;
};
