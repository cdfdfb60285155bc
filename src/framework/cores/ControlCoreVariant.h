// ControlCoreVariant: the core of controls that draw nothing of their own (behaviours, selection
// groups, composites, forwarding controls). Such a control lives inside its parent's drawing: it
// takes the parent core's scene, element host and message sink, has no elements, background,
// tooltip or fades, lets the mouse through unless the layout says otherwise, and can watch every
// control event of its library through an observer registered with the control manager between
// Create and Destroy.
#pragma once

#include "framework/cores/ControlCoreBase.h"
#include "framework/cores/ElementlessCore.h"
#include "orvic/IControlEventSink.h"

namespace Orvic {

class ControlCoreVariant : public TElementlessCore<ControlCoreBase> {
 public:
  ControlCoreVariant();
  // 62. Takes the observer away from the control manager when Destroy did not.
  ~ControlCoreVariant() override;

  // ---- Base operations replaced ----
  // 63. Removes the observer from the control manager, then the base's Destroy.
  void Destroy() override;
  // 64. Moves the node under the parent, takes the parent core's scene and element host, and
  //     passes the move on to every child (last to first) so that they follow the scene.
  void SetParent(IControl* parent) override;
  // 71. Transparent and Visible become 1 in the pending set when the layout gave none.
  void PrepareCreationProps(IPropertySet* pending) override;
  // 74. Applies the pending hit-test, custom id, enabling and visibility values after Create.
  void ApplyCommonProperties() override;

  // ---- The control level of variant controls ----
  // Registers the control under parent and inserts its node; FALSE for a null parent or when
  // the control could not be registered. The parent core's message sink is taken in any case.
  BOOL Create(const wchar_t* name, IControl* parent);
  // Applies the variant reading chain to the set (the control level copies the caller's set
  // first), then LoadProperties; nothing for null.
  void SetProperty(IPropertySet* set);
  // Moves the node (screen: rect in screen coordinates) and re-places the elements of the
  // subtree; the same rectangle does nothing.
  void SetRect(const RECT* rect, int screen);
  // Sets the node's own visible flag without firing events; the layout managers hear of a
  // change of the own flag.
  void Show(BOOL show);
  // Nothing to draw, redraw or show as a tip: these do nothing.
  void Draw(Orvic::IPellCanvas* target, int x, int y);
  void Invalidate(int ignored);
  void SetToolTipText(const wchar_t* text);
  void ShowToolTip();
  void DisableFadeEffect(BOOL disable);
  // Raises the control above the topmost sibling that has a core and is not always on top.
  void BringToTop();
  // Sets the cursor id (1..100; any other value inherits the parent's).
  void SetCustomCursorID(int cursorId);

  // Reads "%d,%d,%d,%d" into left, top, right, bottom; numbers that are missing leave their
  // fields unchanged; nothing for a null text or rectangle.
  static void ParseRectText(const wchar_t* text, RECT* out);
  // Writes "%d,%d,%d,%d" into buffer, cut to count characters with a terminator; nothing for a
  // null buffer or a count below 1.
  static void FormatRectText(int left, int top, int right, int bottom, wchar_t* buffer, int count);

 protected:
  // Hears every control event the control manager dispatches; the variant core ignores them.
  virtual void OnControlEvent(int controlId, IPropertySet* set);

 private:
  // Whether the observer is registered from Create to Destroy (1 by default).
  BOOL m_bObserve = 1;

  class CEventObserver final : public IControlEventSink {
   public:
    explicit CEventObserver(ControlCoreVariant* core) : m_pCore(core) {}
    // 1. Always 1.
    int IsAlive() override { return 1; }
    // 2. The core's OnControlEvent.
    void OnEvent(int controlId, IPropertySet* set) override { m_pCore->OnControlEvent(controlId, set); }

   private:
    ControlCoreVariant* m_pCore = nullptr;
  };

  void ReadPosition(IPropertySet* set);
  void PassLayoutContextToChildren();
  void CopyToPending(IPropertySet* set, const std::uint32_t* keys, std::size_t count);
  // Integer and text values of the keys go to the pending set (ControlCoreVariantProperties.cpp).
  void CopyAnyToPending(IPropertySet* set, const std::uint32_t* keys, std::size_t count);
  // Anchor and layout steps: to the managers once created, else into the pending set.
  void ReadAnchors(IPropertySet* set);
  void ReadLayout(IPropertySet* set);
  void TakeParentDrawing(IControl* parent);

  CEventObserver m_observer{this};
  bool m_bObserverAdded = false;
};

}  // namespace Orvic
