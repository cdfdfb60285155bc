// The grid-line element (component 789): horizontal lines at row positions and vertical lines
// at column positions, drawn across the area being painted in one pen.
#pragma once

#include <cstdint>

#include "orvic/IVisualElement.h"
#include "orvic/WinTypes.h"

struct IPropertySet;

constexpr std::uint32_t kGridLineElementId = 789;

// Line kinds of the line operations; any other value selects nothing.
constexpr int kGridLineRow = 0;     // horizontal lines at y offsets
constexpr int kGridLineColumn = 1;  // vertical lines at x offsets

// Grid modes (GridMode); any other value, 4 ("NoGrid") among them, draws no line.
constexpr int kGridModeBoth = 1;
constexpr int kGridModeRows = 2;
constexpr int kGridModeColumns = 3;
constexpr int kGridModeNone = 4;

// Properties the element reads (and removes from the set).
constexpr std::uint32_t kPropGridMode = 0x10110A;       // integer
constexpr std::uint32_t kPropGridLineWidth = 0x10110B;  // integer
constexpr std::uint32_t kPropGridColor = 0x10110C;      // colour
constexpr std::uint32_t kPropGridStyle = 0x10110D;      // integer (kLineStyle... of orvic/DrawRecords.h)

struct IGridLineElement : IVisualElement {
  static constexpr std::uint32_t kComponentId = kGridLineElementId;

  // 26. Adds every row position, then every column position, with AddLine; null arrays or
  //     counts below 1 add nothing of that kind.
  virtual void SetLines(const int* rows, const int* columns, int rowCount, int columnCount) = 0;
  // 27. Inserts the position keeping the kind's positions ascending (after equal ones); its
  //     index, or -1 for a negative position or an unknown kind.
  virtual int AddLine(int position, int kind) = 0;
  // 28. Removes the entry at index; nothing for an invalid index or kind.
  virtual void RemoveLine(int index, int kind) = 0;
  // 29. Removes every entry of the kind.
  virtual void ClearLines(int kind) = 0;
  // 30. Moves one entry; FALSE (nothing changed) for an invalid index or kind, a negative
  //     position, or one below the previous and above the next entry at once.
  virtual BOOL SetLinePosition(int index, int position, int kind) = 0;
  // 31. SetLinePosition(index, current + delta, kind); FALSE for an invalid index.
  virtual BOOL OffsetLine(int index, int delta, int kind) = 0;
  // 32. Adds delta to the entry and every entry after it; FALSE (nothing changed) when the
  //     entry would fall below 0 or below its previous entry, or for an invalid index.
  virtual BOOL ShiftLinesFrom(int index, int delta, int kind) = 0;
  // 33. Adds delta to the entry and every entry before it; FALSE (nothing changed) when the
  //     entry would fall below 0 or above its next entry, or for an invalid index.
  virtual BOOL ShiftLinesUpTo(int index, int delta, int kind) = 0;
  // 34. Stores the element's size (height first) and reports the new bounds to the owner.
  virtual void SetSize(int height, int width) = 0;
  // 35. Reads and removes GridMode, GridLineWidth, GridColor, GridStyle and Alpha; TRUE when
  //     any was present, FALSE for a null set or none.
  virtual BOOL LoadFromPropertySet(IPropertySet* set) = 0;
  // 36. The entry's position, -1 for an invalid index or kind.
  virtual int GetLinePosition(int index, int kind) = 0;
  // 37. The index of an entry at exactly that position, -1 when none.
  virtual int FindLine(int position, int kind) = 0;

 protected:
  ~IGridLineElement() = default;
};
