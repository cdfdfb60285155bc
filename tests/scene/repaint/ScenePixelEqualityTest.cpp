// One scene of translucent fills and image layers, painted three ways onto the canvas module's
// real canvases: whole, through cached binds around an animated run, and through its paint
// records rendered by a consumer with the same drawers. Every way gives the same pixels, also
// after the animated layers changed.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "canvas/GaxCanvasModule.h"
#include "layers/SceneTestBase.h"
#include "orvic/IAnimatedElement.h"
#include "repaint/PixelSceneKit.h"
#include "support/ImageObjectDouble.h"

namespace {

using OrvicTest::PixelFillElement;

constexpr int kWidth = 120;
constexpr int kHeight = 80;
constexpr RECT kWhole{0, 0, kWidth, kHeight};
// The image engine the scene tests configure makes its images through this factory; here it
// makes images the canvas module's drawers draw.
constexpr std::uint32_t kPixelImageFactoryId = 1192;
constexpr int kPixelDrawableKind = 1;
// A bind composes its layers on a transparent surface and is then laid over the canvas; where
// two translucent layers of one bind overlap, the 8-bit premultiplied sums of the two orders
// of composing may round one level apart. Nothing else may differ.
constexpr int kBindRounding = 1;

class ScenePixelEqualityTest : public OrvicTest::SceneTestBase {
 protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    m_standIns.Add(kPixelImageFactoryId, OrvicTest::StandInComponents::Kind::ImageFactory, kPixelDrawableKind);
    OrvicTest::RouteCanvasModule(m_factory.Factory(), m_standIns);
    m_fillDrawer = Own<IRecordDrawer>(kFillRecordDrawerId);
    m_imageDrawer = Own<IImageDrawer>(kImageDrawerNormalId);
    ASSERT_NE(m_fillDrawer, nullptr);
    ASSERT_NE(m_imageDrawer, nullptr);
    BuildScene();
  }
  void TearDown() override {
    if (m_scene != nullptr) m_scene->RemoveAll();
    for (IComponent* c : m_owned) c->Release(0);
    m_owned.clear();
    SceneTestBase::TearDown();
  }

  template <class T>
  T* Own(std::uint32_t id) {
    IComponent* made = Orvic::Host::CreateCanvasModuleComponent(id);
    if (made == nullptr) return nullptr;
    m_owned.push_back(made);
    return dynamic_cast<T*>(made);
  }
  Orvic::IPellCanvas* NewCanvas() {
    auto* canvas = Own<Orvic::IPellCanvas>(kNormalCanvasId);
    canvas->SetSize(kWidth, kHeight);
    return canvas;
  }
  PixelFillElement* Fill(int x, int y, int w, int h, COLORREF color, BYTE alpha = 128) {
    m_fills.push_back(std::make_unique<PixelFillElement>(w, h, color, alpha, m_fillDrawer));
    EXPECT_EQ(m_scene->AddElement(m_fills.back().get(), x, y), 1);
    // A new layer's records are collected once its user invalidates it, as controls do.
    m_scene->InvalidateElement(m_fills.back().get());
    return m_fills.back().get();
  }
  // An image element of w x h pixels in a pattern with varying alpha, drawn in mode.
  IAnimatedElement* Image(int x, int y, int w, int h, int mode, int drawW, int drawH, int alpha, int frames = 1) {
    auto* element = Make<IAnimatedElement>(kImageFileElementId);
    m_owned.push_back(element);
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(w * h));
    EXPECT_EQ(element->CreateImage(bits.data(), w, h, 32, w * 4, 1), 1);
    auto* image = dynamic_cast<OrvicTest::ImageObjectDouble*>(element->GetImage());
    EXPECT_NE(image, nullptr);
    for (int f = 1; f < frames; ++f) image->AddFrame(100);
    for (int f = 0; f < frames; ++f) {
      for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
          image->SetPixel(px, py, static_cast<BYTE>(px * 23 + f * 60), static_cast<BYTE>(py * 31),
                          static_cast<BYTE>((px + py) * 11), static_cast<BYTE>(80 + ((px * 7 + py * 13 + f * 50) % 176)),
                          f);
        }
      }
    }
    element->SetDrawMode(mode, drawW, drawH);
    element->SetAlpha(alpha);
    EXPECT_EQ(m_scene->AddElement(element, x, y), 1);
    m_scene->InvalidateElement(element);
    return element;
  }
  void BuildScene() {
    // Layers 0..4 lie below the animated run (the lower bind), 7..9 above it (the upper bind).
    Fill(0, 0, 100, 60, 0x2040C0);
    Image(10, 10, 40, 30, kPictureDrawStretch, 30, 20, 255);
    Fill(20, 5, 50, 50, 0x20C040);
    Image(50, 20, 12, 10, kPictureDrawTile, 0, 0, 128);
    Fill(5, 40, 110, 35, 0xC04020);
    m_animatedFill = Fill(30, 30, 30, 20, 0xFFFFFF);
    m_animatedImage = Image(35, 25, 16, 16, kPictureDrawNatural, 0, 0, 200, 3);
    Fill(60, 10, 50, 60, 0x808000);
    Image(70, 30, 20, 20, kPictureDrawStretch, 20, 20, 128);
    Fill(0, 50, 120, 30, 0x00FFFF, 90);
  }
  // The scene painted whole onto a fresh canvas.
  std::vector<std::uint32_t> Reference() {
    Orvic::IPellCanvas* canvas = NewCanvas();
    OrvicTest::PaintRects(m_scene, canvas, {kWhole});
    return OrvicTest::CanvasPixelList(canvas);
  }
  // The animated run changes: the fill's colour and the image's frame.
  void Animate(COLORREF color, int frame) {
    m_animatedFill->SetColor(color);
    m_scene->InvalidateElement(m_animatedFill);
    m_animatedImage->SetCurrentFrame(frame);
    m_scene->ClearDirty();
  }

  IRecordDrawer* m_fillDrawer = nullptr;
  IImageDrawer* m_imageDrawer = nullptr;
  std::vector<IComponent*> m_owned;
  std::deque<std::unique_ptr<PixelFillElement>> m_fills;
  PixelFillElement* m_animatedFill = nullptr;
  IAnimatedElement* m_animatedImage = nullptr;
};

TEST_F(ScenePixelEqualityTest, BindsGiveThePixelsOfTheWholePaintAlsoAfterTheRunChanged) {
  // Areas take effect when the binds are next rebuilt: at the first paint here. A whole paint
  // lies in no area, so it draws layer by layer.
  const RECT area{20, 15, 80, 60};
  m_scene->AddDirtyArea(&area, m_animatedFill->GetLayerIndex(), m_animatedImage->GetLayerIndex());
  const std::vector<std::uint32_t> whole = Reference();
  ASSERT_EQ(whole.size(), static_cast<std::size_t>(kWidth * kHeight));
  Orvic::IPellCanvas* canvas = NewCanvas();
  OrvicTest::PaintRects(m_scene, canvas, {kWhole});
  OrvicTest::PaintRects(m_scene, canvas, {area});
  ASSERT_EQ(m_scene->GetBinds().size(), 2u);
  ASSERT_NE(m_scene->GetBinds()[0].surface, nullptr) << "the exact repaint caches the lower bind";
  ASSERT_NE(m_scene->GetBinds()[1].surface, nullptr) << "and the upper one";
  EXPECT_EQ(OrvicTest::FirstDifference(OrvicTest::CanvasPixelList(canvas), whole, kWidth, kBindRounding), "") << "cached";

  const RECT inner{25, 20, 70, 50};
  OrvicTest::PaintRects(m_scene, canvas, {inner});
  EXPECT_EQ(OrvicTest::FirstDifference(OrvicTest::CanvasPixelList(canvas), whole, kWidth, kBindRounding), "") << "blitted";

  for (int step = 1; step <= 3; ++step) {
    Animate(0x102030u * static_cast<COLORREF>(step), step % 3);
    OrvicTest::PaintRects(m_scene, canvas, {inner});
    ASSERT_NE(m_scene->GetBinds()[1].surface, nullptr) << "the run's own changes keep the binds";
    const std::vector<std::uint32_t> now = Reference();
    EXPECT_EQ(OrvicTest::FirstDifference(OrvicTest::CanvasPixelList(canvas), now, kWidth, kBindRounding), "") << "step " << step;
  }
}

TEST_F(ScenePixelEqualityTest, PaintRecordsRenderedByAConsumerGiveThePixelsOfTheWholePaint) {
  int target = 0;
  m_scene->SetTarget(&target, 0, 0);
  OrvicTest::RecordConsumer consumer(m_imageDrawer, m_fillDrawer);
  consumer.CollectAll(m_scene);
  EXPECT_EQ(consumer.LayerCount(), 10);
  Orvic::IPellCanvas* canvas = NewCanvas();
  consumer.Render(canvas);
  EXPECT_EQ(OrvicTest::FirstDifference(OrvicTest::CanvasPixelList(canvas), Reference(), kWidth), "") << "full pass";

  for (int step = 1; step <= 3; ++step) {
    Animate(0x302010u * static_cast<COLORREF>(step), step % 3);
    consumer.CollectDirty(m_scene);
    consumer.Render(canvas);
    EXPECT_EQ(OrvicTest::FirstDifference(OrvicTest::CanvasPixelList(canvas), Reference(), kWidth), "")
        << "dirty records, step " << step;
  }
  m_scene->SetTarget(nullptr, 0, 0);
}

}  // namespace

namespace {

// A canvas's dirty region may hold rectangles that overlap; it is cleared once, so a layer
// drawn once per rectangle would be laid twice over the overlap.
class SceneOverlapTest : public OrvicTest::SceneTestBase {};

TEST_F(SceneOverlapTest, OverlappingDirtyRectanglesLayATranslucentLayerOnce) {
  OrvicTest::RouteCanvasModule(m_factory.Factory(), m_standIns);
  IComponent* fillDrawer = Orvic::Host::CreateCanvasModuleComponent(kFillRecordDrawerId);
  IComponent* windowComponent = Orvic::Host::CreateCanvasModuleComponent(kNormalCanvasId);
  IComponent* wholeComponent = Orvic::Host::CreateCanvasModuleComponent(kNormalCanvasId);
  auto* window = dynamic_cast<Orvic::IPellCanvas*>(windowComponent);
  auto* whole = dynamic_cast<Orvic::IPellCanvas*>(wholeComponent);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(whole, nullptr);
  window->SetSize(40, 30);
  whole->SetSize(40, 30);
  OrvicTest::PixelFillElement fill(30, 20, 0x3080F0, 128, dynamic_cast<IRecordDrawer*>(fillDrawer));
  ASSERT_EQ(m_scene->AddElement(&fill, 5, 5), 1);
  OrvicTest::PaintRects(m_scene, whole, {RECT{0, 0, 40, 30}});
  OrvicTest::PaintRects(m_scene, window, {RECT{0, 0, 40, 30}});
  OrvicTest::PaintRects(m_scene, window, {RECT{0, 0, 20, 20}, RECT{10, 10, 30, 25}, RECT{15, 0, 25, 30}});
  EXPECT_EQ(OrvicTest::FirstDifference(OrvicTest::CanvasPixelList(window), OrvicTest::CanvasPixelList(whole), 40), "");
  m_scene->RemoveAll();
  for (IComponent* c : {fillDrawer, windowComponent, wholeComponent}) c->Release(0);
}

}  // namespace
