/*
 * Loads the layer's look and cards from a property set, parses the "Content" text and checks what
 * the setters are given. LoadFromPropertySet reads the mode, spacing and layout size first,
 * because ParseContent chooses its format by m_nMode and the discard columns are counted from the
 * layout width. ParseContent empties the layer with ClearData and passes the parsed cards on to
 * SetCardsCount, AppendColumn or ApendData. Setters that refuse a value log it, return 0 and leave
 * the old value in place. After a change that affects the layout, size comes first, then column
 * positions, then the selection border.
 */
#include "controls/games/card_column/CardColumnLayer.h"

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/LayoutPropertyReads.h"
#include "orvic/IPropertySet.h"
#include "runtime/io/TextScan.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------

CardColumnLayer::CardColumnLayer() {
  // The images never play their own frames: the layer picks the frame of every card it draws.
  for (IAnimatedElement* image : {m_cardImage.Get(), m_dragImage.Get()}) {
    if (image != nullptr) image->DisablePlay();
  }
  // Both tints start with the same colour and opacity; the property set can later recolour each
  // one separately.
  for (IColorFill* overlay : {static_cast<IColorFill*>(m_chiOverlay.Get()), static_cast<IColorFill*>(m_huOverlay.Get())}) {
    ApplyFillColor(overlay, kDefaultChiHuColor);
    if (overlay != nullptr) overlay->SetAlpha(kChiHuOverlayAlpha);
  }
  ApplyFillColor(m_lockedOverlay.Get(), kLockedOverlayColor);
  if (m_lockedOverlay) m_lockedOverlay->SetAlpha(kLockedOverlayAlpha);
  // The border stays hidden until a selection gives it a place.
  if (m_selectionBorder) {
    m_selectionBorder->SetBorderColor(kDefaultSelBorderColor);
    m_selectionBorder->SetVisible(0);
  }
}

// A sub-element added to the class must be listed here too, or it is never attached.
void CardColumnLayer::OnAttached() {
  AttachParts({m_cardImage.Get(), m_dragImage.Get(), m_chiOverlay.Get(), m_huOverlay.Get(), m_lockedOverlay.Get(),
               m_selectionBorder.Get()});
}

// Without an image the size is 0 x 0, and RecomputeQuitColumns then counts no columns at all.
SIZE CardColumnLayer::CardSize() const {
  if (!m_cardImage) return SIZE{};
  return SIZE{m_cardImage->GetWidth(), m_cardImage->GetHeight()};
}

SIZE CardColumnLayer::CardDrawSize() const {
  if (!m_cardImage) return SIZE{};
  int size[2] = {};
  m_cardImage->GetDrawSize(size);
  return SIZE{size[0], size[1]};
}

// The format must take exactly one int. Texts without a placeholder, such as kSetCardsCountFailed,
// go straight to the logger instead.
void CardColumnLayer::LogRefusal(const wchar_t* format, int value) {
  wchar_t line[128] = {};
  std::swprintf(line, std::size(line), format, value);
  LogToSharedLogger(line, kCardColumnLogLevel);
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

int CardColumnLayer::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return 0;
  // Taken as they come: a value outside its enumeration never indexes a table, and the steps
  // without a rule for it leave sizes and positions as they were.
  ReadIntEntry(set, kPropColumnMode, &m_nMode);
  ReadIntEntry(set, kPropColumnFoldDir, &m_nFoldDir);
  ReadIntEntry(set, kPropColumnAlign, &m_nAlign);
  ReadLayoutPlace(set, kPropColumnFoldDelta, &m_nFoldDelta);
  ReadLayoutPlace(set, kPropColumnColDelta, &m_nColDelta);
  ReadIntEntry(set, kPropColumnSelectMode, &m_nSelectMode);
  // The layout width has to be known before "Content" is parsed, since ClearData counts the Quit
  // columns from it.
  ReadLayoutPlace(set, kPropWidth, &m_nLayoutWidth);
  ReadLayoutPlace(set, kPropHeight, &m_nLayoutHeight);
  std::wstring text;
  // The card image before the cards: the discard area's columns depend on the card width, so
  // a "Content" that comes with the image in one set is dealt into columns that exist.
  if (ReadLimitedString(set, kPropColumnCardImage, kColumnImagePathChars, &text) && m_cardImage &&
      m_cardImage->LoadImage(text.c_str()) != 0) {
    OnCardImageLoaded();
  }
  // Runs after the mode is read: the same text is a number in Fold, groups in Give and a flat list
  // in Hand and Quit.
  if (ReadLimitedString(set, kPropColumnContent, kColumnContentChars, &text)) ParseContent(text);
  ReadIntEntry(set, kPropColumnLie, &m_bLie);
  ReadLayoutPlace(set, kPropColumnPopHeight, &m_nPopHeight);
  // Tested for presence first, so a set without the colour keeps the current tint instead of
  // falling to the default of 0.
  if (set->HasDWord(kPropColumnAlphaColorChi) != 0)
    ApplyFillColor(m_chiOverlay.Get(), static_cast<DWORD>(set->GetDWord(kPropColumnAlphaColorChi, 0)));
  if (set->HasDWord(kPropColumnAlphaColorHu) != 0)
    ApplyFillColor(m_huOverlay.Get(), static_cast<DWORD>(set->GetDWord(kPropColumnAlphaColorHu, 0)));
  if (ReadLimitedString(set, kPropColumnDragImage, kColumnImagePathChars, &text) && m_dragImage)
    m_dragImage->LoadImage(text.c_str());
  if (set->HasDWord(kPropColumnSelBorderColor) != 0) {
    UpdateSelectionBorder();
    // The colour reaches the border through a temporary set that holds only this one key, because
    // the border reads its own kPropBorderColor and not the layer's key.
    CPropertySetHolder border;
    if (border && m_selectionBorder) {
      border->SetDWord(kPropBorderColor, static_cast<DWORD>(set->GetDWord(kPropColumnSelBorderColor, 0)));
      m_selectionBorder->LoadFromPropertySet(border.Get());
    }
  }
  UpdateSize();
  // Runs even when no image came with the set, because a new width or column gap alone can change
  // how many columns fit. Positions follow it, since it may replace the columns.
  RecomputeQuitColumns();
  UpdateColumnPositions();
  UpdateSelectionBorder();
  return 1;
}

void CardColumnLayer::OnCardImageLoaded() {
  UpdateSize();
  RecomputeQuitColumns();
  UpdateColumnPositions();
  UpdateSelectionBorder();
}

// Replaces all cards by those in the text. An empty text returns before ClearData, so it leaves
// the present cards alone.
void CardColumnLayer::ParseContent(const std::wstring& text) {
  if (text.empty()) return;
  ClearData();
  if (m_nMode == kCardColumnModeFold) {
    SetCardsCount(ParseDecimalInt32(text));
  } else if (m_nMode == kCardColumnModeGive) {
    ParseGroups(text);
  } else if (m_nMode == kCardColumnModeHand || m_nMode == kCardColumnModeQuit) {
    // Splits at commas: "1,1,5" gives three records with state 0. A trailing comma adds one more
    // record, parsed from an empty piece. Reading stops after kColumnContentValues pieces and the
    // rest of the text is ignored.
    CardColumnRecord cards[kColumnContentValues] = {};
    int count = 0;
    std::size_t start = 0;
    while (count < kColumnContentValues) {
      const std::size_t comma = text.find(L',', start);
      const std::wstring_view piece = std::wstring_view(text).substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
      cards[count++].value = static_cast<std::int8_t>(ParseDecimalInt32(piece));
      if (comma == std::wstring::npos) break;
      start = comma + 1;
    }
    ApendData(cards, count);
  }
  if (GetHost() != nullptr) GetHost()->InvalidateElement(this);
}

// Each group must be closed by a semicolon: "1,2.1;5,5;" gives two columns, while text after the
// last semicolon is dropped. An empty group reaches AppendColumn with count 0 and is refused
// there.
void CardColumnLayer::ParseGroups(const std::wstring& text) {
  std::size_t start = 0;
  for (std::size_t end = text.find(L';'); end != std::wstring::npos; start = end + 1, end = text.find(L';', start)) {
    const std::wstring_view group = std::wstring_view(text).substr(start, end - start);
    CardColumnRecord cards[kCardsPerColumn] = {};
    int count = 0;
    std::size_t at = 0;
    while (!group.empty()) {
      const std::size_t comma = group.find(L',', at);
      const std::wstring_view card = group.substr(at, comma == std::wstring_view::npos ? std::wstring_view::npos : comma - at);
      // A fifth card and beyond is counted but not stored: the group is then refused whole.
      if (count < kCardsPerColumn) {
        // The value is parsed from the whole piece, including any dot, so this relies on the
        // parser stopping there. The digits after the dot become the state: "7.2" gives state 2.
        cards[count].value = static_cast<std::int8_t>(ParseDecimalInt32(card));
        const std::size_t dot = card.find(L'.');
        if (dot != std::wstring_view::npos) cards[count].state = static_cast<std::uint8_t>(ParseDecimalInt32(card.substr(dot + 1)));
      }
      ++count;
      if (comma == std::wstring_view::npos) break;
      at = comma + 1;
    }
    AppendColumn(cards, count);
  }
}

// ---------------------------------------------------------------------------------------
// Setters
// ---------------------------------------------------------------------------------------

int CardColumnLayer::SetCardsCount(int count) {
  // Only Fold keeps a bare number of cards; in the other modes the total follows from the cards
  // themselves.
  if (m_nMode != kCardColumnModeFold || count < 0) {
    LogToSharedLogger(kSetCardsCountFailed, kCardColumnLogLevel);
    return 0;
  }
  m_nTotalCards = count;
  UpdateSize();
  return 1;
}

// Empties cards, counts, hover and drag but keeps the settings such as mode, fold and alignment.
// It asks for no redraw; ParseContent does that once the new cards are in.
void CardColumnLayer::ClearData() {
  m_nColMouseHover = -1;
  m_nItemMouseHover = -1;
  m_nDragColumn = -1;
  m_nDragItem = -1;
  m_nDragValue = -1;
  m_bDragActive = 0;
  m_nWidth = 0;
  m_nHeight = 0;
  m_nTotalCards = 0;
  // Zeroed so that the recount at the end sees a change. With the old number still here,
  // RecomputeQuitColumns would return early and leave the discard area without columns.
  m_nMaxColCountQuit = 0;
  std::fill(std::begin(m_valueCounts), std::end(m_valueCounts), 0);
  m_cardsToAdd.clear();
  m_cardsToRemove.clear();
  m_columns.clear();
  if (m_selectionBorder) m_selectionBorder->SetVisible(0);
  // A negative border position also tells EndDrag that no insertion marker is placed.
  m_nBorderX = kNoColumnPos;
  m_nBorderY = kNoColumnPos;
  if (m_nMode == kCardColumnModeQuit) RecomputeQuitColumns();
}

int CardColumnLayer::SetMode(int mode) {
  if (mode < kCardColumnModeHand || mode > kCardColumnModeFold) {
    LogRefusal(kSetModeFailedFormat, mode);
    return 0;
  }
  m_nMode = mode;
  return 1;
}

int CardColumnLayer::SetFoldDir(int direction) {
  if (direction < kCardFoldLeft || direction > kCardFoldBottom) {
    LogRefusal(kSetFoldDirFailedFormat, direction);
    return 0;
  }
  m_nFoldDir = direction;
  UpdateSize();
  UpdateColumnPositions();
  return 1;
}

int CardColumnLayer::SetFoldDelta(int pixels) {
  if (pixels < 0) {
    LogRefusal(kSetFoldDeltaFailedFormat, pixels);
    return 0;
  }
  m_nFoldDelta = pixels;
  UpdateSize();
  UpdateColumnPositions();
  return 1;
}

int CardColumnLayer::SetSelMode(int mode) {
  if (mode < kCardSelectOneCard || mode > kCardSelectInsertMarker) {
    LogRefusal(kSetSelModeFailedFormat, mode);
    return 0;
  }
  m_nSelectMode = mode;
  UpdateSelectionBorder();
  return 1;
}

int CardColumnLayer::SetAlignMode(std::uint32_t align) {
  // One comparison covers both ends: a negative number passed in arrives as a huge unsigned one,
  // -1 as 4294967295, and is refused.
  if (align >= static_cast<std::uint32_t>(kCardAlignCount)) {
    LogRefusal(kSetAlignModeFailedFormat, static_cast<int>(align));
    return 0;
  }
  m_nAlign = static_cast<int>(align);
  UpdateColumnPositions();
  return 1;
}

int CardColumnLayer::SetCardsImage(const wchar_t* path) {
  // A null path never reaches the image and counts as a failed load. The layout is only refreshed
  // after a successful load.
  const int loaded = m_cardImage && path != nullptr ? m_cardImage->LoadImage(path) : 0;
  if (loaded != 0)
    OnCardImageLoaded();
  else
    LogToSharedLogger(kSetCardsImageFailed, kCardColumnLogLevel);
  return loaded;
}

void CardColumnLayer::GetColumnPos(int column, POINT* out) {
  // For an index without a column, out is left untouched, so the caller must preset it.
  if (out == nullptr || !IsColumn(column) || column >= kMaxCardColumns) return;
  out->x = m_columns[static_cast<std::size_t>(column)].x;
  out->y = m_columns[static_cast<std::size_t>(column)].y;
}

// The buffer needs room for kCardsPerColumn records, as no size is passed. The return value is the
// number written, 0 outside Hand mode.
int CardColumnLayer::GetColumnCards(int column, CardColumnRecord* buffer) {
  if (m_nMode != kCardColumnModeHand || buffer == nullptr || !IsColumn(column)) return 0;
  const CardColumn& source = m_columns[static_cast<std::size_t>(column)];
  std::copy(source.cards, source.cards + source.count, buffer);
  return source.count;
}

int CardColumnLayer::IsColumnLocked(int column) {
  // An index without a column reads as locked.
  return IsColumn(column) ? m_columns[static_cast<std::size_t>(column)].locked : 1;
}

}  // namespace Orvic
