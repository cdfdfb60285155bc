// The text effect reader: "Border", "Projection" and "User" items into a draw record's effect
// fields, with the user effect asked of the text effect service through the factory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "orvic/DrawRecords.h"
#include "support/RecordingEffectService.h"
#include "support/RecordingFactory.h"
#include "support/TestServices.h"
#include "text/markup/TextEffectText.h"

namespace OrvicTest {
namespace {

// Checks the text effect reader, which takes items made of a name, a colon, values and a
// semicolon, and fills the effect fields of a draw record. The tests start from a record of marker
// values, so a field that no item touched can be told from one that was written. The recording
// factory routes requests for the text effect service to a recording service, which answers with a
// preset value and lists what it was asked.
class TextEffectTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(EnsureSharedServices(), nullptr);
    // The route reads m_serviceReady at each lookup, so a test can take the service away after
    // SetUp by clearing the flag.
    m_scope.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      return id == kTextEffectServiceId && m_serviceReady ? m_service.AsComponent() : nullptr;
    });
  }

  // A record whose effect fields hold values no item writes.
  static TextDrawRecord Marked() {
    TextDrawRecord record{};
    record.borderOn = record.projectionOn = 1;
    record.borderColor1 = record.borderColor2 = record.projectionColor = 0xABCDEF;
    record.borderWidth = record.projectionOffsetX = record.projectionOffsetY = 9;
    record.userEffect = 0x55;
    return record;
  }

  ScopedRecordingFactory m_scope;
  RecordingEffectService m_service;
  bool m_serviceReady = true;
};

TEST_F(TextEffectTextTest, BorderAndProjectionItemsSetTheirFields) {
  // The answer is 1 once a Border or Projection item was applied. A missing second colour takes
  // the first, a missing width or offset becomes 1, and unreadable digits give 0: zz,12,x yields
  // the colours 0 and 0x12 and width 0. An item without its closing semicolon is ignored.
  struct Case {
    const wchar_t* text;
    int answer;
    std::int32_t borderOn;
    COLORREF border1, border2;
    std::int32_t borderWidth, projectionOn;
    COLORREF projection;
    std::int32_t dx, dy;
  } cases[] = {
      {L"Border:ff,ff00,2;", 1, 1, 0xFF, 0xFF00, 2, 0, 0xABCDEF, 9, 9},
      {L"Border:ff;", 1, 1, 0xFF, 0xFF, 1, 0, 0xABCDEF, 9, 9},
      {L"Border:;", 1, 1, 0, 0, 1, 0, 0xABCDEF, 9, 9},
      {L"Border:zz,12,x;", 1, 1, 0, 0x12, 0, 0, 0xABCDEF, 9, 9},
      {L"Projection:0,2,3", 0, 0, 0xABCDEF, 0xABCDEF, 1, 0, 0xABCDEF, 9, 9},
      {L"Projection:80;", 1, 0, 0xABCDEF, 0xABCDEF, 1, 1, 0x80, 1, 1},
      {L"Projection:0,2,3;Border:ff,ff,1;", 1, 1, 0xFF, 0xFF, 1, 1, 0, 2, 3},
      {L"Border:1,2,3;Projection:4,-5,6;", 1, 1, 1, 2, 3, 1, 4, -5, 6},
      {L"border:ff;Glow:1;:2;Border;", 0, 0, 0xABCDEF, 0xABCDEF, 1, 0, 0xABCDEF, 9, 9},
      {L"", 0, 0, 0xABCDEF, 0xABCDEF, 1, 0, 0xABCDEF, 9, 9},
      {nullptr, 0, 0, 0xABCDEF, 0xABCDEF, 1, 0, 0xABCDEF, 9, 9},
  };
  for (const Case& c : cases) {
    const std::wstring name = c.text != nullptr ? c.text : L"(null)";
    TextDrawRecord record = Marked();
    // Failures are labelled by the length of the text, which differs from case to case; the null
    // text counts as 6.
    EXPECT_EQ(Orvic::TextEffectText().Parse(c.text, record), c.answer) << name.size();
    EXPECT_EQ(record.borderOn, c.borderOn) << name.size();
    EXPECT_EQ(record.borderColor1, c.border1) << name.size();
    EXPECT_EQ(record.borderColor2, c.border2) << name.size();
    EXPECT_EQ(record.borderWidth, c.borderWidth) << name.size();
    EXPECT_EQ(record.projectionOn, c.projectionOn) << name.size();
    EXPECT_EQ(record.projectionColor, c.projection) << name.size();
    EXPECT_EQ(record.projectionOffsetX, c.dx) << name.size();
    EXPECT_EQ(record.projectionOffsetY, c.dy) << name.size();
    EXPECT_EQ(record.userEffect, 0x55u) << name.size();
  }
  EXPECT_TRUE(m_service.items.empty());
}

TEST_F(TextEffectTextTest, AUserItemStoresTheServiceAnswerOrKeepsTheValueWithoutService) {
  TextDrawRecord record = Marked();
  m_service.answer = 0;
  EXPECT_EQ(Orvic::TextEffectText().Parse(L"User:glow;", record), 0);
  // The service gets the whole item with its name but without the semicolon, and its answer is
  // stored even when it is 0.
  EXPECT_EQ(m_service.items, (std::vector<std::wstring>{L"User:glow"}));
  EXPECT_EQ(record.userEffect, 0u);

  m_service.answer = 0x1234;
  // The comma stays inside the one item handed over, and the last User, which has no colon and no
  // semicolon, is not sent. The 1 comes from Border.
  EXPECT_EQ(Orvic::TextEffectText().Parse(L"User:a,b;Border:1;User", record), 1);
  EXPECT_EQ(m_service.items, (std::vector<std::wstring>{L"User:glow", L"User:a,b"}));
  EXPECT_EQ(record.userEffect, 0x1234u);

  m_serviceReady = false;
  EXPECT_EQ(Orvic::TextEffectText().Parse(L"User:glow;", record), 0);
  EXPECT_EQ(record.userEffect, 0x1234u);
}

}  // namespace
}  // namespace OrvicTest
