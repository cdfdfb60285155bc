// The hit-region set (component 778): turns mouse messages over a list of plain rectangles,
// called regions, into hover, press, leave and click notifications. It draws nothing and knows
// no controls or windows. Click listeners are filed through the component's IListenerRegistry
// (reached with dynamic_cast) and must implement IHitRegionListener.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kHitRegionSetId = 778;

// What a region's listeners are told.
constexpr int kRegionNormal = 0;   // left, or released elsewhere
constexpr int kRegionHover = 1;    // the mouse is over it (or released over it)
constexpr int kRegionPressed = 2;  // the button went down over it
// The id that stands for no region.
constexpr int kNoRegion = -1;

// The state interface of one of a region's objects: hears the region's state.
struct IHitRegionState {
  // 1. Hears the region's new state (kRegionNormal, kRegionHover or kRegionPressed).
  virtual void SetRegionState(int code) = 0;

 protected:
  ~IHitRegionState() = default;
};

// A click listener of the set (filed through its IListenerRegistry).
struct IHitRegionListener : ICallbackBase {
  // 2. Hears a click: button down and up over the same region (kNoRegion: outside every region).
  virtual void OnRegionClick(int regionId) = 0;

 protected:
  ~IHitRegionListener() = default;
};

struct IHitRegionSet : IComponent {
  static constexpr std::uint32_t kComponentId = kHitRegionSetId;

  // 9. Adds a region with the (tag, listener) pairs whose two pointers are both set, in order;
  //    answers its new id (from 1, never reused), or -1 for no complete pair. The caller keeps
  //    owning tags and listeners.
  virtual int AddRegion(int left, int top, int right, int bottom, void* const* tags,
                        IHitRegionState* const* listeners, int count) = 0;
  // 10. Gives the region a new rectangle; *out receives the previous one (all 0 for an absent
  //     region, which stays absent); answers out.
  virtual RECT* SetRegionRect(RECT* out, int id, int left, int top, int right, int bottom) = 0;
  // 11. Removes the region; FALSE when there is none of that id.
  virtual BOOL RemoveRegion(int id) = 0;
  // 12. Feeds one mouse message (512 move, 513 press, 514 release, 675 leave; lParam the point
  //     in the regions' space); others are ignored. The answer carries no meaning.
  virtual int OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // 13. The lowest-id region containing the point (right and bottom exclusive), or -1; tells
  //     nobody.
  virtual int RegionFromPoint(int x, int y) = 0;
  // 14. The region's stored rectangle (owned by the set, valid until the region changes), or
  //     null when there is none.
  virtual const RECT* GetRegionRect(int id) = 0;

 protected:
  ~IHitRegionSet() = default;
};
