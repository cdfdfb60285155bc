// The container sizing itself to its background image, the content-size event and the scroll
// content it offers to a scroll view.
#include "CTContainerCoreTestRig.h"

#include <limits>

#include "runtime/io/LayoutNumbers.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using ContainerSizingTest = ContainerCoreFixture;

// Gives the background element a 100 x 50 image.
void GiveImage(RecordingBackgroundElement* bg) {
  // The null check keeps the writes below off a missing element. A fatal assertion ends this
  // helper alone, so the calling test runs on after the failure.
  ASSERT_NE(bg, nullptr);
  bg->element.width = 100;
  bg->element.height = 50;
}

// The box is 200 x 100 and the image 100 x 50, so the spare 100 x 50 is split in half: left and
// top move in by 50 and 25, which gives {50,25,150,75}.
TEST_F(ContainerSizingTest, AutoSizeMiddleMiddleCentresOnTheImageAndReportsTheSize) {
  CTContainerCore* box = Make(RECT{0, 0, 200, 100});
  GiveImage(BackgroundOf(box));
  box->SetScriptFunction(kHandlerContentSizeChanged, L"OnSize");
  // Emptied here so that the events checked below come from the property set and not from setting
  // up the box.
  sizeEvents.clear();
  CPropertySetHolder set;
  set->SetInt(kPropAutoSize, 1);
  set->SetInt(kPropZoomDirection, kZoomMiddleMiddle);
  box->SetProperty(set.Get());

  EXPECT_EQ(RectOf(RectOfControl(box)), "{50,25,150,75}");
  // Comparing the whole list, not just its last entry, holds the core to a single image load.
  EXPECT_EQ(BackgroundOf(box)->modes, std::vector<int>{4});
  ASSERT_FALSE(sizeEvents.empty());
  EXPECT_EQ(sizeEvents.back().eventKey, static_cast<int>(kEventKeyContentSizeChanged));
  EXPECT_EQ(sizeEvents.back().width, 100);
  EXPECT_EQ(sizeEvents.back().height, 50);
  const auto calls = CallsTo("OnSize");
  ASSERT_FALSE(calls.empty());
  // The script handler gets the library object, the control id, the width and the height, in that
  // order.
  EXPECT_EQ(calls.back().signature, "oiii");
  ASSERT_EQ(calls.back().args.size(), 4U);
  EXPECT_EQ(calls.back().args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(calls.back().args[1].integer, box->GetControlID());
  EXPECT_EQ(calls.back().args[2].integer, 100);
  EXPECT_EQ(calls.back().args[3].integer, 50);
}

// The direction names the side that gives way, so the opposite side stays. The spare space is 100
// x 50: kZoomLeftTop moves left to 10 + 100 and top to 20 + 50, and a middle direction moves by
// half, to 60 and 45. A direction outside the known values, here 9 and -1, leaves an empty
// rectangle at the origin.
TEST_F(ContainerSizingTest, EachZoomDirectionKeepsItsCornerOrEdge) {
  struct Case {
    int direction;
    const char* expected;
  };
  // Rectangle (10, 20, 210, 120), image 100 x 50.
  const Case cases[] = {
      {kZoomLeftTop, "{110,70,210,120}"},     {kZoomLeftMiddle, "{110,45,210,95}"},
      {kZoomLeftBottom, "{110,20,210,70}"},   {kZoomMiddleTop, "{60,70,160,120}"},
      {kZoomMiddleMiddle, "{60,45,160,95}"},  {kZoomMiddleBottom, "{60,20,160,70}"},
      {kZoomRightTop, "{10,70,110,120}"},     {kZoomRightMiddle, "{10,45,110,95}"},
      {kZoomRightBottom, "{10,20,110,70}"},   {9, "{0,0,0,0}"},
      {-1, "{0,0,0,0}"},
  };
  for (const Case& c : cases) {
    // A new box for each case, because auto-size shrinks the rectangle and the next case needs the
    // full 200 x 100 to start from.
    CTContainerCore* box = Make(RECT{10, 20, 210, 120});
    GiveImage(BackgroundOf(box));
    CPropertySetHolder set;
    set->SetInt(kPropAutoSize, 1);
    set->SetInt(kPropZoomDirection, c.direction);
    box->SetProperty(set.Get());
    EXPECT_EQ(RectOf(RectOfControl(box)), c.expected) << "direction " << c.direction;
  }
}

TEST_F(ContainerSizingTest, DefaultZoomDirectionKeepsTheLeftTopCorner) {
  CTContainerCore* box = Make(RECT{10, 20, 210, 120});
  GiveImage(BackgroundOf(box));
  // With no direction in the set this default decides the result: right and bottom give way, to 10
  // + 100 and 20 + 50.
  EXPECT_EQ(box->GetZoomDirection(), kZoomRightBottom);
  CPropertySetHolder set;
  set->SetInt(kPropAutoSize, 1);
  box->SetProperty(set.Get());
  EXPECT_EQ(RectOf(RectOfControl(box)), "{10,20,110,70}");
}

TEST_F(ContainerSizingTest, AutoSizeOffReloadsWithTheStoredImageModeAndKeepsTheRectangle) {
  CTContainerCore* box = Make(RECT{0, 0, 200, 100});
  GiveImage(BackgroundOf(box));
  CPropertySetHolder set;
  // This value comes back from GetImageMode and is the mode of the last load, in place of the 4
  // used while auto-size is on.
  set->SetInt(0x20000B, 2);
  set->SetInt(kPropAutoSize, 0);
  // With auto-size off the direction has no effect, so the rectangle must stay as created.
  set->SetInt(kPropZoomDirection, kZoomMiddleMiddle);
  box->SetProperty(set.Get());
  EXPECT_EQ(box->GetImageMode(), 2);
  EXPECT_EQ(BackgroundOf(box)->modes.back(), 2);
  EXPECT_EQ(RectOf(RectOfControl(box)), "{0,0,200,100}");
}

TEST_F(ContainerSizingTest, ANewBackgroundPartWithAutoSizeReloadsInModeFourAndResizesOnce) {
  CTContainerCore* box = Make(RECT{0, 0, 200, 100});
  RecordingBackgroundElement* bg = BackgroundOf(box);
  GiveImage(bg);
  CPropertySetHolder on;
  on->SetInt(kPropAutoSize, 1);
  box->SetProperty(on.Get());
  // Drop the load and the tree changes of the first auto-size, so the counts below belong to the
  // new background part alone.
  bg->modes.clear();
  m_tree.ClearChanges();
  CPropertySetHolder part;
  part->SetString(0x200005, L"images/panel.png");
  box->SetProperty(part.Get());
  EXPECT_EQ(bg->modes, std::vector<int>{4});
  int rectChanges = 0;
  // rfind with position 0 matches only at the start of the text, so this counts the changes that
  // begin with SetNodeRect.
  for (const std::string& change : m_tree.Changes()) rectChanges += change.rfind("SetNodeRect", 0) == 0 ? 1 : 0;
  EXPECT_EQ(rectChanges, 1);
}

TEST_F(ContainerSizingTest, RectangleChangesResizeTheCustomDrawElementAndReportTheSize) {
  CPropertySetHolder draw;
  draw->SetInt(kPropCustomDraw, 1);
  // The property goes in at creation, so the custom draw element already exists when SetRect runs.
  CTContainerCore* box = Make(RECT{0, 0, 40, 30}, draw.Get());
  ASSERT_EQ(customDraws.size(), 1U);
  sizeEvents.clear();
  // Both position and size change. The reported size is the difference of the edges: 85 - 5 = 80
  // and 65 - 5 = 60.
  RECT moved{5, 5, 85, 65};
  box->SetRect(&moved);
  EXPECT_EQ(customDraws[0]->sizes.back(), std::make_pair(80, 60));
  ASSERT_EQ(sizeEvents.size(), 1U);
  EXPECT_EQ(sizeEvents[0].width, 80);
  EXPECT_EQ(sizeEvents[0].height, 60);
  EXPECT_EQ(box->GetReportedWidth(), 80);
}

TEST_F(ContainerSizingTest, ScrollContentMovesTheLeftOrTopEdgeInsideOneUpdate) {
  CTContainerCore* box = Make(RECT{0, 0, 300, 200});
  IScrollContent* content = box->GetScrollContent();
  ASSERT_EQ(content, static_cast<IScrollContent*>(box));

  const int beginsBefore = m_host.begins;
  // A scroll offset moves the box the opposite way and keeps its size: left becomes 0 - 30 and
  // right 300 - 30.
  content->SetScrollX(30);
  EXPECT_EQ(RectOf(RectOfControl(box)), "{-30,0,270,200}");
  // Depth zero shows that every update begun on the host was ended again; the begin count shows
  // that there was one.
  EXPECT_EQ(m_host.depth, 0);
  EXPECT_GT(m_host.begins, beginsBefore);

  m_tree.ClearChanges();
  // Repeating the current offset must not write to the tree.
  content->SetScrollX(30);
  EXPECT_TRUE(m_tree.Changes().empty());

  content->SetScrollY(15);
  EXPECT_EQ(RectOf(RectOfControl(box)), "{-30,-15,270,185}");
  m_tree.ClearChanges();
  content->SetScrollY(15);
  EXPECT_TRUE(m_tree.Changes().empty());

  RECT view{0, 0, 10, 10};
  content->SetViewRect(&view);
  // The view rectangle may be null, and the content size stays 0 x 0 although the box is 300 x
  // 200.
  content->SetViewRect(nullptr);
  EXPECT_EQ(content->GetContentHeight(), 0);
  EXPECT_EQ(content->GetContentWidth(), 0);
}

// The scrolled place stops where the int range ends, and the rectangle is then held to the
// layout limit as any rectangle a control is given.
TEST_F(ContainerSizingTest, ScrollingToTheFarthestOffsetClampsInsteadOfOverflowing) {
  CTContainerCore* box = Make(RECT{0, 0, 300, 200});
  // The smallest int has no positive counterpart, so plain negation would overflow. Both edges end
  // at the limit, which leaves a rectangle without width.
  box->GetScrollContent()->SetScrollX(std::numeric_limits<int>::min());
  const RECT rc = RectOfControl(box);
  EXPECT_EQ(rc.left, Orvic::kLayoutLimit);
  EXPECT_EQ(rc.right, Orvic::kLayoutLimit);
}

TEST_F(ContainerSizingTest, CreationMessageHooksTheLibraryAndTheFirstRestoreEndReportsOnce) {
  CTContainerCore* box = Make(RECT{0, 0, 64, 48});
  m_library.ClearHookChanges();
  // Message 1 is the creation message; it makes the box hook the library so that it can wait for
  // the end of a restore.
  m_innerManager.DispatchControlMessage(1, 0, 0, nullptr, box->GetControlID());
  EXPECT_EQ(m_library.HookChanges(), std::vector<std::string>{"AddHook(-1)"});
  EXPECT_TRUE(box->IsLibraryHooked());

  sizeEvents.clear();
  CPropertySetHolder restore;
  restore->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyRestoreEnd));
  restore->SetInt(Orvic::kSetKeyRestoredRoot, box->GetControlID());
  m_library.DispatchLibraryEvent(restore.Get());
  // The second dispatch must add nothing: the first one reported the size and removed the hook.
  m_library.DispatchLibraryEvent(restore.Get());
  ASSERT_EQ(sizeEvents.size(), 1U);
  EXPECT_EQ(sizeEvents[0].width, 64);
  EXPECT_EQ(sizeEvents[0].height, 48);
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"AddHook(-1)", "RemoveHook(-1)"}));
  EXPECT_FALSE(box->IsLibraryHooked());
}

TEST_F(ContainerSizingTest, OtherLibraryEventsAndOtherMessagesChangeNothing) {
  CTContainerCore* box = Make(RECT{0, 0, 64, 48});
  m_library.ClearHookChanges();
  m_innerManager.DispatchControlMessage(0x200, 0, 0, nullptr, box->GetControlID());
  EXPECT_TRUE(m_library.HookChanges().empty());
  m_innerManager.DispatchControlMessage(1, 0, 0, nullptr, box->GetControlID());
  sizeEvents.clear();
  CPropertySetHolder other;
  other->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyShow));
  m_library.DispatchLibraryEvent(other.Get());
  // The same event is also handed straight to OnEvent, then a null set. Neither may report a size
  // or end the wait, so the hook stays.
  box->OnEvent(box->GetControlID(), other.Get());
  box->OnEvent(-1, nullptr);
  EXPECT_TRUE(sizeEvents.empty());
  EXPECT_TRUE(box->IsLibraryHooked());
}

}  // namespace
}  // namespace OrvicTest
