// CTSelectionGroupCtrl: the exclusive selection group (component 347), one object holding the
// control and its variant core (it draws nothing). Its members, named in "ExcludeItemList",
// behave as radio buttons: when one signals (becomes checked) the member checked before is
// unchecked, the new one comes to the top of its siblings and the group fires "OnSignaled" with
// the new member's id. Until its layout is restored the group takes every signal of the library
// (the variant core's observer hears every control event) and waits for the restore-end notice
// through a library hook; at the restore end of its own layout it resolves the names under its
// parent, listens to each member only and drops the hook.
#pragma once

#include <string>
#include <vector>

#include "controls/basic/selection_group/SelectionGroupKeys.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlEventSink.h"
#include "orvic/ISelectionGroup.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

class CTSelectionGroupCtrl final : public TControlImpl<ISelectionGroup, kSelectionGroupCtrlId, ControlCoreVariant> {
 public:
  CTSelectionGroupCtrl() = default;
  ~CTSelectionGroupCtrl() override = default;
  CTSelectionGroupCtrl(const CTSelectionGroupCtrl&) = delete;
  CTSelectionGroupCtrl& operator=(const CTSelectionGroupCtrl&) = delete;

  // ---- ISelectionGroup ----
  int GetSelectedIndex() override;
  int SelectIndex(int index) override;
  int GetSelectedId() override { return m_nSelected; }
  int SelectId(int controlId) override;

  // ---- Core part ----
  // The creation message registers the library hook; every message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // ExcludeItemList, when present and shorter than kExcludeItemListChars.
  void LoadProperties(IPropertySet* set) override;
  // The variant core's destroy, then the hook and the member listeners go.
  void Destroy() override;
  // Final release: as Destroy.
  void Uninit() override;

  // Makes the control with the id the selection: the member selected before is unchecked, the
  // new one brought to the top, and the group fires "OnSignaled".
  void SelectSignaled(int controlId);

  // ---- State for tests ----
  BOOL IsResolved() const { return m_bResolved ? 1 : 0; }
  const std::vector<std::wstring>& GetMemberNames() const { return m_names; }
  const std::vector<int>& GetMemberIds() const { return m_members; }
  BOOL IsHooked() const { return m_pHookLibrary != nullptr ? 1 : 0; }

 private:
  // Before the members are resolved: a signal of any control but the group itself.
  void OnControlEvent(int controlId, IPropertySet* set) override;

  // The library hook: the restore-end notice.
  class LibraryHook final : public IControlEventSink {
   public:
    explicit LibraryHook(CTSelectionGroupCtrl& owner) : m_owner(owner) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override;

   private:
    CTSelectionGroupCtrl& m_owner;
  };
  // Hears the members' signals.
  class MemberListener final : public IControlEventListener {
   public:
    explicit MemberListener(CTSelectionGroupCtrl& owner) : m_owner(owner) {}
    void OnEvent(int controlId, std::uint32_t eventKey, IPropertySet* set) override;

   private:
    CTSelectionGroupCtrl& m_owner;
  };

  // Resolves the names under the parent, listens to each member, drops the hook.
  void ResolveMembers();
  void RemoveHook();
  // Gives the control the "Checked" value through the library; nothing for id 0.
  void SetChecked(int controlId, int checked);
  // Unchecks the control with the reused set when it still exists.
  void Uncheck(int controlId);
  // Unchecks the selection and checks the chosen member, which then signals.
  void MoveCheckTo(int chosen);

  std::vector<std::wstring> m_names;
  std::vector<int> m_members;
  int m_nSelected = 0;
  CPropertySetHolder m_uncheckSet;
  CPropertySetHolder m_eventSet;
  LibraryHook m_hook{*this};
  MemberListener m_memberListener{*this};
  Orvic::IUILib* m_pHookLibrary = nullptr;
  bool m_bResolved = false;
  // The library the member listeners were registered with.
  Orvic::IUILib* m_pMemberLibrary = nullptr;
};

}  // namespace Orvic
