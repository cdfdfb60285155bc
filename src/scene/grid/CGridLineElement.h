// The grid-line element (component 789): the grid of a table-like control. Row positions give
// horizontal lines, column positions vertical ones, both kept ascending; only the lines inside
// the area being painted are drawn, each across that area, in one pen and alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orvic/DrawRecords.h"
#include "orvic/IDrawers.h"
#include "orvic/IGridLineElement.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/memory/ModuleMemory.h"
#include "scene/elements/TVisualElementImpl.h"

namespace Orvic {

class CGridLineElement final : public TVisualElementImpl<IGridLineElement, kGridLineElementId> {
 public:
  CGridLineElement() = default;
  ~CGridLineElement() override = default;
  CGridLineElement(const CGridLineElement&) = delete;
  CGridLineElement& operator=(const CGridLineElement&) = delete;

  // IVisualElement
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override;
  int GetWidth() override { return m_nWidth; }
  int GetHeight() override { return m_nHeight; }
  int CollectPaintRecords(Orvic::PaintRecordList* list, int x, int y, RECT clip) override;

  // IGridLineElement
  void SetLines(const int* rows, const int* columns, int rowCount, int columnCount) override;
  int AddLine(int position, int kind) override;
  void RemoveLine(int index, int kind) override;
  void ClearLines(int kind) override;
  BOOL SetLinePosition(int index, int position, int kind) override;
  BOOL OffsetLine(int index, int delta, int kind) override;
  BOOL ShiftLinesFrom(int index, int delta, int kind) override;
  BOOL ShiftLinesUpTo(int index, int delta, int kind) override;
  void SetSize(int height, int width) override;
  BOOL LoadFromPropertySet(IPropertySet* set) override;
  int GetLinePosition(int index, int kind) override;
  int FindLine(int position, int kind) override;

  // Inspection for tests.
  using Positions = std::vector<int, Orvic::ModuleStdAllocator<int>>;
  const Positions& GetRows() const { return m_rows; }
  const Positions& GetColumns() const { return m_columns; }
  int GetGridMode() const { return m_nGridMode; }
  const LinePen& GetPen() const { return m_pen; }
  IRecordDrawer* GetLineDrawer() const { return m_drawer.Get(); }

 private:
  // The positions of the kind, or null for any other kind.
  Positions* LinesOf(int kind);
  // True when index names an entry of lines.
  static bool IsValidIndex(const Positions* lines, int index);
  // Adds delta to the entries first .. end - 1; false (nothing changed) when one of them would
  // fall below 0 or leave the int range.
  static bool ShiftRange(Positions* lines, std::size_t first, std::size_t end, int delta);

  Positions m_rows;
  Positions m_columns;
  int m_nGridMode = kGridModeBoth;
  LinePen m_pen{};
  int m_nWidth = 0;
  int m_nHeight = 0;
  TOrvicPtr<IRecordDrawer> m_drawer{nullptr, kGridLineRecordDrawerId};
};

}  // namespace Orvic
