// The canvas module as the factory sees it: its exported entries, routing through an ini
// file's module list (the sample Orvic.ini names it), and the canvas's own dirty region with
// the rules of the list collector.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CanvasTestKit.h"
#include "HostTestFiles.h"
#include "factory/CComponentFactory.h"
#include "factory/CSingletonRegistry.h"
#include "factory/FactoryIni.h"
#include "support/RectCompare.h"

namespace OrvicTest {
namespace {

// Order does not matter here because both sides are sorted before they are compared, but an id the
// module gains or loses must be changed here too, or the count check stops the test.
const std::vector<std::uint32_t> kEveryId = {
    kNormalCanvasId,        kChannel4CanvasId,        kThirdCanvasId,          kImageDrawerNormalId,
    kImageDrawerChannel4Id, kImageDrawerKind4Id,      kFillRecordDrawerId,     kFrameRecordDrawerId,
    kCaretLineRecordDrawerId, kGridLineRecordDrawerId, kCustomRecordDrawerId,
};

TEST(CanvasModule, TheExportedEntriesListAndCreateEveryId) {
  const std::wstring path = BinPath("GaxCanvas.dll");
  HMODULE module = plat::LoadLibraryW(path.c_str());
  ASSERT_NE(module, nullptr);
  auto list = reinterpret_cast<ListComponentIdsFn>(plat::GetProcAddress(module, "ListComponentIds"));
  auto create = reinterpret_cast<CreateComponentFn>(plat::GetProcAddress(module, "CreateComponent"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(create, nullptr);

  // A null buffer with capacity 0 asks only for the number of ids.
  const std::uint32_t count = list(nullptr, 0);
  ASSERT_EQ(count, kEveryId.size());
  // Two spare slots show that the result is the number of ids, not the capacity: 11 ids into 13
  // slots must still return 11. The resize then drops the unused zeros.
  std::vector<std::uint32_t> ids(count + 2, 0);
  EXPECT_EQ(list(ids.data(), static_cast<int>(ids.size())), count);
  ids.resize(count);
  // Sorting works on copies so that ids keeps the module's own order, which the short-buffer check
  // below relies on for its first element.
  std::vector<std::uint32_t> sorted = ids;
  std::vector<std::uint32_t> expected = kEveryId;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  std::vector<std::uint32_t> two(2, 0);
  EXPECT_EQ(list(two.data(), 2), count);  // copies only what fits
  EXPECT_EQ(two[0], ids[0]);

  for (std::uint32_t id : ids) {
    IComponent* component = create(id, 0);
    ASSERT_NE(component, nullptr) << id;
    EXPECT_EQ(component->GetComponentId(), id);
    EXPECT_EQ(component->GetTag(), 0);
    component->Release(0);
  }
  EXPECT_EQ(create(0x7A99, 0), nullptr);
  // Unloading comes last: the components' virtual functions live in the module, so each one has to
  // be released before its code goes away.
  plat::FreeLibrary(module);
}

TEST(CanvasModule, TheFactoryRoutesToTheModulesNamedByTheIniFile) {
  TempFolder temp;
  const std::wstring ini =
      temp.Write("app/Orvic.ini", "[Factory]\nModules=" + plat::WideToUtf8(BinPath("GaxCanvas.dll")) + "\n");
  Orvic::Host::CSingletonRegistry registry;
  // The registry is declared first so that it outlives the factory built on it.
  Orvic::Host::CComponentFactory factory(registry);
  for (std::uint32_t id : {kChannel4CanvasId, kImageDrawerNormalId, kGridLineRecordDrawerId}) {
    IComponent* component = factory.CreateComponent(id, ini.c_str());
    ASSERT_NE(component, nullptr) << id;
    EXPECT_EQ(component->GetComponentId(), id);
    EXPECT_EQ(factory.ReleaseComponent(component), 0);  // another module's component: the caller ends it
    component->Release(0);
  }
  EXPECT_EQ(factory.GetLiveCount(), 0);
}

TEST(CanvasModule, TheSampleIniFileNamesTheModuleBesideTheProduct) {
  const std::vector<std::wstring> modules = Orvic::Host::ReadFactoryModules(BinPath("Orvic.ini"));
  std::vector<std::wstring> names;
  // A name without a separator stays whole: find_last_of gives npos, and adding 1 wraps it to 0.
  for (const std::wstring& m : modules) names.push_back(m.substr(m.find_last_of(L"\\/") + 1));
  // Comparing vectors makes the order of the modules part of the expectation, not just their
  // names.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"GaxZUB.dll", L"GaxCanvas.dll", L"GaxImaging.dll", L"GaxText.dll",
                                                L"GaxScene.dll"}));
}

TEST(CanvasDirtyRegion, KeepsNoRectangleInsideAnother) {
  auto canvas = MakeCanvas(kChannel4CanvasId, 10, 10);
  IDirtyRectCollector* region = canvas->GetDirtyRegion();
  // Takes a fresh snapshot on each call: first the count, then the copy, which is skipped when
  // there is nothing to fetch.
  auto rects = [region] {
    std::vector<RECT> out(static_cast<std::size_t>(region->GetRects(nullptr, 0)));
    if (!out.empty()) region->GetRects(out.data(), static_cast<int>(out.size()));
    return out;
  };
  EXPECT_TRUE(region->IsEmpty());
  const RECT big{0, 0, 100, 100};
  const RECT small{10, 10, 20, 20};
  const RECT bigger{0, 0, 200, 200};
  EXPECT_TRUE(region->AddRect(&big));
  EXPECT_TRUE(region->AddRect(&small));  // covered: not kept, still a success
  EXPECT_EQ(rects(), (std::vector<RECT>{big}));
  EXPECT_TRUE(region->AddRect(&big));
  EXPECT_EQ(rects().size(), 1u);
  // The reverse of the covered case: the new rectangle contains the kept one, which is dropped, so
  // one remains.
  EXPECT_TRUE(region->AddRect(&bigger));
  EXPECT_EQ(rects(), (std::vector<RECT>{bigger}));
  EXPECT_FALSE(region->AddRect(nullptr));
  EXPECT_FALSE(region->IsEmpty());

  region->Clear();
  // Three rectangles with gaps of 5 between them; none contains another, so all three are kept.
  const RECT a{0, 0, 5, 5};
  const RECT b{10, 0, 15, 5};
  const RECT c{20, 0, 25, 5};
  for (const RECT* r : {&a, &b, &c}) region->AddRect(r);
  EXPECT_EQ(region->GetRects(nullptr, 0), 3);
  RECT two[2];
  // A short buffer returns the number copied, 2 of 3, unlike the module's id list, which returns
  // the full count.
  EXPECT_EQ(region->GetRects(two, 2), 2);
  EXPECT_EQ(two[0], a);
  // The first gap runs from x 5 to 10: between lies inside it, while touching fills it exactly and
  // shares only edges with a and b.
  const RECT between{6, 0, 9, 5};
  const RECT touching{5, 0, 10, 5};
  EXPECT_TRUE(region->IsDisjoint(&between));
  EXPECT_FALSE(region->IsDisjoint(&b));
  EXPECT_TRUE(region->IsDisjoint(&touching));  // right edges are exclusive
  // Offset moves the kept rectangles themselves: a goes from (0, 0, 5, 5) to (1, 2, 6, 7).
  region->Offset(1, 2);
  EXPECT_EQ(rects()[0], (RECT{1, 2, 6, 7}));
  EXPECT_EQ(region->Clear(), 1);
  EXPECT_TRUE(region->IsEmpty());
}

}  // namespace
}  // namespace OrvicTest
