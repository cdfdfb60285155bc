// The whole-surface collector (component 889): the scene's collector while dirty regions are
// switched off. It keeps nothing, is never empty and always answers one rectangle that covers
// any surface, so every present repaints everything.
#pragma once

#include "orvic/IDirtyRectCollector.h"
#include "runtime/component/ComponentBase.h"

namespace Orvic {

class DirtyRectWholeSurface final : public TComponentImpl<IDirtyRectCollectorComponent, kDirtyRectWholeSurfaceId> {
 public:
  DirtyRectWholeSurface() = default;
  ~DirtyRectWholeSurface() override = default;
  DirtyRectWholeSurface(const DirtyRectWholeSurface&) = delete;
  DirtyRectWholeSurface& operator=(const DirtyRectWholeSurface&) = delete;

  void Reserved1(int) override {}
  void Reserved2() override {}
  BOOL AddRect(const RECT*) override { return TRUE; }
  BOOL NeedsRect(const RECT*) override { return TRUE; }
  int Clear() override { return 1; }
  int GetRects(RECT* buffer, int n) override;
  BOOL IsEmpty() override { return FALSE; }
  void Offset(int, int) override {}
  BOOL IsDisjoint(const RECT*) override { return FALSE; }
};

}  // namespace Orvic
