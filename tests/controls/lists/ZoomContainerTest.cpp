// The zoom container restored by the UI library over a real 1000 x 500 picture of four coloured
// quadrants: zooming and panning the view with the children on their spots of the image, the
// pool, pinned and nested children, absolute zooms and their snapshot, point mapping and child
// placement, sizing to the image, the scroll content and the content-size event, and a painted
// page whose marker follows a zoom and takes a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/lists/zoom_container/CTZoomContainerCore.h"
#include "controls/lists/zoom_container/CTZoomContainerCtrl.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IScrollContent.h"
#include "orvic/IStaticText.h"
#include "orvic/IUILib.h"
#include "orvic/IZoomContainer.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"
#include "uilib/control_manager/CControlManager.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The quadrants as the PNG holds them (RGBA) and as a window shows them (0xAARRGGBB).
constexpr std::uint32_t kZoomRedRgba = 0xC80000FFu;
constexpr std::uint32_t kZoomGreenRgba = 0x00C800FFu;
constexpr std::uint32_t kZoomBlueRgba = 0x0000C8FFu;
constexpr std::uint32_t kZoomYellowRgba = 0xC8C800FFu;
constexpr std::uint32_t ZoomShown(std::uint32_t rgba) { return 0xFF000000u | (rgba >> 8); }
constexpr std::uint32_t kZoomMarkerShown = 0xFFFFFFFFu;

bool ZoomRectIs(const RECT& rect, LONG left, LONG top, LONG right, LONG bottom) {
  return rect.left == left && rect.top == top && rect.right == right && rect.bottom == bottom;
}

std::string ZoomRectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

// Hears the content-size notices of one control.
class ZoomSizeSink final : public IControlEventSink {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override {
    if (set == nullptr || static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyContentSizeChanged)
      return;
    sizes.push_back(SIZE{set->GetInt(kSetKeyContentWidth, -1), set->GetInt(kSetKeyContentHeight, -1)});
  }
  std::vector<SIZE> sizes;
};

class ZoomContainerTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='ZoomContainer' ID='1394'/>"
                  "</UIComponentID>");
    RgbaPixels quadrants = FilledPixels(1000, 500, 0);
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 1000; ++x) {
        const std::uint32_t rgba = y < 250 ? (x < 500 ? kZoomRedRgba : kZoomGreenRgba)
                                           : (x < 500 ? kZoomBlueRgba : kZoomYellowRgba);
        std::uint8_t* pixel = quadrants.At(x, y);
        pixel[0] = static_cast<std::uint8_t>(rgba >> 24);
        pixel[1] = static_cast<std::uint8_t>(rgba >> 16);
        pixel[2] = static_cast<std::uint8_t>(rgba >> 8);
        pixel[3] = static_cast<std::uint8_t>(rgba);
      }
    }
    m_image = plat::WideToUtf8(WritePngFile("zoom_quadrants.png", quadrants));
    MakeLibrary();
    DefaultRecordingScriptHost().ClearRecords();
  }

  static std::string Prop(const char* name, const std::string& value) {
    return std::string("<Property Name=\"") + name + "\" Value=\"" + value + "\"/>";
  }
  // A layout child of the zoom container: a 20 x 10 white container whose centre is (x, y).
  static std::string Child(const char* type, const char* name, int x, int y, const std::string& more = "") {
    return std::string("<UIObject Type=\"") + type + "\" Name=\"" + name + "\"><Properties>" +
           Prop("XOffset", std::to_string(x - 10)) + Prop("YOffset", std::to_string(y - 5)) + Prop("Width", "20") +
           Prop("Height", "10") + Prop("Background", "COLOR:RGB:255,255,255;") + more + "</Properties></UIObject>";
  }
  // The quadrant picture shown through the source rectangle "l,t,r,b", stretched.
  std::string Picture(const char* source) const {
    return "ONEIMAGE:" + m_image + (source != nullptr ? std::string("?") + source : std::string()) + ";Stretch";
  }
  // Restores a page: a windowed 560 x 300 root at the screen's origin holding a zoom container
  // "Zoom" (400 x 200 at 20, 20 unless the properties say otherwise) with the children given.
  IZoomContainer* Restore(const std::string& zoomProperties, const std::string& children = "") {
    WriteHostFile("config/layout/zoom_page.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>" +
                      Prop("CreateType", "win") + Prop("XOffset", "0") + Prop("YOffset", "0") + Prop("Width", "560") +
                      Prop("Height", "300") + Prop("Background", "COLOR:RGB:0,0,0;") +
                      "</Properties><Children><UIObject Type=\"ZoomContainer\" Name=\"Zoom\"><Properties>" +
                      Prop("XOffset", "20") + Prop("YOffset", "20") + Prop("Width", "400") + Prop("Height", "200") +
                      zoomProperties + "</Properties><Children>" + children +
                      "</Children></UIObject></Children></UIObject></OrvicUILayout>");
    if (m_lib->RestoreFromFile(L"zoom_page.xml", 0) == 0) return nullptr;
    m_zoomId = m_lib->FindControlByName(L"Zoom", 0);
    return Zoom();
  }
  IZoomContainer* Zoom() { return dynamic_cast<IZoomContainer*>(m_lib->GetControl(m_zoomId)); }
  CTZoomContainerCore* Core() {
    auto* control = dynamic_cast<CTZoomContainerCtrl*>(m_lib->GetControl(m_zoomId));
    return control != nullptr ? control->Core() : nullptr;
  }
  int Id(const wchar_t* name) { return m_lib->FindControlByName(name, 0); }
  RECT RectOf(int id) {
    RECT rect{};
    if (IControl* control = m_lib->GetControl(id)) control->GetRect(&rect, 0);
    return rect;
  }
  RECT Source() {
    RECT source{};
    IElementImageHolder* holder = Core()->GetBackground() != nullptr
                                      ? dynamic_cast<IImageElement*>(Core()->GetBackground())->GetInnerImage()
                                      : nullptr;
    if (holder != nullptr) holder->GetSourceRect(&source);
    return source;
  }
  // Gives the view the source rectangle directly, as a host's setting of it would.
  void SetSource(RECT source) {
    IElementImageHolder* holder = dynamic_cast<IImageElement*>(Core()->GetBackground())->GetInnerImage();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->SetSourceRect(source), 1);
  }
  Orvic::WinControl* PageWindow() {
    return reinterpret_cast<Orvic::WinControl*>(
        plat::GetWindowLongPtrW(m_lib->GetControl(Id(L"Page"))->GetHostWindow(), plat::GWLP_USERDATA));
  }

  int m_zoomId = 0;
  std::string m_image;
};

TEST_F(ZoomContainerTest, ARelativeZoomHalvesTheViewAboutTheCentreAndTheChildrenFollowTheirSpots) {
  IZoomContainer* zoom = Restore(Prop("Background", Picture("0,0,400,200")),
                                 Child("Container", "Quarter", 100, 100) + Child("Container", "Middle", 200, 100));
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(ZoomRectIs(Source(), 0, 0, 400, 200)) << ZoomRectText(Source());
  const int quarter = Id(L"Quarter");
  const int middle = Id(L"Middle");

  const RECT halved = zoom->Zoom(2.0F, 1);
  EXPECT_TRUE(ZoomRectIs(halved, 100, 50, 300, 150)) << ZoomRectText(halved);
  EXPECT_TRUE(ZoomRectIs(Source(), 100, 50, 300, 150));
  // The centre at a quarter of the width goes to the left edge, the size stays.
  EXPECT_TRUE(ZoomRectIs(RectOf(quarter), -10, 95, 10, 105)) << ZoomRectText(RectOf(quarter));
  EXPECT_TRUE(ZoomRectIs(RectOf(middle), 190, 95, 210, 105)) << "the centre stays";

  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(0.5F, 1), 0, 0, 400, 200));
  EXPECT_TRUE(ZoomRectIs(RectOf(quarter), 90, 95, 110, 105)) << ZoomRectText(RectOf(quarter));

  // More than the image would show: the whole image, the children on their spots of it.
  const RECT whole = zoom->Zoom(0.1F, 1);
  EXPECT_TRUE(ZoomRectIs(whole, 0, 0, 1000, 500)) << ZoomRectText(whole);
  EXPECT_TRUE(ZoomRectIs(RectOf(quarter), 30, 35, 50, 45)) << ZoomRectText(RectOf(quarter));

  // However far out, never more than the whole image.
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(1e-20F, 1), 0, 0, 1000, 500));
  EXPECT_TRUE(ZoomRectIs(RectOf(quarter), 30, 35, 50, 45));

  // Factors of 0 or less answer the empty rectangle and change nothing.
  for (const float refused : {0.0F, -2.0F}) {
    EXPECT_TRUE(ZoomRectIs(zoom->Zoom(refused, 1), 0, 0, 0, 0)) << refused;
    EXPECT_TRUE(ZoomRectIs(Source(), 0, 0, 1000, 500));
    EXPECT_TRUE(ZoomRectIs(RectOf(quarter), 30, 35, 50, 45));
  }
  // A factor that leaves less than one image pixel: refused, nothing changed.
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(5000.0F, 1), 0, 0, 0, 0));
  EXPECT_TRUE(ZoomRectIs(Source(), 0, 0, 1000, 500));
  EXPECT_TRUE(ZoomRectIs(RectOf(quarter), 30, 35, 50, 45));
}

TEST_F(ZoomContainerTest, PanningMovesTheViewByImagePixelsAndTheChildrenByWholeClientPixels) {
  IZoomContainer* zoom = Restore(Prop("Background", Picture("0,0,600,300")),
                                 Child("Container", "Free", 100, 100) + Child("Container", "Pinned", 300, 100));
  ASSERT_NE(zoom, nullptr);
  const int free = Id(L"Free");
  const int pinned = Id(L"Pinned");
  ASSERT_EQ(zoom->SetChildPinned(pinned, 1), 1);

  // 1.5 image pixels a client pixel: each step moves the view one image pixel; the children
  // move 0, then 1 (the fraction carried), then 1 again.
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(1, 0), 1, 0, 601, 300));
  EXPECT_EQ(RectOf(free).left, 90);
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(1, 0), 2, 0, 602, 300));
  EXPECT_EQ(RectOf(free).left, 89);
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(1, 0), 3, 0, 603, 300));
  EXPECT_EQ(RectOf(free).left, 88);
  EXPECT_EQ(RectOf(pinned).left, 290) << "a pinned child stays while panning";

  // The view stays inside the image.
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(10000, 10000), 400, 200, 1000, 500));
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(-10000, -10000), 0, 0, 600, 300));
  // Pan bounds hold it until they are cleared.
  zoom->SetPanBounds(RECT{100, 50, 900, 450});
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(-10000, 0), 100, 50, 700, 350)) << "onto the bounds' left and top edges";
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(10000, 10000), 300, 150, 900, 450));
  zoom->ClearPanBounds();
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(10000, 10000), 400, 200, 1000, 500));

  // A zoom moves the pinned child too.
  const RECT before = RectOf(pinned);
  zoom->Zoom(2.0F, 1);
  EXPECT_NE(RectOf(pinned).left, before.left);
  ASSERT_EQ(zoom->SetChildPinned(pinned, 0), 1);
  EXPECT_FALSE(Core()->IsPinned(pinned));
  EXPECT_EQ(zoom->SetChildPinned(m_zoomId, 1), 0) << "not a child";
}

TEST_F(ZoomContainerTest, RepeatedZoomsAndPansLeaveEveryChildWithinAPixelOfItsPlace) {
  // 1.5 image pixels a client pixel and odd places: every step leaves fractions behind.
  std::string children;
  for (int i = 0; i < 12; ++i)
    children += Child("Container", ("Spot" + std::to_string(i)).c_str(), 17 + i * 31, 11 + i * 23);
  IZoomContainer* zoom =
      Restore(Prop("Background", Picture("0,0,600,450")) + Prop("Width", "400") + Prop("Height", "300"), children);
  ASSERT_NE(zoom, nullptr);
  std::vector<int> ids;
  std::vector<RECT> start;
  for (int i = 0; i < 12; ++i) {
    ids.push_back(Id((L"Spot" + std::to_wstring(i)).c_str()));
    start.push_back(RectOf(ids.back()));
  }
  const auto farthest = [&]() {
    LONG far = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const RECT now = RectOf(ids[i]);
      EXPECT_EQ(now.right - now.left, 20);
      far = std::max({far, std::abs(now.left - start[i].left), std::abs(now.top - start[i].top)});
    }
    return far;
  };
  for (int i = 0; i < 200; ++i) zoom->Zoom(i % 2 == 0 ? 2.0F : 0.5F, 1);
  EXPECT_TRUE(ZoomRectIs(Source(), 0, 0, 600, 450));
  EXPECT_LE(farthest(), 1);
  start.clear();
  for (const int id : ids) start.push_back(RectOf(id));
  for (int i = 0; i < 100; ++i) zoom->Pan(1, 1);
  for (int i = 0; i < 100; ++i) zoom->Pan(-1, -1);
  EXPECT_TRUE(ZoomRectIs(Source(), 0, 0, 600, 450));
  EXPECT_LE(farthest(), 1);
}

TEST_F(ZoomContainerTest, PanAndZoomWithoutAnImageOrOnAnEmptyControlChangeNothing) {
  IZoomContainer* zoom = Restore(Prop("Background", "COLOR:RGB:10,20,30;"), Child("Container", "Spot", 100, 100));
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(5, 5), 0, 0, 0, 0));
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(2.0F, 1), 0, 0, 0, 0));
  EXPECT_TRUE(ZoomRectIs(RectOf(Id(L"Spot")), 90, 95, 110, 105));
  float x = 10.0F;
  float y = 20.0F;
  EXPECT_EQ(zoom->ImageToClient(&x, &y), 0);
  EXPECT_EQ(x, 10.0F);
  EXPECT_EQ(y, 20.0F);
  EXPECT_FALSE(Core()->HasReference()) << "a refused zoom does not fix the first view";

  // An empty control, with an image.
  zoom = Restore(Prop("Background", Picture("0,0,400,200")) + Prop("Width", "0"), Child("Container", "Spot", 100, 100));
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(5, 5), 0, 0, 0, 0));
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(2.0F, 1), 0, 0, 0, 0));
  EXPECT_TRUE(ZoomRectIs(Source(), 0, 0, 400, 200));
  EXPECT_EQ(zoom->ImageToClient(&x, &y), 0);
  EXPECT_TRUE(ZoomRectIs(RectOf(Id(L"Spot")), 90, 95, 110, 105));
  EXPECT_EQ(zoom->ImageToClient(nullptr, &y), 0);
}

TEST_F(ZoomContainerTest, AbsoluteZoomsStartFromTheFirstViewAndTheSnapshotOfTheChildren) {
  IZoomContainer* zoom = Restore(Prop("Background", Picture("0,0,400,200")),
                                 Child("Container", "First", 100, 100) + Child("Container", "Second", 300, 60));
  ASSERT_NE(zoom, nullptr);
  const int first = Id(L"First");
  const int second = Id(L"Second");
  zoom->Pan(200, 0);
  ASSERT_TRUE(ZoomRectIs(Source(), 200, 0, 600, 200));
  ASSERT_EQ(RectOf(first).left, -110);

  // Mode 0 is relative to the view the first zoom saw; the children come from their places then.
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(2.0F, 0), 300, 50, 500, 150));
  EXPECT_TRUE(Core()->HasReference());
  EXPECT_TRUE(ZoomRectIs(Core()->GetReference(), 200, 0, 600, 200));
  const RECT firstZoomed = RectOf(first);
  const RECT secondZoomed = RectOf(second);
  EXPECT_TRUE(ZoomRectIs(firstZoomed, -410, 95, -390, 105)) << ZoomRectText(firstZoomed);
  // Again the same absolute zoom: the same view, the children where they were.
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(2.0F, 0), 300, 50, 500, 150));
  EXPECT_TRUE(ZoomRectIs(RectOf(first), firstZoomed.left, firstZoomed.top, firstZoomed.right, firstZoomed.bottom));
  EXPECT_TRUE(ZoomRectIs(RectOf(second), secondZoomed.left, secondZoomed.top, secondZoomed.right, secondZoomed.bottom));
  // Factor 1: back to the first view and the snapshot.
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(1.0F, 0), 200, 0, 600, 200));
  EXPECT_TRUE(ZoomRectIs(RectOf(first), -110, 95, -90, 105)) << ZoomRectText(RectOf(first));
  // 64 pooled children and the two of the layout.
  EXPECT_EQ(Core()->GetSnapshotCount(), 66u);

  // A child added now finds no entry left and keeps its place in absolute zooms.
  const int late = zoom->AcquireChild(50, 50, static_cast<int>(kStaticTextCtrlId), 0);
  ASSERT_NE(late, 0);
  const RECT lateBefore = RectOf(late);
  zoom->Zoom(2.0F, 0);
  EXPECT_TRUE(ZoomRectIs(RectOf(late), lateBefore.left, lateBefore.top, lateBefore.right, lateBefore.bottom));
  // After a child goes, the entries are handed out in walking order again: the child left takes
  // the first of the two, the child added later the last one, size included.
  ASSERT_NE(zoom->ReleaseChild(late, 0), 0);
  ASSERT_NE(zoom->ReleaseChild(first, 0), 0);
  const int taker = zoom->AcquireChild(50, 50, static_cast<int>(kStaticTextCtrlId), 0);
  ASSERT_NE(taker, 0);
  zoom->Zoom(1.0F, 0);
  EXPECT_TRUE(ZoomRectIs(RectOf(second), -110, 95, -90, 105)) << ZoomRectText(RectOf(second));
  EXPECT_TRUE(ZoomRectIs(RectOf(taker), 90, 55, 110, 65)) << ZoomRectText(RectOf(taker));
}

TEST_F(ZoomContainerTest, ANestedZoomContainerScalesWithTheZoomOtherChildrenKeepTheirSize) {
  IZoomContainer* zoom = Restore(
      Prop("Background", Picture("0,0,400,200")),
      "<UIObject Type=\"ZoomContainer\" Name=\"Inner\"><Properties>" + Prop("XOffset", "150") + Prop("YOffset", "75") +
          Prop("Width", "40") + Prop("Height", "20") + "</Properties></UIObject>" + Child("Container", "Plain", 100, 100));
  ASSERT_NE(zoom, nullptr);
  const int inner = Id(L"Inner");
  const int plain = Id(L"Plain");
  zoom->Zoom(2.0F, 1);
  EXPECT_TRUE(ZoomRectIs(RectOf(inner), 100, 50, 180, 90)) << ZoomRectText(RectOf(inner));
  EXPECT_EQ(RectOf(plain).right - RectOf(plain).left, 20);
  zoom->Zoom(0.5F, 1);
  EXPECT_TRUE(ZoomRectIs(RectOf(inner), 150, 75, 190, 95)) << ZoomRectText(RectOf(inner));
  // Absolute zooms scale it from the view it was placed for: twice the same zoom, one size.
  zoom->Zoom(2.0F, 0);
  const RECT once = RectOf(inner);
  zoom->Zoom(2.0F, 0);
  EXPECT_TRUE(ZoomRectIs(RectOf(inner), once.left, once.top, once.right, once.bottom)) << ZoomRectText(RectOf(inner));
  EXPECT_EQ(once.right - once.left, 80);
}

TEST_F(ZoomContainerTest, ThePoolHands64ImageContainersOutAndTakesChildrenBack) {
  IZoomContainer* zoom = Restore(Prop("Background", Picture("0,0,400,200")), Child("Container", "Spot", 100, 100));
  ASSERT_NE(zoom, nullptr);
  const std::vector<int> pooled = Core()->GetPooledChildren(kContainerCtrlId);
  ASSERT_EQ(pooled.size(), 64u);
  for (const int id : pooled) {
    IControl* child = m_lib->GetControl(id);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetTypeID(), kContainerCtrlId);
    EXPECT_EQ(child->GetParent(), m_lib->GetControl(m_zoomId));
    wchar_t name[64] = {};
    child->GetName(name, 64);
    EXPECT_EQ(std::wstring(name).rfind(Orvic::kNoNameControlPrefix, 0), 0u) << "made without a name";
    EXPECT_EQ(LibraryTree()->GetNodeHitTransparent(id), 1);
  }

  // A pooled container comes back where it was hidden; the point places new children only.
  const RECT pooledPlace = RectOf(pooled.front());
  const int reused = zoom->AcquireChild(300, 150, static_cast<int>(kContainerCtrlId), 0);
  EXPECT_EQ(reused, pooled.front());
  EXPECT_TRUE(ZoomRectIs(RectOf(reused), pooledPlace.left, pooledPlace.top, pooledPlace.right, pooledPlace.bottom));
  EXPECT_NE(m_lib->GetControl(reused)->IsVisible(), 0);
  EXPECT_EQ(Core()->GetPooledChildren(kContainerCtrlId).size(), 63u);

  // A new child of another kind at an image point: (600, 200) of the view 0,0,400,200 lies at
  // client (600, 200); the new child is transparent to the mouse.
  const int text = zoom->AcquireChild(600, 200, static_cast<int>(kStaticTextCtrlId), 1);
  ASSERT_NE(text, 0);
  EXPECT_EQ(m_lib->GetControl(text)->GetTypeID(), kStaticTextCtrlId);
  EXPECT_EQ(RectOf(text).left, 600);
  EXPECT_EQ(RectOf(text).top, 200);
  EXPECT_EQ(LibraryTree()->GetNodeHitTransparent(text), 1);
  const int other = zoom->AcquireChild(10, 10, static_cast<int>(kStaticTextCtrlId), 0);
  ASSERT_NE(other, 0);

  // Recycling: the first static text is hidden and pooled; the second finds its kind pooled
  // already and stays.
  EXPECT_EQ(zoom->ReleaseChild(text, 1), 1);
  EXPECT_EQ(m_lib->GetControl(text)->IsVisible(), 0);
  EXPECT_EQ(zoom->ReleaseChild(other, 1), 0);
  EXPECT_NE(m_lib->GetControl(other)->IsVisible(), 0);
  EXPECT_EQ(zoom->ReleaseChild(text, 1), 0) << "hidden: pooled once";
  EXPECT_EQ(zoom->AcquireChild(0, 0, static_cast<int>(kStaticTextCtrlId), 0), text);
  EXPECT_NE(m_lib->GetControl(text)->IsVisible(), 0);

  // Without recycling the child goes; a destroyed pooled child is never handed out.
  EXPECT_NE(zoom->ReleaseChild(other, 0), 0);
  EXPECT_EQ(m_lib->GetControl(other), nullptr);
  const int pooledNext = Core()->GetPooledChildren(kContainerCtrlId).front();
  EXPECT_NE(zoom->ReleaseChild(pooledNext, 0), 0);
  EXPECT_NE(zoom->AcquireChild(0, 0, static_cast<int>(kContainerCtrlId), 0), pooledNext);
  // Removing a pooled child behind the container's back: the pool passes over it.
  const int gone = Core()->GetPooledChildren(kContainerCtrlId).front();
  ASSERT_NE(m_lib->DestroyControl(gone), 0);
  EXPECT_NE(zoom->AcquireChild(0, 0, static_cast<int>(kContainerCtrlId), 0), gone);

  // Ids that are not children.
  for (const int id : {0, -1, m_zoomId, Id(L"Page"), 999999}) {
    EXPECT_EQ(zoom->ReleaseChild(id, 1), 0) << id;
    EXPECT_EQ(zoom->ReleaseChild(id, 0), 0) << id;
    EXPECT_EQ(zoom->MoveChild(id, 1, 1, 0, 0), 0) << id;
  }
  EXPECT_NE(m_lib->GetControl(m_zoomId), nullptr);
}

TEST_F(ZoomContainerTest, MoveChildPutsTheAnchorOnThePointAndImageToClientMapsThroughTheView) {
  IZoomContainer* zoom = Restore(Prop("Background", Picture("200,100,600,300")), Child("Container", "Spot", 100, 100));
  ASSERT_NE(zoom, nullptr);
  const int spot = Id(L"Spot");
  struct Case {
    int align;
    RECT expected;
  };
  for (const Case& c : {Case{0x5, RECT{40, 45, 60, 55}}, Case{0x0, RECT{50, 50, 70, 60}}, Case{0xA, RECT{30, 40, 50, 50}},
                        Case{0x1, RECT{40, 50, 60, 60}}, Case{0xF, RECT{90, 100, 110, 110}}}) {
    EXPECT_EQ(zoom->MoveChild(spot, 50, 50, 0, c.align), 1);
    const RECT& e = c.expected;
    EXPECT_TRUE(ZoomRectIs(RectOf(spot), e.left, e.top, e.right, e.bottom)) << c.align << ": " << ZoomRectText(RectOf(spot));
  }
  // Image point (400, 250) through the view 200,100,600,300 on a 400 x 200 control.
  float x = 400.0F;
  float y = 250.0F;
  EXPECT_EQ(zoom->ImageToClient(&x, &y), 1);
  EXPECT_FLOAT_EQ(x, 200.0F);
  EXPECT_FLOAT_EQ(y, 150.0F);
  EXPECT_EQ(zoom->MoveChild(spot, 400, 250, 1, 0x5), 1);
  EXPECT_TRUE(ZoomRectIs(RectOf(spot), 190, 145, 210, 155));
}

TEST_F(ZoomContainerTest, AutoSizeTakesTheImageSizeByTheZoomDirectionAndEveryRectangleChangeIsReported) {
  IZoomContainer* zoom = Restore(Prop("Background", Picture(nullptr)) + Prop("AutoSize", "true") +
                                 Prop("ZoomDirection", "MiddleMiddle") + Prop("ClassID", "7"));
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(ZoomRectIs(RectOf(m_zoomId), -280, -130, 720, 370)) << ZoomRectText(RectOf(m_zoomId));
  EXPECT_EQ(Core()->GetClassID(), 7);
  EXPECT_EQ(m_lib->CountChildrenOfType(Id(L"Page"), 7), 1);

  ZoomSizeSink sink;
  ASSERT_EQ(m_lib->AddHook(m_zoomId, &sink), 1);
  IScrollContent* content = Core()->GetScrollContent();
  ASSERT_NE(content, nullptr);
  content->SetScrollX(30);
  EXPECT_TRUE(ZoomRectIs(RectOf(m_zoomId), -30, -130, 970, 370));
  content->SetScrollY(5);
  EXPECT_TRUE(ZoomRectIs(RectOf(m_zoomId), -30, -5, 970, 495));
  EXPECT_EQ(content->GetContentHeight(), 0);
  EXPECT_EQ(content->GetContentWidth(), 0);
  ASSERT_EQ(sink.sizes.size(), 2u);
  EXPECT_EQ(sink.sizes[0].cx, 1000);
  EXPECT_EQ(sink.sizes[0].cy, 500);
  RECT smaller{0, 0, 300, 120};
  zoom->SetRect(&smaller);
  ASSERT_EQ(sink.sizes.size(), 3u);
  EXPECT_EQ(sink.sizes[2].cx, 300);
  EXPECT_EQ(sink.sizes[2].cy, 120);
  EXPECT_EQ(Core()->GetReportedWidth(), 300);
  m_lib->RemoveHook(m_zoomId, &sink);

  // The default direction keeps the left-top corner.
  zoom = Restore(Prop("Background", Picture(nullptr)) + Prop("AutoSize", "true"));
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(Core()->GetZoomDirection(), kZoomRightBottom);
  EXPECT_TRUE(ZoomRectIs(RectOf(m_zoomId), 20, 20, 1020, 520)) << ZoomRectText(RectOf(m_zoomId));
  EXPECT_EQ(m_lib->DestroyChildrenOfType(Id(L"Page"), 7), 1);
  EXPECT_NE(m_lib->GetControl(m_zoomId), nullptr) << "class tag 0 is not 7";
}

TEST_F(ZoomContainerTest, ExtremeArgumentsKeepEveryCoordinateInRange) {
  IZoomContainer* zoom = Restore(Prop("Background", Picture("0,0,400,200")), Child("Container", "Spot", 100, 100));
  ASSERT_NE(zoom, nullptr);
  const int spot = Id(L"Spot");
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(kMax, kMin), 600, 0, 1000, 200));
  EXPECT_EQ(zoom->MoveChild(spot, kMax, kMin, 0, 0x5), 1);
  EXPECT_EQ(zoom->MoveChild(spot, kMin, kMax, 1, 0xA), 1);
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(std::numeric_limits<float>::max(), 1), 0, 0, 0, 0));
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(std::numeric_limits<float>::quiet_NaN(), 0), 0, 0, 0, 0));
  zoom->SetPanBounds(RECT{kMin, kMin, kMax, kMax});
  EXPECT_TRUE(ZoomRectIs(zoom->Pan(kMin, kMax), 0, 0, 0, 0)) << "a view beyond the image is refused";
  EXPECT_TRUE(ZoomRectIs(Source(), 600, 0, 1000, 200));
  zoom->SetPanBounds(RECT{500, 400, 100, 0});
  zoom->Zoom(0.25F, 0);
  zoom->ClearPanBounds();
  EXPECT_NE(zoom->AcquireChild(kMax, kMin, static_cast<int>(kStaticTextCtrlId), 1), 0);
  EXPECT_EQ(zoom->AcquireChild(0, 0, -1, 0), 0) << "no component -1";
}

TEST_F(ZoomContainerTest, WithoutAUILibraryNoChildIsMade) {
  const int root = MakeRoot();
  ASSERT_NE(root, 0);
  Orvic::CPropertySetHolder set;
  set->SetDWord(Orvic::kServiceKeyTypeId, kZoomContainerCtrlId);
  IComponent* component = m_creator->CreateControlComponent(set.Get());
  auto* zoom = dynamic_cast<IZoomContainer*>(component);
  ASSERT_NE(zoom, nullptr);
  set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_manager));
  set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
  zoom->SetProperty(set.Get());
  ASSERT_NE(zoom->Create(L"Lonely", Control(root)), 0);
  m_made.push_back(zoom->GetControlID());
  LRESULT result = 0;
  m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, zoom->GetControlID());
  EXPECT_EQ(m_tree->GetLastChildNode(zoom->GetControlID()), -1) << "no pool without a library";
  EXPECT_EQ(zoom->AcquireChild(5, 5, static_cast<int>(kContainerCtrlId), 0), 0);
  EXPECT_EQ(m_tree->GetLastChildNode(zoom->GetControlID()), -1);
}

TEST_F(ZoomContainerTest, APaintedMapShowsTheZoomedCentreAndTheMarkerTakesAClick) {
  IZoomContainer* zoom = Restore(Prop("Background", Picture(nullptr)) + Prop("Width", "500") + Prop("Height", "250"),
                                 Child("Container", "Marker", 0, 0, Prop("OnLButtonDown", "Marker_Down")));
  ASSERT_NE(zoom, nullptr);
  const int marker = Id(L"Marker");
  ASSERT_EQ(zoom->MoveChild(marker, 600, 200, 1, 0x5), 1);
  EXPECT_TRUE(ZoomRectIs(RectOf(marker), 290, 95, 310, 105)) << ZoomRectText(RectOf(marker));
  // Window coordinates: the zoom container stands at (20, 20).
  auto shown = PresentPlain(PageWindow());
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 20 + 125, 20 + 62), ZoomShown(kZoomRedRgba));
  EXPECT_EQ(Pixel(*shown, 20 + 375, 20 + 62), ZoomShown(kZoomGreenRgba));
  EXPECT_EQ(Pixel(*shown, 20 + 125, 20 + 187), ZoomShown(kZoomBlueRgba));
  EXPECT_EQ(Pixel(*shown, 20 + 375, 20 + 187), ZoomShown(kZoomYellowRgba));
  EXPECT_EQ(Pixel(*shown, 20 + 300, 20 + 100), kZoomMarkerShown);

  // The host zooms in twice: the centre region, the quadrants meeting at the middle, and the
  // marker twice as far from the centre: (300, 100) becomes (350, 75).
  EXPECT_TRUE(ZoomRectIs(zoom->Zoom(2.0F, 1), 250, 125, 750, 375));
  shown = PresentPlain(PageWindow());
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(Pixel(*shown, 20 + 246, 20 + 121), ZoomShown(kZoomRedRgba));
  EXPECT_EQ(Pixel(*shown, 20 + 254, 20 + 121), ZoomShown(kZoomGreenRgba));
  EXPECT_EQ(Pixel(*shown, 20 + 246, 20 + 129), ZoomShown(kZoomBlueRgba));
  EXPECT_EQ(Pixel(*shown, 20 + 254, 20 + 129), ZoomShown(kZoomYellowRgba));
  EXPECT_TRUE(ZoomRectIs(RectOf(marker), 340, 70, 360, 80)) << ZoomRectText(RectOf(marker));
  EXPECT_EQ(Pixel(*shown, 20 + 350, 20 + 75), kZoomMarkerShown);
  EXPECT_NE(Pixel(*shown, 20 + 300, 20 + 100), kZoomMarkerShown);

  ClickAt(POINT{20 + 350, 20 + 75});
  EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("Marker_Down").size(), 1u);
}

}  // namespace
}  // namespace OrvicTest
