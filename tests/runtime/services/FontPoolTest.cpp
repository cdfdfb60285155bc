// The font pool: record 0 is the default font, records are interned by all their bytes, and
// an index past the last gives record 0.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "StandInServiceFixture.h"
#include "orvic/IFontPool.h"
#include "orvic/IUIConfig.h"

namespace {

using OrvicTest::StandInServiceTest;

// Puts fonts into the pool as LOGFONTW records and checks the indexes and stored records that come
// back. Records are built zero-filled by Font and compared byte by byte, the same measure of
// equality the pool is held to. The fixture fetches the pool when a test first asks for it, so a
// test can write the configuration or make it unavailable before record 0 is taken from it. With
// record 0 in place, the first different font gets index 1.
bool SameBytes(const LOGFONTW& a, const LOGFONTW& b) { return std::memcmp(&a, &b, sizeof(LOGFONTW)) == 0; }

LOGFONTW Font(const std::u16string& face, LONG height) {
  // The zero fill matters: leftover bytes behind the face name would make two otherwise equal
  // fonts count as different records.
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = 700;
  // The copy includes the terminator, so a face may have at most 31 units to stay inside the
  // 32-unit array.
  std::memcpy(font.lfFaceName, face.c_str(), (face.size() + 1) * sizeof(char16_t));
  return font;
}

class FontPoolTest : public StandInServiceTest {
 protected:
  IFontPool* Pool() {
    if (m_pool == nullptr) m_pool = Make<IFontPool>(kFontPoolId);
    return m_pool;
  }
  LOGFONTW ConfiguredDefault() {
    LOGFONTW font{};
    Config()->GetDefaultFont(&font);
    return font;
  }

  IFontPool* m_pool = nullptr;
};

TEST_F(FontPoolTest, RecordZeroIsTheConfigurationsDefaultFont) {
  WriteConfig(
      "<root><Default><Font value=\"-15;0;0;0;700;1;0;0;134;3;2;1;2;Sans\"/></Default></root>");
  const LOGFONTW configured = ConfiguredDefault();
  ASSERT_EQ(configured.lfHeight, -15);
  ASSERT_NE(Pool()->GetFont(0), nullptr);
  EXPECT_TRUE(SameBytes(*Pool()->GetFont(0), configured));
  // A font equal to record 0 is found there, not appended as record 1.
  EXPECT_EQ(Pool()->AddFont(&configured), 0u);
}

TEST_F(FontPoolTest, TheSameRecordGivesOneIndexAndADifferentOneTheNext) {
  const LOGFONTW a = Font(u"Sans", 12);
  const std::uint32_t index = Pool()->AddFont(&a);
  EXPECT_EQ(index, 1u);
  const LOGFONTW copy = a;
  EXPECT_EQ(Pool()->AddFont(&copy), index);

  // One byte apart each, in a number field, a flag byte and the face name.
  LOGFONTW taller = a;
  taller.lfHeight = 13;
  LOGFONTW italic = a;
  italic.lfItalic = 1;
  LOGFONTW otherFace = a;
  otherFace.lfFaceName[0] = u'T';
  EXPECT_EQ(Pool()->AddFont(&taller), 2u);
  EXPECT_EQ(Pool()->AddFont(&italic), 3u);
  EXPECT_EQ(Pool()->AddFont(&otherFace), 4u);
  // The search covers earlier records, not just the latest: the taller font still has index 2
  // after 3 and 4 were added.
  EXPECT_EQ(Pool()->AddFont(&taller), 2u);
}

TEST_F(FontPoolTest, BytesAfterTheFaceNamesTerminatorCount) {
  const LOGFONTW clean = Font(u"Sans", 12);
  LOGFONTW tail = clean;
  tail.lfFaceName[LF_FACESIZE - 1] = u'x';  // behind the terminator, invisible as text
  const std::uint32_t first = Pool()->AddFont(&clean);
  const std::uint32_t second = Pool()->AddFont(&tail);
  EXPECT_EQ(second, first + 1);
  EXPECT_TRUE(SameBytes(*Pool()->GetFont(second), tail));
}

TEST_F(FontPoolTest, AnIndexPastTheLastGivesRecordZero) {
  const LOGFONTW a = Font(u"Sans", 20);
  Pool()->AddFont(&a);
  const LOGFONTW* zero = Pool()->GetFont(0);
  // Records 0 and 1 exist, so 2 is the first index past the end; -1 becomes the largest 32-bit
  // value.
  for (const std::uint32_t index : {2u, 3u, 1000u, static_cast<std::uint32_t>(-1)}) {
    EXPECT_EQ(Pool()->GetFont(index), zero) << index;
  }
  EXPECT_TRUE(SameBytes(*Pool()->GetFont(1), a));
}

TEST_F(FontPoolTest, TheRecordIsTheFixed92ByteLayout) {
  // Five 4-byte numbers end at 20, eight single bytes at 28, and 32 two-byte units at 92. There is
  // no padding, so a byte comparison sees fields and nothing else.
  static_assert(sizeof(LOGFONTW) == 92);
  EXPECT_EQ(offsetof(LOGFONTW, lfItalic), 20u);
  EXPECT_EQ(offsetof(LOGFONTW, lfFaceName), 28u);
  // A face that fills all 32 units (no terminator) is still one record of its own.
  LOGFONTW full{};
  for (char16_t& unit : full.lfFaceName) unit = u'W';
  const std::uint32_t index = Pool()->AddFont(&full);
  // Equality must not depend on finding a terminator, since this name has none.
  EXPECT_EQ(Pool()->AddFont(&full), index);
  EXPECT_TRUE(SameBytes(*Pool()->GetFont(index), full));
}

TEST_F(FontPoolTest, ANullRecordAnswersTheDefaultIndex) {
  EXPECT_EQ(Pool()->AddFont(nullptr), 0u);
  const LOGFONTW a = Font(u"Sans", 9);
  EXPECT_EQ(Pool()->AddFont(&a), 1u) << "nothing was stored for null";
}

TEST_F(FontPoolTest, WithoutAConfigurationRecordZeroIsTheDocumentedDefault) {
  // This has to come before the first Pool() call, which is what brings the pool to life and fixes
  // record 0.
  m_standIns.SetUnavailable(kUIConfigId, true);
  const LOGFONTW* zero = Pool()->GetFont(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->lfHeight, 12);
  EXPECT_EQ(zero->lfWidth, 0);
  EXPECT_EQ(zero->lfWeight, 400);
  EXPECT_EQ(zero->lfItalic, 0);
  EXPECT_EQ(zero->lfCharSet, 1);
  EXPECT_EQ(zero->lfOutPrecision, 3);
  EXPECT_EQ(zero->lfClipPrecision, 2);
  EXPECT_EQ(zero->lfQuality, 1);
  EXPECT_EQ(zero->lfPitchAndFamily, 2);
  EXPECT_EQ(std::u16string(zero->lfFaceName), u"宋体");
  // The same bytes as the configuration's own default, terminator tail included.
  m_standIns.SetUnavailable(kUIConfigId, false);
  // The pool still holds its fallback record; only the right-hand side is read from the
  // configuration that is available again.
  EXPECT_TRUE(SameBytes(*zero, ConfiguredDefault()));
}

TEST_F(FontPoolTest, ThePoolIsOneSharedInstance) {
  IFontPool* pool = Pool();
  const LOGFONTW a = Font(u"Mono", 10);
  EXPECT_EQ(pool->AddFont(&a), 1u);
  EXPECT_EQ(Make<IFontPool>(kFontPoolId), pool);
  // The second fetch finds the font added through the first pointer, so the index stays 1.
  EXPECT_EQ(Make<IFontPool>(kFontPoolId)->AddFont(&a), 1u);
}

}  // namespace
