// A cursor factory for tests: records the custom cursors it was asked to show.
#pragma once

#include <vector>

#include "StandInComponent.h"
#include "orvic/ICursorFactory.h"

namespace OrvicTest {

// Answers cursor requests without touching a real cursor: the two setters append their argument to
// a public list and report success, so a test reads the requests back in call order, repeats
// included. The other operations answer null, 0 or their own argument and leave both lists alone.
class RecordingCursorFactory final : public TStandInComponent<ICursorFactory> {
 public:
  RecordingCursorFactory() : TStandInComponent<ICursorFactory>(kCursorFactoryId) {}

  HCURSOR LoadSystemCursor(int) override { return nullptr; }
  BOOL SetStandardCursor(int index) override {
    standard.push_back(index);
    return 1;
  }
  BOOL SetCustomCursor(int id) override {
    custom.push_back(id);
    return 1;
  }
  // The point comes back unwritten, so the caller reads whatever it held before the call.
  POINT* GetCustomHotSpot(POINT* out, int) override { return out; }
  POINT* GetStandardHotSpot(POINT* out, int) override { return out; }
  BOOL SetStandardCursorPath(int, const wchar_t*) override { return 0; }
  BOOL IsHideTimeSet() override { return 0; }
  std::int32_t GetHideTime() override { return 0; }
  void DisableCursorChange() override {}
  void EnableCursorChange() override {}
  void Reserved19(int) override {}
  HCURSOR GetStandardCursorHandle(int) override { return nullptr; }
  HCURSOR GetCustomCursorHandle(int) override { return nullptr; }
  HWND SetCursorWindow(HWND window) override { return window; }

  std::vector<int> custom;
  std::vector<int> standard;
};

}  // namespace OrvicTest
