// RichEdit2 on the text module's font engine (built-in fixed test face): InsertHtmlString of
// 10 KB of markup (runs, links and line breaks) at the caret in the middle of 100 KB of content
// built from the same markup, against the floor of the same insertion into an empty control:
// the ratio is what the content around the caret costs an insertion (splitting the run at the
// caret, placing the elements after it and laying the rows out again).
#include <benchmark/benchmark.h>

#include <string>

#include "TextModuleBench.h"
#include "orvic/IRichEdit2.h"
#include "runtime/memory/CPropertySet.h"
#include "scene/text_elements/TextElementServices.h"
#include "support/RecordingFactory.h"

namespace {

constexpr std::size_t kInsertedChars = 10 * 1024;
constexpr std::size_t kContentChars = 100 * 1024;

// Markup of at least count characters: lines of a coloured run, plain text and a link.
std::wstring RichEdit2BenchMarkup(std::size_t count) {
  const std::wstring line =
      L"<font color=\"0x204080\" bold=\"1\">someone:</font> a line of the chat <a id=\"7\">with a link</a><br>";
  std::wstring markup;
  while (markup.size() < count) markup += line;
  return markup;
}

// A RichEdit2 of the module, 400 pixels wide, in the test face; null when none can be made.
IRichEdit2* MakeRichEdit2() {
  auto* edit = dynamic_cast<IRichEdit2*>(OrvicTest::ProductModuleEntries::Get().createComponent(kRichEdit2CtrlId, 0));
  if (edit == nullptr) return nullptr;
  Orvic::CPropertySet set;
  LOGFONTW font{};
  font.lfHeight = -20;
  font.lfWeight = 400;
  const wchar_t face[] = L"TestFixed";
  for (std::size_t i = 0; i < sizeof face / sizeof face[0]; ++i) font.lfFaceName[i] = static_cast<char16_t>(face[i]);
  Orvic::WriteFontFields(&set, font);
  set.SetInt(Orvic::kPropWidth, 400);
  edit->SetProperty(&set);
  return edit;
}

void Release(IRichEdit2* edit) {
  if (edit != nullptr) edit->Release(0);
}

void BM_RichEdit2InsertIntoEmptyFloor(benchmark::State& state) {
  OrvicBench::Ready();
  const std::wstring inserted = RichEdit2BenchMarkup(kInsertedChars);
  IRichEdit2* edit = MakeRichEdit2();
  if (edit == nullptr) {
    state.SkipWithError("no RichEdit2");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    edit->Clear();
    state.ResumeTiming();
    edit->InsertHtmlString(inserted.c_str());
    benchmark::DoNotOptimize(edit->GetTextLength());
  }
  Release(edit);
}
BENCHMARK(BM_RichEdit2InsertIntoEmptyFloor)->Unit(benchmark::kMillisecond);

void BM_RichEdit2InsertInTheMiddle(benchmark::State& state) {
  OrvicBench::Ready();
  const std::wstring inserted = RichEdit2BenchMarkup(kInsertedChars);
  const std::wstring content = RichEdit2BenchMarkup(kContentChars);
  IRichEdit2* edit = MakeRichEdit2();
  if (edit == nullptr) {
    state.SkipWithError("no RichEdit2");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    edit->Clear();
    edit->AppendHtmlString(content.c_str());
    // Deleting the middle character leaves the caret just before it.
    const int middle = edit->GetTextLength() / 2;
    edit->DeleteText(middle, middle);
    const int before = edit->GetTextLength();
    state.ResumeTiming();
    edit->InsertHtmlString(inserted.c_str());
    benchmark::DoNotOptimize(edit->GetTextLength());
    state.PauseTiming();
    // The markup went in whole: the content grew by the inserted text.
    if (middle < 1000 || edit->GetTextLength() <= before + 1000) state.SkipWithError("nothing was inserted in the middle");
    state.ResumeTiming();
  }
  Release(edit);
}
BENCHMARK(BM_RichEdit2InsertInTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace

// Ends the singletons the control made, so the module reports no leak at exit.
int main(int argc, char** argv) { return OrvicBench::RunThenReleaseSingletons(argc, argv); }
