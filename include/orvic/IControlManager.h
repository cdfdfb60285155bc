// The control manager (component 294, one per UI library): the registry of the live controls
// of a library by id, name and path, window, custom id, data source and set, and the
// library-wide interaction state (focus, capture, hover and current control, popups, default
// buttons, focus history, default tooltip, saved input contexts). It delivers window messages
// and events to controls.
//
// Control ids are given out from 1 in creation order; 0 means no control. Names compare
// exactly unless an operation says otherwise; count is a buffer size in characters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IControl;
struct IControlCore;
struct IControlEventSink;
struct IPropertySet;
struct IUINodeTree;
struct ScriptArg;
namespace Orvic {
struct IUILib;
}

constexpr std::uint32_t kControlManagerId = 294;

struct IControlManager : IComponent {
  static constexpr std::uint32_t kComponentId = kControlManagerId;

  // 8. Keeps the library (the object of every script call) and the node tree; TRUE when both
  //    are given. Neither is owned.
  virtual BOOL Init(Orvic::IUILib* library, IUINodeTree* tree) = 0;
  // 9. TRUE when a control of that name exists under parentId (0: the root name, trimmed and
  //    without ASCII case); otherwise FALSE and, with allocate and outId, takes the next id
  //    into *outId and records the name under the parent.
  virtual BOOL FindChildByName(const wchar_t* name, int parentId, BOOL allocate, int* outId) = 0;
  // 10. Registers a control with its core under the parent (0: the root); the new id, 0 on
  //     failure. The manager does not own the control.
  virtual int AddControl(const wchar_t* name, int parentId, IControl* control, IControlCore* core) = 0;
  // 11. Stores the control's own window (null: none); FALSE for an unknown id.
  virtual BOOL SetControlWindow(int id, HWND window) = 0;
  // 12. Makes the control hear its children's events as WM_NOTIFY; FALSE for an unknown id.
  virtual BOOL SetNotifyParent(int id, BOOL notify) = 0;
  // 13. Ends a registered control's life: hidden, taken out of its scene, released through the
  //     control creator; FALSE for an unknown id.
  virtual BOOL RemoveControl(int id) = 0;
  // 14. Forgets every control without releasing any; ids restart at 1.
  virtual void RemoveAllControls() = 0;
  // 15. Adds a hook (not owned) to the control's list; FALSE for a null or listed hook or an
  //     unknown id.
  virtual BOOL AddControlHook(int id, IControlEventSink* hook, int cookie) = 0;
  // 16. Removes the hook from the control's list; FALSE when it was not there.
  virtual BOOL RemoveControlHook(int id, IControlEventSink* hook) = 0;
  // 17. Empties every control's hook list; answers 1.
  virtual BOOL ClearAllControlHooks() = 0;
  // 18. Empties one control's hook list; FALSE for an unknown id or a control without hooks.
  virtual BOOL ClearControlHooks(int id) = 0;
  // 19. The control's own window, null for a windowless control or an unknown id.
  virtual HWND GetControlWindow(int id) = 0;
  // 20. The control whose own window that is; 0 when none.
  virtual int FindControlByWindow(HWND window) = 0;
  // 21. The control a path, else a plain name, designates; 0 when nothing matches or there is
  //     no root.
  virtual int FindControl(const wchar_t* text) = 0;
  // 22. The control of that name in the scope's subtree (0: the whole tree), direct children
  //     first; 0 when nothing matches.
  virtual int FindControlByName(const wchar_t* name, int scopeId) = 0;
  // 23. The control a backslash-separated path designates (scope 0: the path starts with the
  //     root name); 0 when a segment is missing.
  virtual int FindControlByPath(const wchar_t* path, int scopeId) = 0;
  // 24. The registered control, null for an unknown id; the manager does not own it.
  virtual IControl* GetControl(int id) = 0;
  // 25. The control's core, null for an unknown id.
  virtual IControlCore* GetControlCore(int id) = 0;
  // 26. Copies the control's name when it fits; FALSE otherwise or for an unknown id.
  virtual BOOL GetControlName(int id, wchar_t* buffer, int count) = 0;
  // 27. Copies the names from the root down to the control joined by backslashes; FALSE when
  //     the id is unknown or the whole name does not fit.
  virtual BOOL GetControlFullName(int id, wchar_t* buffer, int count) = 0;
  // 28. Renames the control (the root: the root name); FALSE for a null name, an unknown id or
  //     a name its siblings already use.
  virtual BOOL SetControlName(int id, const wchar_t* name) = 0;
  // 29. Stores the library's main window when it is a window or null; answers whether it is a
  //     window.
  virtual BOOL SetHostWindow(HWND window) = 0;
  // 30. The library's main window, or null.
  virtual HWND GetHostWindow() = 0;
  // 31. Moves the focus (WM_KILLFOCUS to the old control, WM_SETFOCUS to the new; 0 clears it);
  //     answers the previous focus id.
  virtual int SetFocusControl(int id) = 0;
  // 32. The focus control id, 0 when none.
  virtual int GetFocusControl() = 0;
  // 33. Gives the capture to the control (0 releases it); answers the previous capture id.
  virtual int SetCaptureControl(int id) = 0;
  // 34. The capture control id, 0 when none.
  virtual int GetCaptureControl() = 0;
  // 35. Stores the open popup-like control that a press outside it closes; answers the
  //     previous one.
  virtual int SetCurrentControl(int id) = 0;
  // 36. The current control id, 0 when none.
  virtual int GetCurrentControl() = 0;
  // 37. Passes the set to the listeners of the control's events, then calls the script
  //     function its core binds to the event number with the arguments the signature describes.
  virtual void FireEvent(int id, IPropertySet* set, int eventNumber, const wchar_t* signature,
                         const ScriptArg* args, std::size_t count) = 0;
  // 38. FireEvent with signature "oi": the library's object record and the control id.
  virtual void FireEventOI(int id, IPropertySet* set, int eventNumber) = 0;
  // 39. Hands an event set (key 4: the event key) to the parent that asked for it, the
  //     observers and the hooks of the control and of each ancestor; the set stays the caller's.
  virtual void DispatchControlEvent(int id, IPropertySet* set) = 0;
  // 40. Delivers a window message to the control as if its window had received it; non-zero
  //     when handled, and the message result goes to *result.
  virtual LRESULT DispatchControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int id) = 0;
  // 41. Adds an observer (not owned) of every dispatched control event; FALSE when it is
  //     already there or the list cannot grow.
  virtual BOOL AddEventObserver(IControlEventSink* observer) = 0;
  // 42. Clears the observer's slot and answers its index; the highest index in use + 1 when
  //     it was not there.
  virtual int RemoveEventObserver(IControlEventSink* observer) = 0;
  // 43. The library's default tooltip control, or null; not owned by the manager.
  virtual IControl* GetDefaultToolTip() = 0;
  // 44. Makes the control (null: none) the default tooltip; the previous one drops its tips.
  virtual void SetDefaultToolTip(IControl* tooltip) = 0;
  // 45. Makes the button the default button of its dialog (else of its window).
  virtual void SetDefaultButton(int buttonId) = 0;
  // 46. Removes the first default-button entry of that button.
  virtual void RemoveDefaultButton(int buttonId) = 0;
  // 47. The default button of the top popup, else of the scope; 0 when none.
  virtual int GetDefaultButton(int scopeId) = 0;
  // 48. Puts the control on top of the popup stack.
  virtual void PushPopup(int id) = 0;
  // 49. Removes the control's first entry from the popup stack.
  virtual void RemovePopup(int id) = 0;
  // 50. The top popup, 0 when none is open.
  virtual int GetTopPopup() = 0;
  // 51. The control itself when it has a window, else its nearest ancestor with one; 0 when
  //     none.
  virtual int FindWindowedAncestor(int id) = 0;
  // 52. Fills out with a rectangle given in the control's parent coordinates, mapped into the
  //     coordinates of the window the control lives in; answers out.
  virtual RECT* MapRectToWindow(RECT* out, int id, const RECT* rect) = 0;
  // 53. The window of the nearest windowed control at or above the node, else the library's
  //     host window.
  virtual HWND GetOwningWindow(int nodeId) = 0;
  // 54. Fills out with the control's rectangle in screen coordinates; answers out (null for
  //     a null out).
  virtual RECT* GetControlScreenRect(int id, RECT* out) = 0;
  // 55. Reserved; does nothing.
  virtual void Reserved55() = 0;
  // 56. Registers the control's custom id; one held by another control is reported and
  //     changes nothing.
  virtual void SetCustomID(int id, int customId) = 0;
  // 57. Writes the control's custom id to out; FALSE when it has none.
  virtual BOOL GetCustomID(int id, int* out) = 0;
  // 58. The control holding the custom id, 0 when none.
  virtual int FindControlByCustomID(int customId) = 0;
  // 59. Converts a screen point in place into the control's coordinates; nothing for id 0.
  virtual void ScreenToControl(int id, POINT* point) = 0;
  // 60. Registers a data-source name for the control.
  virtual void SetDataSource(int id, const wchar_t* name) = 0;
  // 61. Fills out with the controls of that data source (prefix: of every name starting with
  //     the text before a "*"); answers how many were counted, at most count.
  virtual int FindControlbyDataSource(const wchar_t* name, IControl** out, int count, BOOL prefix) = 0;
  // 62. Drops the control's first registration of a data-source name.
  virtual void RemoveDataSource(int id, const wchar_t* name) = 0;
  // 63. Stores the control under the mouse.
  virtual void SetHoverControlID(int id) = 0;
  // 64. The id of the control under the mouse, 0 when none.
  virtual int GetHoverControlID() = 0;
  // 65. The id of the control under the library's current cursor position, 0 when none.
  virtual int ControlUnderCursor() = 0;
  // 66. The id of the control under a screen point, 0 when none.
  virtual int ControlFromPoint(const POINT* screen) = 0;
  // 67. Reserved; answers 0.
  virtual int CheckScriptFunction(int id, int eventNumber, BOOL flag) = 0;
  // 68. Fills out with the members of a set; answers how many were counted, at most count.
  virtual int FindControlbySetID(int setId, IControl** out, int count) = 0;
  // 69. Adds the control to a set.
  virtual void AddToSet(int id, int setId) = 0;
  // 70. Removes the control's first membership of a set.
  virtual void RemoveFromSet(int id, int setId) = 0;
  // 71. Starts dragging the control at once; FALSE when no drag starts.
  virtual BOOL BeginControlDrag(int id) = 0;
  // 72. Reserved; does nothing.
  virtual void Reserved72() = 0;
  // 73. Saves or detaches the input context of the control's window (0: the host window) as
  //     the focus control needs it.
  virtual void UpdateInputMethod(int windowControlId) = 0;
  // 74. The input context saved for the control's window, null when none; not owned.
  virtual HIMC GetSavedInputContext(int id) = 0;
  // 75. Lets the control hear WM_WINDOWPOSCHANGED of the host window; FALSE for an unknown or
  //     listed id.
  virtual BOOL AddWindowPosListener(int id) = 0;
  // 76. Removes the control's first entry from the window-position listeners.
  virtual void RemoveWindowPosListener(int id) = 0;
  // 77. Makes the control the most recent entry of the focus history (0 empties it).
  virtual void PushFocusHistory(int id) = 0;
  // 78. Drops the control and its descendants from the focus history and gives the focus to
  //     the most recent remaining entry.
  virtual void RemoveFromFocusHistory(int id) = 0;
  // 79. Reserved; does nothing.
  virtual void Reserved79() = 0;
  // 80. Reserved; answers 0.
  virtual int Reserved80() = 0;
  // 81. Moves the control's name from the old parent's names to the new parent's.
  virtual void ReparentControl(int id, int oldParentId, int newParentId) = 0;
  // 82. The serial of the registration id names now, 0 for an unknown id. Each registered
  //     control gets its own serial, never given again (not even when ids start again at 1),
  //     so an id and its serial name one control for good (see ControlRef).
  virtual std::uint64_t GetControlSerial(int id) = 0;

 protected:
  ~IControlManager() = default;
};

namespace Orvic {

// What code that calls out (fires an event, runs a script, a hook, a listener, an observer, a
// host's callback) keeps of a control it names by id: the id and the serial of its
// registration. Once the call returns, Ended says that the id no longer names that same
// control: a handler removed it, or a page restored meanwhile gave its id to another control.
// It is the one question every caller asks after a call-out, and the one a core answers for
// itself (its own registration's reference, see Ended on the core bases). It does not own the
// manager, which it asks until Forget.
class ControlRef {
 public:
  ControlRef() = default;
  ControlRef(IControlManager* manager, int id)
      : m_pManager(manager), m_id(id), m_serial(manager != nullptr && id != 0 ? manager->GetControlSerial(id) : 0) {}

  int Id() const { return m_id; }
  // Whether the id still names the control it named when the reference was taken.
  bool Alive() const { return m_serial != 0 && m_pManager != nullptr && m_pManager->GetControlSerial(m_id) == m_serial; }
  // Whether it named a control when taken and that control has gone since.
  bool Ended() const { return m_serial != 0 && !Alive(); }
  // The id while Alive, else 0.
  int IdIfAlive() const { return Alive() ? m_id : 0; }
  // Whether the id names another control now (a page restored meanwhile gave it out again): what
  // is kept by the id elsewhere (its node, say) is that control's.
  bool Reused() const {
    if (m_serial == 0 || m_pManager == nullptr) return false;
    const std::uint64_t now = m_pManager->GetControlSerial(m_id);
    return now != 0 && now != m_serial;
  }
  // The manager took the control out: the reference answers Ended from now on without asking
  // the manager, which may go before the one that holds the reference.
  void Forget() { m_pManager = nullptr; }

 private:
  IControlManager* m_pManager = nullptr;
  int m_id = 0;
  std::uint64_t m_serial = 0;
};

}  // namespace Orvic
