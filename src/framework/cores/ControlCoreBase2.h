// ControlCoreBase2: the lean core of the second-generation controls. It registers the control
// with the control manager as soon as the first property set carrying the library context
// record arrives (there is no pending set: values that need the id and come earlier are
// ignored), keeps no element lists (the controls track their own elements), fires no events
// through the core (the controls fire their own) and carries the IControl behaviour in its own
// operations 62..106, to which the second-generation controls forward.
//
// Sections:
//   ControlCoreBase2.cpp         the IControlCore operations and their defaults, creation
//                                through properties, the property steps
//   ControlCoreBase2Control.cpp  the control-level operations: rectangles, show, enabling,
//                                input state, z-order, neighbours, names, elements
//
// Every operation that needs the context, its node tree, its control manager or a scene does
// nothing or answers 0 without it.
#pragma once

#include <cstdint>

#include "framework/behaviours/CoreFade.h"
#include "framework/cores/ControlCoreOperations.h"
#include "framework/cores/ElementlessCore.h"
#include "framework/cores/LibraryContext.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"

namespace Orvic {

class ControlCoreBase2 : public TElementlessCore<IControlCore>, public IFadeTarget {
 public:
  ControlCoreBase2();
  // 62. (Destructor) Releases the input state the control still holds; the fade animator goes
  //     with the core.
  virtual ~ControlCoreBase2();
  ControlCoreBase2(const ControlCoreBase2&) = delete;
  ControlCoreBase2& operator=(const ControlCoreBase2&) = delete;

  // ---- IControlCore (0..61); the element, drag and band queries answer empty ----
  ORVIC_CONTROL_CORE_OWN_OPERATIONS
  void FadeShow(BOOL show, int duration) override;

  // ---- Own operations (62..106) ----
  // FALSE without an id; else the background rectangle is emptied, the control redrawn, TRUE.
  // The name and parent are not used: registration happened when the context arrived.
  virtual BOOL Create(const wchar_t* name, IControl* parent);
  // Registers the control (first set with the context), then applies its own properties and
  // the common ones inside one host update, Alpha last.
  virtual void SetProperty(IPropertySet* set);
  // The parent control, or null; the control manager owns it.
  virtual IControl* GetParent();
  // The control id, 0 before registration.
  virtual int GetControlID();
  // The rectangle relative to the parent, or in screen coordinates; answers out.
  virtual RECT* GetRect(RECT* out, BOOL screen);
  // TRUE when the node and every ancestor are visible.
  virtual BOOL IsVisible();
  // TRUE when the node or an ancestor is disabled.
  virtual BOOL IsDisabled();
  // Moves the node (mode 0 parent-relative, 1 screen, 2 root coordinates) and re-places the
  // subtree's elements; the current rectangle does nothing.
  virtual void SetRect(const RECT* rect, int mode);
  // Sets the node's own visible flag; no events.
  virtual void Show(BOOL show);
  // TRUE when the id lies inside the control's subtree.
  virtual BOOL IsAncestorOf(int controlId);
  // Sets the own disabled flag and dispatches WM_ENABLE; no events.
  virtual void Enable(BOOL enable);
  // Redraws the control; the argument is ignored.
  virtual void Invalidate(int ignored);
  virtual void SetFocus();
  virtual void SetCapture();
  virtual void ReleaseCapture();
  // Opens one update of the element host; 0 without a host.
  virtual int BeginUpdate();
  // Closes the update when there is a host.
  virtual void EndUpdate();
  // Raises the control above the topmost sibling that has a core and is not always on top.
  virtual void BringToTop();
  // Neighbours in the node tree as controls, or null; the control manager owns them.
  virtual IControl* GetLastChild();
  virtual IControl* GetFirstChild();
  virtual IControl* GetPrevSibling();
  virtual IControl* GetNextSibling();
  // Moves the node directly above the sibling (0: topmost), then invalidates the owner.
  virtual void SetZOrder(int siblingId);
  // Delivers a message through the control manager; 0 without one or without an id.
  virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Converts a point in place into another control's coordinates; nothing for -1 or null.
  virtual void MapPointToControl(int controlId, POINT* point);
  // The control manager's name and full name of the control; 0 without one.
  virtual BOOL GetName(wchar_t* buffer, int count);
  virtual BOOL GetFullName(wchar_t* buffer, int count);
  // The control's custom id, 0 when none.
  virtual int GetCustomID();
  // The control's own window, else the window owning its parent node.
  virtual HWND GetHostWindow();
  // The sub-root's id, asked of the parents each time; 0 without a parent control.
  virtual int GetTopLevelId();
  // Inserts an element into the scene at the control's window origin + (x, y), above the
  // reference layer (or the highest layer below the control, or the bottom-pinned layers).
  virtual void InsertElement(IVisualElement* reference, IVisualElement* element, int x, int y);
  // Moves an element to the control's window origin + (x, y).
  virtual void MoveElement(IVisualElement* element, int x, int y);
  // The node rectangle moved to the origin; answers out.
  virtual RECT* GetClientRect(RECT* out);
  // The element host redraws the element; nothing for null.
  virtual void InvalidateElement(IVisualElement* element);
  // The context's cursor factory shows the cursor.
  virtual void ApplyCursor(int cursorId);
  // TRUE when the control manager's hover control is this control.
  virtual BOOL IsHovered();
  // Takes the context, parent id and name from the first set that carries the context and
  // registers the control.
  virtual void ApplyServiceProperties(IPropertySet* set);
  // XOffset, YOffset, Width, Height (left in the set) move the node through the owner's SetRect.
  virtual void ApplyPositionProperties(IPropertySet* set);
  // Visible (taken) becomes the owner's Show.
  virtual void ApplyVisibleProperty(IPropertySet* set);
  // Disable (taken) becomes the owner's Enable(not value).
  virtual void ApplyDisableProperty(IPropertySet* set);
  // Transparent and TransRegionEventTransparent (taken) set the node's hit-test flags.
  virtual void ApplyTransparentProperties(IPropertySet* set);
  // CustomID (taken, non-zero) is registered; CustomData (taken) stored.
  virtual void ApplyCustomIdProperties(IPropertySet* set);
  // Redraws the control: the element invalidation.
  virtual void Redraw();
  // Hook for the control's own properties; does nothing.
  virtual void LoadProperties(IPropertySet* set);
  // The node becomes visible once registered.
  virtual void OnCreated();
  // Redraws the control's own elements; does nothing here (the controls that draw replace it).
  virtual void InvalidateElements();
  // Applies the library's 3D drawing mode from a set; does nothing here.
  virtual void Apply3DMode(IPropertySet* set);

  // Releases a capture and focus held inside the control and lets the library compute the hover
  // control again when it lies inside.
  void ReleaseInputState();
  // Lets the library compute the hover control again when the cursor lies inside the control.
  void RefreshHoverState();
  // The stored CustomData value.
  int GetCustomData() const { return m_nCustomData; }
  void SetCustomData(int value) { m_nCustomData = value; }
  // The maximum alpha the Alpha property gave (255 when none).
  int GetMaxAlpha() const;
  // The fade animator, null until the first fade or Alpha; owned by the core.
  FadeAnimator* GetFadeAnimator() const { return m_fade.Get(); }

  // ---- IFadeTarget: the fade animator drives the control's elements through the core ----
  IScene* GetFadeScene() override { return m_pScene; }
  void SetFadeAlpha(int alpha) override { SetAlpha(alpha); }
  void ShowFadedElements(BOOL show, BOOL invalidate) override { ShowElements(show, invalidate); }
  // Fires the layer fade-in or fade-out end through FireEventOI (which the controls that fire
  // events replace).
  void OnFadeEnded(bool shown) override;
  // The library context record, or null before registration; the library owns it.
  const Orvic::LibraryContext* GetContext() const { return m_pContext; }
  // Whether this control has ended: the control manager took it out (or forgot every control)
  // since it registered. Asked after every call-out (an event, a script, a hook, a listener):
  // once true, the control's code only returns, as its id may already name a control of the
  // next page. Its own registration's ControlRef answers; false before registration.
  bool Ended() const { return m_self.Ended(); }
  // This control's own registration, for the walks that stop once it ended.
  const ControlRef& Self() const { return m_self; }

 protected:
  // The context's services, null without a context.
  IUINodeTree* NodeTree() const;
  IControlManager* ControlManager() const;
  Orvic::IUILib* UILib() const;
  IControl* Owner() const { return m_pOwner; }
  IScene* Scene() const { return m_pScene; }
  IElementHost* ElementHost() const { return m_pElementHost; }
  const RECT& ClipRect() const { return m_rcClip; }
  IControlCore* GetCoreOf(int controlId) const;
  int GetParentId() const;
  BOOL IsSelfOrInside(int controlId) const;
  void RecheckHoverFor(int nodeId);
  void InsertNode(int parentId, int id);
  // The control's rectangle in window coordinates; FALSE without an id or services.
  BOOL GetWindowOrigin(RECT* out);

 private:
  const Orvic::LibraryContext* m_pContext = nullptr;
  IScene* m_pScene = nullptr;
  IElementHost* m_pElementHost = nullptr;
  IMessageSink* m_pMessageSink = nullptr;
  int m_nControlId = 0;
  // This control's own registration, taken when it registered (Ended).
  ControlRef m_self;
  int m_nCustomData = 0;
  IControl* m_pOwner = nullptr;
  RECT m_rcClip{};
  BOOL m_bSubRoot = 0;
  CoreFade m_fade{this};
};

}  // namespace Orvic
