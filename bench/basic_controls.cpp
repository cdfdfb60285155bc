// The thin controls' hot paths: a 40-entry property set through a label's forwarding wrapper
// (copy, service, core, destroy) against the same set handed to the label's core directly (the
// floor); and new content plus relayout on 1,000 labels in the text module's fixed test face
// against the same content given again (the floor: relayout without a new text); and a menu
// filled by an "ItemSet" text of 200 items (text items and separators in turn), each shown
// row laying the whole menu out again, against the same 200 items made and captioned but never
// shown (the floor).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TextModuleBench.h"
#include "controls/basic/label/CTLabelCtrl.h"
#include "controls/basic/menu/CTMenuCtrl.h"
#include "controls/basic/menu/MenuKeys.h"
#include "framework/cores/ControlMessage.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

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

constexpr int kMenuItemCount = 200;

// A menu core that has had its creation message, so that a new "ItemSet" is read at once.
Orvic::CTMenuCtrl* MakeCreatedMenu() {
  OrvicBench::Ready();
  auto* menu = dynamic_cast<Orvic::CTMenuCtrl*>(OrvicTest::ProductModuleEntries::Get().createComponent(kMenuCtrlId, 0));
  if (menu == nullptr || menu->Core() == nullptr) return nullptr;
  CPropertySetHolder message;
  Orvic::ControlMessage::Write(message.Get(), plat::WM_CREATE, 0, 0, 0);
  menu->Core()->HandleControlMessage(message.Get());
  return menu;
}

void BM_MenuItemSetOf200Items(benchmark::State& state) {
  Orvic::CTMenuCtrl* menu = MakeCreatedMenu();
  if (menu == nullptr) {
    state.SkipWithError("no menu");
    return;
  }
  // The longest text read is 1,023 characters: 100 one-letter text items, each followed by a
  // separator, fill 999 of them.
  std::wstring text;
  for (int i = 0; i < kMenuItemCount; i += 2) {
    if (i > 0) text += L";";
    text += L"Str:";
    text += static_cast<wchar_t>(L'A' + i / 2 % 26);
    text += L";Sep";
  }
  CPropertySetHolder bag;
  bag->SetString(Orvic::kPropItemSet, text.c_str());
  for (auto _ : state) menu->Core()->SetProperty(bag.Get());
  if (menu->GetItemCount() != kMenuItemCount) state.SkipWithError("the ItemSet made another count");
  menu->Release(0);
}
BENCHMARK(BM_MenuItemSetOf200Items)->Unit(benchmark::kMillisecond);

void BM_Menu200ItemsMadeButNotShown(benchmark::State& state) {
  Orvic::CTMenuCtrl* menu = MakeCreatedMenu();
  if (menu == nullptr) {
    state.SkipWithError("no menu");
    return;
  }
  for (auto _ : state) {
    menu->DeleteAllItems();
    for (int i = 0; i < kMenuItemCount; i += 2) {
      const wchar_t caption[] = {static_cast<wchar_t>(L'A' + i / 2 % 26), L'\0'};
      if (IMenuItem* item = menu->CreateItem(kMenuItemText); item != nullptr) item->SetText(caption);
      menu->CreateItem(kMenuItemSeparator);
    }
  }
  menu->Release(0);
}
BENCHMARK(BM_Menu200ItemsMadeButNotShown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
