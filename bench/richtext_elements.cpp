// The rich text font run: MeasureText of a 10,000-character run mixing ASCII, ideographs and
// accented letters in the text module's fixed test face, against the floor of asking the font
// for each width directly; Draw of 1,000 runs through a recording text drawer, against the
// floor of calling that drawer directly with a prepared record.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orvic/IDrawers.h"
#include "orvic/IFontEngine.h"
#include "orvic/ITextModel.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/DefaultFont.h"
#include "scene/text_elements/TextElementServices.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingFactory.h"
#include "support/StandInComponent.h"
#include "support/StandInComponents.h"
#include "support/TestServices.h"
#include "text/CFontEngine.h"
#include "text/TextModuleIds.h"
#include "text/richtext/RichTextFontElement.h"

using namespace Orvic;

namespace {

// Counts its calls and draws nothing.
class RichTextCountingDrawer final : public OrvicTest::TStandInComponent<ITextDrawer> {
 public:
  using OrvicTest::TStandInComponent<ITextDrawer>::TStandInComponent;
  int DrawText(IPellCanvas*, IEditTextModel*, const TextDrawRecord*) override {
    ++calls;
    return 1;
  }
  long long calls = 0;
};

// The product module behind a recording factory: the text module's font engine, counting text
// drawers for every drawer id the drawing selector may name, stand-ins for the rest.
struct RichTextBenchServices {
  RichTextBenchServices() {
    OrvicTest::EnsureSharedServices();
    plat::LoadLibraryW(L"GaxFact.dll");
    scope.Factory().RouteToProductModule();
    scope.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kFontEngine0Id || id == kFontEngine2Id) return &engine;
      for (std::uint32_t drawerId : {338u, 804u, 815u, 976u, 1194u, 1241u, 1361u, 0x1000012u}) {
        if (id == drawerId) return drawers.emplace_back(std::make_unique<RichTextCountingDrawer>(id)).get();
      }
      return standIns.Create(id);
    });
  }
  OrvicTest::ScopedRecordingFactory scope;
  OrvicTest::StandInComponents standIns;
  Orvic::Host::CFontEngine engine{kFontEngine0Id, nullptr};
  std::vector<std::unique_ptr<RichTextCountingDrawer>> drawers;
};

RichTextBenchServices& RichTextReady() {
  static auto* services = new RichTextBenchServices();
  return *services;
}

// A run in the 20-pixel test face holding text, placed at 0.
std::unique_ptr<RichTextFontElement> MakeRun(const std::wstring& text) {
  RichTextReady();
  LOGFONTW font{};
  font.lfHeight = -20;
  font.lfWeight = 400;
  SetFontFaceName(font, L"TestFixed");
  auto run = std::make_unique<RichTextFontElement>();
  CPropertySet set;
  set.SetDWord(kRichTextFontId, reinterpret_cast<DWORD_PTR>(&font));
  set.SetString(kRichTextTextId, text.c_str());
  run->LoadFromPropertySet(&set);
  run->SetRange(0, static_cast<int>(text.size()) - 1);
  return run;
}

std::wstring MixedText(std::size_t length) {
  const std::wstring pattern = L"Text \u4E2D\u6587 caf\u00E9 na\u00EFve \u00C5ngstr\u00F6m ";
  std::wstring text;
  while (text.size() < length) text.push_back(pattern[text.size() % pattern.size()]);
  return text;
}

void BM_RichTextMeasureText10000Floor(benchmark::State& state) {
  const std::wstring text = MixedText(10000);
  auto run = MakeRun(text);
  IFontObject* font = run->GetFont();
  if (font == nullptr) {
    state.SkipWithError("no font");
    return;
  }
  for (auto _ : state) {
    int total = 0;
    for (const wchar_t c : text) total += font->GetCharWidth(c);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_RichTextMeasureText10000Floor);

void BM_RichTextMeasureText10000(benchmark::State& state) {
  auto run = MakeRun(MixedText(10000));
  for (auto _ : state) {
    run->MeasureText();
    benchmark::DoNotOptimize(run->GetWidth());
  }
}
BENCHMARK(BM_RichTextMeasureText10000);

constexpr int kRichTextRuns = 1000;

void BM_RichTextDraw1000RunsFloor(benchmark::State& state) {
  auto run = MakeRun(L"Rich text run");
  OrvicTest::RecordingCanvas canvas(kCanvasFormatNormal);
  IEditTextModel* model = CreateTextModel(kEditTextModelKind);
  ITextDrawer* drawer = model != nullptr ? FindTextDrawer(&canvas, model) : nullptr;
  if (drawer == nullptr) {
    state.SkipWithError("no drawer");
    ReleaseTextModel(model);
    return;
  }
  model->SetText(L"Rich text run");
  TextDrawRecord record{};
  record.font = run->GetLogFont();
  for (auto _ : state) {
    for (int i = 0; i < kRichTextRuns; ++i) benchmark::DoNotOptimize(drawer->DrawText(&canvas, model, &record));
  }
  ReleaseTextModel(model);
}
BENCHMARK(BM_RichTextDraw1000RunsFloor);

void BM_RichTextDraw1000Runs(benchmark::State& state) {
  std::vector<std::unique_ptr<RichTextFontElement>> runs;
  for (int i = 0; i < kRichTextRuns; ++i) runs.push_back(MakeRun(L"Rich text run"));
  OrvicTest::RecordingCanvas canvas(kCanvasFormatNormal);
  const RECT clip{0, 0, 800, 600};
  for (auto _ : state) {
    for (auto& run : runs) run->Draw(&canvas, 0, 0, 0, 12, clip);
  }
}
BENCHMARK(BM_RichTextDraw1000Runs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
