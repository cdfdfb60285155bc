// The font engine and the text drawer: finding an already cached font object (a hash of the
// 92 font bytes), the width of a 10,000-character line (shaped with HarfBuzz, or the test
// face's table), and drawing 100 lines of 80 characters onto an 800 x 1,800 canvas.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LinesTextModel.h"
#include "RecordingCanvas.h"
#include "orvic/DrawRecords.h"
#include "text/CFontEngine.h"
#include "text/CTextRenderer.h"
#include "text/TextModuleIds.h"

namespace {

// Times three text operations on one pattern: a zeroed TextDrawRecord gets its font, the engine
// turns that record into a font object, and the loop repeats just the call being measured. Drawing
// also needs a surface, which BenchSurface hands out from the buffer behind g_pixels. That pointer
// and the accessor must therefore be set before the first draw and cleared before the buffer goes.
constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 1800;

LOGFONTW Font(const std::u16string& face, int height) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = 400;
  // Copies no terminator: the zeroed struct supplies it, so a face may have at most 31 units. The
  // zero tail also keeps the font bytes equal for equal faces.
  std::memcpy(font.lfFaceName, face.data(), face.size() * sizeof(char16_t));
  return font;
}

std::wstring SampleText(std::size_t length) {
  const std::wstring words = L"The quick brown fox jumps over the lazy dog; AVATAR Wavy 0123456789. ";
  std::wstring text;
  while (text.size() < length) text += words;
  // Whole sentences of 69 characters are appended, then the excess is cut: for 80, two copies give
  // 138 and the last 58 go.
  text.resize(length);
  return text;
}

void CachedLookup(benchmark::State& state) {
  Orvic::Host::CFontEngine engine(kFontEngine0Id, nullptr);
  TextDrawRecord record{};
  record.font = Font(u"DejaVu Sans", -14);
  // This untimed call makes the font object, so the timed ones find it in place.
  engine.CreateFontObject(&record, 0);
  for (auto _ : state) benchmark::DoNotOptimize(engine.CreateFontObject(&record, 0));
}
BENCHMARK(CachedLookup);

void LineWidth(benchmark::State& state, const std::u16string& face) {
  Orvic::Host::CFontEngine engine(kFontEngine0Id, nullptr);
  TextDrawRecord record{};
  record.font = Font(face, -14);
  IFontObject* font = engine.CreateFontObject(&record, 0);
  const std::wstring text = SampleText(10000);
  for (auto _ : state) benchmark::DoNotOptimize(font->GetTextWidth(text.c_str(), static_cast<int>(text.size())));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK_CAPTURE(LineWidth, DejaVuSans, std::u16string(u"DejaVu Sans"));
BENCHMARK_CAPTURE(LineWidth, TestFixed, std::u16string(u"TestFixed"));

// The accessor is a plain function without a context argument, so the buffer reaches it through
// this global. It points at a local of DrawLines.
std::vector<std::uint32_t>* g_pixels = nullptr;

int BenchSurface(Orvic::IPellCanvas*, Orvic::Host::CanvasSurfaceView* view) {
  view->pixels = reinterpret_cast<std::uint8_t*>(g_pixels->data());
  view->width = kCanvasWidth;
  view->height = kCanvasHeight;
  // The stride is in bytes: 800 pixels of 4 bytes make 3,200.
  view->stride = kCanvasWidth * 4;
  view->clip = RECT{0, 0, kCanvasWidth, kCanvasHeight};
  return 1;
}

void DrawLines(benchmark::State& state, const std::u16string& face) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0);
  g_pixels = &pixels;
  Orvic::Host::CTextRenderer::SetSurfaceAccessor(&BenchSurface);
  Orvic::Host::CFontEngine engine(kFontEngine0Id, nullptr);
  Orvic::Host::CTextRenderer drawer(Orvic::Host::kTextDrawerFormat2Id, nullptr);
  OrvicTest::RecordingCanvas canvas(kCanvasFormatChannel4);
  TextDrawRecord record{};
  record.font = Font(face, -13);
  record.clip = RECT{0, 0, kCanvasWidth, kCanvasHeight};
  record.textColor = 0x202020;
  record.alpha = kOpaqueTextAlpha;
  std::vector<std::wstring> lines;
  const std::wstring text = SampleText(8000);
  // The text is exactly 100 x 80 characters, so even the last line, starting at 7,920, is full.
  for (int i = 0; i < 100; ++i) lines.push_back(text.substr(static_cast<std::size_t>(i) * 80, 80));
  OrvicTest::LinesTextModel model(lines);
  model.SetFont(engine.CreateFontObject(&record, 0));
  for (auto _ : state) benchmark::DoNotOptimize(drawer.DrawText(&canvas, &model, &record));
  state.SetItemsProcessed(state.iterations() * 8000);
  // Undone before the local pixels are destroyed, so neither global is left referring to them.
  Orvic::Host::CTextRenderer::SetSurfaceAccessor(nullptr);
  g_pixels = nullptr;
}
BENCHMARK_CAPTURE(DrawLines, DejaVuSans, std::u16string(u"DejaVu Sans"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawLines, TestFixed, std::u16string(u"TestFixed"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
