/*
 * Keeps a set of other controls exclusive by unchecking the one selected before whenever another
 * signals. Names read from the properties wait until the group's own layout is restored; the hook
 * set on WM_CREATE then has them turned into ids, each with a listener. Signals lead to
 * SelectSignaled, while SelectIndex and SelectId move the check themselves. Changing another
 * control runs handlers that may end the group, so Ended() is tested before the group's state is
 * used again.
 */
#include "controls/basic/selection_group/CTSelectionGroupCtrl.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/SeparatedText.h"
#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Properties and binding
// ---------------------------------------------------------------------------------------

void CTSelectionGroupCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr || set->HasString(kPropExcludeItemList) == 0) return;
  const wchar_t* given = set->GetStringPtr(kPropExcludeItemList);
  if (given == nullptr) return;
  std::wstring_view text(given);
  // The limit counts the terminator, so 501 characters are still read and 502 are not; a refused
  // text leaves the names from an earlier set in place.
  if (text.size() >= kExcludeItemListChars) return;
  m_names.clear();
  for (std::wstring_view piece : SplitAtSeparator(text, kExcludeItemSeparator)) m_names.emplace_back(piece);
}

BOOL CTSelectionGroupCtrl::HandleControlMessage(IPropertySet* message) {
  // The library is remembered only when it accepted the hook, so a second creation message adds no
  // second hook and RemoveHook never takes out one that was not added.
  if (ControlMessage::Read(message).message == plat::WM_CREATE && m_pHookLibrary == nullptr && UILib() != nullptr &&
      UILib()->AddHook(kLibraryHookId, &m_hook) != 0) {
    m_pHookLibrary = UILib();
  }
  return 0;
}

void CTSelectionGroupCtrl::ResolveMembers() {
  Orvic::IUILib* library = UILib();
  if (ControlManager() != nullptr && NodeTree() != nullptr && library != nullptr) {
    const int parentId = NodeTree()->GetParentNode(GetControlID());
    m_members.clear();
    for (const std::wstring& name : m_names) {
      const int id = ControlManager()->FindControlByName(name.c_str(), parentId);
      // A name that is not found leaves no gap: if the second of three names is missing, the third
      // becomes index 1 for SelectIndex and GetSelectedIndex.
      if (id == 0) continue;
      m_members.push_back(id);
      library->AddControlEventListener(id, kEventKeySignaled, &m_memberListener);
      m_pMemberLibrary = library;
    }
    m_names.clear();
    // From here OnControlEvent ignores signals, since the member listener hears them; otherwise
    // one signal would select twice.
    m_bResolved = true;
  }
  RemoveHook();
}

void CTSelectionGroupCtrl::RemoveHook() {
  Orvic::IUILib* library = m_pHookLibrary;
  m_pHookLibrary = nullptr;
  if (library != nullptr) library->RemoveHook(kLibraryHookId, &m_hook);
}

// This can run twice, once by itself and once through Uninit; the cleared library pointers and id
// list leave the second pass nothing to take out here.
void CTSelectionGroupCtrl::Destroy() {
  ControlCoreVariant::Destroy();
  RemoveHook();
  if (m_pMemberLibrary != nullptr) {
    for (int id : m_members) m_pMemberLibrary->RemoveControlEventListener(id, kEventKeySignaled, &m_memberListener);
  }
  m_pMemberLibrary = nullptr;
  m_members.clear();
}

void CTSelectionGroupCtrl::Uninit() {
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Events heard
// ---------------------------------------------------------------------------------------

void CTSelectionGroupCtrl::LibraryHook::OnEvent(int controlId, IPropertySet* set) {
  if (set == nullptr || controlId != kLibraryHookId) return;
  const ComponentCallGuard guard(&m_owner);
  if (!guard.Entered()) return;
  // The end of another layout's restore does not count: its root differs, and the hook stays
  // registered for the right one.
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) == kEventKeyRestoreEnd &&
      set->GetInt(kSetKeyRestoredRoot, 0) == m_owner.GetTopLevelId()) {
    m_owner.ResolveMembers();
  }
}

void CTSelectionGroupCtrl::OnControlEvent(int controlId, IPropertySet* set) {
  if (m_bResolved || set == nullptr) return;
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeySignaled) return;
  // The group's own "OnSignaled" is a control event too: taking it as a signal would select
  // the group itself and fire again without end.
  if (controlId == GetControlID()) return;
  const ComponentCallGuard guard(this);
  if (guard.Entered()) SelectSignaled(controlId);
}

void CTSelectionGroupCtrl::MemberListener::OnEvent(int controlId, std::uint32_t eventKey, IPropertySet* set) {
  if (set == nullptr || eventKey != kEventKeySignaled) return;
  const ComponentCallGuard guard(&m_owner);
  if (guard.Entered()) m_owner.SelectSignaled(controlId);
}

// ---------------------------------------------------------------------------------------
// Selecting
// ---------------------------------------------------------------------------------------

void CTSelectionGroupCtrl::Uncheck(int controlId) {
  if (controlId == 0 || ControlManager() == nullptr || !m_uncheckSet) return;
  IControl* control = ControlManager()->GetControl(controlId);
  if (control == nullptr) return;
  m_uncheckSet->Clear();
  m_uncheckSet->SetInt(kPropChecked, 0);
  control->SetProperty(m_uncheckSet.Get());
}

void CTSelectionGroupCtrl::SelectSignaled(int controlId) {
  if (controlId == 0 || controlId == kLibraryHookId || ControlManager() == nullptr) return;
  IControl* signaled = ControlManager()->GetControl(controlId);
  if (signaled == nullptr) return;
  // The unchecked control's events may remove the signaled one, or end the group with its page
  // and restore the next, which gives the id to one of its own controls.
  const ControlRef chosen(ControlManager(), controlId);
  // A signal caused by MoveCheckTo finds its control already stored in m_nSelected, so nothing is
  // unchecked a second time, yet the raise and the event below still follow.
  if (m_nSelected != 0 && m_nSelected != controlId) Uncheck(m_nSelected);
  if (Ended()) return;
  m_nSelected = controlId;
  if (chosen.Alive()) signaled->BringToTop();
  // Raising a windowed control moves its window, whose handlers may end the group.
  if (Ended()) return;
  if (!m_eventSet) return;
  m_eventSet->Clear();
  m_eventSet->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySignaled));
  // Widened as unsigned, so that a negative id is not sign-extended where DWORD_PTR has 64 bits:
  // -2 travels as 0xFFFFFFFE.
  m_eventSet->SetDWord(kSetKeySelectedChildId, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(controlId)));
  FireEventOI(kEventKeySignaled, m_eventSet.Get(), kHandlerOnSignaled);
}

void CTSelectionGroupCtrl::SetChecked(int controlId, int checked) {
  if (controlId == 0 || UILib() == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kPropChecked, checked);
  UILib()->SetControlProperty(controlId, set.Get());
}

// The answer is -1 also when the selected control is no member, which can happen when it signaled
// before the names were resolved.
int CTSelectionGroupCtrl::GetSelectedIndex() {
  if (m_nSelected == 0) return -1;
  for (std::size_t i = 0; i < m_members.size(); ++i) {
    if (m_members[i] == m_nSelected) return static_cast<int>(i);
  }
  return -1;
}

void CTSelectionGroupCtrl::MoveCheckTo(int chosen) {
  // The member unchecked hears it (OnUnSignaled): its handlers may remove the chosen member, or
  // end the group with its page and restore another, whose ids start again at 1. The chosen
  // member is then checked only while both are still what they were.
  const ControlRef chosenRef(ControlManager(), chosen);
  SetChecked(m_nSelected, 0);
  if (Ended()) return;
  // Stored before the member is checked, because its signal comes back through SelectSignaled,
  // which would otherwise uncheck the old member again.
  m_nSelected = chosen;
  if (chosenRef.Ended()) return;
  // A member that becomes checked signals, which the member listener takes as the selection.
  SetChecked(chosen, 1);
}

int CTSelectionGroupCtrl::SelectIndex(int index) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return -1;
  const int previous = GetSelectedIndex();
  if (index >= 0 && static_cast<std::size_t>(index) < m_members.size()) {
    MoveCheckTo(m_members[static_cast<std::size_t>(index)]);
  } else {
    // An index outside the list clears the selection: with three members 0 to 2 choose, while -1
    // or 3 unchecks the current one, and the group fires no event of its own for it.
    Uncheck(m_nSelected);
    if (!Ended()) m_nSelected = 0;
  }
  return previous;
}

int CTSelectionGroupCtrl::SelectId(int controlId) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  const int previous = m_nSelected;
  if (controlId == 0) {
    SetChecked(m_nSelected, 0);
    if (!Ended()) m_nSelected = 0;
    return previous;
  }
  // Unlike an index out of range, an id that is no member changes nothing; only 0 clears. The id
  // selected before is returned either way.
  if (std::find(m_members.begin(), m_members.end(), controlId) != m_members.end()) MoveCheckTo(controlId);
  return previous;
}

}  // namespace Orvic
