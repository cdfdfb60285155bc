// CTTreeCore: the core of the native tree (component 1116). The tree is the platform's tree
// view, a child window of the control's own window; every item operation is a tree-view
// message and every item handle is the tree view's. What a tree view cannot do (coloured items,
// item files, expansion state, moves, item controls, keys) is refused, most with a log line.
// Clicks and double clicks on an item, which the tree view tells the control's window, become
// "OnTreeSelectItem" and "OnTreeDBClickItem".
#pragma once

#include <cstdint>

#include "controls/lists/native_tree/NativeTreeKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "controls/lists/TreeItemOperations.h"
#include "orvic/ITree.h"

struct IImageListData;

namespace Orvic {

class CTTreeCore final : public TControlImpl<ITree, kNativeTreeCtrlId, StandardControlCore> {
 public:
  CTTreeCore() = default;
  ~CTTreeCore() override = default;
  CTTreeCore(const CTTreeCore&) = delete;
  CTTreeCore& operator=(const CTTreeCore&) = delete;

  // ---- ITree: the tree view's messages ----
  // InsertItem is refused with a log line (0). InsertTextItem answers the new item's handle; 0
  // without an image list or window, or when the tree view refuses. DeleteItem, DeleteAllItems,
  // SetItemText, SetItemImage and SetItemData give the tree view's answer; 0 without a window
  // (the setters also without an image list). DeleteChildItems removes the children one by one
  // and answers 0. GetItemImage writes both images when the tree view knows the item and gives
  // its answer, 0 without a window. GetItemData answers the item's data, 0 without a window or
  // for an unknown item. GetItemText fills the buffer (at most capacity - 1 characters and a
  // terminator) and answers 0. SetItemFile and SetItemTextColor are refused with a log line (0).
  ORVIC_TREE_ITEM_OPERATIONS
  std::uint32_t FindItemByData(std::uint32_t) override { return 0; }
  // The tree view's handles; 0 when there is none or no window.
  std::uint32_t GetRootItem() override;
  std::uint32_t GetParentItem(std::uint32_t item) override;
  std::uint32_t GetChildItem(std::uint32_t item) override;
  std::uint32_t GetNextSiblingItem(std::uint32_t item) override;
  std::uint32_t GetPrevSiblingItem(std::uint32_t item) override;
  std::uint32_t GetSelectedItem() override;
  // Moves the tree view's caret; its answer, 0 without a window.
  BOOL SelectItem(std::uint32_t item) override;
  std::uint32_t GetFirstVisibleItem() override;
  // Makes the item the first one in view; the tree view's answer, 0 without a window.
  BOOL EnsureVisible(std::uint32_t item) override;
  // Refused with a log line (MoveToLast silently); 0 or null.
  int IsItemExpanding(std::uint32_t item) override;
  BOOL Expand(std::uint32_t item, int expand) override;
  BOOL MoveAfterItem(std::uint32_t item, std::uint32_t target) override;
  BOOL MoveToFirst(std::uint32_t item, std::uint32_t parent) override;
  BOOL MoveToLast(std::uint32_t, std::uint32_t) override { return 0; }
  IControl* GetItemPtr(std::uint32_t item) override;
  IControl* GetReplaceItemPtr() override;
  // Keys and the reserved operations: 0; the tree view lays itself out.
  BOOL GetItemKey(std::uint32_t, wchar_t*, int) override { return 0; }
  BOOL SetItemKey(std::uint32_t, const wchar_t*) override { return 0; }
  std::uint32_t FindItemByKey(const wchar_t*) override { return 0; }
  int ReservedA(int, int) override { return 0; }
  int ReservedB(int, int) override { return 0; }
  void RefreshItems() override {}

  // ---- IControl operations the tree replaces ----
  // The tree view paints itself.
  void Draw(Orvic::IPellCanvas*, int, int) override {}
  // The platform focus goes to the tree view, then the standard focus; nothing without it.
  void SetFocus() override;

  // ---- Core hooks ----
  // ImageList, the Background colour and TextColor; they reach the tree view only when its
  // window is made.
  void LoadProperties(IPropertySet* set) override;
  // Creation (1), WM_SIZE and WM_NOTIFY; every message answers 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The tree view window goes before the standard teardown.
  void Destroy() override;
  // Final release: Destroy, then the standard release.
  void Uninit() override;

  // ---- State for the wrapper and tests ----
  HWND GetTreeWindow() const { return m_hTreeWindow; }
  COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  COLORREF GetTextColor() const { return m_textColor; }
  // The image list control's id, 0 while none is set.
  int GetImageListId() const { return m_nImageListId; }

  // The procedure of the subclassed tree view: the points of its mouse messages become the
  // library's last mouse point and focus changes reach the control's window first; everything
  // goes on to the procedure the subclassing replaced.
  static LRESULT TreeWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Keeps the point of a mouse message of the tree view (client coordinates of hwnd in lParam)
  // as the library's last mouse point, in screen coordinates.
  void NoteMousePoint(HWND hwnd, LPARAM lParam);

 private:
  bool HasWindow() const;
  // A message to the tree view; 0 without a window.
  LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam) const;
  // TVM_GETNEXTITEM with a code as a 32-bit handle.
  std::uint32_t NextItem(WPARAM code, std::uint32_t item) const;
  // TVM_SETITEMW with the fields the mask names; 0 without an image list or window.
  BOOL SetItem(plat::TVITEMW item) const;
  // The image list's interface, null when the control is gone or is none.
  IImageListData* ImageListData() const;
  void OnCreate();
  void OnSize();
  void OnNotify(LPARAM lParam);
  void FireItemEvent(std::uint32_t eventKey, int handler);

  HWND m_hTreeWindow = nullptr;
  // The image list is held by id and looked up when used, so that a list destroyed first is
  // never called.
  int m_nImageListId = 0;
  COLORREF m_backgroundColor = kNativeTreeDefaultBackground;
  COLORREF m_textColor = kNativeTreeDefaultTextColor;
};

}  // namespace Orvic
