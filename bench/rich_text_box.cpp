// The rich text box as a chat log, on the text module's font engine (built-in fixed test face):
// 10,000 messages of 200 characters of markup (a line break, a bold coloured name and the
// message text) appended one at a time with MaxLineCount 500 and the content fade on, so that
// every append past the limit trims the oldest rows; against the floor of the markup tokenizer
// reading the same 10,000 messages.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TextModuleBench.h"
#include "orvic/IRichLayoutElement.h"
#include "orvic/IRichTextBox.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/DefaultFont.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/markup/MarkupParser.h"
#include "uilib/win_control/WinControlKeys.h"

using namespace Orvic;

namespace {

constexpr int kChatMessages = 10000;
constexpr std::size_t kChatMessageChars = 200;
constexpr int kChatMaxLines = 500;
constexpr int kChatWrapWidth = 400;

// The messages: each exactly 200 characters of markup.
const std::vector<std::wstring>& ChatMessages() {
  static const std::vector<std::wstring> messages = [] {
    std::vector<std::wstring> all;
    for (int i = 0; i < kChatMessages; ++i) {
      std::wstring message = L"<br><font color=\"0x206020\" bold=\"1\">user" + std::to_wstring(i % 50) + L": </font>";
      const std::wstring words = L"the quick brown fox jumps over the lazy dog ";
      while (message.size() < kChatMessageChars) message += words[(message.size() + i) % words.size()];
      all.push_back(message);
    }
    return all;
  }();
  return messages;
}

void BM_RichTextBoxChatFloor(benchmark::State& state) {
  OrvicBench::Ready();
  const auto& messages = ChatMessages();
  for (auto _ : state) {
    MarkupParser parser;
    for (const std::wstring& message : messages) parser.Parse(message.c_str());
    benchmark::DoNotOptimize(parser.GetRunCount());
  }
  state.SetItemsProcessed(state.iterations() * kChatMessages);
}
BENCHMARK(BM_RichTextBoxChatFloor)->Unit(benchmark::kMillisecond);

void BM_RichTextBoxChat(benchmark::State& state) {
  OrvicBench::Ready();
  const auto& messages = ChatMessages();
  for (auto _ : state) {
    state.PauseTiming();
    IComponent* component = OrvicTest::ProductModuleEntries::Get().createComponent(kRichTextBoxCtrlId, 0);
    auto* box = dynamic_cast<IRichTextBox*>(component);
    CPropertySet set;
    LOGFONTW font = GetConfiguredDefaultFont();
    SetFontFaceName(font, L"TestFixed");
    font.lfHeight = -20;
    WriteFontFields(&set, font);
    set.SetInt(kPropMaxWidth, kChatWrapWidth);
    set.SetInt(kPropRichLayoutMaxLineCount, kChatMaxLines);
    set.SetInt(kPropRichLayoutContentFade, 1);
    set.SetInt(kPropRichLayoutContentShowTime, 5000);
    box->SetProperty(&set);
    state.ResumeTiming();
    for (const std::wstring& message : messages) box->AppendHtmlString(message.c_str());
    benchmark::DoNotOptimize(box->GetLineCount());
    state.PauseTiming();
    component->Release(0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kChatMessages);
}
BENCHMARK(BM_RichTextBoxChat)->Unit(benchmark::kMillisecond);

}  // namespace

// Ends the singletons the box made, so the module reports no leak at exit.
int main(int argc, char** argv) { return OrvicBench::RunThenReleaseSingletons(argc, argv); }
