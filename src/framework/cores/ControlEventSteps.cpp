// The steps every event-firing core shares: the script call of an event, the common event of a
// window message and the hand-on of a message to another core.
#include "framework/cores/ControlEventSteps.h"

#include <array>
#include <cstdint>
#include <string>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IPropertySet.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedServiceLookup.h"

namespace Orvic {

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

// A handler's name or signature in the script host's form, on the stack when it is plain
// ASCII (as names and signatures are), else in a string of its own.
class ScriptText {
 public:
  explicit ScriptText(const wchar_t* text) {
    std::size_t i = 0;
    for (; text[i] != L'\0'; ++i) {
      if (i + 1 == sizeof(m_ascii) || static_cast<std::uint32_t>(text[i]) > 0x7F) {
        m_spill = plat::WideToUtf8(text);
        m_text = m_spill.c_str();
        return;
      }
      m_ascii[i] = static_cast<char>(text[i]);
    }
    m_ascii[i] = '\0';
  }
  ScriptText(const ScriptText&) = delete;
  ScriptText& operator=(const ScriptText&) = delete;
  const char* c_str() const { return m_text; }

 private:
  char m_ascii[kScriptNameSize];
  std::string m_spill;
  const char* m_text = m_ascii;
};

bool NamesScript(IControlCore& core, int handler) {
  wchar_t name[kScriptNameSize] = {};
  return core.GetScriptFunction(handler, name, kScriptNameSize) != 0 && name[0] != L'\0';
}

}  // namespace

ModifierKeys ReadModifierKeys() {
  return {KeyHeld(plat::VK_CONTROL) || KeyHeld(plat::VK_RCONTROL), KeyHeld(plat::VK_LSHIFT) || KeyHeld(plat::VK_RSHIFT),
          KeyHeld(plat::VK_LMENU) || KeyHeld(plat::VK_RMENU)};
}

void CallEventScript(IControlCore& core, int handler, const wchar_t* signature, const ScriptArg* args,
                     std::size_t count) {
  ISharedServiceHost* services = GetSharedServiceHost();
  IScriptHost* scriptHost = services != nullptr ? services->GetScriptHost() : nullptr;
  if (scriptHost == nullptr || signature == nullptr || signature[0] == L'\0') return;
  wchar_t name[kScriptNameSize] = {};
  if (core.GetScriptFunction(handler, name, kScriptNameSize) == 0 || name[0] == L'\0') return;
  const ScriptText name8(name);
  const ScriptText signature8(signature);
  scriptHost->CallFunction(name8.c_str(), signature8.c_str(), args, args != nullptr ? count : 0);
}

int MessageEventHandler(UINT message) {
  const MessageEventRow* row = FindMessageEvent(message);
  return row != nullptr ? row->handler : kHandlerNone;
}

BOOL FireCommonMessageEvent(IControlCore& core, const ScriptObjectArg* object, int controlId, UINT message,
                            IPropertySet* set) {
  if (set == nullptr) return 0;
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
  const WPARAM wParam = set->GetDWord(kSetKeyWParam, 0);
  const auto lParam = static_cast<LPARAM>(set->GetDWord(kSetKeyLParam, 0));
  const int x = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
  const int y = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));

  const MessageEventRow* row = FindMessageEvent(message);
  if (row == nullptr) {
    core.FireEventOI(kEventKeyMessage, set, kHandlerNone);
    return 0;
  }

  // The modifiers as they are now, not as the message was made; only a script sees them, so
  // they are read only for a pointer message the control names a script function for.
  ModifierKeys modifiers{};
  if ((row->args == MessageArgs::Mouse || row->args == MessageArgs::Wheel) && NamesScript(core, row->handler)) {
    modifiers = ReadModifierKeys();
  }
  int passOn = 0;

  // The object, the id and at most seven more, on the stack: every pointer message passes here.
  std::array<ScriptArg, 9> args{};
  std::size_t count = 0;
  const auto push = [&args, &count](const ScriptArg& arg) { args[count++] = arg; };
  push(ScriptArg::Obj(object));
  push(ScriptArg::Int(controlId));
  switch (row->args) {
    case MessageArgs::None:
      break;
    case MessageArgs::WParam:
      push(ScriptArg::Int(ScriptInt32(wParam)));
      break;
    case MessageArgs::WParamLParam:
      push(ScriptArg::Int(ScriptInt32(wParam)));
      push(ScriptArg::Int(ScriptInt32(static_cast<std::uintptr_t>(lParam))));
      break;
    case MessageArgs::Point:
      push(ScriptArg::Int(x));
      push(ScriptArg::Int(y));
      break;
    case MessageArgs::Mouse:
    case MessageArgs::Wheel:
      push(ScriptArg::Int(x));
      push(ScriptArg::Int(y));
      push(ScriptArg::Int(ScriptInt32(wParam)));
      push(ScriptArg::Bool(modifiers.ctrl));
      push(ScriptArg::Bool(modifiers.shift));
      push(ScriptArg::Bool(modifiers.alt));
      if (row->args == MessageArgs::Wheel) push(ScriptArg::OutBool(&passOn));
      break;
  }
  core.FireEvent(kEventKeyMessage, set, row->handler, row->signature, args.data(), count);
  return row->args == MessageArgs::Wheel && passOn != 0 ? 1 : 0;
}

void PassMessageToCore(IControlCore* core, UINT message, WPARAM wParam, LPARAM lParam) {
  if (core == nullptr) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyMessage, static_cast<int>(message));
  set->SetDWord(kSetKeyWParam, wParam);
  set->SetDWord(kSetKeyLParam, static_cast<DWORD_PTR>(lParam));
  core->FireMessageEvent(message, set.Get());
}

}  // namespace Orvic
