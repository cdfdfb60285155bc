// A recording group for tests of what sends or follows selections: a control that draws nothing
// (the variant core), records every selecting set it is given ("Checked" with the selected
// child's id) and can report a selection of one of its children as a selection group (347) does,
// with "OnSignaled" carrying the child's id. RegisterRecordingSelectionGroup gives the module a
// creator for kRecordingSelectionGroupId (a test-only id, layout type "RecordingGroup" in the
// tests' name2id files), so that layouts and the factory make it as they make the module's
// controls.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IPropertySet.h"
#include "orvic/ISelectionGroup.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/CPropertySet.h"

namespace OrvicTest {

// The component id the recording group is registered under.
inline constexpr std::uint32_t kRecordingSelectionGroupId = 0x7E00015B;

// "Checked" of the checkable controls (0x100202).
inline constexpr std::uint32_t kSelectingCheckedKey = 0x100202;

class RecordingSelectionGroup final
    : public Orvic::TControlImpl<IControl, kRecordingSelectionGroupId, Orvic::ControlCoreVariant> {
 public:
  struct Selection {
    int checked = 0;
    std::uint32_t childId = 0;
  };

  void SetProperty(IPropertySet* set) override {
    if (set != nullptr && set->HasInt(kSelectingCheckedKey) != 0) {
      selections.push_back(Selection{set->GetInt(kSelectingCheckedKey, 0),
                                     static_cast<std::uint32_t>(set->GetDWord(kSetKeySelectedChildId, 0))});
    }
    TControlImpl::SetProperty(set);
  }

  // Reports childId as selected, as a group does when one of its members becomes checked.
  void ReportSelected(int childId) {
    Orvic::CPropertySetHolder set;
    set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeySignaled));
    set->SetDWord(kSetKeySelectedChildId, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(childId)));
    FireEventOI(Orvic::kEventKeySignaled, set.Get(), Orvic::kHandlerOnSignaled);
  }

  std::vector<Selection> selections;
};

// Registers the recording group's creator once per process.
inline void RegisterRecordingSelectionGroup() {
  static const bool registered = [] {
    Orvic::ComponentRegistry::RegisterComponentCreator(kRecordingSelectionGroupId,
                                                       &Orvic::CreatePlainComponent<RecordingSelectionGroup>);
    return true;
  }();
  (void)registered;
}

}  // namespace OrvicTest
