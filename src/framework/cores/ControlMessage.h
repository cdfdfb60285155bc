// A control message as its core reads it. The control manager hands a core a property set
// (the contract of IControlCore::HandleControlMessage); this is that set read once into typed
// fields, so no core unpacks the set or the packed mouse point itself.
#pragma once

#include <cstdint>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IPropertySet.h"
#include "orvic/WinTypes.h"
#include "platform/WindowConstants.h"

namespace Orvic {

struct ControlMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // The client point a mouse message packs into lParam (signed 16-bit halves).
  POINT point{};
  // The button and modifier flags (MK_*) a mouse message carries in the low word of wParam;
  // 0 for every other message.
  WPARAM keys = 0;
  // The set the manager handed over; a handler answers through SetResult. Not owned.
  IPropertySet* set = nullptr;

  // Reads a message set; an empty message (number 0) for a null set.
  static ControlMessage Read(IPropertySet* set) {
    ControlMessage read;
    read.set = set;
    if (set == nullptr) return read;
    read.message = static_cast<UINT>(set->GetInt(kSetKeyMessage, 0));
    read.wParam = static_cast<WPARAM>(set->GetDWord(kSetKeyWParam, 0));
    read.lParam = static_cast<LPARAM>(set->GetDWord(kSetKeyLParam, 0));
    read.point = {plat::GET_X_LPARAM(read.lParam), plat::GET_Y_LPARAM(read.lParam)};
    if (read.message >= plat::WM_MOUSEFIRST && read.message <= plat::WM_MOUSELAST) read.keys = LOWORD(read.wParam);
    return read;
  }

  // Fills a message set the way Read reads it, with the result so far.
  static void Write(IPropertySet* set, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result) {
    set->SetInt(kSetKeyMessage, static_cast<int>(message));
    set->SetDWord(kSetKeyWParam, static_cast<DWORD_PTR>(wParam));
    set->SetDWord(kSetKeyLParam, static_cast<DWORD_PTR>(lParam));
    set->SetDWord(kSetKeyResult, static_cast<DWORD_PTR>(result));
  }

  // The message's result, which the manager returns to whoever dispatched it.
  void SetResult(LRESULT result) const {
    if (set != nullptr) set->SetDWord(kSetKeyResult, static_cast<DWORD_PTR>(result));
  }
};

}  // namespace Orvic
