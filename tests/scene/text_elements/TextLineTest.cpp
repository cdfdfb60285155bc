// The text line record: appending within the width limit, bottom alignment of taller items,
// horizontal alignment, copying with shared embedded objects, and refusals.
#include <gtest/gtest.h>

#include "scene/text_elements/CTextLine.h"

namespace {

using Orvic::CTextLine;
using Orvic::TextCharItem;
using Orvic::TextLineItem;

// Made on the heap because a line that accepts the item takes it over; after a refusal it still
// belongs to the caller, who deletes it.
TextCharItem* Char(wchar_t c, int width, int height) {
  auto* item = new TextCharItem();
  item->kind = Orvic::kTextItemChar;
  item->character = c;
  item->right = width;
  item->bottom = height;
  return item;
}

// Returned by value, so the caller's variable owns it: a line only refers to an object item and
// does not free it.
TextLineItem Object(int width, int height) {
  TextLineItem item;
  item.kind = Orvic::kTextItemObject;
  item.right = width;
  item.bottom = height;
  return item;
}

// The limit itself is out of reach: with 60 of 100 used, a width of 39 ends at 99 and fits, while
// 40 ends at 100 and is refused. An item of width 0 still fits.
TEST(TextLineTest, AnItemThatWouldReachTheMaximumWidthIsRefused) {
  struct Case {
    int width;
    BOOL accepted;
  };
  for (const Case c : {Case{39, 1}, Case{40, 0}, Case{41, 0}, Case{0, 1}}) {
    // The filler outlives the line, which looks at its items when it ends.
    TextLineItem filler = Object(60, 10);
    CTextLine line(10);
    line.SetMaxWidth(100);
    ASSERT_EQ(line.AppendItem(&filler, -1), 1);
    TextCharItem* item = Char(L'x', c.width, 10);
    EXPECT_EQ(line.AppendItem(item, -1), c.accepted) << c.width;
    if (c.accepted == 0) delete item;
    // A refused item must leave the used width at the filler's 60.
    EXPECT_EQ(line.GetUsedWidth(), 60 + (c.accepted != 0 ? c.width : 0));
  }
}

TEST(TextLineTest, ATallerItemMovesTheItemsAlreadyOnTheLineDown) {
  CTextLine line(99);
  EXPECT_EQ(line.GetLineHeight(), 99) << "an empty line keeps its height";
  ASSERT_EQ(line.AppendItem(Char(L'a', 10, 12), -1), 1);
  EXPECT_EQ(line.GetLineHeight(), 12) << "the first item sets the height";
  ASSERT_EQ(line.AppendItem(Char(L'b', 10, 20), -1), 1);
  ASSERT_EQ(line.AppendItem(Char(L'c', 10, 5), -1), 1);
  EXPECT_EQ(line.GetLineHeight(), 20);
  for (int i = 0; i < line.GetItemCount(); ++i) EXPECT_EQ(line.GetItem(i)->bottom, 20) << i;
  // Items share the bottom edge of the tallest one, so each top is the line height less the item's
  // own height: 20 - 12 = 8 here, and 20 - 5 = 15 for the third.
  EXPECT_EQ(line.GetItem(0)->top, 8);
  EXPECT_EQ(line.GetItem(1)->top, 0);
  EXPECT_EQ(line.GetItem(2)->top, 15);
  EXPECT_EQ(line.GetItem(2)->left, 20);
  EXPECT_EQ(line.GetText(), L"abc");
}

TEST(TextLineTest, CentringShiftsTheItemsAndLeftAlignmentShiftsThemBack) {
  CTextLine line(10);
  line.SetMaxWidth(101);
  ASSERT_EQ(line.AppendItem(Char(L'a', 20, 10), -1), 1);
  ASSERT_EQ(line.AppendItem(Char(L'b', 30, 10), -1), 1);
  // Mode 4 centres. The items take 20 + 30 = 50 of 101, which leaves 51, and half of that in whole
  // numbers is 25; the second item then ends at 25 + 50 = 75.
  line.SetAlignment(4);
  EXPECT_EQ(line.GetItem(0)->left, 25);
  EXPECT_EQ(line.GetItem(1)->right, 75);
  EXPECT_EQ(line.GetExtent(), 101);
  // Mode 7 aligns right and counts from the unshifted place, not from the centred one: 101 - 50 =
  // 51.
  line.SetAlignment(7);
  EXPECT_EQ(line.GetItem(0)->left, 51);
  line.SetAlignment(9);
  EXPECT_EQ(line.GetItem(0)->left, 51) << "an unknown mode changes nothing";
  line.SetAlignment(1);
  EXPECT_EQ(line.GetItem(0)->left, 0);
  // Left aligned, the extent is the 50 the items take; centred it was the full 101.
  EXPECT_EQ(line.GetExtent(), 50);
  line.SetAlignment(5);
  ASSERT_EQ(line.AppendItem(Char(L'c', 5, 10), -1), 1);
  EXPECT_EQ(line.GetItem(0)->left, 0) << "appending undoes the alignment";
  // The new item follows the unshifted ones, at 20 + 30.
  EXPECT_EQ(line.GetItem(2)->left, 50);
}

TEST(TextLineTest, ACopySharesAnEmbeddedObjectAndClearingEitherDoesNotFreeIt) {
  TextLineItem object = Object(15, 10);
  CTextLine line(10);
  ASSERT_EQ(line.AppendItem(Char(L'a', 10, 10), -1), 1);
  ASSERT_EQ(line.AppendItem(&object, -1), 1);
  // Neither a character nor an object: a copy gets its own instance of such an item, and it adds
  // nothing to the text.
  auto* marker = new TextLineItem();
  marker->right = 1;
  marker->bottom = 3;
  ASSERT_EQ(line.AppendItem(marker, -1), 1);
  line.SetWrapped(1);
  CTextLine copy(line);
  ASSERT_EQ(copy.GetItemCount(), 3);
  EXPECT_EQ(copy.GetItem(1), &object);
  EXPECT_NE(copy.GetItem(0), line.GetItem(0)) << "characters are copied";
  EXPECT_NE(copy.GetItem(2), line.GetItem(2));
  EXPECT_EQ(copy.GetText(), L"a");
  EXPECT_EQ(copy.IsWrapped(), 1);
  line.Clear();
  EXPECT_EQ(line.GetItemCount(), 0);
  EXPECT_EQ(line.GetText(), L"");
  // Placed behind the 10 wide character, the object runs from 10 to 25, and clearing the line
  // leaves those values in it.
  EXPECT_EQ(object.right, 25) << "still alive and placed";
  copy.Clear();
  EXPECT_EQ(object.kind, Orvic::kTextItemObject);
  CTextLine assigned(5);
  assigned.Assign(copy);
  // Nothing is checked after these calls; taking over an emptied line and assigning a line to
  // itself only have to run through.
  assigned.Assign(assigned);
}

TEST(TextLineTest, OnlyAppendingAtTheEndIsAccepted) {
  CTextLine line(10);
  ASSERT_EQ(line.AppendItem(Char(L'a', 10, 10), -1), 1);
  TextCharItem* item = Char(L'b', 10, 10);
  // A stale place, so that the reset by the refused call below can be seen.
  item->left = 7;
  EXPECT_EQ(line.AppendItem(item, 0), 0);
  EXPECT_EQ(item->left, 0) << "a valid index other than -1 still resets the item's place";
  EXPECT_EQ(line.AppendItem(item, 5), 0);
  EXPECT_EQ(line.AppendItem(item, -2), 0);
  EXPECT_EQ(line.AppendItem(nullptr, -1), 0);
  EXPECT_EQ(line.GetItemCount(), 1);
  // The index equal to the count is already outside and gives null, as a negative one does.
  EXPECT_EQ(line.GetItem(1), nullptr);
  EXPECT_EQ(line.GetItem(-1), nullptr);
  delete item;
  CTextLine empty(10);
  TextCharItem* first = Char(L'c', 10, 10);
  // On an empty line too, index 0 is refused although the item would land there; the end is named
  // by -1 alone.
  EXPECT_EQ(empty.AppendItem(first, 0), 0);
  EXPECT_EQ(empty.GetLineHeight(), 10);
  delete first;
}

TEST(TextLineTest, MarginsMoveTheStartAndShortenTheLine) {
  CTextLine line(10);
  line.SetMargins(4, 0, 6, 0);
  EXPECT_EQ(line.GetUsedWidth(), 4);
  // The right margin comes off the maximum, which is 4096 until one is set, and it comes off again
  // for each new maximum: 100 - 6 = 94 below.
  EXPECT_EQ(line.GetMaxWidth(), 4096 - 6);
  line.SetMaxWidth(100);
  EXPECT_EQ(line.GetMaxWidth(), 94);
  ASSERT_EQ(line.AppendItem(Char(L'a', 10, 10), -1), 1);
  EXPECT_EQ(line.GetItem(0)->left, 4);
  // Left margin, item and right margin: 4 + 10 + 6.
  EXPECT_EQ(line.GetExtent(), 20);
}

}  // namespace
