// What the slide show tests share: an image file element double that loads every path except
// those naming "missing", takes the size the test gives its path (200 x 100 otherwise) and
// writes each draw into one journal, so that the order of draws across images shows; a scripted
// random source; a scene with a recording UI clock and element host for a layer made alone.
// Time moves on the platform's virtual clock and the test ticks the clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/transition/ITransitionLayer.h"
#include "controls/games/transition/TransitionLayer.h"
#include "orvic/IAnimatedElement.h"
#include "runtime/services/ModuleRandom.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingPixelElement.h"
#include "support/RecordingUIClock.h"

namespace OrvicTest {

struct SlideDraw {
  std::wstring path;
  int x = 0;
  int y = 0;
  RECT clip{};
};

class RecordingSlideImage final : public RecordingPixelElement {
 public:
  BOOL LoadImage(const wchar_t* path) override {
    loadedPath = path != nullptr ? path : L"";
    const auto size = sizes != nullptr ? sizes->find(loadedPath) : std::map<std::wstring, SIZE>::iterator{};
    const SIZE own = sizes != nullptr && size != sizes->end() ? size->second : SIZE{200, 100};
    element.width = own.cx;
    element.height = own.cy;
    return !loadedPath.empty() && loadedPath.find(L"missing") == std::wstring::npos ? 1 : 0;
  }
  void SetDrawMode(int mode, int, int) override { drawModes.push_back(mode); }
  void DisablePlay() override { playDisabled = true; }
  int Draw(Orvic::IPellCanvas*, int x, int y, const RECT* clip) override {
    if (journal != nullptr) journal->push_back(SlideDraw{loadedPath, x, y, clip != nullptr ? *clip : RECT{}});
    return 1;
  }

  std::wstring loadedPath;
  std::vector<int> drawModes;
  bool playDisabled = false;
  std::vector<SlideDraw>* journal = nullptr;
  std::map<std::wstring, SIZE>* sizes = nullptr;
};

class TransitionTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_extraRoute = [this](std::uint32_t id) -> IComponent* {
      if (id != kImageFileElementId) return nullptr;
      RecordingSlideImage& image = m_slides.emplace_back();
      image.journal = &m_draws;
      image.sizes = &m_sizes;
      return &image;
    };
    m_previousRandom = Orvic::SetModuleRandomSource([this] {
      const int value = m_randoms[m_drawn % m_randoms.size()];
      ++m_drawn;
      return value;
    });
  }
  void TearDown() override {
    ReleaseLayer();
    Orvic::SetModuleRandomSource(m_previousRandom);
    ControlLayoutTest::TearDown();
  }

  // A layer of 200 x 100 in the test's scene, with its clock and host.
  Orvic::TransitionLayer* MakeLayer(bool inScene = true) {
    ReleaseLayer();
    m_layer = Make<Orvic::ITransitionLayer>(Orvic::kTransitionLayerId);
    if (m_layer == nullptr) return nullptr;
    if (inScene) m_layer->SetOwner(&m_scene, &m_host);
    m_layer->SetSize(200, 100);
    return Layer();
  }
  Orvic::TransitionLayer* Layer() { return dynamic_cast<Orvic::TransitionLayer*>(m_layer); }
  void ReleaseLayer() {
    if (m_layer != nullptr) dynamic_cast<IComponent*>(m_layer)->Release(0);
    m_layer = nullptr;
  }
  // Moves the platform clock by ms, then one tick of the UI clock.
  void Tick(DWORD ms) {
    m_driver.advance(ms);
    m_clock.Tick();
  }
  // The layer's draws at (x, y) with a clip that takes everything.
  std::vector<SlideDraw> DrawLayer(int x = 0, int y = 0, int* answer = nullptr) {
    m_draws.clear();
    const RECT everything{-1000, -1000, 1000, 1000};
    const int result = m_layer->Draw(&m_canvas, x, y, &everything);
    if (answer != nullptr) *answer = result;
    return m_draws;
  }
  // The images drawn, in order.
  std::vector<std::wstring> DrawnPaths() {
    std::vector<std::wstring> paths;
    for (const SlideDraw& draw : DrawLayer()) paths.push_back(draw.path);
    return paths;
  }
  // The image element loaded from path, null when none.
  RecordingSlideImage* SlideOf(const std::wstring& path) {
    for (RecordingSlideImage& image : m_slides) {
      if (image.loadedPath == path) return &image;
    }
    return nullptr;
  }

  std::deque<RecordingSlideImage> m_slides;
  std::vector<SlideDraw> m_draws;
  std::map<std::wstring, SIZE> m_sizes;
  std::vector<int> m_randoms{0};
  std::size_t m_drawn = 0;
  Orvic::ModuleRandomSource m_previousRandom;
  RecordingUIClock m_clock;
  NullScene m_scene{&m_clock};
  RecordingElementHost m_host;
  Orvic::ITransitionLayer* m_layer = nullptr;
  RecordingCanvas m_canvas{0};
};

}  // namespace OrvicTest
