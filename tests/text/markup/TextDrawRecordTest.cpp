// The text draw record keeps the fixed layout the font engine and the text renderer read.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "orvic/DrawRecords.h"

namespace OrvicTest {
namespace {

TEST(TextDrawRecordTest, EveryFieldSitsAtItsOffset) {
  // A changed total size stops the build, while the offsets below are compared at run time, so one
  // run reports every field that moved. The table names no field for bytes 132 to 139, 144 to 147
  // and 180 to 183; the fields after them keep their offsets only while those bytes stay.
  static_assert(sizeof(TextDrawRecord) == 188);
  struct Case {
    std::size_t offset, expected, size;
  } cases[] = {
      {offsetof(TextDrawRecord, reserved), 0, 4},
      {offsetof(TextDrawRecord, x), 4, 4},
      {offsetof(TextDrawRecord, y), 8, 4},
      {offsetof(TextDrawRecord, clip), 12, 16},
      {offsetof(TextDrawRecord, font), 28, 92},
      {offsetof(TextDrawRecord, textColor), 120, 4},
      {offsetof(TextDrawRecord, selectTextColor), 124, 4},
      {offsetof(TextDrawRecord, selectBgColor), 128, 4},
      {offsetof(TextDrawRecord, alpha), 140, 4},
      {offsetof(TextDrawRecord, borderOn), 148, 4},
      {offsetof(TextDrawRecord, borderColor1), 152, 4},
      {offsetof(TextDrawRecord, borderColor2), 156, 4},
      {offsetof(TextDrawRecord, borderWidth), 160, 4},
      {offsetof(TextDrawRecord, projectionOn), 164, 4},
      {offsetof(TextDrawRecord, projectionColor), 168, 4},
      {offsetof(TextDrawRecord, projectionOffsetX), 172, 4},
      {offsetof(TextDrawRecord, projectionOffsetY), 176, 4},
      {offsetof(TextDrawRecord, userEffect), 184, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected);
  EXPECT_EQ(sizeof(TextDrawRecord::clip), 16u);
  EXPECT_EQ(sizeof(TextDrawRecord::font), 92u);
  // The face name starts 28 bytes into the font, at byte 56 of the record, and takes the remaining
  // 64 of the font's 92 bytes.
  EXPECT_EQ(offsetof(TextDrawRecord, font) + offsetof(LOGFONTW, lfFaceName), 28u + 28u);
}

TEST(TextDrawRecordTest, ARecordIsZeroWhereNoFieldIsSetAndItsAlphaIsOneByte) {
  TextDrawRecord record{};
  unsigned char bytes[sizeof(TextDrawRecord)];
  std::memcpy(bytes, &record, sizeof(record));
  // Checking raw bytes also covers those that belong to no field in the table above.
  for (unsigned char b : bytes) ASSERT_EQ(b, 0);
  // A run without effects carries 0 in every effect field.
  EXPECT_EQ(record.borderOn | record.projectionOn | record.borderWidth | record.userEffect, 0);

  record.alpha = 200;
  // Four different byte values make the storage order visible: the lowest, 0x04, lands at 184 and
  // the highest, 0x01, at 187.
  record.userEffect = 0x01020304;
  std::memcpy(bytes, &record, sizeof(record));
  EXPECT_EQ(bytes[140], 200);
  EXPECT_EQ(bytes[141] | bytes[142] | bytes[143], 0);
  EXPECT_EQ(bytes[184], 0x04);  // little-endian
  EXPECT_EQ(bytes[187], 0x01);
}

}  // namespace
}  // namespace OrvicTest
