// The dirty-rectangle list (component 211): the scene's collector while dirty regions are
// enabled. It keeps no rectangle that lies inside another, so a burst of invalidations over one
// area leaves few rectangles to paint. It keeps at most kMergeCount rectangles: past that a new
// one is merged into the stored rectangle that grows least, so an insertion stays bounded work
// however many controls invalidate before the next paint.
#pragma once

#include "orvic/IDirtyRectCollector.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

class DirtyRectList final : public TComponentImpl<IDirtyRectCollectorComponent, kDirtyRectListId> {
 public:
  // Rectangles the storage holds at construction and adds each time it grows.
  static constexpr int kGrowthStep = 5;
  // Rectangles kept apart; more are merged.
  static constexpr int kMergeCount = 64;

  DirtyRectList();
  ~DirtyRectList() override;
  DirtyRectList(const DirtyRectList&) = delete;
  DirtyRectList& operator=(const DirtyRectList&) = delete;

  void Reserved1(int) override {}
  void Reserved2() override {}
  BOOL AddRect(const RECT* rect) override;
  BOOL NeedsRect(const RECT* rect) override;
  int Clear() override;
  int GetRects(RECT* buffer, int n) override;
  BOOL IsEmpty() override;
  void Offset(int dx, int dy) override;
  BOOL IsDisjoint(const RECT* rect) override;

  // Frees the storage.
  void Uninit() override;

  // Inspection: rectangles the storage can hold now.
  int GetCapacity() const { return m_nCapacity; }

 private:
  // Makes room for kGrowthStep more rectangles; false (nothing changed) when memory runs out.
  bool Grow();
  // Takes a rectangle in when the list is full: the stored rectangle whose union with it adds
  // least area becomes that union.
  void MergeRect(const RECT& rect);

  int m_nCount = 0;
  int m_nCapacity = 0;
  RECT* m_pRects = nullptr;
};

}  // namespace Orvic
