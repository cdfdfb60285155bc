// FireTwoValueEvent: the event a core fires with two integer values (a row and its data, a
// width and a height, a column and a row): a fresh set holding the event key and both values
// under their keys, and the script handler called as (object, control id, first, second).
#pragma once

#include <cstdint>
#include <iterator>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/SharedServices.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

// Nothing is fired when no set can be made.
template <class TCore>
void FireTwoValueEvent(TCore& core, std::uint32_t eventKey, int handler, std::uint32_t firstKey, int first,
                       std::uint32_t secondKey, int second) {
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  set->SetInt(firstKey, first);
  set->SetInt(secondKey, second);
  const ScriptArg args[] = {ScriptArg::Obj(core.GetScriptObject()), ScriptArg::Int(core.GetControlID()),
                            ScriptArg::Int(first), ScriptArg::Int(second)};
  core.FireEvent(eventKey, set.Get(), handler, L"oiii", args, std::size(args));
}

}  // namespace Orvic
