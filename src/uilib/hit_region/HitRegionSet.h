// The hit-region set (component 778): regions kept by ascending id, the hover and pressed
// regions, and the click listeners. Public operations that walk the regions run under the
// component's call guard, and every notification reads the region and the listener registry
// afresh, so listeners may add or remove regions and listeners, or release the set, while they
// are told.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "orvic/IHitRegionSet.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"

namespace Orvic {

class HitRegionSet final : public TComponentImpl<IHitRegionSet, kHitRegionSetId>, public IListenerRegistry {
 public:
  HitRegionSet() = default;
  HitRegionSet(const HitRegionSet&) = delete;
  HitRegionSet& operator=(const HitRegionSet&) = delete;

  int AddRegion(int left, int top, int right, int bottom, void* const* tags, IHitRegionState* const* listeners,
                int count) override;
  RECT* SetRegionRect(RECT* out, int id, int left, int top, int right, int bottom) override;
  BOOL RemoveRegion(int id) override;
  int OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  int RegionFromPoint(int x, int y) override;
  const RECT* GetRegionRect(int id) override;

  // IListenerRegistry: the click listeners (IHitRegionListener; a null one is ignored).
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

  // The final release: forgets every region.
  void Uninit() override;

 private:
  template <class T>
  using Alloc = ModuleStdAllocator<T>;
  using ListenerList = std::vector<IHitRegionState*, Alloc<IHitRegionState*>>;

  struct Region {
    RECT rect{};
    std::vector<void*, Alloc<void*>> tags;  // the caller's values, kept and never used
    ListenerList listeners;
  };
  using RegionMap = std::map<int, Region, std::less<int>, Alloc<std::pair<const int, Region>>>;
  using ClickMap = std::map<ICallbackBase*, std::uint32_t, std::less<>,
                            Alloc<std::pair<ICallbackBase* const, std::uint32_t>>>;

  // Tells the first region containing the point the code; answers its id, or -1.
  int TestPoint(int x, int y, int code);
  // Tells the region's listeners the code; nothing for an absent region or -1.
  void Notify(int id, int code);
  // Tells every click listener still filed at its turn about a click of the region.
  void NotifyClick(int region);

  TraceContext m_trace{kHitRegionSetId};
  int m_lastId = 0;
  RegionMap m_regions;
  BOOL m_pressed = 0;
  int m_pressedId = kNoRegion;
  int m_hoverId = kNoRegion;
  ClickMap m_clickListeners;
};

}  // namespace Orvic
