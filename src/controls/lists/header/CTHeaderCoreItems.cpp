// The header's items: the item operations, applying a description, the hit regions and the
// shifting of items and of the trailing element.
#include <algorithm>
#include <cwchar>
#include <string>

#include "controls/basic/BasicControlKeys.h"
#include "controls/lists/header/CTHeaderCore.h"
#include "controls/lists/header/HeaderTexts.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ILabel.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "platform/User.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// The "LabelType" text of a label type; null for a type outside the three.
const wchar_t* HeaderLabelTypeText(int type) {
  switch (type) {
    case kLabelIconText:
      return L"ICONTEXT";
    case kLabelIconOnly:
      return L"ICON";
    case kLabelTextOnly:
      return L"TEXT";
    default:
      // ApplyLabelSettings then leaves out the type, and the label keeps the one it has.
      return nullptr;
  }
}

// The label name of an item: the header's name, shortened so that the suffix and the id always
// fit into the name's capacity (the id keeps the names apart).
std::wstring HeaderLabelName(const wchar_t* headerName, int itemId) {
  // One character of the capacity is kept for the terminator. Were the capacity 32 and the suffix
  // with its id 8 characters long, 23 would remain for the header's name. The room is unsigned, so
  // the suffix must be shorter than the capacity.
  const std::wstring suffix = std::wstring(kHeaderLabelSuffix) + std::to_wstring(itemId);
  std::wstring name(headerName);
  const std::size_t room = static_cast<std::size_t>(kHeaderLabelNameChars - 1) - suffix.size();
  if (name.size() > room) name.resize(room);
  return name + suffix;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// IHeader
// ---------------------------------------------------------------------------------------

BOOL CTHeaderCore::SetItem(HeaderItemInfo* info, int index) {
  if (info == nullptr || index < 0 || index >= GetItemCount()) return 0;
  HeaderItem* item = m_Items[static_cast<std::size_t>(index)].get();
  // The left edge stays, since only the width can change here. ApplyItem writes the adjusted
  // widths and the label type back into the caller's description. The result is 1 even when a
  // handler ended the header meanwhile, so a caller that goes on must test for that itself.
  ApplyItem(item, info, index, item->left);
  return 1;
}

// The new item takes the left edge of the item it pushes to the right, or the end of the row when
// it is appended: a last item at 100 with width 80 and a divider of 4 puts it at 184.
int CTHeaderCore::InsertItem(HeaderItemInfo* info, int index) {
  // Without a description the item would have no label and no elements.
  if (info == nullptr || index < 0 || index > GetItemCount()) return -1;
  int left = 0;
  if (index < GetItemCount()) {
    left = m_Items[static_cast<std::size_t>(index)]->left;
  } else if (!m_Items.empty()) {
    const HeaderItem& last = *m_Items.back();
    left = ClampToLayout(static_cast<long long>(last.left) + last.Width() + last.DividerWidth());
  }
  auto item = std::make_unique<HeaderItem>();
  HeaderItem* made = item.get();
  // The item joins the row before it is set up, because the region and shifting steps work by
  // position. The pointer made stays valid when the vector grows, since the vector holds only the
  // owning pointers.
  m_Items.insert(m_Items.begin() + index, std::move(item));
  if (!ApplyItem(made, info, index, left)) return -1;
  // This is the id that ApplyItem gave the new item, not its index.
  return m_nNextItemId - 1;
}

BOOL CTHeaderCore::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return 0;
  // The item is held outside the row until its elements and regions are gone, because both point
  // into it. It is freed only by the reset below.
  std::unique_ptr<HeaderItem> item = std::move(m_Items[static_cast<std::size_t>(index)]);
  // The distance is taken while the elements still exist to be measured: a width of 80 and a
  // divider of 4 move the following items by -84.
  const int shift = -(item->Width() + item->DividerWidth());
  RemoveElement(item->background);
  RemoveElement(item->divider);
  if (item->labelId != 0 && UILib() != nullptr) UILib()->DestroyControl(item->labelId);
  if (m_pRegions) {
    if (item->bodyRegion != kNoRegion) m_pRegions->RemoveRegion(item->bodyRegion);
    if (item->dividerRegion != kNoRegion) m_pRegions->RemoveRegion(item->dividerRegion);
  }
  m_Items.erase(m_Items.begin() + index);
  item.reset();
  // After the erase, the former next item stands at index. The call also moves the trailing
  // element when no item follows.
  ShiftItems(index, shift);
  // The neighbours' regions close the gap: the new first item's body starts at its left edge and
  // the divider before the gap reaches into its new neighbour only.
  UpdateItemRegions(index - 1);
  // When the first or last item was deleted, one of these two indices lies outside the row, and
  // the call returns without doing anything.
  UpdateItemRegions(index);
  InvalidateElements();
  FireContentResize();
  return 1;
}

int CTHeaderCore::GetItemId(int index) {
  return index >= 0 && index < GetItemCount() ? m_Items[static_cast<std::size_t>(index)]->id : -1;
}

// Ids come from a counter that only grows, so two items never share one and the id of a deleted
// item is not given out again.
int CTHeaderCore::FindItem(int id) {
  for (std::size_t i = 0; i < m_Items.size(); ++i)
    if (m_Items[i]->id == id) return static_cast<int>(i);
  return -1;
}

int CTHeaderCore::GetItemWidth(int index) {
  return index >= 0 && index < GetItemCount() ? m_Items[static_cast<std::size_t>(index)]->Width() : -1;
}

// This is the left edge of the label, not of the item. Scrolling can move items left of 0, so a
// negative result can also be a real place.
int CTHeaderCore::GetItemPos(int index) {
  return index >= 0 && index < GetItemCount() ? m_Items[static_cast<std::size_t>(index)]->left + m_nItemMargin : -1;
}

int CTHeaderCore::SetScrollOffset(int offset) {
  if (m_Items.empty()) return 0;
  const HeaderItem& last = *m_Items.back();
  const int labelRight = last.left + last.Width() - m_nItemMargin;
  // Item places already include the scrolling, so the current offset is added back to get the full
  // content width. With the last item at 300, width 100, margin 5, divider 4, offset 50 and a
  // header of 200, the limit is 395 + 50 + 4 - 200 = 249.
  const int limit = labelRight + m_nScrollOffset + last.DividerWidth() - HeaderWidth();
  // The 0 is applied last, so it wins when the content is narrower than the header and the limit
  // is negative.
  offset = std::max(std::min(offset, limit), 0);
  // A larger offset moves the items to the left: going from 50 to 249 shifts them by -199.
  ShiftItems(0, m_nScrollOffset - offset);
  m_nScrollOffset = offset;
  InvalidateElements();
  return offset;
}

// ---------------------------------------------------------------------------------------
// Applying a description
// ---------------------------------------------------------------------------------------

bool CTHeaderCore::ApplyItem(HeaderItem* item, HeaderItemInfo* info, int index, int left) {
  // False is kept for a header that ended, so missing arguments count as nothing done.
  if (item == nullptr || info == nullptr) return true;
  // A description without a width stands for a width of 0, which the minimum then raises: with a
  // minimum of 40 the item becomes 40 wide. This holds for an existing item too.
  if ((info->fMask & kHeaderMaskWidth) == 0) info->nWidth = 0;
  // The minimum holds for every later description too, not only the one that sets it.
  // Widths are held between 0 and the layout limit: the items' places are sums of them.
  if ((info->fMask & kHeaderMaskMinWidth) != 0)
    item->minWidth = info->nMinWidth = std::clamp(info->nMinWidth, 0, kLayoutLimit);
  else
    info->nMinWidth = 0;
  info->nWidth = std::clamp(std::max(info->nWidth, item->minWidth), 0, kLayoutLimit);
  // With this default, both the icon and the text of the description are accepted. The mask bit
  // stays clear, so the type the label already has is not overwritten.
  if ((info->fMask & kHeaderMaskLabelType) == 0) info->nLabelType = kLabelIconText;
  // Both must be missing: an item whose label could not be made, or was destroyed by its host,
  // still has its background and is not set up again.
  const bool isNew = item->labelId == 0 && item->background == nullptr;
  int shift = 0;
  if (isNew) {
    // The id comes before the label, because the label's name is built from it.
    item->id = m_nNextItemId++;
    MakeItemParts(item, index);
    item->left = left;
    // The items after a new one make room for its whole width and its divider, so the divider has
    // to exist by now: 80 and 4 give 84.
    shift = info->nWidth + item->DividerWidth();
  } else {
    // Only the difference moves the following items: from 80 to 100 it is 20. It must be taken
    // before SetSize below, since Width() reads the size of the background.
    shift = info->nWidth - item->Width();
  }
  // The background is the only place that stores the item's width, so the divider places computed
  // below depend on this call.
  if (item->background != nullptr) item->background->SetSize(info->nWidth, m_nHeight);
  if (isNew) {
    // Without a scene the elements stay out of the list until SetBackgroundRect inserts them.
    if (Scene() != nullptr) {
      const RECT origin = WindowRect();
      if (item->divider != nullptr)
        InsertElement(item->divider, &origin, &ClipRect(), item->left + item->Width(), 0, 0);
      if (item->background != nullptr) InsertElement(item->background, &origin, &ClipRect(), item->left, 0, 0);
    }
    if (!CreateItemLabel(item)) return false;
  } else {
    MoveElement(item->divider, item->left + item->Width(), 0, TRUE, TRUE);
    MoveElement(item->background, item->left, 0, TRUE, TRUE);
  }
  ApplyLabelSettings(item, *info);
  if (IControl* label = LabelOf(*item)) {
    // The margin is taken off on both sides: an item at 100 with width 80 and margin 5 has its
    // label from 105 to 175.
    const RECT place{item->left + m_nItemMargin, 0, item->left + info->nWidth - m_nItemMargin, m_nHeight};
    label->SetRect(&place);
  }
  // This uses the widths of the neighbours but not the place of the next item, so it can run
  // before the following items are shifted.
  UpdateItemRegions(index);
  // Even when no item follows, this call brings the trailing element to the new end of the row.
  ShiftItems(index + 1, shift);
  InvalidateElements();
  // The event comes last, when the places are settled, because its handlers may query the items or
  // end the header.
  FireContentResize();
  return true;
}

BOOL CTHeaderCore::MakeItemParts(HeaderItem* item, int) {
  item->background = CreateBackgroundElement(&item->backgroundComponent);
  TOrvicPtr<IStateAnimationComponent> divider;
  if (divider) {
    // Detach hands the divider over to the item, whose destructor gives it back to the factory.
    // Without a divider the item still works, with a divider width of 0.
    IStateAnimationComponent* made = divider.Detach();
    item->divider = made;
    item->dividerComponent = made;
  }
  // The new elements take the settings gathered so far, because SetProperty only reached the items
  // that existed then. The divider's width is measured by the caller after this.
  ReloadItem(item);
  // SetElementsState reaches only the items in the row when it runs, so an item made in a disabled
  // header has to disable its own elements.
  if (IsDisabled() != 0) {
    if (auto* selector = dynamic_cast<IStateSelector*>(item->dividerComponent)) selector->SelectState(kStateDisabled);
    if (auto* selector = dynamic_cast<IStateSelector*>(item->backgroundComponent)) selector->SelectState(kStateDisabled);
  }
  // The region set reports state changes to these listeners, which pass them on to the elements. A
  // part without states leaves a null selector, and RegionState ignores the report.
  item->bodyState.selector = dynamic_cast<IStateSelector*>(item->backgroundComponent);
  item->dividerState.selector = dynamic_cast<IStateSelector*>(item->dividerComponent);
  return item->background != nullptr;
}

// True means only that the header still exists. Without the library, an id of the header or a
// property set, the item simply stays without a label, with the label id 0.
bool CTHeaderCore::CreateItemLabel(HeaderItem* item) {
  if (UILib() == nullptr || GetControlID() == 0) return true;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return true;
  if (m_pLabelProps) CopyLabelSettings(m_pLabelProps.Get(), set.Get());
  set->SetDWord(kServiceKeyTypeId, kLabelCtrlId);
  set->SetInt(kPropVisible, 1);
  const std::wstring name = HeaderLabelName(HeaderName().c_str(), item->id);
  // The label's OnInit may end the header (or its page, and restore the next, whose controls
  // take the same ids): the other items' labels are then named by ids that are not its own.
  const ControlRef self(ControlManager(), GetControlID());
  // The id is kept in a local variable until the header is known to live, because the item may
  // already be freed when the call returns.
  const int labelId = UILib()->CreateControl(set.Get(), name.c_str(), GetControlID());
  if (!self.Alive()) return false;
  item->labelId = labelId;
  return true;
}

// The label is looked up anew at each use, so one that was destroyed meanwhile gives null instead
// of a stale pointer. The library is asked only when there is no control manager.
IControl* CTHeaderCore::LabelOf(const HeaderItem& item) const {
  if (item.labelId == 0) return nullptr;
  if (ControlManager() != nullptr) return ControlManager()->GetControl(item.labelId);
  return UILib() != nullptr ? UILib()->GetControl(item.labelId) : nullptr;
}

void CTHeaderCore::ApplyLabelSettings(HeaderItem* item, const HeaderItemInfo& info) {
  IControl* control = LabelOf(*item);
  if (control == nullptr) return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  const int type = info.nLabelType;
  if ((info.fMask & kHeaderMaskLabelType) != 0) {
    if (const wchar_t* text = HeaderLabelTypeText(type)) set->SetString(kPropLabelType, text);
  }
  const bool showsIcon = type == kLabelIconText || type == kLabelIconOnly;
  const bool showsText = type == kLabelIconText || type == kLabelTextOnly;
  // An icon is passed on only when the label type shows one; the text below follows the same rule.
  // Both are cut so that they fit the field with its terminator.
  if (info.pszIcon != nullptr && (info.fMask & kHeaderMaskIcon) != 0 && showsIcon)
    set->SetString(kPropIconAddress, std::wstring(info.pszIcon).substr(0, kHeaderFieldChars - 1).c_str());
  if (info.pszBackground != nullptr && (info.fMask & kHeaderMaskBackground) != 0) {
    CPropertySetHolder background;
    if (background.Get() != nullptr) {
      std::wstring text(info.pszBackground);
      // A description beyond the limit is cut to it.
      const bool joined = text.rfind(L"COLOR:", 0) == 0 || (text.rfind(L"ONEIMAGE", 0) == 0 && text.find(L'?') != std::wstring::npos);
      // A text that starts with "COLOR:", or with "ONEIMAGE" and has a "?" in it, is measured
      // against the limit for joined descriptions, and other texts against the plain one. The
      // capacity counts the terminator, so the longest text kept is one character shorter.
      const std::size_t capacity = static_cast<std::size_t>(joined ? kHeaderJoinedBackgroundChars : kHeaderBackgroundChars);
      if (text.size() >= capacity) text.resize(capacity - 1);
      ApplyImageDescription(text.c_str(), background.Get());
      // This background belongs to the label. The item's own background element keeps the images
      // of the header.
      if (auto* label = dynamic_cast<ILabel*>(control)) label->SetBackground(background.Get());
    }
  }
  if (info.pszText != nullptr && (info.fMask & kHeaderMaskText) != 0 && showsText)
    set->SetString(kCaptionPropertyId, std::wstring(info.pszText).substr(0, kHeaderFieldChars - 1).c_str());
  if ((info.fMask & kHeaderMaskInterval) != 0) set->SetInt(kPropLabelInterval, info.nInterval);
  if ((info.fMask & kHeaderMaskAlign) != 0) set->SetByte(kAlignModePropertyId, static_cast<BYTE>(info.nAlign));
  if ((info.fMask & kHeaderMaskFixed) != 0) item->fixed = info.bFixed;
  // The label is made transparent with each description, so the background element drawn under it
  // can show through.
  set->SetInt(kPropTransparent, 1);
  control->SetProperty(set.Get());
}

// ---------------------------------------------------------------------------------------
// Regions, shifting and the trailing element
// ---------------------------------------------------------------------------------------

void CTHeaderCore::UpdateItemRegions(int index) {
  // The body and divider regions of neighbours meet without gaps. With a reach of 5, an item at
  // 100 with width 90, a divider of 4 and a next item 60 wide gets a body from 105 to 185 and a
  // divider region from 185 to 199, where the next body begins.
  if (index < 0 || index >= GetItemCount() || !m_pRegions) return;
  HeaderItem& item = *m_Items[static_cast<std::size_t>(index)];
  if (item.background == nullptr) return;
  const int w = item.Width();
  const int d = item.DividerWidth();
  // A divider takes at most a third of the item on each side, so a narrow item keeps a body to
  // click: a width of 9 gives 3, and the body keeps the middle 3.
  const int a = std::min(w / 3, kHeaderDividerReach);
  // No divider stands before the first item, so its body begins right at its left edge.
  const int bodyLeft = index == 0 ? item.left : item.left + a;
  // The divider region before this item reaches into it by a distance that depends on this item's
  // width, so its right edge is moved to where this body starts.
  if (index > 0) {
    const HeaderItem& previous = *m_Items[static_cast<std::size_t>(index) - 1];
    if (const RECT* rect = m_pRegions->GetRegionRect(previous.dividerRegion)) {
      RECT old{};
      m_pRegions->SetRegionRect(&old, previous.dividerRegion, rect->left, rect->top, item.left + a, rect->bottom);
    }
  }
  // After the last item there is no neighbour to narrow the strip, so the divider keeps its full
  // reach to the right.
  int b = kHeaderDividerReach;
  if (index + 1 < GetItemCount()) b = std::min(m_Items[static_cast<std::size_t>(index) + 1]->Width() / 3, kHeaderDividerReach);
  const RECT body{bodyLeft, 0, item.left + w - a, m_nHeight};
  const RECT divider{item.left + w - a, 0, item.left + w + d + b, m_nHeight};
  // The regions are added once and only moved afterwards, so their ids stay the same for the
  // item's life. The set keeps a pointer to the state listener inside the item, which is why the
  // regions must be removed before the item is freed.
  if (item.bodyRegion == kNoRegion) {
    void* bodyTag = item.background;
    IHitRegionState* bodyListener = &item.bodyState;
    item.bodyRegion = m_pRegions->AddRegion(body.left, body.top, body.right, body.bottom, &bodyTag, &bodyListener, 1);
  } else {
    RECT old{};
    m_pRegions->SetRegionRect(&old, item.bodyRegion, body.left, body.top, body.right, body.bottom);
  }
  if (item.dividerRegion == kNoRegion) {
    void* dividerTag = item.divider;
    IHitRegionState* dividerListener = &item.dividerState;
    item.dividerRegion = m_pRegions->AddRegion(divider.left, divider.top, divider.right, divider.bottom,
                                               &dividerTag, &dividerListener, 1);
  } else {
    RECT old{};
    m_pRegions->SetRegionRect(&old, item.dividerRegion, divider.left, divider.top, divider.right, divider.bottom);
  }
}

void CTHeaderCore::ShiftItems(int first, int delta) {
  if (delta == 0) return;
  for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < m_Items.size(); ++i) {
    HeaderItem& item = *m_Items[i];
    item.left = ClampToLayout(static_cast<long long>(item.left) + delta);
    // The label moves by the same distance as the item and keeps its size, so its margins stay as
    // they were.
    if (IControl* label = LabelOf(item)) {
      RECT rect{};
      label->GetRect(&rect, 0);
      plat::OffsetRect(&rect, delta, 0);
      label->SetRect(&rect);
      // What the label's new place sets off may end the header with its page, its items with it.
      if (Ended()) return;
    }
    if (item.background != nullptr) {
      MoveElement(item.background, item.left, 0, TRUE, TRUE);
      item.background->SetSize(item.background->GetWidth(), item.background->GetHeight());
    }
    MoveElement(item.divider, item.left + item.Width(), 0, TRUE, TRUE);
    if (!m_pRegions) continue;
    for (int region : {item.bodyRegion, item.dividerRegion}) {
      // An item without regions gives no rectangle here and is passed over.
      if (const RECT* rect = m_pRegions->GetRegionRect(region)) {
        RECT old{};
        m_pRegions->SetRegionRect(&old, region, rect->left + delta, rect->top, rect->right + delta, rect->bottom);
      }
    }
  }
  // The trailing element is placed after the loop, because its left edge follows from the new
  // place of the last item.
  PlaceTrailing(HeaderWidth());
}

void CTHeaderCore::PlaceTrailing(int headerWidth) {
  if (m_pTrailing == nullptr) return;
  const int end = ContentEnd();
  MoveElement(m_pTrailing, end, 0, TRUE, TRUE);
  // The element fills what the items leave free: a header of 300 with content ending at 184 gives
  // 116, and content that ends past the header gives 0.
  m_pTrailing->SetSize(std::max(headerWidth - end, 0), m_nHeight);
}

// The end is in the header's scrolled coordinates, so it moves with the scroll offset, unlike
// ContentWidth.
int CTHeaderCore::ContentEnd() const {
  if (m_Items.empty()) return 0;
  const HeaderItem& last = *m_Items.back();
  return last.left + last.Width() + last.DividerWidth();
}

int CTHeaderCore::ContentWidth() const {
  if (m_Items.empty()) return -1;
  const HeaderItem& last = *m_Items.back();
  // Adding the offset back makes the result independent of scrolling: a last item at 300 with
  // offset 50, or at 101 with offset 249, gives 449 in both cases for width 100, margin 5 and
  // divider 4. SetScrollOffset takes its limit from the same sum.
  return last.left + last.Width() - m_nItemMargin + m_nScrollOffset + last.DividerWidth();
}

int CTHeaderCore::HeaderWidth() {
  RECT client{};
  GetClientRect(&client);
  return client.right - client.left;
}

std::wstring CTHeaderCore::HeaderName() {
  // The whole name, however long: the label names shorten it themselves.
  std::wstring name(kHeaderLabelNameChars, L'\0');
  // A failed call is taken as a buffer that is too small, so the buffer grows fourfold and the
  // name is asked for again. A header without a name goes through the sizes up to the limit and
  // ends with an empty text.
  while (ControlManager() != nullptr && name.size() <= kHeaderLongestName) {
    if (ControlManager()->GetControlName(GetControlID(), name.data(), static_cast<int>(name.size())) != 0)
      return std::wstring(name.c_str());
    name.assign(name.size() * 4, L'\0');
  }
  return std::wstring();
}

// New elements are inserted with this rectangle as their origin. Without a control manager or an
// id, the header's own rectangle is returned unmapped.
RECT CTHeaderCore::WindowRect() {
  RECT rect{};
  GetRect(&rect, 0);
  RECT inWindow = rect;
  if (ControlManager() != nullptr && GetControlID() != 0) ControlManager()->MapRectToWindow(&inWindow, GetControlID(), &rect);
  return inWindow;
}

// ---------------------------------------------------------------------------------------
// State for tests
// ---------------------------------------------------------------------------------------

int CTHeaderCore::GetItemLeft(int index) const {
  // The getters here are const and so measure m_Items directly, since GetItemCount is not a const
  // method.
  return index >= 0 && index < static_cast<int>(m_Items.size()) ? m_Items[static_cast<std::size_t>(index)]->left : -1;
}

int CTHeaderCore::GetDividerWidth(int index) const {
  return index >= 0 && index < static_cast<int>(m_Items.size()) ? m_Items[static_cast<std::size_t>(index)]->DividerWidth()
                                                                : -1;
}

BOOL CTHeaderCore::IsItemFixed(int index) const {
  return index >= 0 && index < static_cast<int>(m_Items.size()) ? m_Items[static_cast<std::size_t>(index)]->fixed : 0;
}

int CTHeaderCore::GetItemMinWidth(int index) const {
  return index >= 0 && index < static_cast<int>(m_Items.size()) ? m_Items[static_cast<std::size_t>(index)]->minWidth : 0;
}

// Null can also mean that the item exists but its label was not made or has been destroyed.
IControl* CTHeaderCore::GetItemLabel(int index) const {
  return index >= 0 && index < static_cast<int>(m_Items.size()) ? LabelOf(*m_Items[static_cast<std::size_t>(index)])
                                                                : nullptr;
}

IImageElement* CTHeaderCore::GetItemBackground(int index) const {
  return index >= 0 && index < static_cast<int>(m_Items.size()) ? m_Items[static_cast<std::size_t>(index)]->background
                                                                : nullptr;
}

IVisualElement* CTHeaderCore::GetItemDivider(int index) const {
  return index >= 0 && index < static_cast<int>(m_Items.size()) ? m_Items[static_cast<std::size_t>(index)]->divider
                                                                : nullptr;
}

RECT CTHeaderCore::GetItemRegion(int index, BOOL divider) const {
  if (index < 0 || index >= static_cast<int>(m_Items.size()) || !m_pRegions) return RECT{};
  const HeaderItem& item = *m_Items[static_cast<std::size_t>(index)];
  // The rectangle is returned as a copy, so the caller does not depend on the region set's own
  // storage.
  const RECT* rect = m_pRegions->GetRegionRect(divider != 0 ? item.dividerRegion : item.bodyRegion);
  return rect != nullptr ? *rect : RECT{};
}

}  // namespace Orvic
