// The property keys, events and event-set keys of the rich edit (831).
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IRichEdit.h"
#include "orvic/IRichLayoutElement.h"
#include "text/richtext/IRichLineElement.h"

namespace Orvic {

// Own properties. "Margin", "LineChangeIndent" and "ShowClipContent" are the rich line
// element's keys (kRichLineMarginId, kRichLineChangeIndentId, kRichLineShowClipContentId),
// "RichEditMaxWidth" its wrap width kPropDialogMaxWidth; "MultiLine", "AutoChangeLine",
// "LineSpacing" and "WordBreak" the shared multi-line rows; "MaxLineCount" the rich layout
// element's kPropRichLayoutMaxLineCount.
inline constexpr std::uint32_t kPropRichEditDefaultSize = 0x101603;       // int: font height of runs
inline constexpr std::uint32_t kPropRichEditDefaultColor = 0x101604;      // colour
inline constexpr std::uint32_t kPropRichEditOneByOneTime = 0x101606;      // DWORD, milliseconds
inline constexpr std::uint32_t kPropRichEditMinWidth = 0x101607;          // int
inline constexpr std::uint32_t kPropRichEditMinHeight = 0x101608;         // int
inline constexpr std::uint32_t kPropRichEditLinkColor = 0x10160A;         // colour
inline constexpr std::uint32_t kPropRichEditLinkHoverColor = 0x10160B;    // colour
inline constexpr std::uint32_t kPropRichEditSelectEnable = 0x101610;      // int (boolean)
inline constexpr std::uint32_t kPropRichEditAlignMode = 0x101611;         // int 0..8, "ReAlignMode"
inline constexpr std::uint32_t kPropRichEditUseTextCaption = 0x101612;    // int (boolean)
inline constexpr std::uint32_t kPropRichEditDefaultFormat = 0x101613;     // string
inline constexpr std::uint32_t kPropRichEditAutoScrollScreen = 0x101615;  // int (boolean)
inline constexpr std::uint32_t kPropRichEditStopOneByOneOnPress = 0x101616;  // int (boolean), "StopOBOSbyLBD"

// Defaults.
inline constexpr int kRichEditDefaultSize = -12;
inline constexpr COLORREF kRichEditDefaultColor = 0x000000;
inline constexpr COLORREF kRichEditDefaultLinkColor = 0x640000;
inline constexpr COLORREF kRichEditDefaultLinkHoverColor = 0x000064;
// The caret while selecting: height and blink interval given on every property read.
inline constexpr int kRichEditCaretHeight = 12;
inline constexpr int kRichEditCaretBlink = 300;
// The longest caption that a DefaultFormat produces, and the longest face or image text.
inline constexpr std::size_t kRichEditFormattedChars = 1023;
inline constexpr std::size_t kRichEditShortTextChars = 31;
// The buffer the control's name is fetched into for the parse failure line.
inline constexpr int kRichEditNameChars = 1024;

// Handler indexes and event keys ("oiiii": link id, start, end unless said otherwise).
inline constexpr int kHandlerREClickHyperLink = 41;
inline constexpr int kHandlerREDBClickHyperLink = 42;
inline constexpr int kHandlerRERClickHyperLink = 43;
inline constexpr int kHandlerREAutoDeleteHyperLink = 44;  // "oii": link id
inline constexpr int kHandlerREScrollFinish = 45;         // "oi"
inline constexpr int kHandlerREOneByOneShowFinish = 46;   // "oi"
inline constexpr int kHandlerREOffsetChange = 47;         // "oii": the new vertical offset
inline constexpr int kHandlerRELinkLButtonDown = 48;      // no name: hosts bind it
inline constexpr int kHandlerRELinkRButtonDown = 49;      // no name: hosts bind it
inline constexpr std::uint32_t kEventREClickHyperLink = 0x300400;
inline constexpr std::uint32_t kEventREDBClickHyperLink = 0x300401;
inline constexpr std::uint32_t kEventRERClickHyperLink = 0x300402;
inline constexpr std::uint32_t kEventREAutoDeleteHyperLink = 0x300403;
inline constexpr std::uint32_t kEventREScrollFinish = 0x300407;
inline constexpr std::uint32_t kEventREOneByOneShowFinish = 0x300408;
inline constexpr std::uint32_t kEventREOffsetChange = 0x300409;
inline constexpr std::uint32_t kEventREAutoScrollScreen = 0x30040E;  // hooks only
inline constexpr std::uint32_t kEventRELinkLButtonDown = 0x300411;
inline constexpr std::uint32_t kEventRELinkRButtonDown = 0x300412;

// Keys of the event sets.
inline constexpr std::uint32_t kSetKeyRELinkId = 0x300404;     // DWORD: the link's id attribute
inline constexpr std::uint32_t kSetKeyRELinkStart = 0x300405;  // int
inline constexpr std::uint32_t kSetKeyRELinkEnd = 0x300406;    // int
inline constexpr std::uint32_t kSetKeyRELinkLeft = 0x30040A;   // int: the link's first item, control x
inline constexpr std::uint32_t kSetKeyRELinkTop = 0x30040B;    // int: the top of its line, control y
inline constexpr std::uint32_t kSetKeyREPointX = 0x30040C;     // int: the release point
inline constexpr std::uint32_t kSetKeyREPointY = 0x30040D;     // int
inline constexpr std::uint32_t kSetKeyREVerticalOffset = 0x101009;  // int: "OnREOffsetChange"

}  // namespace Orvic
