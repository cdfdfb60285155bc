// CTIconBoxGridCore: the working object of the icon box grid (1245). It makes icon boxes (1244)
// as its children through the UI library, places them in rows and columns of equal cells, hands
// every cell the same settings and the script functions named on its own events (grid event n
// is the cell's event n - 41), addresses one cell by index or every cell, sizes itself to its
// cells between its size limits, is the scrollable content of a scroll view (it reports its size
// with the content-size event) and, in OPTI MODE, tells each cell where a new layer goes.
//
// Sections (the class spans two source files):
//   CTIconBoxGridCore.cpp       properties, columns and places, making and removing cells, the
//                               cell settings, scrolling, the hooks, drawing, release
//   CTIconBoxGridCoreCells.cpp  the operations on one cell or on every cell, FindPreLayer
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/ForwardingEventSink.h"
#include "controls/extended/icon_box/IconBoxGridKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IIconBox.h"
#include "orvic/IIconBoxGrid.h"
#include "orvic/IScrollContent.h"

namespace Orvic {

class CTIconBoxGridCore final : public TControlImpl<IIconBoxGrid, kIconBoxGridCtrlId, StandardControlCore>,
                                public IScrollContent {
 public:
  // One cell: its corner in the grid, its icon box (a control of the library, not owned) and
  // that control's id (the library may have ended the box when the grid is released).
  // A cell is held by its control id and looked up on each use: a host may destroy a cell
  // (by name, or with its type) while the grid lives.
  struct Cell {
    int x = 0;
    int y = 0;
    int id = 0;
  };

  CTIconBoxGridCore() = default;
  ~CTIconBoxGridCore() override;

  // ---- IIconBoxGrid ----
  IIconBox* GetIconBox(int index) override;
  int SetIconBoxCount(int count) override;
  int GetIconBoxCount() override { return static_cast<int>(m_cells.size()); }
  int SetIconImageHandle(int index, std::uint32_t handle) override;
  int SetIconImage(int index, const wchar_t* path) override;
  int IndexOfControl(int controlId) override;
  int ClearImages(int index) override;
  int ClearAllImages() override;
  int DisableAllDrag() override;
  int EnableAllDrag() override;
  int DisableDrag(int index) override;
  int EnableDrag(int index) override;
  int SetLayersEnabled(int index, int value) override;
  int SetLayerImages(int index, const wchar_t* list) override;
  int SetLayerImageHandle(int index, std::uint32_t handle) override;
  int SetBackgroundImage(int index, const wchar_t* path) override;
  int SetCenterText(int index, const wchar_t* text) override;
  int SetSubscriptText(int index, const wchar_t* text) override;
  int SetTopscriptText(int index, const wchar_t* text) override;
  int SetAllCenterTextColor(COLORREF color) override;
  int SetAllSubscriptTextColor(COLORREF color) override;
  int SetAllTopscriptTextColor(COLORREF color) override;
  int SetAllCenterTextFont(const wchar_t* fontText) override;
  int SetAllSubscriptTextFont(const wchar_t* fontText) override;
  int SetAllTopscriptTextFont(const wchar_t* fontText) override;
  IElementImage* GetImage(int index, int which) override;
  int SetIconRGBAlpha(int index, int value) override;
  int SetLastLayerImageParams(int index, int a, int b, int c) override;
  // One cell's alpha; the core's own SetAlpha (its elements) stays beside it.
  using StandardControlCore::SetAlpha;
  int SetAlpha(int index, int alpha) override;
  int SetForegroundImage(int index, const wchar_t* path) override;
  int SetForegroundImageHandle(int index, std::uint32_t handle) override;
  int SetForegroundRect(int index, int left, int top, int right, int bottom) override;
  IVisualElement* FindPreLayer(int index, int layer) override;

  // ---- IScrollContent ----
  // The grid moves so that its left (top) edge lies at -x (-y), keeping its size.
  void SetScrollX(int x) override;
  void SetScrollY(int y) override;
  // Ignored: the grid reports its size by event.
  void SetViewRect(const RECT*) override {}
  int GetContentHeight() override { return 0; }
  int GetContentWidth() override { return 0; }

  // ---- Core operations ----
  IScrollContent* GetScrollContent() override { return this; }
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override;
  void LoadProperties(IPropertySet* set) override;
  void Draw(Orvic::IPellCanvas* target, int x, int y) override;
  // Final release: the cells are forgotten (the library owns them) and every hook goes.
  void Uninit() override;

  // ---- State for tests ----
  const std::vector<Cell>& Cells() const { return m_cells; }
  int GetColumns() const { return m_columns; }
  int GetMaxWidth() const { return m_maxWidth; }
  int GetMaxHeight() const { return m_maxHeight; }
  int GetCellCount() const { return m_cellCount; }
  int GetOptiMode() const { return m_optiMode; }
  void GetMargins(int out[4]) const;
  BOOL IsLibraryHooked() const { return m_libraryHooked ? 1 : 0; }
  // The hook the grid registers on each of its cells.
  IControlEventSink* GetCellHook() { return &m_hook; }

 protected:
  // Creation: the cells asked for so far, then the library hook; always 0.
  BOOL HandleMessage(const Orvic::ControlMessage& message) override;

 private:
  using Text = std::wstring;

  void OnHookEvent(int controlId, IPropertySet* set);
  void ComputeColumns();
  POINT CellPlace(int index) const;
  void Relayout();
  void AutoSize();
  int CreateIconBoxes(int first, int count);
  void RemoveIconBoxes(int count);
  // The cell settings, as bits: the three backgrounds, the mask, the foreground, the icon size
  // and the two script alignments.
  static constexpr unsigned kCellBackgrounds = 1u;
  static constexpr unsigned kCellMask = 2u;
  static constexpr unsigned kCellForeground = 4u;
  static constexpr unsigned kCellIconSize = 8u;
  static constexpr unsigned kCellAligns = 16u;
  static constexpr unsigned kCellEverySetting = 31u;
  // Writes the cell settings of the bits every cell shares into set; empty mask and foreground
  // texts only when withEmpty.
  void WriteCellSettings(IPropertySet* set, bool withEmpty, unsigned settings);
  // Gives every cell the settings of the bits again.
  void ApplyCellSettings(unsigned settings);
  void ApplyCellDragSettings();
  void FireDocumentSize();
  void ScrollTo(int offset, bool horizontal);
  // The cell's box, null outside the range or once the cell is gone.
  IIconBox* Box(int index) const;
  IIconBox* BoxOf(const Cell& cell) const;
  // Calls op with args on the cell's box; its answer, or 0 (null) outside the range.
  template <class TResult, class... TParams, class... TArgs>
  TResult OnCell(int index, TResult (IIconBox::*op)(TParams...), TArgs... args) const {
    IIconBox* box = Box(index);
    return box != nullptr ? (box->*op)(args...) : TResult{};
  }
  // Runs op on every cell's box; the number of cells.
  template <class TOp>
  int ForEachBox(TOp op) {
    for (const Cell& cell : m_cells) {
      if (IIconBox* box = BoxOf(cell)) op(box);
    }
    return static_cast<int>(m_cells.size());
  }
  // Reads a string of at most max characters into out; false when absent or longer.
  static bool ReadText(IPropertySet* set, std::uint32_t key, int max, Text* out);

  std::vector<Cell> m_cells;
  // Set while the library makes a cell: the cell may ask for its index before it is recorded.
  bool m_bMakingCell = false;
  int m_cellWidth = kGridDefaultCellSize;
  int m_cellHeight = kGridDefaultCellSize;
  int m_gridWidth = 0;
  int m_gridHeight = 0;
  int m_columns = 0;
  int m_rowSpace = 0;
  int m_colSpace = 0;
  int m_cellDragMode = kGridDefaultDragMode;
  int m_cellDragStartMode = kGridDefaultDragStartMode;
  Text m_cellBackground;
  Text m_cellBackgroundHover;
  Text m_cellBackgroundPressed;
  Text m_cellMask;
  Text m_cellForeground;
  Text m_cellIconSize = kGridDefaultIconSize;
  int m_cellTopscriptAlign = kGridDefaultTopscriptAlign;
  int m_cellSubscriptAlign = kGridDefaultSubscriptAlign;
  int m_cellCount = 0;
  int m_marginLeft = 0;
  int m_marginTop = 0;
  int m_marginRight = 0;
  int m_marginBottom = 0;
  int m_autoSize = 0;
  int m_optiMode = 0;
  int m_minWidth = 0;
  int m_minHeight = 0;
  int m_maxWidth = 0;
  int m_maxHeight = 0;
  int m_cellEnableDrag = 1;
  int m_cellEnableDragIn = 1;
  int m_docWidth = 0;
  int m_docHeight = 0;
  // The hook the grid registers with the library (restore end) and on every cell.
  TForwardingEventSink<CTIconBoxGridCore, &CTIconBoxGridCore::OnHookEvent> m_hook{*this};
  bool m_libraryHooked = false;
};

}  // namespace Orvic
