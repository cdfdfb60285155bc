// The control manager's focus and capture changes and its delivery of messages and events:
// one window message to one control (message set, tooltip relay, disabled filter, focus on
// press, the core's handling, its script event), one event to the parent, the observers and
// the hooks up the tree, and events to script functions.
//
// Everything here is re-entrant: handlers remove controls, move the focus, add and remove hooks
// and observers, or release the manager while they run. The manager and the addressed control
// are held by call guards for the length of each delivery, so neither is freed under it; lists
// are copied or walked by index and every entry is looked up again before its turn.
#include "uilib/control_manager/CControlManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlEventSink.h"
#include "runtime/component/CachedCast.h"
#include "orvic/ITooltipControl.h"
#include "orvic/IUINodeTree.h"
#include "orvic/SharedServices.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/SmallSnapshot.h"
#include "runtime/services/SharedServiceLookup.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

// Keeps a registered control alive through one delivery: a handler that releases it (through
// RemoveControl) has it destroyed when the delivery returns. Controls that are not built on
// the component base, and controls already released, are not held.
class ControlHold {
 public:
  explicit ControlHold(IControl* control) {
    auto* words = CachedDynamicCast<ComponentGuardWords>(control);
    if (words != nullptr && *words->InitialisedWord() == 1)
      m_guard.emplace(words->InitialisedWord(), words->ActiveCallsWord(), control);
  }

 private:
  std::optional<ComponentCallGuard> m_guard;
};

bool IsDisabledPassMessage(UINT message) {
  return message == plat::WM_CREATE || message == plat::WM_ENABLE || message == plat::WM_MOUSEWHEEL;
}

UINT WithoutDoubleClick(UINT message) {
  if (message == plat::WM_LBUTTONDBLCLK) return plat::WM_LBUTTONDOWN;
  if (message == plat::WM_RBUTTONDBLCLK) return plat::WM_RBUTTONDOWN;
  return message;
}

void FillMessageSet(IPropertySet* set, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result) {
  ControlMessage::Write(set, message, wParam, lParam, result);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Focus and capture
// ---------------------------------------------------------------------------------------

int CControlManager::SetFocusControl(int id) {
  const int previous = std::exchange(m_focusId, id);
  if (id != previous) {
    const ControlRef losing(this, previous);
    const ControlRef gaining(this, id);
    const std::uint64_t move = ++m_focusMoves;
    LRESULT result = 0;
    DispatchControlMessage(plat::WM_KILLFOCUS, static_cast<WPARAM>(id), 0, &result, previous);
    // A kill-focus handler that ended the control losing the focus (its page went, and another
    // may have come with the same ids) and moved the focus meanwhile left nothing of this change:
    // the focus now was given by that later change, which told its holder.
    if (losing.Ended() && m_focusMoves != move) return previous;
    // A kill-focus handler may have moved the focus on; the new focus hears about it, and of the
    // control that lost it only while that one is there (an ended one's id may be the next
    // page's).
    const int focus = m_focusId;
    DispatchControlMessage(plat::WM_SETFOCUS, static_cast<WPARAM>(losing.IdIfAlive()), 0, &result, focus);
    m_trace.Trace(kSetFocusTraceFormat, previous, focus);
    // The focus handlers may have ended the control taking the focus, and a page restored
    // meanwhile may have given its id to a control that never had the focus: the history, which
    // gives the focus back when a later focus goes, does not take that one.
    if (!gaining.Ended()) PushFocusHistory(id);
  }
  if (id != 0 && m_focusId == id) TakeKeyboardFocusFor(m_focusId);
  return previous;
}

// Keys and characters arrive at the window with the platform's keyboard focus: the window that
// holds the focus control takes it, so what the user types next reaches that control. A
// control that gave the focus to a window of its own inside it (a platform tree view) keeps it,
// and a window that is never activated (a drop-down, a menu, a tip) leaves the keyboard with the
// window the user works in, whose dispatch hands the keys to the focus control.
void CControlManager::TakeKeyboardFocusFor(int id) {
  const HWND window = GetOwningWindow(id);
  if (window == nullptr) return;
  // Every press lands here, mostly in the window that has the keyboard already.
  const HWND focus = plat::GetFocus();
  if (focus == window) return;
  if (!plat::IsWindow(window)) return;
  if ((plat::GetWindowLongPtrW(window, plat::GWL_EXSTYLE) & plat::WS_EX_NOACTIVATE) != 0) return;
  if (focus != nullptr && plat::IsChild(window, focus)) return;
  plat::SetFocus(window);
}

int CControlManager::GetFocusControl() { return m_focusId; }

int CControlManager::SetCaptureControl(int id) {
  const int previous = std::exchange(m_captureId, id);
  if (id != previous) {
    LRESULT result = 0;
    DispatchControlMessage(plat::WM_CAPTURECHANGED, 0, static_cast<LPARAM>(id), &result, previous);
  }
  return previous;
}

int CControlManager::GetCaptureControl() { return m_captureId; }

// ---------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------

LRESULT CControlManager::DispatchControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                                                int id) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return 0;
  const LRESULT incoming = result != nullptr ? *result : 0;
  if (id == 0) {
    if (message == plat::WM_WINDOWPOSCHANGED) DispatchWindowPos(message, wParam, lParam, incoming);
    return 0;
  }
  ControlRecord* record = Find(id);
  if (record == nullptr || record->core == nullptr) return 0;
  const ControlHold hold(record->control);
  IControlCore* core = record->core;
  const ControlRef target(this, id);

  // The cursor is asked for on every pointer move and press, and every click's release takes
  // the capture; where nobody but the control itself would see the message, the control
  // answers it without the common event.
  if ((message == plat::WM_SETCURSOR || message == plat::WM_CAPTURECHANGED) && MessageIsPrivate(id, message, core)) {
    const int answer = core->AnswerMessageAlone(message, wParam, lParam);
    if (answer >= 0) {
      if (result != nullptr) *result = incoming;
      return answer != 0 ? 1 : 0;
    }
  }

  if (core->GetDisableDblClick() != 0) message = WithoutDoubleClick(message);

  const PropertySetStack::Lease set(m_messageSets);
  if (!set) return 0;
  FillMessageSet(set.Get(), message, wParam, lParam, incoming);

  const bool disabled = m_pTree != nullptr && m_pTree->IsNodeDisabled(id) != 0;
  if (core->GetShowTip() == 1 &&
      (!disabled || core->GetTipWhenDisabled() != 0 || message == kRecheckHoverMessage)) {
    RelayToTooltip(target, core, set.Get());
    // The tip's handlers may have ended the page: the message is not the next page's.
    if (target.Ended()) return 0;
  }
  if (disabled && !IsDisabledPassMessage(message)) return 0;

  if ((message == plat::WM_LBUTTONDOWN || message == plat::WM_RBUTTONDOWN) && core->GetNoFocusWhenLBD() == 0) {
    SetFocusControl(id);
    // So may the focus handlers of the control that had the focus.
    if (target.Ended()) return 0;
  }

  // The core stays valid while the control is held, even when a handler removes the control.
  const BOOL handled = core->HandleControlMessage(set.Get());
  // A control its own handler removed gets no script event for the message. Whom the event
  // reaches is asked only now: the handler may have brought a listener.
  if (target.Alive() &&
      !(MessageIsPrivate(id, message, core) && core->FireUnheardMessageEvent(message) != 0)) {
    core->FireMessageEvent(message, set.Get());
  }
  if (result != nullptr) *result = static_cast<LRESULT>(set->GetDWord(kSetKeyResult, 0));
  // A press whose handlers ended the page arms no drag: the id may name a control of the next
  // page, which the user never pressed.
  if (target.Ended()) return handled != 0 ? 1 : 0;
  const BOOL dragged = m_dragDrop.OnMessage(id, message, wParam, lParam);
  return handled != 0 || dragged != 0 ? 1 : 0;
}

bool CControlManager::MessageIsPrivate(int id, UINT message, IControlCore* core) {
  if (core->GetShowTip() == 1 && core->GetToolTipControl() != nullptr) return false;
  if (m_pTree != nullptr && m_pTree->IsNodeDisabled(id) != 0) return false;
  const bool dragTakes = message == plat::WM_CAPTURECHANGED ? m_dragDrop.HoldsAnyDrag() : m_dragDrop.AnyModeActive();
  if (HasObservers() || HasHookUpward(id) || dragTakes) return false;
  if (m_notifyingRecords == 0) return true;
  const int parentId = ParentOf(id);
  const ControlRecord* parent = parentId > 0 ? Find(parentId) : nullptr;
  return parent == nullptr || parent->core == nullptr || parent->notifyParent == 0;
}

bool CControlManager::HasObservers() const {
  for (int i = 0; i < m_observerCapacity && i <= m_highestObserver; ++i) {
    if (m_observers[i] != nullptr) return true;
  }
  return false;
}

void CControlManager::DispatchWindowPos(UINT message, WPARAM wParam, LPARAM lParam, LRESULT result) {
  if (m_windowPosListeners.empty()) return;
  // A listener may register or remove listeners while it handles the message, or end the page
  // and restore the next, which gives the listeners' ids to controls of its own: each is taken
  // with its registration, and one that ended meanwhile is passed over.
  std::vector<ControlRef> listeners;
  listeners.reserve(m_windowPosListeners.size());
  for (int listener : m_windowPosListeners) listeners.emplace_back(this, listener);
  for (const ControlRef& listener : listeners) {
    ControlRecord* record = listener.Alive() ? Find(listener.Id()) : nullptr;
    if (record == nullptr || record->core == nullptr) continue;
    const ControlHold hold(record->control);
    const PropertySetStack::Lease set(m_messageSets);
    if (!set) return;
    FillMessageSet(set.Get(), message, wParam, lParam, result);
    record->core->HandleControlMessage(set.Get());
  }
}

void CControlManager::RelayToTooltip(const ControlRef& target, IControlCore* core, IPropertySet* message) {
  const int id = target.Id();
  if (static_cast<UINT>(message->GetInt(kSetKeyMessage, 0)) == plat::WM_MOUSEHOVER) {
    CPropertySetHolder tipSet;
    if (tipSet) {
      tipSet->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyShowToolTip));
      int tipId = 0;
      const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(id), ScriptArg::OutInt(&tipId)};
      FireEvent(id, tipSet.Get(), kHandlerOnShowToolTip, L"oi>i", args, std::size(args));
      // A handler that ended the page chose no tip for it: the tip it named, and the id the
      // hover would be relayed under, may be the next page's.
      if (target.Ended()) return;
      if (tipSet->HasInt(kSetKeyToolTipControl) != 0) tipId = tipSet->GetInt(kSetKeyToolTipControl, 0);
      if (tipId != 0) {
        if (auto* chosen = dynamic_cast<ITooltipControl*>(GetControl(tipId))) {
          chosen->RelayMessage(id, message);
          return;
        }
      }
    }
  }
  // The core may have been told to forget the control by now; ask it only while it is there.
  if (target.Ended()) return;
  if (auto* own = dynamic_cast<ITooltipControl*>(core->GetToolTipControl())) own->RelayMessage(id, message);
}

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

void CControlManager::DispatchControlEvent(int id, IPropertySet* set) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || id == 0 || set == nullptr) return;
  ControlRecord* record = Find(id);
  const ControlHold hold(record != nullptr ? record->control : nullptr);
  // A step's handler may end the page: the later steps are not run for a control that left, nor
  // for another control that the next page gave its id.
  const ControlRef target(this, id);

  NotifyParent(id, set);
  // The observers' walk asks after each call.
  NotifyObservers(target, set);

  if (!target.Ended() && HasHookUpward(id)) {
    wchar_t name[kControlNameChars] = {};
    GetControlName(id, name, kControlNameChars);
    set->SetString(kEventSetKeyControlName, name);
    set->SetDWord(kEventSetKeyLibrary, reinterpret_cast<DWORD_PTR>(m_pLibrary));
    set->SetInt(kEventSetKeyHookPass, 0);
    CallHooksUpward(target, set);
  } else {
    // Nobody reads the name or the library: the set ends as a pass over no hooks leaves it.
    set->SetInt(kEventSetKeyHookPass, 0);
  }
  set->RemoveString(kEventSetKeyControlName);
  set->RemoveDWord(kEventSetKeyLibrary);
}

void CControlManager::NotifyParent(int id, IPropertySet* set) {
  if (m_notifyingRecords == 0) return;
  const int parentId = ParentOf(id);
  if (parentId <= 0) return;
  ControlRecord* parent = Find(parentId);
  if (parent == nullptr || parent->core == nullptr || parent->notifyParent == 0) return;
  const ControlHold hold(parent->control);
  CPropertySetHolder notification;
  if (!notification) return;
  notification->SetInt(kSetKeyMessage, static_cast<int>(plat::WM_NOTIFY));
  notification->SetDWord(kNotifySetKeyChild, static_cast<DWORD_PTR>(static_cast<unsigned>(id)));
  notification->SetDWord(kNotifySetKeyEvent, reinterpret_cast<DWORD_PTR>(set));
  parent->core->HandleControlMessage(notification.Get());
}

void CControlManager::NotifyObservers(const ControlRef& target, IPropertySet* set) {
  // Observers may add or remove observers, which may move the array: read it afresh for every
  // index. An observer that ended the control ends the walk: the id may name a control of the
  // next page by then. Only a call can end it, so it is asked once before the walk (the
  // parent's notice may have ended it) and after each call, not at the empty slots.
  if (target.Ended()) return;
  for (int i = 0; i < m_observerCapacity && i <= m_highestObserver; ++i) {
    IControlEventSink* observer = m_observers[i];
    if (observer == nullptr) continue;
    observer->OnEvent(target.Id(), set);
    if (target.Ended()) return;
  }
}

bool CControlManager::HasHook(int level, IControlEventSink* hook) {
  const ControlRecord* record = Find(level);
  if (record == nullptr) return false;
  for (const HookEntry& entry : record->hooks) {
    if (entry.hook == hook) return true;
  }
  return false;
}

bool CControlManager::HasHookUpward(int id) {
  // Asked for every event: most pages hook nothing at all.
  if (m_hookedRecords == 0) return false;
  for (int level = id; level != -1; level = ParentOf(level)) {
    const ControlRecord* record = Find(level);
    if (record == nullptr) return false;
    if (!record->hooks.empty()) return true;
  }
  return false;
}

void CControlManager::CallHooksUpward(const ControlRef& target, IPropertySet* set) {
  const int id = target.Id();
  for (int level = id; level != -1; level = ParentOf(level)) {
    const ControlRecord* record = Find(level);
    if (record == nullptr) return;
    if (record->hooks.empty()) continue;
    TraceHookedLevel(id, level, set);
    // Hooks added while the level is walked wait for the next event; removed ones are skipped,
    // and a hook that ended the page ends the walk: the levels above are the next page's. While
    // no hook list and no control changed (and no late teardown narrows the lookups), every hook
    // copied is still filed.
    const SmallSnapshot<HookEntry, 8> hooks(record->hooks);
    const std::uint64_t changes = m_hookChanges;
    for (const HookEntry& entry : hooks) {
      if (target.Ended()) return;
      const bool unchanged = m_hookChanges == changes && g_lateTeardowns.load(std::memory_order_relaxed) == 0;
      if (unchanged || HasHook(level, entry.hook)) entry.hook->OnEvent(id, set);
    }
    if (target.Ended()) return;
  }
}

void CControlManager::TraceHookedLevel(int id, int level, IPropertySet* set) const {
  if (SharedLoggerFor(kManagerDebugLevel) == nullptr) return;
  const auto library = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(m_pLibrary));
  const int eventKey = set->GetInt(kSetKeyEventKey, 0);
  if (static_cast<std::uint32_t>(eventKey) == kEventKeyMessage) {
    Log(kManagerDebugLevel, kHookMessageEventFormat, library, id, level,
        static_cast<unsigned>(set->GetInt(kSetKeyMessage, 0)));
  } else {
    Log(kManagerDebugLevel, kHookEventFormat, library, id, level, static_cast<unsigned>(eventKey));
  }
}

void CControlManager::FireEvent(int id, IPropertySet* set, int eventNumber, const wchar_t* signature,
                                const ScriptArg* args, std::size_t count) {
  const ComponentCallGuard guard(this);
  if (!guard.Entered()) return;
  ControlRecord* record = Find(id);
  const ControlHold hold(record != nullptr ? record->control : nullptr);
  // The listeners hear the event before the script does, unless one of them ended the page.
  const ControlRef target(this, id);
  DispatchControlEvent(id, set);
  if (target.Ended()) return;
  CallScriptFunction(id, eventNumber, signature, args, count);
}

void CControlManager::CallScriptFunction(int id, int eventNumber, const wchar_t* signature, const ScriptArg* args,
                                         std::size_t count) {
  if (signature == nullptr || signature[0] == L'\0') return;
  const ControlRecord* record = Find(id);
  if (record == nullptr || record->core == nullptr) return;
  ISharedServiceHost* services = GetSharedServiceHost();
  IScriptHost* scriptHost = services != nullptr ? services->GetScriptHost() : nullptr;
  if (scriptHost == nullptr) return;
  std::wstring name(kScriptFunctionLookupChars, L'\0');
  if (record->core->GetScriptFunction(eventNumber, name.data(), kScriptFunctionLookupChars) == 0) return;
  name.resize(std::wcslen(name.c_str()));
  if (name.empty()) return;
  if (name.size() > kScriptFunctionNameMax) name.resize(kScriptFunctionNameMax);
  const std::string name8 = plat::WideToUtf8(name);
  const std::string signature8 = plat::WideToUtf8(signature);
  // A failed call changes nothing here: the dispatch goes on.
  scriptHost->CallFunction(name8.c_str(), signature8.c_str(), args, args != nullptr ? count : 0);
}

void CControlManager::FireEventOI(int id, IPropertySet* set, int eventNumber) {
  const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(id)};
  FireEvent(id, set, eventNumber, L"oi", args, std::size(args));
}

}  // namespace Orvic
