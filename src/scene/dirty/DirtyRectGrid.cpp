#include "scene/dirty/DirtyRectGrid.h"

#include <algorithm>
#include <cstring>

namespace Orvic {

namespace {

// Values below 1 become 0, then values above the grid's last coordinate become that coordinate.
int Clamp(int value) {
  if (value < 1) value = 0;
  return std::min(value, DirtyRectGrid::kLastCoordinate);
}

}  // namespace

DirtyRectGrid::CellRange DirtyRectGrid::CellsOf(const RECT& rect) {
  // The exclusive right and bottom edges count: a rectangle ending on a multiple of the cell
  // size also covers the next column or row.
  return CellRange{Clamp(rect.left) / kCellSize, Clamp(rect.right) / kCellSize, Clamp(rect.top) / kCellSize,
                   Clamp(rect.bottom) / kCellSize};
}

void DirtyRectGrid::MarkCells(const CellRange& cells, std::uint8_t value) {
  for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
    for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
      m_cells[column + kCellsPerSide * row] = value;
    }
  }
}

BOOL DirtyRectGrid::AddRect(const RECT* rect) {
  // An empty rectangle, inverted ones included, marks nothing (the integer division of the
  // cell ranges would otherwise mark a cell for a rectangle turned inside out).
  if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
  MarkCells(CellsOf(*rect), 1);
  return TRUE;
}

BOOL DirtyRectGrid::NeedsRect(const RECT* rect) {
  if (rect != nullptr) MarkCells(CellsOf(*rect), 0);
  return TRUE;
}

int DirtyRectGrid::Clear() {
  std::memset(m_cells, 0, sizeof(m_cells));
  return 1;
}

int DirtyRectGrid::GetRects(RECT* buffer, int n) {
  int dirty = 0;
  for (int row = 0; row < kCellsPerSide; ++row) {
    for (int column = 0; column < kCellsPerSide; ++column) {
      if (m_cells[column + kCellsPerSide * row] == 0) continue;
      if (buffer != nullptr && dirty < n) {
        buffer[dirty] =
            RECT{column * kCellSize, row * kCellSize, column * kCellSize + kCellSize, row * kCellSize + kCellSize};
      }
      ++dirty;
    }
  }
  return dirty;
}

BOOL DirtyRectGrid::IsEmpty() {
  return std::all_of(std::begin(m_cells), std::end(m_cells), [](std::uint8_t cell) { return cell == 0; }) ? TRUE
                                                                                                          : FALSE;
}

BOOL DirtyRectGrid::IsDisjoint(const RECT* rect) {
  if (rect == nullptr) return TRUE;
  const CellRange cells = CellsOf(*rect);
  if (cells.lastColumn < cells.firstColumn) return TRUE;
  for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
    for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
      if (m_cells[column + kCellsPerSide * row] != 0) return FALSE;
    }
  }
  return TRUE;
}

bool DirtyRectGrid::IsCellDirty(int column, int row) const {
  if (column < 0 || column >= kCellsPerSide || row < 0 || row >= kCellsPerSide) return false;
  return m_cells[column + kCellsPerSide * row] != 0;
}

}  // namespace Orvic
