// CTDialogCore: following another control (MoveWith), and the saved positions of "reserve"
// dialogs. The dialog keeps its screen offset from the followed control and moves, shows and
// hides with it; it hears the control through the control manager's observers.
#include <cstdint>
#include <cwchar>

#include "controls/basic/dialog/CTDialogCore.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/FactoryClient.h"

namespace Orvic {

namespace {
// The longest control name MoveWith takes, terminator included.
constexpr int kMoveWithChars = 260;
// Paths and full names stay below this many characters, terminator included.
constexpr int kDialogPathChars = MAX_PATH;
// Where "reserve" dialogs keep their rectangles: a file in the layout root, one section per
// dialog (its full name), one key.
constexpr const wchar_t* kDialogPosFileName = L"dialogpos.ini";
constexpr const wchar_t* kDialogPosKey = L"pos";
// Position flags that raise a window without moving, sizing or activating it.
constexpr UINT kFollowRaiseFlags = plat::SWP_NOSIZE | plat::SWP_NOMOVE | plat::SWP_NOACTIVATE;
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

void CTDialogCore::MoveToFollowed() {
  if (m_nMoveWithId == 0 || !m_bFollowOffsetTaken || GetControlID() == 0 || ControlManager() == nullptr) return;
  IControl* followed = ControlManager()->GetControl(m_nMoveWithId);
  if (followed == nullptr) return;
  RECT other{};
  followed->GetRect(&other, 1);
  MoveToFollowedOrigin(POINT{other.left, other.top});
}

// New origin = the followed control's screen origin + the offset, in the parent's coordinates.
void CTDialogCore::MoveToFollowedOrigin(POINT followedOrigin) {
  if (m_nMoveWithId == 0 || !m_bFollowOffsetTaken || GetControlID() == 0) return;
  const POINT other = followedOrigin;
  RECT own{};
  RECT ownScreen{};
  GetRect(&own, 0);
  GetRect(&ownScreen, 1);
  // The parent's screen origin is the difference between the two forms of the own rectangle.
  const LONG x = other.x + m_followOffset.x - (ownScreen.left - own.left);
  const LONG y = other.y + m_followOffset.y - (ownScreen.top - own.top);
  ApplyRect(RECT{x, y, x + (own.right - own.left), y + (own.bottom - own.top)});
}

void CTDialogCore::OnFollowedEvent(int controlId, IPropertySet* set) {
  if (controlId != m_nMoveWithId || m_nMoveWithId == 0 || set == nullptr || Owner() == nullptr) return;
  const auto key = static_cast<std::uint32_t>(set->GetInt(Orvic::kSetKeyEventKey, 0));
  if (key == Orvic::kEventKeyMessage) {
    const auto message = static_cast<UINT>(set->GetInt(Orvic::kSetKeyMessage, 0));
    if (message == plat::WM_WINDOWPOSCHANGED) {
      OnFollowedWindowPosChanged();
    } else if (message == plat::WM_MOVING) {
      BOOL fullDrag = FALSE;
      plat::SystemParametersInfoW(plat::SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
      const auto* dragged = reinterpret_cast<const RECT*>(set->GetDWord(Orvic::kSetKeyLParam, 0));
      if (fullDrag != 0 && dragged != nullptr) MoveToFollowedOrigin(POINT{dragged->left, dragged->top});
    }
  } else if (key == Orvic::kEventKeyPosChanged) {
    MoveToFollowed();
  } else if (key == Orvic::kEventKeyShow) {
    MoveToFollowed();
    Owner()->Show(TRUE);
  } else if (key == Orvic::kEventKeyHide) {
    Owner()->Show(FALSE);
  }
}

// The followed window was minimised, restored or moved in the z-order: the dialog's window
// hides and shows with it and stays right above it.
void CTDialogCore::OnFollowedWindowPosChanged() {
  HWND own = OwnWindow();
  HWND followed = ControlManager() != nullptr ? ControlManager()->GetControlWindow(m_nMoveWithId) : nullptr;
  if (own == nullptr || followed == nullptr || plat::GetParent(own) == followed) return;
  plat::WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (plat::GetWindowPlacement(followed, &placement) == 0) return;
  const UINT command = placement.showCmd;
  if (command == plat::SW_SHOWMINIMIZED || command == plat::SW_MINIMIZE) {
    Owner()->Show(FALSE);
    m_nFollowShowState = kDialogStateMinimized;
  } else if (command == plat::SW_SHOWNORMAL) {
    // Only a dialog that went with its window comes back with it; one hidden on its own stays.
    if (m_nFollowShowState == kDialogStateMinimized) {
      m_nFollowShowState = kDialogStateInitial;
      Owner()->Show(TRUE);
    }
  } else if (command == plat::SW_RESTORE) {
    m_nFollowShowState = kDialogStateInitial;
    Owner()->Show(TRUE);
  }
  if (plat::IsWindow(own) != 0 && plat::GetWindow(own, plat::GW_HWNDNEXT) != followed)
    plat::SetWindowPos(own, plat::HWND_TOP, 0, 0, 0, 0, kFollowRaiseFlags);
}

// The dialog's window moved in the z-order: the followed window goes right below it.
void CTDialogCore::OnOwnWindowPosChanged() {
  if (m_nMoveWithId == 0 || ControlManager() == nullptr) return;
  HWND own = OwnWindow();
  HWND followed = ControlManager()->GetControlWindow(m_nMoveWithId);
  if (own == nullptr || followed == nullptr || plat::GetWindow(own, plat::GW_HWNDNEXT) == followed) return;
  plat::SetWindowPos(followed, own, 0, 0, 0, 0, kFollowRaiseFlags);
}

// ---------------------------------------------------------------------------------------
// Saved positions
// ---------------------------------------------------------------------------------------

// The layout root's "dialogpos.ini"; false without a layout root or for a path too long.
bool CTDialogCore::PositionFilePath(WideText& path) {
  TOrvicPtr<IUIConfig> config;
  wchar_t root[kDialogPathChars] = {};
  if (!config || config->GetLayoutRootPath(root, kDialogPathChars) == 0 || root[0] == L'\0') return false;
  path = root;
  path += kDialogPosFileName;
  return path.size() < static_cast<std::size_t>(kDialogPathChars);
}

// The dialog's full name; false when it has none or it does not fit in 260 characters. A
// dialog the control manager no longer knows (the layout is being emptied) answers the name
// it last had.
bool CTDialogCore::PositionSection(WideText& section) {
  if (GetControlID() == 0) return false;
  wchar_t name[kDialogPathChars] = {};
  if (ControlManager() != nullptr && ControlManager()->GetControlFullName(GetControlID(), name, kDialogPathChars) != 0 &&
      name[0] != L'\0')
    m_strPositionSection = name;
  section = m_strPositionSection;
  return !section.empty();
}

// A windowless dialog that is maximised or minimised keeps the rectangle a restore would give
// it back: the full parent or a caption strip stored as its place would become its normal size
// in the next run, where a double click could no longer bring its own size back.
RECT CTDialogCore::PlaceToKeep() {
  if (m_bWindowed == 0 && m_nShowState == kDialogStateMaximized) return m_normalRect;
  if (m_bWindowed == 0 && m_nShowState == kDialogStateMinimized)
    return m_nPrevShowState == kDialogStateMaximized ? m_normalRect : m_restoreRect;
  return CurrentRect();
}

void CTDialogCore::SavePosition() {
  if (m_nInitPosition != kDialogInitReserve) return;
  WideText path;
  WideText section;
  if (!PositionSection(section) || !PositionFilePath(path)) return;
  const RECT rect = PlaceToKeep();
  const std::int32_t stored[4] = {rect.left, rect.top, rect.right, rect.bottom};
  plat::WritePrivateProfileStructW(section.c_str(), kDialogPosKey, stored, sizeof stored, path.c_str());
}

// A saved entry that reads back whole gives the dialog its rectangle; any other keeps the
// layout's.
void CTDialogCore::LoadSavedPosition() {
  WideText path;
  WideText section;
  if (!PositionSection(section) || !PositionFilePath(path)) return;
  std::int32_t stored[4] = {};
  if (plat::GetPrivateProfileStructW(section.c_str(), kDialogPosKey, stored, sizeof stored, path.c_str()) == 0) return;
  ApplyRect(RECT{stored[0], stored[1], stored[2], stored[3]});
}

}  // namespace Orvic
