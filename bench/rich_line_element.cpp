// The rich line element on the text module's font engine (built-in fixed test face) and text
// drawer and the canvas module's four-channel canvas: appending 10,000 characters one
// AppendText at a time and in one call (every character an item with its own font object,
// measured as a prefix width), against the floor of asking the engine for a font object and
// one width per character; drawing 100 lines of 80 characters, against the floor of drawing
// the same 100 texts straight through the drawer.
#include <benchmark/benchmark.h>

#include <string>

#include "TextModuleBench.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/IPellCanvas.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/richtext/CRichLineElement.h"

using namespace Orvic;

namespace {

constexpr int kRichLineCanvasWidth = 1000;
constexpr int kRichLineCanvasHeight = 2000;
constexpr int kRichLineChars = 10000;
constexpr TextPosition kRichLineAtEnd{-1, -1};

LOGFONTW RichLineTestFace() {
  LOGFONTW font{};
  font.lfHeight = -20;
  font.lfWeight = 400;
  SetFontFaceName(font, L"TestFixed");
  return font;
}

CRichLineElement* MakeRichLines() {
  OrvicBench::Ready();
  return dynamic_cast<CRichLineElement*>(
      OrvicTest::ProductModuleEntries::Get().createComponent(kRichLineElementId, 0));
}

std::wstring RichLineText(std::size_t length) {
  const std::wstring words = L"The quick brown fox jumps over the lazy dog; 0123456789. ";
  std::wstring text;
  while (text.size() < length) text.push_back(words[text.size() % words.size()]);
  return text;
}

void BM_RichLineAppendFloor(benchmark::State& state) {
  OrvicBench::Ready();
  const std::wstring text = RichLineText(kRichLineChars);
  TextDrawRecord record{};
  record.font = RichLineTestFace();
  for (auto _ : state) {
    int total = 0;
    for (const wchar_t& c : text) {
      IFontObject* font = CreateFontObject(record, false);
      total += font != nullptr ? font->GetTextWidth(&c, 1) + font->GetLineHeight() : 0;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kRichLineChars);
}
BENCHMARK(BM_RichLineAppendFloor)->Unit(benchmark::kMillisecond);

// A new element per iteration, filled by append; its release is not timed.
template <class TAppend>
void RunRichLineAppend(benchmark::State& state, TAppend&& append) {
  const std::wstring text = RichLineText(kRichLineChars);
  const LOGFONTW font = RichLineTestFace();
  for (auto _ : state) {
    CRichLineElement* element = MakeRichLines();
    if (element == nullptr) {
      state.SkipWithError("no element");
      return;
    }
    append(element, text, font);
    benchmark::DoNotOptimize(element->GetItemCount());
    state.PauseTiming();
    element->Release(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRichLineChars);
}

void BM_RichLineAppendOneAtATime(benchmark::State& state) {
  RunRichLineAppend(state, [](CRichLineElement* element, const std::wstring& text, const LOGFONTW& font) {
    for (const wchar_t c : text) {
      const wchar_t character[2] = {c, L'\0'};
      element->AppendText(character, &font, 0, kRichLineAtEnd);
    }
  });
}
BENCHMARK(BM_RichLineAppendOneAtATime)->Unit(benchmark::kMillisecond);

void BM_RichLineAppendInOneCall(benchmark::State& state) {
  RunRichLineAppend(state, [](CRichLineElement* element, const std::wstring& text, const LOGFONTW& font) {
    element->AppendText(text.c_str(), &font, 0, kRichLineAtEnd);
  });
}
BENCHMARK(BM_RichLineAppendInOneCall)->Unit(benchmark::kMillisecond);

IPellCanvas* MakeRichLineCanvas() {
  auto* canvas = dynamic_cast<IPellCanvas*>(Orvic::Host::CreateCanvasModuleComponent(kChannel4CanvasId));
  if (canvas != nullptr) canvas->SetSize(kRichLineCanvasWidth, kRichLineCanvasHeight);
  return canvas;
}

void BM_RichLineDraw100LinesFloor(benchmark::State& state) {
  OrvicBench::Ready();
  IPellCanvas* canvas = MakeRichLineCanvas();
  IEditTextModel* model = CreateTextModel(kEditTextModelKind);
  ITextDrawer* drawer = canvas != nullptr && model != nullptr ? FindTextDrawer(canvas, model) : nullptr;
  TextDrawRecord record{};
  record.font = RichLineTestFace();
  record.alpha = 255;
  record.clip = RECT{0, 0, kRichLineCanvasWidth, kRichLineCanvasHeight};
  IFontObject* font = CreateFontObject(record, false);
  if (drawer == nullptr || font == nullptr) {
    state.SkipWithError("no drawer or font");
  } else {
    model->SetFont(font);
    const std::wstring line = RichLineText(80);
    for (auto _ : state) {
      for (int l = 0; l < 100; ++l) {
        model->SetText(line.c_str());
        record.y = l * 21;
        benchmark::DoNotOptimize(drawer->DrawText(canvas, model, &record));
      }
    }
  }
  ReleaseTextModel(model);
  if (canvas != nullptr) canvas->Release(0);
}
BENCHMARK(BM_RichLineDraw100LinesFloor)->Unit(benchmark::kMillisecond);

void BM_RichLineDraw100Lines(benchmark::State& state) {
  CRichLineElement* element = MakeRichLines();
  IPellCanvas* canvas = MakeRichLineCanvas();
  if (element == nullptr || canvas == nullptr) {
    state.SkipWithError("no element or canvas");
    return;
  }
  const LOGFONTW font = RichLineTestFace();
  const std::wstring line = RichLineText(80);
  for (int l = 0; l < 100; ++l) {
    if (l > 0) {
      TextLineItem marker;
      element->AppendObject(&marker, kRichLineAtEnd);
    }
    element->AppendText(line.c_str(), &font, 0, kRichLineAtEnd);
  }
  if (element->GetLineCount() != 100) state.SkipWithError("the text did not make 100 lines");
  const RECT clip{0, 0, kRichLineCanvasWidth, kRichLineCanvasHeight};
  for (auto _ : state) benchmark::DoNotOptimize(element->Draw(canvas, 0, 0, &clip));
  element->Release(0);
  canvas->Release(0);
}
BENCHMARK(BM_RichLineDraw100Lines)->Unit(benchmark::kMillisecond);

}  // namespace

// Ends the singletons the elements made, so the module reports no leak at exit.
int main(int argc, char** argv) { return OrvicBench::RunThenReleaseSingletons(argc, argv); }
