// CTDialogCore: following another control (MoveWith). The dialog keeps its screen offset from
// the followed control and moves, shows and hides with it; it hears the control through the
// control manager's observers.
#include <cwchar>

#include "controls/basic/dialog/CTDialogCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"

namespace {
// The longest control name MoveWith takes, terminator included.
constexpr int kMoveWithChars = 260;
}  // namespace

void CTDialogCore::ApplyMoveWith(IPropertySet* set) {
  IControlManager* manager = ControlManager();
  if (set->HasString(kPropDialogMoveWith) == 0 || manager == nullptr) return;
  wchar_t name[kMoveWithChars] = {};
  set->GetString(kPropDialogMoveWith, name, kMoveWithChars, 0);
  m_nMoveWithId = name[0] != L'\0' ? manager->FindControl(name) : 0;
  // Two dialogs never follow each other: the second one applied does not follow.
  if (m_nMoveWithId != 0) {
    auto* other = dynamic_cast<CTDialogCore*>(manager->GetControlCore(m_nMoveWithId));
    if (other != nullptr && GetControlID() != 0 && other->GetMoveWithId() == GetControlID()) m_nMoveWithId = 0;
    if (m_nMoveWithId == GetControlID()) m_nMoveWithId = 0;
  }
  if (m_nMoveWithId != 0) {
    if (!m_bFollowRegistered) m_bFollowRegistered = manager->AddEventObserver(&m_followListener) != 0;
    TakeFollowOffset();
  } else {
    StopFollowing();
  }
}

void CTDialogCore::StopFollowing() {
  if (m_bFollowRegistered && ControlManager() != nullptr) ControlManager()->RemoveEventObserver(&m_followListener);
  m_bFollowRegistered = false;
}

void CTDialogCore::TakeFollowOffset() {
  if (m_nMoveWithId == 0 || GetControlID() == 0 || ControlManager() == nullptr) return;
  IControl* followed = ControlManager()->GetControl(m_nMoveWithId);
  if (followed == nullptr) return;
  RECT own{};
  RECT other{};
  GetRect(&own, 1);
  followed->GetRect(&other, 1);
  m_followOffset = POINT{own.left - other.left, own.top - other.top};
  m_bFollowOffsetTaken = true;
}

// New origin = the followed control's screen origin + the offset, in the parent's coordinates.
void CTDialogCore::MoveToFollowed() {
  if (m_nMoveWithId == 0 || !m_bFollowOffsetTaken || GetControlID() == 0 || ControlManager() == nullptr) return;
  IControl* followed = ControlManager()->GetControl(m_nMoveWithId);
  if (followed == nullptr) return;
  RECT other{};
  followed->GetRect(&other, 1);
  RECT own{};
  RECT ownScreen{};
  GetRect(&own, 0);
  GetRect(&ownScreen, 1);
  // The parent's screen origin is the difference between the two forms of the own rectangle.
  const LONG x = other.left + m_followOffset.x - (ownScreen.left - own.left);
  const LONG y = other.top + m_followOffset.y - (ownScreen.top - own.top);
  ApplyRect(RECT{x, y, x + (own.right - own.left), y + (own.bottom - own.top)});
}

void CTDialogCore::OnFollowedEvent(int controlId, IPropertySet* set) {
  if (controlId != m_nMoveWithId || m_nMoveWithId == 0 || set == nullptr || Owner() == nullptr) return;
  const auto key = static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0));
  if (key == Orvic::kEventKeyPosChanged) {
    MoveToFollowed();
  } else if (key == Orvic::kEventKeyShow) {
    MoveToFollowed();
    Owner()->Show(TRUE);
  } else if (key == Orvic::kEventKeyHide) {
    Owner()->Show(FALSE);
  }
}
