// The repaint oracle: painting only what was invalidated must give exactly the pixels of
// painting the whole scene from nothing. From a seed it builds a scene of 20 to 200 elements
// (translucent fills, image elements natural, tiled, stretched and in the ellipse with several
// frames, groups, hidden and clipped elements, optionally registered dirty areas with cached
// binds) and applies random changes the way controls make them (move, resize, show and hide,
// alpha, colour, clip, z-order, image frame, draw size, removal and re-insertion, invalidating a
// rectangle, bursts inside an update bracket). The scene's present requests paint the dirty
// rectangles onto a window canvas; after each step that canvas is compared with a whole paint
// of the same scene on a second canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "orvic/IAnimatedElement.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "repaint/PixelSceneKit.h"
#include "scene/layers/CNormalScene.h"

namespace OrvicTest {

struct RepaintOracleSetup {
  CNormalScene* scene = nullptr;
  // Two canvases of the canvas module: the window's and the one painted whole.
  Orvic::IPellCanvas* window = nullptr;
  Orvic::IPellCanvas* whole = nullptr;
  IRecordDrawer* fillDrawer = nullptr;
  // A new image file element with a blank image of the size (the caller owns and releases it),
  // or null.
  std::function<IAnimatedElement*(int width, int height)> makeImageElement;
};

class RepaintOracle final : private IPresentSink {
 public:
  static constexpr int kWidth = 128;
  static constexpr int kHeight = 96;

  RepaintOracle(const RepaintOracleSetup& setup, std::uint32_t seed);
  // Empties the scene, which holds the oracle's fills, and stops presenting to the oracle.
  ~RepaintOracle();
  RepaintOracle(const RepaintOracle&) = delete;
  RepaintOracle& operator=(const RepaintOracle&) = delete;

  // Builds the scene and runs the steps; "" when every step painted the whole scene's pixels,
  // otherwise the seed, the first differing pixel and every step up to the failing one.
  std::string Run(int steps);
  int ElementCount() const { return static_cast<int>(m_items.size()); }
  bool HasBinds() const { return m_withBinds; }

 private:
  struct Item {
    IVisualElement* element = nullptr;
    PixelFillElement* fill = nullptr;   // one of fill and image is set
    IAnimatedElement* image = nullptr;
    std::string name;
    bool inScene = false;
    POINT at{};
  };

  void Present(IDirtyRectCollector* collector) override;

  int Between(int low, int high);  // inclusive
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  void Build();
  Item& RandomItem();
  // One random change, described in the step list.
  void Step(int number);
  void ChangeOne(Item& item, std::string& text);
  std::string Describe(const Item& item) const;
  std::string Check(int number);
  // The shown layers whose bounds hold the first pixel a difference text names.
  std::string LayersAt(const std::string& difference) const;

  RepaintOracleSetup m_setup;
  std::uint32_t m_seed;
  std::mt19937 m_random;
  bool m_withBinds = false;
  std::vector<Item> m_items;
  std::vector<std::unique_ptr<PixelFillElement>> m_fills;
  std::vector<std::string> m_steps;
  int m_presents = 0;
  std::string m_lastPresent;  // the rectangles of the last present, for the report
};

}  // namespace OrvicTest
