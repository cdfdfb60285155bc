// The card hand (component 925, interface ICards) and its drawing layer (component 926,
// interface ISpecialCardLayer). Both carry the card interface ICardSet: the hand forwards it to
// its layer and adds the redraw and the placement around the calls. A card is a pair of small
// numbers (suit, rank) that selects a frame of a card image strip:
//   suit 1..4 with rank 1..13: frame (suit - 1) * 13 + rank - 1 (0..51);
//   (0, 14): 52; (0, 15): 53; (0, 0): 54; any other pair: frame 0.
// A hand holds at most kMaxCards cards.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IPropertySet;

constexpr std::uint32_t kCardsCtrlId = 925;
constexpr std::uint32_t kSpecialCardLayerId = 926;

// The most cards a hand holds.
constexpr int kMaxCards = 54;

// One card of a hand as the layer keeps it; SetCards reads suit and rank only.
struct CardRecord {
  std::int8_t suit = 0;
  std::int8_t rank = 0;
  // Non-zero: drawn selected (standing higher); only 1 counts for GetNextSelected.
  std::uint8_t selected = 0;
  // Set while a drag in progress passes over the card.
  std::uint8_t mark = 0;
};
static_assert(sizeof(CardRecord) == 4, "a card record is four bytes");

// The two-byte card value of SetCardValue.
struct CardValue {
  std::int8_t suit = 0;
  std::int8_t rank = 0;
};
static_assert(sizeof(CardValue) == 2, "a card value is two bytes");

// The card operations the hand and its layer share.
struct ICardSet {
  // 1. Loads each non-null path into its strip: the card strip and the strip of the three
  //    cards with suit 0; the layout is recomputed at its next use.
  virtual void SetCardImages(const wchar_t* cardImage, const wchar_t* specialStrip) = 0;
  // 2. How much higher a selected card stands.
  virtual void SetPopHeight(int height) = 0;
  // 3. The default distance between the origins of two neighbouring cards.
  virtual void SetDeltaWidth(int width) = 0;
  // 4. Non-zero: cards in rows; 0: cards in columns.
  virtual void SetOrientation(int orientation) = 0;
  // 5. The orientation; 0 for a hand without a layer.
  virtual int GetOrientation() = 0;
  // 6. Non-zero: drawn first to last, hit testing and selection allowed; 0: drawn last to
  //    first, no hit testing, no selection.
  virtual void SetFoldMode(int mode) = 0;
  // 7. The fold mode; 0 for a hand without a layer.
  virtual int GetFoldMode() = 0;
  // 8. A distance of its own after the card of index; the layout is recomputed.
  virtual void SetCardSpacing(int index, int distance) = 0;
  // 9. Removes the distance of index (-1: every distance); takes effect at the next layout.
  virtual void RemoveCardSpacing(int index) = 0;
  // 10. The hand becomes count cards copied from cards (suit and rank; selection cleared);
  //     null cards count as 0 cards; a count below 0 or above kMaxCards changes nothing.
  virtual void SetCards(const CardRecord* cards, int count) = 0;
  // 11. The number of cards.
  virtual int GetCardCount() = 0;
  // 12. The first selected card's index from the start, -1 when none.
  virtual int GetFirstSelected() = 0;
  // 13. The next selected card's index after the last one answered, -1 when none.
  virtual int GetNextSelected() = 0;
  // 14. Selects (the flag's low byte) a card; ignored in fold mode 0 or out of range.
  virtual void SetCardSelected(int index, int flag) = 0;

 protected:
  ~ICardSet() = default;
};

// The card hand: the 65 operations of IControl, then these 13.
struct ICards : IControl {
  static constexpr std::uint32_t kComponentId = kCardsCtrlId;

  // 65. Writes the top-left corner of the cards in client coordinates; answers out.
  virtual POINT* GetCardsPos(POINT* out) = 0;
  // 66. Writes the size the cards take (empty without a layer); answers out.
  virtual SIZE* GetCardsSize(SIZE* out) = 0;
  // 67. Placement along the main axis: 0 start, 1 centre, 2 end, others keep the position.
  virtual void SetAlignMode(int mode) = 0;
  // 68. The centre of the cards in client coordinates; 9999 in a coordinate: the middle.
  virtual void SetCenter(const POINT* centre) = 0;
  // 69. The colour of the overlay on cards under a drag in progress.
  virtual void SetSelectColor(DWORD color) = 0;
  // 70. The index of the card under a client point, -1 when none.
  virtual int HitTestCard(const POINT* point) = 0;
  // 71. The mix effect (mode, parameter) a card index is drawn with; index 0..53.
  virtual void SetCardMixEffect(std::uint32_t index, int mode, int parameter) = 0;
  // 72. The client rectangle of card index (0..54); an empty one for other indexes.
  virtual void GetCardRect(std::uint32_t index, RECT* out) = 0;
  // 73. Replaces a card's suit and rank; 1 stored, 0 refused.
  virtual int SetCardValue(int index, const CardValue* card) = 0;
  // 74. The special image's offset from a card's corner; 0 when outside the card image.
  virtual int SetSpecialImagePos(int x, int y) = 0;
  // 75. The special cards from a text "[suit,rank];..."; 0 when refused.
  virtual int SetSpecialCards(const wchar_t* text) = 0;
  // 76. The card indexes that show the special image; 0 when refused.
  virtual int SetSpecialImage2CardIndex(const int* indexes, int count) = 0;
  // 77. Scales the control and the cards by factor; 0 (nothing changed) unless factor > 0.
  virtual int Scale(float factor) = 0;
};

// The hand's card interface. The hand offers no query for it: this is the one way.
inline ICardSet* CardSetOf(ICards* cards) { return dynamic_cast<ICardSet*>(cards); }

// The layer: the 25 element operations, then these 14.
struct ISpecialCardLayer : IVisualElement {
  // 26. Reads the hand's card properties from the set; nothing for null.
  virtual void LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. The topmost card whose rectangle holds the layer point, -1 when none or in fold mode 0.
  virtual int HitTestCard(int x, int y) = 0;
  // 28. Flips a card's selection; 1 done, 0 out of range or in fold mode 0.
  virtual int ToggleCardSelected(int index) = 0;
  // 29. Marks the cards a drag rectangle touches (never a single card); the last argument is
  //     not used.
  virtual void PreviewSelectRect(int x1, int y1, int x2, int y2, RECT* unused) = 0;
  // 30. Flips the selection of the cards a drag rectangle touches and clears the marks.
  virtual void SelectRect(int x1, int y1, int x2, int y2) = 0;
  // 31. The mix effect of a card index (0..53); other indexes are ignored.
  virtual void SetCardMixEffect(int index, int mode, int parameter) = 0;
  // 32. The rectangle of a card index without the pop offset, in layer coordinates.
  virtual void GetCardRect(int index, RECT* out) = 0;
  // 33. Replaces a card's suit and rank; 1 stored, 0 refused.
  virtual int SetCardValue(int index, const CardValue* card) = 0;
  // 34. The special image's offset from a card's corner; 0 when outside the card image.
  virtual int SetSpecialImagePos(int x, int y) = 0;
  // 35. The special cards from a text "[suit,rank];..."; 0 without a text or special store.
  virtual int SetSpecialCards(const wchar_t* text) = 0;
  // 36. The card indexes that show the special image; 0 for none or without a special store.
  virtual int SetSpecialImage2CardIndex(const int* indexes, int count) = 0;
  // 37. 1 when the cards lie in rows and one more fits in the row.
  virtual int HasRoomInLine() = 0;
  // 38. The colour of the overlay on cards under a drag in progress.
  virtual void SetSelectColor(DWORD color) = 0;
  // 39. Scales the distances and the images by factor (> 0); always 0.
  virtual int Scale(float factor) = 0;

 protected:
  ~ISpecialCardLayer() = default;
};

// The layer with its component part, as the factory makes it.
struct ISpecialCardLayerComponent : TElementComponent<ISpecialCardLayer> {
  static constexpr std::uint32_t kComponentId = kSpecialCardLayerId;

 protected:
  ~ISpecialCardLayerComponent() = default;
};
