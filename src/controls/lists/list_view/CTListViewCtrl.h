// CTListViewCtrl: the list view (component 827), a report-style list made of three children a
// layout declares inside it: a header (793), a table (808) and a scroll view (821). It creates
// none of them and draws nothing: it recognises each child by the type in its creation notice
// and, once all three are known, coordinates them. Header dividers size the table's columns and
// show its split line while dragged; the table's content size, scroll position and row height
// drive the scroll view; the scroll view's bars move the table and the header. Children are held
// by id and looked up at each use, so a child destroyed on its own leaves nothing dangling.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "controls/lists/list_view/ListViewKeys.h"
#include "framework/cores/ControlCoreVariant.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControl.h"

struct IHeader;
struct IScrollView;
struct ITable;

namespace Orvic {

class TableCore;

class CTListViewCtrl final : public TControlImpl<IControl, kListViewCtrlId, ControlCoreVariant> {
 public:
  CTListViewCtrl() = default;
  ~CTListViewCtrl() override = default;
  CTListViewCtrl(const CTListViewCtrl&) = delete;
  CTListViewCtrl& operator=(const CTListViewCtrl&) = delete;

  // Final release: the variant core's destroy (call-guarded by the release).
  void Uninit() override;

  // ---- Core part ----
  // WM_CREATE asks for the children's events and lets mouse hits through to the children;
  // WM_NOTIFY carries a child's event. Every message answers 0.
  BOOL HandleControlMessage(IPropertySet* message) override;
  // ToTableMargin, used at the next relayout.
  void LoadProperties(IPropertySet* set) override;
  // The scroll view fills the list view; it hears the table's size again.
  void OnRectChanging(const RECT* newRect) override;

  // ---- State for tests ----
  int GetHeaderId() const { return m_nHeaderId; }
  int GetTableId() const { return m_nTableId; }
  int GetScrollViewId() const { return m_nScrollViewId; }
  BOOL IsColumnResizing() const { return m_bColumnResizing; }
  RECT GetTableMargins() const { return m_margins; }

 private:
  // One child's event, as child notification hands it on.
  void OnChildEvent(int childId, IPropertySet* event);
  // Recognises a new child by its type: the first header, table and scroll view only.
  void OnChildCreated(int childId, IPropertySet* creation);
  void OnHeaderEvent(std::uint32_t key, IPropertySet* event);
  void OnScrollViewEvent(std::uint32_t key, IPropertySet* event);
  void OnTableEvent(std::uint32_t key, IPropertySet* event);
  // The thumb of a bar moved: the table (and for the horizontal bar the header) follow.
  void OnThumbMoved(IPropertySet* event);

  // The scroll view scrolls by step pixels on both axes.
  void ApplyScrollSteps(int step);
  // The scroll view's content lengths; without a shown header an empty table reports no width.
  void ReportDocumentSize(int height, int width);
  // Whole-row marks end at the table's edge unless the horizontal bar shows.
  void ApplyFullRowClip();
  // Every table column takes its header item's width.
  void SyncColumns(bool redraw);
  // The header across the top, the table below it inside the margins; the scroll view hears
  // the table's size when it changed.
  void Relayout();
  // The table's split line on the right edge of the header item with that id.
  void PlaceSplitLine(int itemId);
  // The table's split-line visibility (0x101102).
  void SetSplitVisible(int visible);
  // Applies a fresh set of integers to the scroll view.
  void ApplyToScrollView(std::initializer_list<std::pair<std::uint32_t, int>> values);

  bool AllKnown();
  IControl* ChildControl(int id);
  IHeader* Header();
  ITable* Table();
  IScrollView* ScrollView();
  TableCore* TableCoreOf();

  int m_nHeaderId = 0;
  int m_nTableId = 0;
  int m_nScrollViewId = 0;
  // A header divider drag is in progress.
  BOOL m_bColumnResizing = 0;
  RECT m_margins{};
};

}  // namespace Orvic
