// Common property reading: a 60-entry layout bag applied to a created standard control living
// in a library of recording doubles (node tree, control manager, layout managers, scene).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingAnchorLayoutManager.h"
#include "support/RecordingControlManager.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingImageElement.h"
#include "support/RecordingLayerScene.h"
#include "support/RecordingNodeTree.h"
#include "support/RecordingPercentLayoutManager.h"
#include "support/RecordingSoundSettings.h"
#include "support/RecordingUILib.h"
#include "support/TestServices.h"

namespace {

using namespace Orvic;

// Replaces the base's image element factory, so a control built on this core gets a recording
// double wherever it asks for an image element.
class CBenchCore : public StandardControlCore {
 protected:
  IImageElementComponent* CreateImageElement() override {
    // The vector keeps ownership and the caller gets a bare pointer. Growing the vector moves only
    // the unique_ptr objects, so pointers handed out earlier stay valid; no code here removes an
    // element, so the doubles last until static destruction.
    m_images.push_back(std::make_unique<OrvicTest::RecordingImageElement>());
    return m_images.back().get();
  }

 private:
  // Outlives the base's release of the elements: the doubles only record Release.
  static inline std::vector<std::unique_ptr<OrvicTest::RecordingImageElement>> m_images;
};

// Used twice, as the template's control id and as the kServiceKeyTypeId value during setup; the
// shared constant keeps the two equal.
constexpr std::uint32_t kBenchControlId = 0x7E003001;
using CBenchControl = TControlImpl<IControl, kBenchControlId, CBenchCore>;

// Member order matters: manager receives the addresses of tree and library, so they are declared
// first and are destroyed after it.
struct Library {
  OrvicTest::RecordingNodeTree tree;
  OrvicTest::RecordingUILib library;
  OrvicTest::RecordingControlManager manager{&tree, &library};
  OrvicTest::RecordingPercentLayoutManager percent;
  OrvicTest::RecordingAnchorLayoutManager anchor;
  OrvicTest::RecordingLayerScene scene;
  OrvicTest::RecordingElementHost host;
  OrvicTest::RecordingSoundSettings audio;
};

// A layout entry's worth of common properties: geometry, flags, layout, anchors, tips, texts.
void FillLayoutBag(IPropertySet* set) {
  const std::uint32_t ints[] = {kPropXOffset, kPropYOffset, kPropWidth, kPropHeight, kPropVisible, kPropDisable,
                                kPropTransparent, kPropTransRegionEventTransparent, kPropTabStop, kPropLayoutMode,
                                kPropPostType, kPropXPostPercent, kPropYPostPercent, kPropBaseProportion,
                                kPropLayoutModeCareHide, kPropFadeInTime, kPropFadeOutTime, kPropCustomData,
                                kPropCursorID, kPropNoTipWhenDisable, kPropShowTip, kPropTipPosition,
                                kPropDisableDBlClick, kPropNoFocusWhenLBD, kPropEnableDrag, kPropEnableDragIn,
                                kPropDragMode, kPropDragStartMode, kPropAlwaysOnTop, kPropAlwaysOnBottom,
                                kPropSetID, kPropAutoSizePostType, kPropCursorPeakLayer, kPropFrequentUpdate,
                                kPropAnchorRoot, kPlayDefaultSoundId, kPropTransGrayOpen};
  int value = 1;
  // Values cycle 1, 2, 0 by position in the list: the first key gets 1, the second 2, the third 3
  // % 3 = 0. Inserting a key therefore shifts the value of each one after it.
  for (std::uint32_t key : ints) set->SetInt(key, (value++ % 3));
  // These seven keys are also in the list above, so they must be written after the loop to win:
  // the cycle leaves width at 0 and visible at 5 % 3 = 2.
  set->SetInt(kPropXOffset, 10);
  set->SetInt(kPropYOffset, 20);
  set->SetInt(kPropWidth, 120);
  set->SetInt(kPropHeight, 40);
  set->SetInt(kPropVisible, 1);
  set->SetInt(kPropDisable, 0);
  set->SetInt(kPropCursorID, 5);
  set->SetString(kPropInnerMargins, L"1,2,3,4");
  set->SetString(kPropOuterMargins, L"4,3,2,1");
  // The anchor keys are addressed as consecutive numbers counted up from kPropFirstAnchor.
  for (int i = 0; i < kAnchorKeyCount; ++i)
    set->SetString(kPropFirstAnchor + static_cast<std::uint32_t>(i), L"parent,0,0");
  set->SetString(kPropAnchorBind, L"parent");
  set->SetString(kPropWidgetSize, L"100%,20");
  set->SetString(kPropTip, L"A tooltip text");
  set->SetString(kPropTextTip, L"A longer tooltip text for the control");
  set->SetString(kPropTipName, L"tips");
  set->SetString(kPropDataSource, L"model.items");
  set->SetString(kPropUserTransMessage, L"1025,1026,2000");
  set->SetDWord(kPropCustomID, 77);
  set->SetDWord(kPropMessageMask, 0x56);
  set->SetDWord(kProp3DMode, 0);
  set->SetByte(kPropAlpha, 230);
}

// The control is built once, outside the timed loop, and then receives the same values on each
// pass. The figure is thus mostly about reapplying properties to a live control, not about
// creating one or changing its state.
void BM_SetPropertyLayoutBag(benchmark::State& state) {
  OrvicTest::EnsureSharedServices();
  Library lib;
  lib.library.SetAudioConfig(&lib.audio);
  auto* control = new CBenchControl();
  CPropertySetHolder services;
  services->SetDWord(kServiceKeyTypeId, kBenchControlId);
  // The bag carries plain addresses of lib's members as integers, which keep nothing alive; lib
  // has to outlast the control.
  services->SetDWord(kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&lib.manager));
  services->SetDWord(kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(&lib.tree));
  services->SetDWord(kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&lib.library));
  services->SetDWord(kServiceKeyPercentLayout, reinterpret_cast<DWORD_PTR>(&lib.percent));
  services->SetDWord(kServiceKeyAnchorLayout, reinterpret_cast<DWORD_PTR>(&lib.anchor));
  control->SetScene(&lib.scene, &lib.host);
  control->SetProperty(services.Get());
  control->SetInitialRect(RECT{0, 0, 100, 30});
  control->Create(L"bench", nullptr);

  CPropertySetHolder bag;
  FillLayoutBag(bag.Get());
  for (auto _ : state) {
    // A fresh copy per pass gives SetProperty the full set of entries whatever it did to the
    // previous one. The price is that building, filling and destroying the copy is timed too.
    CPropertySetHolder copy;
    bag->CopyAllTo(copy.Get(), 1);
    control->SetProperty(copy.Get());
    benchmark::DoNotOptimize(copy.Get());
  }
  // Comes before the end of the scope, while the doubles in lib that the control was given still
  // exist.
  control->Release(0);
}
BENCHMARK(BM_SetPropertyLayoutBag);

// The copy of the bag alone, to subtract from the measurement above.
void BM_CopyLayoutBag(benchmark::State& state) {
  OrvicTest::EnsureSharedServices();
  CPropertySetHolder bag;
  FillLayoutBag(bag.Get());
  // Has to stay the same as the loop above except for SetProperty, or the subtraction loses its
  // meaning: with 12 us there and 3 us here, applying the bag costs about 9 us.
  for (auto _ : state) {
    CPropertySetHolder copy;
    bag->CopyAllTo(copy.Get(), 1);
    benchmark::DoNotOptimize(copy.Get());
  }
}
BENCHMARK(BM_CopyLayoutBag);

}  // namespace

BENCHMARK_MAIN();
