// CComboBoxCore: the working object of the combo box (372). On its creation message it makes
// three children through the UI library: a pop-up list box (368, or 388 when PopupListBox asks
// for a window) under the nearest windowed ancestor, and a single-line edit "<name>__Edit__"
// and a drop-down button "<name>__Button__" under itself. It hears them through one hook:
// the button's click opens and closes the list, a chosen row goes into the edit with the
// selection events, the edit's text change and the children's window messages become the
// combo box's own events, and focus moving between the children stays inside.
//
// Sections (the class spans two source files):
//   CComboBoxCore.cpp        construction, the children and their properties, the interface
//   CComboBoxCoreEvents.cpp  rectangles, the drop-down, choices, focus, the child hook and the
//                            message translation
#pragma once

#include <cstdint>
#include <string>

#include "controls/basic/combo_box/ComboBoxKeys.h"
#include "controls/lists/list_box/ListBoxKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IComboBox.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/IImageElements.h"
#include "orvic/IUIProperty.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

struct IEdit;
struct IListBox;

namespace Orvic {

// Reads up to count integers written as "%d,%d,..." into values: each is taken up to the first
// missing or malformed one (the rest keep theirs) and held to the int32 range. The number of
// values taken.
int ScanComboIntList(const wchar_t* text, int* values, int count);

class CComboBoxCore final : public TControlImpl<IComboBox, kComboBoxCtrlId, StandardControlCore> {
 public:
  CComboBoxCore();
  ~CComboBoxCore() override;

  // ---- IComboBox ----
  int AddItemEx(const wchar_t* text, COLORREF color, const wchar_t* image, int data) override;
  int AddItem(const wchar_t* text, COLORREF color) override;
  int AddString(const wchar_t* text) override;
  int DeleteItem(int index) override;
  void ResetContent() override;
  int GetCount() override;
  int GetCurSel() override;
  int SetCurSel(int index) override;
  int SetText(const wchar_t* text) override;
  wchar_t* GetText(wchar_t* buffer, int capacity) override;
  int InsertItemEx(const wchar_t* text, int index, COLORREF color, const wchar_t* image, int data) override;
  int InsertItem(const wchar_t* text, int index, COLORREF color) override;
  int InsertString(const wchar_t* text, int index) override;
  int SetItemData(int index, int value) override;
  int GetItemData(int index, int* out) override;
  int Copy() override;
  int Paste() override;
  int ReplaceSel(const wchar_t* text) override;
  int SetItemState(int index, int flag) override;
  IControl* GetListBox() override;

  // ---- IControl operations the combo box replaces ----
  // The background, the edit, the button, then the overlay outline over them.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // The focus goes to the edit, or to the button when the edit is disabled or the combo box
  // is a drop list.
  void SetFocus() override;

  // ---- Core hooks ----
  void LoadProperties(IPropertySet* set) override;
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The children follow the new size; the overlay takes it.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  // The standard placement, then the overlay above the children at the background's place.
  void SetBackgroundRect(const RECT* rect) override;
  // A hidden combo box hides its list too.
  void FadeShow(BOOL show, int duration) override;
  // The tab stop belongs to the edit: the combo box itself is never one.
  BOOL GetTabStop() override { return 0; }
  // Final release: the child hooks go, then the standard core's teardown.
  void Uninit() override;

  // ---- Child hook ----
  void OnChildEvent(int sourceId, IPropertySet* set);

  // ---- Geometry (client coordinates of the combo box unless said) ----
  RECT EditRect();
  RECT ButtonRect();
  // The drop-down rectangle in the coordinates of the list box's parent.
  RECT DropDownRect();
  // Opens a closed list or closes an open one; nothing without a list box.
  void ToggleDropDown();

  // ---- State for tests ----
  int GetEditId() const { return m_nEditId; }
  int GetButtonId() const { return m_nButtonId; }
  int GetListBoxId() const { return m_nListBoxId; }
  int GetCommittedSel() const { return m_nCurSel; }
  int GetTextHeight() const { return m_nTextHeight; }
  RECT GetListMargin() const { return m_rcListMargin; }
  BOOL IsDropList() const { return m_bDropList; }
  BOOL IsPopupWindowed() const { return m_bPopupWindowed; }
  BOOL IsResizeListWithControl() const { return m_bResizeListWithControl; }
  int GetPopupDirection() const { return m_nPopupDirection; }
  IBorderRect* GetOverlay() const { return m_pOverlay; }

 private:
  struct ChildHook final : IControlEventSink {
    explicit ChildHook(CComboBoxCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { owner.OnChildEvent(controlId, set); }
    CComboBoxCore& owner;
  };

  // ---- Children (CComboBoxCore.cpp) ----
  IControl* ChildControl(int id);
  IListBox* ListBox();
  IEdit* Edit();
  // The children, from the creation set (null: an empty one); those not made yet are left
  // when the combo box ended as one was made.
  void CreateChildren(IPropertySet* from);
  // Makes the child the scratch set describes and hooks it; its id, 0 on failure.
  int CreateChild(const wchar_t* name, int parentId);
  // Makes the drop-down list beside the combo box (self: the combo box as the creation began).
  void CreateListBox(IPropertySet* from, const ControlRef& self);
  void CreateEdit(IPropertySet* from, const std::wstring& name);
  void CreateButton(IPropertySet* from, const std::wstring& name);
  // The values every child takes from the combo box's bag.
  void FillCommon(IPropertySet* from, IPropertySet* to);
  void FillButton(IPropertySet* from, IPropertySet* to);
  void FillEdit(IPropertySet* from, IPropertySet* to);
  void FillListBox(IPropertySet* from, IPropertySet* to);
  void WriteRect(IPropertySet* to, const RECT& rect);
  // Converts an image text of the bag into the target under another property name.
  void ConvertImageText(IPropertySet* from, std::uint32_t key, const wchar_t* name, IPropertySet* to);
  void ApplyToChildren(IPropertySet* from);
  // An open list follows its rows.
  void Reposition();
  // The follow-up of an insertion that succeeded.
  int AfterInsert(int result);
  void SetEditText(const wchar_t* text);
  // The text offset a new row takes (the list box's ListBoxTextOffset as handed on).
  int RowTextOffset() const { return m_nListTextOffset; }

  // ---- Behaviour (CComboBoxCoreEvents.cpp) ----
  RECT DropDownRectIn(int parentId);
  void TakeSelection();
  void OnTextChanged();
  void OnListMouseLeave(int newHoverId);
  void OnOwnKillFocus();
  void OnOwnMouseMove();
  // TRUE when the cursor the library recorded lies inside the list box's screen rectangle
  // (shrunk by one pixel on each side when inset); FALSE without a position.
  bool CursorOverList(bool inset, bool* known);
  bool IsChild(int id) const;
  void OnChildMessage(int sourceId, IPropertySet* set);
  void TranslateChildMessage(int sourceId, UINT message, WPARAM wParam, LPARAM lParam);
  // False once a handler ended the combo box (the caller then only returns).
  [[nodiscard]] bool FireComboEvent(std::uint32_t eventKey, int handler);

  ChildHook m_childHook{*this};
  int m_nButtonId = 0;
  int m_nListBoxId = 0;
  int m_nEditId = 0;
  bool m_bChildrenMade = false;
  // The overlay outline, made by id and seen through its element interface.
  TOrvicPtr<IComponent> m_overlayComponent{nullptr, kBorderRectId};
  IBorderRect* m_pOverlay = nullptr;
  CPropertySetHolder m_scratch;
  TOrvicPtr<IUIProperty> m_registry;
  BOOL m_bDropList = 0;
  BOOL m_bPopupWindowed = 0;
  int m_nButtonWidth = kComboDefaultButtonSize;
  int m_nButtonHeight = kComboDefaultButtonSize;
  int m_nVisibleItemNum = kComboDefaultVisibleItems;
  int m_nButtonOffset = kComboDefaultButtonOffset;
  int m_nCurSel = -1;
  int m_nTextHeight = kComboDefaultTextHeight;
  int m_nPopupDirection = kPopupDown;
  BOOL m_bListBoxAutoWidth = 0;
  BOOL m_bResizeListWithControl = 1;
  int m_nEditXOffset = kComboDefaultEditXOffset;
  RECT m_rcListMargin{kComboDefaultListLeftMargin, 0, 0, 0};
  int m_nListBoxXOffset = 0;
  int m_nListTextOffset = kListBoxDefaultTextOffset;
};

}  // namespace Orvic
