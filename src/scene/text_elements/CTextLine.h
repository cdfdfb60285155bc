// One laid-out line of a text element that places its content item by item (characters, link
// characters, embedded objects, line-break markers). The line keeps its width limit, the width
// used so far, its height and its text, and can shift its items for alignment; its user
// measures the items before appending them and draws them at their stored positions.
//
// Item ownership: character, link character and marker items are the line's (copied with the
// line and freed by it); embedded objects are shared and never freed or copied by the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/WinTypes.h"
#include "runtime/trace/TraceContext.h"

struct IFontObject;

namespace Orvic {

// Item kinds.
inline constexpr std::uint32_t kTextItemChar = 0;
inline constexpr std::uint32_t kTextItemLinkChar = 1;
inline constexpr std::uint32_t kTextItemObject = 2;
inline constexpr std::uint32_t kTextItemMarker = 4;

// The head every item starts with. Before an item is appended, right holds its width and
// bottom its height; appending turns them into positions inside the line.
struct TextLineItem {
  std::uint32_t kind = kTextItemMarker;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

struct TextCharItem : TextLineItem {
  wchar_t character = 0;
  IFontObject* font = nullptr;  // not owned
  COLORREF color = 0;
};

struct TextLinkCharItem : TextCharItem {
  std::uint32_t value = 0;
  std::uint32_t linkNumber = 0;
  std::uint32_t value2 = 0;
};

// The width available to a new line's items.
inline constexpr std::int32_t kTextLineDefaultMaxWidth = 4096;

class CTextLine {
 public:
  explicit CTextLine(int lineHeight);
  CTextLine(const CTextLine& other);
  CTextLine& operator=(const CTextLine& other);
  ~CTextLine();

  // Copies the other line's values and items (owned kinds as new copies, embedded objects as
  // the same pointers) over this line's, freeing this line's owned items first.
  void Assign(const CTextLine& other);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // The item at index; null outside the line. Owned by the line (kinds 0, 1, 4) or shared.
  TextLineItem* GetItem(int index) const;
  // Appends item at the end (index -1) when it fits; 0 when refused (any other index, or an
  // item that would reach the maximum width). Kinds 0, 1 and 4 then belong to the line.
  BOOL AppendItem(TextLineItem* item, int index);
  // Shifts the items for a box reference point: 0-2 left, 3-5 centre, 6-8 right.
  void SetAlignment(int mode);
  // Frees the owned items and empties the line.
  void Clear();
  void SetMaxWidth(int width);
  void SetMargins(int left, int top, int right, int bottom);
  // The used width plus the right margin while unaligned, otherwise the maximum width.
  int GetExtent() const;
  int GetLineHeight() const { return m_nLineHeight; }
  void SetWrapped(int wrapped) { m_nWrapped = wrapped; }
  int IsWrapped() const { return m_nWrapped; }
  const std::wstring& GetText() const { return m_text; }
  int GetMaxWidth() const { return m_nMaxWidth; }
  int GetUsedWidth() const { return m_nUsedWidth; }
  int GetAlignOffset() const { return m_nAlignOffset; }

 private:
  void FreeItems();
  void ShiftItems(int dx);

  TraceContext m_trace{0};
  std::vector<TextLineItem*> m_items;
  std::int32_t m_nMaxWidth = kTextLineDefaultMaxWidth;
  std::int32_t m_nUsedWidth = 0;
  std::int32_t m_nLineHeight = 0;
  std::int32_t m_nWrapped = 0;
  std::wstring m_text;
  std::int32_t m_margins[4] = {};
  std::int32_t m_nAlignOffset = 0;
};

}  // namespace Orvic
