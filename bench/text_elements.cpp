// The text element with effects on the text module's font engine (built-in fixed test face)
// and text drawer and the canvas module's four-channel canvas: SetText, which renews the font
// each time (the engine's cache makes that a lookup); drawing 100 lines of 80 characters onto
// an 800 x 1,800 canvas; GetWidth after SetText of 10,000 characters (the layout of the text).
#include <benchmark/benchmark.h>

#include <string>

#include "TextModuleBench.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/IPellCanvas.h"
#include "scene/text_elements/CEffectTextElement.h"

using namespace Orvic;

namespace {

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 1800;

using OrvicBench::Ready;

// A new multi-line element in the 20-pixel test face; null when unavailable.
CEffectTextElement* MakeElement() {
  Ready();
  auto* element = dynamic_cast<CEffectTextElement*>(
      OrvicTest::ProductModuleEntries::Get().createComponent(kEffectTextElementId, 0));
  if (element == nullptr) return nullptr;
  OrvicBench::UseTestFace(element);
  element->SetMultiLine(TRUE);
  return element;
}

std::wstring SampleText(std::size_t length, std::size_t lineLength) {
  const std::wstring words = L"The quick brown fox jumps over the lazy dog; 0123456789. ";
  std::wstring text;
  std::size_t column = 0;
  while (text.size() < length) {
    const wchar_t c = words[text.size() % words.size()];
    if (lineLength != 0 && column == lineLength) {
      text.push_back(L'\n');
      column = 0;
      continue;
    }
    text.push_back(c);
    ++column;
  }
  return text;
}

void BM_SetTextRenewsTheFont(benchmark::State& state) {
  CEffectTextElement* element = MakeElement();
  if (element == nullptr) {
    state.SkipWithError("no element");
    return;
  }
  for (auto _ : state) element->SetText(L"Caption");
  element->Release(0);
}
BENCHMARK(BM_SetTextRenewsTheFont);

void BM_Draw100Lines(benchmark::State& state) {
  CEffectTextElement* element = MakeElement();
  auto* canvas = dynamic_cast<Orvic::IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
  if (element == nullptr || canvas == nullptr) {
    state.SkipWithError("no element or canvas");
    return;
  }
  canvas->SetSize(kCanvasWidth, kCanvasHeight);
  element->SetText(SampleText(100 * 81 - 1, 80).c_str());
  if (element->GetLineCount() != 100) state.SkipWithError("the text did not make 100 lines");
  const RECT clip{0, 0, kCanvasWidth, kCanvasHeight};
  for (auto _ : state) benchmark::DoNotOptimize(element->Draw(canvas, 0, 0, &clip));
  element->Release(0);
  canvas->Release(0);
}
BENCHMARK(BM_Draw100Lines)->Unit(benchmark::kMillisecond);

void BM_GetWidthAfterSetTextOf10000Characters(benchmark::State& state) {
  CEffectTextElement* element = MakeElement();
  if (element == nullptr) {
    state.SkipWithError("no element");
    return;
  }
  const std::wstring text = SampleText(10000, 0);
  for (auto _ : state) {
    element->SetText(text.c_str());
    benchmark::DoNotOptimize(element->GetWidth());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  element->Release(0);
}
BENCHMARK(BM_GetWidthAfterSetTextOf10000Characters);

}  // namespace

// Ends the singletons the elements made, so the module reports no leak at exit.
int main(int argc, char** argv) { return OrvicBench::RunThenReleaseSingletons(argc, argv); }
