// The property keys, event numbers, window settings and log lines of the native tree
// (component 1116). The item events and their values are public (orvic/ITree.h).
#pragma once

#include <cstdint>

#include "controls/lists/tree/TreeKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "platform/TreeView.h"
#include "platform/WindowConstants.h"

namespace Orvic {

// "ImageList" (the image list control's name) is the drawn tree's key; TextColor is the shared
// key. The Background colour arrives as the colour a "COLOR:" description of Background gives.
inline constexpr std::uint32_t kPropNativeTreeBackgroundColor = 0x20000A;  // DWORD, COLORREF
inline constexpr COLORREF kNativeTreeDefaultBackground = 0xFFFFFF;
inline constexpr COLORREF kNativeTreeDefaultTextColor = 0;

// The tree view child window: its class, text and style.
inline constexpr const wchar_t* kNativeTreeWindowClass = plat::kTreeViewClassName;
inline constexpr const wchar_t* kNativeTreeWindowText = L"";
inline constexpr DWORD kNativeTreeWindowStyle = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPSIBLINGS |
                                                plat::WS_CLIPCHILDREN | plat::TVS_HASBUTTONS | plat::TVS_HASLINES |
                                                plat::TVS_LINESATROOT;
static_assert(kNativeTreeWindowStyle == 0x56000007);

// What an item's insertion gives the tree view.
inline constexpr UINT kNativeTreeInsertMask =
    plat::TVIF_TEXT | plat::TVIF_IMAGE | plat::TVIF_PARAM | plat::TVIF_SELECTEDIMAGE;
static_assert(kNativeTreeInsertMask == 0x27);
inline constexpr UINT kNativeTreeImageMask = plat::TVIF_IMAGE | plat::TVIF_SELECTEDIMAGE;
// A hit on any of these parts of an item fires its event.
inline constexpr UINT kNativeTreeItemHitFlags =
    plat::TVHT_ONITEMICON | plat::TVHT_ONITEMLABEL | plat::TVHT_ONITEMSTATEICON;

// The events fired (numbers of class 1116, shared with the drawn tree) and their signature.
inline constexpr const wchar_t* kNativeTreeItemEventSignature = L"oii";

// The lines of the refused operations (shared logger, level 0).
inline constexpr const wchar_t* kNativeTreeInsertItemRefused = L"CTTreeCore::InsertItem Can't not support colorful item";
inline constexpr const wchar_t* kNativeTreeSetItemFileRefused = L"CTTreeCore::SetItemFile Can't not use file path";
inline constexpr const wchar_t* kNativeTreeSetItemTextColorRefused =
    L"CTTreeCore::SetItemTextColor Can't not support colorful item";
inline constexpr const wchar_t* kNativeTreeIsItemExpandingRefused =
    L"CTTreeCore::IsItemExpanding Can't not support Getting Item Expanding State";
inline constexpr const wchar_t* kNativeTreeExpandRefused = L"CTTreeCore::Expand Can't not support Expanding function";
inline constexpr const wchar_t* kNativeTreeMoveAfterItemRefused =
    L"CTTreeCore::MoveAfterItem Can't not support MoveAfterItem function";
inline constexpr const wchar_t* kNativeTreeMoveToFirstRefused =
    L"CTTreeCore::MoveToFirst Can't not support MoveToFirst function";
inline constexpr const wchar_t* kNativeTreeGetItemPtrRefused =
    L"CTTreeCore::GetItemPtr Can't not support GetItemPtr function";
inline constexpr const wchar_t* kNativeTreeGetReplaceItemPtrRefused =
    L"CTTreeCore::GetReplaceItemPtr Can't not support GetReplaceItemPtr function";

}  // namespace Orvic
