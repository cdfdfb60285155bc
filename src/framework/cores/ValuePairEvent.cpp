/*
 * Puts a pair of ints into a fresh property set for listeners and passes the same pair as script
 * arguments, so both sides see equal numbers.
 */
#include "framework/cores/ValuePairEvent.h"

#include <iterator>

#include "framework/cores/ControlCoreBase.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/IScrollContent.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

bool FireValuePairEvent(ControlCoreBase& core, std::uint32_t eventKey, int handler, std::uint32_t firstKey, int first,
                        std::uint32_t secondKey, int second, std::uint32_t flagKey) {
  CPropertySetHolder set;
  // A missing set skips the firing but does not count as an ended control, so the caller carries
  // on.
  if (!set) return !core.Ended();
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  set->SetInt(firstKey, first);
  set->SetInt(secondKey, second);
  if (flagKey != 0) set->SetInt(flagKey, 1);
  const ScriptArg args[] = {ScriptArg::Obj(core.GetScriptObject()), ScriptArg::Int(core.GetControlID()),
                            ScriptArg::Int(first), ScriptArg::Int(second)};
  core.FireEvent(eventKey, set.Get(), handler, L"oiii", args, std::size(args));
  // Asked only after the firing, because a handler may end the control during it.
  return !core.Ended();
}

bool FireContentOffsetEvent(ControlCoreBase& core, int x, int y) {
  return FireValuePairEvent(core, kEventKeyContentOffsetChanged, kHandlerContentOffsetChanged, kSetKeyContentOffsetX, x,
                     kSetKeyContentOffsetY, y);
}

}  // namespace Orvic
