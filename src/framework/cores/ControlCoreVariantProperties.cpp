// ControlCoreVariant: the anchor and layout steps of the variant reading chain. Before
// Create their values wait in the pending set; ApplyCommonProperties hands them on afterwards.
#include <cwchar>
#include <iterator>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/PercentLayoutKeys.h"
#include "framework/cores/PropertyKeyCopy.h"
#include "framework/cores/ControlCoreVariant.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace Orvic {

namespace {


// A text value taken out of the set, cut to capacity - 1 characters; false when absent.
template <int N>
bool TakeText(IPropertySet* set, std::uint32_t key, wchar_t (&text)[N]) {
  // A key that is present but yields a null pointer still counts as taken: the caller gets true
  // and an empty text.
  if (set->HasString(key) == 0) return false;
  text[0] = L'\0';
  if (const wchar_t* whole = set->GetStringPtr(key)) std::wcsncpy(text, whole, N - 1);
  // wcsncpy writes no terminator when the source fills all N - 1 characters, so the last slot is
  // closed here.
  text[N - 1] = L'\0';
  set->RemoveString(key);
  return true;
}

}  // namespace

void ControlCoreVariant::CopyAnyToPending(IPropertySet* set, const std::uint32_t* keys, std::size_t count) {
  CopyPropertyKeys(set, PendingSet(), keys, count, kCopyIntValues | kCopyStringValues);
}

void ControlCoreVariant::ReadAnchors(IPropertySet* set) {
  // Id 0 means the control is not created yet, so there is no id to hand the managers and the
  // values are parked instead.
  if (GetControlID() == 0) {
    CopyAnyToPending(set, kAnchorKeys, std::size(kAnchorKeys));
    return;
  }
  if (AnchorLayout() == nullptr) return;
  // Unlike the texts below, this value is read without being removed from the set.
  if (set->HasInt(kPropAnchorRoot) != 0) AnchorLayout()->SetAnchorRoot(set->GetInt(kPropAnchorRoot, 1));
  wchar_t text[kPathTextSize] = {};
  if (TakeText(set, kPropAnchorBind, text)) AnchorLayout()->SetAnchorBind(GetControlID(), text);
  // Key and anchor point are paired by index: i = 2 reads kPropFirstAnchor + 2 and sets
  // kAnchorPoints[2], so the keys must stay consecutive and in the table's order.
  for (int i = 0; i < kAnchorKeyCount; ++i) {
    if (TakeText(set, kPropFirstAnchor + static_cast<std::uint32_t>(i), text))
      AnchorLayout()->SetAnchorText(GetControlID(), kAnchorPoints[i], text);
  }
  if (TakeText(set, kPropWidgetSize, text)) AnchorLayout()->SetWidgetSizeText(GetControlID(), text);
}

void ControlCoreVariant::ReadLayout(IPropertySet* set) {
  if (GetControlID() == 0) {
    CopyAnyToPending(set, kLayoutKeys, std::size(kLayoutKeys));
    return;
  }
  IPercentLayoutManager* layout = PercentLayout();
  if (layout == nullptr) return;
  const int id = GetControlID();
  Orvic::ApplyPercentLayoutKeys(layout, id, GetParentId(), set);
  wchar_t text[kLongTextSize] = {};
  if (TakeText(set, kPropInnerMargins, text)) {
    // Zeroed first because ParseRectText leaves missing numbers unchanged: "4,8" gives left 4, top
    // 8, right 0, bottom 0.
    RECT margins{};
    ParseRectText(text, &margins);
    layout->SetInnerMargins(id, margins.left, margins.top, margins.right, margins.bottom);
  }
  if (TakeText(set, kPropOuterMargins, text)) {
    // A fresh rectangle keeps inner margins from filling numbers missing here.
    RECT margins{};
    ParseRectText(text, &margins);
    layout->SetOuterMargins(id, margins.left, margins.top, margins.right, margins.bottom);
  }
}

}  // namespace Orvic
