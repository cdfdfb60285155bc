// A scene that does nothing but hand out the UI clock a test sets: the base of every scene
// double before the real scene exists. Layer operations succeed without effect; groups are
// empty.
#pragma once

#include "orvic/IScene.h"

namespace OrvicTest {

class NullScene : public IScene {
 public:
  NullScene() = default;
  explicit NullScene(IUIClock* uiClock) : clock(uiClock) {}
  virtual ~NullScene() = default;

  BOOL AddElementEx(IVisualElement*, int, int, int) override { return 1; }
  BOOL GetElementPos(IVisualElement*, POINT*) override { return 0; }
  BOOL SetElementPos(IVisualElement*, int, int, BOOL, BOOL) override { return 1; }
  void RemoveElement(IVisualElement*) override {}
  BOOL InsertAbove(IVisualElement*, IVisualElement*, int, int) override { return 1; }
  BOOL MoveLayer(IVisualElement*, int, IVisualElement*) override { return 0; }
  void AddDirtyArea(IVisualElement*, IVisualElement*, const RECT*) override {}
  IUIClock* GetUIClock() override { return clock; }
  int GetLayerGroup(IVisualElement*) override { return 0; }
  IVisualElement* FindGroupElement(int, BOOL) override { return nullptr; }
  IVisualElement* GetGroupFirstElement(int) override { return nullptr; }
  void UpdateGroup(int, IVisualElement*) override {}

  // The clock GetUIClock answers; null for a scene without one.
  IUIClock* clock = nullptr;
};

}  // namespace OrvicTest
