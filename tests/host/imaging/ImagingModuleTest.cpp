// The imaging module as the factory and the canvas module see it: its exported entries,
// routing through an ini file's module list, and its images drawn by the image drawers.
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas/CanvasTestKit.h"
#include "HostTestFiles.h"
#include "ImageFixtures.h"
#include "factory/CComponentFactory.h"
#include "factory/CSingletonRegistry.h"
#include "orvic/ICookiePool.h"
#include "orvic/IImageEngine.h"

namespace OrvicTest {
namespace {

// Works on the module's raw exports, with no factory or ini file between, so a failure here lies
// in the module itself.
TEST(ImagingModule, TheExportedEntriesListAndCreateEveryId) {
  const std::wstring path = BinPath("GaxImaging.dll");
  HMODULE module = plat::LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  auto list = reinterpret_cast<ListComponentIdsFn>(plat::GetProcAddress(module, "ListComponentIds"));
  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(create, nullptr);
  // A null buffer of size 0 asks only for the number of ids; the second call fills a buffer of
  // that size and must report the same number.
  const std::uint32_t count = list(nullptr, 0);
  std::vector<std::uint32_t> ids(count, 0);
  EXPECT_EQ(list(ids.data(), static_cast<int>(ids.size())), count);
  // Both lists are sorted because the order of the ids does not matter; a missing, extra or
  // repeated id still fails the comparison.
  std::sort(ids.begin(), ids.end());
  std::vector<std::uint32_t> expected = {331, 985, ICookiePool::kComponentId, kFramePlayerKind4Id, kFramePlayerId};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ids, expected);
  for (std::uint32_t id : ids) {
    IComponent* component = create(id, 0);
    ASSERT_NE(component, nullptr) << id;
    EXPECT_EQ(component->GetComponentId(), id);
    // Each component goes before FreeLibrary, since its code lives in the module.
    component->Release(0);
  }
  // 332 is not among the listed ids, so creating it must give null.
  EXPECT_EQ(create(332, 0), nullptr);
  plat::FreeLibrary(module);
}

TEST(ImagingModule, ThreeDImagesDrawThroughTheSameDrawers) {
  TempFolder temp;
  // One ini names both modules, split by a semicolon, so a single factory can create the image
  // factory, the drawer and the canvas.
  const std::wstring ini = temp.Write(
      "app/Orvic.ini", "[Factory]\nModules=" + plat::WideToUtf8(BinPath("GaxImaging.dll")) + ";" +
                           plat::WideToUtf8(BinPath("GaxCanvas.dll")) + "\n");
  Orvic::Host::CSingletonRegistry registry;
  Orvic::Host::CComponentFactory factory(registry);
  IComponent* component = factory.CreateComponent(985, ini.c_str());
  ASSERT_NE(component, nullptr);
  auto* images = dynamic_cast<IImageFactory*>(component);
  ASSERT_NE(images, nullptr);
  const std::wstring file = temp.Write("red.png", EncodePng(FilledPixels(4, 4, 0xFF0000FF), true));
  IImageObject* image = images->LoadImage(file.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetKind(), 1);

  IComponent* drawerComponent = factory.CreateComponent(kImageDrawerChannel4Id, ini.c_str());
  ASSERT_NE(drawerComponent, nullptr);
  auto* drawer = dynamic_cast<IImageDrawer*>(drawerComponent);
  ASSERT_NE(drawer, nullptr);
  IComponent* canvasComponent = factory.CreateComponent(kChannel4CanvasId, ini.c_str());
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(canvasComponent);
  // A dynamic_cast of null gives null, so this one check also covers a canvas that was not
  // created.
  ASSERT_NE(canvas, nullptr);
  canvas->SetSize(8, 8);
  // The 4 x 4 image lands at (2, 2) and covers 2 to 5 on both axes: (3, 3) turns red while (0, 0)
  // stays clear.
  const ImageDrawParams p = ImageRecord(kImageOpStretch, 2, 2, 4, 4, 4, 4);
  EXPECT_EQ(drawer->DrawImage(canvas, image, &p), 1);
  EXPECT_EQ(Pixel(canvas, 3, 3), kOpaqueRed);
  EXPECT_EQ(Pixel(canvas, 0, 0), kClear);

  // The image goes back to the factory that loaded it, so this comes before that component's own
  // release.
  images->ReleaseImage(image);
  canvasComponent->Release(0);
  drawerComponent->Release(0);
  component->Release(0);
}

}  // namespace
}  // namespace OrvicTest
