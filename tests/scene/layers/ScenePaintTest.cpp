// Painting a scene onto a canvas: only the layers inside the canvas's dirty rectangles, each
// clipped to them; every layer in whole-surface mode; the exclusive element always, clipped to
// the canvas; and cached binds around the changing layers of a registered dirty area.
#include <vector>

#include <optional>

#include "SceneTestBase.h"
#include "platform/Kernel.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/trace/TraceContext.h"
#include "support/DebugCapture.h"
#include "support/RecordingEffectTextElement.h"
#include "support/StandInComponents.h"
#include "support/RecordingCanvas.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingCanvas;
using OrvicTest::RecordingVisualElement;

constexpr std::uint32_t kBindCanvasId = 802;

// RECT is a plain structure without an equality operator, so the tests compare its four edges
// here.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class ScenePaintTest : public OrvicTest::SceneTestBase {
 protected:
  // n shown layers; layer i at places[i] (or all at (0, 0)) of size w x h.
  void AddLayers(int n, int w, int h, const std::vector<POINT>& places = {}) {
    for (int i = 0; i < n; ++i) {
      RecordingVisualElement* e = Element("L" + std::to_string(i), w, h);
      const POINT at = places.empty() ? POINT{0, 0} : places[static_cast<std::size_t>(i)];
      // A failed assertion leaves only this helper. The calling test runs on with fewer entries in
      // m_layers.
      ASSERT_EQ(m_scene->AddElement(e, at.x, at.y), 1);
      m_layers.push_back(e);
    }
  }
  // Draws of the layer onto the window canvas only.
  int DrawsOnCanvas(RecordingVisualElement* e) const {
    // The draws counter also includes draws into a bind's surface, so the canvas recorded for each
    // draw is what tells the two apart.
    int n = 0;
    for (auto* c : e->drawCanvases) n += c == &m_canvas ? 1 : 0;
    return n;
  }
  // Clears what was recorded but leaves the scene's cached binds and the canvas's dirty rectangles
  // alone, so a second paint can be counted by itself while still using the caches of the first.
  void ResetDraws() {
    for (auto* e : m_layers) {
      e->draws = 0;
      e->drawCanvases.clear();
      e->drawClips.clear();
    }
    m_canvas.blits.clear();
  }
  RecordingCanvas m_canvas{1};
  std::vector<RecordingVisualElement*> m_layers;
};

TEST_F(ScenePaintTest, DirtyRectangleDrawsOnlyTheLayersItCrossesClippedToIt) {
  std::vector<POINT> places;
  for (int i = 0; i < 10; ++i) places.push_back(POINT{i * 20, 0});
  // Layer 7 moves from x = 140 to x = 60, where layer 3 already is (3 * 20), so one rectangle
  // crosses two layers that are not neighbours in the z-order.
  places[7] = POINT{60, 0};
  AddLayers(10, 10, 10, places);
  // The rectangle lies wholly inside 60..70 by 0..10, so the clip handed to both layers is the
  // rectangle itself.
  const RECT dirty{62, 2, 68, 8};
  m_canvas.dirtyRegion.rects = {dirty};
  EXPECT_EQ(m_scene->Draw(&m_canvas), 1);
  for (int i = 0; i < 10; ++i) {
    const int expected = i == 3 || i == 7 ? 1 : 0;
    ASSERT_EQ(m_layers[i]->draws, expected) << i;
    if (expected == 1) {
      EXPECT_TRUE(Same(m_layers[i]->drawClips[0], dirty)) << i;
      EXPECT_EQ(m_layers[i]->lastDraw.x, 60);
    }
  }
}

TEST_F(ScenePaintTest, EmptyDirtyRegionDrawsNoLayerButTheExclusiveElementClippedToTheCanvas) {
  AddLayers(3, 10, 10);
  RecordingVisualElement* x = Element("x", 50, 50);
  m_scene->SetExclusiveElement(x);
  m_scene->MoveExclusiveElement(30, 30);
  // The element covers (30, 30)..(80, 80). A canvas of 40 x 60 cuts that to (30, 30)..(40, 60), so
  // both the right and the bottom edge come from the canvas.
  m_canvas.width = 40;
  m_canvas.height = 60;
  EXPECT_EQ(m_scene->Draw(&m_canvas), 1);
  for (auto* e : m_layers) EXPECT_EQ(e->draws, 0);
  ASSERT_EQ(x->draws, 1);
  EXPECT_TRUE(Same(x->drawClips[0], RECT{30, 30, 40, 60}));
  EXPECT_EQ(x->lastDraw.x, 30);
}

TEST_F(ScenePaintTest, WholeSurfaceModeDrawsEveryShownLayerWithItsBounds) {
  // MakeScene has already called Init with 0 as the first argument. This second call switches the
  // scene to whole-surface mode before layers are added.
  ASSERT_EQ(m_scene->Init(1, 1), 1);
  AddLayers(3, 10, 10, {POINT{0, 0}, POINT{5, 6}, POINT{20, 0}});
  m_layers[2]->ownVisible = 0;
  // A 1 x 1 rectangle at the origin misses layer 1 at (5, 6). That layer is drawn only if the
  // rectangles are ignored, and its clip is then its own bounds.
  m_canvas.dirtyRegion.rects = {RECT{0, 0, 1, 1}};
  m_scene->Draw(&m_canvas);
  EXPECT_EQ(m_layers[0]->draws, 1);
  ASSERT_EQ(m_layers[1]->draws, 1);
  EXPECT_TRUE(Same(m_layers[1]->drawClips[0], RECT{5, 6, 15, 16}));
  EXPECT_EQ(m_layers[2]->draws, 0);
}

TEST_F(ScenePaintTest, CanvasWithoutDirtyRegionDrawsEveryShownLayer) {
  AddLayers(2, 10, 10);
  // Having no region is different from having an empty one: an empty region draws no layer, while
  // a missing region draws all the shown ones.
  m_canvas.SetHasDirtyRegion(false);
  m_scene->Draw(&m_canvas);
  EXPECT_EQ(m_layers[0]->draws, 1);
  EXPECT_EQ(m_layers[1]->draws, 1);
  // A null canvas is accepted and gets the same answer as a normal draw.
  EXPECT_EQ(m_scene->Draw(nullptr), 1);
}

TEST_F(ScenePaintTest, DrawOffsetMovesLayersAndClips) {
  AddLayers(1, 10, 10);
  m_canvas.SetHasDirtyRegion(false);
  // The offset is added to the position and to both corners of the clip: (0, 0)..(10, 10) becomes
  // (10, 20)..(20, 30).
  EXPECT_EQ(m_scene->DrawOffset(&m_canvas, 10, 20), 1);
  ASSERT_EQ(m_layers[0]->draws, 1);
  EXPECT_EQ(m_layers[0]->lastDraw.x, 10);
  EXPECT_EQ(m_layers[0]->lastDraw.y, 20);
  EXPECT_TRUE(Same(m_layers[0]->drawClips[0], RECT{10, 20, 20, 30}));

  // Dirty rectangles are canvas coordinates: (10, 20)..(15, 25) is the layer's (0,0)..(5,5).
  ResetDraws();
  m_canvas.SetHasDirtyRegion(true);
  m_canvas.dirtyRegion.rects = {RECT{10, 20, 15, 25}};
  m_scene->DrawOffset(&m_canvas, 10, 20);
  ASSERT_EQ(m_layers[0]->draws, 1);
  // The clip comes back in canvas coordinates. The move into scene coordinates serves only to find
  // the layers and must not reach the element.
  EXPECT_TRUE(Same(m_layers[0]->drawClips[0], RECT{10, 20, 15, 25}));
}

// Ten layers over each other; the dirty area's changing run is at positions 5 and 6.
class SceneBindTest : public ScenePaintTest {
 protected:
  void SetUp() override {
    // The scene's trace lines go to the debugger output, where the capture takes them.
    m_capture.emplace();
    // The base makes a scene here, before the masks are set. It stays in m_scenes and is released
    // with the others, while the tests use the one made below.
    ScenePaintTest::SetUp();
    if (IComponentFactory* factory = Orvic::FindLoadedFactory()) {
      factory->SetTraceMasks(kNormalSceneId, TraceContext::kTraceBit, 0);
    }
    // A scene made after the masks were set traces.
    m_scene = MakeScene();
    // Every layer is 100 x 100 at the origin and so covers the whole 50 x 50 area. That leaves
    // positions 0 to 4 below the run and 7 to 9 above it.
    AddLayers(10, 100, 100);
    m_scene->AddDirtyArea(&m_area, m_layers[5]->layerIndex, m_layers[6]->layerIndex);
  }
  void Paint(const RECT& dirty) {
    // The reset comes first, so after a call the counters describe only the latest paint.
    ResetDraws();
    m_canvas.dirtyRegion.rects = {dirty};
    m_scene->Draw(&m_canvas);
  }
  void TearDown() override {
    // The masks are kept by the factory, not the scene, so they are put back to 0 here, before the
    // base teardown, or later scenes could trace too. The capture is dropped last and so outlives
    // the scenes.
    if (IComponentFactory* factory = Orvic::FindLoadedFactory()) factory->SetTraceMasks(kNormalSceneId, 0, 0);
    ScenePaintTest::TearDown();
    m_capture.reset();
  }
  // The captured lines that contain text.
  std::vector<std::wstring> Lines(const std::wstring& text) const {
    std::vector<std::wstring> found;
    for (const std::wstring& line : m_capture->lines()) {
      if (line.find(text) != std::wstring::npos) found.push_back(line);
    }
    return found;
  }
  static std::wstring Traced(const std::wstring& message) {
    // The thread id is read at the time of the call. This matches because the scene is painted on
    // the test's own thread.
    return L"[T" + std::to_wstring(plat::GetCurrentThreadId()) + L"][M215][Trace]" + message + L"\n";
  }
  const RECT m_area{0, 0, 50, 50};
  std::optional<OrvicTest::DebugCapture> m_capture;
};

TEST_F(SceneBindTest, BuildCacheAndDropAreTraced) {
  Paint(m_area);
  // With the run at 5 and 6, the lower bind ends at 5 - 1 = 4 and the upper one starts at 6 + 1 =
  // 7 and goes up to the top layer, 9.
  EXPECT_EQ(Lines(L"ReloadBindInfo"),
            (std::vector<std::wstring>{Traced(L"CNormalScene::ReloadBindInfo bind(0, 4), Rect(0,0,50,50)"),
                                       Traced(L"CNormalScene::ReloadBindInfo bind(7, 9), Rect(0,0,50,50)")}));
  EXPECT_EQ(Lines(L"CacheBind"), (std::vector<std::wstring>{Traced(L"NormalScene::CacheBind, nBindIndex=0"),
                                                           Traced(L"NormalScene::CacheBind, nBindIndex=1")}));
  // The cache is dropped during this call, not at the next paint. Position 2 falls in 0..4, so the
  // trace names bind 0.
  m_scene->InvalidateElement(m_layers[2]);
  EXPECT_EQ(Lines(L"delete cache"),
            (std::vector<std::wstring>{Traced(L"delete cache bindindex = 0, layerorder=2")}));
}

TEST_F(SceneBindTest, BindsCoverTheLayersAroundTheChangingRun) {
  // The dirty region is still empty here, so no layer is drawn, but the binds are worked out all
  // the same.
  m_scene->Draw(&m_canvas);
  const auto& binds = m_scene->GetBinds();
  ASSERT_EQ(binds.size(), 2u);
  EXPECT_EQ(binds[0].first, 0);
  EXPECT_EQ(binds[0].last, 4);
  EXPECT_EQ(binds[1].first, 7);
  EXPECT_EQ(binds[1].last, 9);
  EXPECT_TRUE(Same(binds[1].area, m_area));
}

TEST_F(SceneBindTest, ExactRepaintCachesThenInnerRepaintBlitsAndDrawsTheRunOnly) {
  Paint(m_area);
  // A repaint of exactly the registered area makes the surfaces, one for each bind, and the same
  // paint already blits them.
  EXPECT_EQ(m_standIns.CountMade(kBindCanvasId), 2);
  ASSERT_NE(m_scene->GetBinds()[0].surface, nullptr);
  ASSERT_NE(m_scene->GetBinds()[1].surface, nullptr);
  EXPECT_EQ(m_canvas.blits.size(), 2u);
  EXPECT_EQ(m_layers[0]->draws, 1);  // into the lower bind's surface
  EXPECT_EQ(DrawsOnCanvas(m_layers[0]), 0);
  EXPECT_EQ(DrawsOnCanvas(m_layers[5]), 1);

  // This rectangle lies inside the cached area, so both binds are copied from their surfaces. It
  // is 20 - 10 = 10 wide and 30 - 10 = 20 high, which are the blit sizes expected below.
  Paint(RECT{10, 10, 20, 30});
  ASSERT_EQ(m_canvas.blits.size(), 2u);
  // The lower bind has to be blitted before the upper one, or the layers above the run would end
  // up underneath it.
  EXPECT_EQ(m_canvas.blits[0].surface, m_scene->GetBinds()[0].surface);
  EXPECT_EQ(m_canvas.blits[0].srcX, 10);
  EXPECT_EQ(m_canvas.blits[0].dstY, 10);
  EXPECT_EQ(m_canvas.blits[0].width, 10);
  EXPECT_EQ(m_canvas.blits[0].height, 20);
  EXPECT_EQ(m_canvas.blits[1].surface, m_scene->GetBinds()[1].surface);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m_layers[i]->draws, i == 5 || i == 6 ? 1 : 0) << i;
  // The count is still 2, so the inner repaint used the existing surfaces and made none.
  EXPECT_EQ(m_standIns.CountMade(kBindCanvasId), 2);
}

TEST_F(SceneBindTest, DrawOffsetBlitsCachedBindsMovedOnTheCanvas) {
  Paint(m_area);
  ResetDraws();
  // Canvas (15, 25)..(25, 35) is the scene's (5, 5)..(15, 15), inside the area.
  m_canvas.dirtyRegion.rects = {RECT{15, 25, 25, 35}};
  m_scene->DrawOffset(&m_canvas, 10, 20);
  ASSERT_EQ(m_canvas.blits.size(), 2u);
  // The source is the canvas position less the offset, 15 - 10 = 5 and 25 - 20 = 5. The
  // destination stays in canvas coordinates.
  EXPECT_EQ(m_canvas.blits[0].srcX, 5);
  EXPECT_EQ(m_canvas.blits[0].srcY, 5);
  EXPECT_EQ(m_canvas.blits[0].dstX, 15);
  EXPECT_EQ(m_canvas.blits[0].dstY, 25);
  ASSERT_EQ(m_layers[5]->draws, 1);
  EXPECT_EQ(m_layers[5]->lastDraw.x, 10);
  EXPECT_TRUE(Same(m_layers[5]->drawClips[0], RECT{15, 25, 25, 35}));
}

TEST_F(SceneBindTest, InvalidatingACachedLayerDropsOnlyItsBind) {
  Paint(m_area);
  m_scene->InvalidateElement(m_layers[2]);
  // Layer 2 belongs to the bind over 0..4. The bind over 7..9 does not contain it and keeps its
  // surface.
  EXPECT_EQ(m_scene->GetBinds()[0].surface, nullptr);
  EXPECT_NE(m_scene->GetBinds()[1].surface, nullptr);
  EXPECT_EQ(m_standIns.CountReleased(kBindCanvasId), 1);
}

TEST_F(SceneBindTest, AddingOrRemovingALayerRebuildsAllBindsAtTheNextPaint) {
  Paint(m_area);
  m_scene->AddElement(Element("top", 100, 100), 0, 0);
  // The rectangle is smaller than the area, so the binds are rebuilt but not cached again. This is
  // why the surface is null below although both old ones were released.
  Paint(RECT{10, 10, 20, 20});
  ASSERT_EQ(m_scene->GetBinds().size(), 2u);
  // The eleventh layer sits at position 10 and the upper bind runs to the top, so its end moves
  // from 9 to 10.
  EXPECT_EQ(m_scene->GetBinds()[1].last, 10);
  EXPECT_EQ(m_scene->GetBinds()[0].surface, nullptr);
  EXPECT_EQ(m_standIns.CountReleased(kBindCanvasId), 2);
  EXPECT_EQ(DrawsOnCanvas(m_layers[0]), 1);  // uncached binds draw layer by layer

  m_scene->RemoveElement(m_layers[9]);
  Paint(m_area);
  ASSERT_EQ(m_scene->GetBinds().size(), 2u);
  // Two surfaces from the first paint and two from this one make four. The paint in between made
  // none.
  EXPECT_EQ(m_standIns.CountMade(kBindCanvasId), 4);
}

TEST_F(SceneBindTest, ABindSurfaceThatCannotBeMadeLeavesTheLayersDrawnOneByOne) {
  // With no surface to be had, the paint must fall back to drawing the layers instead of leaving
  // the area unpainted.
  m_standIns.SetUnavailable(kBindCanvasId, true);
  Paint(m_area);
  ASSERT_EQ(m_scene->GetBinds().size(), 2u);
  EXPECT_EQ(m_scene->GetBinds()[0].surface, nullptr);
  EXPECT_TRUE(m_canvas.blits.empty());
  for (auto* e : m_layers) EXPECT_EQ(DrawsOnCanvas(e), 1);
}

TEST_F(SceneBindTest, AreasRunningBackwardsOrNamingNoLayerGetNoBinds) {
  m_scene->RemoveDirtyArea(m_layers[5]->layerIndex, m_layers[6]->layerIndex);
  // The first area runs from position 6 down to 5, the next names indices that no layer has, and
  // the last starts at a negative index. None may produce a bind, and each layer is still drawn
  // exactly once.
  m_scene->AddDirtyArea(&m_area, m_layers[6]->layerIndex, m_layers[5]->layerIndex);
  m_scene->AddDirtyArea(&m_area, 400, 401);
  m_scene->AddDirtyArea(&m_area, -3, 2);
  Paint(m_area);
  EXPECT_TRUE(m_scene->GetBinds().empty());
  for (auto* e : m_layers) EXPECT_EQ(DrawsOnCanvas(e), 1);
}

}  // namespace

namespace {

struct MarkerCase {
  const char* file;  // the vfs file setting
  bool marker;
};

// The configured virtual file system's file name decides the marker caption at construction.
class SceneMarkerTest : public OrvicTest::SceneTestBase, public ::testing::WithParamInterface<MarkerCase> {
 protected:
  void BeforeConfig() override {
    // The file name goes into the XML attribute as it is, so a case must not contain characters
    // that need escaping there.
    WriteConfig(std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><PathCfg><vfs use=\"1\" file=\"") +
                GetParam().file + "\"/></PathCfg></root>\n");
    // Registered before the scene is made, because the scene asks for this component while it is
    // being constructed.
    m_standIns.Add(kEffectTextElementId, OrvicTest::StandInComponents::Kind::EffectText);
  }
};

TEST_P(SceneMarkerTest, CaptionIsLoadedAndDrawnAtTheExclusivePosition) {
  EXPECT_EQ(m_scene->HasMarkerCaption(), GetParam().marker);
  const auto made = m_standIns.Made(kEffectTextElementId);
  // Without a marker the component is not even requested, which is a stronger check than a caption
  // that is never drawn.
  ASSERT_EQ(made.size(), GetParam().marker ? 1u : 0u);
  RecordingCanvas canvas{1};
  m_scene->MoveExclusiveElement(7, 8);
  m_scene->Draw(&canvas);
  m_scene->DrawOffset(&canvas, 3, 4);
  // Both draws have run by now, so the cases without a marker also show that painting works when
  // there is no caption.
  if (!GetParam().marker) return;
  auto* caption = dynamic_cast<OrvicTest::RecordingEffectTextElement*>(made[0]);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->loads, 1);
  EXPECT_EQ(caption->caption, L"v o r l a n e \nz u b");
  EXPECT_EQ(caption->multiLine, 1);
  ASSERT_EQ(caption->draws.size(), 2u);
  // Both recorded draws are at (7, 8). The second went through DrawOffset with (3, 4), so the
  // offset is not added to the caption's position.
  for (const auto& draw : caption->draws) {
    EXPECT_EQ(draw.canvas, &canvas);
    EXPECT_EQ(draw.x, 7);
    EXPECT_EQ(draw.y, 8);
    EXPECT_TRUE(Same(draw.clip, RECT{0, 0, 100, 100}));
  }
}

// The name counts without its folder and extension and must be exactly 905 or 905x. An extra
// character such as in 9050 or x905 fails, and so does a folder called 905 with another file in
// it.
INSTANTIATE_TEST_SUITE_P(FileNames, SceneMarkerTest,
                         ::testing::Values(MarkerCase{"905x", true}, MarkerCase{"905", true},
                                           MarkerCase{"pack\\\\905.vfs", true}, MarkerCase{"pack/905x.vfs", true},
                                           MarkerCase{"9050", false}, MarkerCase{"x905", false},
                                           MarkerCase{"905\\\\pack.vfs", false}, MarkerCase{"", false}));

}  // namespace
