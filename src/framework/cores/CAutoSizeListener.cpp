/*
 * Turns control events into child-change calls on the target. Position changes pass only while
 * m_bReady is set; a restore end passes only when it arrives under the library hook id and names
 * the owner's top-level control.
 */
#include "framework/cores/CAutoSizeListener.h"

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControl.h"
#include "orvic/IPropertySet.h"

namespace Orvic {

CAutoSizeListener::CAutoSizeListener(IChildChangeListener* target, IControl* owner)
    : m_pTarget(target), m_pOwner(owner) {}

CAutoSizeListener::~CAutoSizeListener() = default;

int CAutoSizeListener::IsAlive() { return 1; }

void CAutoSizeListener::OnEvent(int controlId, IPropertySet* set) {
  if (set == nullptr) return;
  const auto eventKey = static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0));
  if (eventKey == Orvic::kEventKeyPosChanged) {
    if (m_bReady != 0 && m_pTarget != nullptr) m_pTarget->OnChildChanged(controlId);
    return;
  }
  if (eventKey != Orvic::kEventKeyRestoreEnd || controlId != Orvic::kLibraryHookId || m_pOwner == nullptr) return;
  // A notice that names no root cannot be this layout's: no control has id 0.
  if (set->HasInt(Orvic::kSetKeyRestoredRoot) == 0) return;
  if (set->GetInt(Orvic::kSetKeyRestoredRoot, 0) != m_pOwner->GetTopLevelId()) return;
  if (m_pTarget != nullptr) m_pTarget->OnChildChanged(Orvic::kLibraryHookId);
  // Set after the call above, so position changes that arrive while the target is handling the
  // restore end are still dropped.
  m_bReady = 1;
}

}  // namespace Orvic
