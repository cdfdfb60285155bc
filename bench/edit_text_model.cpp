// The edit text model relays out and measures the whole text on every edit, so typing costs
// grow with the text. Measured: one character typed and erased again at the end and in the
// middle of a 10,000-character multi-line text wrapped into 200 rows, and PositionFromPoint on
// a row of 2,000 characters (one width call per tried column).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchServices.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/FixedAdvanceFont.h"
#include "text/models/EditTextModel.h"

using namespace Orvic;

namespace {

constexpr int kWordRepeats = 2000;     // "abcd " 2,000 times: 10,000 characters
constexpr int kWrapWidth = 500;        // ten words a row at 10 px a character: 200 rows
constexpr int kLongRowChars = 2000;

IEditTextModel* MakeModel(benchmark::State& state, IComponent** component) {
  if (!OrvicBench::EnsureServices()) {
    state.SkipWithError("no shared services");
    return nullptr;
  }
  *component = ComponentRegistry::CreateComponent(kEditTextModelId, 0);
  auto* model = dynamic_cast<IEditTextModel*>(*component);
  if (model == nullptr) state.SkipWithError("no edit text model");
  return model;
}

void TypeAndErase(benchmark::State& state, bool atEnd) {
  IComponent* component = nullptr;
  IEditTextModel* model = MakeModel(state, &component);
  if (model == nullptr) return;
  OrvicTest::FixedAdvanceFont font;
  std::wstring text;
  for (int i = 0; i < kWordRepeats; ++i) text += L"abcd ";
  model->SetMultiLine(TRUE);
  model->SetFont(&font);
  model->SetWrapMode(1);
  model->SetWrap(TRUE, kWrapWidth);
  model->SetText(text.c_str());
  TextPosition at{};
  model->IndexToPosition(&at, atEnd ? static_cast<int>(text.size()) : static_cast<int>(text.size() / 2));
  for (auto _ : state) {
    TextPosition after{};
    POINT caret{};
    model->InsertInputChar(&after, at, &caret, L'x');
    model->DeleteBackward(&after, after, &caret);
    benchmark::DoNotOptimize(after);
  }
  state.counters["rows"] = model->GetLineCount();
  component->Release(0);
}

void BM_EditTextModelTypeAtEnd(benchmark::State& state) { TypeAndErase(state, true); }
BENCHMARK(BM_EditTextModelTypeAtEnd);

void BM_EditTextModelTypeInMiddle(benchmark::State& state) { TypeAndErase(state, false); }
BENCHMARK(BM_EditTextModelTypeInMiddle);

void BM_EditTextModelPositionFromPointLongRow(benchmark::State& state) {
  IComponent* component = nullptr;
  IEditTextModel* model = MakeModel(state, &component);
  if (model == nullptr) return;
  OrvicTest::FixedAdvanceFont font;
  model->SetFont(&font);
  model->SetText(std::wstring(kLongRowChars, L'm').c_str());
  for (auto _ : state) {
    TextPosition position{};
    POINT caret{};
    model->PositionFromPoint(&position, POINT{kLongRowChars * 5, 3}, &caret);
    benchmark::DoNotOptimize(position);
  }
  component->Release(0);
}
BENCHMARK(BM_EditTextModelPositionFromPointLongRow);

}  // namespace

BENCHMARK_MAIN();
