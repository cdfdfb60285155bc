// ControlCoreBase: firing events (sound, script function, hooks, listeners, in that order),
// translating the window messages the control manager routes to the control into the common
// events with their script arguments, and reading the sounds of the events.
#include <array>
#include <iterator>
#include <vector>

#include "framework/cores/ControlCoreBase.h"
#include "framework/cores/ControlEventSteps.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIAudio.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/DeferredRelease.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedServiceLookup.h"

namespace Orvic {

namespace {

bool IsHandlerIndex(int handler) { return handler >= 0 && handler <= Orvic::kLastHandlerIndex; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Firing
// ---------------------------------------------------------------------------------------
void ControlCoreBase::FireEvent(std::uint32_t eventKey, IPropertySet* set, int handler, const wchar_t* signature,
                                const ScriptArg* args, std::size_t count) {
  if (m_nControlId == 0) return;
  const int controlId = m_nControlId;
  // The script or a hook may end the page: whatever it removes is released once this firing,
  // and the call that led to it, have returned.
  const DeferredReleaseScope releases;

  PlayEventSound(handler);

  Orvic::CallEventScript(*this, handler, signature, args, count);
  // A script or hook that ended the control ends the firing: its id may already name a control
  // of the next page, whose hooks must not hear this event.
  if (Ended()) return;

  if (ControlManager() != nullptr) ControlManager()->DispatchControlEvent(controlId, set);
  // Most controls have no listeners of their own: then nothing follows to ask for.
  if (m_pEventListeners == nullptr || Ended()) return;

  m_pEventListeners->Notify(m_self, eventKey, set);
}

void ControlCoreBase::PlayEventSound(int handler) {
  // Handlers outside 0..127 (-1 above all) stand for "no sound, no script".
  if (IsHandlerIndex(handler) && UILib() != nullptr) {
    if (IUIAudio* audio = UILib()->GetUIAudio()) audio->PlaySound(m_nControlId, handler);
  }
}

bool ControlCoreBase::FireUnheardEvent(int handler) {
  if (m_nControlId == 0) return true;
  if (ListenedEventCount() != 0 || GetScriptFuncName(handler) != nullptr) return false;
  PlayEventSound(handler);
  return true;
}

void ControlCoreBase::FireEventOI(std::uint32_t eventKey, IPropertySet* set, int handler) {
  const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(m_nControlId)};
  FireEvent(eventKey, set, handler, L"oi", args, std::size(args));
}

void ControlCoreBase::FireEventV(const char* functionName, const char* signature, const ScriptArg* args,
                                 std::size_t count) {
  if (functionName == nullptr || functionName[0] == '\0' || signature == nullptr || signature[0] == '\0') return;
  // An element of an ended control (an animation stopping as its control's page went) calls no
  // script function of that control any more.
  if (Ended()) return;
  ISharedServiceHost* services = GetSharedServiceHost();
  IScriptHost* scriptHost = services != nullptr ? services->GetScriptHost() : nullptr;
  if (scriptHost == nullptr) return;
  // The first argument is always the core's own record, whatever the caller put there.
  std::vector<ScriptArg> call;
  if (args != nullptr) call.assign(args, args + count);
  if (call.empty())
    call.push_back(ScriptArg::Obj(&m_scriptObject));
  else
    call.front() = ScriptArg::Obj(&m_scriptObject);
  scriptHost->CallFunction(functionName, signature, call.data(), call.size());
}

bool ControlCoreBase::RaiseEvent(std::uint32_t eventKey, int handler) {
  CPropertySetHolder set;
  if (set) {
    set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(eventKey));
    FireEventOI(eventKey, set.Get(), handler);
  }
  return !Ended();
}

void ControlCoreBase::SendUIEvent(IPropertySet* set) {
  if (set == nullptr || set->HasInt(Orvic::kSetKeyEventKey) == 0) return;
  FireEventOI(static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0)), set, Orvic::kHandlerNone);
}

// ---------------------------------------------------------------------------------------
// Message translation
// ---------------------------------------------------------------------------------------
void ControlCoreBase::FireMessageEvent(UINT message, IPropertySet* set) {
  if (Orvic::FireCommonMessageEvent(*this, &m_scriptObject, m_nControlId, message, set) == 0) return;
  if (m_nControlId == 0 || NodeTree() == nullptr) return;
  Orvic::PassMessageToCore(GetCoreOf(NodeTree()->GetParentNode(m_nControlId)), message,
                           set->GetDWord(Orvic::kSetKeyWParam, 0),
                           static_cast<LPARAM>(set->GetDWord(Orvic::kSetKeyLParam, 0)));
}

BOOL ControlCoreBase::FireUnheardMessageEvent(UINT message) {
  return FireUnheardEvent(Orvic::MessageEventHandler(message)) ? 1 : 0;
}

void ControlCoreBase::ForgetControlId() {
  // The control manager took the control out and its teardown follows. What the library keeps
  // for it by its id goes now, while the id is still its own (nothing runs in between): its
  // data source and its layout entries. The teardown then names nothing by the id.
  if (m_nControlId != 0) {
    if (!m_strDataSource.empty() && ControlManager() != nullptr)
      ControlManager()->RemoveDataSource(m_nControlId, m_strDataSource.c_str());
    if (AnchorLayout() != nullptr) AnchorLayout()->RemoveControl(m_nControlId);
    if (PercentLayout() != nullptr) PercentLayout()->RemoveControl(m_nControlId);
  }
  m_self.Forget();
  m_nControlId = 0;
  m_nTopLevelId = 0;
}

BOOL ControlCoreBase::HookControl(int id, IControlEventSink* sink) {
  if (Ended() || UILib() == nullptr) return 0;
  return UILib()->AddHook(id, sink);
}

// ---------------------------------------------------------------------------------------
// Event sounds
// ---------------------------------------------------------------------------------------
void ControlCoreBase::ReadSounds(IPropertySet* from, bool toPending) {
  IUIAudio* audio = UILib() != nullptr ? UILib()->GetUIAudio() : nullptr;
  if (from->HasInt(kPlayDefaultSoundId) != 0) {
    const int play = from->GetInt(kPlayDefaultSoundId, 1);
    if (toPending) {
      if (m_pPendingProps != nullptr) m_pPendingProps->SetInt(kPlayDefaultSoundId, play);
    } else if (audio != nullptr) {
      if (play != 0)
        audio->EnableDefaultSound(m_nControlId);
      else
        audio->DisableDefaultSound(m_nControlId);
    }
  }
  if (from->HasInt(kHasEventSoundsMarker) == 0) return;
  VisitPresentIds(from, PresentKind::DWord, kEventSoundIdBase, Orvic::kLastHandlerIndex, [&](int n, std::uint32_t key) {
    const DWORD_PTR value = from->GetDWord(key, 1);
    if (toPending) {
      if (m_pPendingProps != nullptr) {
        m_pPendingProps->SetDWord(key, value);
        m_pPendingProps->SetInt(kHasEventSoundsMarker, 1);
      }
    } else if (audio != nullptr) {
      audio->SetControlSound(m_nControlId, n, static_cast<int>(value & 0xFFFFFFFFu));
    }
  });
}

}  // namespace Orvic
