// The multi-row rich text element as a chat log, on the text module's font engine (built-in
// fixed test face): 10,000 appends of one row each (a line break and a short run) with
// MaxLineCount 4096 and the content fade on, so that every append past row 4,096 drops the
// oldest row and moves the fade blocks back; against the floor of the same 10,000 appends
// straight into a text layout's document, without a limit or a fade.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "TextModuleBench.h"
#include "orvic/IRichLayoutElement.h"
#include "runtime/memory/CPropertySet.h"
#include "text/richtext/CRichLayoutElement.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextLineBreakElement.h"
#include "text/richtext/TextLayout.h"

using namespace Orvic;

namespace {

constexpr int kChatLogAppends = 10000;
constexpr int kChatLogMaxLines = 4096;
constexpr int kChatLogWidth = 1000;

// One chat line: a line break (except for the first line) and a run of text.
std::vector<RichTextElement*> ChatLogLine(int index) {
  std::vector<RichTextElement*> line;
  if (index > 0) line.push_back(new RichTextLineBreakElement());
  auto* run = new RichTextFontElement();
  CPropertySet set;
  set.SetString(kRichTextTextId, L"someone: a line of the chat log");
  set.SetDWord(kRichTextTextColorId, static_cast<std::uint32_t>(index % 2));
  run->LoadFromPropertySet(&set);
  line.push_back(run);
  return line;
}

void BM_RichLayoutChatLogFloor(benchmark::State& state) {
  OrvicBench::Ready();
  for (auto _ : state) {
    state.PauseTiming();
    auto layout = std::make_unique<TextLayout>();
    CPropertySet set;
    set.SetInt(kTextLayoutWrapWidthId, kChatLogWidth);
    layout->SetProperty(&set);
    state.ResumeTiming();
    for (int i = 0; i < kChatLogAppends; ++i) layout->GetDocument().AppendElements(ChatLogLine(i));
    benchmark::DoNotOptimize(layout->GetRowCount());
    state.PauseTiming();
    layout.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kChatLogAppends);
}
BENCHMARK(BM_RichLayoutChatLogFloor)->Unit(benchmark::kMillisecond);

void BM_RichLayoutChatLog(benchmark::State& state) {
  OrvicBench::Ready();
  for (auto _ : state) {
    state.PauseTiming();
    auto* element = dynamic_cast<CRichLayoutElement*>(
        OrvicTest::ProductModuleEntries::Get().createComponent(kRichLayoutElementId, 0));
    CPropertySet set;
    set.SetInt(kTextLayoutWrapWidthId, kChatLogWidth);
    set.SetInt(kPropRichLayoutMaxLineCount, kChatLogMaxLines);
    set.SetInt(kPropRichLayoutContentFade, 1);
    set.SetInt(kPropRichLayoutContentShowTime, 5000);
    element->LoadFromPropertySet(&set);
    state.ResumeTiming();
    for (int i = 0; i < kChatLogAppends; ++i) {
      std::vector<RichTextElement*> line = ChatLogLine(i);
      element->AppendElements(line);
    }
    benchmark::DoNotOptimize(element->GetRowCount());
    state.PauseTiming();
    element->Release(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kChatLogAppends);
}
BENCHMARK(BM_RichLayoutChatLog)->Unit(benchmark::kMillisecond);

}  // namespace

// Ends the singletons the elements made, so the module reports no leak at exit.
int main(int argc, char** argv) { return OrvicBench::RunThenReleaseSingletons(argc, argv); }
