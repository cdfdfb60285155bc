// The repaint oracle: painting only what was invalidated must give exactly the pixels of
// painting the whole scene from nothing. From a seed it builds a scene of 20 to 200 elements
// (translucent fills, image elements natural, tiled, stretched and in the ellipse with several
// frames, groups, hidden and clipped elements, optionally registered dirty areas with cached
// binds) and applies random changes the way controls make them (move, resize, show and hide,
// alpha, colour, clip, z-order, image frame, draw size, removal and re-insertion, invalidating a
// rectangle, bursts inside an update bracket). By default the scene's present requests paint
// the dirty rectangles onto a window canvas; after each step that canvas is compared with a
// whole paint of the same scene on a second canvas. A paint target replaces that pair: a real
// window that takes the presents itself and shows what it painted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "orvic/IAnimatedElement.h"
#include "orvic/IDrawers.h"
#include "orvic/IPellCanvas.h"
#include "repaint/PixelSceneKit.h"
#include "scene/layers/CNormalScene.h"

namespace OrvicTest {

// Where the oracle's incremental painting happens and how both paints are read back. Pixels
// are row by row, premultiplied BGRA as 0xAARRGGBB, RepaintOracle::kWidth wide.
class IRepaintTarget {
 public:
  virtual ~IRepaintTarget() = default;
  // What the failure text calls the painted surface.
  virtual std::string Name() const = 0;
  // Before the scene is built: takes its present requests, or leaves them to a window.
  virtual void Attach(Orvic::CNormalScene* scene) = 0;
  // After the last step: gives the present requests back.
  virtual void Detach(Orvic::CNormalScene* scene) = 0;
  // The first paint of everything, as a new window gets.
  virtual void PaintAll(Orvic::CNormalScene* scene) = 0;
  // Lets the step's presents happen and answers the pixels shown; empty when there are none.
  virtual std::vector<std::uint32_t> Shown() = 0;
  // A paint of the whole scene from nothing, in the pixel format Shown answers.
  virtual std::vector<std::uint32_t> Whole(Orvic::CNormalScene* scene) = 0;
  // The rectangles of the last present, for the failure text.
  virtual std::string LastPresent() const = 0;
};

// A rectangle as the oracle's texts show it: "(left,top)-(right,bottom)".
std::string RepaintRectText(const RECT& r);

// The components a test makes for the oracle (canvases, drawers, image elements), released
// together.
class RepaintOracleParts {
 public:
  RepaintOracleParts() = default;
  ~RepaintOracleParts() { ReleaseAll(); }
  RepaintOracleParts(const RepaintOracleParts&) = delete;
  RepaintOracleParts& operator=(const RepaintOracleParts&) = delete;

  // A new component of the canvas module, kept here; null when it makes none.
  IComponent* FromCanvasModule(std::uint32_t id);
  // A new canvas of the oracle's size of the canvas module's kind id, kept here; null when none.
  Orvic::IPellCanvas* Canvas(std::uint32_t id);
  // Keeps the element and gives it a blank 32-bit image of the size; null stays null.
  IAnimatedElement* WithBlankImage(IAnimatedElement* element, int width, int height);
  void ReleaseAll();

 private:
  std::vector<IComponent*> m_owned;
};

struct RepaintOracleSetup {
  Orvic::CNormalScene* scene = nullptr;
  // Two canvases of the canvas module: the window's and the one painted whole.
  Orvic::IPellCanvas* window = nullptr;
  Orvic::IPellCanvas* whole = nullptr;
  IRecordDrawer* fillDrawer = nullptr;
  // A new image file element with a blank image of the size (the caller owns and releases it),
  // or null.
  std::function<IAnimatedElement*(int width, int height)> makeImageElement;
  // Null: the scene presents to the oracle, which paints onto window and paints whole onto
  // whole. Otherwise the target paints both and window and whole are not used.
  IRepaintTarget* target = nullptr;
};

class RepaintOracle final {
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
  std::unique_ptr<IRepaintTarget> m_canvasPair;  // the target when the setup names none
  IRepaintTarget* m_target = nullptr;
  std::uint32_t m_seed;
  std::mt19937 m_random;
  bool m_withBinds = false;
  std::vector<Item> m_items;
  std::vector<std::unique_ptr<PixelFillElement>> m_fills;
  std::vector<std::string> m_steps;
};

}  // namespace OrvicTest
