// The anchor manager's texts: anchor texts, "AnchorBind" lists and "WidgetSize" texts, with
// their unterminated fields, garbage numbers, item limits and the cut at 1,024 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixture.h"

namespace OrvicTest {
namespace {

constexpr int kTextsRoot = 1;
constexpr int kTextsControl = 3;
constexpr int kTextsControlCustom = 200;

class AnchorTextTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    Add(kTextsRoot, 0, RECT{0, 0, 1000, 800});
    Add(2, kTextsRoot, RECT{100, 100, 300, 200}, 100);
    Add(kTextsControl, kTextsRoot, RECT{0, 0, 1, 1}, kTextsControlCustom);
  }
  std::vector<AnchorRecord> Records() {
    int count = 0;
    if (m_anchor->GetAnchors(kTextsControlCustom, nullptr, &count) == 0) return {};
    std::vector<AnchorRecord> records(static_cast<std::size_t>(count));
    m_anchor->GetAnchors(kTextsControlCustom, records.data(), &count);
    return records;
  }
};

TEST_F(AnchorTextTest, AnchorTextsReadTerminatedFieldsOnly) {
  struct Case {
    const wchar_t* text;
    int refPoint;
    int mode;
    float dx;
    float dy;
  };
  const Case cases[] = {
      {L"100;5;0;10;20;", 5, 0, 10, 20},
      {L"100;5;0;10;20", 5, 0, 10, 0},      // the last field has no ';'
      {L"100;5;1;0.25;", 5, 1, 0.25f, 0},   // a missing field
      {L"100;x;0;abc;7q;", 0, 0, 0, 7},     // garbage reads 0; a leading number counts
      {L"100; 4;0;-2.5;+3;", 4, 0, -2.5f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.text).size());
    m_anchor->SetAnchorText(kTextsControl, 6, c.text);
    const std::vector<AnchorRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].point, 6);
    EXPECT_EQ(records[0].refCustomId, 100);
    EXPECT_EQ(records[0].refPoint, c.refPoint);
    EXPECT_EQ(records[0].mode, c.mode);
    EXPECT_EQ(records[0].dx, c.dx);
    EXPECT_EQ(records[0].dy, c.dy);
  }
  // A text without its reference field names custom id 0: logged and refused.
  m_anchor->SetAnchorText(kTextsControl, 0, L"100");
  m_anchor->SetAnchorText(kTextsControl, 0, nullptr);
  EXPECT_EQ(Records().size(), 1u);
  EXPECT_EQ(Logger().GetLines().size(), 1u);
}

TEST_F(AnchorTextTest, AnchorBindSplitsItemsAtCommas) {
  m_anchor->SetAnchorBind(kTextsControl, L"0;100;0;0;10;20;,10;100;10;0;-10;-20;");
  m_anchor->UpdateWidgetPos(kTextsControl, 0);
  EXPECT_EQ(Text(NodeRect(kTextsControl)), "(110,120,290,180)");

  // An item without ';' is an anchor text for point 0 (here naming no reference); empty items
  // between commas count as items too.
  m_anchor->ClearAllAnchor(kTextsControl);
  Logger().Clear();
  m_anchor->SetAnchorBind(kTextsControl, L"abc,,2;100;2;0;1;1;");
  EXPECT_EQ(Logger().GetLines().size(), 2u) << "the two items without a reference";
  const std::vector<AnchorRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].point, 2);
}

TEST_F(AnchorTextTest, AnchorBindTakesAtMostNineItems) {
  std::wstring text;
  for (int point = 0; point < 10; ++point) text += std::to_wstring(point) + L";100;0;0;1;1;,";
  m_anchor->SetAnchorBind(kTextsControl, text.c_str());
  EXPECT_EQ(Records().size(), 9u);
  EXPECT_EQ(Records().back().point, 8);

  m_anchor->ClearAllAnchor(kTextsControl);
  Logger().Clear();
  m_anchor->SetAnchorBind(kTextsControl, L"1;100;0;0;0;0;,,,,,,,,,2;100;0;0;0;0;");
  EXPECT_EQ(Records().size(), 1u) << "the tenth item, after eight empty ones, is not read";
  EXPECT_EQ(Logger().GetLines().size(), 8u);
}

TEST_F(AnchorTextTest, AnchorBindIsCutAt1024Characters) {
  std::wstring first = L"0;100;0;0;1;1;";
  first.resize(1012, L' ');
  const std::wstring text = first + L",2;100;0;0;3;4;";  // its second item starts at 1013
  m_anchor->SetAnchorBind(kTextsControl, text.c_str());
  const std::vector<AnchorRecord> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].point, 2);
  EXPECT_EQ(records[1].dx, 0.0f) << "cut inside its dx field, which lost its ';'";
  EXPECT_EQ(records[1].dy, 0.0f);

  m_anchor->ClearAllAnchor(kTextsControl);
  std::wstring padded = L"0;100;0;0;1;1;";
  padded.resize(1024, L' ');
  m_anchor->SetAnchorBind(kTextsControl, (padded + L",2;100;0;0;3;4;").c_str());
  EXPECT_EQ(Records().size(), 1u) << "an item beyond the cut is not read";
}

TEST_F(AnchorTextTest, WidgetSizeTextsGiveTheSizeRule) {
  struct Case {
    const wchar_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {L"0;100;50;", "(150,125,250,175)"},
      {L"0;100;50", "(150,150,250,150)"},  // the height lost its ';'
      {L"1;0.1;0.05;", "(136,118,264,182)"},
      {L"2;100;50;", "(200,150,200,150)"},  // another mode gives size 0
      {L"zz;1x0;", "(199,150,200,150)"},  // garbage mode 0, leading number 1, no height
  };
  m_anchor->SetAnchorText(kTextsControl, 5, L"100;5;0;0;0;");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    m_anchor->SetWidgetSizeText(kTextsControl, c.text);
    m_anchor->UpdateWidgetPos(kTextsControl, 0);
    EXPECT_EQ(Text(NodeRect(kTextsControl)), c.expected);
  }
  m_anchor->SetWidgetSizeText(kTextsControl, nullptr);
  m_anchor->SetWidgetSizeText(7, L"0;1;1;");  // no such control
}

}  // namespace
}  // namespace OrvicTest
