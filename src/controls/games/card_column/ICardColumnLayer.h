// The card-column layer (component 1356) as the card column sees it: a scene element that holds
// the cards of one card column in columns of up to four, in one of four modes (a hand, a
// discard area, groups shown to the table, a face-down pile), and draws them. Refusals answer 0
// and log their line; all points are layer coordinates.
#pragma once

#include <cstdint>

#include "orvic/ICardColumn.h"
#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IPropertySet;

namespace Orvic {

struct ICardColumnLayer : IVisualElement {
  // 26. Reads the card column's properties from the set; 0 for null, else 1.
  virtual int LoadFromPropertySet(IPropertySet* set) = 0;
  // 27. Hand: the hand becomes exactly these cards; Quit: deals them into the discard area.
  //     0 for null records, another mode or a full area.
  virtual int ApendData(const CardColumnRecord* cards, int count) = 0;
  // 28. Hand and Give: one more column of 1 to 4 cards; 0 when refused.
  virtual int AppendColumn(const CardColumnRecord* cards, int count) = 0;
  // 29. Fold: the pile's size (>= 0); 0 when refused.
  virtual int SetCardsCount(int count) = 0;
  // 30. Removes every card, hover and drag (Quit: the empty columns are made again).
  virtual void ClearData() = 0;
  // 31. The mode (0..3) from now on; nothing is converted; 0 when refused.
  virtual int SetMode(int mode) = 0;
  // 32. The mode.
  virtual int GetMode() = 0;
  // 33. Which card of a column lies in front (0..3); 0 when refused.
  virtual int SetFoldDir(int direction) = 0;
  // 34. The fold direction.
  virtual int GetFoldDir() = 0;
  // 35. Pixels between successive cards (>= 0); 0 when refused.
  virtual int SetFoldDelta(int pixels) = 0;
  // 36. The fold distance.
  virtual int GetFoldDelta() = 0;
  // 37. The selection mode (0..2); 0 when refused.
  virtual int SetSelMode(int mode) = 0;
  // 38. The selection mode.
  virtual int GetSelMode() = 0;
  // 39. The vertical placement of the columns (0..8); 0 when refused.
  virtual int SetAlignMode(std::uint32_t align) = 0;
  // 40. The alignment.
  virtual int GetAlignMode() = 0;
  // 41. Loads the card image (frame n: the card of value n); the load result.
  virtual int SetCardsImage(const wchar_t* path) = 0;
  // 42. The column, card and value under a point (-1 each for none; null outputs are skipped);
  //     1 when a card was found.
  virtual int GetCardPosAndNum(int x, int y, int* column, int* item, int* value) = 0;
  // 43. The column under a point (-1 for none); 1 when one was found.
  virtual int GetCardCol(int x, int y, int* column) = 0;
  // 44. The hovered column and card (-1: none); 1 when the selection border shows afterwards.
  virtual int SetMouseHover(int column, int item) = 0;
  // 45. Always 0.
  virtual int Reserved1(int a, int b) = 0;
  // 46. Writes a column's top-left corner; a column out of range leaves the point as it was.
  virtual void GetColumnPos(int column, POINT* out) = 0;
  // 47. Always 0.
  virtual int Reserved2(int a) = 0;
  // 48. No effect.
  virtual void Reserved3(int a) = 0;
  // 49. No effect.
  virtual void Reserved4(int a) = 0;
  // 50. Hand: orders the columns by their last card's value, then (byRank 1) by its rank.
  virtual void SortColumns(int byRank) = 0;
  // 51. Hand: copies a column's cards into buffer (room for four); their number, 0 when refused.
  virtual int GetColumnCards(int column, CardColumnRecord* buffer) = 0;
  // 52. Hand: picks up the card under the point; 1 when a drag runs from now on.
  virtual int BeginDrag(int x, int y) = 0;
  // 53. Moves the insertion marker or the target column; 2 without a drag or columns, else 1.
  virtual int DragMove(int x, int y) = 0;
  // 54. Drops the dragged card (or locked column) where the marker shows and ends the drag.
  virtual void EndDrag(int x, int y) = 0;
  // 55. Whether a column is locked; 1 for a column out of range.
  virtual int IsColumnLocked(int column) = 0;
  // 56. Ends a drag without moving anything.
  virtual void CancelDrag(int x, int y) = 0;

 protected:
  ~ICardColumnLayer() = default;
};

// The layer as the factory hands it out: the layer interface first, the component second.
struct ICardColumnLayerComponent : TElementComponent<ICardColumnLayer> {
  static constexpr std::uint32_t kComponentId = kCardColumnLayerId;

 protected:
  ~ICardColumnLayerComponent() = default;
};

}  // namespace Orvic
