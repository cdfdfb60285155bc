// The numbers control cores and their collaborators agree on: event keys (what hooks and core
// listeners see under key 4 of an event's set), handler indexes of the common events (which
// script function and sound an event selects), the keys of message and event sets, and the
// library's private messages. The keys under which a new control receives its services are
// those of orvic/ControlCreationKeys.h.
#pragma once

#include <cstdint>

#include "orvic/ControlCreationKeys.h"
#include "orvic/WinTypes.h"

namespace Orvic {

// ---------------------------------------------------------------------------------------
// Event keys
// ---------------------------------------------------------------------------------------
constexpr std::uint32_t kEventKeyMessage = 0x300010;  // every translated window message
constexpr std::uint32_t kEventKeyPosChanged = 0x300011;
constexpr std::uint32_t kEventKeyShow = 0x300012;
constexpr std::uint32_t kEventKeyHide = 0x300013;
constexpr std::uint32_t kEventKeyInit = 0x300014;
constexpr std::uint32_t kEventKeyDenit = 0x300015;
constexpr std::uint32_t kEventKeyLayerFadeInEnd = 0x300016;
constexpr std::uint32_t kEventKeyLayerFadeOutEnd = 0x300017;
constexpr std::uint32_t kEventKeyAccelerator = 0x300020;
constexpr std::uint32_t kEventKeyDragBegin = 0x300026;
constexpr std::uint32_t kEventKeyDragEnter = 0x300027;
constexpr std::uint32_t kEventKeyDragOver = 0x300028;
constexpr std::uint32_t kEventKeyDragLeave = 0x300029;
constexpr std::uint32_t kEventKeyDragDrop = 0x30002A;
constexpr std::uint32_t kEventKeyDragCancel = 0x300032;
constexpr std::uint32_t kEventKeyDropTest = 0x300033;
constexpr std::uint32_t kEventKeyBeforeShow = 0x30003B;
constexpr std::uint32_t kEventKeyRestoreEnd = 0x300060;
constexpr std::uint32_t kEventKeySignaled = 0x300203;
constexpr std::uint32_t kEventKeyUnSignaled = 0x300204;

// ---------------------------------------------------------------------------------------
// Handler indexes of the common events (0..39). Control classes number their own from 41.
// ---------------------------------------------------------------------------------------
enum CommonEventHandler : int {
  kHandlerOnInit = 0,
  kHandlerOnDenit = 1,
  kHandlerOnRestoreEnd = 2,
  kHandlerOnCreate = 3,
  kHandlerOnDelete = 4,
  kHandlerOnBeforeShow = 5,
  kHandlerOnShow = 6,
  kHandlerOnHide = 7,
  kHandlerOnPosChanged = 8,
  kHandlerOnSignaled = 9,
  kHandlerOnUnSignaled = 10,
  kHandlerOnMouseHover = 11,
  kHandlerOnMouseLeave = 12,
  kHandlerOnMouseMove = 13,
  kHandlerOnMouseWheel = 14,
  kHandlerOnLButtonDown = 15,
  kHandlerOnLButtonUp = 16,
  kHandlerOnRButtonDown = 17,
  kHandlerOnRButtonUp = 18,
  kHandlerOnDBClick = 19,
  kHandlerOnChar = 20,
  kHandlerOnKeyDown = 21,
  kHandlerOnKeyUp = 22,
  kHandlerOnAccelerator = 23,
  kHandlerOnSetFocus = 24,
  kHandlerOnKillFocus = 25,
  kHandlerOnCaptureChanged = 26,
  kHandlerOnLayerFadeInEnd = 27,
  kHandlerOnLayerFadeOutEnd = 28,
  kHandlerOnDragDrop = 29,
  kHandlerOnDragBegin = 30,
  kHandlerOnDragEnter = 31,
  kHandlerOnDragLeave = 32,
  kHandlerOnDragOver = 33,
  kHandlerOnDropTest = 34,
  kHandlerOnDragCancel = 35,
  kHandlerOnShowToolTip = 39,
};
// Fires to hooks and listeners only: no script call, no event sound.
constexpr int kHandlerNone = -1;
// Handler indexes run from 0 to this.
constexpr int kLastHandlerIndex = 127;

// ---------------------------------------------------------------------------------------
// Keys of message and event sets
// ---------------------------------------------------------------------------------------
constexpr std::uint32_t kSetKeyMessage = 0;      // int: the message number
constexpr std::uint32_t kSetKeyWParam = 1;       // DWORD
constexpr std::uint32_t kSetKeyLParam = 2;       // DWORD
constexpr std::uint32_t kSetKeyResult = 3;       // DWORD: the message result
constexpr std::uint32_t kSetKeyEventKey = 4;     // int: the event key
constexpr std::uint32_t kSetKeyUILib = 6;        // DWORD: the UI library (GetProperty)
constexpr std::uint32_t kSetKeyMessageFlag = 12;  // int
// int: the id of the root a restore just finished (with kEventKeyRestoreEnd).
constexpr std::uint32_t kSetKeyRestoredRoot = 0x300062;

// ---------------------------------------------------------------------------------------
// Messages and codes
// ---------------------------------------------------------------------------------------
// The library's private message that makes it compute the hover control again at the point
// packed into lParam.
constexpr UINT kRecheckHoverMessage = 1195;
// Show codes of a windowed control's native window object.
constexpr int kShowCodeShow = 5;
constexpr int kShowCodeHide = 0;
// A custom cursor id that takes the parent's cursor.
constexpr int kInheritCursorId = -1;
// The root control's id.
constexpr int kRootControlId = 1;
// The hook id that stands for the whole library.
constexpr int kLibraryHookId = -1;

// The type name of every core's own script object record, whose object is the UI library.
constexpr const char* kUILibScriptTypeName = "Orvic::IUILib";

}  // namespace Orvic
