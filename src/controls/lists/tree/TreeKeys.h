// The property keys, handler numbers, defaults and child names of the drawn tree (component
// 1163). The item events and their values are public (orvic/ITree.h).
#pragma once

#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/properties/ListPropertyKeys.h"
#include "orvic/ITree.h"
#include "scene/state_images/StateImageKeys.h"

namespace Orvic {

// Properties of class 1163; SelectTextColor, the two backgrounds, TextVertAlign and TextColor
// are the shared keys of framework/properties.
inline constexpr std::uint32_t kPropTreeImageList = 0x101F00;         // string: an image list's name
inline constexpr std::uint32_t kPropTreeItemHeight = 0x101F01;        // int
inline constexpr std::uint32_t kPropTreeItemLayout = 0x101F02;        // string: the custom item layout
inline constexpr std::uint32_t kPropTreeExpandingImageID = 0x101F03;  // int
inline constexpr std::uint32_t kPropTreeCollapsingImageID = 0x101F04; // int
inline constexpr std::uint32_t kPropTreeIndentLength = 0x101F05;      // int
inline constexpr std::uint32_t kPropTreeItemXOffset = 0x101F06;       // int
inline constexpr std::uint32_t kPropTreeCustomMode = 0x101F08;        // int (boolean)
// Accepted by the name table and left unread.
inline constexpr std::uint32_t kPropTreeUseReplaceItem = 0x101F09;       // int (boolean)
inline constexpr std::uint32_t kPropTreeReplaceItemLayout = 0x101F0A;    // string
inline constexpr std::uint32_t kPropTreeDragCursorID = 0x101F0B;         // int
inline constexpr std::uint32_t kPropTreeDragForbidCursorID = 0x101F0C;   // int
inline constexpr std::uint32_t kPropTreeEnableItemDrag = 0x101F0D;       // int (boolean)
inline constexpr std::uint32_t kPropTreeUseItemPool = 0x101F0E;          // int (boolean)
inline constexpr std::uint32_t kPropTreeItemPoolSize = 0x101F0F;         // int
// The number of item records made ahead at creation: the table's CacheRowSize key, taken out
// of the set.
inline constexpr std::uint32_t kPropTreePoolSize = kPropCacheRowSize;
// "SelectMode": OnlyText 0, WholeLine 1.
inline constexpr std::uint32_t kPropTreeSelectMode = 0x100514;  // int, taken out of the set
inline constexpr int kTreeSelectOnlyText = 0;
inline constexpr int kTreeSelectWholeLine = 1;
// The image list interface the tree writes into a set from ImageList, and the image index key
// of the children (the image element's provider keys).
inline constexpr std::uint32_t kPropTreeImageProvider = 0x10002F;     // DWORD: IImageListData*
inline constexpr std::uint32_t kPropTreeImageIndex = 0x100A08;        // int
// The label's keys the tree gives its contents.
inline constexpr std::uint32_t kPropTreeCaption = 0x101A02;    // string
inline constexpr std::uint32_t kPropTreeLabelType = 0x100E00;  // string
inline constexpr std::uint32_t kPropTreeIconAddress = 0x100E01;  // string
inline constexpr const wchar_t* kTreeLabelTypeIconText = L"ICONTEXT";
// The state image entry whose presence hands the state images on to the contents.
inline constexpr std::uint32_t kTreeStateImageMarker = 0x20010A;
inline constexpr std::uint32_t kTreeStateImageByteKey = 0x20010D;

// Event numbers of class 1163.
inline constexpr int kHandlerTreeSelectItem = 41;
inline constexpr int kHandlerTreeRClickItem = 42;
inline constexpr int kHandlerTreeRBDownItem = 43;
inline constexpr int kHandlerTreeExpandItem = 44;
inline constexpr int kHandlerTreeCollapseItem = 45;
inline constexpr int kHandlerTreeDBClickItem = 46;
inline constexpr int kHandlerTreeClickItem = 47;
inline constexpr int kHandlerTreeDragBegin = 55;
inline constexpr int kHandlerTreeDragDrop = 56;
inline constexpr int kHandlerTreeDragCancel = 57;
inline constexpr const wchar_t* kTreeItemEventSignature = L"oiii";

// Defaults and limits.
inline constexpr int kTreeDefaultItemHeight = 20;
inline constexpr int kTreeDefaultIndentLength = 20;
inline constexpr int kTreeDefaultItemXOffset = 5;
inline constexpr int kTreeDefaultButtonSize = 10;
inline constexpr std::uint32_t kTreeDefaultSelectTextColor = 255;
inline constexpr int kTreeNoImage = -1;
// Names longer than this (in characters) are not read.
inline constexpr int kTreeImageListNameChars = 64;
inline constexpr int kTreeItemLayoutChars = 1024;
// Image descriptions this long (in characters) or longer are not read.
inline constexpr int kTreeImageDescriptionChars = 1024;
// The two backgrounds' looks until SelectBackground and HoverBackground give others.
inline constexpr const wchar_t* kTreeDefaultSelectBackground = L"COLOR:RGB:64,64,255;";
inline constexpr const wchar_t* kTreeDefaultHoverBackground = L"COLOR:RGB:255,128,64;";
// The text the records made ahead show until an item takes them.
inline constexpr const wchar_t* kTreePoolText = L"Jx";

// What the children's names are made of: the prefix and the child number in decimal.
inline constexpr const wchar_t* kTreeContentPrefix = L"ItemContent_";
inline constexpr const wchar_t* kTreeButtonPrefix = L"ExpandingButton_";
// The one line of a failed insertion: the prefix with the tree's id, the text, the suffix.
inline constexpr const wchar_t* kTreeInsertFailedPrefix = L"[ZUBTree ControlID: %d]: InsertItem(";
inline constexpr const wchar_t* kTreeInsertFailedSuffix = L") Failed.";

}  // namespace Orvic
