/*
 * Runs a dialog's minimize, maximize, restore and close buttons: it finds them by name, carries
 * out their clicks, and shows the ones that fit the host's state. Names from the properties become
 * control ids in Bind, which also hooks the host; a library hook set at WM_CREATE binds once more
 * when the layout restore ends. Both hooks deliver to one sink, and OnHook sorts the events into
 * UpdateButtons for position changes and Click for button clicks. A host with a real window is
 * judged by its window placement, while any other host is judged by the state Click recorded and
 * has its buttons laid out by Arrange.
 */
#include "controls/basic/caption_buttons/CTCaptionButtonsCtrl.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IDialog.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Properties and binding
// ---------------------------------------------------------------------------------------

void CTCaptionButtonsCtrl::SetProperty(IPropertySet* set) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || set == nullptr) return;
  CPropertySetHolder copy;
  if (!copy) return;
  set->CopyAllTo(copy.Get(), 0);
  ControlCoreVariant::SetProperty(copy.Get());
}

// A name missing from the set keeps its earlier value, so a later partial set changes just what it
// carries.
void CTCaptionButtonsCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  const std::pair<std::uint32_t, std::wstring*> names[] = {{kPropHostName, &m_strHost},
                                                           {kPropCloseButtonName, &m_strClose},
                                                           {kPropMinButtonName, &m_strMin},
                                                           {kPropMaxButtonName, &m_strMax},
                                                           {kPropRestoreButtonName, &m_strRestore}};
  for (const auto& [key, name] : names) {
    const wchar_t* given = set->HasString(key) != 0 ? set->GetStringPtr(key) : nullptr;
    if (given == nullptr) continue;
    const std::wstring_view text(given);
    // Too long a name is ignored rather than cut. FindNear reads the parent's name into a buffer
    // of kCaptionNameChars including the terminator, so a name of that length could not match
    // there.
    if (text.size() < kCaptionNameChars) *name = text;
  }
  Bind();
}

// m_pHookLibrary is set only after AddHook succeeded. It therefore blocks a second hook and tells
// RemoveLibraryHook whether there is one to remove.
BOOL CTCaptionButtonsCtrl::HandleControlMessage(IPropertySet* message) {
  if (ControlMessage::Read(message).message == plat::WM_CREATE && m_pHookLibrary == nullptr && UILib() != nullptr &&
      UILib()->AddHook(kLibraryHookId, &m_sink) != 0) {
    m_pHookLibrary = UILib();
  }
  return 0;
}

// Controls are kept as ids and looked up at each use, so one that has gone shows up as null here
// instead of as a stale pointer. A non-null result also proves that ControlManager() is there.
IControl* CTCaptionButtonsCtrl::Control(int id) {
  return id != 0 && ControlManager() != nullptr ? ControlManager()->GetControl(id) : nullptr;
}

int CTCaptionButtonsCtrl::FindUnderParent(const std::wstring& name) {
  if (ControlManager() == nullptr || name.empty()) return 0;
  return ControlManager()->FindControlByName(name.c_str(), GetParentId());
}

// The host may be the parent itself, as when the strip sits directly in the dialog it serves. The
// parent's own name is compared first, and only then is the name searched for under the parent.
int CTCaptionButtonsCtrl::FindNear(const std::wstring& name) {
  const int parentId = GetParentId();
  if (parentId != 0 && UILib() != nullptr && !name.empty()) {
    wchar_t parentName[kCaptionNameChars] = {};
    if (UILib()->GetControlName(parentId, parentName, static_cast<int>(kCaptionNameChars)) != 0 &&
        name == parentName) {
      return parentId;
    }
  }
  return FindUnderParent(name);
}

// May run repeatedly. If 5 is hooked and the lookup gives 8, 5 is unhooked, which resets
// m_nHookedHostId to 0 and lets 8 be hooked; if it gives 5 again, the hook stays as it is.
void CTCaptionButtonsCtrl::Bind() {
  m_nHostId = FindNear(m_strHost);
  if (m_nHostId != m_nHookedHostId) UnhookHost();
  if (Control(m_nHostId) != nullptr && m_nHookedHostId == 0 &&
      ControlManager()->AddControlHook(m_nHostId, &m_sink, 1) != 0) {
    m_nHookedHostId = m_nHostId;
  }
  m_nCloseId = FindUnderParent(m_strClose);
  m_nMinId = FindUnderParent(m_strMin);
  m_nMaxId = FindUnderParent(m_strMax);
  m_nRestoreId = FindUnderParent(m_strRestore);
  ShowButton(m_nRestoreId, 0);
}

void CTCaptionButtonsCtrl::UnhookHost() {
  // The field is cleared before the call, so a nested call finds 0 and does not remove the hook
  // twice.
  const int hooked = m_nHookedHostId;
  m_nHookedHostId = 0;
  if (hooked != 0 && ControlManager() != nullptr) ControlManager()->RemoveControlHook(hooked, &m_sink);
}

void CTCaptionButtonsCtrl::RemoveLibraryHook() {
  Orvic::IUILib* library = m_pHookLibrary;
  m_pHookLibrary = nullptr;
  if (library != nullptr) library->RemoveHook(kLibraryHookId, &m_sink);
}

void CTCaptionButtonsCtrl::Uninit() {
  // The hooks go first because both hold the address of m_sink, a member of this object. The inner
  // block ends the guard before the last Uninit, so the guard does not outlive that call.
  RemoveLibraryHook();
  UnhookHost();
  {
    const ComponentCallGuard guard(this);
    ControlCoreVariant::Destroy();
  }
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

void CTCaptionButtonsCtrl::Sink::OnEvent(int controlId, IPropertySet* set) {
  const ComponentCallGuard guard(&m_owner);
  if (guard.Entered()) m_owner.OnHook(controlId, set);
}

void CTCaptionButtonsCtrl::OnHook(int controlId, IPropertySet* set) {
  if (set == nullptr) return;
  const auto key = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
  if (controlId == kLibraryHookId) {
    // Only the restore of the own top-level layout counts. By then the named controls can be
    // found, so one more Bind is enough and the library hook is dropped.
    if (key == kEventKeyRestoreEnd && set->GetInt(kSetKeyRestoredRoot, 0) == GetTopLevelId()) {
      Bind();
      RemoveLibraryHook();
    }
    return;
  }
  if (Control(m_nHostId) == nullptr) return;
  if (key == kEventKeyPosChanged)
    UpdateButtons(controlId);
  else if (key == kEventKeyButtonClick)
    Click(controlId);
}

void CTCaptionButtonsCtrl::Click(int controlId) {
  if (m_nHostId == 0 && ControlManager() != nullptr && !m_strHost.empty())
    m_nHostId = ControlManager()->FindControl(m_strHost.c_str());
  IControl* host = Control(m_nHostId);
  if (host == nullptr || controlId == 0) return;
  auto* dialog = dynamic_cast<IDialog*>(host);
  if (controlId == m_nCloseId) {
    LRESULT result = 0;
    // Closing goes through the host's own WM_CLOSE handling, which decides what happens.
    ControlManager()->DispatchControlMessage(plat::WM_CLOSE, 0, 0, &result, m_nHostId);
  } else if (controlId == m_nMinId) {
    // In each branch the state is recorded before the dialog is called, because the move can come
    // back through the host hook to UpdateButtons, which reads it. The state before minimizing is
    // kept apart, since the restore click overwrites m_nPrevState with the minimized one.
    m_nStateBeforeMinimize = m_nPrevState = m_nState;
    m_nState = kCaptionStateMinimize;
    if (dialog != nullptr) dialog->MinimizeToPos();
  } else if (controlId == m_nMaxId) {
    m_nPrevState = m_nState;
    m_nState = kCaptionStateMaximized;
    if (dialog != nullptr) dialog->Maximize();
  } else if (controlId == m_nRestoreId) {
    m_nPrevState = m_nState;
    m_nState = kCaptionStateRestore;
    if (dialog != nullptr) dialog->Restore();
  }
}

// ---------------------------------------------------------------------------------------
// The buttons' look
// ---------------------------------------------------------------------------------------

void CTCaptionButtonsCtrl::ShowButton(int id, BOOL show) {
  if (IControl* button = Control(id)) button->Show(show);
}

// The place is read before the button is hidden, and the restore button is shown last, already in
// position. If either control is missing, nothing changes and the button stays visible.
void CTCaptionButtonsCtrl::PutRestoreInPlaceOf(int buttonId) {
  IControl* restore = Control(m_nRestoreId);
  IControl* button = Control(buttonId);
  if (restore == nullptr || button == nullptr) return;
  RECT place{};
  button->GetRect(&place, 0);
  restore->SetRect(&place);
  // What the new place sets off may end the buttons with their page.
  if (Ended()) return;
  button->Show(0);
  // The hide handlers may end the buttons (their page): the restore button is then no longer
  // theirs to show.
  if (Ended()) return;
  restore->Show(1);
}

void CTCaptionButtonsCtrl::UpdateButtons(int controlId) {
  if (controlId != m_nHostId || Control(m_nHostId) == nullptr) return;
  const HWND window = ControlManager()->GetControlWindow(m_nHostId);
  if (window != nullptr && plat::IsWindow(window) != 0) {
    plat::WINDOWPLACEMENT placement{};
    if (plat::GetWindowPlacement(window, &placement) == 0) return;
    switch (static_cast<int>(placement.showCmd)) {
      case kCaptionStateNormal:
      case kCaptionStateRestore:
        ShowButton(m_nRestoreId, 0);
        ShowButton(m_nMinId, 1);
        ShowButton(m_nMaxId, 1);
        break;
      case kCaptionStateMinimized:
      case kCaptionStateMinimize:
        PutRestoreInPlaceOf(m_nMinId);
        ShowButton(m_nMaxId, 1);
        break;
      case kCaptionStateMaximized:
        PutRestoreInPlaceOf(m_nMaxId);
        ShowButton(m_nMinId, 1);
        break;
      default:
        break;
    }
    // With a real window the restore button has taken over its neighbour's rectangle, so Arrange
    // is not run.
    return;
  }
  switch (m_nState) {
    case kCaptionStateNormal:
      ShowButton(m_nRestoreId, 0);
      ShowButton(m_nMinId, 1);
      ShowButton(m_nMaxId, 1);
      break;
    case kCaptionStateMinimized:
      PutRestoreInPlaceOf(m_nMinId);
      ShowButton(m_nMaxId, 1);
      break;
    case kCaptionStateMaximized:
      ShowButton(m_nMaxId, 0);
      ShowButton(m_nMinId, 1);
      ShowButton(m_nRestoreId, 1);
      break;
    case kCaptionStateMinimize:
      ShowButton(m_nMinId, 0);
      ShowButton(m_nRestoreId, 1);
      ShowButton(m_nMaxId, 1);
      break;
    case kCaptionStateRestore:
      // Normal, minimize, restore: the state before minimizing is normal, so the maximize button
      // returns. Maximized, minimize, restore: m_nPrevState is the minimize state, so the second
      // branch keeps the restore button.
      if (m_nPrevState == kCaptionStateMaximized || m_nStateBeforeMinimize == kCaptionStateNormal ||
          m_nStateBeforeMinimize == kCaptionStateRestore) {
        ShowButton(m_nRestoreId, 0);
        ShowButton(m_nMaxId, 1);
        ShowButton(m_nMinId, 1);
      } else if (m_nStateBeforeMinimize == kCaptionStateMaximized) {
        ShowButton(m_nMaxId, 0);
        ShowButton(m_nRestoreId, 1);
        ShowButton(m_nMinId, 1);
        // The host is maximized again. Recording that makes the next restore click set
        // m_nPrevState to maximized, which leads to the first branch and the normal look.
        m_nState = kCaptionStateMaximized;
      }
      break;
    default:
      break;
  }
  Arrange();
}

// Stretches the strip across the host's width, then places the buttons from right to left: close,
// maximize, restore, minimize. Hidden ones take no room.
void CTCaptionButtonsCtrl::Arrange() {
  IControl* host = Control(m_nHostId);
  if (host == nullptr) return;
  RECT hostRect{};
  host->GetRect(&hostRect, 0);
  const int width = hostRect.right - hostRect.left;
  RECT own{};
  GetRect(&own, 0);
  const RECT spanning{0, own.top, width, own.bottom};
  ControlCoreVariant::SetRect(&spanning, 0);
  // What the new width sets off may end the buttons with their page: their ids are then the
  // next page's.
  if (Ended()) return;
  // The close button's right edge is the host's; without it the first one placed keeps the gap.
  IControl* close = Control(m_nCloseId);
  int right = width;
  if (close != nullptr && ShownByItself(m_nCloseId)) {
    right = PlaceLeftOf(close, right);
  } else {
    right = width - kCaptionButtonGap;
  }
  for (const int id : {m_nMaxId, m_nRestoreId, m_nMinId}) {
    // Checked in every round, since the SetRect of the button placed before may have ended this
    // control.
    if (Ended()) return;
    IControl* button = Control(id);
    if (button != nullptr && ShownByItself(id)) right = PlaceLeftOf(button, right);
  }
}

bool CTCaptionButtonsCtrl::ShownByItself(int id) {
  // The button's own flag: a hidden host (a minimized dialog) still has its buttons arranged.
  return NodeTree() != nullptr && NodeTree()->GetNodeOwnVisible(id) != 0;
}

// Keeps the button's width, top and bottom, and returns the right edge for the next one. With
// right at 300 and a width of 30, the button spans 270 to 300 and the result is 270 less the gap.
int CTCaptionButtonsCtrl::PlaceLeftOf(IControl* button, int right) {
  RECT place{};
  button->GetRect(&place, 0);
  const RECT moved{right - (place.right - place.left), place.top, right, place.bottom};
  button->SetRect(&moved);
  return moved.left - kCaptionButtonGap;
}

}  // namespace Orvic
