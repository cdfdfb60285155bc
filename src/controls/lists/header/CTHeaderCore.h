// CTHeaderCore: the working object of the header (793). On top of the standard core it keeps an
// ordered row of items, each a label child with a background element and a divider element
// after it, registers a body and a divider region per item with its own hit-region set, and
// turns presses, releases, clicks, double clicks and divider drags into the header's events. A
// trailing element fills the header to the right of the last divider.
//
// Sections (the class spans two source files):
//   CTHeaderCore.cpp       construction and release, properties, messages, events, drawing
//   CTHeaderCoreItems.cpp  the item operations, applying a description, regions, shifting
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/lists/header/HeaderKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IHeader.h"
#include "orvic/IHitRegionSet.h"
#include "orvic/IStateImageElements.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/CPropertySet.h"

namespace Orvic {

class CTHeaderCore final : public TControlImpl<IHeader, kHeaderCtrlId, StandardControlCore>, public IHitRegionListener {
 public:
  CTHeaderCore();
  ~CTHeaderCore() override;

  // ---- IHeader ----
  int GetItemCount() override { return static_cast<int>(m_Items.size()); }
  BOOL SetItem(HeaderItemInfo* info, int index) override;
  int InsertItem(HeaderItemInfo* info, int index) override;
  BOOL DeleteItem(int index) override;
  int AddItem(HeaderItemInfo* info) override { return InsertItem(info, GetItemCount()); }
  int GetItemId(int index) override;
  int FindItem(int id) override;
  int GetItemWidth(int index) override;
  int GetItemPos(int index) override;
  int SetScrollOffset(int offset) override;

  // ---- IControl operations the header replaces ----
  // The common properties, then the header's own; the item labels and elements follow.
  void SetProperty(IPropertySet* set) override;
  // Each item's background, label and divider, then the trailing element.
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;

  // ---- IHitRegionListener ----
  // The header's registration is not checked for liveness.
  int IsAlive() override { return 0; }
  // Press and release fell into one region: "OnHeaderButtonClick" with its item and whether it
  // was a divider.
  void OnRegionClick(int regionId) override;

  // ---- Release ----
  // The standard teardown, then the listener leaves the regions and the items' elements go.
  void Uninit() override;

  // ---- Core hooks ----
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;
  // A new height reaches every label, background and the trailing element.
  void OnRectChanging(const RECT* newRect) override;
  // The standard background placement, then the items' elements and the trailing element.
  void SetBackgroundRect(const RECT* rect) override;

  // ---- State for tests ----
  int GetHeight() const { return m_nHeight; }
  int GetItemMargin() const { return m_nItemMargin; }
  int GetScrollOffset() const { return m_nScrollOffset; }
  int GetDragX() const { return m_nDragX; }
  int GetItemLeft(int index) const;
  int GetDividerWidth(int index) const;
  BOOL IsItemFixed(int index) const;
  int GetItemMinWidth(int index) const;
  IControl* GetItemLabel(int index) const;
  IImageElement* GetItemBackground(int index) const;
  IVisualElement* GetItemDivider(int index) const;
  IImageElement* GetTrailing() const { return m_pTrailing; }
  // The item's body (divider FALSE) or divider region rectangle; empty when it has none.
  RECT GetItemRegion(int index, BOOL divider) const;
  const wchar_t* GetPendingInitParam() const { return m_pszInitParam.empty() ? nullptr : m_pszInitParam.c_str(); }
  IPropertySet* GetLabelProps() const { return m_pLabelProps.Get(); }
  IPropertySet* GetImageProps() const { return m_pImageProps.Get(); }
  IPropertySet* GetDividerProps() const { return m_pDividerProps.Get(); }

 private:
  // Tells an element of a region the region's state.
  struct RegionState final : IHitRegionState {
    IStateSelector* selector = nullptr;
    void SetRegionState(int code) override {
      if (selector != nullptr) selector->SelectState(code);
    }
  };
  // One item: its label child, its divider and background elements (made through the factory
  // and given back through it), its id, its two regions and its place.
  struct HeaderItem {
    // The label is the control tree's: a host may destroy it by name, so only its id is kept.
    int labelId = 0;
    IStateAnimation* divider = nullptr;
    IComponent* dividerComponent = nullptr;
    IImageElement* background = nullptr;
    IComponent* backgroundComponent = nullptr;
    int id = 0;
    int bodyRegion = kNoRegion;
    int dividerRegion = kNoRegion;
    int left = 0;
    int minWidth = 0;
    BOOL fixed = 0;
    RegionState bodyState;
    RegionState dividerState;
    HeaderItem() = default;
    HeaderItem(const HeaderItem&) = delete;
    HeaderItem& operator=(const HeaderItem&) = delete;
    ~HeaderItem();
    int Width() const { return background != nullptr ? background->GetWidth() : 0; }
    int DividerWidth() const { return divider != nullptr ? divider->GetWidth() : 0; }
  };
  using ItemList = std::vector<std::unique_ptr<HeaderItem>>;

  // The item's label while the control tree still holds it, else null.
  IControl* LabelOf(const HeaderItem& item) const;
  // Applies a description to the item (new when it has no label yet) with its left edge; false
  // when the header ended as the new item's label was made.
  bool ApplyItem(HeaderItem* item, HeaderItemInfo* info, int index, int left);
  // Makes the new item's elements and its label; FALSE when the label cannot be made.
  BOOL MakeItemParts(HeaderItem* item, int index);
  // Makes the new item's label; false when the header ended meanwhile.
  bool CreateItemLabel(HeaderItem* item);
  // The label's settings of a description, handed to the label.
  void ApplyLabelSettings(HeaderItem* item, const HeaderItemInfo& info);
  void UpdateItemRegions(int index);
  void ShiftItems(int first, int delta);
  // Places the trailing element at the content's end, as wide as a header of that width leaves.
  void PlaceTrailing(int headerWidth);
  // The end of the last divider (0 without items).
  int ContentEnd() const;
  // The width reported by "OnHeaderContentResize" (-1 without items).
  int ContentWidth() const;
  // The settings every item label receives: the font fields, then the look.
  static void CopyLabelSettings(IPropertySet* from, IPropertySet* to);
  // The header's name as the control manager has it (empty when it has none).
  std::wstring HeaderName();
  // The header's width.
  int HeaderWidth();
  // The header's rectangle in its window's coordinates.
  RECT WindowRect();
  // The item and on-divider flag of a region; -1 and 0 when no item has it.
  int ItemOfRegion(int regionId, BOOL* onDivider) const;
  // The item and on-divider flag at a point of the header; -1 and 0 when no item is there.
  int ItemAt(POINT point, BOOL* onDivider) const;
  // The pointer's position as the library last recorded it, in the header's coordinates;
  // false when it is not known.
  bool PointerNow(POINT* point);
  // The label settings and images reach one item.
  void ReloadItem(HeaderItem* item);
  // Every element of the header in state (3 disabled, 0 normal).
  void SetElementsState(int state);
  void ReleaseItems();

  // One step of a divider drag to the message's point; whether the header is still its own
  // afterwards (false once a handler ended it: the caller then only returns).
  [[nodiscard]] bool DragDivider(const Orvic::ControlMessage& message);
  // Fires the mouse event of the message; whether the header is still its own afterwards.
  [[nodiscard]] bool FireMouseEvent(std::uint32_t eventKey, int handler, const Orvic::ControlMessage& message);
  void FireContentResize();

  TOrvicPtr<IHitRegionSet> m_pRegions;
  CPropertySetHolder m_pLabelProps;
  CPropertySetHolder m_pImageProps;
  CPropertySetHolder m_pDividerProps;
  CPropertySetHolder m_pEventProps;
  IImageElement* m_pTrailing = nullptr;
  IComponent* m_pTrailingComponent = nullptr;
  ItemList m_Items;
  int m_nHeight = 0;
  int m_nNextItemId = 0;
  int m_nDragX = 0;
  BOOL m_bPressed = 0;
  int m_nPressedItem = 0;
  int m_nHoverItem = 0;
  BOOL m_bOnDivider = 0;
  int m_nItemMargin = 0;
  int m_nScrollOffset = 0;
  // The item list text waiting for the creation message.
  std::wstring m_pszInitParam;
};

}  // namespace Orvic
