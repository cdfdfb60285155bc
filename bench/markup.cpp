// The markup tokenizer on large texts. Measured: Parse of about 1,000,000 characters of
// chat-like markup (10,000 runs: names, messages, nested font runs, links, images and line
// breaks), Parse of a text holding 100,000 stray '<', and UnescapeMarkupText on 1,000,000
// characters of which one in ten starts an entity, beside a five-pass form of the same
// replacement. The floor is a copy of the same text and a count of its '<': what any reader
// of the text must at least do; report each figure as a ratio to the floor of its text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstddef>
#include <string>
#include <string_view>

#include "BenchServices.h"
#include "text/markup/MarkupEntities.h"
#include "text/markup/MarkupParser.h"

namespace {

constexpr std::size_t kMarkupChars = 1000000;
constexpr int kChatRuns = 10000;
constexpr int kRunsPerChatLine = 8;
constexpr int kStrayBrackets = 100000;

// One chat line gives eight runs: the name, ": ", the message, the link, the text after it,
// the image, the nested font run, and the line break.
std::wstring ChatLine(int number, std::size_t messageChars) {
  std::wstring message(messageChars, L'm');
  for (std::size_t i = 7; i < message.size(); i += 8) message[i] = L' ';
  return L"<f c=\"ff0000\" sz=\"12\">user" + std::to_wstring(number) + L"</f>: <f c=\"333333\" face=\"Sans\">" +
         message + L"<a href=\"http://x/" + std::to_wstring(number) +
         L"\" id=\"7\" hc=\"ff\">a link</a> after&blank;it<img src=\"face.bmp\" w=\"16\" h=\"16\"><f bl=\"1\">bold</f></f><br>";
}

const std::wstring& ChatMarkup() {
  static const std::wstring markup = [] {
    const int lines = kChatRuns / kRunsPerChatLine;
    const std::size_t overhead = ChatLine(lines, 0).size();
    const std::size_t messageChars = kMarkupChars / lines - overhead;
    std::wstring text;
    text.reserve(kMarkupChars + kMarkupChars / 10);
    for (int i = 0; i < lines; ++i) text += ChatLine(i, messageChars);
    return text;
  }();
  return markup;
}

const std::wstring& StrayMarkup() {
  static const std::wstring markup = [] {
    std::wstring text;
    for (int i = 0; i < kStrayBrackets; ++i) text += (i % 10 == 9) ? L"a<q>" : L"a<q ";
    return text;
  }();
  return markup;
}

const std::wstring& EntityText() {
  static const std::wstring text = [] {
    std::wstring made;
    made.reserve(kMarkupChars);
    for (std::size_t i = 0; made.size() < kMarkupChars; ++i) {
      if (i % 10 == 9) {
        made += Orvic::kMarkupEntities[i / 10 % std::size(Orvic::kMarkupEntities)].entity;
      } else {
        made.push_back(L'a' + static_cast<wchar_t>(i % 26));
      }
    }
    return made;
  }();
  return text;
}

void CopyAndCount(benchmark::State& state, const std::wstring& source) {
  for (auto _ : state) {
    std::wstring copy = source;
    benchmark::DoNotOptimize(std::count(copy.begin(), copy.end(), L'<'));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

void ParseMarkup(benchmark::State& state, const std::wstring& markup) {
  if (!OrvicBench::EnsureServices()) {
    state.SkipWithError("no shared services");
    return;
  }
  Orvic::MarkupParser parser;
  for (auto _ : state) benchmark::DoNotOptimize(parser.Parse(markup.c_str()));
  state.counters["runs"] = parser.GetRunCount();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(markup.size()));
}

void BM_MarkupFloorChat(benchmark::State& state) { CopyAndCount(state, ChatMarkup()); }
BENCHMARK(BM_MarkupFloorChat)->Unit(benchmark::kMicrosecond);

void BM_MarkupParseChat(benchmark::State& state) { ParseMarkup(state, ChatMarkup()); }
BENCHMARK(BM_MarkupParseChat)->Unit(benchmark::kMicrosecond);

void BM_MarkupFloorStray(benchmark::State& state) { CopyAndCount(state, StrayMarkup()); }
BENCHMARK(BM_MarkupFloorStray)->Unit(benchmark::kMicrosecond);

void BM_MarkupParseStray(benchmark::State& state) { ParseMarkup(state, StrayMarkup()); }
BENCHMARK(BM_MarkupParseStray)->Unit(benchmark::kMicrosecond);

void BM_MarkupFloorEntities(benchmark::State& state) { CopyAndCount(state, EntityText()); }
BENCHMARK(BM_MarkupFloorEntities)->Unit(benchmark::kMicrosecond);

void BM_MarkupUnescape(benchmark::State& state) {
  for (auto _ : state) {
    std::wstring text = EntityText();
    Orvic::UnescapeMarkupText(text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(EntityText().size()));
}
BENCHMARK(BM_MarkupUnescape)->Unit(benchmark::kMicrosecond);

// The replacement made as five passes, one per entity, each copying the text once and resuming
// after its replacement: what the single pass replaces.
void UnescapeInFivePasses(std::wstring& text) {
  std::wstring out;
  for (const Orvic::MarkupEntity& entry : Orvic::kMarkupEntities) {
    out.clear();
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(entry.entity); at != std::wstring::npos; at = text.find(entry.entity, from)) {
      out.append(text, from, at - from);
      out.push_back(entry.character);
      from = at + entry.entity.size();
    }
    out.append(text, from, std::wstring::npos);
    text.swap(out);
  }
}

void BM_MarkupUnescapeFivePasses(benchmark::State& state) {
  std::wstring check = EntityText();
  std::wstring expected = check;
  UnescapeInFivePasses(check);
  Orvic::UnescapeMarkupText(expected);
  if (check != expected) {
    state.SkipWithError("the two forms differ");
    return;
  }
  for (auto _ : state) {
    std::wstring text = EntityText();
    UnescapeInFivePasses(text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(EntityText().size()));
}
BENCHMARK(BM_MarkupUnescapeFivePasses)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
