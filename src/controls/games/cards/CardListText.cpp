/*
 * Turns a text such as "[1,2];[3,4]" into number pairs and reports no format errors. ParseCardList
 * cuts the text at the semicolons, and ParseCardPiece reads each piece up to the first thing that
 * does not fit.
 */
#include "controls/games/cards/CardListText.h"

#include <cstddef>

#include "runtime/io/TextScan.h"

namespace Orvic {
namespace {

// "%2d": white space skipped, then a sign and digits of at most two characters together;
// false when no digit comes.
bool ScanTwoCharNumber(std::wstring_view text, std::size_t& pos, int& value) {
  while (pos < text.size() && IsCSpace(text[pos])) ++pos;
  int width = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
    negative = text[pos] == L'-';
    ++pos;
    ++width;
  }
  int number = 0;
  int digits = 0;
  // The sign uses up one of the two characters: "-12" reads as -1 and leaves the 2, so a comma
  // expected next is not found.
  while (width < 2 && pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9') {
    number = number * 10 + (text[pos] - L'0');
    ++pos;
    ++width;
    ++digits;
  }
  if (digits == 0) return false;
  value = negative ? -number : number;
  return true;
}

}  // namespace

CardListPiece ParseCardPiece(std::wstring_view piece) {
  CardListPiece read;
  std::size_t pos = 0;
  if (piece.empty() || piece[0] != L'[') return read;
  ++pos;
  if (!ScanTwoCharNumber(piece, pos, read.first)) return read;
  if (pos >= piece.size() || piece[pos] != L',') return read;
  ++pos;
  // The answer can be ignored: on failure second keeps its 0. The closing bracket is not checked.
  ScanTwoCharNumber(piece, pos, read.second);
  return read;
}

int ParseCardList(std::wstring_view text, CardListPiece* out, int capacity) {
  int count = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(L';', start);
    if (end == std::wstring_view::npos) end = text.size();
    if (end > start) {
      if (out != nullptr && count < capacity) out[count] = ParseCardPiece(text.substr(start, end - start));
      // Counted even when not stored, so a first call with a null out gives the size to allocate.
      ++count;
    }
    start = end + 1;
  }
  return count;
}

}  // namespace Orvic
