// The paint-record list: record sizes per kind, pair room, growth of the record array in
// steps, and text models of the one accepted kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "runtime/StandInServiceFixture.h"
#include "scene/painting/PaintRecordList.h"

namespace {

using Orvic::PaintRecordList;

class PaintRecordListTest : public OrvicTest::StandInServiceTest {};

TEST_F(PaintRecordListTest, NewRecordGivesTheKindsSizeZeroedAndNullAboveSeven) {
  PaintRecordList list;
  // The sizes are written out again so that a change to the shared table fails here.
  const int sizes[] = {4, 128, 188, 28, 40, 28, 44, 40};
  for (int kind = 0; kind < 8; ++kind) {
    EXPECT_EQ(Orvic::kPaintRecordSizes[kind], sizes[kind]) << kind;
    auto* record = static_cast<unsigned char*>(list.NewRecord(kind));
    ASSERT_NE(record, nullptr) << kind;
    // Kind 1 is checked from byte 4 because its first four bytes hold the number 1, as the check
    // after the loop shows.
    for (int b = kind == 1 ? 4 : 0; b < sizes[kind]; ++b) ASSERT_EQ(record[b], 0) << kind << " byte " << b;
    std::memset(record, 0xAB, static_cast<std::size_t>(sizes[kind]));  // the whole record is ours
  }
  EXPECT_EQ(*static_cast<std::int32_t*>(list.NewRecord(1)), 1);
  EXPECT_EQ(list.NewRecord(8), nullptr);
  EXPECT_EQ(list.NewRecord(-1), nullptr);
  // Eight records from the loop and one more of kind 1. The two refused kinds are not counted.
  EXPECT_EQ(list.GetRecordCount(), 9);
  // The array grows by 5, so the ninth record needs a second step.
  EXPECT_EQ(list.GetRecordCapacity(), 10);
  list.Clear();
  EXPECT_EQ(list.GetRecordCount(), 0);
  EXPECT_EQ(list.GetRecordCapacity(), 10);
}

TEST_F(PaintRecordListTest, PairsNeedRoomAndClearKeepsTheCapacity) {
  PaintRecordList list;
  int drawer = 0;
  EXPECT_EQ(list.AddPair(&drawer, nullptr), 0);
  EXPECT_EQ(list.ReservePairs(2), 1);
  // The answer tells whether the array grew: 0 here means there was room already, not that the
  // call failed.
  EXPECT_EQ(list.ReservePairs(2), 0);
  void* record = list.NewRecord(3);
  EXPECT_EQ(list.AddPair(&drawer, record), 1);
  EXPECT_EQ(list.ReservePairs(4), 1);
  ASSERT_EQ(list.GetPairCount(), 1);
  // The pair added before the growth must survive the move to the larger array.
  EXPECT_EQ(list.GetPairs()[0].record, record);
  EXPECT_EQ(list.AddPair(&drawer, record), 1);
  list.Clear();
  EXPECT_EQ(list.GetPairCount(), 0);
  EXPECT_EQ(list.GetPairCapacity(), 4);
  // Clear also zeroes the slots, so no old drawer stays behind in the kept memory.
  EXPECT_EQ(list.GetPairs()[0].drawer, nullptr);
}

TEST_F(PaintRecordListTest, ReserveRecordsAnswersOneWhenThereIsRoomAlready) {
  PaintRecordList list;
  EXPECT_EQ(list.ReserveRecords(3), 1);
  // A request below one step gets the whole step, so 3 gives 5. From there a step would reach only
  // 10, so the request for 12 is met exactly.
  EXPECT_EQ(list.GetRecordCapacity(), 5);
  EXPECT_EQ(list.ReserveRecords(12), 1);
  EXPECT_EQ(list.GetRecordCapacity(), 12);
}

TEST_F(PaintRecordListTest, AddTextModelAcceptsKindTwoOnly) {
  PaintRecordList list;
  for (int kind : {0, 1, 3, 16}) EXPECT_EQ(list.AddTextModel(kind), nullptr) << kind;
  EXPECT_EQ(list.GetTextModelCount(), 0);
  // Six models pass the first step of 5 and bring the capacity to 10.
  for (int i = 0; i < 6; ++i) EXPECT_NE(list.AddTextModel(2), nullptr);
  EXPECT_EQ(list.GetTextModelCount(), 6);
  EXPECT_EQ(list.GetTextModelCapacity(), 10);
  list.Clear();
  EXPECT_EQ(list.GetTextModelCount(), 0);
}

}  // namespace
