// The property keys, event and texts of the user object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IUserObject.h"
#include "orvic/WinTypes.h"

namespace Orvic {

// "AutoLoad" (truth value, 1 by default): restore as soon as the control exists and whenever a
// new Content arrives.
inline constexpr std::uint32_t kPropAutoLoad = 0x102100;
// "ParentMode" (truth value, 1 by default): 1 restores under the user object and fills it, 0
// beside it under its parent.
inline constexpr std::uint32_t kPropParentMode = 0x102101;

// "OnRestoreSuccess": the sub-layout was restored; its bag carries the root id.
inline constexpr std::uint32_t kEventKeyRestoreSuccess = 0x301600;
inline constexpr std::uint32_t kSetKeyRestoredSubLayout = 0x301601;
inline constexpr int kHandlerRestoreSuccess = 41;

// A Content of this many characters or more is not read.
inline constexpr std::size_t kUserObjectContentChars = 1024;
// The flag every restore hands the library.
inline constexpr int kUserObjectRestoreFlag = 1;
// User objects restoring inside the restore of another user object, at most; a layout that
// contains itself stops here instead of running out of stack.
inline constexpr int kUserObjectNestingLimit = 16;
// What Draw fills the control's rectangle with.
inline constexpr COLORREF kUserObjectFillColor = 0xC0C0FF;
inline constexpr BYTE kUserObjectFillAlpha = 255;
// The shared logger's line for a restore that failed, followed by the Content.
inline constexpr const wchar_t* kUserObjectRestoreFailed = L"userobject : restore layerout error : ";

}  // namespace Orvic
