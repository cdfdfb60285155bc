/*
 * Replays one paint record: the drawer's own component id decides which layout the raw pointer is
 * copied into and which canvas call receives the fields.
 */
#include "canvas/CRecordDrawer.h"

#include <cstring>

#include "orvic/DrawRecords.h"

namespace Orvic::Host {

namespace {

// Records come from lists of other modules with no alignment promise: read them by copy.
template <class TRecord>
TRecord Read(const void* record) {
  TRecord value;
  std::memcpy(static_cast<void*>(&value), record, sizeof value);
  return value;
}

}  // namespace

// Nothing in the record is checked against the id, so the caller must pair them correctly; a wrong
// pairing reads the bytes as another layout.
int CRecordDrawer::DrawRecord(Orvic::IPellCanvas* canvas, const void* record) {
  if (canvas == nullptr || record == nullptr) return 0;
  switch (GetComponentId()) {
    case kFillRecordDrawerId: {
      const auto fill = Read<FillRecord>(record);
      canvas->FillRect(&fill.rect, fill.color, fill.alpha);
      break;
    }
    case kFrameRecordDrawerId: {
      const auto frame = Read<FrameRecord>(record);
      canvas->FrameRect(&frame.rect, frame.color, frame.alpha, &frame.clip);
      break;
    }
    case kCaretLineRecordDrawerId: {
      // A caret line reuses the fill layout with the corners as line ends: (3, 2, 3, 12) draws
      // column 3, rows 2 to 11.
      const auto line = Read<FillRecord>(record);
      const POINT from{line.rect.left, line.rect.top};
      const POINT to{line.rect.right, line.rect.bottom};
      canvas->DrawLine(&from, &to, line.color, line.alpha);
      break;
    }
    case kGridLineRecordDrawerId: {
      const auto grid = Read<GridLineRecord>(record);
      canvas->FillRectPoints(&grid.from, &grid.to, &grid.pen, grid.alpha);
      break;
    }
    default:  // the custom record: its element's listeners drew already
      break;
  }
  return 1;
}

}  // namespace Orvic::Host
