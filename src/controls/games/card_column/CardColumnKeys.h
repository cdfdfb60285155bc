// The property keys, defaults and texts of the card column and its layer.
#pragma once

#include <cstdint>

#include "orvic/ICardColumn.h"
#include "orvic/WinTypes.h"

namespace Orvic {

inline constexpr std::uint32_t kPropColumnMode = 0x4100800;            // int, "Mode"
inline constexpr std::uint32_t kPropColumnFoldDir = 0x4100801;         // int, "FoldDir"
inline constexpr std::uint32_t kPropColumnAlign = 0x4100802;           // int, "Align"
inline constexpr std::uint32_t kPropColumnFoldDelta = 0x4100803;       // int, "FoldDelta"
inline constexpr std::uint32_t kPropColumnColDelta = 0x4100804;        // int, "ColDelta"
inline constexpr std::uint32_t kPropColumnSelectMode = 0x4100805;      // int, "SelectMode"
inline constexpr std::uint32_t kPropColumnCardImage = 0x4100806;       // string, "CardImage"
inline constexpr std::uint32_t kPropColumnAlphaColorChi = 0x4100807;   // colour, "AlphaColorChi"
inline constexpr std::uint32_t kPropColumnAlphaColorHu = 0x4100808;    // colour, "AlphaColorHu"
inline constexpr std::uint32_t kPropColumnSelBorderColor = 0x4100809;  // colour, "SelBorderColor"
inline constexpr std::uint32_t kPropColumnContent = 0x410080A;         // string, "Content"
inline constexpr std::uint32_t kPropColumnLie = 0x410080B;             // int (boolean), "Lie"
inline constexpr std::uint32_t kPropColumnPopHeight = 0x410080C;       // int, "PopHeight"
inline constexpr std::uint32_t kPropColumnDragImage = 0x410080D;       // string, "BeDragAlphaImage"
inline constexpr std::uint32_t kPropColumnDragCursorId = 0x410080E;    // int, "CanDragCursorID"

// The control's two events, heard only by hooks and listeners (no script handler), and the
// keys of their sets.
inline constexpr std::uint32_t kEventCardColumnClick = 0x4300400;
inline constexpr std::uint32_t kEventKeyColumnIndex = 0x4300401;
inline constexpr std::uint32_t kEventKeyItemIndex = 0x4300402;
inline constexpr std::uint32_t kEventKeyCardValue = 0x4300403;
inline constexpr std::uint32_t kEventCardColumnHover = 0x4300404;

// The longest texts read, in characters; longer ones are not read at all.
inline constexpr int kColumnContentChars = 1023;
inline constexpr int kColumnImagePathChars = 259;
// The most values a Hand or Quit "Content" gives.
inline constexpr int kColumnContentValues = 256;

// The model.
inline constexpr int kCardsPerColumn = 4;
inline constexpr int kCountedCardValues = 21;  // values 0 to 20
inline constexpr int kMaxCardColumns = 64;
inline constexpr int kNoColumnPos = -9999;
inline constexpr int kCardAlignCount = 9;

// Layer defaults.
inline constexpr int kDefaultColumnFoldDelta = 28;
inline constexpr int kDefaultColumnColDelta = 2;
inline constexpr int kDefaultColumnPopHeight = 15;
inline constexpr DWORD kDefaultChiHuColor = 0x00FF00FF;
inline constexpr int kChiHuOverlayAlpha = 64;
inline constexpr DWORD kLockedOverlayColor = 0x007F7F7F;
inline constexpr int kLockedOverlayAlpha = 128;
inline constexpr DWORD kDefaultSelBorderColor = 255;
// A pile lying down is turned by this many degrees around (half the card width, the same).
inline constexpr float kLieAngle = 270.0f;

// Texts: refusals go to the shared logger at this level, traces to the layer's channel.
inline constexpr int kCardColumnLogLevel = 0;
inline constexpr const wchar_t* kSetCardsCountFailed = L"SetCardsCount Failed, Wrong Mode Or nCount <0@";
inline constexpr const wchar_t* kSetModeFailedFormat = L"SetMode Failed, Wrong mode: %d @";
inline constexpr const wchar_t* kSetFoldDirFailedFormat = L"SetFoldDir Failed, Wrong Direction: %d @";
inline constexpr const wchar_t* kSetFoldDeltaFailedFormat = L"SetFoldDelta Failed, Wrong Params: %d @";
inline constexpr const wchar_t* kSetSelModeFailedFormat = L"SetSelMode Failed, Wrong Mode: %d @";
inline constexpr const wchar_t* kSetAlignModeFailedFormat = L"SetAlignMode Failed, Wrong Mode: %d @";
inline constexpr const wchar_t* kSetCardsImageFailed = L"SetCardsImage Failed @";
inline constexpr const wchar_t* kApendDataFailedSizeFormat = L"ApendData Failed, listSize=%d, m_nMaxColCountQuit=%d";
inline constexpr const wchar_t* kApendDataFailedModeFormat = L"ApendData Failed, Wrong Mode Or Full, Mode = %d";
inline constexpr const wchar_t* kQuitAreaFull = L"AppendData2Quit:-----------------Full";
inline constexpr const wchar_t* kAppendColumnFailed = L"AppendColumn Failed, Wrong Mode Or Params Invalid";
inline constexpr const wchar_t* kGetCardColFailed = L"GetCardCol Failed @";
inline constexpr const wchar_t* kGetCardPosAndNumFailed = L"GetCardPosAndNum Failed @";
inline constexpr const wchar_t* kSetMouseHoverFormat = L"SetMouseHover: m_nColMouseHover=%d, m_nItemMouseHover=%d";
inline constexpr const wchar_t* kDeleteSingleCardFormat = L"Delete SingleCard: %d";
inline constexpr const wchar_t* kDeleteColumnWith4Format = L"Delete ColumnWith4Card: %d";
inline constexpr const wchar_t* kDeleteColumnWith3Format = L"Delete ColumnWith3Card: %d";
inline constexpr const wchar_t* kDeleteColumnWith2Format = L"Delete ColumnWith2Card: %d";
inline constexpr const wchar_t* kCardColumnMoveFormat = L"OnMouseMove:--------nColHover=%d, nItemIndex=%d, nNum=%d";

}  // namespace Orvic
