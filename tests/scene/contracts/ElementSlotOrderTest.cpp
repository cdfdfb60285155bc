// The caret, grid-line and frame sequence interfaces keep their own operations after the 25
// element operations, in their fixed slots counted from 1.
#include <gtest/gtest.h>

#include <cstddef>

#include "orvic/ICaret.h"
#include "orvic/IFrameSequenceElement.h"
#include "orvic/IGridLineElement.h"
#include "support/VirtualSlot.h"

namespace {

using OrvicTest::VirtualSlot;

// A caller built against these headers reaches a virtual operation by its position in the table,
// not by its name. SetUserData at 25 is the last element operation, so the caret's own start at
// 26, and inserting or reordering one shifts the rest.
TEST(ElementSlotOrder, CaretOperationsFollowTheElement) {
  EXPECT_EQ(VirtualSlot(&ICaret::SetUserData), 25u);
  EXPECT_EQ(VirtualSlot(&ICaret::LoadFromPropertySet), 26u);
  EXPECT_EQ(VirtualSlot(&ICaret::SetWidth), 27u);
  EXPECT_EQ(VirtualSlot(&ICaret::SetHeight), 28u);
  EXPECT_EQ(VirtualSlot(&ICaret::SetBlinkInterval), 29u);
  EXPECT_EQ(VirtualSlot(&ICaret::SetColor), 30u);
  EXPECT_EQ(VirtualSlot(&ICaret::GetColor), 31u);
}

// The same name may sit elsewhere in another interface: LoadFromPropertySet is 35 here but 26 in
// ICaret, so a slot number means nothing without its interface. A new operation belongs after
// FindLine at 37, where it moves none of these.
TEST(ElementSlotOrder, GridLineOperationsFollowTheElement) {
  EXPECT_EQ(VirtualSlot(&IGridLineElement::SetLines), 26u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::AddLine), 27u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::RemoveLine), 28u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::ClearLines), 29u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::SetLinePosition), 30u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::OffsetLine), 31u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::ShiftLinesFrom), 32u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::ShiftLinesUpTo), 33u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::SetSize), 34u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::LoadFromPropertySet), 35u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::GetLinePosition), 36u);
  EXPECT_EQ(VirtualSlot(&IGridLineElement::FindLine), 37u);
}

// The five operations run without a gap from 26 to 30.
TEST(ElementSlotOrder, FrameSequenceOperationsFollowTheElement) {
  EXPECT_EQ(VirtualSlot(&IFrameSequenceElement::SetElementHost), 26u);
  EXPECT_EQ(VirtualSlot(&IFrameSequenceElement::AddFrame), 27u);
  EXPECT_EQ(VirtualSlot(&IFrameSequenceElement::SetCurrentFrame), 28u);
  EXPECT_EQ(VirtualSlot(&IFrameSequenceElement::SetPlayParams), 29u);
  EXPECT_EQ(VirtualSlot(&IFrameSequenceElement::Play), 30u);
}

}  // namespace
