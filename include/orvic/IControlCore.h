// The control core: the object inside every control that holds its place in the UI node tree,
// its scene and element host, its script bindings and its links to the library's managers, and
// that fires the control's events. The control manager reaches a control's core through
// GetControlCore; the control component forwards most of its IControl operations to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

#include "orvic/WinTypes.h"

struct IControl;
struct IPropertySet;
struct IScene;
struct IElementHost;
struct IVisualElement;
struct IScrollContent;
struct IMessageSink;
struct ScriptArg;

// The native window object of a windowed control.
struct IControlWindowObject {
  // Shows (code 5) or hides (code 0) the control's window.
  virtual void Show(int showCode) = 0;

 protected:
  ~IControlWindowObject() = default;
};

// A listener a core calls for each event it fires under a registered event key.
struct IControlEventListener {
  // Hears one fired event: the firing control, the event key and the event's set (owned by
  // the firing code, valid during the call only).
  virtual void OnEvent(int controlId, std::uint32_t eventKey, IPropertySet* set) = 0;

 protected:
  ~IControlEventListener() = default;
};

// One drawable element of a core and its offset from the control's left-top corner.
struct ControlElementEntry {
  IVisualElement* element = nullptr;
  int x = 0;
  int y = 0;
};
using ControlElementList = std::list<ControlElementEntry>;

// The drag settings a core reports: DragMode and DragStartMode and whether each was given.
struct ControlDragConfig {
  int reserved = 0;
  int dragMode = 0;
  int dragStartMode = 0;
  int dragModeSet = 0;
  int dragStartModeSet = 0;
};

struct IControlCore {
  // 0. Keeps the owning control, its native window object (null when windowless) and a context.
  virtual void Init(IControl* owner, IControlWindowObject* windowObject, void* context) = 0;
  // 1. Sets the scene and element host the control draws into; answers the host.
  virtual IElementHost* SetScene(IScene* scene, IElementHost* host) = 0;
  // 2. The scene set by SetScene, or null; not owned by the core.
  virtual IScene* GetScene() = 0;
  // 3. The element host set by SetScene, or null; not owned by the core.
  virtual IElementHost* GetElementHost() = 0;
  // 4. TRUE when the mouse passes through the control at (x, y) in its coordinates.
  virtual BOOL IsTransparentAt(int x, int y, int reserved) = 0;
  // 5. Handles a routed window message (set keys 0 message, 1 wParam, 2 lParam, 3 result);
  //    non-zero when handled.
  virtual BOOL HandleControlMessage(IPropertySet* message) = 0;
  // 6. Sets the rectangle of the background element.
  virtual void SetBackgroundRect(const RECT* rect) = 0;
  // 7. Places the core's elements with the control's origin in window coordinates.
  virtual void PlaceElements(const RECT* origin) = 0;
  // 8. Shows or hides the elements, fading over duration milliseconds (0: at once).
  virtual void FadeShow(BOOL show, int duration) = 0;
  // 9. Takes every element out of the scene.
  virtual void RemoveAllElements() = 0;
  // 10. The number of the core's elements (normal and top).
  virtual int GetElementCount() = 0;
  // 11. The lowest normal element, or null; owned by the core.
  virtual IVisualElement* GetFirstElement() = 0;
  // 12. The highest normal element, or null; owned by the core.
  virtual IVisualElement* GetLastElement() = 0;
  // 13. The highest top element, or null; owned by the core.
  virtual IVisualElement* GetLastTopElement() = 0;
  // 14. The lowest top element, or null; owned by the core.
  virtual IVisualElement* GetFirstTopElement() = 0;
  // 15. Gives the tooltip control the control's tip again.
  virtual void RefreshToolTip() = 0;
  // 16. The tooltip control serving this control, or null; the control manager owns it.
  virtual IControl* GetToolTipControl() = 0;
  // 17. TRUE when the control takes part in Tab navigation.
  virtual BOOL GetTabStop() = 0;
  // 18. Stores an opaque state value and recomputes the clip rectangle; answers 0.
  virtual int SetState(int state) = 0;
  // 19. The state value stored by SetState.
  virtual int GetState() = 0;
  // 20. Recomputes the visible (clip) rectangle in the control's coordinates; answers the
  //     core's stored rectangle.
  virtual RECT* UpdateClipRect() = 0;
  // 21. Copies the clip rectangle into out; answers out.
  virtual RECT* GetClipRect(RECT* out) = 0;
  // 22. Tells the core and the layout managers that the rectangle changed from old to new.
  virtual void OnRectChanged(RECT* oldRect, const RECT* newRect) = 0;
  // 23. The container class id, 0 for other cores.
  virtual int GetClassID() = 0;
  // 24. Copies the script function bound to the handler; 0 for an index outside 0..127, a null
  //     buffer, no binding, or a name not shorter than count.
  virtual BOOL GetScriptFunction(int handler, wchar_t* buffer, int count) = 0;
  // 25. The background element, or null; owned by the core.
  virtual IVisualElement* GetBackground() = 0;
  // 26. The cursor id of the control, inherited from the ancestors when not set; -1 when none.
  virtual int GetCustomCursorID() = 0;
  // 27. The native window object given to Init, or null.
  virtual IControlWindowObject* GetWindowObject() = 0;
  // 28. The context given to Init.
  virtual void* GetInitContext() = 0;
  // 29. TRUE when double clicks are not translated for the control.
  virtual BOOL GetDisableDblClick() = 0;
  // 30. TRUE when the control holds the mouse capture.
  virtual BOOL HasCapture() = 0;
  // 31. TRUE when the control holds the focus.
  virtual BOOL HasFocus() = 0;
  // 32. Sets the alpha (0..255) of every element.
  virtual void SetAlpha(int alpha) = 0;
  // 33. Shows or hides every element, redrawing the changed ones with invalidate.
  virtual void ShowElements(BOOL show, BOOL invalidate) = 0;
  // 34. Chooses the anchor layout manager's second form of its notices; 0 for the common cores.
  virtual BOOL IsAnchorTracked() = 0;
  // 35. TRUE when the tooltip also shows while the control is disabled.
  virtual BOOL GetTipWhenDisabled() = 0;
  // 36. What a scroll view moves when it hosts the control, or null; owned by the core.
  virtual IScrollContent* GetScrollContent() = 0;
  // 37. TRUE when the control can be dragged.
  virtual BOOL GetEnableDrag() = 0;
  // 38. TRUE when other controls can be dropped onto the control.
  virtual BOOL GetEnableDragIn() = 0;
  // 39. Tells the core whether it is being dragged.
  virtual void SetDragState(int state) = 0;
  // 40. The value given to SetDragState.
  virtual int GetDragState() = 0;
  // 41. TRUE when the control stays above its siblings.
  virtual BOOL IsAlwaysOnTop() = 0;
  // 42. TRUE when the control stays below its siblings.
  virtual BOOL IsAlwaysOnBottom() = 0;
  // 43. Fills out with the drag settings; nothing for null.
  virtual void GetDragConfig(ControlDragConfig* out) = 0;
  // 44. Marks the control as the root of a loaded layout part.
  virtual void SetSubRoot(BOOL subRoot) = 0;
  // 45. TRUE for the root of a loaded layout part.
  virtual BOOL IsSubRoot() = 0;
  // 46. TRUE when the control shows its tooltip.
  virtual BOOL GetShowTip() = 0;
  // 47. Sets the rectangle the node gets when Create inserts it.
  virtual void SetInitialRect(RECT rect) = 0;
  // 48. TRUE when a left button press does not move the focus to the control.
  virtual BOOL GetNoFocusWhenLBD() = 0;
  // 49. Reserved; answers 0.
  virtual int ReservedZero3(int value) = 0;
  // 50. TRUE for a control whose node stays the topmost child (the cursor's layer).
  virtual BOOL IsCursorPeakLayer() = 0;
  // 51. Shows or hides the elements and windows of the control's subtree by node visibility;
  //     answers -1.
  virtual int SyncWindowVisibility(int fadeDuration) = 0;
  // 52. Registers a listener for an event key; 0 for a null listener, non-zero (and nothing
  //     changes) when it is already registered for the key. The caller keeps the listener.
  virtual BOOL AddEventListener(std::uint32_t eventKey, IControlEventListener* listener) = 0;
  // 53. Removes the listener's first registration for the key.
  virtual void RemoveEventListener(std::uint32_t eventKey, IControlEventListener* listener) = 0;
  // 54. Translates a window message routed to the control into its common event and fires it;
  //     the set (keys 0..2 as the control manager built it) gets key 4 and stays the caller's.
  virtual void FireMessageEvent(UINT message, IPropertySet* set) = 0;
  // 55. Fires an event: sound, bound script function (signature letters matching args), hooks,
  //     listeners of the key. Nothing without a control id.
  virtual void FireEvent(std::uint32_t eventKey, IPropertySet* set, int handler, const wchar_t* signature,
                         const ScriptArg* args, std::size_t count) = 0;
  // 56. Calls a script function by its 8-bit name with the arguments as they are, the first one
  //     replaced by the core's own object record; nothing for an empty signature.
  virtual void FireEventV(const char* functionName, const char* signature, const ScriptArg* args,
                          std::size_t count) = 0;
  // 57. Fires an event whose script arguments are the core's object record and the control id.
  virtual void FireEventOI(std::uint32_t eventKey, IPropertySet* set, int handler) = 0;
  // 58. TRUE when the control wants the message.
  virtual BOOL IsMessageWanted(WPARAM wParam, LPARAM lParam, UINT message) = 0;
  // 59. Sets the message sink of the window the control lives in; not owned by the core.
  virtual void SetMessageSink(IMessageSink* sink) = 0;
  // 60. The message sink set by SetMessageSink, or null.
  virtual IMessageSink* GetMessageSink() = 0;
  // 61. Appends every normal element entry to list.
  virtual void CopyElementList(ControlElementList* list) = 0;
  // 62. Answers WM_SETCURSOR (setting the cursor) or WM_CAPTURECHANGED from the message alone,
  //     when the core's answer needs no message set and nobody hears the message's event but
  //     its sound (which the core then plays): the value HandleControlMessage would answer (0
  //     or 1), or -1 when the message must go through HandleControlMessage and
  //     FireMessageEvent. Asked only where no tooltip, parent, observer, hook or drag would see
  //     the message either.
  virtual int AnswerMessageAlone(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // 63. After HandleControlMessage, in place of FireMessageEvent: where nobody hears the
  //     message's common event but its sound (no script function bound to its handler, no
  //     listener of the core's events), plays that sound and answers TRUE; otherwise does
  //     nothing and answers FALSE, and FireMessageEvent must fire it. Asked only where no
  //     parent, observer or hook would hear the event either.
  virtual BOOL FireUnheardMessageEvent(UINT message) = 0;
  // 64. The control manager took the control out; its teardown follows. The core drops what the
  //     library keeps for it by its id and forgets the id, so it fires nothing more and names no
  //     control by it, as the id may soon be another control's.
  virtual void ForgetControlId() = 0;

 protected:
  ~IControlCore() = default;
};
