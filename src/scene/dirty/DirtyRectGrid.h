// The dirty-rectangle grid (component 836): a fixed 20 x 20 grid of 100 x 100 pixel cells over
// 0..1999 in x and y. However many invalidations arrive, it answers at most 400 rectangles;
// coordinates outside the grid are clamped into it. No code of this module makes one; other
// modules may.
#pragma once

#include <cstdint>

#include "orvic/IDirtyRectCollector.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

class DirtyRectGrid final : public TComponentImpl<IDirtyRectCollectorComponent, kDirtyRectGridId> {
 public:
  // Cells per row and per column, and the side of one cell in pixels.
  static constexpr int kCellsPerSide = 20;
  static constexpr int kCellSize = 100;
  // The largest coordinate the grid covers; larger ones are clamped to it.
  static constexpr int kLastCoordinate = kCellsPerSide * kCellSize - 1;

  DirtyRectGrid() = default;
  ~DirtyRectGrid() override = default;
  DirtyRectGrid(const DirtyRectGrid&) = delete;
  DirtyRectGrid& operator=(const DirtyRectGrid&) = delete;

  void Reserved1(int) override {}
  void Reserved2() override {}
  BOOL AddRect(const RECT* rect) override;
  BOOL NeedsRect(const RECT* rect) override;
  int Clear() override;
  int GetRects(RECT* buffer, int n) override;
  BOOL IsEmpty() override;
  void Offset(int, int) override {}
  BOOL IsDisjoint(const RECT* rect) override;

  // Inspection: whether the cell (column, row) is dirty; false outside the grid.
  bool IsCellDirty(int column, int row) const;

 private:
  // The clamped rectangle's cells, both ends of each range included.
  struct CellRange {
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
  };
  static CellRange CellsOf(const RECT& rect);
  // Sets every cell of the range to value.
  void MarkCells(const CellRange& cells, std::uint8_t value);

  // Cell (column, row) is byte column + kCellsPerSide * row; 1 = dirty.
  std::uint8_t m_cells[kCellsPerSide * kCellsPerSide] = {};
};

}  // namespace Orvic
