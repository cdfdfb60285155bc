// The second-generation container: its background (no default look of its own), hits, the
// container operations, its one element in the scene and under the host's updates, the 3D mode,
// and its silence towards scripts.
#include <string>
#include <vector>

#include "Gen2PanelFixture.h"
#include "support/CanvasModuleTarget.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"
#include "scene/state_images/CStateImage.h"
#include "imaging/CImageFactory.h"
#include "support/RecordingImageEngine.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The layout text gives decimal channels and the window shows 0xAARRGGBB: RGB:200,0,0 becomes C8
// 00 00 behind an opaque FF byte, because 200 is 0xC8.
constexpr std::uint32_t kContainer2Red = 0xFFC80000u;
constexpr std::uint32_t kContainer2Green = 0xFF00C800u;

// The tests reach one panel by three routes: pixels of the shown window or of a canvas, the
// control's answers to hit and element questions, and the calls journalled on the way to the
// element host.
class Container2Test : public Gen2PanelTest {
 protected:
  // A panel at (20, 10), 100 x 40, under the root.
  int MakePanel(const Properties& more = {}, const wchar_t* name = L"Panel") {
    // Extra texts are appended after the four defaults. A key that a test gives again, such as the
    // XOffset of the Bare panel, therefore stands twice in the list, with the test's value last.
    Properties texts = {{L"XOffset", L"20"}, {L"YOffset", L"10"}, {L"Width", L"100"}, {L"Height", L"40"}};
    texts.insert(texts.end(), more.begin(), more.end());
    return MakeGen2(kContainer2CtrlId, texts, name);
  }

  // Outlives the controls, which give their images back to it when they go.
  RecordingImageFactory m_images{Orvic::Host::kImageFactoryNormalId};
};

TEST_F(Container2Test, WithoutBackgroundTheElementsOwnEmptyLookShows) {
  const int id = MakePanel();
  ASSERT_NE(id, 0);
  ASSERT_NE(Container2(id)->GetBackgroundElement(), nullptr);
  // Unlike the second-generation button there is no white default: the root shows through.
  EXPECT_EQ(ShownAt(30, 20), kButton2RootColor);
  // This is the panel's last pixel: 20 + 100 - 1 across and 10 + 40 - 1 down.
  EXPECT_EQ(ShownAt(119, 49), kButton2RootColor);
  // The element exists and is counted although it shows nothing. It holds no image, so the image
  // getter answers null and the adjustment 0.
  EXPECT_EQ(Container2(id)->GetElementCount(), 1);
  EXPECT_EQ(Container2(id)->GetBackgroundImage(), nullptr);
  EXPECT_EQ(Container2(id)->AdjustBackgroundImage(1, 2, 0.5F), 0);
}

TEST_F(Container2Test, TheBackgroundCoversTheControlAndFollowsItsRectangle) {
  const int id = MakePanel({{L"Background", L"COLOR:RGB:200,0,0;"}});
  ASSERT_NE(id, 0);
  IVisualElement* element = Container2(id)->GetFirstElement();
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(Container2(id)->GetLastElement(), element);
  EXPECT_EQ(element->GetWidth(), 100);
  EXPECT_EQ(element->GetHeight(), 40);
  // The panel covers x 20 to 119 and y 10 to 49. The corner pixels must be red, while columns 19
  // and 120 are the first ones outside and keep the root's colour.
  EXPECT_EQ(ShownAt(20, 10), kContainer2Red);
  EXPECT_EQ(ShownAt(119, 49), kContainer2Red);
  EXPECT_EQ(ShownAt(120, 30), kButton2RootColor);
  EXPECT_EQ(ShownAt(19, 30), kButton2RootColor);
  // Drawn elsewhere, the background lies at the point given.
  CanvasModuleTarget canvas(120, 60);
  // Drawn at (5, 7), the 100 x 40 background covers x 5 to 104 and y 7 to 46. Canvas pixels it
  // does not reach stay 0.
  Control(id)->Draw(canvas.Get(), 5, 7);
  EXPECT_EQ(canvas.Pixel(5, 7), kContainer2Red);
  EXPECT_EQ(canvas.Pixel(104, 46), kContainer2Red);
  EXPECT_EQ(canvas.Pixel(4, 7), 0u);
  EXPECT_EQ(canvas.Pixel(105, 46), 0u);
  // With a null canvas the call only has to return.
  Control(id)->Draw(nullptr, 0, 0);

  // A new rectangle sizes the background again and moves it along.
  const RECT moved{40, 30, 70, 50};
  // The rectangle holds edges, not sizes: 70 - 40 gives the width 30 and 50 - 30 the height 20, so
  // (69, 49) is the last pixel covered.
  Control(id)->SetRect(&moved);
  EXPECT_EQ(element->GetWidth(), 30);
  EXPECT_EQ(element->GetHeight(), 20);
  EXPECT_EQ(ShownAt(40, 30), kContainer2Red);
  EXPECT_EQ(ShownAt(69, 49), kContainer2Red);
  // Both points lay inside the old rectangle and lie outside the new one, so red here would mean
  // the background kept its old place or size.
  EXPECT_EQ(ShownAt(30, 20), kButton2RootColor);
  EXPECT_EQ(ShownAt(70, 40), kButton2RootColor);

  // A later set loads into the same element; host pixels change nothing.
  CPropertySetHolder set;
  ASSERT_EQ(m_registry->SetPropertyFromText(L"Background", L"COLOR:RGB:0,200,0;", set.Get()), 1);
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(ShownAt(50, 40), kContainer2Green);
  std::uint32_t red[8] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                          0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
  // Four pixels of four bytes make the row length of 16. The full red 0xFFFF0000 differs from both
  // panel colours, so it would be noticed if the bits were taken.
  dynamic_cast<IContainer*>(Control(id))->SetImageBits(4, 2, red, 16);
  EXPECT_EQ(ShownAt(40, 30), kContainer2Green);
  EXPECT_EQ(Container2(id)->GetElementCount(), 1);
}

TEST_F(Container2Test, ANullSetChangesNothing) {
  const int id = MakePanel({{L"Background", L"COLOR:RGB:200,0,0;"}});
  ASSERT_NE(id, 0);
  // The journal starts empty here, so an update or redraw caused by the null set would leave an
  // entry.
  Journal(Container2(id));
  Control(id)->SetProperty(nullptr);
  EXPECT_TRUE(m_host.journal.empty());
  EXPECT_EQ(ShownAt(30, 20), kContainer2Red);
}

TEST_F(Container2Test, PointsOutsideAHiddenOrMissingBackgroundAreTransparent) {
  const int id = MakePanel({{L"Background", L"COLOR:RGB:200,0,0;"}});
  ASSERT_NE(id, 0);
  CTContainer2Ctrl* panel = Container2(id);
  IVisualElement* element = panel->GetFirstElement();
  const struct {
    int x;
    int y;
  } outside[] = {{-1, 0}, {0, -1}, {100, 0}, {0, 40}, {100, 40}};
  // Hit points count from the control's own corner, not the root's: (0, 0) is inside although the
  // panel lies at (20, 10), and 100 and 40 are the first values past its right and bottom edges.
  for (const auto& point : outside) EXPECT_EQ(panel->IsTransparentAt(point.x, point.y, 0), 1) << point.x << "," << point.y;
  const struct {
    int x;
    int y;
  } inside[] = {{0, 0}, {99, 39}, {50, 20}};
  for (const auto& point : inside) {
    // Inside the rectangle the control must give the element's own answer. The fixed check after
    // the loop is still needed, because two equal answers of 1 would pass here.
    EXPECT_EQ(panel->IsTransparentAt(point.x, point.y, 0), element->IsTransparentAt(point.x, point.y))
        << point.x << "," << point.y;
  }
  EXPECT_EQ(panel->IsTransparentAt(50, 20, 0), 0) << "a colour is solid";

  // Hiding the element is enough to make a solid point transparent. The second argument 0 asks for
  // no redraw, which the hit answer does not depend on.
  panel->ShowElements(0, 0);
  EXPECT_EQ(panel->IsTransparentAt(50, 20, 0), 1);
  panel->ShowElements(1, 0);
  EXPECT_EQ(panel->IsTransparentAt(50, 20, 0), 0);

  // Without an element: nothing is drawn and every point is transparent.
  m_refusedIds.insert(kStateImageId);
  // The id is refused only now, after the first panel got its element. The control must still be
  // created, with a non-zero id, and cope without a background element in each call below.
  const int bare = MakePanel({{L"XOffset", L"0"}, {L"YOffset", L"50"}, {L"Background", L"COLOR:RGB:200,0,0;"}},
                             L"Bare");
  ASSERT_NE(bare, 0);
  CTContainer2Ctrl* empty = Container2(bare);
  EXPECT_EQ(empty->GetBackgroundElement(), nullptr);
  EXPECT_EQ(empty->IsTransparentAt(5, 5, 0), 1);
  EXPECT_EQ(empty->GetFirstElement(), nullptr);
  EXPECT_EQ(empty->GetBackgroundImage(), nullptr);
  EXPECT_EQ(ShownAt(5, 55), kButton2RootColor);
  CanvasModuleTarget canvas(20, 20);
  Control(bare)->Draw(canvas.Get(), 0, 0);
  EXPECT_EQ(canvas.Pixel(5, 5), 0u);
}

TEST_F(Container2Test, TheImageAndItsAdjustmentAreTheBackgroundsInnerImage) {
  // The image engine hands out recording images for one path.
  m_images.AddFile(L"panel.png", 20, 10);
  // The earlier route is copied before the member is overwritten. The lambda hands it every other
  // id; calling the member itself there would call the lambda again without end.
  const auto before = m_extraRoute;
  m_extraRoute = [this, before](std::uint32_t id) -> IComponent* {
    if (id == Orvic::Host::kImageFactoryNormalId) return &m_images;
    return before(id);
  };
  // The route must be in place before this line, since the background image is loaded while the
  // panel is being made.
  const int id = MakePanel({{L"Background", L"ONEIMAGE:panel.png;Stretch"}});
  ASSERT_NE(id, 0);
  auto* panel = dynamic_cast<IContainer*>(Control(id));
  // One background makes exactly one image. The check also guards front() on the next line, which
  // needs a list that is not empty.
  ASSERT_EQ(m_images.Images().size(), 1u);
  ImageObjectDouble* image = m_images.Images().front().get();
  // An answer other than the 0 of a panel without an image shows that the image's own result comes
  // back through the control.
  image->adjustAnswer = 42;
  EXPECT_NE(panel->GetBackgroundImage(), nullptr);
  EXPECT_EQ(panel->GetBackgroundImage(), Container2(id)->GetBackgroundElement()->GetImage());
  EXPECT_EQ(panel->AdjustBackgroundImage(3, -4, 0.25F), 42);
  ASSERT_EQ(image->adjustCalls.size(), 1u);
  // The control takes three arguments and the image receives four: mode 1 is added on the way, and
  // the other three arrive unchanged and in order.
  EXPECT_EQ(image->adjustCalls[0].mode, 1);
  EXPECT_EQ(image->adjustCalls[0].a, 3);
  EXPECT_EQ(image->adjustCalls[0].b, -4);
  EXPECT_FLOAT_EQ(image->adjustCalls[0].value, 0.25F);
}

TEST_F(Container2Test, AlphaAndVisibilityGoThroughTheHost) {
  const int id = MakePanel({{L"Background", L"COLOR:RGB:200,0,0;"}});
  ASSERT_NE(id, 0);
  CTContainer2Ctrl* panel = Container2(id);
  IVisualElement* element = panel->GetFirstElement();
  Journal(panel);
  panel->SetAlpha(128);
  EXPECT_EQ(element->GetAlpha(), 128);
  using Entry = Gen2JournalHost::Entry;
  // A change of alpha asks for one redraw of the element, enclosed in a begin and an end.
  EXPECT_EQ(m_host.journal, (std::vector<Entry>{{"begin"}, {"invalidate", element}, {"end"}}));

  // Only a change of what the element shows is redrawn, and only when asked.
  const struct {
    BOOL show;
    BOOL invalidate;
    std::size_t redrawn;
  } steps[] = {{1, 1, 0}, {0, 1, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}};
  for (const auto& step : steps) {
    m_host.journal.clear();
    panel->ShowElements(step.show, step.invalidate);
    EXPECT_EQ(element->IsShown(), step.show);
    // A redraw counts as a single entry because ShowElements, unlike SetAlpha, sends no begin and
    // end around it.
    EXPECT_EQ(m_host.journal.size(), step.redrawn) << step.show << step.invalidate;
  }
  m_host.journal.clear();
  Control(id)->Invalidate(0);
  EXPECT_EQ(m_host.journal, (std::vector<Entry>{{"invalidate", element}}));
}

TEST_F(Container2Test, TheThreeDModeIsStoredAndPassedOn) {
  const int id = MakePanel({{L"Background", L"COLOR:RGB:200,0,0;"}});
  ASSERT_NE(id, 0);
  CTContainer2Ctrl* panel = Container2(id);
  auto* element = dynamic_cast<CStateImage*>(panel->GetBackgroundElement());
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(panel->Get3DMode(), 0u);
  EXPECT_FALSE(element->Is3DMode());
  CPropertySetHolder set;
  set->SetDWord(kProp3DMode, 1);
  Control(id)->SetProperty(set.Get());
  EXPECT_EQ(panel->Get3DMode(), 1u);
  EXPECT_TRUE(element->Is3DMode());
  // A set without the key keeps the stored mode; the element is given it again.
  element->Set3DMode(0);
  CPropertySetHolder other;
  other->SetInt(kPropCustomData, 3);
  Control(id)->SetProperty(other.Get());
  EXPECT_EQ(panel->Get3DMode(), 1u);
  EXPECT_TRUE(element->Is3DMode());
}

TEST_F(Container2Test, ChildrenLieUnderItsNodeAndItsRemovalTakesOnlyItsElement) {
  const int id = MakePanel({{L"Background", L"COLOR:RGB:200,0,0;"}});
  ASSERT_NE(id, 0);
  // The child's offset counts from the panel: 20 + 10 and 10 + 5 put its corner at (30, 15). Point
  // (31, 16) is therefore the child's, while (25, 12) still shows the panel.
  const int child = MakeButton({{L"XOffset", L"10"},
                                {L"YOffset", L"5"},
                                {L"Width", L"20"},
                                {L"Height", L"10"},
                                {L"Background", L"COLOR:RGB:0,200,0;"}},
                               L"Inside", id);
  ASSERT_NE(child, 0);
  EXPECT_EQ(m_tree->GetParentNode(child), id);
  EXPECT_EQ(ShownAt(31, 16), kContainer2Green);
  EXPECT_EQ(ShownAt(25, 12), kContainer2Red);
  // Cleared here so that only lines written by the two removals count. The child goes before the
  // panel whose node it lies under.
  Logger().Clear();
  Remove(child);
  Remove(id);
  EXPECT_EQ(ShownAt(31, 16), kButton2RootColor);
  EXPECT_TRUE(Logger().GetLines().empty());
}

}  // namespace
}  // namespace OrvicTest
