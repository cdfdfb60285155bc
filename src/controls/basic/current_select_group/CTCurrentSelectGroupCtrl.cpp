#include "controls/basic/current_select_group/CTCurrentSelectGroupCtrl.h"

#include <vector>

#include "controls/basic/button/ButtonKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/ISelectionGroup.h"
#include "orvic/IUINodeTree.h"

namespace Orvic {

void CTCurrentSelectGroupCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr || set->HasInt(kPropChecked) == 0 || set->GetInt(kPropChecked, 0) != 1) return;
  if (set->HasDWord(kSetKeySelectedChildId) == 0) return;
  const auto childId = static_cast<int>(set->GetDWord(kSetKeySelectedChildId, 0) & 0xFFFFFFFFu);
  if (childId != 0) ShowOnly(childId);
}

void CTCurrentSelectGroupCtrl::ShowOnly(int childId) {
  IControlManager* manager = ControlManager();
  if (manager == nullptr || NodeTree() == nullptr) return;
  RECT own{};
  GetRect(&own, 0);
  const RECT area{0, 0, own.right - own.left, own.bottom - own.top};
  // A child's handlers (its OnShow and OnHide, its children's, what its new place sets off) may
  // end the group with its page and restore another, whose ids start again at 1: the children
  // are taken by their registrations before the first of them hears anything, and the walk
  // stops once the group ended.
  std::vector<ControlRef> children;
  for (int node = NodeTree()->GetFirstChildNode(GetControlID()); node != -1; node = NodeTree()->GetNextSiblingNode(node))
    children.emplace_back(manager, node);
  for (const ControlRef& child : children) {
    if (Ended()) return;
    IControl* control = child.Ended() ? nullptr : manager->GetControl(child.Id());
    if (control == nullptr) continue;
    control->SetRect(&area);
    if (Ended()) return;
    if (!child.Ended()) control->Show(child.Id() == childId ? 1 : 0);
  }
}

}  // namespace Orvic
