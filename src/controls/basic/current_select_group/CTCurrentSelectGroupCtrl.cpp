#include "controls/basic/current_select_group/CTCurrentSelectGroupCtrl.h"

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
  if (ControlManager() == nullptr || NodeTree() == nullptr) return;
  RECT own{};
  GetRect(&own, 0);
  const RECT area{0, 0, own.right - own.left, own.bottom - own.top};
  for (int node = NodeTree()->GetFirstChildNode(GetControlID()); node != -1;
       node = NodeTree()->GetNextSiblingNode(node)) {
    IControl* child = ControlManager()->GetControl(node);
    if (child == nullptr) continue;
    child->SetRect(&area);
    child->Show(node == childId ? 1 : 0);
  }
}

}  // namespace Orvic
