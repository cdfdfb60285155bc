// The message box (component 1061): a plain component, not a control, that turns a dialog
// layout into a message box. It restores the layout into a UI library of its own (or one the
// host passes in), finds the controls "DwMsgBoxRichEdit" (the markup text), "DwMsgBoxStaticTime"
// (the seconds left), "DwMsgBoxBtnOK", "DwMsgBoxBtnClose" and "DwMsgBoxBtnCancel", runs the
// dialog modally or modelessly, counts an optional number of seconds down and closes with a
// result: kMessageBoxResultOK (OK or the countdown's end), kMessageBoxResultCancel or
// kMessageBoxResultClose. The IMessageBoxListener objects filed with its listener registry
// (GetMessageBoxListeners) hear the result.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/WinTypes.h"

struct IControl;
namespace Orvic {
struct IUILib;
}

constexpr std::uint32_t kMessageBoxId = 1061;

// The results DoModal answers and the listeners hear.
constexpr int kMessageBoxResultOK = 1;
constexpr int kMessageBoxResultCancel = 2;
constexpr int kMessageBoxResultClose = 4;

// The names the box looks its controls up by.
constexpr const wchar_t* kMessageBoxRichEditName = L"DwMsgBoxRichEdit";
constexpr const wchar_t* kMessageBoxTimeTextName = L"DwMsgBoxStaticTime";
constexpr const wchar_t* kMessageBoxOKName = L"DwMsgBoxBtnOK";
constexpr const wchar_t* kMessageBoxCloseName = L"DwMsgBoxBtnClose";
constexpr const wchar_t* kMessageBoxCancelName = L"DwMsgBoxBtnCancel";

// A listener of the box's result, filed with its IListenerRegistry; the cookie is kept and
// never read.
struct IMessageBoxListener : ICallbackBase {
  // 2. The box closed with result.
  virtual void OnMessageBoxClosed(int result) = 0;

 protected:
  ~IMessageBoxListener() = default;
};

struct IMessageBox : IComponent {
  static constexpr std::uint32_t kComponentId = kMessageBoxId;

  // 8. Restores the layout file (flag 0) into the box's own UI library, made once and released
  //    with the box, and binds its root as the dialog; the restore's answer, 0 on failure.
  virtual int LoadFromFile(const wchar_t* path) = 0;
  // 9. Restores the layout file (flag 1) under parentId in the host's library (kept, not
  //     owned) and binds the new control as the dialog; its id, 0 for a null library or a
  //     failed restore (the previous dialog stays bound).
  virtual int LoadFromLibrary(Orvic::IUILib* library, int parentId, const wchar_t* path) = 0;
  // 10. Empties the rich edit and appends the markup; nothing without a rich edit.
  virtual void SetText(const wchar_t* markup) = 0;
  // 11. The seconds the next DoModal or Show counts down; 0 or less: no countdown.
  virtual void SetCountdown(int seconds) = 0;
  // 12. Starts the countdown and runs the dialog's modal loop until the box closes; the
  //     result, 0 without a dialog.
  virtual int DoModal() = 0;
  // 13. Starts the countdown and shows the dialog; the result reaches the listeners.
  virtual void Show() = 0;
  // 14..22 go to the dialog and do nothing (or answer the empty value) without one.
  // 14. Centres the dialog in the work area.
  virtual void MoveToCenter() = 0;
  // 15. The dialog's rectangle (screen: in screen coordinates); all 0 without a dialog.
  virtual RECT GetRect(BOOL screen) = 0;
  // 16. Moves the dialog relative to a reference rectangle.
  virtual void Move3(const RECT* reference, UINT flags, int dx, int dy) = 0;
  // 17. Moves the dialog relative to a reference control.
  virtual void Move2(IControl* reference, UINT flags, int dx, int dy) = 0;
  // 18. Places the dialog (parent coordinates).
  virtual void SetRect(const RECT* rect) = 0;
  // 19. Raises the dialog above its siblings.
  virtual void BringToTop() = 0;
  // 20. Sets the dialog's CustomData.
  virtual void SetCustomData(int value) = 0;
  // 21. The dialog's CustomData; 0 without a dialog.
  virtual int GetCustomData() = 0;
  // 22. Switches the dialog's fade effect off (non-zero) or on.
  virtual void DisableFadeEffect(BOOL disable) = 0;

 protected:
  ~IMessageBox() = default;
};

// The box's listener registry (its second base), null for null.
inline IListenerRegistry* GetMessageBoxListeners(IMessageBox* box) { return dynamic_cast<IListenerRegistry*>(box); }
