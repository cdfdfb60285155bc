// The icon with caption: the children placed by gap, layout and vertical alignment, the size of
// the pair, IconSize against the picture's own size, unchanged captions, drawing with clips,
// and the children released with the element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateImageTestBase.h"
#include "scene/painting/PaintRecordList.h"
#include "scene/state_images/CIconCaption.h"
#include "support/RecordingEffectTextElement.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingEffectTextElement;
using OrvicTest::StandInComponents;
using OrvicTest::StateImageTestBase;

// Builds icon and caption pairs from a 16 x 12 picture and a caption double whose measured size
// each test chooses, so positions and sizes can be worked out by hand. The double also records its
// draws, clips and loads.
class IconCaptionTest : public StateImageTestBase {
 protected:
  void SetUp() override {
    StateImageTestBase::SetUp();
    // Must be registered before an element is made, because the element creates its caption when
    // it is made itself.
    m_standIns.Add(kEffectTextElementId, StandInComponents::Kind::EffectText);
    Factory2D()->AddFile(L"icon.png", 16, 12);
  }
  // An element whose caption measures captionW x captionH, then given the content.
  CIconCaption* Pair(const wchar_t* icon, int captionW, int captionH, int gap, int layout = 1) {
    auto* element = New<CIconCaption>(kIconCaptionId);
    // The double gets its measures before SetContent, so the layout that follows from the content
    // already works with them.
    RecordingEffectTextElement* caption = CaptionOf(element);
    caption->width = captionW;
    caption->height = captionH;
    element->SetContent(icon, L"text", gap, layout);
    return element;
  }
  // Gives null when the element has no caption; Pair uses the result unchecked and so needs the
  // caption component to be available.
  static RecordingEffectTextElement* CaptionOf(CIconCaption* element) {
    return dynamic_cast<RecordingEffectTextElement*>(element->GetCaptionElement());
  }
};

// The caption starts at icon width plus gap: 16 + 4 = 20, and the pair is 20 + 40 = 60 wide. If
// that start is negative, the caption moves to 0 and the icon moves right instead: 16 - 100 = -84
// puts the icon at 84, and the width is the larger of 84 + 16 = 100 and the caption's own. Without
// a picture the gap is dropped and the caption stands at 0. An empty caption keeps its position of
// 20 but adds nothing to the width, leaving 16.
TEST_F(IconCaptionTest, GapIconAndCaptionWidthsPlaceTheChildren) {
  struct Case {
    const wchar_t* icon;
    int captionW;
    int gap;
    int iconX;
    int captionX;
    int width;
  };
  const Case cases[] = {{L"icon.png", 40, 4, 0, 20, 60},
                        {L"icon.png", 40, -100, 84, 0, 100},
                        {L"icon.png", 120, -100, 84, 0, 120},
                        {L"icon.png", 40, -16, 0, 0, 40},
                        {L"missing.png", 40, 4, 0, 0, 40},
                        {L"icon.png", 0, 4, 0, 20, 16}};
  for (const Case& c : cases) {
    CIconCaption* element = Pair(c.icon, c.captionW, 10, c.gap);
    EXPECT_EQ(element->GetIconPos().x, c.iconX) << c.captionW << " " << c.gap;
    EXPECT_EQ(element->GetCaptionPos().x, c.captionX) << c.captionW << " " << c.gap;
    EXPECT_EQ(element->GetWidth(), c.width) << c.captionW << " " << c.gap;
    EXPECT_EQ(element->GetGap(), c.gap);
  }
}

// The taller child stays at 0 and the lower one is moved: 0 centres it, 1 puts it at the top, 2 at
// the bottom. With a caption of 20 the icon goes to (20 - 12) / 2 = 4, 0 or 8; with a caption of 6
// it is the caption that goes to 3, 0 or 6.
TEST_F(IconCaptionTest, VerticalAlignmentPlacesTheLowerChild) {
  struct Case {
    int captionH;
    int align;
    int iconY;
    int captionY;
  };
  const Case cases[] = {{20, 0, 4, 0}, {20, 1, 0, 0}, {20, 2, 8, 0}, {6, 0, 0, 3},
                        {6, 1, 0, 0},  {6, 2, 0, 6},  {12, 0, 0, 0}};
  for (const Case& c : cases) {
    CIconCaption* element = Pair(L"icon.png", 40, c.captionH, 4);
    element->SetVertAlign(c.align);
    EXPECT_EQ(element->GetVertAlign(), c.align);
    EXPECT_EQ(element->GetIconPos().y, c.iconY) << c.captionH << " " << c.align;
    EXPECT_EQ(element->GetCaptionPos().y, c.captionY) << c.captionH << " " << c.align;
    EXPECT_EQ(element->GetHeight(), std::max(12, c.captionH));
  }
}

TEST_F(IconCaptionTest, LayoutsChooseTheShownChildrenAndTheSize) {
  struct Case {
    int layout;
    BOOL iconShown;
    BOOL captionShown;
    int width;
    int height;
  };
  // Layout 1 shows both children, 2 the icon, 3 the caption and 0 neither. Layout 4 is the odd
  // one: both children count as shown, yet the size is 0 x 0 and no point is hit.
  const Case cases[] = {{1, 1, 1, 60, 20}, {2, 1, 0, 16, 12}, {3, 0, 1, 40, 20}, {4, 1, 1, 0, 0}, {0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    CIconCaption* element = Pair(L"icon.png", 40, 20, 4, c.layout);
    EXPECT_EQ(element->GetIcon()->IsShown(), c.iconShown) << c.layout;
    EXPECT_EQ(CaptionOf(element)->visible, c.captionShown) << c.layout;
    EXPECT_EQ(element->GetWidth(), c.width) << c.layout;
    EXPECT_EQ(element->GetHeight(), c.height) << c.layout;
    EXPECT_EQ(element->HitTest(0, 0), c.width > 0 ? 1 : 0) << c.layout;
  }
  CIconCaption* hidden = Pair(L"icon.png", 40, 20, 4, 4);
  const RECT clip{0, 0, 200, 200};
  // Draw reports 1 even though no child is drawn.
  EXPECT_EQ(hidden->Draw(&m_canvas, 0, 0, &clip), 1);
  EXPECT_TRUE(DrawerCalls().empty());
  EXPECT_TRUE(CaptionOf(hidden)->draws.empty()) << "layout 4 draws nothing";
}

TEST_F(IconCaptionTest, DrawingCutsEachChildToItsOwnRectangle) {
  CIconCaption* element = Pair(L"icon.png", 40, 20, 4);
  // The clip is in canvas coordinates, not relative to the element: drawn at x 100, the pair lies
  // wholly right of 30.
  const RECT clip{0, 0, 30, 100};
  EXPECT_EQ(element->Draw(&m_canvas, 100, 50, &clip), 1);
  RecordingEffectTextElement* caption = CaptionOf(element);
  ASSERT_EQ(caption->draws.size(), 0U) << "the caption at x 120 lies outside the clip";
  const RECT wide{0, 0, 300, 300};
  element->Draw(&m_canvas, 100, 50, &wide);
  ASSERT_EQ(caption->draws.size(), 1U);
  EXPECT_EQ(caption->draws[0].x, 120);
  EXPECT_EQ(caption->draws[0].y, 50);
  EXPECT_EQ(caption->draws[0].clip.left, 120);
  // The caption's clip ends at its own right edge, 120 + 40 = 160, not at the caller's 300.
  EXPECT_EQ(caption->draws[0].clip.right, 160);
  // A single entry after two draws also shows that the clipped first draw left the icon out.
  EXPECT_EQ(Destinations(), std::vector<std::string>{"100,54 16x12"}) << "the icon, centred on the caption";
  Orvic::PaintRecordList list;
  EXPECT_EQ(element->CollectPaintRecords(&list, 0, 0, wide), 0) << "the caption double collects nothing";
  ASSERT_EQ(caption->collects.size(), 1U);
  EXPECT_EQ(caption->collects[0].clip.bottom, 20);
  // The return value of 0 does not mean an empty list: the icon's pair has been added.
  EXPECT_EQ(list.GetPairCount(), 1);

  CIconCaption* alone = Pair(nullptr, 40, 20, 4, 3);
  alone->Draw(&m_canvas, 0, 0, &wide);
  ASSERT_EQ(CaptionOf(alone)->draws.size(), 1U);
  EXPECT_EQ(CaptionOf(alone)->draws[0].clip.right, 300) << "a lone child gets the caller's clip";
}

// The size text "20,20" loses to the loaded picture's 16 x 12 and counts when the picture is
// missing. Its parsing is lenient: in " 20, -7x" the leading spaces are skipped, the minus is kept
// and the x ends the number.
TEST_F(IconCaptionTest, IconSizeGivesWayToThePicturesOwnSize) {
  auto* element = New<CIconCaption>(kIconCaptionId);
  CPropertySet* set = Set({{0x200005, L"icon.png"}, {0x102204, L"20,20"}});
  set->SetInt(0x100513, 2);
  EXPECT_EQ(element->LoadFromPropertySet(set), 1);
  int size[2] = {};
  EXPECT_EQ(element->GetIconSize(size), 1);
  EXPECT_EQ(size[0], 16);
  EXPECT_EQ(size[1], 12);
  EXPECT_EQ(set->GetInt(0x100017, 0), kDrawModeStretch) << "the caller's set keeps the icon's mode";
  EXPECT_EQ(element->GetVertAlign(), 2);
  auto* without = New<CIconCaption>(kIconCaptionId);
  without->LoadFromPropertySet(Set({{0x200005, L"missing.png"}, {0x102204, L" 20, -7x"}}));
  without->GetIconSize(size);
  EXPECT_EQ(size[0], 20);
  EXPECT_EQ(size[1], -7);
  // Loading again replaces the earlier 20 and -7 instead of keeping them when the text has no
  // comma.
  without->LoadFromPropertySet(Set({{0x102204, L"20"}}));
  without->GetIconSize(size);
  EXPECT_EQ(size[0], 0) << "without \",\" both are 0";
  EXPECT_EQ(without->LoadFromPropertySet(nullptr), 0);
  EXPECT_EQ(without->GetIconSize(nullptr), 0);
}

TEST_F(IconCaptionTest, TheSameCaptionAgainDoesNothing) {
  CIconCaption* element = Pair(L"icon.png", 40, 20, 4);
  RecordingEffectTextElement* caption = CaptionOf(element);
  // Pair has already loaded the caption, so the checks compare with this count, not with 0.
  const int loads = caption->loads;
  element->SetContent(nullptr, L"text", 4, 1);
  EXPECT_EQ(caption->loads, loads);
  element->SetContentAuto(nullptr, L"other", 4);
  EXPECT_EQ(caption->loads, loads + 1);
  EXPECT_STREQ(element->GetCaption(), L"other");
  // Given no icon, SetContentAuto picks the layout itself: 3, the caption alone.
  EXPECT_EQ(element->GetLayout(), 3);
}

TEST_F(IconCaptionTest, AlphaThreeDAndDrawOptionGoToTheChildren) {
  CIconCaption* element = Pair(L"icon.png", 40, 20, 4);
  element->SetAlpha(80);
  // The element passes the alpha on and keeps reporting 255 for itself, so the value has to be
  // read from the children.
  EXPECT_EQ(element->GetAlpha(), 255);
  EXPECT_EQ(element->GetIcon()->GetAlpha(), 80);
  EXPECT_EQ(CaptionOf(element)->alpha, 80);
  element->Set3DMode(1);
  EXPECT_EQ(CaptionOf(element)->mode3D, 1);
  element->SetCaptionDrawOption(25);
  // The option does not reach the caption unchanged: 25 arrives as 5, and 60 below as 0.
  EXPECT_EQ(CaptionOf(element)->drawOption, 5);
  element->SetCaptionDrawOption(60);
  EXPECT_EQ(CaptionOf(element)->drawOption, 0);
}

TEST_F(IconCaptionTest, TheChildrenEndWithTheElement) {
  // Called before the count is taken, so that what it makes is not mistaken for something the
  // elements left behind.
  Loader();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  // Unavailable just while this element is made, which leaves it without a caption for good; the
  // element made by Pair later has one.
  m_standIns.SetUnavailable(kEffectTextElementId, true);
  auto* element = New<CIconCaption>(kIconCaptionId);
  m_standIns.SetUnavailable(kEffectTextElementId, false);
  element->SetContent(L"icon.png", L"text", 4, 1);
  const RECT clip{0, 0, 100, 100};
  EXPECT_EQ(element->Draw(&m_canvas, 0, 0, &clip), 1) << "without a caption nothing is drawn";
  EXPECT_TRUE(DrawerCalls().empty());
  EXPECT_EQ(element->GetCaption(), nullptr);
  CIconCaption* full = Pair(L"icon.png", 40, 20, 4);
  for (IComponent* made : {static_cast<IComponent*>(element), static_cast<IComponent*>(full)}) {
    // Other tests leave their elements to the fixture. Here each is dropped from it and released
    // by hand, so that the counts can be checked while the test still runs.
    Drop(made);
    made->Release(0);
  }
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  EXPECT_EQ(m_standIns.CountReleased(kEffectTextElementId), m_standIns.CountMade(kEffectTextElementId));
  // Live components alone would not reveal an image still referenced, so the references are
  // checked image by image.
  for (const auto& image : Factory2D()->Images()) EXPECT_EQ(Factory2D()->References(image.get()), 0);
}

}  // namespace
