// The thin controls' hot paths: a 40-entry property set through a label's forwarding wrapper
// (copy, service, core, destroy) against the same set handed to the label's core directly (the
// floor); and new content plus relayout on 1,000 labels in the text module's fixed test face
// against the same content given again (the floor: relayout without a new text).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "TextModuleBench.h"
#include "controls/basic/label/CTLabelCtrl.h"
#include "runtime/memory/CPropertySet.h"

namespace {

constexpr int kLabelCount = 1000;
constexpr int kBagEntries = 40;

// A new label whose caption uses the 20-pixel test face; null when unavailable.
Orvic::CTLabelCtrl* MakeLabel() {
  OrvicBench::Ready();
  auto* label = dynamic_cast<Orvic::CTLabelCtrl*>(OrvicTest::ProductModuleEntries::Get().createComponent(kLabelCtrlId, 0));
  if (label == nullptr || label->Core() == nullptr || label->Core()->GetCaptionElement() == nullptr) return nullptr;
  OrvicBench::UseTestFace(label->Core()->GetCaptionElement());
  return label;
}

// Forty entries of every kind that no control reads, so every round hands the core the same set.
void FillBag(IPropertySet* set) {
  for (std::uint32_t i = 0; i < kBagEntries; ++i) {
    const std::uint32_t key = 0x7E0100 + i;
    switch (i % 4) {
      case 0:
        set->SetInt(key, static_cast<int>(i));
        break;
      case 1:
        set->SetString(key, L"forty entries of layout text");
        break;
      case 2:
        set->SetDWord(key, i);
        break;
      default:
        set->SetByte(key, static_cast<std::uint8_t>(i));
        break;
    }
  }
}

void SetPropertyBench(benchmark::State& state, bool throughWrapper) {
  Orvic::CTLabelCtrl* label = MakeLabel();
  if (label == nullptr) {
    state.SkipWithError("no label");
    return;
  }
  CPropertySetHolder bag;
  FillBag(bag.Get());
  for (auto _ : state) {
    if (throughWrapper)
      label->SetProperty(bag.Get());
    else
      label->Core()->SetProperty(bag.Get());
  }
  label->Release(0);
}
void BM_LabelSetPropertyOnTheCore(benchmark::State& state) { SetPropertyBench(state, false); }
void BM_LabelSetPropertyThroughTheWrapper(benchmark::State& state) { SetPropertyBench(state, true); }
BENCHMARK(BM_LabelSetPropertyOnTheCore);
BENCHMARK(BM_LabelSetPropertyThroughTheWrapper);

void SetContentBench(benchmark::State& state, bool newText) {
  std::vector<Orvic::CTLabelCtrl*> labels;
  for (int i = 0; i < kLabelCount; ++i) {
    Orvic::CTLabelCtrl* label = MakeLabel();
    if (label == nullptr) break;
    label->SetContent(nullptr, L"Caption 0");
    labels.push_back(label);
  }
  if (labels.size() != static_cast<std::size_t>(kLabelCount)) {
    state.SkipWithError("no label");
  } else {
    const wchar_t* texts[] = {L"Caption 0", L"Another caption 1"};
    int round = 0;
    for (auto _ : state) {
      ++round;
      const wchar_t* text = newText ? texts[round % 2] : texts[0];
      for (Orvic::CTLabelCtrl* label : labels) label->SetContent(nullptr, text);
    }
  }
  for (Orvic::CTLabelCtrl* label : labels) label->Release(0);
}
void BM_SetContentSameTextOn1000Labels(benchmark::State& state) { SetContentBench(state, false); }
void BM_SetContentNewTextOn1000Labels(benchmark::State& state) { SetContentBench(state, true); }
BENCHMARK(BM_SetContentSameTextOn1000Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetContentNewTextOn1000Labels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
