// The dialog control (component 289, windowless twin 829): a top-level panel with a caption
// strip that can be moved, sized, maximised over its parent, minimised to a strip, centred, made
// to follow another control and run modally. Also the numbers of its properties and events.
#pragma once

#include <cstdint>

#include "orvic/IControl.h"
#include "orvic/IDialogCore.h"

constexpr std::uint32_t kDialogCtrlId = 289;
constexpr std::uint32_t kWinlessDialogCtrlId = 829;

// The dialog's own properties.
constexpr std::uint32_t kPropDialogSizeBox = 0x100100;        // int (boolean)
constexpr std::uint32_t kPropDialogCaptionHeight = 0x100103;  // int
constexpr std::uint32_t kPropDialogMinWidth = 0x100104;       // int
constexpr std::uint32_t kPropDialogMinHeight = 0x100105;      // int
constexpr std::uint32_t kPropDialogMaxWidth = 0x100106;       // int
constexpr std::uint32_t kPropDialogMaxHeight = 0x100107;      // int
constexpr std::uint32_t kPropDialogInitPosition = 0x10010A;   // string
constexpr std::uint32_t kPropDialogMoveWith = 0x10010C;       // string: a control name
constexpr std::uint32_t kPropDialogDisableMoveOut = 0x100111; // int (boolean)
constexpr std::uint32_t kPropDialogMoveMarginLeft = 0x100112;
constexpr std::uint32_t kPropDialogMoveMarginTop = 0x100113;
constexpr std::uint32_t kPropDialogMoveMarginRight = 0x100114;
constexpr std::uint32_t kPropDialogMoveMarginBottom = 0x100115;
constexpr std::uint32_t kPropDialogOpenSound = 0x100027;      // string, at most 260 characters
constexpr std::uint32_t kPropDialogDock = 0x100118;           // int (enumeration)
constexpr std::uint32_t kPropDialogExtraDragRect = 0x100119;  // string "[l,t,r,b][l,t,r,b]..."
constexpr std::uint32_t kPropDialogModalMaskBG = 0x10011C;    // string (image text)

// "InitPosition" modes.
constexpr int kDialogInitNone = 0;
constexpr int kDialogInitCenter = 1;
constexpr int kDialogInitFullScreen = 2;
constexpr int kDialogInitReserve = 3;

// Show states (the platform's show codes).
constexpr int kDialogStateInitial = 5;
constexpr int kDialogStateMaximized = 3;
constexpr int kDialogStateMinimized = 6;
constexpr int kDialogStateRestored = 9;

// Events: OnDialogClose ("oi>b", answer left under +1) and OnDialogMinPos ("oi>ii", answers
// left under +1 and +2).
constexpr std::uint32_t kEventKeyDialogClose = 0x300100;
constexpr std::uint32_t kSetKeyDialogCloseAnswer = 0x300101;
constexpr int kHandlerDialogClose = 41;
constexpr std::uint32_t kEventKeyDialogMinPos = 0x300102;
constexpr std::uint32_t kSetKeyDialogMinPosX = 0x300103;
constexpr std::uint32_t kSetKeyDialogMinPosY = 0x300104;
constexpr int kHandlerDialogMinPos = 42;

struct IDialog : IControl {
  // 65. Centres the dialog in its reference area; the SetRect result, 0 without a control id.
  virtual int MoveToCenter() = 0;
  // 66. Asks the script for a position and shrinks the dialog to a caption strip there;
  //     answers the previous show state.
  virtual int MinimizeToPos() = 0;
  // 67. Fills the parent (windowless); answers the previous show state.
  virtual int Maximize() = 0;
  // 68. Back from maximised or minimised.
  virtual void Restore() = 0;
  // 69. Shows the dialog and runs a modal loop until EndModal; answers EndModal's value, 0
  //     when a loop already runs.
  virtual int DoModal() = 0;
  // 70. Ends the modal loop with the value; nothing when the dialog is not modal.
  virtual void EndModal(int value) = 0;
  // 71. Answered by the wrapper's window service; the core's entry answers 0.
  virtual int CallWrapperService() = 0;
  // 72. Enables or greys an item of the own window's system menu; 0 without window or menu.
  virtual int EnableSysMenuItem(UINT itemId, BOOL enable) = 0;
  // 73. Places the dialog's own window; 0 without a window.
  virtual int SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) = 0;
  // 74. Adds a move area (dialog coordinates, clipped to the dialog); 0 when nothing remains.
  virtual int AddExtraDragRect(int left, int top, int right, int bottom) = 0;
  // 75. Forgets every extra move area.
  virtual void ClearExtraDragRects() = 0;
  // 76. TRUE: prepares the modal mask or disables the owner, shows and raises the dialog;
  //     FALSE: undoes that and hides it.
  virtual void ShowDialog(BOOL show) = 0;

 protected:
  ~IDialog() = default;
};
