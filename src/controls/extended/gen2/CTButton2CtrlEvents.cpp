// CTButton2Ctrl: window messages, the visual state, firing events, script names and listeners.
#include <cstdint>
#include <cwchar>
#include <iterator>

#include "controls/extended/gen2/CTButton2Ctrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlEventSteps.h"
#include "framework/cores/ControlMessage.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIAudio.h"
#include "orvic/IUINodeTree.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

// Without a context the result is null, and event arguments built from it then carry a null
// object.
const ScriptObjectArg* CTButton2Ctrl::ScriptObject() const {
  return GetContext() != nullptr ? GetContext()->scriptObject : nullptr;
}

// ---------------------------------------------------------------------------------------
// Window messages
// ---------------------------------------------------------------------------------------

BOOL CTButton2Ctrl::HandleControlMessage(IPropertySet* set) {
  // The message arrives packed in a property set, and the cases below work on the unpacked number,
  // wParam and point.
  const ControlMessage message = ControlMessage::Read(set);
  switch (message.message) {
    case plat::WM_CREATE:
      // Registered when the window is created; the binder calls OnRestoreEnd once the library
      // reports the end of a restore.
      m_restoreBinder.Register(UILib());
      return 0;
    case plat::WM_ENABLE: {
      // The tests run in order of priority: disabled, hovered, locked, then normal. A locked
      // button enabled again without the pointer over it therefore returns to pressed, not normal.
      int state = kButton2StateNormal;
      if (message.wParam == 0)
        state = kButton2StateDisabled;
      else if (IsHovered() != 0)
        state = kButton2StateHover;
      else if (IsLocked())
        state = kButton2StatePressed;
      ShowVisualState(state);
      return 0;
    }
    case plat::WM_SETCURSOR:
      // The standard cursors, not custom ones: the skin need not name a cursor file for them.
      if (GetContext() != nullptr && GetContext()->cursorFactory != nullptr)
        GetContext()->cursorFactory->SetStandardCursor(IsLocked() ? kButton2CursorNormal : kButton2CursorHand);
      return 1;
    case plat::WM_LBUTTONDOWN:
      // A locked button ignores further presses, so it neither takes the capture nor signals a
      // second time.
      if (IsLocked()) return 0;
      // With the capture held, the release reaches this button even if the pointer has left it;
      // OnButtonUp gives the capture back.
      SetCapture();
      ShowVisualState(kButton2StatePressed);
      // Set before the event fires, so a handler already finds an unreversed button locked. Firing
      // stays the last step because a script may end the button.
      m_bChecked = 1;
      FireSignaled();
      return 0;
    case plat::WM_LBUTTONUP:
      OnButtonUp(message.point.x, message.point.y);
      return 0;
    case plat::WM_MOUSEHOVER:
      if (!IsLocked()) ShowVisualState(kButton2StateHover);
      return 0;
    case plat::WM_MOUSELEAVE:
      if (!IsLocked()) ShowVisualState(kButton2StateNormal);
      return 0;
    default:
      return 0;
  }
}

void CTButton2Ctrl::OnButtonUp(int x, int y) {
  // Comes before the test of the kind, since an unreversed button took the capture on its press
  // too and returns on the next line.
  ReleaseCapture();
  // An unreversed button keeps its pressed look and fires no click; its event is the signal sent
  // on the press.
  if (m_bUnreversed != 0) return;
  ShowVisualState(IsHovered() != 0 && IsVisible() != 0 ? kButton2StateHover : kButton2StateNormal);
  CPropertySetHolder set;
  // Without a set no click fires, but the capture and the visual state have already been dealt
  // with.
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyButtonClick));
  set->SetInt(kSetKeyClickX, x);
  set->SetInt(kSetKeyClickY, y);
  // The order must match the signature "oiii": one object, then the control id, x and y as
  // integers.
  const ScriptArg args[] = {ScriptArg::Obj(ScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(x),
                            ScriptArg::Int(y)};
  FireEvent(kEventKeyButtonClick, set.Get(), kHandlerButtonClick, L"oiii", args, std::size(args));
}

void CTButton2Ctrl::FireSignaled() {
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeySignaled));
  FireEventOI(kEventKeySignaled, set.Get(), kHandlerOnSignaled);
}

// A locked button signals again after a restore, while one that is not unreversed or not checked
// stays silent.
void CTButton2Ctrl::OnRestoreEnd() {
  if (IsLocked()) FireSignaled();
}

void CTButton2Ctrl::ShowVisualState(int state) {
  m_nDrawState = state;
  // Lives until the function returns, so the changes to background and caption fall within one
  // host update.
  ElementHostUpdate update(ElementHost());
  if (m_background) {
    // Invalidated on both sides of the state change, so the area of the old picture and that of
    // the new one are both redrawn.
    InvalidateElement(m_background.Get());
    m_background->SelectState(state);
    InvalidateElement(m_background.Get());
  }
  if (m_pCaption != nullptr) {
    // The state is selected before centring, so the offset is worked out for the caption as it
    // will now appear.
    m_pCaption->SelectState(state);
    CentreCaption();
  }
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

void CTButton2Ctrl::FireMessageEvent(UINT message, IPropertySet* set) {
  // The common event fires first, and a zero answer means nothing is to be passed on to the
  // parent.
  if (FireCommonMessageEvent(*this, ScriptObject(), GetControlID(), message, set) == 0) return;
  IUINodeTree* tree = NodeTree();
  if (tree == nullptr || GetControlID() == 0) return;
  // A top-level button (parent 0 or -1) has nobody to pass the wheel to.
  const int parent = tree->GetParentNode(GetControlID());
  PassMessageToCore(GetCoreOf(parent), message, set->GetDWord(kSetKeyWParam, 0),
                    static_cast<LPARAM>(set->GetDWord(kSetKeyLParam, 0)));
}

void CTButton2Ctrl::FireEvent(std::uint32_t eventKey, IPropertySet* set, int handler, const wchar_t* signature,
                              const ScriptArg* args, std::size_t count) {
  if (Ended()) return;
  // The id and context are read before any script runs, so the hooks get the id the event started
  // with.
  const int controlId = GetControlID();
  const LibraryContext* context = GetContext();
  // Handlers outside 0..127 (-1 above all) have no sound and no script.
  const bool numbered = handler >= 0 && handler <= kLastHandlerIndex;
  if (numbered && context != nullptr && context->uiAudio != nullptr) context->uiAudio->PlaySound(controlId, handler);
  if (numbered && context != nullptr) CallEventScript(*this, handler, signature, args, count);
  // A script that ended the button ends the firing: its id may already name a control of the
  // next page, whose hooks must not hear this event.
  if (Ended()) return;
  // Hooks and listeners are reached for unnumbered events too: handler -1 skips only the sound and
  // the script.
  if (IControlManager* manager = ControlManager()) manager->DispatchControlEvent(controlId, set);
  if (Ended()) return;
  // The listener table may go while listeners run (a listener may release the button): the
  // table walks a copy, and the pointer is read once.
  if (m_pListeners) m_pListeners->Notify(Self(), eventKey, set);
}

void CTButton2Ctrl::FireEventOI(std::uint32_t eventKey, IPropertySet* set, int handler) {
  const ScriptArg args[] = {ScriptArg::Obj(ScriptObject()), ScriptArg::Int(GetControlID())};
  FireEvent(eventKey, set, handler, L"oi", args, std::size(args));
}

BOOL CTButton2Ctrl::AddEventListener(std::uint32_t eventKey, IControlEventListener* listener) {
  if (listener == nullptr) return 0;
  // The table is made by the first registration, so a button without listeners carries only a null
  // pointer.
  if (!m_pListeners) m_pListeners.reset(new ControlEventListeners());
  return m_pListeners ? m_pListeners->Add(eventKey, listener) : 0;
}

void CTButton2Ctrl::RemoveEventListener(std::uint32_t eventKey, IControlEventListener* listener) {
  if (m_pListeners) m_pListeners->Remove(eventKey, listener);
}

// ---------------------------------------------------------------------------------------
// Script names
// ---------------------------------------------------------------------------------------

BOOL CTButton2Ctrl::SetScriptFunction(int handler, const wchar_t* name) {
  // An empty name is refused rather than treated as a removal, so an existing binding stays as it
  // was.
  if (handler < 0 || handler > kLastHandlerIndex || name == nullptr || name[0] == L'\0') return 0;
  try {
    // A later name for the same number replaces the earlier one. Running out of memory becomes
    // FALSE instead of an exception leaving the method.
    m_scriptNames[handler] = name;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

BOOL CTButton2Ctrl::GetScriptFunction(int handler, wchar_t* buffer, int count) {
  if (handler < 0 || handler > kLastHandlerIndex || buffer == nullptr) return 0;
  const auto found = m_scriptNames.find(handler);
  // An entry can exist with an empty name when the map made it but assigning the text then failed;
  // it counts as unbound.
  if (found == m_scriptNames.end() || found->second.empty()) return 0;
  // The count includes the terminator: a name of 5 characters needs a count of at least 6. Testing
  // for zero or less first keeps a negative count from turning into a huge unsigned one.
  if (count <= 0 || found->second.size() >= static_cast<std::size_t>(count)) return 0;
  std::wmemcpy(buffer, found->second.c_str(), found->second.size() + 1);
  return 1;
}

}  // namespace Orvic
