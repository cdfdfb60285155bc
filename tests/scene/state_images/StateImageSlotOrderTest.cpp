// The state image, single image, icon with caption, image cell and state animation interfaces
// keep their own operations in their fixed slots after the element operations (counted from 1,
// as the header numbers them).
#include <gtest/gtest.h>

#include <cstddef>

#include "orvic/IStateImageElements.h"
#include "support/VirtualSlot.h"

namespace {

using OrvicTest::VirtualSlot;

TEST(StateImageSlotOrder, OwnOperationsFollowTheElementOperations) {
  struct Row {
    const char* name;
    std::size_t slot;
    std::size_t expected;
  };
  const Row rows[] = {
      {"IStateImage::ClearImages", VirtualSlot(&IStateImage::ClearImages), 39},
      {"IStateImage::CreateStateImage", VirtualSlot(&IStateImage::CreateStateImage), 40},
      {"ISingleImage::SetAnimated", VirtualSlot(&ISingleImage::SetAnimated), 39},
      {"IIconCaption::SetContent", VirtualSlot(&IIconCaption::SetContent), 26},
      {"IIconCaption::SetContentAuto", VirtualSlot(&IIconCaption::SetContentAuto), 32},
      {"IImageCell::LoadImage", VirtualSlot(&IImageCell::LoadImage), 26},
      {"IImageCell::SetCellIndex", VirtualSlot(&IImageCell::SetCellIndex), 28},
      {"IStateAnimation::LoadFromPropertySet", VirtualSlot(&IStateAnimation::LoadFromPropertySet), 26},
      {"IStateAnimation::SetSize", VirtualSlot(&IStateAnimation::SetSize), 35},
  };
  for (const Row& row : rows) EXPECT_EQ(row.slot, row.expected) << row.name;
}

}  // namespace
