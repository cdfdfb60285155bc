// The UI library (component 186) as hosts and controls reach it: layout restore, control
// creation, destruction and lookup, focus, hooks and library events, design-size scaling,
// cursors, options, user data, the current layout, anchors and the message sink of the window
// the library works in. Its operations keep their slot order; ids are control ids (0: none,
// -1 in the hook operations: the library itself).
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct AnchorRecord;
struct IControl;
struct IControlEventListener;
struct IControlEventSink;
struct IElementHost;
struct IMessageSink;
struct IPropertySet;
struct IScene;
struct IUIAudio;
struct IUIClock;
struct IUIConfig;

constexpr std::uint32_t kUILibId = 186;

namespace Orvic {

struct IPellCanvas;

// The QueryService key that tells a caller whose CreateControl got 0 why: DWORD 1 when the
// library made the control and a handler of its creation message or OnInit ended it, 0 when the
// library refused to make it (or made it whole). It answers for the last CreateControl call that
// returned, so it is asked right after the call.
constexpr std::uint32_t kQueryCreationEnded = 0x300064;

struct IUILib : IComponent {
  static constexpr std::uint32_t kComponentId = kUILibId;

  // 8. Empties the library, then restores a layout file (its ".zubx" form first when the
  //    configuration asks for it); FALSE when nothing could be restored (the library stays empty),
  //    and when a handler run while the page was built ended it (the restore stops there, and
  //    fires no restore end for a page another restore put in its place).
  virtual BOOL RestoreFromFile(const wchar_t* path, int extra) = 0;
  // 9. Restores the layout object at a node path under an existing control; the new control's
  //    id, 0 on failure or when the restored control or that parent ended while it was built.
  //    Nothing is emptied first.
  virtual int RestoreFromXMLNode(int parentId, const wchar_t* nodePath, int extra) = 0;
  // 10. As RestoreFromXMLNode, the object cloned under index ("<Name>_<index>"); id or 0.
  virtual int RestoreXMLPath(int parentId, const wchar_t* path, int index, int extra) = 0;
  // 11. Applies a layout file's properties to the existing controls; the parser's answer, 0 on
  //     failure.
  virtual int LoadLayoutFile(const wchar_t* path, int extra) = 0;
  // 12. Applies a layout node's properties to the control and its children; 0 on failure.
  virtual int LoadLayoutNode(int parentId, const wchar_t* path, int extra) = 0;
  // 13. Makes the host's window the library's window; its messages then go through
  //     GetMessageSink.
  virtual void AttachWindow(HWND host) = 0;
  // 14. Empties the library: root destroyed, controls removed, node tree and scene emptied,
  //     library hooks removed.
  virtual void clearall() = 0;
  // 15. Creates a control from a property bag under the parent; its id, 0 on failure, also when
  //     the control ended in its creation message or OnInit (QueryService with
  //     kQueryCreationEnded tells the two apart). The caller keeps the bag.
  virtual int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) = 0;
  // 16. Destroys a control and its subtree; the node tree's answer (non-zero on success), 0 for
  //     id 0 or an unknown id.
  virtual int DestroyControl(int id) = 0;
  // 17. Destroys the parent's children whose container class id is classId; 1, 0 when an
  //     argument is 0.
  virtual int DestroyChildrenOfType(int parentId, int classId) = 0;
  // 18. The number of the parent's children whose container class id is classId.
  virtual int CountChildrenOfType(int parentId, int classId) = 0;
  // 19. Applies a bag to a control; FALSE for an unknown id. The caller keeps the bag.
  virtual BOOL SetControlProperty(int id, IPropertySet* bag) = 0;
  // 20. Draws the control onto the canvas at (x, y); FALSE for an unknown id.
  virtual BOOL DrawControl(int id, IPellCanvas* canvas, int x, int y) = 0;
  // 21. Copies the control's name when it fits count characters; FALSE otherwise.
  virtual BOOL GetControlName(int id, wchar_t* buffer, int count) = 0;
  // 22. Copies the backslash-joined names from the root down to the control; FALSE when unknown
  //     or too long.
  virtual BOOL GetControlFullName(int id, wchar_t* buffer, int count) = 0;
  // 23. Renames the control; FALSE for a null name, an unknown id or a name in use.
  virtual BOOL SetControlName(int id, const wchar_t* name) = 0;
  // 24. The control of that name in the scope's subtree (0: everywhere); 0 when none.
  virtual int FindControlByName(const wchar_t* name, int scopeId) = 0;
  // 25. The control a backslash-separated path designates below the scope (0: from the root);
  //     0 when nothing matches.
  virtual int FindControlByPath(const wchar_t* path, int scopeId) = 0;
  // 26. The control of that id, or null; the library owns it.
  virtual IControl* GetControl(int id) = 0;
  // 27. The control at the root of the node tree, or null; the library owns it.
  virtual IControl* GetRootControl() = 0;
  // 28. Moves the focus to the control (0 clears it); the previous focus id.
  virtual int SetFocusControl(int id) = 0;
  // 29. The focus control's id, 0 when none.
  virtual int GetFocusControl() = 0;
  // 30. Registers a hook for one control's events, or with id -1 for the library's; a null hook
  //     clears that id's hooks. A hook for control 1 before it exists waits for the next
  //     RestoreFromFile. FALSE when nothing was registered. The caller keeps the hook.
  virtual BOOL AddHook(int id, IControlEventSink* hook) = 0;
  // 31. Removes a hook registered with AddHook; FALSE when it was not there.
  virtual BOOL RemoveHook(int id, IControlEventSink* hook) = 0;
  // 32. Removes every hook of the control (-1: the library hooks).
  virtual void ClearHooks(int id) = 0;
  // 33. Makes a direct child of the root the default tooltip; nothing for other ids.
  virtual void SetDefaultToolTip(int id) = 0;
  // 34. Writes the service asked for into the bag as a DWORD: 0x300000 the control manager,
  //     0x300001 the node tree, 0x300005 the root control's window (each owned by the library),
  //     kQueryCreationEnded how the last CreateControl ended. Other keys, a null bag and a
  //     library that refuses its calls (shut down or released) change nothing.
  virtual void QueryService(IPropertySet* bag, std::uint32_t key) = 0;
  // 35. The configuration, or null; owned by the library.
  virtual IUIConfig* GetUIConfig() = 0;
  // 36. The UI clock of the control's scene, or null without core or scene; not owned.
  virtual IUIClock* GetControlUIClock(int id) = 0;
  // 37. Routes a message bag to the root control's window, or to the library's own sink when
  //     the root has no window; TRUE when it was routed. The caller keeps the bag.
  virtual BOOL SendRootMessage(IPropertySet* message) = 0;
  // 38. Writes the library's scene and element host (either out may be null); owned by the
  //     library.
  virtual void GetScene(IScene** scene, IElementHost** host) = 0;
  // 39. Hands an event bag to the library hooks (id -1) or to the control's core (key 4: the
  //     event key); nothing for a null bag. The caller keeps the bag.
  virtual void DispatchEvent(int id, IPropertySet* bag) = 0;
  // 40. Stores the option when key is 0x100022; other keys are ignored.
  virtual void SetLibOption(std::uint32_t key, BOOL flag) = 0;
  // 41. Writes the control's custom id; FALSE when it has none.
  virtual BOOL GetCustomID(int id, int* out) = 0;
  // 42. The control holding the custom id, 0 when none.
  virtual int FindControlByCustomID(int customId) = 0;
  // 43. Stores one value for the host.
  virtual void SetUserData(INT_PTR value) = 0;
  // 44. The value stored by SetUserData, 0 at start.
  virtual INT_PTR GetUserData() = 0;
  // 45. Takes the capture from the control that holds it; its answer, 0 when none holds it.
  virtual int ReleaseCapture() = 0;
  // 46. Uses the other library's root window as this library's window, while this one has no
  //     root.
  virtual void SetHostWindowFromLib(IUILib* other) = 0;
  // 47. Switches the window keys of the window the control lives in.
  virtual void EnableWindowKeys(int id, BOOL enable) = 0;
  // 48. Fills out with the controls of a data source; how many, at most count.
  virtual int FindControlbyDataSource(const wchar_t* name, IControl** out, int count, BOOL prefix) = 0;
  // 49. Calls every registered listener with (a, b) as a hook is called; nothing when b is 0.
  virtual void NotifyListeners(int a, INT_PTR b) = 0;
  // 50. The control under a screen point, 0 when none.
  virtual int ControlFromPoint(int x, int y) = 0;
  // 51. Fills out with the members of a set; how many, at most count.
  virtual int FindControlbySetID(int setId, IControl** out, int count) = 0;
  // 52. Replaces the control named by the layout object at path with a fresh restore of it;
  //     the new id, 0 on failure.
  virtual int ReLoadXMLNode(int parentId, const wchar_t* path, int extra) = 0;
  // 53. RestoreFromXMLNode with a value kept for the control manager; id or 0.
  virtual int RestoreFromXMLNode2(int parentId, const wchar_t* nodePath, int value, int extra) = 0;
  // 54. Sets the design size of the root; FALSE without an anchor layout or for a bad size.
  virtual BOOL SetBaseSize(int width, int height) = 0;
  // 55. Sets the scale; FALSE without an anchor layout or for a scale not above 0.
  virtual BOOL SetScale(float scale) = 0;
  // 56. Writes the design size; outs untouched without an anchor layout.
  virtual void GetBaseSize(int* width, int* height) = 0;
  // 57. Design height / 768; 1.0 without an anchor layout.
  virtual float GetHeightRatio() = 0;
  // 58. Design width / 1024; 1.0 without an anchor layout.
  virtual float GetWidthRatio() = 0;
  // 59. The design diagonal; 1280.0 without an anchor layout.
  virtual float GetDiagonal() = 0;
  // 60. The scale; 1.0 without an anchor layout.
  virtual float GetScale() = 0;
  // 61. Stores the mouse position in screen coordinates.
  virtual void SetCursorScreenPos(float x, float y) = 0;
  // 62. Writes the stored mouse position cut to integers; FALSE for a null out.
  virtual BOOL GetCursorScreenPos(POINT* out) = 0;
  // 63. Shows custom cursor 1..100; always 0.
  virtual int SetCursorById(int cursorId) = 0;
  // 64. Writes the control's rectangle in the root frame (relativeTo 0) or in relativeTo's
  //     frame; empty for id 0 or an unknown id. Answers out.
  virtual RECT* GetControlRect(RECT* out, int id, int relativeTo) = 0;
  // 65. Whether the root follows the anchor layout's design size; FALSE without one.
  virtual BOOL GetAnchorRoot() = 0;
  // 66. Gives standard cursor index 1..9 a new file; 1 when stored, else 0.
  virtual BOOL SetStandardCursorFile(int index, const wchar_t* path) = 0;
  // 67. Restores name + "/OrvicUILayout/UIObject" under control 1 as the current layout
  //     (hidden, following the mouse), unloading the previous one; its id, 0 on failure.
  virtual int LoadCurrentLayout(const wchar_t* name, int extra) = 0;
  // 68. Destroys the current layout; FALSE when there is none.
  virtual BOOL UnloadCurrentLayout() = 0;
  // 69. Sets the offset the current layout keeps to the mouse.
  virtual void SetLayoutPos(int x, int y) = 0;
  // 70. Writes the offset of the current layout; null outs are skipped.
  virtual void GetLayoutPos(int* x, int* y) = 0;
  // 71. The current layout's root id, 0 when none.
  virtual int GetCurrentLayoutRoot() = 0;
  // 72. Makes CreateControl ask for windowless twins ("winless") while flag is set.
  virtual void SetWindowlessCreation(BOOL flag) = 0;
  // 73. Opens one update of the root control's element host; 0 when there is none.
  virtual int BeginRootUpdate() = 0;
  // 74. Closes the update opened by BeginRootUpdate; 0 when there is none.
  virtual int EndRootUpdate() = 0;
  // 75. Registers a listener for one event key of the control; FALSE for an unknown id or a
  //     null listener. The caller keeps the listener.
  virtual BOOL AddControlEventListener(int id, std::uint32_t eventKey, IControlEventListener* listener) = 0;
  // 76. Removes such a listener; FALSE for an unknown id or a null listener.
  virtual BOOL RemoveControlEventListener(int id, std::uint32_t eventKey, IControlEventListener* listener) = 0;
  // 77. Refuses every cursor change until UnlockCursor.
  virtual void LockCursor() = 0;
  // 78. Lets cursor changes through again.
  virtual void UnlockCursor() = 0;
  // 79..84. Reserved; do nothing.
  virtual void Reserved79() = 0;
  virtual void Reserved80() = 0;
  virtual void Reserved81() = 0;
  virtual void Reserved82() = 0;
  virtual void Reserved83() = 0;
  virtual void Reserved84() = 0;
  // 85. The anchors of a custom id (a null out: their number into *count); FALSE without an
  //     anchor layout or anchors.
  virtual BOOL GetAnchors(int customId, AnchorRecord* out, int* count) = 0;
  // 86. Sets the anchors of the control holding the custom id; FALSE without an anchor layout.
  virtual BOOL SetAnchors(int customId, const AnchorRecord* records, int count) = 0;
  // 87. The UI audio component, or null; owned by the library.
  virtual IUIAudio* GetUIAudio() = 0;
  // 88. The option stored for key 0x100022; FALSE for other keys.
  virtual BOOL GetLibOption(std::uint32_t key) = 0;
  // 89. The message sink of the library's window, or null; owned by the library.
  virtual IMessageSink* GetMessageSink() = 0;
  // 90. Sets every saved anchor set again; 0 without an anchor layout.
  virtual int RestoreSavedAnchors() = 0;
  // 91. Moves the control's name from the old parent's names to the new parent's.
  virtual void ReparentControl(int id, int oldParentId, int newParentId) = 0;
  // 92. Detaches and empties the library for good; the final Release runs it. Afterwards, as
  //     once the library is released, every operation answers as it fails (0, FALSE, null;
  //     the neutral scaling answers) and keeps nothing.
  virtual void Shutdown() = 0;
  // 93. Copies name, or the configured ini-file name when name is null or empty, into buffer.
  virtual void GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count) = 0;

 protected:
  ~IUILib() = default;
};

}  // namespace Orvic
