/*
 * Puts a platform tree view inside the control's window and turns tree operations into TVM
 * messages to it. LoadProperties finds the image list and the colours, which OnCreate uses when
 * WM_CREATE arrives, so the properties have to be loaded first. The subclass procedure reports
 * mouse points to the library, and FireItemEvent later reads that point to find the item a click
 * notice is about. Item messages go through Send, which answers 0 without a live window.
 * Operations that are not served here log a refusal and return 0 or null.
 */
#include "controls/lists/native_tree/CTTreeCore.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/BoundedPropertyText.h"
#include "controls/lists/native_tree/CTreeLabelDrawer.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlManager.h"
#include "orvic/IImageListData.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUILib.h"
#include "orvic/SharedServices.h"
#include "platform/User.h"
#include "runtime/component/DeferredRelease.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/trace/SharedLog.h"
#include "uilib/message_disp/EndedInput.h"

namespace Orvic {

namespace {

void LogRefusal(const wchar_t* line) { LogToSharedLogger(line, kLogLevelFailure); }

// Widening through an unsigned type fills the upper half with zeros: 0x80000000 stays
// 0x0000000080000000 and is not sign-extended. Handle 0 becomes a null item.
plat::HTREEITEM AsItem(std::uint32_t handle) {
  return reinterpret_cast<plat::HTREEITEM>(static_cast<std::uintptr_t>(handle));
}

// Item handles fit in 32 bits (the tree view never hands out larger ones).
std::uint32_t AsHandle(LRESULT result) { return static_cast<std::uint32_t>(static_cast<std::uintptr_t>(result)); }

// The subclassed tree views and their cores (UI thread only).
std::vector<std::pair<HWND, CTTreeCore*>>& SubclassedTrees() {
  // TreeWindowProc is static and the window's user data already holds the previous procedure, so
  // this list is the way from a window back to its core.
  static std::vector<std::pair<HWND, CTTreeCore*>> trees;
  return trees;
}

// Null once the core has taken itself off the list; the window procedure then skips the mouse
// note.
CTTreeCore* CoreOfTreeWindow(HWND hwnd) {
  for (const auto& [window, core] : SubclassedTrees()) {
    if (window == hwnd) return core;
  }
  return nullptr;
}

// Matches by core and not by window, so the entry goes even if the window has already been
// destroyed.
void ForgetTreeWindow(const CTTreeCore* owner) {
  std::erase_if(SubclassedTrees(), [owner](const auto& entry) { return entry.second == owner; });
}

// The mouse messages whose point the library keeps as its last mouse point (not the wheels).
bool CarriesMousePoint(UINT msg) {
  // Wheel messages carry screen coordinates, whereas NoteMousePoint converts from client
  // coordinates and would shift them a second time.
  return msg >= plat::WM_MOUSEFIRST && msg <= plat::WM_MOUSELAST && msg != plat::WM_MOUSEWHEEL &&
         msg != plat::WM_MOUSEHWHEEL;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------------------

bool CTTreeCore::HasWindow() const { return m_hTreeWindow != nullptr && plat::IsWindow(m_hTreeWindow) != FALSE; }

// Callers read the 0 as "no item" or "failed", which spares most of them a window check of their
// own.
LRESULT CTTreeCore::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return HasWindow() ? plat::SendMessageW(m_hTreeWindow, msg, wParam, lParam) : 0;
}

std::uint32_t CTTreeCore::NextItem(WPARAM code, std::uint32_t item) const {
  // The code names the relation to follow. Root, caret and first visible need no starting item and
  // are asked with 0.
  return AsHandle(Send(plat::TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(AsItem(item))));
}

BOOL CTTreeCore::SetItem(plat::TVITEMW item) const {
  // Changes need an image list id as well as a window; reading items needs only the window.
  if (m_nImageListId == 0 || !HasWindow()) return 0;
  return static_cast<BOOL>(Send(plat::TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

IImageListData* CTTreeCore::ImageListData() const {
  if (m_nImageListId == 0 || UILib() == nullptr) return nullptr;
  // The list is looked up by id at each use and no pointer is kept. The cast gives null if that id
  // belongs to a control of another kind.
  return dynamic_cast<IImageListData*>(UILib()->GetControl(m_nImageListId));
}

LRESULT CTTreeCore::TreeWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The tree view tells its parent window of a click while it handles the click itself: a page
  // the notice's handler ends goes only once the tree view has returned.
  const DeferredReleaseScope releases;
  // The rest of an input that ended the page before it reached this window was that page's:
  // the tree view of the page restored in its place neither acts on it nor tells its parent.
  if (IsOfEndedInput(msg)) return 0;
  // The tree view's mouse messages go to the platform's procedure, not through the library's
  // dispatch: their points are told to the library here, so that its last mouse point (which
  // the click notices read) is where the tree view was clicked.
  if (CarriesMousePoint(msg)) {
    // The core may have left the list while its window is still being destroyed, hence the test.
    if (CTTreeCore* core = CoreOfTreeWindow(hwnd)) core->NoteMousePoint(hwnd, lParam);
  }
  // Focus changes reach the child window only, so they are repeated to the parent, which is the
  // control's own window. The tree view still handles the message itself below.
  if (msg == plat::WM_SETFOCUS || msg == plat::WM_KILLFOCUS) {
    const HWND parent = plat::GetParent(hwnd);
    if (parent != nullptr && plat::IsWindow(parent) != FALSE) plat::SendMessageW(parent, msg, wParam, lParam);
  }
  // OnCreate stored the replaced procedure in the user data. Until it is stored, messages fall
  // back to the default procedure.
  const auto previous = reinterpret_cast<plat::WNDPROC>(plat::GetWindowLongPtrW(hwnd, plat::GWLP_USERDATA));
  return previous != nullptr ? plat::CallWindowProcW(previous, hwnd, msg, wParam, lParam)
                             : plat::DefWindowProcW(hwnd, msg, wParam, lParam);
}

void CTTreeCore::OnCreate() {
  const HWND parent = ControlManager() != nullptr ? ControlManager()->GetControlWindow(GetControlID()) : nullptr;
  // HasWindow stops a repeated WM_CREATE from making a second tree view.
  if (parent == nullptr || plat::IsWindow(parent) == FALSE || HasWindow()) return;
  plat::ShowWindow(parent, plat::SW_SHOWNORMAL);
  RECT client{};
  plat::GetClientRect(parent, &client);
  m_hTreeWindow = plat::CreateWindowExW(0, kNativeTreeWindowClass, kNativeTreeWindowText, kNativeTreeWindowStyle,
                                        client.left, client.top, client.right - client.left,
                                        client.bottom - client.top, parent, nullptr, nullptr, nullptr);
  // Without an image list the window stays a plain tree view: no subclass procedure, no colours
  // and no label drawer.
  if (!HasWindow() || m_nImageListId == 0) return;
  // The call returns the procedure it replaces, which must go into GWLP_USERDATA for
  // TreeWindowProc to call on. That slot is therefore taken and must not be used for anything
  // else.
  const LONG_PTR previous = plat::SetWindowLongPtrW(m_hTreeWindow, plat::GWLP_WNDPROC,
                                                    reinterpret_cast<LONG_PTR>(&CTTreeCore::TreeWindowProc));
  plat::SetWindowLongPtrW(m_hTreeWindow, plat::GWLP_USERDATA, previous);
  SubclassedTrees().emplace_back(m_hTreeWindow, this);
  IImageListData* images = ImageListData();
  const HIMAGELIST list = images != nullptr ? images->GetImageListHandle() : nullptr;
  // If the image list control cannot be found, a null list is sent and the tree view shows no
  // images.
  Send(plat::TVM_SETIMAGELIST, plat::TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
  Send(plat::TVM_SETBKCOLOR, 0, static_cast<LPARAM>(m_backgroundColor));
  Send(plat::TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(m_textColor));
  // The labels are written in the library's fonts, which the platform's tree view lacks.
  plat::SetTreeViewLabelDrawer(m_hTreeWindow, std::make_shared<CTreeLabelDrawer>());
}

void CTTreeCore::OnSize() {
  const HWND parent = ControlManager() != nullptr ? ControlManager()->GetControlWindow(GetControlID()) : nullptr;
  if (parent == nullptr || plat::IsWindow(parent) == FALSE || !HasWindow()) return;
  RECT client{};
  plat::GetClientRect(parent, &client);
  // A client rectangle starts at 0,0, so the tree view covers the whole of the parent's client
  // area.
  plat::MoveWindow(m_hTreeWindow, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
}

void CTTreeCore::NoteMousePoint(HWND hwnd, LPARAM lParam) {
  if (UILib() == nullptr) return;
  // The macros keep the sign, as a captured mouse can be left of or above the window. A point 5,7
  // in a client area that begins at screen 100,200 is stored as 105,207.
  POINT screen{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
  plat::ClientToScreen(hwnd, &screen);
  UILib()->SetCursorScreenPos(static_cast<float>(screen.x), static_cast<float>(screen.y));
}

void CTTreeCore::OnNotify(LPARAM lParam) {
  const auto* header = reinterpret_cast<const plat::NMHDR*>(lParam);
  if (header == nullptr) return;
  // These notices carry no item, so FireItemEvent finds it by a hit test. Other codes are ignored.
  if (header->code == plat::NM_CLICK)
    FireItemEvent(kEventKeyTreeSelectItem, kHandlerTreeSelectItem);
  else if (header->code == plat::NM_DBLCLK)
    FireItemEvent(kEventKeyTreeDBClickItem, kHandlerTreeDBClickItem);
}

void CTTreeCore::FireItemEvent(std::uint32_t eventKey, int handler) {
  if (!HasWindow()) return;
  plat::TVHITTESTINFO hit;
  hit.pt = POINT{0, 0};
  // This is the point TreeWindowProc noted for the click, not a fresh reading of the mouse. It is
  // in screen coordinates and the hit test wants client ones.
  if (UILib() != nullptr) UILib()->GetCursorScreenPos(&hit.pt);
  plat::ScreenToClient(m_hTreeWindow, &hit.pt);
  const std::uint32_t item = AsHandle(Send(plat::TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // A click beside the accepted parts of an item fires no event, even if the hit test named an
  // item.
  if ((hit.flags & kNativeTreeItemHitFlags) == 0) return;
  CPropertySetHolder set;
  if (!set) return;
  set->SetInt(kSetKeyEventKey, static_cast<int>(eventKey));
  set->SetDWord(kTreeEventKeyItem, item);
  // The item travels twice: in the property set under its own key, and as the third script
  // argument after the object and the control id.
  const ScriptArg args[] = {ScriptArg::Obj(GetScriptObject()), ScriptArg::Int(GetControlID()), ScriptArg::Int(item)};
  FireEvent(eventKey, set.Get(), handler, kNativeTreeItemEventSignature, args, std::size(args));
}

BOOL CTTreeCore::HandleMessage(const Orvic::ControlMessage& message) {
  switch (message.message) {
    case plat::WM_CREATE: OnCreate(); break;
    case plat::WM_SIZE: OnSize(); break;
    case plat::WM_NOTIFY: OnNotify(message.lParam); break;
    default: break;
  }
  return 0;
}

void CTTreeCore::SetFocus() {
  if (!HasWindow()) return;
  // The platform sends WM_SETFOCUS during this call, so a subclassed tree view tells the parent
  // window before the control's own focus handling runs.
  plat::SetFocus(m_hTreeWindow);
  TControlImpl::SetFocus();
}

void CTTreeCore::Destroy() {
  // Leaving the list first means that messages sent while the window is being destroyed no longer
  // find this core.
  ForgetTreeWindow(this);
  if (HasWindow()) plat::DestroyWindow(m_hTreeWindow);
  // With the handle cleared, a later Destroy finds no window to destroy.
  m_hTreeWindow = nullptr;
  StandardControlCore::Destroy();
}

void CTTreeCore::Uninit() {
  // The tree view goes before the base release.
  Destroy();
  TControlImpl::Uninit();
}

void CTTreeCore::LoadProperties(IPropertySet* set) {
  if (set == nullptr) return;
  if (std::wstring name;
      ReadTextShorterThan(set, kPropTreeImageList, kTreeImageListNameChars, &name) && UILib() != nullptr) {
    const int id = UILib()->FindControlByName(name.c_str(), 0);
    // Only the id of a real image list is kept, so the list's control must exist by the time these
    // properties load. A wrong or unknown name leaves the earlier id in place.
    if (id != 0 && dynamic_cast<IImageListData*>(UILib()->GetControl(id)) != nullptr) m_nImageListId = id;
  }
  // The colours are only stored here; OnCreate hands them to the tree view.
  if (set->HasDWord(kPropNativeTreeBackgroundColor) != 0)
    m_backgroundColor = static_cast<COLORREF>(set->GetDWord(kPropNativeTreeBackgroundColor, 0));
  if (set->HasDWord(kPropTextColor) != 0) m_textColor = static_cast<COLORREF>(set->GetDWord(kPropTextColor, 0));
}

// ---------------------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------------------

std::uint32_t CTTreeCore::InsertItem(COLORREF, const wchar_t*, int, int, std::uint32_t, std::uint32_t, std::uint32_t,
                                     BOOL) {
  // InsertTextItem is the insertion this tree serves.
  LogRefusal(kNativeTreeInsertItemRefused);
  return 0;
}

std::uint32_t CTTreeCore::InsertTextItem(const wchar_t* text, int image, int selectedImage, std::uint32_t data,
                                         std::uint32_t parent, std::uint32_t insertAfter, BOOL) {
  if (m_nImageListId == 0 || !HasWindow()) return 0;
  plat::TVINSERTSTRUCTW insert;
  // Parent 0 becomes null, which the tree view takes as its root, so the item lands on the top
  // level.
  insert.hParent = AsItem(parent);
  insert.hInsertAfter = AsItem(insertAfter);
  insert.item.mask = kNativeTreeInsertMask;
  // The structure is shared with reading and wants a writable pointer, but an insertion only reads
  // the text.
  insert.item.pszText = const_cast<wchar_t*>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.lParam = static_cast<LPARAM>(data);
  return AsHandle(Send(plat::TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

BOOL CTTreeCore::DeleteItem(std::uint32_t item, BOOL) {
  // The platform removes the item's descendants with it. The second parameter is not used.
  return static_cast<BOOL>(Send(plat::TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(AsItem(item))));
}

BOOL CTTreeCore::DeleteAllItems() {
  // Deleting the root item empties the whole tree in one message.
  return static_cast<BOOL>(Send(plat::TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(plat::TVI_ROOT)));
}

BOOL CTTreeCore::DeleteChildItems(std::uint32_t item, BOOL) {
  if (!HasWindow()) return 0;
  // The next child is fetched before the current one goes, so the walk never reads a
  // removed item.
  for (std::uint32_t child = NextItem(plat::TVGN_CHILD, item); child != 0;) {
    const std::uint32_t next = NextItem(plat::TVGN_NEXT, child);
    // Each removal takes the child's own subtree along, so walking the direct children is enough.
    DeleteItem(child, 0);
    child = next;
  }
  return 0;
}

BOOL CTTreeCore::SetItemText(std::uint32_t item, const wchar_t* text) {
  plat::TVITEMW change;
  // The mask limits the change to the text; the item's images and data stay as they are.
  change.mask = plat::TVIF_TEXT;
  change.hItem = AsItem(item);
  change.pszText = const_cast<wchar_t*>(text);
  return SetItem(change);
}

BOOL CTTreeCore::SetItemImage(std::uint32_t item, int image, int selectedImage) {
  plat::TVITEMW change;
  change.mask = kNativeTreeImageMask;
  change.hItem = AsItem(item);
  change.iImage = image;
  change.iSelectedImage = selectedImage;
  return SetItem(change);
}

BOOL CTTreeCore::SetItemData(std::uint32_t item, std::uint32_t data) {
  plat::TVITEMW change;
  change.mask = plat::TVIF_PARAM;
  change.hItem = AsItem(item);
  change.lParam = static_cast<LPARAM>(data);
  return SetItem(change);
}

BOOL CTTreeCore::GetItemImage(std::uint32_t item, int* image, int* selectedImage) {
  plat::TVITEMW query;
  query.mask = kNativeTreeImageMask;
  query.hItem = AsItem(item);
  const auto found = static_cast<BOOL>(Send(plat::TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query)));
  // The outputs are written only after a successful read, so on failure the caller's values stay.
  // Either pointer may be null.
  if (found != 0) {
    if (image != nullptr) *image = query.iImage;
    if (selectedImage != nullptr) *selectedImage = query.iSelectedImage;
  }
  return found;
}

std::uint32_t CTTreeCore::GetItemData(std::uint32_t item) {
  plat::TVITEMW query;
  query.mask = plat::TVIF_PARAM;
  query.hItem = AsItem(item);
  // A failed read gives 0, the same as an item whose data is 0, so callers that must tell them
  // apart should not store 0.
  if (Send(plat::TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query)) == 0) return 0;
  return static_cast<std::uint32_t>(query.lParam);
}

BOOL CTTreeCore::GetItemText(std::uint32_t item, wchar_t* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0 || !HasWindow()) return 0;
  plat::TVITEMW query;
  query.mask = plat::TVIF_TEXT;
  query.hItem = AsItem(item);
  query.pszText = buffer;
  // The capacity counts characters, including the terminator, so 10 leaves room for 9 characters
  // of text and a longer one is cut.
  query.cchTextMax = capacity;
  Send(plat::TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
  return 0;
}

BOOL CTTreeCore::SetItemFile(std::uint32_t, const wchar_t*) {
  LogRefusal(kNativeTreeSetItemFileRefused);
  return 0;
}

BOOL CTTreeCore::SetItemTextColor(std::uint32_t, COLORREF) {
  LogRefusal(kNativeTreeSetItemTextColorRefused);
  return 0;
}

// ---------------------------------------------------------------------------------------
// Navigation, selection and the refused operations
// ---------------------------------------------------------------------------------------

std::uint32_t CTTreeCore::GetRootItem() { return NextItem(plat::TVGN_ROOT, 0); }
std::uint32_t CTTreeCore::GetParentItem(std::uint32_t item) { return NextItem(plat::TVGN_PARENT, item); }
std::uint32_t CTTreeCore::GetChildItem(std::uint32_t item) { return NextItem(plat::TVGN_CHILD, item); }
std::uint32_t CTTreeCore::GetNextSiblingItem(std::uint32_t item) { return NextItem(plat::TVGN_NEXT, item); }
std::uint32_t CTTreeCore::GetPrevSiblingItem(std::uint32_t item) { return NextItem(plat::TVGN_PREVIOUS, item); }
// The tree view's caret item is its selected item; 0 means that nothing is selected.
std::uint32_t CTTreeCore::GetSelectedItem() { return NextItem(plat::TVGN_CARET, 0); }
std::uint32_t CTTreeCore::GetFirstVisibleItem() { return NextItem(plat::TVGN_FIRSTVISIBLE, 0); }

BOOL CTTreeCore::SelectItem(std::uint32_t item) {
  // Item 0 is sent as null, which clears the selection.
  return static_cast<BOOL>(Send(plat::TVM_SELECTITEM, plat::TVGN_CARET, reinterpret_cast<LPARAM>(AsItem(item))));
}

BOOL CTTreeCore::EnsureVisible(std::uint32_t item) {
  // The same message with another code scrolls the item to the top where possible and leaves the
  // selection alone.
  return static_cast<BOOL>(
      Send(plat::TVM_SELECTITEM, plat::TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(AsItem(item))));
}

int CTTreeCore::IsItemExpanding(std::uint32_t) {
  // The logged line sets this 0 apart from a real "not expanding" answer.
  LogRefusal(kNativeTreeIsItemExpandingRefused);
  return 0;
}

BOOL CTTreeCore::Expand(std::uint32_t, int) {
  LogRefusal(kNativeTreeExpandRefused);
  return 0;
}

BOOL CTTreeCore::MoveAfterItem(std::uint32_t, std::uint32_t) {
  LogRefusal(kNativeTreeMoveAfterItemRefused);
  return 0;
}

BOOL CTTreeCore::MoveToFirst(std::uint32_t, std::uint32_t) {
  LogRefusal(kNativeTreeMoveToFirstRefused);
  return 0;
}

IControl* CTTreeCore::GetItemPtr(std::uint32_t) {
  // Items are handles inside the tree view and not controls, so there is no control pointer to
  // give.
  LogRefusal(kNativeTreeGetItemPtrRefused);
  return nullptr;
}

IControl* CTTreeCore::GetReplaceItemPtr() {
  LogRefusal(kNativeTreeGetReplaceItemPtrRefused);
  return nullptr;
}

}  // namespace Orvic
