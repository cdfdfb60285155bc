/*
 * Keeps a hand of cards as suit, rank and selection, and turns the list into positions and an
 * overall size for the layer. Setters and loaded properties change the layout fields and mark the
 * layout dirty; UpdateLayout then does the work once, through LayoutRows or LayoutColumns, and
 * reports the new bounds. Positions, own spacings and mix effects are keyed by card index, not by
 * card, so they stay with the slot when its card changes. Readers such as GetCardRect use the
 * positions of the last layout and do not start a new one.
 */
#include "controls/games/cards/CardHandLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "runtime/io/LayoutNumbers.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScene.h"
#include "orvic/IUIProperty.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/SharedLog.h"
#include "scene/frames/ImageElementKeys.h"

namespace Orvic {
namespace {

// trunc(value * factor), held inside the int range.
int ScaledDistance(int value, float factor) {
  // The product is rounded toward zero, so 15 by 1.5 gives 22 and -15 gives -22. It is clamped
  // while still a double, because casting a double outside the int range is undefined.
  const double scaled = std::trunc(static_cast<double>(value) * static_cast<double>(factor));
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(scaled, kLowest, kHighest));
}

}  // namespace

// Suits 1 to 4 take 13 frames each: suit 2 with rank 1 gives 13, suit 4 with rank 13 gives 51. A
// pair that fits no case gives 0, the same frame as suit 1 with rank 1.
int CardFrameIndex(int suit, int rank) {
  if (suit >= 1 && suit <= 4 && rank >= 1 && rank <= 13) return (suit - 1) * 13 + (rank - 1);
  if (suit == 0 && rank == 14) return 52;
  if (suit == 0 && rank == 15) return 53;
  if (suit == 0 && rank == 0) return kLastCardFrame;
  return 0;
}

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

SpecialCardLayer::SpecialCardLayer() {
  PrepareImage(m_cardImage.Get());
  PrepareImage(m_specialStrip.Get());
  PrepareImage(m_specialImage.Get());
  ApplyFillColor(m_specialOverlay.Get(), kDefaultSpecialColor);
  ApplyFillColor(m_markOverlay.Get(), kDefaultMarkColor);
  if (m_specialOverlay) m_specialOverlay->SetAlpha(kSpecialOverlayAlpha);
  // This overlay gets only its alpha here; LoadFromPropertySet gives it a colour when
  // kPropColorSelected is present.
  if (m_selectedOverlay) m_selectedOverlay->SetAlpha(kSelectedOverlayAlpha);
  if (m_markOverlay) m_markOverlay->SetAlpha(kMarkOverlayAlpha);
  m_pStore.reset(new SpecialCardStore());
  if (!m_pStore) LogToSharedLogger(kSpecialCardCreateFailed, kCardsLogLevel);
}

SpecialCardLayer::~SpecialCardLayer() = default;

void SpecialCardLayer::PrepareImage(IAnimatedElement* element) {
  if (element != nullptr) element->DisablePlay();
}

// With the store gone, SetSpecialCards and SetSpecialImage2CardIndex answer 0 and change nothing.
void SpecialCardLayer::Uninit() {
  m_positions.clear();
  m_spacings.clear();
  m_pStore.reset();
}

void SpecialCardLayer::OnAttached() { AttachParts({m_cardImage.Get(), m_specialStrip.Get(), m_specialImage.Get()}); }

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void SpecialCardLayer::LoadInto(IAnimatedElement* element, const wchar_t* path) {
  if (element != nullptr && path != nullptr) element->LoadImage(path);
}

// A property that is absent leaves its field or element as it was, so a partial set can be loaded
// over earlier values.
void SpecialCardLayer::LoadFromPropertySet(IPropertySet* set) {
  if (set == nullptr) return;
  std::wstring text;
  // The two images are read apart, and the null passed for the other one makes LoadInto leave that
  // element alone.
  if (ReadLimitedString(set, kPropCardImage, kCardImagePathChars, &text)) SetCardImages(text.c_str(), nullptr);
  if (ReadLimitedString(set, kPropCardImageSpecial, kCardImagePathChars, &text)) SetCardImages(nullptr, text.c_str());
  if (set->HasDWord(kPropSpecialColor) != 0)
    ApplyFillColor(m_specialOverlay.Get(), static_cast<DWORD>(set->GetDWord(kPropSpecialColor, 0)));
  if (set->HasDWord(kPropColorSelected) != 0)
    ApplyFillColor(m_selectedOverlay.Get(), static_cast<DWORD>(set->GetDWord(kPropColorSelected, 0)));
  if (m_pStore && ReadLimitedString(set, kPropSpecialImage, kCardImagePathChars, &text) && m_specialImage) {
    // Once loaded, the image keeps its natural size as its fixed draw size.
    if (m_specialImage->LoadImage(text.c_str()) != 0)
      m_specialImage->SetDrawMode(kPictureDrawStretch, m_specialImage->GetWidth(), m_specialImage->GetHeight());
  }
  if (m_pStore && ReadLimitedString(set, kPropSpecialCards, kSpecialCardsTextChars, &text)) m_pStore->SetSpecialCards(text);
  // Keeps the low 32 bits and stores them as a signed int, so 0xFFFFFFFF ends up as -1.
  const auto readDWord = [&](std::uint32_t id, int* field) {
    if (set->HasDWord(id) == 0) return;
    *field = static_cast<int>(set->GetDWord(id, 0) & 0xFFFFFFFFu);
    m_bDirty = true;
  };
  const auto readInt = [&](std::uint32_t id, int* field) {
    if (set->HasInt(id) == 0) return;
    *field = set->GetInt(id, 0);
    m_bDirty = true;
  };
  readDWord(kPropPopHeight, &m_nPopHeight);
  readDWord(kPropDeltaWidth, &m_nDeltaWidth);
  readInt(kPropCardsOrientation, &m_nOrientation);
  readInt(kPropFoldMode, &m_nFoldMode);
  readDWord(kPropMaxNumOfLine, &m_nMostPerRow);
  readDWord(kPropDeltaOfLine, &m_nLineDistance);
  readDWord(kPropMaxNumOfColumn, &m_nMostPerColumn);
  readDWord(kPropDeltaOfColumn, &m_nColumnDistance);
  // This is the width at which LayoutRows breaks a row, not the layer's own width, which
  // UpdateLayout computes.
  readInt(kPropWidth, &m_nRowWidth);
  // The reads above only mark the layout dirty, so one pass here covers all of them.
  UpdateLayout();
}

// ---------------------------------------------------------------------------------------
// ICardSet
// ---------------------------------------------------------------------------------------

void SpecialCardLayer::SetCardImages(const wchar_t* cardImage, const wchar_t* specialStrip) {
  LoadInto(m_cardImage.Get(), cardImage);
  LoadInto(m_specialStrip.Get(), specialStrip);
  // The card image's size enters the layer's bounds, so a new image needs a new layout.
  m_bDirty = true;
}

void SpecialCardLayer::SetPopHeight(int height) {
  m_nPopHeight = height;
  m_bDirty = true;
}

void SpecialCardLayer::SetDeltaWidth(int width) {
  m_nDeltaWidth = width;
  m_bDirty = true;
}

void SpecialCardLayer::SetOrientation(int orientation) {
  m_nOrientation = orientation;
  m_bDirty = true;
}

void SpecialCardLayer::SetFoldMode(int mode) {
  m_nFoldMode = mode;
  m_bDirty = true;
}

// An own distance replaces the default one between this card and the next. Unlike the setters
// above, this one lays out at once.
void SpecialCardLayer::SetCardSpacing(int index, int distance) {
  m_spacings[index] = distance;
  m_bDirty = true;
  UpdateLayout();
}

// Index -1 drops all own spacings; an index without an entry changes nothing.
void SpecialCardLayer::RemoveCardSpacing(int index) {
  if (index == -1)
    m_spacings.clear();
  else
    m_spacings.erase(index);
}

void SpecialCardLayer::SetCards(const CardRecord* cards, int count) {
  // A null list empties the hand, whatever the count says.
  if (cards == nullptr) count = 0;
  // A count outside 0 to kMaxCards leaves the old hand as it was.
  if (count < 0 || count > kMaxCards) return;
  for (int i = 0; i < count; ++i) {
    m_cards[i].suit = cards[i].suit;
    m_cards[i].rank = cards[i].rank;
    // New cards start unselected; the selection in the caller's records is not taken over.
    m_cards[i].selected = 0;
  }
  m_nCount = count;
  m_bDirty = true;
  UpdateLayout();
  // UpdateLayout has just cleared the mark; setting it again makes the next call lay out once
  // more.
  m_bDirty = true;
}

// Restarts the cursor that GetNextSelected advances. The layer has a single cursor, so two
// enumerations cannot run side by side.
int SpecialCardLayer::GetFirstSelected() {
  m_nCursor = 0;
  return GetNextSelected();
}

int SpecialCardLayer::GetNextSelected() {
  while (m_nCursor < m_nCount) {
    // The cursor moves past the card before the test, so the next call goes on behind the card
    // returned.
    const int index = m_nCursor++;
    if (m_cards[index].selected == 1) return index;
  }
  return -1;
}

void SpecialCardLayer::SetCardSelected(int index, int flag) {
  // Fold mode 0 blocks selection changes here and in ToggleCardSelected.
  if (m_nFoldMode == 0 || index < 0 || index >= m_nCount) return;
  m_cards[index].selected = static_cast<std::uint8_t>(flag & 0xFF);
}

// ---------------------------------------------------------------------------------------
// The layer's own operations
// ---------------------------------------------------------------------------------------

int SpecialCardLayer::ToggleCardSelected(int index) {
  if (m_nFoldMode == 0 || index < 0 || index >= m_nCount) return 0;
  m_cards[index].selected = m_cards[index].selected == 0 ? 1 : 0;
  return 1;
}

void SpecialCardLayer::SetCardMixEffect(int index, int mode, int parameter) {
  // The limit is the array's size, not the current count, so an effect can be set before its card
  // exists.
  if (index < 0 || index >= kMaxCards) return;
  m_mixEffects[index] = MixEffect{mode, parameter};
}

// Gives the position without the pop height, whereas CardRect moves an unselected card down by it.
void SpecialCardLayer::GetCardRect(int index, RECT* out) {
  if (out == nullptr) return;
  // An index never laid out gets (0, 0), kept from now on.
  const POINT position = m_positions[index];
  const SIZE size = CardSize();
  *out = RECT{position.x, position.y, position.x + size.cx, position.y + size.cy};
}

// Only suit and rank change. The selection stays, and no layout is needed because positions do not
// depend on the card's value.
int SpecialCardLayer::SetCardValue(int index, const CardValue* card) {
  if (card == nullptr || index < 0 || index >= m_nCount) return 0;
  m_cards[index].suit = card->suit;
  m_cards[index].rank = card->rank;
  return 1;
}

int SpecialCardLayer::SetSpecialImagePos(int x, int y) {
  if (!HasCardImage()) return 0;
  IVisualElement* card = m_cardImage->GetElement();
  // The offset must lie inside the card image: with a width of 80, x may be 0 to 79.
  if (x < 0 || x >= card->GetWidth() || y < 0 || y >= card->GetHeight()) return 0;
  m_ptSpecialOffset = POINT{x, y};
  m_trace.Trace(kSpecialImagePosFormat, x, y);
  return 1;
}

int SpecialCardLayer::SetSpecialCards(const wchar_t* text) {
  if (!m_pStore || text == nullptr) return 0;
  m_pStore->SetSpecialCards(text);
  return 1;
}

int SpecialCardLayer::SetSpecialImage2CardIndex(const int* indexes, int count) {
  if (!m_pStore || indexes == nullptr || count < 1) return 0;
  m_pStore->SetImageIndexes(indexes, count);
  return 1;
}

// Counts the whole hand against one row's limit, and answers 0 in column layout.
int SpecialCardLayer::HasRoomInLine() { return m_nOrientation != 0 && m_nCount < m_nMostPerRow ? 1 : 0; }

void SpecialCardLayer::SetSelectColor(DWORD color) { ApplyFillColor(m_markOverlay.Get(), color); }

int SpecialCardLayer::Scale(float factor) {
  // Not above 0, not a number or not finite: nothing changes.
  if (!(factor > 0.0f) || !std::isfinite(factor)) return 0;
  // Each call truncates again, so scaling down and back up can lose units: 15 by 0.5 gives 7, and
  // 7 by 2 gives 14.
  m_nDeltaWidth = ScaledDistance(m_nDeltaWidth, factor);
  m_nPopHeight = ScaledDistance(m_nPopHeight, factor);
  m_nLineDistance = ScaledDistance(m_nLineDistance, factor);
  m_nColumnDistance = ScaledDistance(m_nColumnDistance, factor);
  for (IAnimatedElement* element : {m_cardImage.Get(), m_specialStrip.Get(), m_specialImage.Get()}) {
    if (element == nullptr) continue;
    element->Scale(factor);
    InvalidateElement(element->GetElement());
  }
  m_bDirty = true;
  UpdateLayout();
  return 0;
}

// ---------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------

SIZE SpecialCardLayer::CardSize() const {
  if (!HasCardImage()) return SIZE{};
  int size[2] = {};
  m_cardImage->GetDrawSize(size);
  return SIZE{size[0], size[1]};
}

POINT SpecialCardLayer::PositionOf(int index) const {
  const POINT* position = FindPosition(index);
  return position != nullptr ? *position : POINT{};
}

// Looks up without inserting, unlike the map's operator[], so asking for an unknown index leaves
// the map unchanged.
const POINT* SpecialCardLayer::FindPosition(int index) const {
  const auto found = m_positions.find(index);
  return found != m_positions.end() ? &found->second : nullptr;
}

RECT SpecialCardLayer::CardRect(int index, SIZE size) const {
  const POINT position = PositionOf(index);
  // Selected cards stand at the laid-out position and the others hang below it. With a pop height
  // of 20 and position y 0, the top is 0 when selected and 20 when not.
  const int pop = m_cards[index].selected != 0 ? 0 : m_nPopHeight;
  return RECT{position.x, position.y + pop, position.x + size.cx, position.y + pop + size.cy};
}

int SpecialCardLayer::GetCardAdvance(int index) const {
  // The last card has no follower, so it gets the fixed value even if a spacing is stored for it.
  if (index < 0 || index >= m_nCount - 1) return kNoCardAdvance;
  const auto found = m_spacings.find(index);
  return found != m_spacings.end() ? found->second : m_nDeltaWidth;
}

// Each card is placed before the break is tested, so a row holds at least one card. With a limit
// of 3, card 3 starts the second row at x 0. With distance 20 and row width 100, a row takes cards
// at 0, 20, 40, 60 and 80, since the next start of 100 plus 20 passes 100. Only orientation 1
// breaks rows; other nonzero values give one long row.
void SpecialCardLayer::LayoutRows() {
  int run = 0;
  int rowOffset = 0;
  int inRow = 1;
  for (int i = 0; i < m_nCount; ++i) {
    m_positions[i] = POINT{run, rowOffset};
    run = SaturatedAdd(run, GetCardAdvance(i));
    // The test looks at the next card's start plus one default distance, not at card widths.
    if (m_nOrientation == 1 && (inRow == m_nMostPerRow || SaturatedAdd(m_nDeltaWidth, run) > m_nRowWidth)) {
      rowOffset = SaturatedAdd(rowOffset, m_nLineDistance);
      run = 0;
      // The increment below brings this to 1, the count the next row's first card needs.
      inRow = 0;
    }
    ++inRow;
  }
}

void SpecialCardLayer::LayoutColumns() {
  int run = 0;
  int columnOffset = 0;
  int inColumn = 1;
  for (int i = 0; i < m_nCount; ++i) {
    m_positions[i] = POINT{columnOffset, run};
    run = SaturatedAdd(run, GetCardAdvance(i));
    // Columns break by count alone, with no height limit. A limit of 0 or less never matches,
    // because the count here is at least 1, so all cards share one column.
    if (inColumn == m_nMostPerColumn) {
      columnOffset = SaturatedAdd(columnOffset, m_nColumnDistance);
      run = 0;
      inColumn = 0;
    }
    ++inColumn;
  }
}

void SpecialCardLayer::UpdateLayout() {
  if (!m_bDirty) return;
  // Cleared before the work, so a nested call during this pass returns at once.
  m_bDirty = false;
  if (m_nOrientation != 0)
    LayoutRows();
  else
    LayoutColumns();
  const SIZE size = CardSize();
  RECT bounds{};
  for (int i = 0; i < m_nCount; ++i) {
    const POINT position = PositionOf(i);
    const RECT card{position.x, position.y, position.x + size.cx, position.y + size.cy};
    RECT joined{};
    plat::UnionRect(&joined, &bounds, &card);
    bounds = joined;
  }
  // Unselected cards are drawn lower by the pop height, which the card rectangles above leave out.
  bounds.bottom = SaturatedAdd(bounds.bottom, m_nPopHeight);
  // The size is measured from the layer's origin and is at least 1 by 1, even for an empty hand.
  m_nWidth = std::max<int>(bounds.right, 1);
  m_nHeight = std::max<int>(bounds.bottom, 1);
  // Comes last, once the new width and height are stored.
  ReportBounds();
}

}  // namespace Orvic
