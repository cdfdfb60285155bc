// The property set the viewer's host window hands the library's message sink: it keeps what a
// property set keeps, as the interface describes it, for the readers a message meets on its way.
#include <gtest/gtest.h>

#include <cstdint>

#include "MessageSet.h"

namespace {

using Orvic::Viewer::MessageSet;

TEST(ViewerMessageSetTest, KeepsEachKindApartAndGivesItBackOnceWhenAskedToRemove) {
  MessageSet set;
  set.SetInt(3, -7);
  set.SetDWord(3, static_cast<DWORD_PTR>(0xFFFFFFFFFFull));
  set.SetString(3, L"text");
  EXPECT_EQ(set.GetInt(3, 0), -7);
  EXPECT_EQ(set.GetDWord(3, 1), static_cast<DWORD_PTR>(0xFFFFFFFFFFull));
  EXPECT_EQ(set.HasDWord(3), 0);
  EXPECT_EQ(set.HasInt(3), 1);
  EXPECT_EQ(set.GetInt(9, 0), 0);
  EXPECT_EQ(set.SetString(4, nullptr), 0);
  wchar_t small[4] = {L'x', 0, 0, 0};
  set.GetString(3, small, 4, 1);  // does not fit: nothing copied, nothing removed
  EXPECT_EQ(small[0], L'x');
  EXPECT_EQ(set.GetStringLength(3), 4);
  wchar_t room[5] = {};
  set.GetString(3, room, 5, 1);
  EXPECT_STREQ(room, L"text");
  EXPECT_EQ(set.HasString(3), 0);
}

TEST(ViewerMessageSetTest, FlagsAreOredOrKeptAndTheWalksShareOnePosition) {
  MessageSet set;
  set.SetFlags(1, 0x6, 0);  // absent: stored whatever the mode
  set.SetFlags(1, 0x1, 1);
  EXPECT_EQ(set.GetFlags(1, 0), 0x7u);
  set.SetFlags(1, 0x3, 0);
  EXPECT_EQ(set.GetFlags(1, 0), 0x3u);
  set.SetInt(5, 50);
  set.SetInt(2, 20);
  set.SetDWord(8, 80);
  std::uint32_t id = 0;
  int value = 0;
  ASSERT_EQ(set.FirstInt(&id, &value), 1);
  EXPECT_EQ(id, 2u);
  DWORD_PTR word = 0;
  // The position is shared: the next entry of another kind is its second, and there is none.
  EXPECT_EQ(set.NextDWord(&id, &word), 0);
  ASSERT_EQ(set.FirstInt(&id, &value), 1);
  ASSERT_EQ(set.NextInt(&id, &value), 1);
  EXPECT_EQ(value, 50);
  EXPECT_EQ(set.NextInt(&id, &value), 0);
  MessageSet copy;
  copy.SetInt(99, 1);
  set.CopyAllTo(&copy, 1);
  EXPECT_EQ(copy.HasInt(99), 0);
  EXPECT_EQ(copy.GetInt(5, 0), 50);
  EXPECT_EQ(copy.GetDWord(8, 0), 80u);
  EXPECT_EQ(copy.GetFlags(1, 0), 0x3u);
  set.Clear();
  EXPECT_EQ(set.HasInt(5) + set.HasDWord(8) + set.HasFlags(1), 0);
}

}  // namespace
