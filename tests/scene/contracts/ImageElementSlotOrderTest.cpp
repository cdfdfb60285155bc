// The image element interfaces keep their own operations in their fixed slots after the
// element operations (counted from 1, as the headers number them).
#include <gtest/gtest.h>

#include <cstddef>

#include "orvic/IImageElements.h"
#include "support/VirtualSlot.h"

namespace {

using OrvicTest::VirtualSlot;

// The starting slot shows what comes before each interface's own operations. IColorFill and
// IImageHost continue after GetInnerImage at 38, IBorderRect after the 25 element operations, and
// the factory after eight component slots.
TEST(ImageElementSlotOrder, OwnOperationsFollowTheElementOperations) {
  // Unlike a table for one interface, these rows mix several, so the name carries the interface as
  // well as the operation.
  struct Row {
    const char* name;
    std::size_t slot;
    std::size_t expected;
  };
  // Both IColorFill and IImageHost use 39 and 40 for different operations, so calling through the
  // wrong interface type would reach an unrelated one.
  const Row rows[] = {
      {"IColorFill::SetColor", VirtualSlot(&IColorFill::SetColor), 39},
      {"IColorFill::GetColor", VirtualSlot(&IColorFill::GetColor), 40},
      {"IImageHost::ReleaseInnerImage", VirtualSlot(&IImageHost::ReleaseInnerImage), 39},
      {"IImageHost::LoadInnerImage", VirtualSlot(&IImageHost::LoadInnerImage), 40},
      {"IImageHost::SetInnerDrawMode", VirtualSlot(&IImageHost::SetInnerDrawMode), 41},
      {"IImageHost::Play", VirtualSlot(&IImageHost::Play), 42},
      {"IImageHost::Stop", VirtualSlot(&IImageHost::Stop), 43},
      {"IBorderRect::LoadFromPropertySet", VirtualSlot(&IBorderRect::LoadFromPropertySet), 26},
      {"IBorderRect::SetSize", VirtualSlot(&IBorderRect::SetSize), 27},
      {"IBorderRect::SetBorderColor", VirtualSlot(&IBorderRect::SetBorderColor), 28},
      {"IBorderRect::GetBorderColor", VirtualSlot(&IBorderRect::GetBorderColor), 29},
      {"IImageElementFactory::CreateElement", VirtualSlot(&IImageElementFactory::CreateElement), 9},
      {"IImageElementFactory::ReleaseElement", VirtualSlot(&IImageElementFactory::ReleaseElement), 10},
      {"IImageElement::GetInnerImage", VirtualSlot(&IImageElement::GetInnerImage), 38},
  };
  // The row's name goes into the message because the two numbers alone would not say which
  // operation moved.
  for (const Row& row : rows) EXPECT_EQ(row.slot, row.expected) << row.name;
}

}  // namespace
