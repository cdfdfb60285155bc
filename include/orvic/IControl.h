// The common interface of every control. Each control kind's own interface starts with these
// operations; a control is a component whose work is done by its control core (IControlCore).
// Control ids are node ids of the UI node tree; -1 means no node, and controls answer 0 or null
// for it. The first child of a control is its topmost one.
#pragma once

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

struct IPropertySet;
namespace Orvic {
struct IPellCanvas;
}

struct IControl : IComponent {
  // 8. Registers the control under parent (null: a root) and inserts its node; FALSE on failure.
  virtual BOOL Create(const wchar_t* name, IControl* parent) = 0;
  // 9. Moves the node under parent's node as its bottom-most child; nothing for null.
  virtual void SetParent(IControl* parent) = 0;
  // 10. Applies a property set; the caller keeps owning the set.
  virtual void SetProperty(IPropertySet* set) = 0;
  // 11. Writes the layout context and the UI library into the set; 0 without a set or an id.
  virtual BOOL GetProperty(IPropertySet* set) = 0;
  // 12. The parent control, null for a root or before Create; the control manager owns it.
  virtual IControl* GetParent() = 0;
  // 13. The control id, 0 before Create.
  virtual int GetControlID() = 0;
  // 14. Fills out with the rectangle relative to the parent, or in screen coordinates; answers
  //     out (left unchanged before Create).
  virtual RECT* GetRect(RECT* out, BOOL screen) = 0;
  // 15. TRUE when the control and every ancestor are visible; 0 before Create.
  virtual BOOL IsVisible() = 0;
  // 16. TRUE when the control or an ancestor is disabled; 0 before Create.
  virtual BOOL IsDisabled() = 0;
  // 17. Draws the control's background onto a canvas at (x, y).
  virtual void Draw(Orvic::IPellCanvas* target, int x, int y) = 0;
  // 18. Places the control against a rectangle in its parent's coordinates; nothing for flags 0.
  virtual void Move3(const RECT* reference, UINT flags, int dx, int dy) = 0;
  // 19. Places the control against another control; nothing for flags 0 or a null control.
  virtual void Move2(IControl* reference, UINT flags, int dx, int dy) = 0;
  // 20. Sets the rectangle relative to the parent.
  virtual void SetRect(const RECT* rect) = 0;
  // 21. Shows or hides the control.
  virtual void Show(BOOL show) = 0;
  // 22. Enables or disables the control (its own flag); nothing before Create.
  virtual void Enable(BOOL enable) = 0;
  // 23. Redraws every visible element; the argument is ignored.
  virtual void Invalidate(int ignored) = 0;
  // 24. Sets the tooltip text.
  virtual void SetToolTipText(const wchar_t* text) = 0;
  // 25. Gives the control the focus.
  virtual void SetFocus() = 0;
  // 26. Gives the control the mouse capture.
  virtual void SetCapture() = 0;
  // 27. Releases the mouse capture, whoever holds it.
  virtual void ReleaseCapture() = 0;
  // 28. Opens one redraw batch of the element host; 0 without a host.
  virtual int BeginUpdate() = 0;
  // 29. Closes the redraw batch opened by BeginUpdate.
  virtual void EndUpdate() = 0;
  // 30. Raises the control above its siblings.
  virtual void BringToTop() = 0;
  // 31. TRUE when the control id lies inside this control's subtree; 0 before Create.
  virtual BOOL IsAncestorOf(int controlId) = 0;
  // 32. Shows the control's tooltip.
  virtual void ShowToolTip() = 0;
  // 33. The bottom-most child control, or null; the control manager owns it.
  virtual IControl* GetLastChild() = 0;
  // 34. The topmost child control, or null; the control manager owns it.
  virtual IControl* GetFirstChild() = 0;
  // 35. The sibling directly above, or null; the control manager owns it.
  virtual IControl* GetPrevSibling() = 0;
  // 36. The sibling directly below, or null; the control manager owns it.
  virtual IControl* GetNextSibling() = 0;
  // 37. Moves the control directly above a sibling (0: to the top) with its drawing layers.
  virtual void SetZOrder(int siblingId) = 0;
  // 38. Fires the event whose key the set holds under key 4 to hooks and listeners only.
  virtual void SendUIEvent(IPropertySet* set) = 0;
  // 39. Stores a caller's value.
  virtual void SetCustomData(int value) = 0;
  // 40. The value stored by SetCustomData, 0 when none.
  virtual int GetCustomData() = 0;
  // 41. Switches the fade of Show off (TRUE) or on.
  virtual void DisableFadeEffect(BOOL disable) = 0;
  // 42. Delivers a window message to the control as if its window had received it; answers
  //     the dispatch result, 0 without a control manager or an id.
  virtual LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
  // 43. Converts a point in place from this control's coordinates into another control's;
  //     nothing for id -1 or a null point.
  virtual void MapPointToControl(int controlId, POINT* point) = 0;
  // 44. Copies the data-source name (cut to fit); 0 when there is none.
  virtual BOOL GetDataSource(wchar_t* buffer, int count) = 0;
  // 45. Copies the control's name; 0 when it does not fit or there is no control manager.
  virtual BOOL GetName(wchar_t* buffer, int count) = 0;
  // 46. Copies the names from the root down to the control joined by backslashes; 0 on failure.
  virtual BOOL GetFullName(wchar_t* buffer, int count) = 0;
  // 47. The control's type (component) id.
  virtual std::uint32_t GetTypeID() = 0;
  // 48. Resizes the control to enclose its children, hidden ones included.
  virtual void ResizeByChildren(int postType) = 0;
  // 49. Sets the cursor shown over the control (-1: the parent's).
  virtual void SetCustomCursorID(int cursorId) = 0;
  // 50. The id of the control's top-level (sub-root or root) control; 0 when none is found.
  virtual int GetTopLevelId() = 0;
  // 51. Anchors the control's point to the point refPoint of the control whose custom id is
  //     refCustomId, offset by (dx, dy) in pixels (mode 0) or as fractions of the base diagonal
  //     (mode 1); 0 without an anchor layout manager.
  virtual BOOL SetAnchor(int point, int refCustomId, int refPoint, int mode, float dx, float dy) = 0;
  // 52. Removes the anchor of one point; 0 without an anchor layout manager.
  virtual BOOL RemoveAnchor(int point) = 0;
  // 53. Removes every anchor of the control; 0 without an anchor layout manager.
  virtual BOOL ClearAllAnchor() = 0;
  // 54. Sets the size rule of the anchor layout; 0 without an anchor layout manager.
  virtual BOOL SetControlSize(int mode, float width, float height) = 0;
  // 55. Lets the anchor layout place the control again.
  virtual void UpdateWidgetPos(int flag) = 0;
  // 56. Copies the control's common properties to a control of the same type; 0 otherwise.
  virtual BOOL Clone(IControl* target) = 0;
  // 57. Binds a script function (copied) to a handler index 0..127; 0 for another index or
  //     a null or empty name.
  virtual BOOL SetScriptFunction(int handler, const wchar_t* name) = 0;
  // 58. The control's custom id, 0 when it has none.
  virtual int GetCustomID() = 0;
  // 59. The control's own window, else the window that owns its parent node; null before Create.
  virtual HWND GetHostWindow() = 0;
  // 60. Resizes the control to enclose its visible children, or all of them with includeHidden.
  virtual void ResizeByChildren(int postType, BOOL includeHidden) = 0;
  // 61. The script function bound to the handler, owned by the control and valid until the
  //     binding changes; null when none or for an index outside 0..127.
  virtual const wchar_t* GetScriptFuncName(int handler) = 0;
  // 62. Reserved; does nothing.
  virtual void Reserved62() = 0;
  // 63. Reserved; does nothing.
  virtual void Reserved63() = 0;
  // 64. Reserved; does nothing.
  virtual void Reserved64() = 0;

 protected:
  ~IControl() = default;
};
