// The records shared with the drawers, canvases and font engine of other modules keep their
// sizes and offsets, and a zero-initialised record is zero in every byte.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "orvic/DrawRecords.h"

namespace {

// One row of a layout check: the member's name for the failure message, the offset the compiler
// gives it, and the offset it must have. FIELD builds the rows and ExpectOffsets compares them.
struct Field {
  const char* name;
  std::size_t offset;
  std::size_t expected;
};

// Each mismatch is reported without stopping, so one run lists all the members that moved. A
// member that grows usually pushes the ones after it as well, so read the first failure first.
void ExpectOffsets(const char* record, const std::vector<Field>& fields) {
  for (const Field& field : fields) EXPECT_EQ(field.offset, field.expected) << record << "." << field.name;
}

// A macro because offsetof needs the member as a token. The same token also becomes the name, so
// the message cannot disagree with the member measured.
#define FIELD(type, member, expected) Field{#member, offsetof(type, member), expected}

TEST(DrawRecordLayout, ImageDrawParams) {
  // The size guards the tail, which offsets alone do not: factors starts at 116 and takes 12
  // bytes, which ends exactly at 128.
  EXPECT_EQ(sizeof(ImageDrawParams), 128u);
  ExpectOffsets("ImageDrawParams", {
      FIELD(ImageDrawParams, mixEffect, 0), FIELD(ImageDrawParams, operation, 4),
      FIELD(ImageDrawParams, destX, 8), FIELD(ImageDrawParams, destY, 12),
      FIELD(ImageDrawParams, destWidth, 16), FIELD(ImageDrawParams, destHeight, 20),
      FIELD(ImageDrawParams, srcX, 24), FIELD(ImageDrawParams, srcY, 28),
      FIELD(ImageDrawParams, srcWidth, 32), FIELD(ImageDrawParams, srcHeight, 36),
      FIELD(ImageDrawParams, tilePhaseX, 40), FIELD(ImageDrawParams, tilePhaseY, 44),
      FIELD(ImageDrawParams, alpha, 48), FIELD(ImageDrawParams, color, 52),
      FIELD(ImageDrawParams, frame, 56), FIELD(ImageDrawParams, inset1, 60),
      FIELD(ImageDrawParams, inset2, 64), FIELD(ImageDrawParams, inset3, 68),
      FIELD(ImageDrawParams, insetFloat, 72), FIELD(ImageDrawParams, paramA, 76),
      FIELD(ImageDrawParams, paramB, 80), FIELD(ImageDrawParams, pending, 84),
      FIELD(ImageDrawParams, identityHash, 88), FIELD(ImageDrawParams, clipOrInsets, 92),
      FIELD(ImageDrawParams, imageId, 108), FIELD(ImageDrawParams, paramC, 112),
      FIELD(ImageDrawParams, factors, 116),
  });
  // Ties the array to its neighbour: 92 + 16 = 108, where imageId starts.
  EXPECT_EQ(sizeof(ImageDrawParams::clipOrInsets), 16u);
  EXPECT_EQ(sizeof(ImageDrawParams::factors), 12u);
}

TEST(DrawRecordLayout, TextDrawRecord) {
  // userEffect starts at 184, so it has just 4 bytes before the end at 188. A member of 8 bytes
  // there would break the size.
  EXPECT_EQ(sizeof(TextDrawRecord), 188u);
  ExpectOffsets("TextDrawRecord", {
      FIELD(TextDrawRecord, reserved, 0), FIELD(TextDrawRecord, x, 4), FIELD(TextDrawRecord, y, 8),
      FIELD(TextDrawRecord, clip, 12), FIELD(TextDrawRecord, font, 28),
      FIELD(TextDrawRecord, textColor, 120), FIELD(TextDrawRecord, selectTextColor, 124),
      FIELD(TextDrawRecord, selectBgColor, 128), FIELD(TextDrawRecord, alignment, 132),
      FIELD(TextDrawRecord, autoLineChange, 136), FIELD(TextDrawRecord, alpha, 140),
      FIELD(TextDrawRecord, lineSpacing, 144), FIELD(TextDrawRecord, borderOn, 148),
      FIELD(TextDrawRecord, borderColor1, 152), FIELD(TextDrawRecord, borderColor2, 156),
      FIELD(TextDrawRecord, borderWidth, 160), FIELD(TextDrawRecord, projectionOn, 164),
      FIELD(TextDrawRecord, projectionColor, 168), FIELD(TextDrawRecord, projectionOffsetX, 172),
      FIELD(TextDrawRecord, projectionOffsetY, 176), FIELD(TextDrawRecord, drawOption, 180),
      FIELD(TextDrawRecord, userEffect, 184),
  });
  // The font block fills the gap between clip and textColor: 28 + 92 = 120.
  EXPECT_EQ(sizeof(TextDrawRecord::font), 92u);
  // These two checks explain the 92 bytes: 28 bytes of fields before the face name plus 64 bytes
  // of name. The name holds 32 characters, so it needs a wchar_t of 2 bytes; with 4 bytes it would
  // take 128.
  EXPECT_EQ(offsetof(LOGFONTW, lfFaceName), 28u);
  EXPECT_EQ(sizeof(LOGFONTW::lfFaceName), 64u);
}

TEST(DrawRecordLayout, PaintRecordsOfTheRecordDrawers) {
  EXPECT_EQ(sizeof(FillRecord), 28u);
  ExpectOffsets("FillRecord", {FIELD(FillRecord, reserved, 0), FIELD(FillRecord, alpha, 4),
                               FIELD(FillRecord, rect, 8), FIELD(FillRecord, color, 24)});
  // The clip is the last member, and 28 + 16 = 44 leaves no room for tail padding.
  EXPECT_EQ(sizeof(FrameRecord), 44u);
  ExpectOffsets("FrameRecord", {FIELD(FrameRecord, alpha, 4), FIELD(FrameRecord, rect, 8),
                                FIELD(FrameRecord, color, 24), FIELD(FrameRecord, clip, 28)});
  // This record and GridLineRecord are both 40 bytes, so the size cannot tell them apart; only the
  // drawer paired with the record does.
  EXPECT_EQ(sizeof(CustomPaintRecord), 40u);
  ExpectOffsets("CustomPaintRecord", {FIELD(CustomPaintRecord, alpha, 4), FIELD(CustomPaintRecord, x, 8),
                                      FIELD(CustomPaintRecord, y, 12), FIELD(CustomPaintRecord, clip, 16),
                                      FIELD(CustomPaintRecord, marker, 32), FIELD(CustomPaintRecord, value, 36)});
  // The marker is the one default here that is not zero, which is why this record is absent from
  // the zero-byte test below.
  EXPECT_EQ(CustomPaintRecord{}.marker, -1);
  // The pen is embedded by value: 24 + 16 = 40, so a change to LinePen's size also changes this
  // record.
  EXPECT_EQ(sizeof(GridLineRecord), 40u);
  ExpectOffsets("GridLineRecord", {FIELD(GridLineRecord, alpha, 4), FIELD(GridLineRecord, from, 8),
                                   FIELD(GridLineRecord, to, 16), FIELD(GridLineRecord, pen, 24)});
  EXPECT_EQ(sizeof(LinePen), 16u);
  ExpectOffsets("LinePen", {FIELD(LinePen, kind, 0), FIELD(LinePen, color, 4), FIELD(LinePen, width, 8),
                            FIELD(LinePen, style, 12)});
}

#undef FIELD

// Whether every byte of a value-initialised T is 0 (T's defaults that are not 0 aside).
template <class T>
bool AllBytesZero(const T& value) {
  // Copying the whole object into bytes examines any padding too, which a comparison member by
  // member would miss. The memcpy requires a trivially copyable T.
  std::vector<unsigned char> bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  for (unsigned char byte : bytes) {
    if (byte != 0) return false;
  }
  return true;
}

TEST(DrawRecordLayout, ANewRecordIsZeroInEveryByte) {
  EXPECT_TRUE(AllBytesZero(ImageDrawParams{}));
  EXPECT_TRUE(AllBytesZero(TextDrawRecord{}));
  EXPECT_TRUE(AllBytesZero(FillRecord{}));
  EXPECT_TRUE(AllBytesZero(FrameRecord{}));
}

}  // namespace
