// The label: how its arrangements place icon and caption (intervals, vertical pairing, content
// alignment), its content size, sizing to the content and its content operations. The icon is a
// recording image element, sized by "IconSize"; the caption is the real text element in the
// fixed test face.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/BasicControlKeys.h"
#include "controls/basic/label/CTLabelCore.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ILabel.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Checks a label's layout by building one control from property texts, changing it through the
// public label interface and reading the resulting offsets from its core. SetUp makes only the
// root; each test makes its own label with MakeLabel, which stores the id in m_label, and the
// accessors look the control up through that id. A test therefore has to call MakeLabel before
// Core, Label, TextWidth or TextHeight. Expected positions are computed from the measured caption
// size, so they don't repeat the test face's metrics as constants. The parameterized tests run the
// same steps over a table of horizontal arrangements.
class LabelTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, so it is in place before any control is made. Later tests cast
    // the label's image elements to RecordingImageElement and read what was loaded.
    m_recordingImages = true;
    ControlLayoutTest::SetUp();
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
  }
  // A label at (10, 5), 120 x 40, with a 16 x 16 icon and the caption "AB".
  int MakeLabel(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"10"},      {L"YOffset", L"5"},         {L"Width", L"120"},
                        {L"Height", L"40"},       {L"LogFont", kTestFontText}, {L"Caption", L"AB"},
                        {L"IconSize", L"16,16"}};
    // The extra texts go after the defaults, so a key given twice takes the later value:
    // BottomPairingAlignsTheBottoms passes IconSize "16,60" and counts on 60, not on the default
    // 16.
    texts.insert(texts.end(), more.begin(), more.end());
    // A further call points m_label, and with it all the accessors, at the new label.
    m_label = CreateControl(kLabelCtrlId, L"Label", Control(m_root), texts);
    return m_label;
  }
  CTLabelCore* Core() { return CoreOf<CTLabelCore>(m_label); }
  ILabel* Label() { return dynamic_cast<ILabel*>(Control(m_label)); }
  // The width the element reports itself; tests add it to the fixed icon size, as in 16 + 4 + tw.
  int TextWidth() { return Core()->GetCaptionElement()->GetWidth(); }
  int TextHeight() { return Core()->GetCaptionElement()->GetHeight(); }

  int m_root = 0;
  // Stays 0 until MakeLabel runs; 0 is also the id the tests take as a failed creation.
  int m_label = 0;
};

// An arrangement and where it puts icon and text (before the content's placement, which
// "TOP" content and "LEFT" alignment leave at 0).
struct ArrangeCase {
  // Becomes part of the generated test's name, so it must be unique and hold only characters
  // googletest accepts there, without spaces or hyphens.
  const char* name;
  // Added to MakeLabel's defaults, so a row names only what differs from a 16 x 16 icon with the
  // caption "AB".
  LayoutProperties texts;
  int type;
  // Takes the measured text width, known only once the label exists. Plain function pointers, so
  // the lambdas in the table can't capture anything.
  int (*iconX)(int tw);
  int (*textX)(int tw);
};

// With the icon 16 wide, an interval of 0 or more puts the text at 16 + interval: 4 gives 20. At
// -10 the text still starts at 16 - 10 = 6, over the icon. At -30 the interval outweighs the
// icon's width, so the text goes to 0 and the icon ends at 30, which puts it at 30 - 16 = 14.
const ArrangeCase kArrangeCases[] = {
    {"IconText", {{L"LabelType", L"ICONTEXT"}}, kLabelIconText, [](int) { return 0; }, [](int) { return 16; }},
    {"TextIconIsIconText", {{L"LabelType", L"TEXTICON"}}, kLabelIconText, [](int) { return 0; }, [](int) { return 16; }},
    {"IntervalSpacesTheText", {{L"Interval", L"4"}}, kLabelIconText, [](int) { return 0; }, [](int) { return 20; }},
    {"SmallNegativeIntervalOverlaps", {{L"Interval", L"-10"}}, kLabelIconText, [](int) { return 0; },
     [](int) { return 6; }},
    {"NegativeIntervalBeyondTheIconPutsItRight", {{L"Interval", L"-30"}}, kLabelIconText, [](int) { return 14; },
     [](int) { return 0; }},
    {"IconOnly", {{L"LabelType", L"ICON"}}, kLabelIconOnly, [](int) { return 0; }, [](int) { return 0; }},
    {"TextOnly", {{L"LabelType", L"TEXT"}}, kLabelTextOnly, [](int) { return 0; }, [](int) { return 0; }},
    {"UnknownTypeKeepsThePrevious", {{L"LabelType", L"PICTURE"}}, kLabelIconText, [](int) { return 0; },
     [](int) { return 16; }},
};

// The parameter is an index into kArrangeCases, not the row itself.
class LabelArrangeTest : public LabelTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(LabelArrangeTest, IconAndTextSitWhereTheArrangementPutsThem) {
  const ArrangeCase& row = kArrangeCases[GetParam()];
  ASSERT_NE(MakeLabel(row.texts), 0);
  // Content at the top: only the horizontal arrangement is left.
  CPropertySetHolder top;
  // The set carries this one key; the label type and interval from creation must survive applying
  // it, since the checks below depend on them.
  top->SetInt(0x100E03, 1);
  Label()->ApplyProperties(top.Get());
  EXPECT_EQ(Core()->GetLabelType(), row.type);
  const int tw = TextWidth();
  EXPECT_EQ(Core()->GetIconOffset().x, row.iconX(tw));
  EXPECT_EQ(Core()->GetTextOffset().x, row.textX(tw));
}

// The range comes from the table's size, so a new row is run without a change here.
INSTANTIATE_TEST_SUITE_P(Arrangements, LabelArrangeTest, testing::Range<std::size_t>(0, std::size(kArrangeCases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return kArrangeCases[info.param].name; });

TEST_F(LabelTest, ContentSizeFollowsTheArrangement) {
  ASSERT_NE(MakeLabel({{L"Interval", L"4"}}), 0);
  const int tw = TextWidth();
  const int th = TextHeight();
  EXPECT_EQ(Label()->GetContentWidth(), 16 + 4 + tw);
  EXPECT_EQ(Label()->GetContentHeight(), std::max(16, th));

  CPropertySetHolder wide;
  // Beyond the icon's width, a negative interval no longer adds to the content. The icon ends at
  // 30 and the text starts at 0, so the width is whichever reaches further.
  wide->SetInt(0x100E02, -30);
  Label()->ApplyProperties(wide.Get());
  EXPECT_EQ(Label()->GetContentWidth(), std::max(30, tw)) << "the larger of the interval and the text";
}

TEST_F(LabelTest, ATallTextCentresTheIconBesideIt) {
  ASSERT_NE(MakeLabel({{L"TextVertAlign", L"mid"}}), 0);
  const int th = TextHeight();
  // The centring shows only when the text is taller than the icon. A text 20 high, for instance,
  // would put the icon at (20 - 16) / 2 = 2.
  ASSERT_GT(th, 16);
  CPropertySetHolder top;
  top->SetInt(0x100E03, 1);
  Label()->ApplyProperties(top.Get());
  EXPECT_EQ(Core()->GetIconOffset().y, (th - 16) / 2);
  EXPECT_EQ(Core()->GetTextOffset().y, 0);
}

TEST_F(LabelTest, BottomPairingAlignsTheBottoms) {
  // The icon is made 60 high so that it is the taller part and the text is the one that moves.
  ASSERT_NE(MakeLabel({{L"TextVertAlign", L"bottom"}, {L"IconSize", L"16,60"}}), 0);
  const int th = TextHeight();
  CPropertySetHolder top;
  top->SetInt(0x100E03, 1);
  Label()->ApplyProperties(top.Get());
  EXPECT_EQ(Core()->GetTextOffset().y, 60 - th);
  EXPECT_EQ(Core()->GetIconOffset().y, 0);
}

// The content placed in the 120 x 40 control by AlignMode and the content's vertical place.
TEST_F(LabelTest, TheContentIsPlacedByAlignModeAndItsVerticalPlace) {
  ASSERT_NE(MakeLabel({{L"AlignMode", L"CENTER"}}), 0);
  const int cw = Label()->GetContentWidth();
  const int ch = Label()->GetContentHeight();
  // The interval is 0 here, so cw is 16 + tw. A text 24 wide would give cw = 40, the icon at 40
  // and the text at 56.
  EXPECT_EQ(Core()->GetIconOffset().x, (120 - cw) / 2);
  EXPECT_EQ(Core()->GetTextOffset().x, (120 - cw) / 2 + 16);
  const int th = TextHeight();
  ASSERT_GE(th, 16) << "the text is the taller part";
  EXPECT_EQ(Core()->GetTextOffset().y, (40 - ch) / 2) << "centred by default";

  CPropertySetHolder bottom;
  // One set changes both directions: the content goes to the bottom and to the right.
  bottom->SetInt(0x100E03, 2);
  bottom->SetByte(0x101A01, 2);  // RIGHT
  Label()->ApplyProperties(bottom.Get());
  EXPECT_EQ(Core()->GetIconOffset().x, 120 - cw);
  EXPECT_EQ(Core()->GetTextOffset().y + th, 40) << "the content's bottom on the control's";
}

TEST_F(LabelTest, ContentWiderThanTheControlStaysLeftWhenCentredAndOverflowsWhenRight) {
  // The content is 16 + 200 + tw wide, well over 120. Plain centring would give a negative offset,
  // but the icon is held at 0.
  ASSERT_NE(MakeLabel({{L"AlignMode", L"CENTER"}, {L"Interval", L"200"}}), 0);
  EXPECT_EQ(Core()->GetIconOffset().x, 0);
  CPropertySetHolder right;
  right->SetByte(0x101A01, 2);
  Label()->ApplyProperties(right.Get());
  // Right alignment has no such limit: 120 - (216 + tw) is -96 - tw, so the icon begins left of
  // the control.
  EXPECT_EQ(Core()->GetIconOffset().x, 120 - Label()->GetContentWidth());
  EXPECT_LT(Core()->GetIconOffset().x, 0);
}

TEST_F(LabelTest, AutoSizeMakesTheControlAsLargeAsTheContent) {
  ASSERT_NE(MakeLabel({{L"AutoSize", L"true"}, {L"AlignMode", L"CENTER"}}), 0);
  RECT rect{};
  Control(m_label)->GetRect(&rect, 0);
  // Only the size follows the content; the offsets from creation stay, while the 120 x 40 given
  // there is replaced.
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 5);
  EXPECT_EQ(rect.right - rect.left, Label()->GetContentWidth());
  EXPECT_EQ(rect.bottom - rect.top, Label()->GetContentHeight());
  EXPECT_EQ(Core()->GetIconOffset().x, 0) << "no placement by AlignMode";
}

TEST_F(LabelTest, SetContentWithNothingHidesBothAndTheContentIsEmpty) {
  ASSERT_NE(MakeLabel(), 0);
  // Null for both parts changes the type as well as the visibility, so the content measures 0 x 0
  // although the icon was created as 16 x 16.
  Label()->SetContent(nullptr, nullptr);
  EXPECT_EQ(Core()->GetLabelType(), kLabelNothing);
  EXPECT_EQ(Core()->GetIconElement()->IsShown(), 0);
  EXPECT_EQ(Core()->GetCaptionElement()->IsShown(), 0);
  EXPECT_EQ(Label()->GetContentWidth(), 0);
  EXPECT_EQ(Label()->GetContentHeight(), 0);
}

TEST_F(LabelTest, SetContentShowsWhatIsGiven) {
  ASSERT_NE(MakeLabel(), 0);
  // A null icon leaves a text-only label; giving both parts next brings the icon back into the
  // arrangement.
  Label()->SetContent(nullptr, L"Text");
  EXPECT_EQ(Core()->GetLabelType(), kLabelTextOnly);
  EXPECT_STREQ(Label()->GetText(), L"Text");
  Label()->SetContent(L"icon.png", L"Text");
  EXPECT_EQ(Core()->GetLabelType(), kLabelIconText);
  auto* icon = dynamic_cast<RecordingImageElement*>(Core()->GetIconElement());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->loadedPart, L"icon.png");
  EXPECT_EQ(icon->GetWidth(), 0) << "sized to its image, which the double does not have";
}

// IconSize is "width,height": without a comma the icon is empty, an unreadable number reads as 0.
TEST_F(LabelTest, IconSizeTextsThatAreNotTwoNumbers) {
  const struct {
    const wchar_t* text;
    int width;
    int height;
  } cases[] = {{L"20", 0, 0}, {L"x,7", 0, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::WideToUtf8(c.text));
    ASSERT_NE(MakeLabel({{L"IconSize", c.text}}), 0);
    EXPECT_EQ(Core()->GetIconElement()->GetWidth(), c.width);
    EXPECT_EQ(Core()->GetIconElement()->GetHeight(), c.height);
    // The next case makes its label under the same name.
    m_manager->RemoveControl(m_label);
    // Keeps the fixture's list in step with the removal. This relies on the label being the last
    // control made.
    m_made.pop_back();
  }
}

// A LabelType or IconAddress text over 260 characters is not read: the arrangement is kept and
// the icon keeps its picture. A text of exactly 260 characters is read.
TEST_F(LabelTest, TextsLongerThan260CharactersAreSkipped) {
  ASSERT_NE(MakeLabel({{L"LabelType", L"ICON"}}), 0);
  Label()->SetContent(L"icon.png", nullptr);
  auto* icon = dynamic_cast<RecordingImageElement*>(Core()->GetIconElement());
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->loadedPart, L"icon.png");

  // 4 + 257 = 261 characters, one over the limit. It starts with a different type name, so the
  // unchanged icon-only type shows that the text was skipped.
  const std::wstring tooLong = L"TEXT" + std::wstring(257, L' ');
  CPropertySetHolder set;
  set->SetString(Orvic::kPropLabelType, tooLong.c_str());
  set->SetString(Orvic::kPropIconAddress, (std::wstring(257, L'd') + L".png").c_str());
  Label()->ApplyProperties(set.Get());
  EXPECT_EQ(Core()->GetLabelType(), kLabelIconOnly);
  EXPECT_EQ(icon->loadedPart, L"icon.png") << "the icon keeps its picture";

  // 256 + 4 = 260 characters, the longest text still read.
  const std::wstring longest = std::wstring(256, L'd') + L".png";
  ASSERT_EQ(longest.size(), 260u);
  CPropertySetHolder fits;
  fits->SetString(Orvic::kPropIconAddress, longest.c_str());
  Label()->ApplyProperties(fits.Get());
  EXPECT_EQ(icon->loadedPart, longest);
}

TEST_F(LabelTest, TheSameCaptionIsNotSetAgain) {
  ASSERT_NE(MakeLabel(), 0);
  IEffectTextElement* caption = Core()->GetCaptionElement();
  // Kept as a pointer: EXPECT_EQ on two wchar_t pointers compares addresses, not characters, so an
  // equal text in another buffer would fail the check.
  const wchar_t* before = caption->GetText();
  Label()->SetContent(nullptr, L"AB");
  EXPECT_EQ(caption->GetText(), before) << "the element keeps its text object";
}

TEST_F(LabelTest, IconAndCaptionFollowTheBackgroundIntoTheScene) {
  ASSERT_NE(MakeLabel(), 0);
  ControlElementList list;
  // The list's order matters here: background first, then icon, then caption.
  Core()->CopyElementList(&list);
  std::vector<IVisualElement*> elements;
  for (const ControlElementEntry& entry : list) elements.push_back(entry.element);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0], Core()->GetBackground());
  EXPECT_EQ(elements[1], static_cast<IVisualElement*>(Core()->GetIconElement()));
  EXPECT_EQ(elements[2], static_cast<IVisualElement*>(Core()->GetCaptionElement()));
}

TEST_F(LabelTest, TheBackgroundIsLoadedOnlyThroughSetBackground) {
  ASSERT_NE(MakeLabel({{L"Background", L"ONEIMAGE:bg.png"}}), 0);
  auto* background = dynamic_cast<RecordingImageElement*>(Core()->GetBackground());
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->loads, 0) << "SetProperty leaves the background alone";
  CPropertySetHolder set;
  set->SetString(Orvic::kImageKeyPart, L"bg.png");
  Label()->SetBackground(set.Get());
  EXPECT_EQ(background->loads, 1);
  EXPECT_EQ(background->loadedPart, L"bg.png");
  // A null set is accepted and loads nothing, so the count stays at 1.
  Label()->SetBackground(nullptr);
  EXPECT_EQ(background->loads, 1);
}

}  // namespace
}  // namespace OrvicTest
