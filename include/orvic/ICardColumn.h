// The card column (component 1354) and its drawing layer (component 1356) share the card record
// in which cards are handed in and out: arrays of these 3-byte records, packed one after the
// other. A card's value selects the frame of the card image (frame 0 is the back); values 0 to
// 20 are counted by the layer, and value mod 10 (0 standing for 10) is a card's rank.
#pragma once

#include <cstdint>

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
