// A control that does nothing: every IControl operation answers 0 or null. The base of the
// control doubles (a typed stand-in, the fake control, the recording tooltip), which override
// what their tests look at.
#pragma once

#include <cstddef>
#include <cstdint>

#include "StandInComponent.h"
#include "orvic/IControl.h"

namespace OrvicTest {

// Implements the IControl operations for TInterface, which has to be IControl or derive from it,
// because each method is marked override. Operations that a derived interface adds are not covered
// here and remain for the concrete double. No state is kept in this class, so setters have no
// effect on the matching getters.
template <class TInterface = IControl>
class TNullControl : public TStandInComponent<TInterface> {
 public:
  explicit TNullControl(std::uint32_t componentId) : TStandInComponent<TInterface>(componentId) {}

  BOOL Create(const wchar_t*, IControl*) override { return 0; }
  void SetParent(IControl*) override {}
  void SetProperty(IPropertySet*) override {}
  BOOL GetProperty(IPropertySet*) override { return 0; }
  IControl* GetParent() override { return nullptr; }
  int GetControlID() override { return 0; }
  // Answers null even when the caller passes a RECT, and leaves that RECT unwritten; code under
  // test that uses the result needs a double that overrides this.
  RECT* GetRect(RECT*, BOOL) override { return nullptr; }
  // With IsDisabled also answering 0, the control counts as hidden but enabled. A double for code
  // that skips hidden controls must override this one.
  BOOL IsVisible() override { return 0; }
  BOOL IsDisabled() override { return 0; }
  void Draw(Orvic::IPellCanvas*, int, int) override {}
  void Move3(const RECT*, UINT, int, int) override {}
  void Move2(IControl*, UINT, int, int) override {}
  void SetRect(const RECT*) override {}
  void Show(BOOL) override {}
  void Enable(BOOL) override {}
  void Invalidate(int) override {}
  void SetToolTipText(const wchar_t*) override {}
  void SetFocus() override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  // Updates are not counted; a double that checks for balanced calls overrides this together with
  // EndUpdate.
  int BeginUpdate() override { return 0; }
  void EndUpdate() override {}
  void BringToTop() override {}
  BOOL IsAncestorOf(int) override { return 0; }
  void ShowToolTip() override {}
  // Null here and from the three methods below ends a walk over children or siblings at once.
  IControl* GetLastChild() override { return nullptr; }
  IControl* GetFirstChild() override { return nullptr; }
  IControl* GetPrevSibling() override { return nullptr; }
  IControl* GetNextSibling() override { return nullptr; }
  void SetZOrder(int) override {}
  void SendUIEvent(IPropertySet*) override {}
  void SetCustomData(int) override {}
  int GetCustomData() override { return 0; }
  void DisableFadeEffect(BOOL) override {}
  // The LRESULT behind the last argument is not written, so a caller must not read it without
  // setting it first.
  LRESULT SendMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return 0; }
  // The point keeps its coordinates, as if both controls shared one origin.
  void MapPointToControl(int, POINT*) override {}
  // Like GetName and GetFullName, answers 0 without writing the buffer, not even a terminator.
  BOOL GetDataSource(wchar_t*, int) override { return 0; }
  BOOL GetName(wchar_t*, int) override { return 0; }
  BOOL GetFullName(wchar_t*, int) override { return 0; }
  std::uint32_t GetTypeID() override { return 0; }
  void ResizeByChildren(int) override {}
  void SetCustomCursorID(int) override {}
  int GetTopLevelId() override { return 0; }
  BOOL SetAnchor(int, int, int, int, float, float) override { return 0; }
  BOOL RemoveAnchor(int) override { return 0; }
  BOOL ClearAllAnchor() override { return 0; }
  BOOL SetControlSize(int, float, float) override { return 0; }
  void UpdateWidgetPos(int) override {}
  BOOL Clone(IControl*) override { return 0; }
  BOOL SetScriptFunction(int, const wchar_t*) override { return 0; }
  int GetCustomID() override { return 0; }
  HWND GetHostWindow() override { return 0; }
  // Second overload of the name: a double that declares just one of them hides the other for calls
  // made through the double's own type.
  void ResizeByChildren(int, BOOL) override {}
  const wchar_t* GetScriptFuncName(int) override { return nullptr; }
  void Reserved62() override {}
  void Reserved63() override {}
  void Reserved64() override {}
};

}  // namespace OrvicTest
