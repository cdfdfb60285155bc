/*
 * Maps a canvas and image format pair to a row of a fixed table and keeps that row's component in
 * the slot of the same index. Select makes drawers on demand; GetEngineComponent does the same for
 * a single engine component, depending on the image engine number read at construction. Uninit
 * releases both sorts.
 */
#include "runtime/services/ImplementationSelector213.h"

#include <iterator>

#include "orvic/IDrawers.h"
#include "orvic/IUIConfig.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

namespace {

// One row of the drawing table: a canvas pixel format (or any), one or two image formats and
// the drawing component that serves them.
struct DrawerRow {
  bool anyCanvas;
  int canvasFormat;
  int imageFormat;
  // Tells a real second format from the filler 0 of one-format rows, which would otherwise match
  // image format 0.
  bool hasSecondImageFormat;
  int secondImageFormat;
  std::uint32_t componentId;

  bool Matches(int canvas, int image) const {
    // The pair (9, 4) still matches the any-canvas row for image 4, while (9, 2) matches no row.
    if (!anyCanvas && canvas != canvasFormat) return false;
    return image == imageFormat || (hasSecondImageFormat && image == secondImageFormat);
  }
};

constexpr DrawerRow Row(int canvas, int image, std::uint32_t id) { return {false, canvas, image, false, 0, id}; }
constexpr DrawerRow AnyCanvasRow(int image, std::uint32_t id) { return {true, 0, image, false, 0, id}; }
constexpr DrawerRow TwoImageRow(int canvas, int image, int secondImage, std::uint32_t id) {
  return {false, canvas, image, true, secondImage, id};
}

// Searched in order; the first matching row wins.
constexpr DrawerRow kDrawerRows[] = {
    Row(1, 1, kImageDrawerNormalId),
    TwoImageRow(1, 2, 16, 338),
    Row(1, 3, 828),
    Row(2, 1, kImageDrawerChannel4Id),
    Row(2, 2, 804),
    Row(3, 3, 814),
    Row(3, 2, 815),
    AnyCanvasRow(4, kImageDrawerKind4Id),
    Row(4, 5, 920),
    Row(4, 2, 976),
    Row(5, 6, 1193),
    Row(5, 2, 1194),
    Row(6, 7, 1240),
    Row(6, 2, 1241),
    Row(7, 8, 1360),
    Row(7, 2, 1361),
    Row(8, 10, 0x1000014),
    Row(8, 2, 0x1000012),
};
// A row's index also picks its slot in m_drawers, so a new row needs a larger kDrawerRowCount.
static_assert(std::size(kDrawerRows) == ImplementationSelector213::kDrawerRowCount);

// The image engines that come with the engine component.
constexpr int kEngineWithComponentA = 3;
constexpr int kEngineWithComponentB = 4;
constexpr int kCreateRequest = 1;

// The index of the first row serving the pair, or -1.
int FindRow(int canvasFormat, int imageFormat) {
  for (std::size_t i = 0; i < std::size(kDrawerRows); ++i) {
    if (kDrawerRows[i].Matches(canvasFormat, imageFormat)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

ImplementationSelector213::ImplementationSelector213() {
  TOrvicPtr<IUIConfig> config;
  // Without a configuration the number stays 0, and GetEngineComponent makes nothing.
  if (config) m_nImgEngine = config->GetImgEngine();
}

IComponent* ImplementationSelector213::Select(int canvasFormat, int imageFormat, int create) {
  // Other values of create answer null even when the drawer is already kept.
  if (create != kCreateRequest) return nullptr;
  const int row = FindRow(canvasFormat, imageFormat);
  if (row < 0) return nullptr;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  // Pairs served by one row share its component: (1, 2) and (1, 16) both get the one made from id
  // 338.
  return m_drawers[row].GetOrCreate(kDrawerRows[row].componentId);
}

IComponent* ImplementationSelector213::GetEngineComponent() {
  // A kept engine is answered before the number check and without entering the guard.
  if (IComponent* held = m_engine.Get()) return held;
  if (m_nImgEngine != kEngineWithComponentA && m_nImgEngine != kEngineWithComponentB) return nullptr;
  ComponentCallGuard guard(this);
  if (!guard.Entered()) return nullptr;
  return m_engine.GetOrCreate(kImageEngineComponentId);
}

void ImplementationSelector213::Uninit() {
  for (Orvic::TCachedComponent<IComponent>& drawer : m_drawers) drawer.Release();
  m_engine.Release();
}

// Consults the table alone and makes nothing: (4, 5) gives 920, (5, 5) gives 0.
std::uint32_t ImplementationSelector213::FindDrawerId(int canvasFormat, int imageFormat) {
  const int row = FindRow(canvasFormat, imageFormat);
  return row >= 0 ? kDrawerRows[row].componentId : 0;
}

}  // namespace Orvic
