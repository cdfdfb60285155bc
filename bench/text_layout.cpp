// The text layout: a full relayout of 10,000 runs at a width of 1,000 px against the floor of
// measuring every run once; appending one row to 5,000 rows (the document's append and the
// relayout from the last row; the deletion that undoes it is not timed) against the floor of
// appending one row to a single row; DrawRows of 50 visible rows against the floor of collecting
// the same segments' paint records by hand.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TextModuleBench.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/painting/PaintRecordList.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextLineBreakElement.h"
#include "text/richtext/TextLayout.h"

using namespace Orvic;

namespace {

RichTextElement* LayoutBenchRun(const wchar_t* text, std::uint32_t color) {
  auto* run = new RichTextFontElement();
  CPropertySet set;
  set.SetString(kRichTextTextId, text);
  set.SetDWord(kRichTextTextColorId, color);
  run->LoadFromPropertySet(&set);
  return run;
}

std::unique_ptr<TextLayout> LayoutAtWidth(int width) {
  OrvicBench::Ready();
  auto layout = std::make_unique<TextLayout>();
  CPropertySet set;
  set.SetInt(kTextLayoutWrapWidthId, width);
  layout->SetProperty(&set);
  return layout;
}

// count runs of a few words, neighbours in two colours so that none merge.
std::unique_ptr<TextLayout> LayoutOfRuns(int count, int width) {
  auto layout = LayoutAtWidth(width);
  std::vector<RichTextElement*> elements;
  elements.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) elements.push_back(LayoutBenchRun(L"some words ", (i % 2) != 0 ? 0xFF : 0));
  layout->GetDocument().AppendElements(std::move(elements));
  return layout;
}

// rows rows, each a run ended by a line break.
std::unique_ptr<TextLayout> LayoutOfRows(int rows) {
  auto layout = LayoutAtWidth(1000);
  std::vector<RichTextElement*> elements;
  for (int i = 0; i < rows; ++i) {
    elements.push_back(LayoutBenchRun(L"one row of text", 0));
    elements.push_back(new RichTextLineBreakElement());
  }
  layout->GetDocument().AppendElements(std::move(elements));
  return layout;
}

constexpr int kRelayoutRuns = 10000;
constexpr int kRelayoutWidth = 1000;

void BM_TextLayoutMeasure10000Floor(benchmark::State& state) {
  auto layout = LayoutOfRuns(kRelayoutRuns, kRelayoutWidth);
  const RichTextDocument& document = layout->GetDocument();
  for (auto _ : state) {
    int width = 0;
    for (int i = 0; i < document.GetElementCount(); ++i) {
      const RichTextElement* element = document.GetElement(i);
      width += element->MeasureRange(element->GetStart(), element->GetEnd());
    }
    benchmark::DoNotOptimize(width);
  }
}
BENCHMARK(BM_TextLayoutMeasure10000Floor)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutRelayout10000At1000(benchmark::State& state) {
  auto layout = LayoutOfRuns(kRelayoutRuns, kRelayoutWidth);
  for (auto _ : state) {
    layout->Relayout(0);
    benchmark::DoNotOptimize(layout->GetRowCount());
  }
  state.counters["rows"] = layout->GetRowCount();
}
BENCHMARK(BM_TextLayoutRelayout10000At1000)->Unit(benchmark::kMicrosecond);

// Appends a row (a line break and a run) and takes it away again untimed.
void AppendOneRow(benchmark::State& state, TextLayout& layout) {
  RichTextDocument& document = layout.GetDocument();
  for (auto _ : state) {
    const int end = layout.GetCharCount();
    document.AppendElements({new RichTextLineBreakElement(), LayoutBenchRun(L"one more row", 0xFF)});
    state.PauseTiming();
    document.DeleteRange(end, layout.GetCharCount() - 1);
    state.ResumeTiming();
  }
  state.counters["rows"] = layout.GetRowCount();
}

void BM_TextLayoutAppendRowTo1Floor(benchmark::State& state) {
  auto layout = LayoutOfRows(1);
  AppendOneRow(state, *layout);
}
BENCHMARK(BM_TextLayoutAppendRowTo1Floor);

void BM_TextLayoutAppendRowTo5000(benchmark::State& state) {
  auto layout = LayoutOfRows(5000);
  AppendOneRow(state, *layout);
}
BENCHMARK(BM_TextLayoutAppendRowTo5000);

constexpr int kDrawnRows = 50;
constexpr RECT kDrawClip{0, 0, 1000, 2000};

void BM_TextLayoutCollect50RowsFloor(benchmark::State& state) {
  auto layout = LayoutOfRows(kDrawnRows);
  PaintRecordList list;
  for (auto _ : state) {
    list.Clear();
    for (int row = 0; row < kDrawnRows; ++row) {
      for (const TextLayoutSegment& segment : layout->GetRows()[static_cast<std::size_t>(row)].segments) {
        PaintRecordPair pair;
        int count = 1;
        RichTextElement* element = layout->GetDocument().GetElement(segment.element);
        if (element->CollectPaintRecords(&list, &pair, &count, segment.rect.left, segment.rect.top, segment.first,
                                         segment.last, kDrawClip) == 0)
          continue;
        list.ReservePairs(list.GetPairCount() + 1);
        list.AddPair(pair.drawer, pair.record);
      }
    }
    benchmark::DoNotOptimize(list.GetPairCount());
  }
}
BENCHMARK(BM_TextLayoutCollect50RowsFloor)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutDrawRows50(benchmark::State& state) {
  auto layout = LayoutOfRows(kDrawnRows);
  layout->SetVisibleRows(0, kDrawnRows);
  PaintRecordList list;
  for (auto _ : state) {
    list.Clear();
    benchmark::DoNotOptimize(layout->DrawRows(&list, 0, 0, kDrawClip));
  }
  state.counters["pairs"] = list.GetPairCount();
}
BENCHMARK(BM_TextLayoutDrawRows50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
