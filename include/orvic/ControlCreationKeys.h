// The keys of the property set through which a new control receives its type and the
// library's services: the layout parser writes the type, the top-object flag and the clone
// index into a control's bag, the UI library adds its services, and the control cores take
// them out of their first sets.
#pragma once

#include <cstdint>

namespace Orvic {

constexpr std::uint32_t kServiceKeyTypeId = 0x100000;          // DWORD: the component id to create
constexpr std::uint32_t kServiceKeyControlManager = 0x300000;  // DWORD: IControlManager*
constexpr std::uint32_t kServiceKeyNodeTree = 0x300001;        // DWORD: IUINodeTree*
constexpr std::uint32_t kServiceKeyUILib = 0x300002;           // DWORD: Orvic::IUILib*
constexpr std::uint32_t kServiceKeyPercentLayout = 0x300003;   // DWORD: IPercentLayoutManager*
constexpr std::uint32_t kServiceKeyLibraryContext = 0x300009;  // DWORD: the library context record
// int 1: the control was created at the top of a load; it becomes a sub-root.
constexpr std::uint32_t kServiceKeySubRoot = 0x300010;
constexpr std::uint32_t kServiceKeyParentId = 0x300063;        // int: the parent control id, 0 for a root
constexpr std::uint32_t kServiceKeyAnchorLayout = 0x10004F;    // DWORD: IAnchorLayoutManager*
constexpr std::uint32_t kServiceKeyLayoutContext = 0x101502;   // int: the clone index, set after creation
constexpr std::uint32_t kServiceKeyControlName = 5;            // string: the control's name

}  // namespace Orvic
