/*
 * Keeps two independent lists that the layer asks about while drawing: card values, matched by
 * suit and rank, and places in the hand, matched by index. Setting either list replaces it whole,
 * and lookups are linear searches.
 */
#include "controls/games/cards/CardMarkStore.h"

#include <algorithm>

#include "controls/games/cards/CardListText.h"
#include "controls/games/cards/CardsKeys.h"

namespace Orvic {

SpecialCardStore::SpecialCardStore() : m_trace(kSpecialCardStoreTraceId) {}

void SpecialCardStore::SetSpecialCards(std::wstring_view text) {
  m_cards.clear();
  // The first pass just counts, so that the buffer has room for each piece when the second pass
  // fills it.
  const int count = ParseCardList(text, nullptr, 0);
  std::vector<CardListPiece, ModuleStdAllocator<CardListPiece>> pieces(static_cast<std::size_t>(count));
  ParseCardList(text, pieces.data(), count);
  for (int i = 0; i < count; ++i) {
    const CardListPiece& piece = pieces[static_cast<std::size_t>(i)];
    // The parser reads at most two characters per number, giving -9 to 99, so the narrowing to
    // eight bits loses nothing.
    m_cards.push_back(CardValue{static_cast<std::int8_t>(piece.first), static_cast<std::int8_t>(piece.second)});
    m_trace.Trace(kSpecialCardsTraceFormat, i, piece.first, piece.second);
  }
}

void SpecialCardStore::SetImageIndexes(const int* indexes, int count) {
  m_imageIndexes.assign(indexes, indexes + count);
  for (int i = 0; i < count; ++i) m_trace.Trace(kSpecialImageIndexTraceFormat, i, indexes[i]);
}

bool SpecialCardStore::IsSpecial(const CardRecord& card) const {
  return std::any_of(m_cards.begin(), m_cards.end(),
                     [&](const CardValue& value) { return value.suit == card.suit && value.rank == card.rank; });
}

bool SpecialCardStore::ShowsImage(int index) const {
  return std::find(m_imageIndexes.begin(), m_imageIndexes.end(), index) != m_imageIndexes.end();
}

}  // namespace Orvic
