/*
 * Builds the combo box out of three child controls and forwards its item and text calls to them.
 * CreateChildren describes each child in one shared scratch bag, filled from the creation set,
 * then makes it and hooks it; LoadProperties later sends changed values the same way through
 * ApplyToChildren. Children are kept as ids and looked up anew on each use, because creating,
 * showing or changing one may run handlers that end it or the combo box itself. The Fill methods
 * do double work: they translate properties for a child and also read some of them into the combo
 * box's own layout fields, so their order matters.
 */
#include "controls/basic/combo_box/CComboBoxCore.h"

#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>

#include "controls/BoundedPropertyText.h"
#include "controls/basic/button/ButtonKeys.h"
#include "controls/basic/edit/EditKeys.h"
#include "controls/lists/scroll_bar/ScrollBarKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ElementHostUpdate.h"
#include "framework/cores/PropertyKeyCopy.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IButton.h"
#include "orvic/ICaret.h"
#include "orvic/IControlManager.h"
#include "orvic/IEdit.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/IListBox.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "runtime/io/LayoutNumbers.h"
#include "runtime/io/TextScan.h"
#include "scene/text_elements/TextElementServices.h"
#include "uilib/win_control/WinControlKeys.h"

namespace Orvic {

namespace {

// The keys each child takes as they are, in the order they are copied.
constexpr std::uint32_t kComboEditKeys[] = {
    kPropTabStop,          kPropNumber,           kPropMaxCharaters,    kPropUseDefaultMenu, kPropCaretColor,
    kPropEditSelectTextColor, kPropEditSelectBGColor, kPropRightMenu,   kCaptionPropertyId,
};
// FillListBox also reads kPropListBoxMargin and kPropListBoxTextOffset out of the same source for
// the combo box's own use; the copies here are what the list itself receives.
constexpr std::uint32_t kComboListKeys[] = {
    kPropListItemHeight,      kPropBorderColor,        kPropVisibleItemNum,   kPropScrollBarImagePath,
    kPropSelectTextColor,     kPropHoverTextColor,     kPropListBoxMaxWidth,  kPropListBoxMargin,
    kPropListBoxTextOffset,   kPropComboContent,       kPropScrollBarImagePostfixName,
    kPropMinThumbLength,      kPropListScrollBarWidth, kPropListSelectBackground,
};
// The button's backgrounds: the combo box's key and the button's property name.
struct ComboButtonImage {
  std::uint32_t key;
  const wchar_t* name;
};
// Walked by FillButton while the button's class is selected in the registry, since the names are
// looked up as that class's properties.
constexpr ComboButtonImage kComboButtonImages[] = {
    {kPropButtonBg, L"Background"},
    {kPropButtonBgHover, L"BackgroundHover"},
    {kPropButtonBgPressed, L"BackgroundPressed"},
    {kPropButtonBgDisable, L"BackgroundDisable"},
};

void CopyComboKeys(IPropertySet* from, IPropertySet* to, const std::uint32_t* keys, std::size_t count) {
  CopyPropertyKeys(from, to, keys, count, kCopyEveryKind);
}

}  // namespace

int ScanComboIntList(const wchar_t* text, int* values, int count) {
  // A null text takes nothing and leaves values as the caller set them, the same outcome as a text
  // with no leading number.
  return text != nullptr ? ScanIntList(text, values, count) : 0;
}

// ---------------------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------------------

CComboBoxCore::CComboBoxCore() : m_pOverlay(dynamic_cast<IBorderRect*>(m_overlayComponent.Get())) {}

// The hooks and the drop-down are given up in Uninit, not here. By now the UI library should hold
// no pointer to m_childHook, which is a member and goes with the object.
CComboBoxCore::~CComboBoxCore() = default;

void CComboBoxCore::Uninit() {
  if (UILib() != nullptr) {
    for (const int id : {m_nEditId, m_nListBoxId, m_nButtonId}) {
      // An id of 0 marks a child that was not made. The hooks go before the list is destroyed, so
      // its end no longer calls back into OnChildEvent.
      if (id != 0) UILib()->RemoveHook(id, &m_childHook);
    }
    // The drop-down lives under the window, not under the combo box: nothing else ends it when
    // the combo box goes alone (a sub-layout unloaded), and every reload would leave one more.
    if (ChildControl(m_nListBoxId) != nullptr) UILib()->DestroyControl(m_nListBoxId);
    // With the id at 0, ListBox() and ChildControl give null for the rest of the teardown, and
    // anything that still calls the item methods does nothing.
    m_nListBoxId = 0;
  }
  Destroy();
  TControlImpl::Uninit();
}

// ---------------------------------------------------------------------------------------
// Children
// ---------------------------------------------------------------------------------------

IControl* CComboBoxCore::ChildControl(int id) {
  // The pointer is looked up each time instead of being stored, so a child that has gone shows up
  // as null. Callers must test the result, and test it again after any call that can run handlers.
  return id != 0 && UILib() != nullptr ? UILib()->GetControl(id) : nullptr;
}

// The cast also yields null when the id belongs to a control of another kind, so callers have a
// single case to check.
IListBox* CComboBoxCore::ListBox() { return dynamic_cast<IListBox*>(ChildControl(m_nListBoxId)); }

IEdit* CComboBoxCore::Edit() { return dynamic_cast<IEdit*>(ChildControl(m_nEditId)); }

IControl* CComboBoxCore::GetListBox() { return ChildControl(m_nListBoxId); }

void CComboBoxCore::CreateChildren(IPropertySet* from) {
  // A second creation message makes no second set of children.
  if (UILib() == nullptr || !m_scratch || m_bChildrenMade) return;
  // Set before the first child is made: a creation message that arrives while a child is being
  // created finds it and stops. It also means a failed creation is not tried again.
  m_bChildrenMade = true;
  CPropertySetHolder empty;
  // An empty bag stands in for a null set, so the HasInt tests below simply find nothing. The
  // holder is declared at function level because from points into it until the last child is made.
  if (from == nullptr) from = empty.Get();
  if (from == nullptr) return;
  // Zeroed first, so without a control manager the edit and the button are named by their suffixes
  // alone.
  wchar_t name[kComboNameChars] = {};
  if (ControlManager() != nullptr) ControlManager()->GetControlName(GetControlID(), name, kComboNameChars);
  // A child's OnInit may end the combo box (or its page, and restore the next, whose controls
  // take the same ids): the children not made yet are then not its to make.
  const ControlRef self(ControlManager(), GetControlID());
  CreateListBox(from, self);
  if (!self.Alive()) return;
  CreateEdit(from, std::wstring(name) + kComboEditSuffix);
  if (!self.Alive()) return;
  CreateButton(from, std::wstring(name) + kComboButtonSuffix);
}

// The scratch bag must already describe the child, its type id included. The hook goes on after
// CreateControl has returned, so events the child raises while being created do not reach
// OnChildEvent.
int CComboBoxCore::CreateChild(const wchar_t* name, int parentId) {
  const int id = UILib()->CreateControl(m_scratch.Get(), name, parentId);
  if (id != 0) HookControl(id, &m_childHook);
  return id;
}

void CComboBoxCore::CreateListBox(IPropertySet* from, const ControlRef& self) {
  int parentId = ControlManager() != nullptr ? ControlManager()->FindWindowedAncestor(GetParentId()) : 0;
  // A combo box with no windowed ancestor puts its list under the root node. A negative root
  // becomes 0 on the next line, and DropDownRectIn answers a parent of 0 with an empty rectangle.
  if (parentId == 0 && NodeTree() != nullptr) parentId = NodeTree()->GetRootNode();
  if (parentId < 0) parentId = 0;
  IPropertySet* bag = m_scratch.Get();
  bag->Clear();
  bag->SetInt(kPlayDefaultSoundId, 0);
  bag->SetDWord(kServiceKeyTypeId, kListBoxCtrlId);
  // Created hidden; ToggleDropDown is what shows it.
  bag->SetInt(kPropVisible, 0);
  bag->SetInt(kPropItemMargin, kComboListItemMargin);
  bag->SetInt(kPropListHoverSelect, 1);
  // Only the starting value: FillListBox runs later on the same bag and overwrites it when the
  // combo box carries kPropListBoxBorder.
  bag->SetInt(kPropHasBorder, 0);
  bag->SetInt(kPropAlwaysOnTop, 1);
  // Must come before FillListBox, which reads m_bPopupWindowed to decide whether the list may keep
  // an alpha value.
  if (from->HasInt(kPropPopupListBox) != 0 && from->GetInt(kPropPopupListBox, 0) != 0) {
    bag->SetString(kPropCreateType, kComboCreateTypeWindowed);
    // The drop-down's window is never activated: the keyboard focus stays in the edit.
    bag->SetInt(kPropNoActive, 1);
    m_bPopupWindowed = 1;
  }
  if (from->HasInt(kPropXOffset) != 0) {
    // The list has no id yet, so DropDownRect could not find its parent; the parent chosen above
    // is passed in instead. The height rests on the default row height and the visible row count
    // until the list exists.
    RECT rect = DropDownRectIn(parentId);
    // With automatic width the list starts at its minimum width, whatever the combo box measures:
    // a left edge of 40 and a minimum of 120 give a right edge of 160.
    if (m_bListBoxAutoWidth != 0 && from->HasInt(kPropListBoxMinWidth) != 0)
      rect.right = rect.left + from->GetInt(kPropListBoxMinWidth, 0);
    WriteRect(bag, rect);
  }
  FillListBox(from, bag);
  // The list box has no name of its own: the control manager gives it a unique one.
  const int id = UILib()->CreateControl(bag, L"", parentId);
  if (!self.Alive()) {
    // The list lives beside the combo box, whose teardown ran before the list was there: it
    // would stay behind alone.
    if (id != 0) UILib()->DestroyControl(id);
    return;
  }
  // Written only once self has proved alive, since this is a member of an object that the creation
  // may have ended. DropDownRect below depends on it.
  m_nListBoxId = id;
  if (id == 0) return;
  IControl* list = ChildControl(id);
  if (list == nullptr) return;
  // Follows the list separately from the combo box: if SetProperty ends both, the list must not be
  // destroyed a second time.
  const ControlRef made(ControlManager(), id);
  list->SetProperty(bag);
  if (!self.Alive()) {
    // As above: the list would stay behind the box alone.
    if (made.Alive()) UILib()->DestroyControl(made.Id());
    return;
  }
  // Hooked last, so nothing the list raises while it is created and given its properties is taken
  // for a user's choice.
  HookControl(id, &m_childHook);
  // Replaces the first estimate: the list can now report its real row count and row height, and
  // the node tree knows its parent.
  const RECT rect = DropDownRect();
  list->SetRect(&rect);
}

void CComboBoxCore::CreateEdit(IPropertySet* from, const std::wstring& name) {
  IPropertySet* bag = m_scratch.Get();
  // The bag still holds the list's values, such as hidden and always on top, which would otherwise
  // pass to the edit.
  bag->Clear();
  bag->SetInt(kPlayDefaultSoundId, 0);
  bag->SetDWord(kServiceKeyTypeId, kEditCtrlId);
  bag->SetInt(kPropHasBorder, 0);
  bag->SetInt(kPropVisible, 1);
  bag->SetInt(kMultiLinePropertyId, 0);
  // EditRect centres the edit by m_nTextHeight. FillListBox has already read that from this same
  // set through FillCommon, so the list has to be filled before this line.
  if (from->HasInt(kPropXOffset) != 0) WriteRect(bag, EditRect());
  FillEdit(from, bag);
  m_nEditId = CreateChild(name.c_str(), GetControlID());
}

void CComboBoxCore::CreateButton(IPropertySet* from, const std::wstring& name) {
  IPropertySet* bag = m_scratch.Get();
  bag->Clear();
  bag->SetInt(kPlayDefaultSoundId, 0);
  bag->SetDWord(kServiceKeyTypeId, kButtonCtrlId);
  bag->SetInt(kPropVisible, 1);
  if (from->HasInt(kPropXOffset) != 0) WriteRect(bag, ButtonRect());
  FillButton(from, bag);
  m_nButtonId = CreateChild(name.c_str(), GetControlID());
}

// Turns edges into a place and a size: {10, 4, 110, 24} is written as x 10, y 4, width 100, height
// 20.
void CComboBoxCore::WriteRect(IPropertySet* to, const RECT& rect) {
  to->SetInt(kPropXOffset, static_cast<int>(rect.left));
  to->SetInt(kPropYOffset, static_cast<int>(rect.top));
  to->SetInt(kPropWidth, static_cast<int>(rect.right - rect.left));
  to->SetInt(kPropHeight, static_cast<int>(rect.bottom - rect.top));
}

// ---------------------------------------------------------------------------------------
// The children's properties
// ---------------------------------------------------------------------------------------

void CComboBoxCore::FillCommon(IPropertySet* from, IPropertySet* to) {
  if (from->HasInt(kFontHeightId) != 0) {
    // Font heights may be negative, so only the magnitude counts: -16 gives 16. Widening before
    // taking the absolute value matters because the smallest int has no positive counterpart. A
    // height of 0 falls back to the default text height.
    const int height = ClampSizeToLayout(std::llabs(static_cast<long long>(from->GetInt(kFontHeightId, 0))));
    m_nTextHeight = height != 0 ? height : kComboDefaultTextHeight;
  }
  // The integer font fields occupy consecutive keys from kFontHeightId and the byte fields
  // consecutive keys from kFontItalicId; the loops depend on that numbering.
  for (std::uint32_t i = 0; i < kFontIntFieldCount; ++i) from->CopyIntTo(to, kFontHeightId + i);
  for (std::uint32_t i = 0; i < kFontByteFieldCount; ++i) from->CopyByteTo(to, kFontItalicId + i);
  from->CopyStringTo(to, kFontFaceNameId);
  const std::uint32_t common[] = {kPropTextColor, kPropTransparent, kPropAlpha};
  CopyComboKeys(from, to, common, std::size(common));
}

void CComboBoxCore::FillButton(IPropertySet* from, IPropertySet* to) {
  FillCommon(from, to);
  to->SetInt(kPropNoFocusWhenLBD, 1);
  const std::uint32_t disable[] = {kPropDisable};
  CopyComboKeys(from, to, disable, std::size(disable));
  // A new size also moves the button, since it is placed from the right edge and centred.
  // ButtonRect uses the member sizes, so LoadProperties reads them before it calls
  // ApplyToChildren.
  if (from->HasInt(kPropButtonWidth) != 0 || from->HasInt(kPropButtonHeight) != 0) WriteRect(to, ButtonRect());
  if (!m_registry) return;
  // The selection is state held by the shared registry, so it is set only around the loop and
  // cleared afterwards.
  m_registry->SelectClass(static_cast<std::int32_t>(kButtonCtrlId));
  for (const ComboButtonImage& image : kComboButtonImages) ConvertImageText(from, image.key, image.name, to);
  m_registry->ClearSelection();
}

void CComboBoxCore::FillEdit(IPropertySet* from, IPropertySet* to) {
  FillCommon(from, to);
  if (from->HasInt(kPropDroplist) != 0) {
    // Any non-zero value becomes 1, and an absent key keeps the current mode. The same value then
    // replaces the kPropTransparent that FillCommon has just copied, so FillCommon has to run
    // first.
    m_bDropList = from->GetInt(kPropDroplist, 0) != 0 ? 1 : 0;
    to->SetInt(kPropTransparent, m_bDropList);
  }
  CopyComboKeys(from, to, kComboEditKeys, std::size(kComboEditKeys));
}

void CComboBoxCore::FillListBox(IPropertySet* from, IPropertySet* to) {
  FillCommon(from, to);
  if (m_bPopupWindowed != 0) {
    // FillCommon may have copied the alpha as a byte or as an int, so both forms are taken out
    // again for a list with its own window.
    to->RemoveByte(kPropAlpha);
    to->RemoveInt(kPropAlpha);
  }
  if (from->HasInt(kPropListBoxBorder) != 0) to->SetInt(kPropHasBorder, from->GetInt(kPropListBoxBorder, 0));
  std::wstring text;
  // The text goes to the list under the list's own key, not the combo box's.
  if (ReadTextShorterThan(from, kPropComboVScrollImageConfig, kComboConfigChars, &text))
    to->SetString(kPropListBoxVScrollImageConfig, text.c_str());
  const std::uint32_t stretch[] = {kPropThumbStretch};
  CopyComboKeys(from, to, stretch, std::size(stretch));
  CopyComboKeys(from, to, kComboListKeys, std::size(kComboListKeys));
  if (m_registry) ConvertImageText(from, kPropListBoxBackground, L"Background", to);
  if (from->HasInt(kPropListBoxAutoWidth) != 0) from->CopyIntTo(to, kPropListBoxAutoWidth);
  if (from->HasInt(kPropListBoxMinWidth) != 0) {
    from->CopyIntTo(to, kPropListBoxMinWidth);
    m_bResizeListWithControl = 0;
  }
  if (from->HasInt(kPropListBoxTextOffset) != 0)
    m_nListTextOffset = from->GetInt(kPropListBoxTextOffset, kListBoxDefaultTextOffset);
  if (ReadTextShorterThan(from, kPropListBoxMargin, kListBoxTextChars, &text)) {
    // Starting from the present margins lets a short text change only its leading values: "5,2"
    // sets left to 5 and top to 2 and keeps right and bottom.
    int values[4] = {static_cast<int>(m_rcListMargin.left), static_cast<int>(m_rcListMargin.top),
                     static_cast<int>(m_rcListMargin.right), static_cast<int>(m_rcListMargin.bottom)};
    ScanComboIntList(text.c_str(), values, 4);
    // Clamped because top and bottom are added to the rows' height in DropDownRectIn.
    m_rcListMargin = RECT{ClampToLayout(values[0]), ClampToLayout(values[1]), ClampToLayout(values[2]),
                          ClampToLayout(values[3])};
  }
}

void CComboBoxCore::ConvertImageText(IPropertySet* from, std::uint32_t key, const wchar_t* name, IPropertySet* to) {
  std::wstring text;
  // Uses m_registry without a test; both callers make sure it is there first.
  if (ReadTextShorterThan(from, key, kComboImageTextChars, &text)) m_registry->SetPropertyFromText(name, text.c_str(), to);
}

void CComboBoxCore::ApplyToChildren(IPropertySet* from) {
  if (!m_scratch) return;
  IPropertySet* bag = m_scratch.Get();
  if (IControl* button = ChildControl(m_nButtonId)) {
    bag->Clear();
    // The Fill methods also update the combo box's own fields, such as text height, drop-list mode
    // and list margin. These therefore change here only when the child concerned exists.
    FillButton(from, bag);
    button->SetProperty(bag);
  }
  // Each child's new properties may reach handlers that end the box: the next child's id may
  // name a control of the page restored meanwhile.
  if (Ended()) return;
  if (IControl* list = ChildControl(m_nListBoxId)) {
    bag->Clear();
    FillListBox(from, bag);
    list->SetProperty(bag);
  }
  if (Ended()) return;
  if (IControl* edit = ChildControl(m_nEditId)) {
    bag->Clear();
    FillEdit(from, bag);
    edit->SetProperty(bag);
  }
  // Leaves none of the edit's values behind. The early returns above skip this, which does no harm
  // to later use because each user of the bag clears it before filling it.
  bag->Clear();
}

// ---------------------------------------------------------------------------------------
// Own properties
// ---------------------------------------------------------------------------------------

void CComboBoxCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  // The overlay and the children must not take the combo box's background kind.
  set->RemoveInt(kImageKeyKind);
  // The current value serves as the default, so a set that carries only some of the keys changes
  // only those fields.
  const auto readInt = [set](std::uint32_t key, int* out) {
    if (set->HasInt(key) != 0) *out = set->GetInt(key, *out);
  };
  // Counts, sizes and places go into the parts' rectangles: held where sums of them stay ints.
  const auto readSize = [set](std::uint32_t key, int* out) {
    if (set->HasInt(key) != 0) *out = ClampSizeToLayout(set->GetInt(key, *out));
  };
  const auto readPlace = [set](std::uint32_t key, int* out) {
    if (set->HasInt(key) != 0) *out = ClampToLayout(set->GetInt(key, *out));
  };
  // The combo box's own sizes are read before ApplyToChildren at the end, because FillButton
  // computes the button's rectangle from them.
  readSize(kPropVisibleItemNum, &m_nVisibleItemNum);
  readSize(kPropButtonWidth, &m_nButtonWidth);
  readSize(kPropButtonHeight, &m_nButtonHeight);
  readInt(kPropPopupDirection, &m_nPopupDirection);
  if (set->HasInt(kPropListBoxAutoWidth) != 0) m_bListBoxAutoWidth = set->GetInt(kPropListBoxAutoWidth, 0) != 0 ? 1 : 0;
  readPlace(kPropEditXOffset, &m_nEditXOffset);
  readPlace(kPropListBoxXOffset, &m_nListBoxXOffset);
  readPlace(kPropButtonOffset, &m_nButtonOffset);
  if (m_pOverlay != nullptr && m_pOverlay->LoadFromPropertySet(set) != 0) InvalidateElement(m_pOverlay);
  ApplyToChildren(set);
}

// ---------------------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------------------

void CComboBoxCore::Reposition() {
  IControl* list = ChildControl(m_nListBoxId);
  if (list == nullptr) return;
  // The height follows the number of rows, so this runs after each change of the items, whether
  // the list is showing or hidden.
  const RECT rect = DropDownRect();
  list->SetRect(&rect);
}

int CComboBoxCore::AfterInsert(int result) {
  if (result == 0) return result;
  Reposition();
  // An insertion above the selected row may move it. Taking the list's index again keeps
  // TakeSelection from comparing the next choice with an outdated one.
  if (IListBox* list = ListBox()) m_nCurSel = list->GetCurSel();
  return result;
}

int CComboBoxCore::AddItemEx(const wchar_t* text, COLORREF color, const wchar_t* image, int data) {
  IListBox* list = ListBox();
  if (list == nullptr) return 0;
  if (image == nullptr) return AddItem(text, color);
  // On success the new row is taken to be the last one, which is how its data finds it: a list
  // that grows from 3 rows to 4 gets the data at index 3.
  const int result = list->AddItem(text, image, color, RowTextOffset());
  // The data is kept with the row, not taken as its text offset.
  if (result != 0) list->SetItemData(list->GetCount() - 1, data);
  if (result != 0) Reposition();
  return result;
}

int CComboBoxCore::AddItem(const wchar_t* text, COLORREF color) {
  IListBox* list = ListBox();
  if (list == nullptr) return 0;
  const int result = list->AddStringWithColor(text, color);
  // A failed call leaves the row count as it was, so there is nothing to lay out again.
  if (result != 0) Reposition();
  return result;
}

int CComboBoxCore::AddString(const wchar_t* text) {
  IListBox* list = ListBox();
  if (list == nullptr) return 0;
  const int result = list->AddString(text);
  if (result != 0) Reposition();
  return result;
}

int CComboBoxCore::DeleteItem(int index) {
  IListBox* list = ListBox();
  if (list == nullptr) return 0;
  const int result = list->DeleteItem(index);
  if (result == 0) return result;
  // Compares with the committed index before it is refreshed below. Only a drop list loses its
  // text with the deleted row; in an editable combo box the text may be the user's own and stays.
  if (m_bDropList != 0 && index == m_nCurSel && Edit() != nullptr) SetEditText(L"");
  Reposition();
  // Read after the edit was emptied, so the list's answer stands even if that change of text reset
  // the committed index through OnTextChanged.
  m_nCurSel = list->GetCurSel();
  return result;
}

void CComboBoxCore::ResetContent() {
  IListBox* list = ListBox();
  if (list == nullptr) return;
  list->DeleteAllItems();
  SetEditText(L"");
  // With no rows left, DropDownRectIn falls back to the full visible row count, so an emptied list
  // keeps a height.
  Reposition();
}

int CComboBoxCore::GetCount() {
  IListBox* list = ListBox();
  return list != nullptr ? list->GetCount() : 0;
}

int CComboBoxCore::GetCurSel() {
  IListBox* list = ListBox();
  // This is the list's own selection, not m_nCurSel. The two can differ: OnTextChanged sets the
  // committed index to -1 and leaves the list alone.
  return list != nullptr ? list->GetCurSel() : 0;
}

int CComboBoxCore::SetCurSel(int index) {
  IListBox* list = ListBox();
  if (list == nullptr) return 0;
  // An index of -1 clears the choice: the committed index and the edit's text go first, and the
  // list still receives the -1 below.
  if (index == -1) {
    m_nCurSel = -1;
    SetText(L"");
  }
  // A selected row comes back as the list's select-item event, which takes it.
  return list->SetCurSel(index);
}

int CComboBoxCore::SetText(const wchar_t* text) {
  IListBox* list = ListBox();
  if (text == nullptr || list == nullptr) return 0;
  SetEditText(L"");
  // A matching row comes back as the list's select-item event and puts its text in the edit.
  const int result = list->SelectString(text);
  // Text that matches no row is shown as it is. The return value tells the two cases apart: 0
  // means that no row was selected.
  if (result == 0) SetEditText(text);
  return result;
}

wchar_t* CComboBoxCore::GetText(wchar_t* buffer, int capacity) {
  IEdit* edit = Edit();
  if (edit == nullptr || buffer == nullptr) return buffer;
  const wchar_t* text = edit->GetText();
  if (text == nullptr) return buffer;
  const std::size_t length = std::wcslen(text);
  // All or nothing: a text of 3 characters needs a capacity of 4 for its terminator, otherwise the
  // buffer is left untouched. The sign is tested first because a negative capacity would turn into
  // a huge unsigned number.
  if (capacity > 0 && length < static_cast<std::size_t>(capacity)) std::wmemcpy(buffer, text, length + 1);
  return buffer;
}

int CComboBoxCore::InsertItemEx(const wchar_t* text, int index, COLORREF color, const wchar_t* image, int data) {
  IListBox* list = ListBox();
  if (list == nullptr) return 0;
  if (image == nullptr) return InsertItem(text, index, color);
  const int result = list->InsertItem(text, image, index, color, RowTextOffset());
  // The data goes in before AfterInsert lays out the list again, and only for a row that was
  // really inserted.
  if (result != 0) list->SetItemData(index, data);
  return AfterInsert(result);
}

int CComboBoxCore::InsertItem(const wchar_t* text, int index, COLORREF color) {
  IListBox* list = ListBox();
  // AfterInsert passes a failure on as 0 without touching the layout or the committed index.
  return list != nullptr ? AfterInsert(list->InsertStringWithColor(text, index, color)) : 0;
}

int CComboBoxCore::InsertString(const wchar_t* text, int index) {
  IListBox* list = ListBox();
  return list != nullptr ? AfterInsert(list->InsertString(text, index)) : 0;
}

int CComboBoxCore::SetItemData(int index, int value) {
  IListBox* list = ListBox();
  return list != nullptr ? list->SetItemData(index, value) : 0;
}

int CComboBoxCore::GetItemData(int index, int* out) {
  IListBox* list = ListBox();
  // Without a list box the answer is 0 and out is not written.
  return list != nullptr ? list->GetItemData(index, out) : 0;
}

int CComboBoxCore::SetItemState(int index, int flag) {
  IListBox* list = ListBox();
  if (list == nullptr) return 0;
  list->EnableItem(index, flag != 0 ? 1 : 0);
  // Reports that there was a list to ask; whether the index named a row is not checked here.
  return 1;
}

// ---------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------

void CComboBoxCore::SetEditText(const wchar_t* text) {
  // Does nothing while there is no edit, so the item methods can call it without a test of their
  // own.
  if (IEdit* edit = Edit()) edit->SetText(text);
}

int CComboBoxCore::Copy() {
  IEdit* edit = Edit();
  return edit != nullptr ? edit->Copy() : 0;
}

int CComboBoxCore::Paste() {
  IEdit* edit = Edit();
  return edit != nullptr ? edit->Paste() : 0;
}

int CComboBoxCore::ReplaceSel(const wchar_t* text) {
  IEdit* edit = Edit();
  if (edit == nullptr) return 0;
  edit->ReplaceSel(text);
  // The 1 says that an edit was there to take the text, not that its content changed.
  return 1;
}

}  // namespace Orvic
