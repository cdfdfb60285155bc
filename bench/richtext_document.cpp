// The rich text document: InsertChar in the middle of a 5,000-element document (the new run,
// the split, the merges back and the renumbering after it; the deletion that undoes it is not
// timed) against the floor of renumbering the 5,000
// elements by hand; FindNext over 1 MB of text in 10,000 runs with a new search text each time
// (the matches collected again) against the floor of searching the same text in one string;
// GetAllText of 10,000 elements against the floor of concatenating their texts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TextModuleBench.h"
#include "runtime/memory/CPropertySet.h"
#include "text/richtext/RichTextDocument.h"
#include "text/richtext/RichTextFontElement.h"
#include "text/richtext/RichTextLineBreakElement.h"

using namespace Orvic;

namespace {

// A run holding text in colour.
RichTextElement* DocumentBenchRun(const std::wstring& text, std::uint32_t color) {
  auto* run = new RichTextFontElement();
  CPropertySet set;
  set.SetString(kRichTextTextId, text.c_str());
  set.SetDWord(kRichTextTextColorId, color);
  run->LoadFromPropertySet(&set);
  return run;
}

// count runs of text, neighbours in two colours so that none merge.
std::unique_ptr<RichTextDocument> DocumentOfRuns(int count, const std::wstring& text) {
  OrvicBench::Ready();
  auto document = std::make_unique<RichTextDocument>();
  std::vector<RichTextElement*> elements;
  elements.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) elements.push_back(DocumentBenchRun(text, (i % 2) != 0 ? 0xFF : 0));
  document->AppendElements(std::move(elements));
  return document;
}

constexpr int kInsertElements = 5000;

void BM_RichTextRenumber5000Floor(benchmark::State& state) {
  auto document = DocumentOfRuns(kInsertElements, L"ab");
  for (auto _ : state) {
    int end = -1;
    for (int i = 0; i < kInsertElements; ++i) {
      RichTextElement* element = document->GetElement(i);
      const int length = element->GetLength();
      element->SetRange(end + 1, end + length);
      end += length;
    }
    benchmark::DoNotOptimize(end);
  }
}
BENCHMARK(BM_RichTextRenumber5000Floor);

void BM_RichTextInsertCharMiddleOf5000(benchmark::State& state) {
  auto document = DocumentOfRuns(kInsertElements, L"ab");
  // The typed character takes the style of the run it lands in: the run splits and merges back.
  // Deleting it again keeps the document as it was for the next round.
  CPropertySet set;
  set.SetDWord(kRichTextTextColorId, 0);
  const int position = document->GetElement(kInsertElements / 2)->GetStart();
  for (auto _ : state) {
    benchmark::DoNotOptimize(document->InsertChar(L'x', position, &set));
    state.PauseTiming();
    document->DeleteRange(position + 1, position + 1);
    state.ResumeTiming();
  }
  state.counters["elements"] = document->GetElementCount();
}
BENCHMARK(BM_RichTextInsertCharMiddleOf5000);

constexpr int kSearchRuns = 10000;
constexpr std::size_t kSearchRunChars = 100;

std::wstring SearchRunText(int index) {
  std::wstring text;
  while (text.size() < kSearchRunChars) text += L"lorem ipsum dolor sit amet ";
  text.resize(kSearchRunChars);
  if (index == kSearchRuns - 2) text.replace(10, 7, L"needle1");
  if (index == kSearchRuns - 1) text.replace(10, 7, L"needle2");
  return text;
}

void BM_RichTextFind1MBFloor(benchmark::State& state) {
  std::wstring whole;
  for (int i = 0; i < kSearchRuns; ++i) whole += SearchRunText(i);
  const wchar_t* texts[] = {L"needle1", L"needle2"};
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(whole.find(texts[turn]));
    turn ^= 1;
  }
}
BENCHMARK(BM_RichTextFind1MBFloor)->Unit(benchmark::kMicrosecond);

void BM_RichTextFindNext1MBIn10000Runs(benchmark::State& state) {
  OrvicBench::Ready();
  RichTextDocument document;
  std::vector<RichTextElement*> elements;
  for (int i = 0; i < kSearchRuns; ++i) elements.push_back(DocumentBenchRun(SearchRunText(i), (i % 2) != 0 ? 0xFF : 0));
  document.AppendElements(std::move(elements));
  const wchar_t* texts[] = {L"needle1", L"needle2"};
  int turn = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(document.FindNext(texts[turn]));
    turn ^= 1;
  }
}
BENCHMARK(BM_RichTextFindNext1MBIn10000Runs)->Unit(benchmark::kMicrosecond);

constexpr int kMarkupElements = 10000;

std::unique_ptr<RichTextDocument> MarkupDocument() {
  OrvicBench::Ready();
  auto document = std::make_unique<RichTextDocument>();
  std::vector<RichTextElement*> elements;
  for (int i = 0; i < kMarkupElements; ++i) {
    if (i % 2 != 0) {
      elements.push_back(new RichTextLineBreakElement());
    } else {
      elements.push_back(DocumentBenchRun(L"Rich text run", 0));
    }
  }
  document->AppendElements(std::move(elements));
  return document;
}

void BM_RichTextAllText10000Floor(benchmark::State& state) {
  auto document = MarkupDocument();
  for (auto _ : state) {
    std::wstring all;
    std::wstring piece;
    for (int i = 0; i < kMarkupElements; ++i) {
      document->GetElement(i)->GetText(piece, -1, -1);
      all += piece;
    }
    benchmark::DoNotOptimize(all.data());
  }
}
BENCHMARK(BM_RichTextAllText10000Floor)->Unit(benchmark::kMicrosecond);

void BM_RichTextGetAllText10000(benchmark::State& state) {
  auto document = MarkupDocument();
  const LOGFONTW font = static_cast<const RichTextFontElement*>(document->GetElement(0))->GetLogFont();
  RichTextMarkupDefaults defaults;
  defaults.font = &font;
  for (auto _ : state) benchmark::DoNotOptimize(document->GetAllText(&defaults, nullptr, 0));
}
BENCHMARK(BM_RichTextGetAllText10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
