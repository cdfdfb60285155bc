/*
 * Keeps the header's settings and state, and turns window messages into item changes and events.
 * SetProperty gathers settings into separate label, image and divider sets, which existing items
 * reload from at once and new items read when they are made. HandleMessage finds the item under
 * the pointer through the hit regions, keeps the press and drag state, fires the header's events
 * and then passes the mouse message to the region set, whose click comes back through
 * OnRegionClick. Handlers and label calls can end the header at many of these points, so code that
 * follows such a call tests Ended() before it touches members again.
 */
#include "controls/lists/header/CTHeaderCore.h"

#include <iterator>

#include "controls/basic/BasicControlKeys.h"
#include "controls/lists/header/HeaderTexts.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUIProperty.h"
#include "platform/WindowConstants.h"
#include "runtime/io/LayoutNumbers.h"

namespace Orvic {

namespace {

// The message WM_MOUSELEAVE, which the regions hear like the mouse messages.
constexpr UINT kHeaderMouseLeave = 0x2A3;

}  // namespace

// Each look key is copied as an int, a DWORD and a byte in turn, so the copy does not depend on
// the type under which the source set holds it. SetProperty uses this to gather settings from its
// caller, and CreateItemLabel to hand the gathered ones to a new label.
void CTHeaderCore::CopyLabelSettings(IPropertySet* from, IPropertySet* to) {
  for (std::uint32_t i = 0; i < kFontIntFieldCount; ++i) from->CopyIntTo(to, kFontHeightId + i);
  for (std::uint32_t i = 0; i < kFontByteFieldCount; ++i) from->CopyByteTo(to, kFontItalicId + i);
  from->CopyStringTo(to, kFontFaceNameId);
  for (std::uint32_t key : {kPropTextColor, kPropTransparent, kPropDisable, kPropAlpha, kPropTextEffect}) {
    from->CopyIntTo(to, key);
    from->CopyDWordTo(to, key);
    from->CopyByteTo(to, key);
  }
}

namespace {

// The divider's image of each state: the header's key and the state image's key.
struct DividerImageKey {
  std::uint32_t header;
  std::uint32_t element;
};
// SetProperty walks this table: a text found under kPropDividerHover, for example, is stored in
// the divider set under the picture path of the hover state.
constexpr DividerImageKey kDividerImageKeys[] = {
    {kPropDivider, kPropStatePicturePaths[kStateNormal]},
    {kPropDividerHover, kPropStatePicturePaths[kStateHover]},
    {kPropDividerPressed, kPropStatePicturePaths[kStatePressed]},
    {kPropDividerDisable, kPropStatePicturePaths[kStateDisabled]},
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

CTHeaderCore::CTHeaderCore() {
  // The region set reports clicks only to its listeners, so OnRegionClick depends on this
  // registration. Uninit takes it back.
  if (auto* registry = dynamic_cast<IListenerRegistry*>(m_pRegions.Get()))
    registry->AddListener(static_cast<IHitRegionListener*>(this), 0);
  // The call yields two pointers: m_pTrailing is the one used for drawing and sizing,
  // m_pTrailingComponent the one that is later given back to the factory.
  m_pTrailing = CreateBackgroundElement(&m_pTrailingComponent);
}

// After Uninit the item list is already empty and ReleaseItems has nothing left to do. The
// trailing element, which Uninit leaves in place, goes only here.
CTHeaderCore::~CTHeaderCore() {
  ReleaseItems();
  ReleaseThroughFactory(m_pTrailingComponent);
}

// Only the component pointers are given back, since divider and background are other interfaces of
// the same objects. The regions and the element list must have let go of the item before this
// runs.
CTHeaderCore::HeaderItem::~HeaderItem() {
  ReleaseThroughFactory(dividerComponent);
  ReleaseThroughFactory(backgroundComponent);
}

void CTHeaderCore::Uninit() {
  Destroy();
  if (auto* registry = dynamic_cast<IListenerRegistry*>(m_pRegions.Get()))
    registry->RemoveListener(static_cast<IHitRegionListener*>(this));
  ReleaseItems();
  m_pszInitParam.clear();
  m_pszInitParam.shrink_to_fit();
}

// The elements leave the header's element list before clear() frees them, or the list would keep
// pointers to freed objects. The labels are not destroyed here, because they belong to the control
// tree.
void CTHeaderCore::ReleaseItems() {
  // The regions go first: they point at the items' state listeners.
  for (const auto& item : m_Items) {
    if (m_pRegions) {
      if (item->bodyRegion != kNoRegion) m_pRegions->RemoveRegion(item->bodyRegion);
      if (item->dividerRegion != kNoRegion) m_pRegions->RemoveRegion(item->dividerRegion);
    }
    RemoveElement(item->background);
    RemoveElement(item->divider);
  }
  m_Items.clear();
}

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void CTHeaderCore::SetProperty(IPropertySet* set) {
  if (set == nullptr) return;
  Orvic::ElementHostUpdate update(ElementHost());
  // Presence and value are read apart, because a set that says nothing about disabling must not
  // put the elements back to the normal state. Both are applied only after the items have been
  // reloaded.
  const BOOL hasDisable = set->HasInt(kPropDisable);
  const BOOL disable = set->GetInt(kPropDisable, 0);
  StandardControlCore::SetProperty(set);
  // The common properties may reach the header's own handlers (shown, hidden), which may end it.
  if (Ended()) return;
  // A missing key leaves the height or margin as it was. Both values go into sums of item places,
  // so they are held within the layout range.
  if (set->HasInt(kPropHeight) != 0) m_nHeight = ClampToLayout(set->GetInt(kPropHeight, 0));
  if (set->HasInt(kPropItemMargin) != 0) m_nItemMargin = ClampToLayout(set->GetInt(kPropItemMargin, 0));

  IPropertySet* images = m_pImageProps.Get();
  if (images != nullptr) {
    // An image key is the base of a state combined with the offset of a field, so the four states
    // are copied field by field. The image set keeps what earlier calls put there, and
    // MakeItemParts reads it for items made later.
    for (std::uint32_t base : {kImageStateNormalBase, kImageStateHoverBase, kImageStatePressedBase,
                               kImageStateDisabledBase}) {
      set->CopyIntTo(images, base | kImageKindOffset);
      set->CopyDWordTo(images, base | kImageColorOffset);
      for (std::uint32_t part = 0; part < kImagePartCount; ++part)
        set->CopyStringTo(images, base + kImageFirstPartOffset + part);
      set->CopyDWordTo(images, kPropTransColor);
    }
    for (std::uint32_t base : {kImageStateNormalBase, kImageStateHoverBase, kImageStatePressedBase,
                               kImageStateDisabledBase})
      set->CopyIntTo(images, base | kImageDrawModeOffset);
  }
  if (IPropertySet* dividers = m_pDividerProps.Get()) {
    for (const DividerImageKey& key : kDividerImageKeys) {
      // A state whose text is missing keeps the divider image it already has.
      if (set->HasString(key.header) == 0) continue;
      const int length = set->GetStringLength(key.header);
      std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
      set->GetString(key.header, text.data(), length + 1, 0);
      dividers->SetString(key.element, text.c_str());
    }
  }
  if (m_pLabelProps) CopyLabelSettings(set, m_pLabelProps.Get());

  // By index: a label's handlers may end the header (its page) or change its items.
  for (std::size_t i = 0; i < m_Items.size(); ++i) {
    if (IControl* label = LabelOf(*m_Items[i]); label != nullptr && m_pLabelProps)
      label->SetProperty(m_pLabelProps.Get());
    if (Ended()) return;
    if (i < m_Items.size()) ReloadItem(m_Items[i].get());
  }
  // The trailing element loads the same image set as the item backgrounds, so the space after the
  // last divider follows the look of the items.
  if (m_pTrailing != nullptr && images != nullptr) m_pTrailing->LoadFromPropertySet(images);
  if (hasDisable != 0) SetElementsState(disable != 0 ? kStateDisabled : kStateNormal);

  if (set->HasString(kPropHeaderInitParam) != 0) {
    // A later text replaces an earlier one that was not read yet.
    const int length = set->GetStringLength(kPropHeaderInitParam);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    set->GetString(kPropHeaderInitParam, text.data(), length + 1, 1);
    // The extra character was room for the terminator and must not stay in the text. For a length
    // of 0 the buffer holds one null character, and without this cut the text would not count as
    // empty when WM_CREATE tests it.
    text.resize(static_cast<std::size_t>(length));
    m_pszInitParam = std::move(text);
  }
  InvalidateElements();
}

// Both elements get the label settings first and their own images second, with the second slot of
// the array changed between the two passes. SetProperty calls this for existing items and
// MakeItemParts for a new one.
void CTHeaderCore::ReloadItem(HeaderItem* item) {
  IPropertySet* sets[] = {m_pLabelProps.Get(), nullptr};
  sets[1] = m_pDividerProps.Get();
  for (IPropertySet* set : sets)
    if (item->divider != nullptr && set != nullptr) item->divider->LoadFromPropertySet(set);
  sets[1] = m_pImageProps.Get();
  for (IPropertySet* set : sets)
    if (item->background != nullptr && set != nullptr) item->background->LoadFromPropertySet(set);
}

// A component that is null or has no states fails the cast and is passed over. Labels are not
// touched here: they receive the disabled flag through the label settings.
void CTHeaderCore::SetElementsState(int state) {
  const auto select = [state](IComponent* component) {
    if (auto* selector = dynamic_cast<IStateSelector*>(component)) selector->SelectState(state);
  };
  for (const auto& item : m_Items) {
    select(item->dividerComponent);
    select(item->backgroundComponent);
  }
  select(m_pTrailingComponent);
}

// ---------------------------------------------------------------------------------------
// Messages and events
// ---------------------------------------------------------------------------------------

BOOL CTHeaderCore::HandleMessage(const Orvic::ControlMessage& message) {
  // PointerNow and other steps below use the control manager without a test of their own, so they
  // rely on this return.
  if (ElementHost() == nullptr || ControlManager() == nullptr) return 0;
  const int x = message.point.x;
  int matched = -1;
  // While the button is down the item and divider flag of the press are kept, so a drag goes on
  // even when the pointer leaves the divider. For messages that skip this test, matched stays -1.
  if ((message.message == plat::WM_MOUSEMOVE || message.message == plat::WM_LBUTTONDOWN) && m_bPressed == 0) {
    BOOL onDivider = 0;
    matched = ItemAt(message.point, &onDivider);
    // Beside the items the last hovered item is kept, but the divider flag still becomes 0.
    if (message.message == plat::WM_MOUSEMOVE && matched >= 0) m_nHoverItem = matched;
    m_bOnDivider = onDivider;
    if (m_pEventProps) {
      // The id passes through DWORD before it is widened, so "no item" is stored as 0xFFFFFFFF and
      // is not sign-extended to 64 bits.
      m_pEventProps->SetDWord(kHeaderKeyItemId, static_cast<DWORD_PTR>(static_cast<DWORD>(
                                                    matched >= 0 ? m_Items[static_cast<std::size_t>(matched)]->id : -1)));
      m_pEventProps->SetDWord(kHeaderKeyOnDivider, static_cast<DWORD_PTR>(onDivider));
    }
  }
  if (m_pEventProps) {
    // These are stored for each message, so FireMouseEvent only has to add the event key.
    m_pEventProps->SetDWord(kSetKeyWParam, static_cast<DWORD_PTR>(message.wParam));
    m_pEventProps->SetDWord(kSetKeyLParam, static_cast<DWORD_PTR>(message.lParam));
  }
  switch (message.message) {
    case plat::WM_CREATE: {
      // The text is read once; it goes whatever the outcome.
      const std::wstring text = std::move(m_pszInitParam);
      // A moved-from string has an unspecified value, so it is cleared to make sure that a second
      // creation message finds no text to parse.
      m_pszInitParam.clear();
      // An item label's OnInit may end the header, or its page.
      const ControlRef self(ControlManager(), GetControlID());
      if (!text.empty()) ParseHeaderItems(this, text.c_str());
      if (self.Alive()) InvalidateElements();
      return 0;
    }
    case plat::WM_SETCURSOR: {
      // The cursor is asked for before the move that brought the pointer here arrives: the
      // divider under the pointer now decides, not the one the last move found. A press on a
      // divider keeps its cursor while the drag takes the pointer off it.
      int item = m_nHoverItem;
      BOOL onDivider = m_bOnDivider;
      POINT pointer{};
      if (m_bPressed == 0 && PointerNow(&pointer)) {
        const int under = ItemAt(pointer, &onDivider);
        if (under >= 0) item = under;
      }
      // The hovered index starts at 0 and is not adjusted when items are deleted, so it is tested
      // against the row before use. A fixed item shows the normal cursor on its divider too.
      const bool resizable =
          item >= 0 && item < GetItemCount() && m_Items[static_cast<std::size_t>(item)]->fixed == 0;
      ApplyCursor(onDivider != 0 && resizable ? kCursorHorizon : kCursorNormal);
      return 1;
    }
    // The events' handlers, and the control that loses the pointer as the header takes or
    // releases it, may end the header with its page: the header then only returns.
    case plat::WM_MOUSEMOVE:
      if (m_pEventProps) m_pEventProps->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyHeaderMouseMove));
      // Only a move during a press that began on a divider fires the mouse-move event. A false
      // result means that the header has ended, and nothing below may run.
      if (m_bPressed != 0 && m_bOnDivider != 0 && !DragDivider(message)) return 0;
      break;
    case plat::WM_LBUTTONDOWN:
      // With the capture, moves and the release still reach the header when the pointer leaves it
      // during a drag.
      if (Owner() != nullptr) Owner()->SetCapture();
      if (Ended()) return 0;
      m_bPressed = 1;
      // A press beside the items keeps the old pressed index. The hit test has then cleared
      // m_bOnDivider, so neither the drag nor the release uses that index.
      if (matched >= 0) m_nPressedItem = matched;
      m_nDragX = x;
      if (!FireMouseEvent(kEventKeyHeaderButtonDown, kHandlerHeaderButtonDown, message)) return 0;
      break;
    case plat::WM_LBUTTONUP:
      if (Owner() != nullptr) Owner()->ReleaseCapture();
      if (Ended()) return 0;
      m_bPressed = 0;
      if (!FireMouseEvent(kEventKeyHeaderButtonUp, kHandlerHeaderButtonUp, message)) return 0;
      // The index is tested again because the button-up handlers may have deleted items. The event
      // fires after a press on a divider even if the width did not change, and its length includes
      // the divider: a width of 100 and a divider of 4 report 104.
      if (m_bOnDivider != 0 && m_nPressedItem >= 0 && m_nPressedItem < GetItemCount()) {
        const HeaderItem& item = *m_Items[static_cast<std::size_t>(m_nPressedItem)];
        const int length = item.Width() + item.DividerWidth();
        if (m_pEventProps) {
          m_pEventProps->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyHeaderItemLenChange));
          m_pEventProps->SetInt(kHeaderKeyItemLength, length);
        }
        const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                                  ScriptArg::Int(length)};
        FireEvent(kEventKeyHeaderItemLenChange, m_pEventProps.Get(), kHandlerHeaderItemLenChange, L"oii", args,
                  std::size(args));
        if (Ended()) return 0;
      }
      break;
    // In Win32 the second press of a double click arrives as this message in place of
    // WM_LBUTTONDOWN, so it takes no capture and starts no drag.
    case plat::WM_LBUTTONDBLCLK:
      if (!FireMouseEvent(kEventKeyHeaderDBClick, kHandlerHeaderDBClick, message)) return 0;
      break;
    default:
      break;
  }
  // The region set hears the message after the header's own events, so on a release the button-up
  // event comes before the click.
  if (m_pRegions && (message.message == plat::WM_MOUSEMOVE || message.message == plat::WM_LBUTTONDOWN ||
                     message.message == plat::WM_LBUTTONUP || message.message == kHeaderMouseLeave))
    m_pRegions->OnMouseMessage(message.message, message.wParam, message.lParam);
  // A click on an item fires the header's click.
  if (Ended()) return 0;
  InvalidateElements();
  return 0;
}

// The regions decide, not the drawn edges, so the strip that UpdateItemRegions adds on both sides
// of a divider counts as the divider.
int CTHeaderCore::ItemAt(POINT point, BOOL* onDivider) const {
  *onDivider = 0;
  const int region = m_pRegions ? m_pRegions->RegionFromPoint(point.x, point.y) : kNoRegion;
  return region != kNoRegion ? ItemOfRegion(region, onDivider) : -1;
}

bool CTHeaderCore::PointerNow(POINT* point) {
  if (UILib() == nullptr || GetControlID() == 0 || UILib()->GetCursorScreenPos(point) == 0) return false;
  ControlManager()->ScreenToControl(GetControlID(), point);
  return true;
}

// The event set must already hold the values that HandleMessage stores for the current message.
// The script handler receives the header's object, its id, wParam and lParam in that order,
// matching the "oiii" signature.
bool CTHeaderCore::FireMouseEvent(std::uint32_t eventKey, int handler, const Orvic::ControlMessage& message) {
  if (m_pEventProps) m_pEventProps->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()),
                            ScriptArg::Int(static_cast<std::int64_t>(message.wParam)),
                            ScriptArg::Int(static_cast<std::int64_t>(message.lParam))};
  FireEvent(eventKey, m_pEventProps.Get(), handler, L"oiii", args, std::size(args));
  return !Ended();
}

bool CTHeaderCore::DragDivider(const Orvic::ControlMessage& message) {
  const int x = message.point.x;
  if (m_nPressedItem < 0 || m_nPressedItem >= GetItemCount()) return true;
  HeaderItem& item = *m_Items[static_cast<std::size_t>(m_nPressedItem)];
  if (item.fixed != 0) return true;
  // Each step adds only the distance moved since the last one: a width of 100, a last x of 200 and
  // a new x of 215 give 115, and 215 becomes the next start. With a minimum of 80 and a new x of
  // 170, the 70 is raised to 80.
  int width = item.Width() + (x - m_nDragX);
  if (width <= item.minWidth) width = item.minWidth;
  if (width >= 0) {
    m_nDragX = x;
  } else {
    // Only a negative minimum lets the width go below 0: it stops at 0, once.
    if (item.Width() == 0) return true;
    width = 0;
    m_nDragX = item.left;
  }
  // The mask names the width alone, so the label keeps its text, icon and type. Going through
  // SetItem also moves the regions, the following items and the trailing element, and fires the
  // content-resize event before the mouse-move event below.
  HeaderItemInfo info;
  info.fMask = kHeaderMaskWidth;
  info.nWidth = width;
  SetItem(&info, m_nPressedItem);
  // The content-resize handlers may end the header.
  if (Ended()) return false;
  return FireMouseEvent(kEventKeyHeaderMouseMove, kHandlerHeaderMouseMove, message);
}

// The click has a set of its own, apart from the one that the mouse message in progress uses. A
// region that belongs to no item still fires the event, with the id -1. The divider flag is an int
// in this set but a DWORD in the set of the mouse events.
void CTHeaderCore::OnRegionClick(int regionId) {
  BOOL onDivider = 0;
  const int index = ItemOfRegion(regionId, &onDivider);
  const int id = index >= 0 ? m_Items[static_cast<std::size_t>(index)]->id : -1;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetDWord(kHeaderKeyItemId, static_cast<DWORD_PTR>(static_cast<DWORD>(id)));
  set->SetInt(kHeaderKeyOnDivider, onDivider);
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyHeaderClick));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(id),
                            ScriptArg::Int(onDivider)};
  FireEvent(kEventKeyHeaderClick, set.Get(), kHandlerHeaderClick, L"oiii", args, std::size(args));
}

// During a drag this runs between two uses of the mouse event set, so it fills a fresh one. The
// handlers may end the header, which is why callers with more work to do test for that afterwards.
void CTHeaderCore::FireContentResize() {
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  const int width = ContentWidth();
  set->SetInt(kHeaderKeyContentWidth, width);
  set->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyHeaderContentResize));
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(width)};
  FireEvent(kEventKeyHeaderContentResize, set.Get(), kHandlerHeaderContentResize, L"oii", args, std::size(args));
}

// The caller must not pass kNoRegion: an item without regions holds that value and would match.
// ItemAt filters it out first.
int CTHeaderCore::ItemOfRegion(int regionId, BOOL* onDivider) const {
  *onDivider = 0;
  for (std::size_t i = 0; i < m_Items.size(); ++i) {
    if (m_Items[i]->bodyRegion == regionId) return static_cast<int>(i);
    if (m_Items[i]->dividerRegion == regionId) {
      *onDivider = 1;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------------------
// Hooks and drawing
// ---------------------------------------------------------------------------------------

void CTHeaderCore::OnRectChanging(const RECT* newRect) {
  if (newRect == nullptr) return;
  // The subtraction is done in long long, so extreme edges cannot overflow before the result is
  // clamped.
  m_nHeight = ClampToLayout(static_cast<long long>(newRect->bottom) - newRect->top);
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  set->SetInt(kPropHeight, m_nHeight);
  // As in SetProperty: by index, and no further once a label's handlers ended the header.
  for (std::size_t i = 0; i < m_Items.size(); ++i) {
    if (IControl* label = LabelOf(*m_Items[i])) label->SetProperty(set.Get());
    if (Ended()) return;
    if (i < m_Items.size() && m_Items[i]->background != nullptr) m_Items[i]->background->LoadFromPropertySet(set.Get());
  }
  if (m_pTrailing != nullptr) m_pTrailing->LoadFromPropertySet(set.Get());
  // The width comes from the rectangle being set, not from HeaderWidth, which asks for the current
  // client rectangle.
  PlaceTrailing(newRect->right - newRect->left);
}

// Items made while there was no scene have elements that were not inserted yet, and this puts them
// in. The element list is copied first and searched by pointer, so an element that is already
// there is not inserted a second time when the background is placed again.
void CTHeaderCore::SetBackgroundRect(const RECT* rect) {
  StandardControlCore::SetBackgroundRect(rect);
  if (rect == nullptr || Scene() == nullptr) return;
  ControlElementList held;
  CopyElementList(&held);
  const auto holds = [&held](IVisualElement* element) {
    for (const ControlElementEntry& entry : held)
      if (entry.element == element) return true;
    return false;
  };
  for (const auto& item : m_Items) {
    if (item->background != nullptr && !holds(item->background))
      InsertElement(item->background, rect, &ClipRect(), item->left, 0, 0);
    if (item->divider != nullptr && !holds(item->divider))
      InsertElement(item->divider, rect, &ClipRect(), item->left + item->Width(), 0, 0);
  }
  if (m_pTrailing != nullptr && !holds(m_pTrailing)) InsertElement(m_pTrailing, rect, &ClipRect(), ContentEnd(), 0, 0);
  PlaceTrailing(HeaderWidth());
  InvalidateElements();
}

// Item places are relative to the header, so x is added to each. With x at 10, an item at 100 that
// is 80 wide has its background drawn at 110 and its divider at 190.
void CTHeaderCore::Draw(Orvic::IPellCanvas* target, int x, int y) {
  if (target == nullptr) return;
  for (const auto& item : m_Items) {
    if (item->background != nullptr) item->background->DrawDirty(target, x + item->left, y);
    if (IControl* label = LabelOf(*item)) label->Draw(target, x + item->left, y);
    if (item->divider != nullptr) item->divider->DrawDirty(target, x + item->left + item->Width(), y);
  }
  if (m_pTrailing != nullptr) m_pTrailing->DrawDirty(target, x + ContentEnd(), y);
}

}  // namespace Orvic
