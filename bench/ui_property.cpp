// Property registry costs: a layout's worth of (name, value text) conversions over a realistic
// mix of names and value kinds, and the first-use build of every table.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "framework/properties/UIProperty.h"
#include "runtime/memory/CPropertySet.h"
#include "share/CSharedServiceHost.h"

using namespace Orvic;

namespace {

constexpr int kConversions = 100000;

// The registry lives in the module allocator, which draws on the process's shared services;
// the host stays published until the process ends. Without a factory module the registry
// simply has no colour library.
bool EnsureServices() {
  static const bool published = [] {
    if (Orvic::Host::CSharedServiceHost::FindPublished()) return true;
    return (new Orvic::Host::CSharedServiceHost())->Publish();
  }();
  return published;
}

UIProperty* Registry() {
  static UIProperty* registry = new UIProperty();
  return registry;
}

// What a control's layout entry typically holds: geometry, flags, texts, colours, images, a
// font, enumerations and events, selected per control class as the layout parser does.
struct Pair {
  std::int32_t classId;
  const wchar_t* name;
  const wchar_t* text;
};
constexpr Pair kMix[] = {
    {290, L"XOffset", L"12"},
    {290, L"YOffset", L"40"},
    {290, L"Width", L"96"},
    {290, L"Height", L"28"},
    {290, L"Visible", L"true"},
    {290, L"Caption", L"Start"},
    {290, L"TextColor", L"RGB:255,255,255"},
    {290, L"Background", L"ONEIMAGE:ui\\button.png?0,0,96,28;Stretch;3"},
    {290, L"BackgroundHover", L"ONEIMAGE:ui\\button.png?96,0,192,28;Stretch"},
    {290, L"BackgroundPressed", L"9IMAGES:a;b;c;d;e;f;g;h;i;Tile"},
    {290, L"LogFont", L"-12;0;0;0;400;0;0;0;134;0;0;0;0;Song"},
    {290, L"OnClick", L"Start_OnClick"},
    {290, L"SoundID_OnClick", L"12"},
    {290, L"AlignMode", L"CENTER"},
    {290, L"TextFontHover", L"Bold12"},
    {353, L"Password", L"false"},
    {353, L"MaxCharaters", L"32"},
    {353, L"CaretColor", L"0x00FF00"},
    {385, L"TextAlign", L"center"},
    {0, L"LayoutMode", L"Fill"},
    {0, L"PostType", L"MiddleMiddle"},
    {0, L"Alpha", L"200"},
    {402, L"BehaviorParam", L"Beeline:TopLeft,0,BottomRight,0,500"},
    {1050, L"MIImageProperty", L"IMAGES:3,2;a.png;b.png"},
};

void BM_SetPropertyFromTextMix(benchmark::State& state) {
  if (!EnsureServices()) {
    state.SkipWithError("no shared services");
    return;
  }
  UIProperty* registry = Registry();
  registry->BuildTables();
  CPropertySetHolder set;
  for (auto _ : state) {
    std::int32_t selected = -1;
    for (int i = 0; i < kConversions; ++i) {
      const Pair& pair = kMix[static_cast<std::size_t>(i) % std::size(kMix)];
      if (pair.classId != selected) {
        registry->ClearSelection();
        if (pair.classId != 0) registry->SelectClass(pair.classId);
        selected = pair.classId;
      }
      benchmark::DoNotOptimize(registry->SetPropertyFromText(pair.name, pair.text, set.Get()));
    }
    registry->ClearSelection();
    set->Clear();
  }
  state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(BM_SetPropertyFromTextMix)->Unit(benchmark::kMillisecond);

void BM_BuildTables(benchmark::State& state) {
  if (!EnsureServices()) {
    state.SkipWithError("no shared services");
    return;
  }
  UIProperty* registry = Registry();
  for (auto _ : state) {
    state.PauseTiming();
    registry->Uninit();
    state.ResumeTiming();
    registry->BuildTables();
    benchmark::DoNotOptimize(registry->GetClassTableCount());
  }
}
BENCHMARK(BM_BuildTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
