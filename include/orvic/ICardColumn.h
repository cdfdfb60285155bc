// The card column (component 1354, interface ICardColumn) and its drawing layer (component
// 1356) share the card record in which cards are handed in and out: arrays of these 3-byte
// records, packed one after the other. A card's value selects the frame of the card image
// (frame 0 is the back); values 0 to 20 are counted by the layer, and value mod 10 (0 standing
// for 10) is a card's rank.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kCardColumnCtrlId = 1354;
constexpr std::uint32_t kCardColumnLayerId = 1356;

// One card.
struct CardColumnRecord {
  std::int8_t value = 0;
  // Carried along where whole records are copied, never interpreted.
  std::uint8_t reserved = 0;
  // Groups shown to the table only: 0 plain, 1 face down, 2 and 3 "Chi" tinted, 4 "Hu" tinted.
  std::uint8_t state = 0;
};
static_assert(sizeof(CardColumnRecord) == 3, "a card record is three bytes");

// The display modes.
constexpr int kCardColumnModeHand = 0;
constexpr int kCardColumnModeQuit = 1;
constexpr int kCardColumnModeGive = 2;
constexpr int kCardColumnModeFold = 3;

// Which card of a column lies in front, and the direction of a pile.
constexpr int kCardFoldLeft = 0;
constexpr int kCardFoldTop = 1;
constexpr int kCardFoldRight = 2;
constexpr int kCardFoldBottom = 3;

// Selection: one card, a whole column, or (the layer's own, while a drag runs) the insertion
// marker between columns.
constexpr int kCardSelectOneCard = 0;
constexpr int kCardSelectWholeColumn = 1;
constexpr int kCardSelectInsertMarker = 2;

// The card column control: the 65 operations of IControl, then these 22. Operations that change
// what the layer shows redraw it before the change and again after it; where the size can
// change, the layer is placed inside the control again by the alignment. Without a layer every
// operation answers 0 (GetColumnPos: (-1, -1)) and changes nothing.
struct ICardColumn : IControl {
  static constexpr std::uint32_t kComponentId = kCardColumnCtrlId;

  // 65. Hand: the hand becomes exactly these cards; Quit: deals them into the discard area. A
  //     drag in progress in a hand is cancelled first; the hover follows the mouse afterwards.
  //     0 for null records, another mode or a full area.
  virtual int ApendData(const CardColumnRecord* cards, int count) = 0;
  // 66. Hand and Give: one more column of 1 to 4 cards, as ApendData around it; 0 when refused.
  virtual int AppendColumn(const CardColumnRecord* cards, int count) = 0;
  // 67. Fold: the pile's size (>= 0); 0 when refused.
  virtual int SetCardsCount(int count) = 0;
  // 68. Removes every card, hover and drag.
  virtual void ClearData() = 0;
  // 69. The display mode (0 Hand, 1 Quit, 2 Give, 3 Fold); 0 when refused (the mode stays).
  virtual int SetMode(int mode) = 0;
  // 70. The display mode.
  virtual int GetMode() = 0;
  // 71. Which card of a column lies in front (0..3); the layer is not placed again; 0 when
  //     refused.
  virtual int SetFoldDir(int direction) = 0;
  // 72. The fold direction.
  virtual int GetFoldDir() = 0;
  // 73. Pixels between successive cards (>= 0); 0 when refused.
  virtual int SetFoldDelta(int pixels) = 0;
  // 74. The fold distance.
  virtual int GetFoldDelta() = 0;
  // 75. The selection mode (0 one card, 1 whole column, 2 the drag's insertion marker); 0 when
  //     refused (the mode stays).
  virtual int SetSelMode(int mode) = 0;
  // 76. The selection mode.
  virtual int GetSelMode() = 0;
  // 77. Where the layer sits inside the control (0 LeftTop .. 8 RightBottom); 0 when refused
  //     (the alignment stays).
  virtual int SetAlignMode(int align) = 0;
  // 78. The alignment.
  virtual int GetAlignMode() = 0;
  // 79. Loads the card image (frame n: the card of value n, frame 0 the back); 0 when it does
  //     not load.
  virtual int SetCardsImage(const wchar_t* path) = 0;
  // 80. Always 0.
  virtual int Reserved1(int a, int b) = 0;
  // 81. A column's top-left corner in layer coordinates; (-1, -1) for a missing column.
  virtual POINT GetColumnPos(int column) = 0;
  // 82. No effect.
  virtual void Reserved2(int a) = 0;
  // 83. No effect.
  virtual void Reserved3(int a) = 0;
  // 84. No effect.
  virtual void Reserved4(int a) = 0;
  // 85. Hand: orders the columns by their last card's value, then (byRank 1) by its rank.
  virtual void SortColumns(int byRank) = 0;
  // 86. Hand: copies a column's cards into buffer (room for four); their number, 0 when
  //     refused.
  virtual int GetColumnCards(int column, CardColumnRecord* buffer) = 0;
};
