// A scene that does nothing but hand out the UI clock a test sets: the base of every scene
// double. Layer operations succeed without effect, lookups find nothing, groups are empty.
#pragma once

#include "orvic/IScene.h"

namespace OrvicTest {

// Stands in for a scene that accepts elements and drawing but remembers none of them. Its one
// piece of state is the clock pointer, set through the constructor or directly and handed back by
// GetUIClock. Adding an element answers 1, yet later lookups of its position or of what lies at a
// point still find nothing, so a double that needs the element again must record it in an
// override.
class NullScene : public IScene {
 public:
  NullScene() = default;
  // The clock is borrowed: the destructor doesn't release it, so the test must keep it alive while
  // the subject can still ask for it.
  explicit NullScene(IUIClock* uiClock) : clock(uiClock) {}
  virtual ~NullScene() = default;

  int GetVersion() override { return 1; }
  BOOL Init(BOOL, BOOL) override { return 1; }
  // Forwards through the virtual AddElementEx with 0 as the last argument, so a double that
  // overrides AddElementEx alone sees elements added either way.
  BOOL AddElement(IVisualElement* element, int x, int y) override { return AddElementEx(element, x, y, 0); }
  BOOL AddElementEx(IVisualElement*, int, int, int) override { return 1; }
  int Draw(Orvic::IPellCanvas*) override { return 1; }
  int DrawOffset(Orvic::IPellCanvas*, int, int) override { return 1; }
  BOOL GetElementPos(IVisualElement*, int*, int*) override { return 0; }
  BOOL SetElementPos(IVisualElement*, int, int, BOOL, BOOL) override { return 1; }
  void RemoveElement(IVisualElement*) override {}
  void RemoveAll() override {}
  IVisualElement* ElementFromPoint(int, int) override { return nullptr; }
  // Restacking calls answer 0 here, as do MoveLayer and SetExclusiveElement, while InsertAbove and
  // InsertBelow answer 1; a subject that checks these results takes different branches.
  BOOL BringToTop(IVisualElement*) override { return 0; }
  BOOL SendToBottom(IVisualElement*) override { return 0; }
  BOOL InsertAbove(IVisualElement*, IVisualElement*, int, int) override { return 1; }
  BOOL InsertBelow(IVisualElement*, IVisualElement*, int, int) override { return 1; }
  BOOL MoveLayer(IVisualElement*, int, IVisualElement*) override { return 0; }
  BOOL SetExclusiveElement(IVisualElement*) override { return 0; }
  void MoveExclusiveElement(int, int) override {}
  void SetOffset(int, int) override {}
  IVisualElement* GetExclusiveElement() override { return nullptr; }
  void OnElementShowChanged(IVisualElement*, BOOL) override {}
  void OnElementRectChanged(IVisualElement*, const RECT*) override {}
  // Writes an all-zero rectangle and returns the caller's own pointer, so the result can be used
  // directly; a null argument gives null back.
  RECT* GetElementBounds(RECT* out, IVisualElement*) override {
    if (out != nullptr) *out = RECT{};
    return out;
  }
  void AddDirtyArea(const RECT*, int, int) override {}
  void RemoveDirtyArea(int, int) override {}
  IUIClock* GetUIClock() override { return clock; }
  // Locks aren't counted: IsDrawLocked still answers 0 between LockDraw and UnlockDraw, so a
  // double that checks balanced locking must keep its own count.
  void LockDraw() override {}
  int UnlockDraw() override { return 0; }
  BOOL IsDrawLocked() override { return 0; }
  void SetTarget(void*, int, int) override {}
  void* GetTarget() override { return nullptr; }
  BOOL CollectAllPaintRecords(int*, int*, PaintRecordPair**, int*) override { return 0; }
  int GetLayerCookie(int) override { return 0; }
  BOOL TakeFullRedraw() override { return 0; }
  int GetDirtyLayerCount() override { return 0; }
  BOOL CollectDirtyPaintRecords(int*, int*, PaintRecordPair**, int*) override { return 0; }
  void InvalidateAll() override {}

  void SetPresentSink(IPresentSink*) override {}
  int SetGroup(const VisualElementList*, int) override { return 0; }
  int Reserved40(int, int) override { return 0; }
  void Reserved41() override {}
  void Reserved42(int) override {}
  int GetLayerGroup(IVisualElement*) override { return 0; }
  IVisualElement* FindGroupElement(int, BOOL) override { return nullptr; }
  IVisualElement* GetGroupFirstElement(int) override { return nullptr; }
  int GetGroupSize(int) override { return 0; }
  void UpdateGroup(int, IVisualElement*, IVisualElement*) override {}
  void SetGroupElements(int, const VisualElementList*) override {}

  // The clock GetUIClock answers; null for a scene without one.
  IUIClock* clock = nullptr;
};

}  // namespace OrvicTest
