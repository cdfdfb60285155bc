// ControlCoreBase: firing events (sound, script function, hooks, listeners, in that order),
// translating the window messages the control manager routes to the control into the common
// events with their script arguments, and reading the sounds of the events.
#include <array>
#include <iterator>
#include <vector>

#include "framework/cores/ControlCoreBase.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIAudio.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedServiceLookup.h"

namespace {

// Which arguments follow the object record and the control id in a translated message's call.
enum class MessageArgs {
  None,         // "oi"
  WParam,       // "oii": wParam
  WParamLParam, // "oiii": wParam, lParam
  Point,        // "oiii": x, y
  Mouse,        // "oiiiibbb": x, y, wParam, ctrl, shift, alt
  Wheel,        // "oiiiibbb>b": as Mouse; the script answers whether the parent hears it too
};

struct MessageEventRow {
  UINT message;
  int handler;
  const wchar_t* signature;
  MessageArgs args;
};

constexpr std::array<MessageEventRow, 16> kMessageEvents = {{
    {plat::WM_CREATE, Orvic::kHandlerOnCreate, L"oi", MessageArgs::None},
    {plat::WM_SETFOCUS, Orvic::kHandlerOnSetFocus, L"oii", MessageArgs::WParam},
    {plat::WM_KILLFOCUS, Orvic::kHandlerOnKillFocus, L"oii", MessageArgs::WParam},
    {plat::WM_KEYDOWN, Orvic::kHandlerOnKeyDown, L"oiii", MessageArgs::WParamLParam},
    {plat::WM_KEYUP, Orvic::kHandlerOnKeyUp, L"oiii", MessageArgs::WParamLParam},
    {plat::WM_CHAR, Orvic::kHandlerOnChar, L"oii", MessageArgs::WParam},
    {plat::WM_MOUSEMOVE, Orvic::kHandlerOnMouseMove, L"oiiiibbb", MessageArgs::Mouse},
    {plat::WM_LBUTTONDOWN, Orvic::kHandlerOnLButtonDown, L"oiiiibbb", MessageArgs::Mouse},
    {plat::WM_LBUTTONUP, Orvic::kHandlerOnLButtonUp, L"oiiiibbb", MessageArgs::Mouse},
    {plat::WM_LBUTTONDBLCLK, Orvic::kHandlerOnDBClick, L"oiii", MessageArgs::Point},
    {plat::WM_RBUTTONDOWN, Orvic::kHandlerOnRButtonDown, L"oiiiibbb", MessageArgs::Mouse},
    {plat::WM_RBUTTONUP, Orvic::kHandlerOnRButtonUp, L"oiiiibbb", MessageArgs::Mouse},
    {plat::WM_MOUSEWHEEL, Orvic::kHandlerOnMouseWheel, L"oiiiibbb>b", MessageArgs::Wheel},
    {plat::WM_CAPTURECHANGED, Orvic::kHandlerOnCaptureChanged, L"oii", MessageArgs::WParam},
    {plat::WM_MOUSEHOVER, Orvic::kHandlerOnMouseHover, L"oi", MessageArgs::None},
    {plat::WM_MOUSELEAVE, Orvic::kHandlerOnMouseLeave, L"oi", MessageArgs::None},
}};

const MessageEventRow* FindMessageEvent(UINT message) {
  for (const MessageEventRow& row : kMessageEvents) {
    if (row.message == message) return &row;
  }
  return nullptr;
}

bool KeyHeld(UINT virtualKey) { return (plat::GetKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0; }

// Scripts take message parameters as 32-bit integers, as the messages carry them.
std::int64_t ScriptInt32(std::uintptr_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

bool IsHandlerIndex(int handler) { return handler >= 0 && handler <= Orvic::kLastHandlerIndex; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Firing
// ---------------------------------------------------------------------------------------
void ControlCoreBase::FireEvent(std::uint32_t eventKey, IPropertySet* set, int handler, const wchar_t* signature,
                                const ScriptArg* args, std::size_t count) {
  if (m_nControlId == 0) return;
  const int controlId = m_nControlId;

  // Handlers outside 0..127 (-1 above all) stand for "no sound, no script".
  if (IsHandlerIndex(handler) && UILib() != nullptr) {
    if (IUIAudio* audio = UILib()->GetUIAudio()) audio->PlaySound(controlId, handler);
  }

  ISharedServiceHost* services = GetSharedServiceHost();
  IScriptHost* scriptHost = services != nullptr ? services->GetScriptHost() : nullptr;
  if (scriptHost != nullptr && signature != nullptr && signature[0] != L'\0') {
    wchar_t name[Orvic::kScriptNameSize] = {};
    if (GetScriptFunction(handler, name, Orvic::kScriptNameSize) != 0 && name[0] != L'\0') {
      const std::string name8 = plat::WideToUtf8(name);
      const std::string signature8 = plat::WideToUtf8(signature);
      scriptHost->CallFunction(name8.c_str(), signature8.c_str(), args, args != nullptr ? count : 0);
    }
  }

  if (ControlManager() != nullptr) ControlManager()->DispatchControlEvent(controlId, set);

  if (m_pEventListeners == nullptr) return;
  const auto found = m_pEventListeners->entries.find(eventKey);
  if (found == m_pEventListeners->entries.end()) return;
  // Listeners may add or remove listeners, or end the table, while they are called.
  const std::vector<IControlEventListener*> listeners(found->second.begin(), found->second.end());
  for (IControlEventListener* listener : listeners) {
    if (listener != nullptr) listener->OnEvent(controlId, eventKey, set);
  }
}

void ControlCoreBase::FireEventOI(std::uint32_t eventKey, IPropertySet* set, int handler) {
  const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(m_nControlId)};
  FireEvent(eventKey, set, handler, L"oi", args, std::size(args));
}

void ControlCoreBase::FireEventV(const char* functionName, const char* signature, const ScriptArg* args,
                                 std::size_t count) {
  if (functionName == nullptr || functionName[0] == '\0' || signature == nullptr || signature[0] == '\0') return;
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

void ControlCoreBase::RaiseEvent(std::uint32_t eventKey, int handler) {
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(eventKey));
  FireEventOI(eventKey, set.Get(), handler);
}

void ControlCoreBase::SendUIEvent(IPropertySet* set) {
  if (set == nullptr || set->HasInt(Orvic::kSetKeyEventKey) == 0) return;
  FireEventOI(static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0)), set, Orvic::kHandlerNone);
}

// ---------------------------------------------------------------------------------------
// Message translation
// ---------------------------------------------------------------------------------------
void ControlCoreBase::FireMessageEvent(UINT message, IPropertySet* set) {
  if (set == nullptr) return;
  set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyMessage));
  const WPARAM wParam = set->GetDWord(Orvic::kSetKeyWParam, 0);
  const auto lParam = static_cast<LPARAM>(set->GetDWord(Orvic::kSetKeyLParam, 0));
  const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
  const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));

  const MessageEventRow* row = FindMessageEvent(message);
  if (row == nullptr) {
    FireEventOI(Orvic::kEventKeyMessage, set, Orvic::kHandlerNone);
    return;
  }

  // The modifiers as they are now, not as the message was made.
  const bool ctrl = KeyHeld(plat::VK_CONTROL) || KeyHeld(plat::VK_RCONTROL);
  const bool shift = KeyHeld(plat::VK_LSHIFT) || KeyHeld(plat::VK_RSHIFT);
  const bool alt = KeyHeld(plat::VK_LMENU) || KeyHeld(plat::VK_RMENU);
  int passOn = 0;

  std::vector<ScriptArg> args = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(m_nControlId)};
  switch (row->args) {
    case MessageArgs::None:
      break;
    case MessageArgs::WParam:
      args.push_back(ScriptArg::Int(ScriptInt32(wParam)));
      break;
    case MessageArgs::WParamLParam:
      args.push_back(ScriptArg::Int(ScriptInt32(wParam)));
      args.push_back(ScriptArg::Int(ScriptInt32(static_cast<std::uintptr_t>(lParam))));
      break;
    case MessageArgs::Point:
      args.push_back(ScriptArg::Int(x));
      args.push_back(ScriptArg::Int(y));
      break;
    case MessageArgs::Mouse:
    case MessageArgs::Wheel:
      args.push_back(ScriptArg::Int(x));
      args.push_back(ScriptArg::Int(y));
      args.push_back(ScriptArg::Int(ScriptInt32(wParam)));
      args.push_back(ScriptArg::Bool(ctrl));
      args.push_back(ScriptArg::Bool(shift));
      args.push_back(ScriptArg::Bool(alt));
      if (row->args == MessageArgs::Wheel) args.push_back(ScriptArg::OutBool(&passOn));
      break;
  }
  FireEvent(Orvic::kEventKeyMessage, set, row->handler, row->signature, args.data(), args.size());
  if (row->args == MessageArgs::Wheel && passOn != 0) PassWheelToParent(message, wParam, lParam);
}

void ControlCoreBase::PassWheelToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_nControlId == 0 || NodeTree() == nullptr) return;
  IControlCore* parentCore = GetCoreOf(NodeTree()->GetParentNode(m_nControlId));
  if (parentCore == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(Orvic::kSetKeyMessage, static_cast<int>(message));
  set->SetDWord(Orvic::kSetKeyWParam, wParam);
  set->SetDWord(Orvic::kSetKeyLParam, static_cast<DWORD_PTR>(lParam));
  parentCore->FireMessageEvent(message, set.Get());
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
  for (int n = 0; n <= Orvic::kLastHandlerIndex; ++n) {
    const std::uint32_t key = kEventSoundIdBase + static_cast<std::uint32_t>(n);
    if (from->HasDWord(key) == 0) continue;
    const DWORD_PTR value = from->GetDWord(key, 1);
    if (toPending) {
      if (m_pPendingProps != nullptr) {
        m_pPendingProps->SetDWord(key, value);
        m_pPendingProps->SetInt(kHasEventSoundsMarker, 1);
      }
    } else if (audio != nullptr) {
      audio->SetControlSound(m_nControlId, n, static_cast<int>(value & 0xFFFFFFFFu));
    }
  }
}
