// What a control that joins children a layout declares inside it (the list view, the rich text
// view) shares: the children's events arrive through child notification as WM_NOTIFY, and the
// children are held by id and looked up at each use.
#pragma once

#include <cstdint>

#include "framework/cores/ControlMessage.h"
#include "orvic/IControl.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"

namespace Orvic {

// The control under a child's id, through the library or, without one, the control manager;
// null for id 0 or an id neither knows.
inline IControl* ChildControlById(Orvic::IUILib* library, IControlManager* manager, int id) {
  if (id == 0) return nullptr;
  if (library != nullptr) return library->GetControl(id);
  return manager != nullptr ? manager->GetControl(id) : nullptr;
}

// A child's event as child notification hands it on: WM_NOTIFY with the child's id (the low
// 32 bits of wParam) and the event set (not owned) in lParam.
struct ChildNotice {
  int childId = 0;
  IPropertySet* event = nullptr;

  // Read from a control message; false for every other message and for a notice without an
  // id or a set.
  static ChildNotice Read(const ControlMessage& message) {
    if (message.message != plat::WM_NOTIFY) return {};
    ChildNotice notice;
    notice.childId = static_cast<int>(static_cast<std::uint32_t>(message.wParam & 0xFFFFFFFFu));
    notice.event = reinterpret_cast<IPropertySet*>(message.lParam);
    return notice;
  }
  explicit operator bool() const { return childId != 0 && event != nullptr; }
};

}  // namespace Orvic
