/*
 * Deals cards into the columns, takes them out, sorts the columns and carries out a drag.
 * ApendData has two meanings: in Hand the list is the complete new hand, reached by adding and
 * deleting the difference, while in Quit the cards are appended row by row. All paths work on
 * m_columns, and m_valueCounts must follow every card that enters or leaves, because the next hand
 * is compared against it. A drag runs from BeginDrag through DragMove to EndDrag or CancelDrag;
 * DragMove only picks the target, and EndDrag alone moves cards. Column indexes and references go
 * stale once a column is inserted or erased.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "controls/games/card_column/CardColumnLayer.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Dealing
// ---------------------------------------------------------------------------------------

int CardColumnLayer::ApendData(const CardColumnRecord* cards, int count) {
  if (cards == nullptr) return 0;
  // A count of 0 is accepted here and empties the hand, whereas Quit needs at least one card.
  if (m_nMode == kCardColumnModeHand && count >= 0 && static_cast<int>(m_columns.size()) < kMaxCardColumns)
    return AppendData2Hand(cards, count);
  // Rows fill from left to right, so the last column gets its fourth card last: once it is full,
  // the whole area is. With no columns the index is -1 and IsColumn refuses it.
  const int last = m_nMaxColCountQuit - 1;
  if (m_nMode == kCardColumnModeQuit && count > 0 && IsColumn(last) &&
      m_columns[static_cast<std::size_t>(last)].count < kCardsPerColumn)
    return AppendData2Quit(cards, count);
  wchar_t line[128] = {};
  std::swprintf(line, std::size(line), kApendDataFailedSizeFormat, static_cast<int>(m_columns.size()), m_nMaxColCountQuit);
  LogToSharedLogger(line, kCardColumnLogLevel);
  LogRefusal(kApendDataFailedModeFormat, m_nMode);
  return 0;
}

// Compares the new hand with m_valueCounts value by value. Holding 3,3,5 and receiving 3,5,5 puts
// one 5 in the add list and one 3 in the remove list; cards in both hands keep their columns.
int CardColumnLayer::AppendData2Hand(const CardColumnRecord* cards, int count) {
  int wanted[kCountedCardValues] = {};
  for (int i = 0; i < count; ++i) {
    if (IsCounted(cards[i].value)) ++wanted[cards[i].value];
  }
  m_cardsToAdd.clear();
  m_cardsToRemove.clear();
  for (int v = 0; v < kCountedCardValues; ++v) {
    for (int n = m_valueCounts[v]; n < wanted[v]; ++n) m_cardsToAdd.push_back(v);
    for (int n = wanted[v]; n < m_valueCounts[v]; ++n) m_cardsToRemove.push_back(v);
  }
  // Adding only appends, to the end of a column or of the column list, so the hover indexes that
  // DeleteCards reads afterwards still point at the same card.
  AddCards();
  DeleteCards();
  m_nTotalCards = count;
  UpdateSize();
  UpdateColumnPositions();
  UpdateSelectionBorder();
  return 1;
}

void CardColumnLayer::AddCards() {
  for (const int v : m_cardsToAdd) {
    CardColumn* twins = nullptr;
    // Value 0 never stacks: each such card gets a column of its own. A value not held at all skips
    // the search.
    if (v != 0 && m_valueCounts[v] != 0) {
      for (CardColumn& column : m_columns) {
        // Columns of one to three cards qualify, so a locked column of three still takes its
        // fourth twin here.
        if (column.count < 1 || column.count > kCardsPerColumn - 1) continue;
        const bool same = std::all_of(column.cards, column.cards + column.count,
                                      [v](const CardColumnRecord& card) { return card.value == v; });
        if (!same) continue;
        twins = &column;
        break;
      }
    }
    if (twins != nullptr) {
      twins->cards[twins->count++] = CardColumnRecord{static_cast<std::int8_t>(v), 0, 0};
      // The third identical card locks the column: 6,6 plus a 6 becomes a locked 6,6,6.
      if (twins->count >= 3) twins->locked = 1;
    } else {
      CardColumn column;
      column.cards[0].value = static_cast<std::int8_t>(v);
      column.count = 1;
      m_columns.push_back(column);
    }
    ++m_valueCounts[v];
  }
}

// column and row are the caller's cursor and move on with each card. With three columns, four
// cards go to column 0, 1 and 2 of row 0, then to column 0 of row 1. The caller must start with a
// column that exists.
bool CardColumnLayer::DealIntoQuit(const CardColumnRecord& card, int* column, int* row) {
  const int n = static_cast<int>(m_columns.size());
  if (n < 1 || m_columns.back().count >= kCardsPerColumn || *row >= kCardsPerColumn) return false;
  CardColumn& target = m_columns[static_cast<std::size_t>(*column)];
  target.cards[*row] = card;
  // Correct only because rows are filled in order, so the places above this one are already taken.
  target.count = *row + 1;
  ++m_nTotalCards;
  if (IsCounted(card.value)) ++m_valueCounts[card.value];
  if (++*column >= n) {
    *column = 0;
    ++*row;
  }
  return true;
}

int CardColumnLayer::AppendData2Quit(const CardColumnRecord* cards, int count) {
  // The next place: the first column shorter than its left neighbour, else column 0.
  int column = 0;
  // Column counts 2,2,1,1 give column 2, and its own count gives row 1. With equal counts 2,2,2
  // the next card starts row 2 at column 0.
  for (std::size_t i = 1; i < m_columns.size(); ++i) {
    if (m_columns[i].count < m_columns[i - 1].count) {
      column = static_cast<int>(i);
      break;
    }
  }
  int row = m_columns[static_cast<std::size_t>(column)].count;
  for (int i = 0; i < count; ++i) {
    // Cards that no longer fit are dropped, yet the call still returns 1 for those placed before.
    if (!DealIntoQuit(cards[i], &column, &row)) {
      LogToSharedLogger(kQuitAreaFull, kCardColumnLogLevel);
      break;
    }
  }
  UpdateSize();
  UpdateColumnPositions();
  return 1;
}

// Counts how many columns fit in the layout width. With cards 40 wide, a gap of 2 and a width of
// 130, the remainder runs 130, 88, 46, 4, which gives three columns. The comparison is strict, so
// a remainder of exactly 40 adds none.
void CardColumnLayer::RecomputeQuitColumns() {
  const int previous = m_nMaxColCountQuit;
  int n = 0;
  const long long w = CardSize().cx;
  long long a = m_nLayoutWidth;
  // A positive card width and a gap that is not negative make the remainder shrink on each round,
  // which ends the loop; the column limit caps it for very wide layouts.
  while (a > 0 && w > 0 && m_nColDelta >= 0 && n < kMaxCardColumns) {
    if (w < a) ++n;
    a -= w + m_nColDelta;
  }
  m_nMaxColCountQuit = n;
  // The number is kept up to date in every mode, but only Quit has its columns rebuilt, and only
  // when the number changed.
  if (n == previous || m_nMode != kCardColumnModeQuit) return;
  // Re-dealt row by row, so the cards keep the order in which they were appended. The counts
  // follow what fits: cards beyond a smaller area are gone with their counts.
  const ColumnList old = m_columns;
  m_columns.assign(static_cast<std::size_t>(n), CardColumn{});
  m_nTotalCards = 0;
  std::fill(std::begin(m_valueCounts), std::end(m_valueCounts), 0);
  int column = 0;
  int row = 0;
  // Walks the old columns row by row, the order in which they were dealt. From two columns to
  // three, the first card of row 1 moves up to the end of row 0.
  for (int r = 0; r < kCardsPerColumn; ++r) {
    for (const CardColumn& source : old) {
      if (r < source.count && !DealIntoQuit(source.cards[r], &column, &row)) return;
    }
  }
}

// Adds one column as given, without comparing it with the cards held. Hand and Give accept one to
// four cards; any other number refuses the whole column.
int CardColumnLayer::AppendColumn(const CardColumnRecord* cards, int count) {
  if ((m_nMode != kCardColumnModeHand && m_nMode != kCardColumnModeGive) || cards == nullptr || count < 1 ||
      count > kCardsPerColumn) {
    LogToSharedLogger(kAppendColumnFailed, kCardColumnLogLevel);
    return 0;
  }
  CardColumn column;
  std::copy(cards, cards + count, column.cards);
  column.count = count;
  for (int i = 0; i < count; ++i) {
    if (IsCounted(cards[i].value)) ++m_valueCounts[cards[i].value];
  }
  // Three or four cards lock only if all are equal, so 4,5,6 stays open. Columns in Give are never
  // locked.
  if (m_nMode == kCardColumnModeHand && count >= 3) {
    column.locked = std::all_of(cards, cards + count, [&](const CardColumnRecord& card) { return card.value == cards[0].value; }) ? 1 : 0;
  }
  m_columns.push_back(column);
  m_nTotalCards += count;
  UpdateSize();
  UpdateColumnPositions();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Removing
// ---------------------------------------------------------------------------------------

void CardColumnLayer::DeleteCards() {
  if (m_cardsToRemove.size() == 1) {
    const int v = m_cardsToRemove.front();
    // A played card comes from under the mouse when it matches.
    if (m_nColMouseHover != -1 && m_nItemMouseHover != -1 && IsColumn(m_nColMouseHover)) {
      const CardColumn& hovered = m_columns[static_cast<std::size_t>(m_nColMouseHover)];
      // The hover may date from an earlier layout, so both index and value are checked before it
      // is trusted to name the played card.
      if (m_nItemMouseHover >= 0 && m_nItemMouseHover < hovered.count && hovered.cards[m_nItemMouseHover].value == v) {
        DeleteCardAt(m_nColMouseHover, v);
        return;
      }
    }
    DeleteCardByValue(v);
    return;
  }
  if (m_cardsToRemove.empty()) return;
  DropWholeColumns(1, kDeleteSingleCardFormat);
  DropWholeColumns(4, kDeleteColumnWith4Format);
  DropWholeColumns(3, kDeleteColumnWith3Format);
  DropWholeColumns(2, kDeleteColumnWith2Format);
  // What no whole column could satisfy is taken card by card from the leftmost column that holds
  // the value.
  const CardValueList rest = m_cardsToRemove;
  for (const int v : rest) DeleteCardByValue(v);
}

bool CardColumnLayer::TakeFromRemoveList(int value) {
  const auto found = std::find(m_cardsToRemove.begin(), m_cardsToRemove.end(), value);
  if (found == m_cardsToRemove.end()) return false;
  m_cardsToRemove.erase(found);
  return true;
}

// Rebuilds m_columns from a copy, keeping the order of the columns that stay.
void CardColumnLayer::DropWholeColumns(int count, const wchar_t* traceFormat) {
  const ColumnList old = m_columns;
  m_columns.clear();
  for (const CardColumn& column : old) {
    bool drop = column.count == count;
    if (drop) {
      // Every value must stand in the list, counted with multiplicity.
      CardValueList remaining = m_cardsToRemove;
      // Checked on a copy of the list, so a column that fails halfway uses up no entries. Column
      // 5,5 against the list 5,7 finds only one 5 and stays.
      for (int i = 0; i < count && drop; ++i) {
        const auto found = std::find(remaining.begin(), remaining.end(), static_cast<int>(column.cards[i].value));
        if (found == remaining.end())
          drop = false;
        else
          remaining.erase(found);
      }
    }
    if (!drop) {
      m_columns.push_back(column);
      continue;
    }
    for (int i = 0; i < count; ++i) {
      const int v = column.cards[i].value;
      // Uses up the entries, so a second column with the same values needs entries of its own.
      TakeFromRemoveList(v);
      if (IsCounted(v)) --m_valueCounts[v];
      m_trace.Trace(traceFormat, v);
    }
  }
}

// Leaves m_valueCounts alone: DeleteCardAt lowers the count itself, while EndDrag only moves a
// card and must not. With valueOnly just the values shift up, and the other fields stay with their
// places.
void CardColumnLayer::RemoveCardAt(int column, int item, bool valueOnly) {
  CardColumn& source = m_columns[static_cast<std::size_t>(column)];
  for (int i = item; i + 1 < source.count; ++i) {
    if (valueOnly)
      source.cards[i].value = source.cards[i + 1].value;
    else
      source.cards[i] = source.cards[i + 1];
  }
  --source.count;
  // Erasing shifts the later columns down by one and ends the use of any reference into the list.
  if (source.count <= 0) m_columns.erase(m_columns.begin() + column);
}

// Removes the first card of this value in the column, which may be another one than the card under
// the mouse; equal values count as the same card here.
void CardColumnLayer::DeleteCardAt(int column, int value) {
  if (!IsColumn(column) || value > kCountedCardValues - 1) return;
  const CardColumn& source = m_columns[static_cast<std::size_t>(column)];
  for (int i = 0; i < source.count; ++i) {
    if (source.cards[i].value != value) continue;
    if (IsCounted(value)) --m_valueCounts[value];
    RemoveCardAt(column, i, false);
    return;
  }
}

// A value held by no column changes nothing.
void CardColumnLayer::DeleteCardByValue(int value) {
  if (value > kCountedCardValues - 1) return;
  for (std::size_t c = 0; c < m_columns.size(); ++c) {
    const CardColumn& column = m_columns[c];
    if (std::any_of(column.cards, column.cards + column.count, [value](const CardColumnRecord& card) { return card.value == value; })) {
      DeleteCardAt(static_cast<int>(c), value);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Sorting
// ---------------------------------------------------------------------------------------

void CardColumnLayer::SortPass(bool byRank) {
  const auto key = [byRank](const CardColumn& column) {
    // The last card of a column stands for the whole column.
    const int value = column.count > 0 ? column.cards[column.count - 1].value : 0;
    if (!byRank) return value;
    // The rank is the last decimal digit, with 0 ranking as 10: 13 gives 3, and both 10 and 20
    // give 10.
    const int rank = value % 10;
    return rank == 0 ? 10 : rank;
  };
  // Each column goes before the first placed one with a higher key: a stable sort.
  ColumnList sorted;
  sorted.reserve(m_columns.size());
  for (const CardColumn& column : m_columns) {
    const auto at = std::find_if(sorted.begin(), sorted.end(), [&](const CardColumn& placed) { return key(placed) > key(column); });
    sorted.insert(at, column);
  }
  m_columns.swap(sorted);
}

void CardColumnLayer::SortColumns(int byRank) {
  if (m_nMode != kCardColumnModeHand || m_columns.size() < 2) return;
  // The pass by value comes first because the stable rank pass keeps its order among equal ranks:
  // 12,3,2 becomes 2,3,12 and then 2,12,3.
  SortPass(false);
  if (byRank == 1) SortPass(true);
  UpdateColumnPositions();
}

// ---------------------------------------------------------------------------------------
// Dragging
// ---------------------------------------------------------------------------------------

int CardColumnLayer::BeginDrag(int x, int y) {
  // DragMove overwrites the selection mode to show the target, so the user's mode is saved here
  // and restored when the drag ends.
  m_nSavedSelectMode = m_nSelectMode;
  m_bDragActive = 0;
  m_nDragColumn = m_nDragItem = m_nDragValue = -1;
  if (m_nMode == kCardColumnModeHand) GetCardPosAndNum(x, y, &m_nDragColumn, &m_nDragItem, &m_nDragValue);
  // A drag needs a real card: the hit must name an existing column and item, and the value there
  // must match. Otherwise all three fields return to -1 and the result is 0.
  if (IsColumn(m_nDragColumn) && m_nDragItem >= 0 && m_nDragValue != -1) {
    const CardColumn& column = m_columns[static_cast<std::size_t>(m_nDragColumn)];
    if (m_nDragItem < column.count && column.cards[m_nDragItem].value == m_nDragValue) {
      m_bDragActive = 1;
      return 1;
    }
  }
  m_nDragColumn = m_nDragItem = m_nDragValue = -1;
  return 0;
}

int CardColumnLayer::DragMove(int x, int) {
  // Returns 2 when no drag is under way and 1 after a target was worked out.
  if (m_bDragActive == 0 || m_columns.empty() || !IsColumn(m_nDragColumn)) return 2;
  const int w = CardSize().cx;
  // The index names the column after which the card goes in, so -1 means before the first.
  m_nInsertIndex = -1;
  const int count = static_cast<int>(m_columns.size());
  m_nSelectMode = kCardSelectInsertMarker;
  if (m_columns[static_cast<std::size_t>(m_nDragColumn)].locked != 0) {
    // A locked column moves only as a whole: between columns.
    for (int i = 0; i < count && x >= m_columns[static_cast<std::size_t>(i)].x + w / 2; ++i) m_nInsertIndex = i;
  } else {
    for (int i = 0; i < count; ++i) {
      const CardColumn& column = m_columns[static_cast<std::size_t>(i)];
      // With a card width of 40 and a column at x = 100, below 110 the card goes in before it,
      // from 110 to 129 it joins the column, and from 130 on it goes in after it. A locked or full
      // column offers no middle zone and is passed over.
      if (x < column.x + w / 4) break;
      if (x < column.x + 3 * (w / 4) && column.locked == 0 && column.count < kCardsPerColumn) {
        m_nSelectMode = kCardSelectWholeColumn;
        // The hover column doubles as the drop target that EndDrag reads in this mode.
        m_nColMouseHover = i;
        break;
      }
      m_nInsertIndex = i;
    }
  }
  UpdateSelectionBorder();
  return 1;
}

void CardColumnLayer::InsertColumnAt(int position, const CardColumn& column) {
  m_columns.insert(m_columns.begin() + position, column);
}

// Needs the column positions to be current, as the hit test runs against them; EndDrag therefore
// updates the layout first.
void CardColumnLayer::HoverAfterDrag(int x, int y) {
  int column = -1;
  int item = -1;
  int value = -1;
  GetCardPosAndNum(x, y, &column, &item, &value);
  SetMouseHover(column, item);
  m_nSelectMode = m_nSavedSelectMode;
  UpdateSelectionBorder();
}

void CardColumnLayer::EndDrag(int x, int y) {
  if (m_bDragActive != 0) {
    const int count = static_cast<int>(m_columns.size());
    const int position = m_nInsertIndex + 1;
    // The insertion index can be out of date against the present columns, so its range is checked
    // along with the marker's position.
    const bool placed = m_nBorderX >= 0 && m_nBorderY >= 0 && m_nInsertIndex >= -1 && m_nInsertIndex < count;
    const bool valid = IsColumn(m_nDragColumn);
    const bool locked = valid && m_columns[static_cast<std::size_t>(m_nDragColumn)].locked != 0;
    const bool itemValid = valid && m_nDragItem >= 0 && m_nDragItem < m_columns[static_cast<std::size_t>(m_nDragColumn)].count;
    // The dragged column's index once a column went in at position.
    const int oldIndex = position <= m_nDragColumn ? m_nDragColumn + 1 : m_nDragColumn;
    // The copy goes in first and the original is erased at its shifted index. Moving column 3 to
    // position 1 pushes the original to 4, whereas position 5 leaves it at 3.
    if (locked && m_nSelectMode == kCardSelectInsertMarker && placed) {
      const CardColumn moved = m_columns[static_cast<std::size_t>(m_nDragColumn)];
      InsertColumnAt(position, moved);
      m_columns.erase(m_columns.begin() + oldIndex);
    } else if (!locked && itemValid && m_nSelectMode == kCardSelectInsertMarker && placed) {
      // An open column gives up just the dragged card, which starts a column of its own with a
      // fresh state.
      CardColumn single;
      single.cards[0].value = static_cast<std::int8_t>(m_nDragValue);
      single.count = 1;
      InsertColumnAt(position, single);
      RemoveCardAt(oldIndex, m_nDragItem, true);
    } else if (!locked && itemValid && m_nSelectMode == kCardSelectWholeColumn && IsColumn(m_nColMouseHover) &&
               m_nColMouseHover != m_nDragColumn && m_columns[static_cast<std::size_t>(m_nColMouseHover)].locked == 0 &&
               m_columns[static_cast<std::size_t>(m_nColMouseHover)].count < kCardsPerColumn) {
      // The card goes in after values not greater than its own: 5 dropped on 3,7 gives 3,5,7. The
      // earlier check for fewer than four cards leaves room for the shift.
      CardColumn& target = m_columns[static_cast<std::size_t>(m_nColMouseHover)];
      int at = 0;
      while (at < target.count && target.cards[at].value <= m_nDragValue) ++at;
      for (int i = target.count; i > at; --i) target.cards[i] = target.cards[i - 1];
      target.cards[at] = CardColumnRecord{static_cast<std::int8_t>(m_nDragValue), 0, 0};
      ++target.count;
      // Comes last because it may erase the source column, after which target must not be used.
      RemoveCardAt(m_nDragColumn, m_nDragItem, true);
    }
    // The order counts: new size, new positions, then the hit test that finds the card now under
    // the mouse.
    UpdateSize();
    UpdateColumnPositions();
    HoverAfterDrag(x, y);
    m_bDragActive = 0;
  }
  m_nDragColumn = m_nDragItem = m_nDragValue = -1;
}

// Nothing has to be moved back, because DragMove changes only the marker, the hover and the
// selection mode, never the cards.
void CardColumnLayer::CancelDrag(int x, int y) {
  if (m_bDragActive != 0) HoverAfterDrag(x, y);
  m_nDragColumn = m_nDragItem = m_nDragValue = -1;
  m_bDragActive = 0;
  m_nSelectMode = m_nSavedSelectMode;
}

}  // namespace Orvic
