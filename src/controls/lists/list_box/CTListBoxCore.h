// CTListBoxCore: the working object of both list boxes (368 windowless, 388 windowed). Each row
// is shown by a label child (component 799) named "Label" + a module-wide counter; the core draws
// only a selection highlight, a hover highlight and a border, and keeps a vertical scroll bar
// child (component 364, own name + "ScrollVert") that is shown while the rows do not fit. The
// rows cover the list, so the core hears their mouse messages through a hook and handles them in
// its own coordinates. In hover-select mode (the combo box's drop-down list) the selection
// follows the mouse.
//
// A list may hold far more rows than it shows, so only the rows in view hold a label: the row
// records keep what a label would show (text, icon, colour, state), a row that leaves the view
// hands its label, hidden, to the next row that comes into view, and the rows' tops are running
// sums of their heights. A row a caller asked for by GetItemControl keeps its label for good.
//
// Sections (the class spans three source files):
//   CTListBoxCore.cpp       the list operations, scrolling, properties, creation, drawing and
//                           the framework hooks
//   CTListBoxCoreRows.cpp   the row records and their labels: giving, taking back and placing
//                           them, the rows' geometry, hit testing and the automatic width
//   CTListBoxCoreInput.cpp  the selection and hover displays, events, messages, the row hook
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "controls/lists/list_box/ListBoxKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IImageElements.h"
#include "orvic/IListBox.h"
#include "orvic/IVisualElement.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

struct ILabel;
struct IScrollBar;

namespace Orvic {

// One row: what its label shows and what the list remembers of it.
struct ListBoxItem {
  int data = 0;
  // The label showing the row, 0 while none does. The label is the control tree's (a host may
  // destroy it by name), so only its id is kept; a row whose label was destroyed keeps the id and
  // stays without a label, as it did when every row had its own.
  int labelId = 0;
  // Copied from the item height at insertion and never changed afterwards.
  int height = 0;
  // The row's own text colour, which every colour change returns to.
  COLORREF textColor = 0;
  // The colour the row shows now (its own, the selected, hover or disabled colour, or the list's
  // TextColor), given to each label that comes to show it.
  COLORREF shownColor = 0;
  int textOffsetX = 0;
  int textOffsetY = 0;
  // The width of the row's content as a label measures it; -1 until measured.
  int contentWidth = -1;
  bool disabled = false;
  // A caller holds the row's label (GetItemControl): the row keeps it out of view too.
  bool pinned = false;
  bool hasIcon = false;
  std::wstring text;
  std::wstring icon;
};

class CTListBoxCore final : public TControlImpl<IListBox, kListBoxCtrlId, StandardControlCore> {
 public:
  CTListBoxCore();
  ~CTListBoxCore() override;

  // ---- IListBox ----
  int AddStringWithOffset(const wchar_t* text, COLORREF textColor, int textOffset) override;
  int AddItem(const wchar_t* text, const wchar_t* icon, COLORREF textColor, int textOffset) override;
  int AddStringWithColor(const wchar_t* text, COLORREF textColor) override;
  int AddString(const wchar_t* text) override;
  BOOL DeleteItem(int index) override;
  void DeleteAllItems() override;
  int GetCount() override { return static_cast<int>(m_items.size()); }
  int GetCurSel() override { return m_nCurSel; }
  BOOL SetCurSel(int index) override;
  BOOL SelectString(const wchar_t* text) override;
  BOOL GetItemText(int index, wchar_t* buffer, int count) override;
  int GetItemHeight() override { return m_nItemHeight; }
  int InsertStringWithOffset(const wchar_t* text, int index, COLORREF textColor, int textOffset) override;
  BOOL InsertItem(const wchar_t* text, const wchar_t* icon, int index, COLORREF textColor, int textOffset) override;
  int InsertStringWithColor(const wchar_t* text, int index, COLORREF textColor) override;
  int InsertString(const wchar_t* text, int index) override;
  BOOL SetItemData(int index, int data) override;
  BOOL GetItemData(int index, int* out) override;
  int EnsureVisible(int index) override;
  void EnableItem(int index, BOOL enable) override;
  std::pair<std::int32_t, std::int32_t> GetItemOffset(int index) override;
  IControl* GetItemControl(int index) override;

  // ---- IControl operations the list box replaces ----
  // The background, then the selection highlight and (unless hover-select) the hover
  // highlight at their rows; the rows are children and draw themselves.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- Core hooks ----
  // The control's rectangle moved to the origin, less the margins.
  RECT* GetClientRect(RECT* out) override;
  // A new size reaches the border and the highlights; the scroll bar follows.
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  void LoadProperties(IPropertySet* set) override;
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // The standard placement, then the highlights and the border as the core's own elements.
  void SetBackgroundRect(const RECT* rect) override;
  // The standard clip, then the background and the border see the whole control and the
  // highlights the visible part.
  RECT* UpdateClipRect() override;
  void ApplyBackground3DMode() override;
  // Final release: the row hooks go, then the standard core's teardown.
  void Uninit() override;

  // ---- Row hook ----
  // A row label's event: its mouse messages reach the list box in the list box's coordinates.
  void OnRowEvent(int labelId, IPropertySet* set);

  // ---- State for tests and the wrappers ----
  // The row under a point in control coordinates, -1 for none; writes the trace line for a
  // point inside the client rectangle.
  int HitTest(POINT point);
  // The top of a row (-1 for an invalid index) and its rectangle (all zero for one).
  int GetRowTop(int index) const;
  // The rows that hold a label now (in view, or held by a caller), and the hidden labels waiting
  // for a row.
  int GetLabelledRowCount() const;
  int GetSpareLabelCount() const { return static_cast<int>(m_spareLabels.size()); }
  // The label showing a row now, without holding it (GetItemControl holds it); null for none.
  IControl* GetRowLabel(int index) const { return RowControl(index); }
  RECT GetRowRect(int index);
  int GetHoverIndex() const { return m_nHover; }
  int GetScrollOffset() const { return m_nOffsetY; }
  BOOL IsScrollBarNeeded() const { return m_bScrollNeeded; }
  // The vertical bar while the control tree still holds it, else null.
  IControl* GetScrollBar() const;
  IImageElement* GetSelectHighlight() const { return m_pSelectHighlight; }
  IImageElement* GetHoverHighlight() const { return m_pHoverHighlight; }
  IBorderRect* GetBorder() const { return m_pBorder; }
  RECT GetMargins() const { return m_margins; }
  int GetTextOffset() const { return m_nTextOffset; }
  BOOL IsHoverSelect() const { return m_bHoverSelect; }
  const wchar_t* GetPendingContent() const { return m_content.c_str(); }
  IPropertySet* GetScrollBarSet() const { return m_scrollBarSet.Get(); }
  // The row labels' name counter's next value.
  static int PeekRowLabelCounter();

 private:
  struct RowHook final : IControlEventSink {
    explicit RowHook(CTListBoxCore& core) : owner(core) {}
    int IsAlive() override { return 1; }
    void OnEvent(int controlId, IPropertySet* set) override { owner.OnRowEvent(controlId, set); }
    CTListBoxCore& owner;
  };

  bool IsValid(int index) const { return index >= 0 && index < GetCountConst(); }
  int GetCountConst() const { return static_cast<int>(m_items.size()); }
  // A valid row that is not disabled (a row's label counts the list box's and its ancestors'
  // state; a row without one counts the list box's).
  bool IsEnabledRow(int index) const;
  // The row's label while the control tree still holds it, else null.
  IControl* RowControl(int index) const;
  // The text the row shows; null for a row whose label was destroyed.
  const wchar_t* RowText(int index) const;
  // A child by its control id, null once it is gone.
  IControl* ChildControl(int id) const;
  RECT Client();
  IScrollBar* ScrollBarInterface() const;
  int ScrollBarThickness() const;

  // ---- Row labels (CTListBoxCoreRows.cpp) ----
  // The sums of the row heights again from row from on.
  void UpdateRowTops(int from);
  // The rows [first, last) whose rectangles reach into the control.
  std::pair<int, int> RowsInView() const;
  bool IsRowInView(int index, int height) const;
  // Places the labels of the rows in view, giving labels to the rows that came into view and
  // taking them back from the rows that left it (the Part's placing of the labels, which every
  // change of rows, offset, size or margins runs).
  void PlaceLabels();
  void PlaceRow(int index, int right);
  // Gives the row a label showing it; false when no label can be made.
  bool GiveRowLabel(int index);
  // A hidden label that waits for a row, else a new one; 0 when none can be made.
  int TakeSpareLabel(COLORREF color);
  // The row's label goes hidden to the spares, unless a caller holds it.
  void TakeBackRowLabel(int index);
  // Shows the row's content, colour and state on a label.
  void ShowRowOn(IControl* control, const ListBoxItem& item, bool fresh);
  void DestroyLabel(int labelId);
  // Every label of the rows and every spare one is destroyed.
  void DestroyAllLabels();
  // The width a label measures for the row's content; -1 for a row whose label was destroyed.
  int RowContentWidth(int index);
  // Every label, the rows' and the spares', receives the set.
  void SetPropertyOfLabels(IPropertySet* set);

  // ---- Scrolling and width ----
  void UpdateScrollBar();
  void ClampOffset();
  // The height of every row together, worked out wide.
  std::int64_t RowsHeight() const;
  void Refresh();
  void AutoWidth();
  void SizeHighlights(int width);
  void SetRowColor(int index, COLORREF color);
  // Creates the vertical scroll bar once, from the collected scroll-bar properties.
  void CreateScrollBar();
  void FillFromContent();
  // Loads a highlight from an image description through the property registry.
  void ReadHighlight(IPropertySet* set, std::uint32_t key, IImageElement* highlight);
  void ApplyScrollBarProperties(IPropertySet* set);
  // Forgets the scroll bar id when the control manager no longer knows it.
  void CheckScrollBarAlive();

  // ---- Displays and events (CTListBoxCoreInput.cpp) ----
  void ShowSelection(int index);
  void ShowHover(int index);
  void HoverStep(int index);
  void FireItemEvent(std::uint32_t eventKey, int handler, int index);
  void MouseLeave();
  void OnWheel(const Orvic::ControlMessage& message);
  void OnKeyDown(WPARAM key);
  void OnNotify(const Orvic::ControlMessage& message);
  void OnButtonUp(const Orvic::ControlMessage& message, bool right);

  RowHook m_rowHook{*this};
  std::vector<ListBoxItem> m_items;
  // m_rowTops[i]: the sum of the heights of the rows before row i (one more entry than rows).
  std::vector<std::int64_t> m_rowTops{0};
  // The rows [first, last) that the last placement gave labels in view.
  int m_nViewFirst = 0;
  int m_nViewLast = 0;
  // Rows whose label a caller holds.
  int m_nPinned = 0;
  // Hidden labels of rows that left the view, waiting for the next row that comes into it.
  std::vector<int> m_spareLabels;
  // The highlights are elements of the background's kind, released through the factory.
  IImageElement* m_pSelectHighlight = nullptr;
  IComponent* m_pSelectHighlightComponent = nullptr;
  IImageElement* m_pHoverHighlight = nullptr;
  IComponent* m_pHoverHighlightComponent = nullptr;
  // The border element, made by id and seen through its element interface.
  TOrvicPtr<IComponent> m_borderComponent{nullptr, kBorderRectId};
  IBorderRect* m_pBorder = nullptr;
  CPropertySetHolder m_workSet;
  CPropertySetHolder m_scrollBarSet;
  COLORREF m_textColor = 0;
  COLORREF m_selectTextColor = kListBoxDefaultSelectTextColor;
  COLORREF m_hoverTextColor = kListBoxDefaultHoverTextColor;
  COLORREF m_disabledTextColor = kListBoxDisabledTextColor;
  // The bar is the control tree's, like the rows: a host may destroy it by name.
  int m_nScrollBarId = 0;
  BOOL m_bScrollNeeded = 0;
  int m_nItemHeight = kListBoxDefaultItemHeight;
  int m_nHover = -1;
  int m_nCurSel = -1;
  int m_nOffsetY = 0;
  BOOL m_bPressed = 0;
  BOOL m_bAutoWidth = 0;
  int m_nMinWidth = 0;
  int m_nMaxWidth = 0;
  RECT m_margins{};
  int m_nTextOffset = kListBoxDefaultTextOffset;
  int m_nTextVertAlign = 0;
  int m_nScrollBarWidth = kListBoxDefaultScrollBarWidth;
  int m_nMinThumbLength = kListBoxDefaultMinThumbLength;
  BOOL m_bHoverSelect = 0;
  BOOL m_bChangeSelColor = 1;
  BOOL m_bEnableKey = 0;
  // The Content text, kept for the creation message.
  std::wstring m_content;
};

}  // namespace Orvic
