/*
 * Builds one line of text from items its user has already measured, placing them left to right on
 * a common bottom edge. Appending turns an item's width and height into a position and advances
 * the used width; alignment then moves the placed items sideways. The shift in force is kept in
 * m_nAlignOffset, so it can be taken back later. Margins must be set before the first item,
 * because setting them restarts the used width at the left margin.
 */
#include "scene/text_elements/CTextLine.h"

#include <algorithm>

namespace Orvic {

namespace {

bool IsOwnedKind(std::uint32_t kind) {
  return kind == kTextItemChar || kind == kTextItemLinkChar || kind == kTextItemMarker;
}

// Owned items are deleted as the record type of their kind.
void DeleteItem(TextLineItem* item) {
  // The records have no virtual destructor, so a character must not be deleted through its
  // TextLineItem head.
  switch (item->kind) {
    case kTextItemChar:
      delete static_cast<TextCharItem*>(item);
      break;
    case kTextItemLinkChar:
      delete static_cast<TextLinkCharItem*>(item);
      break;
    case kTextItemMarker:
      delete item;
      break;
    default:
      break;
  }
}

// Must duplicate the same kinds that IsOwnedKind names: an owned item shared by two lines would be
// freed twice.
TextLineItem* CopyItem(TextLineItem* item) {
  switch (item->kind) {
    case kTextItemChar:
      return new TextCharItem(*static_cast<TextCharItem*>(item));
    case kTextItemLinkChar:
      return new TextLinkCharItem(*static_cast<TextLinkCharItem*>(item));
    case kTextItemMarker:
      return new TextLineItem(*item);
    default:
      return item;  // shared
  }
}

}  // namespace

CTextLine::CTextLine(int lineHeight) : m_nLineHeight(lineHeight) {}

CTextLine::CTextLine(const CTextLine& other) { Assign(other); }

CTextLine& CTextLine::operator=(const CTextLine& other) {
  Assign(other);
  return *this;
}

CTextLine::~CTextLine() { FreeItems(); }

void CTextLine::Assign(const CTextLine& other) {
  // Without this check, self-assignment would free the items it is about to copy.
  if (&other == this) return;
  m_nMaxWidth = other.m_nMaxWidth;
  m_nUsedWidth = other.m_nUsedWidth;
  m_nLineHeight = other.m_nLineHeight;
  m_nWrapped = other.m_nWrapped;
  m_text = other.m_text;
  m_nAlignOffset = other.m_nAlignOffset;
  std::copy(std::begin(other.m_margins), std::end(other.m_margins), m_margins);
  FreeItems();
  m_items.reserve(other.m_items.size());
  for (TextLineItem* item : other.m_items) m_items.push_back(CopyItem(item));
}

TextLineItem* CTextLine::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return m_items[static_cast<std::size_t>(index)];
}

void CTextLine::ShiftItems(int dx) {
  for (TextLineItem* item : m_items) {
    item->left += dx;
    item->right += dx;
  }
}

BOOL CTextLine::AppendItem(TextLineItem* item, int index) {
  // The shift is undone even if the item is then refused, so the line needs aligning again after
  // an append.
  ShiftItems(-m_nAlignOffset);
  m_nAlignOffset = 0;
  if (item == nullptr) return 0;
  const bool valid = index == -1 || (index >= 0 && index < GetItemCount());
  if (!valid) return 0;
  item->left = 0;
  item->top = 0;
  // Items go only at the end.
  if (index != -1) return 0;
  const int width = item->right;
  const int height = item->bottom;
  // Touching the limit counts as too wide: with a maximum of 100 and 90 used, a width of 10 is
  // refused, while 9 lands at 90 to 99.
  if (m_nUsedWidth + width >= m_nMaxWidth) return 0;
  // The first item sets the height; a refused one leaves the height the line was built with.
  if (m_items.empty()) m_nLineHeight = 0;
  item->left = m_nUsedWidth;
  item->right = m_nUsedWidth + width;
  m_nUsedWidth += width;
  if (height > m_nLineHeight) {
    const int growth = height - m_nLineHeight;
    for (TextLineItem* placed : m_items) {
      placed->top += growth;
      placed->bottom += growth;
    }
    m_nLineHeight = height;
  }
  item->top = m_nLineHeight - height;
  item->bottom = m_nLineHeight;
  m_items.push_back(item);
  if (item->kind == kTextItemChar || item->kind == kTextItemLinkChar)
    m_text.push_back(static_cast<TextCharItem*>(item)->character);
  return 1;
}

void CTextLine::SetAlignment(int mode) {
  if (mode < 0 || mode > 8) return;
  if (mode <= 2) {
    ShiftItems(-m_nAlignOffset);
    m_nAlignOffset = 0;
    return;
  }
  // With a maximum of 100 and 40 used, centre wants 30 and right 60; going from one to the other
  // shifts by the missing 30 only.
  const int wanted = mode <= 5 ? (m_nMaxWidth - m_nUsedWidth) / 2 : m_nMaxWidth - m_nUsedWidth;
  ShiftItems(wanted - m_nAlignOffset);
  m_nAlignOffset = wanted;
}

void CTextLine::FreeItems() {
  for (TextLineItem* item : m_items) {
    if (IsOwnedKind(item->kind)) DeleteItem(item);
  }
  m_items.clear();
}

void CTextLine::Clear() {
  FreeItems();
  m_text.clear();
  std::vector<TextLineItem*>().swap(m_items);
}

void CTextLine::SetMaxWidth(int width) { m_nMaxWidth = width - m_margins[2]; }

void CTextLine::SetMargins(int left, int top, int right, int bottom) {
  m_margins[0] = left;
  m_margins[1] = top;
  m_margins[2] = right;
  m_margins[3] = bottom;
  m_nUsedWidth = left;
  if (m_nMaxWidth > 0) m_nMaxWidth -= right;
}

int CTextLine::GetExtent() const { return m_nAlignOffset < 1 ? m_nUsedWidth + m_margins[2] : m_nMaxWidth; }

}  // namespace Orvic
