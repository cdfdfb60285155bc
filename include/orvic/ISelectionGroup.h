// The exclusive selection group (component 347): at most one of its member controls is checked.
// Members are checkable controls that fire the signaled event (key 0x300203, "OnSignaled") with
// the selected child's id under kSetKeySelectedChildId when they become checked; a group that
// is given a set with "Checked" (0x100202) = 1 and kSetKeySelectedChildId = a member's id
// selects that member.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"

constexpr std::uint32_t kSelectionGroupCtrlId = 347;

// The selected child's control id (unsigned) in the signaled event's set and in a selecting set.
constexpr std::uint32_t kSetKeySelectedChildId = 0x100215;

struct ISelectionGroup : IControl {
  // 65. Position of the selected control among the members; -1 when nothing is selected or
  //     the selected control is no member.
  virtual int GetSelectedIndex() = 0;
  // 66. Selects the member at index (-1 unchecks the selection); the index selected before.
  virtual int SelectIndex(int index) = 0;
  // 67. The selected control's id; 0 when none.
  virtual int GetSelectedId() = 0;
  // 68. Selects the member with the id; the id selected before (nothing changes for a control
  //     that is no member).
  virtual int SelectId(int controlId) = 0;

 protected:
  ~ISelectionGroup() = default;
};
