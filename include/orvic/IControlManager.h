// The control manager (component 294, one per UI library): the registry of the live controls
// of a library by id, name, custom id, data source and set, and the library-wide interaction
// state (focus, capture, hover). It delivers window messages and events to controls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IControl;
struct IControlCore;
struct IControlEventSink;
struct IPropertySet;
struct ScriptArg;

constexpr std::uint32_t kControlManagerId = 294;

struct IControlManager : IComponent {
  static constexpr std::uint32_t kComponentId = kControlManagerId;

  // 9. Registers a control with its core under the parent (0: a root); the new control id, 0
  //    on failure. The manager does not own the control.
  virtual int AddControl(const wchar_t* name, int parentId, IControl* control, IControlCore* core) = 0;
  // 10. The registered control (the wrapper for wrapped controls), null for an unknown id.
  virtual IControl* GetControl(int id) = 0;
  // 11. The control's core, null for an unknown id.
  virtual IControlCore* GetControlCore(int id) = 0;
  // 12. The control of that name below the parent (0: anywhere); an unknown id when none.
  virtual int FindControlByName(const wchar_t* name, int parentId) = 0;
  // 13. The control a path or plain name designates; 0 when nothing matches.
  virtual int FindControl(const wchar_t* name) = 0;
  // 14. Copies the control's name when it fits; FALSE otherwise or for an unknown id.
  virtual BOOL GetControlName(int id, wchar_t* buffer, int count) = 0;
  // 15. Copies the names from the root down to the control joined by backslashes; FALSE when
  //     nothing was written.
  virtual BOOL GetControlFullName(int id, wchar_t* buffer, int count) = 0;
  // 16. The control's own window, null for a windowless control.
  virtual HWND GetControlWindow(int id) = 0;
  // 17. The window of the nearest windowed control at or above the node, else the library's
  //     host window.
  virtual HWND GetOwningWindow(int nodeId) = 0;
  // 18. Fills out with the control's rectangle in screen coordinates; answers out.
  virtual RECT* GetControlScreenRect(int id, RECT* out) = 0;
  // 19. Fills out with a rectangle given in the control's parent coordinates, mapped into the
  //     coordinates of the window the control lives in; answers out.
  virtual RECT* MapRectToWindow(RECT* out, int id, const RECT* rect) = 0;
  // 20. Moves the focus (WM_KILLFOCUS to the old control, WM_SETFOCUS to the new; 0 clears it);
  //     answers the previous focus id.
  virtual int SetFocusControl(int id) = 0;
  // 21. The focus control id, 0 when none.
  virtual int GetFocusControl() = 0;
  // 22. Gives the capture to the control (0 releases it); answers the previous capture id.
  virtual int SetCaptureControl(int id) = 0;
  // 23. The capture control id, 0 when none.
  virtual int GetCaptureControl() = 0;
  // 24. The id of the control under the mouse, 0 when none.
  virtual int GetHoverControlID() = 0;
  // 25. The id of the control under the library's current cursor position, 0 when none.
  virtual int ControlUnderCursor() = 0;
  // 26. Adds an observer of every dispatched control event; FALSE when it is already there.
  virtual BOOL AddObserver(IControlEventSink* observer) = 0;
  // 27. Removes an observer; FALSE when it was not there.
  virtual BOOL RemoveObserver(IControlEventSink* observer) = 0;
  // 28. Hands an event set (key 4: the event key) to the hooks of the control and of each
  //     ancestor, and to the observers; the set stays the caller's.
  virtual void DispatchControlEvent(int id, IPropertySet* set) = 0;
  // 29. Delivers a window message to the control as if its window had received it (the core's
  //     HandleControlMessage, then its message translation); the result goes to *result too.
  virtual LRESULT DispatchControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int id) = 0;
  // 30. Passes the set to the control's hooks, then calls the script function its core binds
  //     to the event number with the arguments the signature describes.
  virtual void FireEvent(int id, IPropertySet* set, int eventNumber, const wchar_t* signature,
                         const ScriptArg* args, std::size_t count) = 0;
  // 31. Registers the control's custom id (a custom id held by another control is reported).
  virtual void SetCustomID(int id, int customId) = 0;
  // 32. Writes the control's custom id to out; FALSE when it has none.
  virtual BOOL GetCustomID(int id, int* out) = 0;
  // 33. Registers a data-source name for the control.
  virtual void SetDataSource(int id, const wchar_t* name) = 0;
  // 34. Drops the control's registration of a data-source name.
  virtual void RemoveDataSource(int id, const wchar_t* name) = 0;
  // 35. Adds the control to a set.
  virtual void AddToSet(int id, int setId) = 0;
  // 36. Removes the control from a set.
  virtual void RemoveFromSet(int id, int setId) = 0;
  // 37. The library's default tooltip control, or null.
  virtual IControl* GetDefaultTooltip() = 0;
  // 38. Drops the control and its descendants from the focus history and gives the focus to the
  //     most recent remaining entry.
  virtual void ForgetHiddenControl(int id) = 0;

 protected:
  ~IControlManager() = default;
};
