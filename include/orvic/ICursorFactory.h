// The cursor factory (component 408, a singleton): sets the mouse cursor for the controls.
// It knows nine standard cursor kinds and up to 100 custom cursors (ids 1..100), each read
// from the cursor configuration file with a cursor file and a hot spot, and the time after
// which the mouse cursor is hidden. Cursors are shown through the process's cursor host when
// there is one, else directly through the platform.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kCursorFactoryId = 408;

// The standard cursor kinds, by index (SetStandardCursor, GetStandardHotSpot). The path and
// handle operations number the same kinds from 1 (index + 1).
enum StandardCursorKind : int {
  kCursorNormal = 0,
  kCursorEdit = 1,
  kCursorLink = 2,
  kCursorHorizon = 3,
  kCursorVertical = 4,
  kCursorClick = 5,
  kCursorForbid = 6,
  kCursorHand = 7,
  kCursorDrag = 8,
};
constexpr int kStandardCursorCount = 9;
// Custom cursor ids run from 1 to this.
constexpr int kCustomCursorCount = 100;

struct ICursorFactory : IComponent {
  static constexpr std::uint32_t kComponentId = kCursorFactoryId;

  // 9. The platform's shared system cursor of a resource id (32512 arrow ...); null for an
  //    unknown id. Shared handles are never destroyed.
  virtual HCURSOR LoadSystemCursor(int systemCursorId) = 0;
  // 10. Shows standard cursor index 0..8 from its file: 1. When it has none, or its file does
  //     not load, shows the kind's system cursor and answers 0; while changes are disabled,
  //     and for an index outside 0..8, answers 0 and shows nothing.
  virtual BOOL SetStandardCursor(int index) = 0;
  // 11. Shows custom cursor id 1..100: 1; 0 (nothing shown) while changes are disabled, for
  //     another id, or when the id has no cursor file that loads.
  virtual BOOL SetCustomCursor(int id) = 0;
  // 12. Writes the hot spot of custom id 1..100 ((0, 0) for another id) to *out and answers
  //     out; null when out is null.
  virtual POINT* GetCustomHotSpot(POINT* out, int id) = 0;
  // 13. Writes the hot spot of standard index 0..8 ((0, 0) for another index) to *out and
  //     answers out; null when out is null.
  virtual POINT* GetStandardHotSpot(POINT* out, int index) = 0;
  // 14. Gives standard entry index - 1 (index 1..9) a new cursor file, loaded on its next use:
  //     1. 0, nothing changed, for another index, a null or empty path, or a path of 260
  //     characters or more.
  virtual BOOL SetStandardCursorPath(int index, const wchar_t* path) = 0;
  // 15. 1 once a "HideTime" was read from the configuration (this does not read it).
  virtual BOOL IsHideTimeSet() = 0;
  // 16. The hide time read from the configuration, in milliseconds; 0 before.
  virtual std::int32_t GetHideTime() = 0;
  // 17. Until EnableCursorChange, no cursor is shown and every set operation answers 0.
  virtual void DisableCursorChange() = 0;
  // 18. Lets the set operations show cursors again.
  virtual void EnableCursorChange() = 0;
  // 19. Reserved; does nothing.
  virtual void Reserved19(int value) = 0;
  // 20. The cursor of standard entry index - 1 (index 1..9), loaded from its path on first
  //     use; null for another index, an entry without path or a file that does not load. The
  //     factory keeps the handle; the caller never destroys it.
  virtual HCURSOR GetStandardCursorHandle(int index) = 0;
  // 21. The cursor of custom id 1..100, as GetStandardCursorHandle.
  virtual HCURSOR GetCustomCursorHandle(int id) = 0;
  // 22. The window handed to the cursor host with every cursor shown; answers it.
  virtual HWND SetCursorWindow(HWND window) = 0;

 protected:
  ~ICursorFactory() = default;
};
