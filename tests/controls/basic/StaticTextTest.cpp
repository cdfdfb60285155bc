// The static text: where its caption sits for each alignment, sizing to the text, the hit
// transparency it defaults to, its text and colour operations and the ignored background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/static_text/CTStaticTextCore.h"
#include "orvic/IStaticText.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

class StaticTextTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
  }
  // A static text at (10, 5) of the given size showing "AB" in the fixed test face.
  int MakeText(const wchar_t* width, const wchar_t* height, const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"5"},         {L"Width", width},
                        {L"Height", height}, {L"LogFont", kTestFontText}, {L"Caption", L"AB"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return CreateControl(kStaticTextCtrlId, L"Text", Control(m_root), texts);
  }
  RECT RectOf(int id) {
    RECT rect{};
    Control(id)->GetRect(&rect, 0);
    return rect;
  }

  int m_root = 0;
};

// An alignment and where it puts the caption, from the control's size (W, H) and the text's
// (w, h).
struct AlignCase {
  const char* name;
  const wchar_t* width;
  const wchar_t* height;
  const wchar_t* align;
  const wchar_t* verticalAlign;
  int (*x)(int W, int w);
  int (*y)(int H, int h);
};

const AlignCase kAlignCases[] = {
    {"LeftTop", L"100", L"30", L"LEFT", L"Top", [](int, int) { return 0; }, [](int, int) { return 0; }},
    {"CenterCenter", L"100", L"40", L"CENTER", L"Center", [](int W, int w) { return (W - w) / 2; },
     [](int H, int h) { return (H - h) / 2; }},
    {"RightBottom", L"100", L"40", L"RIGHT", L"Bottom", [](int W, int w) { return W - w; },
     [](int H, int h) { return H - h; }},
    {"StretchIsLeft", L"100", L"30", L"STRETCH", L"Top", [](int, int) { return 0; }, [](int, int) { return 0; }},
    // A text wider than the control starts at its left edge whatever the alignment; a text
    // taller than the control goes above it when aligned to the bottom.
    {"WideTextRightStartsLeft", L"8", L"30", L"RIGHT", L"Top", [](int, int) { return 0; }, [](int, int) { return 0; }},
    {"TallTextBottomGoesUp", L"100", L"10", L"LEFT", L"Bottom", [](int, int) { return 0; },
     [](int H, int h) { return H - h; }},
};

class StaticTextAlignTest : public StaticTextTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(StaticTextAlignTest, TheCaptionSitsAtTheAlignmentOffset) {
  const AlignCase& row = GetParam();
  const int id = MakeText(row.width, row.height, {{L"AlignMode", row.align}, {L"VerticalAlignMode", row.verticalAlign}});
  ASSERT_NE(id, 0);
  auto* core = CoreOf<CTStaticTextCore>(id);
  ASSERT_NE(core, nullptr);
  IEffectTextElement* caption = core->GetCaptionElement();
  ASSERT_NE(caption, nullptr);
  const RECT rect = RectOf(id);
  const int W = rect.right - rect.left;
  const int H = rect.bottom - rect.top;
  const int w = caption->GetWidth();
  const int h = caption->GetHeight();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  const POINT offset = core->AlignmentOffset();
  EXPECT_EQ(offset.x, row.x(W, w));
  EXPECT_EQ(offset.y, row.y(H, h));
  // The element sits there in the window: the control's origin plus the offset.
  int x = 0;
  int y = 0;
  ASSERT_EQ(core->GetScene()->GetElementPos(caption, &x, &y), 1);
  EXPECT_EQ(x, 10 + offset.x);
  EXPECT_EQ(y, 5 + offset.y);
}

INSTANTIATE_TEST_SUITE_P(Alignments, StaticTextAlignTest, testing::ValuesIn(kAlignCases),
                         [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST_F(StaticTextTest, AutoSizeMakesTheControlAsLargeAsTheText) {
  const int id = MakeText(L"100", L"40", {{L"AutoSize", L"true"}});
  ASSERT_NE(id, 0);
  IEffectTextElement* caption = CoreOf<CTStaticTextCore>(id)->GetCaptionElement();
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 5);
  EXPECT_EQ(rect.right - rect.left, caption->GetWidth());
  EXPECT_EQ(rect.bottom - rect.top, caption->GetHeight());
}

// A rectangle that became empty is no start for the size: the one the core base remembered
// (which follows every placement) is, and the control takes the text's size there.
TEST_F(StaticTextTest, AutoSizeOnAnEmptyRectangleStartsFromTheRememberedOne) {
  const int id = MakeText(L"100", L"40");
  ASSERT_NE(id, 0);
  const RECT empty{30, 20, 30, 20};
  Control(id)->SetRect(&empty);
  ASSERT_EQ(RectOf(id).left, 30);
  CPropertySetHolder set;
  set->SetInt(0x100209, 1);  // AutoSize
  Control(id)->SetProperty(set.Get());
  IEffectTextElement* caption = CoreOf<CTStaticTextCore>(id)->GetCaptionElement();
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.left, 30) << "the remembered rectangle's corner";
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right - rect.left, caption->GetWidth());
  EXPECT_EQ(rect.bottom - rect.top, caption->GetHeight());
}

TEST_F(StaticTextTest, AutoSizeWithAutoChangeLineKeepsTheWidthAndTakesTheTextHeight) {
  const int id = MakeText(L"100", L"40", {{L"AutoSize", L"true"}});
  ASSERT_NE(id, 0);
  CPropertySetHolder set;
  set->SetInt(0x101A04, 1);  // AutoChangeLine
  Control(id)->SetProperty(set.Get());
  IEffectTextElement* caption = CoreOf<CTStaticTextCore>(id)->GetCaptionElement();
  const RECT rect = RectOf(id);
  EXPECT_EQ(rect.bottom - rect.top, caption->GetHeight());
  EXPECT_EQ(rect.right - rect.left, caption->GetWidth()) << "the width the control had when the text fitted it";
}

TEST_F(StaticTextTest, AStaticTextLetsTheMouseThroughUnlessTheLayoutSaysOtherwise) {
  const int plain = MakeText(L"100", L"30");
  ASSERT_NE(plain, 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(plain), 1);
  const int solid = CreateControl(kStaticTextCtrlId, L"Solid", Control(m_root), {{L"Transparent", L"false"}});
  ASSERT_NE(solid, 0);
  EXPECT_EQ(m_tree->GetNodeHitTransparent(solid), 0);
}

TEST_F(StaticTextTest, TextAndColourOperations) {
  const int id = MakeText(L"100", L"30");
  ASSERT_NE(id, 0);
  auto* text = dynamic_cast<IStaticText*>(Control(id));
  ASSERT_NE(text, nullptr);
  IEffectTextElement* caption = CoreOf<CTStaticTextCore>(id)->GetCaptionElement();

  text->SetText(L"Hello");
  EXPECT_STREQ(text->GetText(), L"Hello");
  const int width = caption->GetWidth();
  text->SetText(L"Hello");
  EXPECT_EQ(caption->GetWidth(), width) << "the same text again changes nothing";
  text->SetText(nullptr);
  EXPECT_STREQ(text->GetText(), L"Hello");

  text->SetTextColor(0x0000FF);
  EXPECT_EQ(text->GetTextColor(), 0x0000FFu);
  EXPECT_EQ(caption->GetTextColor(), 0x0000FFu);
}

TEST_F(StaticTextTest, ABackgroundIsIgnored) {
  const int id = MakeText(L"100", L"30", {{L"Background", L"COLOR:RGB:1,2,3;"}});
  ASSERT_NE(id, 0);
  auto* core = CoreOf<CTStaticTextCore>(id);
  EXPECT_EQ(core->GetElementCount(), 1) << "only the caption is in the scene";
  EXPECT_EQ(core->GetFirstElement(), static_cast<IVisualElement*>(core->GetCaptionElement()));
}

TEST_F(StaticTextTest, ResizingMovesTheCaptionToTheNewOffset) {
  const int id = MakeText(L"100", L"30", {{L"AlignMode", L"RIGHT"}});
  ASSERT_NE(id, 0);
  auto* core = CoreOf<CTStaticTextCore>(id);
  IEffectTextElement* caption = core->GetCaptionElement();
  const RECT wider{10, 5, 140, 35};
  Control(id)->SetRect(&wider);
  int x = 0;
  int y = 0;
  ASSERT_EQ(core->GetScene()->GetElementPos(caption, &x, &y), 1);
  EXPECT_EQ(x, 10 + 130 - caption->GetWidth());
}

TEST_F(StaticTextTest, CloneCopiesTheCaptionsLookAndText) {
  const int source = MakeText(L"100", L"30", {{L"TextColor", L"RGB:0,0,255"}});
  ASSERT_NE(source, 0);
  const int target = CreateControl(kStaticTextCtrlId, L"Copy", Control(m_root), {{L"Width", L"100"}, {L"Height", L"30"}});
  ASSERT_NE(target, 0);
  ASSERT_EQ(Control(source)->Clone(Control(target)), 1);
  EXPECT_STREQ(dynamic_cast<IStaticText*>(Control(target))->GetText(), L"AB");
  IEffectTextElement* copied = CoreOf<CTStaticTextCore>(target)->GetCaptionElement();
  EXPECT_EQ(copied->GetTextColor(), 0xFF0000u);
  EXPECT_EQ(copied->GetWidth(), CoreOf<CTStaticTextCore>(source)->GetCaptionElement()->GetWidth()) << "same font";
}

// The caption's settings copy does not carry the vertical form: a clone of a vertical static
// text shows the same text laid out horizontally, as a horizontal static text shows it.
TEST_F(StaticTextTest, ACloneOfAVerticalStaticTextShowsItsTextHorizontally) {
  const int source = MakeText(L"100", L"60", {{L"VerticalCaption", L"true"}});
  ASSERT_NE(source, 0);
  const int plain = CreateControl(kStaticTextCtrlId, L"Plain", Control(m_root),
                                  {{L"Width", L"100"}, {L"Height", L"60"}, {L"LogFont", kTestFontText}, {L"Caption", L"AB"}});
  ASSERT_NE(plain, 0);
  const int target = CreateControl(kStaticTextCtrlId, L"Copy", Control(m_root), {{L"Width", L"100"}, {L"Height", L"60"}});
  ASSERT_NE(target, 0);
  IEffectTextElement* vertical = CoreOf<CTStaticTextCore>(source)->GetCaptionElement();
  IEffectTextElement* horizontal = CoreOf<CTStaticTextCore>(plain)->GetCaptionElement();
  ASSERT_NE(vertical->GetHeight(), horizontal->GetHeight()) << "the source is laid out vertically";
  ASSERT_EQ(Control(source)->Clone(Control(target)), 1);
  IEffectTextElement* copied = CoreOf<CTStaticTextCore>(target)->GetCaptionElement();
  EXPECT_STREQ(copied->GetText(), L"AB");
  EXPECT_EQ(copied->GetWidth(), horizontal->GetWidth());
  EXPECT_EQ(copied->GetHeight(), horizontal->GetHeight());
}

// Without its caption element a static text takes no property at all, not even the library's
// services from the creation set, so the library's creation of it fails cleanly.
TEST_F(StaticTextTest, WithoutACaptionElementNothingIsAppliedAndCreationFails) {
  m_standIns.SetUnavailable(kEffectTextElementId, true);
  IComponent* component = ProductModuleEntries::Get().createComponent(kStaticTextCtrlId, 0);
  m_standIns.SetUnavailable(kEffectTextElementId, false);
  auto* text = dynamic_cast<IStaticText*>(component);
  ASSERT_NE(text, nullptr);
  CPropertySetHolder set;
  set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_manager));
  set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
  set->SetString(kCaptionPropertyId, L"AB");
  text->SetProperty(set.Get());
  EXPECT_EQ(text->GetText(), nullptr);
  EXPECT_EQ(text->Create(L"NoCaption", Control(m_root)), 0);
  text->SetTextColor(0x00FF00);
  EXPECT_EQ(text->GetTextColor(), 0x00FF00u) << "the colour is only stored";
  text->Draw(nullptr, 0, 0);
  text->Release(0);
}

}  // namespace
}  // namespace OrvicTest
