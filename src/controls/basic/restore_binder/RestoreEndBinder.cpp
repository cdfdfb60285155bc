#include "controls/basic/restore_binder/RestoreEndBinder.h"

#include <cstdint>

#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControl.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "platform/WindowConstants.h"

namespace Orvic {

BOOL RestoreEndBinder::Register(Orvic::IUILib* library) {
  if (m_pLibrary != nullptr) return 1;
  if (library == nullptr || library->AddHook(kLibraryHookId, this) == 0) return 0;
  m_pLibrary = library;
  return 1;
}

void RestoreEndBinder::RegisterOnCreate(IPropertySet* message, Orvic::IUILib* library) {
  if (ControlMessage::Read(message).message == plat::WM_CREATE) Register(library);
}

void RestoreEndBinder::Remove() {
  Orvic::IUILib* library = m_pLibrary;
  m_pLibrary = nullptr;
  if (library != nullptr) library->RemoveHook(kLibraryHookId, this);
}

void RestoreEndBinder::OnEvent(int controlId, IPropertySet* set) {
  if (controlId != kLibraryHookId || set == nullptr || m_pLibrary == nullptr) return;
  const bool binds = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) == kEventKeyRestoreEnd &&
                     (m_roots == Roots::Any ||
                      (m_pOwner != nullptr && set->GetInt(kSetKeyRestoredRoot, 0) == m_pOwner->GetTopLevelId()));
  if (!binds) {
    if (m_other) m_other(controlId, set);
    return;
  }
  // Removed before the binding step, which runs from a copy: a step that releases the control
  // (and the binder with it) finds nothing left to undo and nothing of the binder in use.
  Remove();
  const std::function<void()> bind = m_bind;
  if (bind) bind();
}

}  // namespace Orvic
