// TElementlessCore: the answers of a core that owns no drawable elements of its own, stated once
// for every such core (the variant core of controls living in their parent's drawing, and the
// lean second-generation core whose controls track their own elements). The mouse goes through,
// no message is wanted or handled, and every element, tooltip, drag and band query answers empty.
// A core built on it replaces only what it really does (the lean core's fading, for one).
#pragma once

#include "orvic/IControlCore.h"

namespace Orvic {

template <class Base>
class TElementlessCore : public Base {
 public:
  BOOL IsTransparentAt(int, int, int) override { return 1; }
  BOOL HandleControlMessage(IPropertySet*) override { return 0; }
  void SetBackgroundRect(const RECT*) override {}
  void PlaceElements(const RECT*) override {}
  void FadeShow(BOOL, int) override {}
  void RemoveAllElements() override {}
  int GetElementCount() override { return 0; }
  IVisualElement* GetFirstElement() override { return nullptr; }
  IVisualElement* GetLastElement() override { return nullptr; }
  IVisualElement* GetLastTopElement() override { return nullptr; }
  IVisualElement* GetFirstTopElement() override { return nullptr; }
  void RefreshToolTip() override {}
  IControl* GetToolTipControl() override { return nullptr; }
  BOOL GetTabStop() override { return 0; }
  IVisualElement* GetBackground() override { return nullptr; }
  BOOL GetEnableDrag() override { return 0; }
  BOOL GetEnableDragIn() override { return 0; }
  void SetDragState(int) override {}
  int GetDragState() override { return 0; }
  BOOL IsAlwaysOnTop() override { return 0; }
  BOOL IsAlwaysOnBottom() override { return 0; }
  void GetDragConfig(ControlDragConfig*) override {}
  BOOL IsCursorPeakLayer() override { return 0; }
  BOOL IsMessageWanted(WPARAM, LPARAM, UINT) override { return 0; }
  void CopyElementList(ControlElementList*) override {}
};

}  // namespace Orvic
