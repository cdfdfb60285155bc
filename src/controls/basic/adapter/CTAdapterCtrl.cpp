#include "controls/basic/adapter/CTAdapterCtrl.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/SeparatedText.h"
#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "orvic/IControlManager.h"
#include "orvic/IPropertySet.h"
#include "orvic/ISelectionGroup.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"

namespace Orvic {
namespace {

// The selected child's id of a signal set (kept unsigned; an integer is taken as well).
int SelectedChildOf(IPropertySet* set) {
  if (set->HasDWord(kSetKeySelectedChildId) != 0)
    return static_cast<int>(set->GetDWord(kSetKeySelectedChildId, 0) & 0xFFFFFFFFu);
  return set->GetInt(kSetKeySelectedChildId, 0);
}

}  // namespace

BOOL CTAdapterCtrl::HandleControlMessage(IPropertySet* message) {
  m_restoreBinder.RegisterOnCreate(message, UILib());
  return 0;
}

void CTAdapterCtrl::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  for (auto [key, text] : {std::pair<std::uint32_t, std::wstring*>{kPropAdapter, &m_strAdapter}, {kPropSourceItem, &m_strSource}}) {
    const wchar_t* given = set->HasString(key) != 0 ? set->GetStringPtr(key) : nullptr;
    if (given == nullptr) continue;
    *text = std::wstring_view(given).substr(0, kAdapterTextChars);
  }
}

void CTAdapterCtrl::Link() {
  // Held while it hides the values: a value's handler may end it with its page.
  const ComponentCallGuard guard(this);
  if (!guard.Entered() || ControlManager() == nullptr || NodeTree() == nullptr) return;
  const int parentId = NodeTree()->GetParentNode(GetControlID());
  BuildMapping(parentId);
  if (!m_strSource.empty()) {
    m_nSourceId = ControlManager()->FindControlByName(m_strSource.c_str(), parentId);
    if (m_nSourceId != 0 && UILib() != nullptr)
      UILib()->AddControlEventListener(m_nSourceId, kEventKeySignaled, &m_sourceListener);
  }
  // The binder takes the hook out when this returns.
  if (UILib() == nullptr) return;
  // A value's OnHide handlers may end the adapter with its page and restore another, whose ids
  // start again at 1: the values are taken by their registrations before the first of them hears
  // anything, and the walk stops once the adapter ended.
  std::vector<ControlRef> values;
  for (const auto& [source, target] : m_mapping) values.emplace_back(ControlManager(), target.second);
  for (const ControlRef& value : values) {
    if (Ended()) return;
    if (IControl* control = value.Ended() ? nullptr : UILib()->GetControl(value.Id())) control->Show(0);
  }
}

void CTAdapterCtrl::BuildMapping(int parentId) {
  const std::wstring text = std::move(m_strAdapter);
  m_strAdapter.clear();
  for (std::wstring_view item : SplitAtSeparator(text, kAdapterItemSeparator, {.keepEmpty = true, .most = kAdapterMaxItems})) {
    if (item.empty()) continue;
    const std::vector<std::wstring_view> names =
        SplitAtSeparator(item, kAdapterPartSeparator, {.keepEmpty = true, .most = kAdapterMaxParts});
    if (names.size() != 3) continue;
    int ids[3] = {};
    bool found = true;
    for (std::size_t i = 0; i < 3 && found; ++i) {
      const std::wstring name(names[i]);
      ids[i] = ControlManager()->FindControlByName(name.c_str(), parentId);
      found = ids[i] != 0;
    }
    if (found) m_mapping[ids[0]] = {ids[1], ids[2]};
  }
}

void CTAdapterCtrl::Select(int sourceChildId) {
  const auto entry = m_mapping.find(sourceChildId);
  if (entry == m_mapping.end() || ControlManager() == nullptr || !m_updateSet) return;
  const auto [targetId, valueId] = entry->second;
  IControl* target = ControlManager()->GetControl(targetId);
  if (target == nullptr) return;
  m_updateSet->Clear();
  m_updateSet->SetInt(kPropChecked, 1);
  m_updateSet->SetDWord(kSetKeySelectedChildId, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(valueId)));
  BeginUpdate();
  target->SetProperty(m_updateSet.Get());
  EndUpdate();
}

void CTAdapterCtrl::SourceListener::OnEvent(int, std::uint32_t, IPropertySet* set) {
  if (set == nullptr || m_owner.ControlManager() == nullptr) return;
  if (static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeySignaled) return;
  // Held while the target selects: the target's handlers may end the adapter with its page.
  const ComponentCallGuard guard(&m_owner);
  if (guard.Entered()) m_owner.Select(SelectedChildOf(set));
}

void CTAdapterCtrl::Destroy() {
  Orvic::IUILib* library = UILib();
  ControlCoreVariant::Destroy();
  Unlink(library);
}

void CTAdapterCtrl::Uninit() {
  Destroy();
  TControlImpl::Uninit();
}

void CTAdapterCtrl::Unlink(Orvic::IUILib* library) {
  m_restoreBinder.Remove();
  if (m_nSourceId != 0 && library != nullptr)
    library->RemoveControlEventListener(m_nSourceId, kEventKeySignaled, &m_sourceListener);
  m_nSourceId = 0;
}

}  // namespace Orvic
