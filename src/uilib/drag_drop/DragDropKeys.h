// The numbers and texts of the control manager's drag and drop: the event-set keys scripts and
// hooks read and answer, the drag image's element and its set keys, and the log lines.
#pragma once

#include <cstdint>

namespace Orvic {

// Event-set keys (key 4 holds the event key, ControlCoreKeys.h).
constexpr std::uint32_t kDragKeySource = 0x30002B;       // DWORD: the dragged control
constexpr std::uint32_t kDragKeyPoint = 0x30002C;        // DWORD: pointer to the POINT in the target's frame
constexpr std::uint32_t kDragKeyAnswer = 0x30002E;       // int: continue, accepted or keep dragging
constexpr std::uint32_t kDragKeyData = 0x30002F;         // DWORD: the drag data
constexpr std::uint32_t kDragKeyImageText = 0x300030;    // string: drag image description
constexpr std::uint32_t kDragKeyImageId = 0x300031;      // DWORD: drag image id, preferred to the text
constexpr std::uint32_t kDragKeyDropTest = 0x300034;     // int: the drop test's answer
constexpr std::uint32_t kDragKeyImageWidth = 0x300035;   // int: drag image width (begin)
constexpr std::uint32_t kDragKeyImageHeight = 0x300036;  // int: drag image height (begin)
constexpr std::uint32_t kDragKeyTarget = 0x300038;       // DWORD: the target (cancel)
constexpr std::uint32_t kDragKeyCancelReason = 0x30003C; // int: why the drag was cancelled
constexpr std::uint32_t kDragKeyBeginReason = 0x200314;  // int: why the drag began

// Why a drag began: the delay, the distance or a start from code; a pressed move over the focus
// control; a release over a draggable control (the last two in the click-to-carry mode).
constexpr int kBeginReasonStart = 0;
constexpr int kBeginReasonFocusMove = 1;
constexpr int kBeginReasonRelease = 2;
// Why a drag was cancelled: the right button, or a release the target refused.
constexpr int kCancelReasonRightButton = 0;
constexpr int kCancelReasonRefused = 1;

// The drag modes of the configuration and of a control's DragMode, and the values of DragMode
// and DragStartMode that leave the configuration's choice.
constexpr int kDragModePress = 0;
constexpr int kDragModeClickPickUp = 1;
constexpr int kDragModeClickCarry = 3;
constexpr int kDragModeFromConfig = 2;
constexpr int kDragStartModeFromConfig = 4;
// StartMode: only the delay, only the distance (other values: either).
constexpr int kStartModeDelayOnly = 0;
constexpr int kStartModeDistanceOnly = 1;
// DragObjPos: where the image hangs on the cursor (other values: at the grab point).
constexpr int kDragObjTopLeft = 1;
constexpr int kDragObjCentre = 2;
constexpr int kDragObjBottomRight = 3;

// The drag image: the image host element, its size until an answer gives another, its set keys
// and the draw mode it is given (stretch).
constexpr std::uint32_t kDragImageElementId = 337;
constexpr int kDragImageDefaultSize = 16;
constexpr std::uint32_t kImageKeyPath = 0x200005;
constexpr std::uint32_t kImageKeyId = 0x10003C;
constexpr std::uint32_t kImageKeyDrawMode = 0x100017;
constexpr int kImageDrawModeStretch = 2;
// The library option that selects 3D image loading.
constexpr std::uint32_t kLibOption3D = 0x100022;
// The drag image kinds, and the id that means none.
constexpr int kDragImageNone = 0;
constexpr int kDragImageText = 1;
constexpr int kDragImageById = 2;
constexpr int kNoDragImageId = -1;
// Characters kept of a drag image description.
constexpr int kDragImageTextMax = 1023;
// Bytes of the buffer a script's 8-bit image text is written into (room for UTF-8).
constexpr int kDragImageTextBytes = 4 * (kDragImageTextMax + 1);

// Script object type names.
constexpr const char* kPointScriptTypeName = "POINT";

// The log channel's module id, and the lines.
constexpr std::uint32_t kDragDropTraceId = 0;
constexpr const wchar_t* kTraceDragBegin = L"CDragDrop begin ControlID=%d continue=%d";
constexpr const wchar_t* kTraceDragLeave = L"CDragDrop dragleave ControlID=%d hoverid=%d";
constexpr const wchar_t* kTraceDragEnter = L"CDragDrop dragenter ControlID=%d hoverid=%d";
constexpr const wchar_t* kTraceDropEnd = L"CDragDrop drop end dragid=%d, HoverID=%d";
constexpr const wchar_t* kLogDragOver = L"CDragDrop dragover ControlID=%d hoverid=%d";
constexpr const wchar_t* kLogContinueDrag = L"ContinueDrag\n";
constexpr int kDragDebugLevel = 3;

// Signatures of the drag events.
constexpr const wchar_t* kSignatureDragBegin = L"oii>biisiii";
constexpr const wchar_t* kSignatureDragEnterLeave = L"oii";
constexpr const wchar_t* kSignatureDragOver = L"oiiio";
constexpr const wchar_t* kSignatureDropTest = L"oiii>b";
constexpr const wchar_t* kSignatureDragCancel = L"oiii>b";
constexpr const wchar_t* kSignatureDragDrop = L"oiiio>bis";

}  // namespace Orvic
