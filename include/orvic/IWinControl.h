// The windowed control (component 299): the real window of a control of class "TWINCONTROL",
// with the window's own scene, canvas and message dispatcher. The control's core creates it,
// hands it the creation set and asks it for the window; the system's moves and sizes of the
// window come back to the node tree and the core through it.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IControl;
struct IElementHost;
struct IMessageSink;
struct IPropertySet;
struct IScene;

constexpr std::uint32_t kWinControlId = 299;

struct IWinControl : IComponent {
  static constexpr std::uint32_t kComponentId = kWinControlId;

  // 9. Reads the window properties, services and region text from the set (some keys are
  //    taken out of it, TransColor is written into it); nothing for null.
  virtual void SetProperty(IPropertySet* set) = 0;
  // 10. Creates the window, its dispatcher and its canvas under the nearest windowed ancestor
  //     of parent (the host window without one); FALSE when the window cannot be created.
  virtual BOOL CreateHostWindow(DWORD style, DWORD exStyle, IControl* parent) = 0;
  // 11. Puts the window under the nearest windowed control at or above parent (the host
  //     window without one) at the control's rectangle.
  virtual void SetParentWindow(IControl* parent) = 0;
  // 12. Moves the window to the control's new rectangle (in the parent's frame) and lays the
  //     control out again; nothing without window.
  virtual void SetWindowRect(const RECT* oldRect, const RECT* newRect) = 0;
  // 13. Shows, hides, maximizes to the work area or passes the command on; nothing without window.
  virtual void ShowWindow(int command) = 0;
  // 14. Enables or disables the window; the system's answer, 0 without window.
  virtual BOOL EnableWindow(BOOL enable) = 0;
  // 15. Adds a client rectangle (null: all of it) to the window's update region.
  virtual void InvalidateRect(const RECT* rect, BOOL erase) = 0;
  // 16. The window, or null before creation and after Destroy; the object owns it.
  virtual HWND GetHwnd() = 0;
  // 17. The window's scene, or null; owned by the object.
  virtual IScene* GetScene() = 0;
  // 18. The element host of the window's scene, or null; owned by the object.
  virtual IElementHost* GetElementHost() = 0;
  // 19. The control this window belongs to.
  virtual void SetControlId(int id) = 0;
  // 20. Gives the window the keyboard focus.
  virtual void SetFocus() = 0;
  // 21. Takes the keyboard focus away from every window.
  virtual void KillFocus() = 0;
  // 22. Takes the mouse capture for the window.
  virtual void SetCapture() = 0;
  // 23. Gives the mouse capture up.
  virtual void ReleaseCapture() = 0;
  // 24. Raises the window (without activation for a no-activate window); nothing for a
  //     topmost window or without window.
  virtual void BringWindowToTop() = 0;
  // 25. Rebuilds the window region from the background images named by RegionSet.
  virtual void ResetRegion() = 0;
  // 26. Lets key messages reach the dispatcher (TRUE, the default) or swallows them.
  virtual void EnableKeys(BOOL enable) = 0;
  // 27. Hands a message bag to the window's dispatcher; the caller keeps the bag.
  virtual void PostMessageBag(IPropertySet* bag) = 0;
  // 28. The window's dispatcher as a message sink; owned by the object.
  virtual IMessageSink* GetMessageSink() = 0;
  // 29. Takes the window down with its canvas, timer, region, icon and hooks.
  virtual void Destroy() = 0;
  // 30. Copies name, or the module's configured configuration-file name for null, into the
  //     buffer of count characters.
  virtual void GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count) = 0;
  // 31. Registers the class when needed and creates a window with this object as its
  //     creation parameter; null on failure, and when a window already exists.
  virtual HWND CreateWindowRaw(DWORD style, DWORD exStyle, const wchar_t* className, HWND parent, HMENU menu,
                               const RECT* rect) = 0;
  // 32. Destroys the window (a subclassed one gets its procedure and user data back first).
  virtual void DestroyWindowRaw() = 0;
  // 33. The window's message switch; FALSE leaves the message to the default procedure.
  virtual BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;

 protected:
  ~IWinControl() = default;
};
