// The card list texts of the card hand ("Content") and its special cards ("SpeicalCards"):
// pieces separated by ";" (empty pieces skipped), each read as "[suit,rank]" with numbers of
// at most two characters each, as formatted input reads "[%2d,%2d]": a number that cannot be
// read counts as 0, and so does everything after it.
#pragma once

#include <string_view>

namespace Orvic {

struct CardListPiece {
  int first = 0;
  int second = 0;
};

// Reads the pieces of text into out (at most capacity of them; out may be null for 0) and
// answers how many pieces the text holds, the ones beyond capacity included.
int ParseCardList(std::wstring_view text, CardListPiece* out, int capacity);

// One piece as "[%2d,%2d]" reads it.
CardListPiece ParseCardPiece(std::wstring_view piece);

}  // namespace Orvic
