// SpecialCardStore: what the special-card layer keeps about its special cards: the cards drawn
// with the special colour (by value) and the card indexes (places in the hand) that also show
// the special image. It writes its two trace lines through a channel of its own (id 1).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "orvic/ICards.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class SpecialCardStore final : public ModuleAllocated {
 public:
  SpecialCardStore();

  // Empties the special cards and takes them from the text, one trace line per card.
  void SetSpecialCards(std::wstring_view text);
  // The image indexes become the given ones, one trace line per index.
  void SetImageIndexes(const int* indexes, int count);

  // Whether the card (by suit and rank) is special.
  bool IsSpecial(const CardRecord& card) const;
  // Whether the card index shows the special image.
  bool ShowsImage(int index) const;

  const std::vector<CardValue, ModuleStdAllocator<CardValue>>& GetSpecialCards() const { return m_cards; }
  const std::vector<int, ModuleStdAllocator<int>>& GetImageIndexes() const { return m_imageIndexes; }

 private:
  TraceContext m_trace;
  std::vector<CardValue, ModuleStdAllocator<CardValue>> m_cards;
  std::vector<int, ModuleStdAllocator<int>> m_imageIndexes;
};

}  // namespace Orvic
