// The steps every event-firing core shares: calling the script function bound to an event,
// translating a window message into its common event (the table of messages, their handler
// indexes, signatures and arguments) and handing a message on to another core's translation.
// The cores keep their own sound, hook and listener steps around these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/IControlCore.h"
#include "orvic/SharedServices.h"
#include "orvic/WinTypes.h"

struct IPropertySet;

namespace Orvic {

// The Ctrl, Shift and Alt keys as the platform holds them now (either key of each pair).
struct ModifierKeys {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};
ModifierKeys ReadModifierKeys();

// Calls the script function that core binds to handler (GetScriptFunction into a buffer of
// kScriptNameSize characters) with the signature and arguments; nothing without a script host,
// a signature or a bound name. Results after ">" are written through the argument pointers.
void CallEventScript(IControlCore& core, int handler, const wchar_t* signature, const ScriptArg* args,
                     std::size_t count);

// The script handler of a message's common event; kHandlerNone for a message without one.
int MessageEventHandler(UINT message);
// Marks the message set with the message event key (0x300010) and fires the message's common
// event through core.FireEvent with the object record and the control id first; a message
// outside the table fires with handler -1 (hooks and listeners only). TRUE when the message is
// a wheel message whose script asked to pass it on. Nothing (FALSE) for a null set.
BOOL FireCommonMessageEvent(IControlCore& core, const ScriptObjectArg* object, int controlId, UINT message,
                            IPropertySet* set);

// Hands a message to another core's translation in a new message set (0 message, 1 wParam,
// 2 lParam), freed afterwards; nothing for a null core.
void PassMessageToCore(IControlCore* core, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Orvic
