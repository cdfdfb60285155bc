/*
 * Builds and edits the line list of a rich text element: text, links and images become items that
 * are measured, wrapped and stored on CTextLine objects. An append makes its items first, then
 * places them on the line the position names, and whatever does not fit goes on to soft lines
 * added at the end. The list holds at least one line from construction on, and much of the code
 * here reads the last line without checking. Character items keep tops relative to their line,
 * while images keep element coordinates, so code that shifts lines must move the images too.
 */
#include "text/richtext/CRichLineElement.h"

#include <algorithm>
#include <cwchar>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IDialog.h"
#include "orvic/IPropertySet.h"
#include "scene/text_elements/TextElementServices.h"
#include "framework/properties/LayoutPropertyReads.h"

namespace Orvic {

namespace {

// A line may break at a space, a tab or a CJK ideograph. Ideographs count because such text has no
// blanks between words.
bool IsRichLineBreakChar(wchar_t character) {
  return character == L' ' || character == L'\t' || (character >= 0x4E00 && character <= 0x9FA5);
}

bool IsRichLineBlank(const TextCharItem* item) { return item->character == L' ' || item->character == L'\t'; }

}  // namespace

// The hard first line makes m_lines non-empty, which AppendLineOf, PutIndent and SetSelection rely
// on. It gets height 0, and no default font is created for it.
CRichLineElement::CRichLineElement() {
  m_pTextObject = CreateTextModel(kEditTextModelKind);
  StartLine(false);
}

CRichLineElement::~CRichLineElement() { Uninit(); }

// The pointer is cleared because Draw tests it and skips its runs once the model is gone.
void CRichLineElement::Uninit() {
  ReleaseTextModel(m_pTextObject);
  m_pTextObject = nullptr;
}

TextPosition* CRichLineElement::NoPosition(TextPosition* out) {
  if (out != nullptr) *out = kNoTextPosition;
  return out;
}

// ---- properties ----

BOOL CRichLineElement::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  // The word break key is taken out of the set once read, so later readers of the same set do not
  // find it.
  if (set->HasInt(kPropWordBreak) != 0) {
    m_bWordBreak = set->GetInt(kPropWordBreak, 0) != 0;
    set->RemoveInt(kPropWordBreak);
  }
  if (set->HasInt(kRichLineShowClipContentId) != 0)
    m_bShowClipContent = set->GetInt(kRichLineShowClipContentId, 0) != 0;
  if (set->HasInt(kPropDialogMaxWidth) != 0) {
    m_nMaxWidth = ClampToLayout(set->GetInt(kPropDialogMaxWidth, 0));
    // The new width reaches just the last line, the one still being filled. Earlier lines are not
    // wrapped again, and later ones get the width in StartLine.
    m_lines.back().SetMaxWidth(m_nMaxWidth);
  }
  ReadLayoutPlace(set, kPropHeight, &m_nHeight);
  if (set->HasInt(kPropLineSpacing) != 0) m_nLineSpacing = std::max(1, ClampToLayout(set->GetInt(kPropLineSpacing, 0)));
  if (ReadLayoutPlace(set, kRichLineChangeIndentId, &m_nIndent)) m_nIndent = std::min(m_nIndent, kRichLineMostIndent);
  if (set->HasString(kRichLineMarginId) != 0) ParseMargins(ReadStringProperty(set, kRichLineMarginId), m_margins);
  if (set->HasByte(kPropAlpha) != 0) m_byTextAlpha = set->GetByte(kPropAlpha, 0);
  return 1;
}

// ---- lines ----

IFontObject* CRichLineElement::DefaultFont() {
  // Created on first use and then kept. A failed creation leaves the pointer null, so the next
  // call tries again.
  if (m_pDefaultFont == nullptr) {
    TextDrawRecord record{};
    record.font = GetConfiguredDefaultFont();
    m_pDefaultFont = CreateFontObject(record, Is3DMode());
  }
  return m_pDefaultFont;
}

void CRichLineElement::StartLine(bool soft) {
  // The wrapped mark goes on the line being left, not on the new one. Selected text, flat indexes
  // and paragraph selection read it as "no line break after this line".
  if (soft && !m_lines.empty()) m_lines.back().SetWrapped(1);
  int height = 0;
  if (!m_lines.empty()) {
    IFontObject* font = DefaultFont();
    height = font != nullptr ? font->GetLineHeight() : 0;
  }
  CTextLine& line = m_lines.emplace_back(height);
  // Margins and width are copied into the line here, so a later change of m_margins does not reach
  // lines that already exist.
  line.SetMargins(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
  line.SetMaxWidth(m_nMaxWidth);
}

int CRichLineElement::AppendLineOf(TextPosition position) const {
  const int count = static_cast<int>(m_lines.size());
  return position.line >= 0 && position.line < count ? position.line : count - 1;
}

// Gives the top margin plus the first count lines, with spacing after each of them except the
// element's last line. With margin 4, three lines of 20 and spacing 2, a count of 2 gives 4+22+22
// = 48, the top of the third line, and a count of 3 gives 68. A count out of range gives the
// margin alone.
int CRichLineElement::GetLinesHeight(int count) {
  const int lineCount = GetLineCount();
  int height = m_margins[1];
  if (count < 0 || count > lineCount) return height;
  for (int i = 0; i < count; ++i) {
    height += m_lines[static_cast<std::size_t>(i)].GetLineHeight();
    if (i + 1 < lineCount) height += m_nLineSpacing;
  }
  return height;
}

int CRichLineElement::GetLineHeight(int line) {
  if (line < 0 || line >= GetLineCount()) return 0;
  return m_lines[static_cast<std::size_t>(line)].GetLineHeight();
}

// Agrees with GetLinesHeight for the start of a line, but adds the vertical offset, which
// GetLinesHeight leaves out. The result has at least one entry because m_lines does.
std::vector<int> CRichLineElement::LineTops() const {
  std::vector<int> tops;
  tops.reserve(m_lines.size());
  int top = m_margins[1] + m_nVerticalOffset;
  for (const CTextLine& line : m_lines) {
    tops.push_back(top);
    top += line.GetLineHeight() + m_nLineSpacing;
  }
  return tops;
}

TextLineItem* CRichLineElement::GetItem(TextPosition position) {
  if (position.line < 0 || position.column < 0 || position.line >= GetLineCount()) return nullptr;
  return m_lines[static_cast<std::size_t>(position.line)].GetItem(position.column);
}

int CRichLineElement::GetItemCount() {
  int count = 0;
  for (const CTextLine& line : m_lines) count += line.GetItemCount();
  return count;
}

// Character items are skipped because their tops are relative to the line and follow it by
// themselves. Images hold element coordinates and must be moved whenever the lines above them
// change.
void CRichLineElement::MoveImages(int from, int to, int dy) {
  for (int l = from; l < to; ++l) {
    const CTextLine& line = m_lines[static_cast<std::size_t>(l)];
    for (int i = 0; i < line.GetItemCount(); ++i) {
      TextLineItem* item = line.GetItem(i);
      if (item->kind != kTextItemObject) continue;
      item->top += dy;
      item->bottom += dy;
    }
  }
}

// Removes count lines from the top; first takes part just in the range check.
int CRichLineElement::RemoveTopLines(int first, int count) {
  if (first < 0 || count <= 0 || first + count > GetLineCount()) return 0;
  // The margin is taken off because it stays in place. Removing two of five lines of height 20
  // with spacing 2 moves the rest up by 44.
  const int shift = GetLinesHeight(count) - m_margins[1];
  for (int l = 0; l < count; ++l) {
    const CTextLine& line = m_lines[static_cast<std::size_t>(l)];
    for (int i = 0; i < line.GetItemCount(); ++i) {
      TextLineItem* item = line.GetItem(i);
      if (item->kind == kTextItemObject) item->left = item->top = item->right = item->bottom = 0;
    }
  }
  // Must come before the erase, since the line numbers passed here still count the lines about to
  // go.
  MoveImages(count, GetLineCount(), -shift);
  m_lines.erase(m_lines.begin(), m_lines.begin() + count);
  // Restores the rule that there is at least one line.
  if (m_lines.empty()) StartLine(false);
  ReportBounds();
  return 1;
}

// ---- size and alignment ----

int CRichLineElement::GetWidth() {
  int width = 0;
  for (const CTextLine& line : m_lines) width = std::max(width, line.GetExtent());
  return width;
}

int CRichLineElement::GetHeight() {
  // A non-zero offset means the lines were placed within the fixed height, so that height is the
  // element's size. Otherwise the size follows the content.
  if (m_nVerticalOffset != 0) return m_nHeight;
  return GetLinesHeight(GetLineCount()) + m_margins[3];
}

// The remainder of point by 3 picks top, middle or bottom, and the lines get the whole value for
// their own alignment. With height 100, bottom margin 5 and lines taking 45, free is 50: point 4
// gives offset 25 and point 5 gives 50. A point outside 0 to 8 leaves the offset alone. Appending
// later does not recompute it.
void CRichLineElement::SetAlignment(int point) {
  if (point >= 0 && point <= 8) {
    const int free = m_nHeight - m_margins[3] - GetLinesHeight(GetLineCount());
    const int vertical = point % 3;
    const int offset = vertical == 1 ? free / 2 : vertical == 2 ? free : 0;
    // Images already carry the old offset, so they move by the difference; repeating the same
    // alignment moves nothing.
    MoveImages(0, GetLineCount(), offset - m_nVerticalOffset);
    m_nVerticalOffset = offset;
  }
  for (CTextLine& line : m_lines) line.SetAlignment(point);
  ReportBounds();
}

// ---- appending ----

TextCharItem* CRichLineElement::MakeCharItem(const std::wstring& text, std::size_t index, IFontObject* font,
                                             COLORREF color, const TextLinkCharItem* link, int& prefixWidth) {
  // A link item is a copy of the template, so each character carries the link's number, value and
  // hover colour. The kind must match the allocated type, because the queries downcast by it.
  TextCharItem* item = link != nullptr ? new TextLinkCharItem(*link) : new TextCharItem();
  item->kind = link != nullptr ? kTextItemLinkChar : kTextItemChar;
  item->character = text[index];
  item->font = font;
  item->color = color;
  item->left = item->top = 0;
  if (font != nullptr) {
    // Measured on the whole string so that pairs and kerning count.
    const int upTo = font->GetTextWidth(text.c_str(), static_cast<int>(index) + 1);
    // The item's width is the growth of the prefix: if "A" measures 10 and "AV" measures 18, the
    // items get 10 and 8.
    item->right = upTo - prefixWidth;
    item->bottom = font->GetLineHeight();
    prefixWidth = upTo;
  } else {
    item->right = item->bottom = 0;
  }
  return item;
}

// Returns one heap item for each wchar_t, not yet on any line. The caller must pass them to a
// placing method, which puts them on lines or deletes them. lastFont stays null for null or empty
// text.
std::vector<TextCharItem*> CRichLineElement::MakeItems(const wchar_t* text, const LOGFONTW* font, COLORREF color,
                                                       const TextLinkCharItem* link, IFontObject** lastFont) {
  std::vector<TextCharItem*> items;
  *lastFont = nullptr;
  if (text == nullptr) return items;
  const std::wstring whole(text);
  items.reserve(whole.size());
  TextDrawRecord record{};
  record.font = font != nullptr ? *font : GetConfiguredDefaultFont();
  int prefixWidth = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    IFontObject* fontObject = CreateFontObject(record, Is3DMode());
    // A different object measures the prefix afresh.
    if (fontObject != *lastFont && i > 0 && fontObject != nullptr)
      prefixWidth = fontObject->GetTextWidth(whole.c_str(), static_cast<int>(i));
    *lastFont = fontObject;
    items.push_back(MakeCharItem(whole, i, fontObject, color, link, prefixWidth));
  }
  return items;
}

// The indent consists of real space items, so it counts in item totals, flat indexes and selected
// text. It is put on soft lines started while placing text, not on hard ones.
void CRichLineElement::PutIndent(IFontObject* font) {
  if (m_nIndent <= 0) return;
  const int width = font != nullptr ? font->GetTextWidth(L" ", 1) : 0;
  const int height = font != nullptr ? font->GetLineHeight() : 0;
  CTextLine& line = m_lines.back();
  for (int i = 0; i < m_nIndent; ++i) {
    auto* space = new TextCharItem();
    space->kind = kTextItemChar;
    space->character = L' ';
    space->font = font;
    space->right = width;
    space->bottom = height;
    // A row too narrow for another space takes no more.
    if (line.AppendItem(space, -1) == 0) {
      delete space;
      break;
    }
  }
}

void CRichLineElement::PlaceByCharacter(std::vector<TextCharItem*>& items, int line) {
  CTextLine* current = &m_lines[static_cast<std::size_t>(line)];
  for (TextCharItem* item : items) {
    if (current->AppendItem(item, -1) != 0) continue;
    // The new line is added at the end of the element, even when placing began on an earlier line.
    StartLine(true);
    PutIndent(item->font);
    current = &m_lines.back();
    // An item refused by a fresh line would be refused again, so it is deleted; the loop goes on
    // with the next one.
    if (current->AppendItem(item, -1) == 0) delete item;
  }
  items.clear();
}

// Each round finds how many items fit, steps back to a break point, places that part and starts a
// soft line. With a width of 50 and characters of 10, "ab cdef" fits up to "c", since reaching
// exactly 50 counts as too wide. The break falls after the space, giving "ab " and "cdef".
void CRichLineElement::PlaceByWord(std::vector<TextCharItem*>& items, int line, IFontObject* indentFont) {
  CTextLine* current = &m_lines[static_cast<std::size_t>(line)];
  const std::size_t count = items.size();
  std::size_t next = 0;
  bool fresh = false;
  auto place = [&](std::size_t to) {
    for (; next < to; ++next) {
      if (current->AppendItem(items[next], -1) == 0) delete items[next];
    }
  };
  while (next < count) {
    // Includes the indent already put on a soft line. Unplaced items start at left 0, so their
    // right is their width.
    int used = current->GetUsedWidth();
    std::size_t fit = next;
    while (fit < count && used + items[fit]->right < current->GetMaxWidth()) used += items[fit++]->right;
    if (fit == count) {
      place(count);
      break;
    }
    // On the first line, nothing fitting just means moving to a new one. On a fresh line it would
    // repeat forever, so the loop ends and the remaining items are deleted below.
    if (fit == next && fresh) break;
    // Break after the last break character before the item that does not fit, or before
    // that item when it is one; without any, at that item.
    std::size_t breakAt = fit;
    for (std::size_t k = fit; k >= next + 1; --k) {
      if (!IsRichLineBreakChar(items[k]->character)) continue;
      breakAt = k == fit ? fit : k + 1;
      break;
    }
    place(breakAt);
    // Blanks at the break point are not carried over.
    for (; next < count && IsRichLineBlank(items[next]); ++next) delete items[next];
    // Text that ends in blanks at the break leaves no empty line behind.
    if (next == count) break;
    StartLine(true);
    PutIndent(indentFont != nullptr ? indentFont : DefaultFont());
    current = &m_lines.back();
    fresh = true;
  }
  for (; next < count; ++next) delete items[next];
  items.clear();
}

void CRichLineElement::AppendText(const wchar_t* text, const LOGFONTW* font, COLORREF color, TextPosition position) {
  if (text == nullptr) return;
  IFontObject* lastFont = nullptr;
  std::vector<TextCharItem*> items = MakeItems(text, font, color, nullptr, &lastFont);
  const int line = AppendLineOf(position);
  if (m_bWordBreak)
    PlaceByWord(items, line, font != nullptr ? lastFont : nullptr);
  else
    PlaceByCharacter(items, line);
  ReportBounds();
}

int CRichLineElement::AppendLink(const wchar_t* text, const LOGFONTW* font, COLORREF color, COLORREF hoverColor,
                                 std::uint32_t userValue, TextPosition position) {
  // The counter rises before the text is checked, so a refused call uses up a number. Keys start
  // at 1, which leaves 0 free to mean failure here and no hovered link when drawing.
  const int key = ++m_nLinkCounter;
  if (text == nullptr || text[0] == L'\0') return 0;
  TextLinkCharItem link;
  link.value = userValue;
  link.linkNumber = static_cast<std::uint32_t>(key);
  link.value2 = hoverColor;
  IFontObject* lastFont = nullptr;
  std::vector<TextCharItem*> items = MakeItems(text, font, color, &link, &lastFont);
  // Links are placed by character even when word break is on.
  PlaceByCharacter(items, AppendLineOf(position));
  ReportBounds();
  return key;
}

int CRichLineElement::AppendLinkOneColour(const wchar_t* text, const LOGFONTW* font, COLORREF color,
                                          std::uint32_t userValue, TextPosition position) {
  return AppendLink(text, font, color, color, userValue, position);
}

// Returns 1 when an image was placed. A marker starts a hard line, is not stored and returns 0. An
// image that both the line and a new soft line refuse is not deleted here, and the new line stays.
int CRichLineElement::AppendObject(TextLineItem* item, TextPosition position) {
  int result = 0;
  if (item != nullptr && item->kind == kTextItemObject) {
    int line = AppendLineOf(position);
    if (m_lines[static_cast<std::size_t>(line)].AppendItem(item, -1) == 0) {
      StartLine(true);
      line = GetLineCount() - 1;
      if (m_lines.back().AppendItem(item, -1) == 0) {
        ReportBounds();
        return 0;
      }
    }
    // The line placed the image relative to itself, so this turns it into element coordinates. On
    // a line whose top is 48, with offset 10, an image at 0 to 16 ends at 58 to 74.
    const int dy = GetLinesHeight(line) + m_nVerticalOffset;
    item->top += dy;
    item->bottom += dy;
    result = 1;
  } else if (item != nullptr && item->kind == kTextItemMarker) {
    StartLine(false);
  }
  ReportBounds();
  return result;
}

}  // namespace Orvic
