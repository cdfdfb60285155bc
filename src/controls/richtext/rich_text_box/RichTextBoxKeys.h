// The property keys, defaults, events and event-set keys of the rich text box (1251).
#pragma once

#include <cstdint>

#include "orvic/IRichTextBox.h"
#include "orvic/WinTypes.h"
#include "text/richtext/RichTextKeys.h"

namespace Orvic {

// Own properties. "LineSpacing", "DefaultRowHeight", "WordBreak", "HyperLinkColor",
// "HyperLinkHoverColor", "ElemAlign", "DefaultElemVAlign", "MaxLineCount" and the three content
// fade keys are the keys the rich text element reads; "MinWidth", "MinHeight" and "MaxWidth" the
// common size keys.
inline constexpr std::uint32_t kPropRichTextBoxMargin = 0x102410;              // string "l,t,r,b"
inline constexpr std::uint32_t kPropRichTextBoxReadOnly = 0x102411;            // int (boolean), no effect
inline constexpr std::uint32_t kPropRichTextBoxUseTextCaption = 0x102412;      // int (boolean)
inline constexpr std::uint32_t kPropRichTextBoxAutoScrollToBottom = 0x10241B;  // int (boolean)
inline constexpr std::uint32_t kPropRichTextBoxClickTransparent = 0x102422;    // int (boolean), no effect
inline constexpr std::uint32_t kPropRichTextBoxBottomFirst = 0x102423;         // int (boolean)
inline constexpr std::uint32_t kPropRichTextBoxSelectEnable = 0x101610;        // int (boolean)

// Defaults of a new box.
inline constexpr COLORREF kRichTextBoxLinkColor = 0xCC6A24;
inline constexpr COLORREF kRichTextBoxLinkHoverColor = 0xCC6A00;
inline constexpr COLORREF kRichTextBoxTextColor = 0x000000;
inline constexpr int kRichTextBoxMaxWidth = 1024;
// The row height every line break is given.
inline constexpr int kRichTextBoxBreakRowHeight = 15;
// The caret: its height and blink time, given on every property read and on release.
inline constexpr int kRichTextBoxCaretHeight = 12;
inline constexpr int kRichTextBoxCaretBlink = 600;
// The fade step when the scene has no UI clock to ask.
inline constexpr int kRichTextBoxFadeStep = 30;
// The buffer the control's name is fetched into for the parse failure line, and the longest
// margin text read.
inline constexpr int kRichTextBoxNameChars = 1024;
inline constexpr int kRichTextBoxMarginChars = 1023;
// The words of the alignment attributes (compared exactly).
inline constexpr int kRichTextBoxAlignLeft = 0;
inline constexpr int kRichTextBoxAlignCenter = 1;
inline constexpr int kRichTextBoxAlignRight = 2;
inline constexpr int kRichTextBoxVAlignBottom = 0;
inline constexpr int kRichTextBoxVAlignMid = 1;
inline constexpr int kRichTextBoxVAlignTop = 2;

// Events: handler index and event key.
inline constexpr int kHandlerRTBClickHyperLink = 41;  // "oioisiiibbbs"
inline constexpr int kHandlerRTBRClickHyperLink = 42;  // "oioisiiibbb"
inline constexpr int kHandlerRTBShowImageToolTip = 43;  // "oiis>i"
inline constexpr int kHandlerRTBShowHyperLinkToolTip = 44;  // "oiis>i"
inline constexpr int kHandlerRTBClickImage = 45;   // "oioisiiibbb"
inline constexpr int kHandlerRTBRClickImage = 46;  // "oioisiiibbb"
inline constexpr int kHandlerRTBHoverImage = 47;   // "oiisii"
inline constexpr int kHandlerRTBLeaveImage = 48;   // "oiis"
inline constexpr std::uint32_t kEventRTBClickHyperLink = 0x300400;
inline constexpr std::uint32_t kEventRTBRClickHyperLink = 0x300402;
inline constexpr std::uint32_t kEventRTBShowImageToolTip = 0x301905;
inline constexpr std::uint32_t kEventRTBShowHyperLinkToolTip = 0x301906;
inline constexpr std::uint32_t kEventRTBClickImage = 0x30040F;
inline constexpr std::uint32_t kEventRTBRClickImage = 0x300410;
inline constexpr std::uint32_t kEventRTBHoverImage = 0x300413;
inline constexpr std::uint32_t kEventRTBLeaveImage = 0x300414;

// Keys of the event sets.
inline constexpr std::uint32_t kSetKeyRTBLinkId = 0x301900;      // int
inline constexpr std::uint32_t kSetKeyRTBLinkLeft = 0x301901;    // int: the link run's rectangle ...
inline constexpr std::uint32_t kSetKeyRTBLinkTop = 0x301902;
inline constexpr std::uint32_t kSetKeyRTBLinkRight = 0x301903;
inline constexpr std::uint32_t kSetKeyRTBLinkBottom = 0x301904;  // ... in control coordinates
inline constexpr std::uint32_t kSetKeyRTBImageId = 0x301907;     // int
inline constexpr std::uint32_t kSetKeyRTBLinkName = 0x301909;    // string
inline constexpr std::uint32_t kSetKeyRTBImageName = 0x30190A;   // string
inline constexpr std::uint32_t kSetKeyRTBImageLeft = 0x30190B;   // int: the image's rectangle ...
inline constexpr std::uint32_t kSetKeyRTBImageTop = 0x30190C;
inline constexpr std::uint32_t kSetKeyRTBImageRight = 0x30190D;
inline constexpr std::uint32_t kSetKeyRTBImageBottom = 0x30190E;  // ... in control coordinates
inline constexpr std::uint32_t kSetKeyRTBLinkText = 0x30190F;     // string
inline constexpr std::uint32_t kSetKeyRTBPointX = 0x30040C;       // int: content coordinates
inline constexpr std::uint32_t kSetKeyRTBPointY = 0x30040D;       // int
inline constexpr std::uint32_t kSetKeyRTBKeyFlags = 0x300022;     // int: low byte of the key flags
inline constexpr std::uint32_t kSetKeyRTBShift = 0x300023;        // int (boolean)
inline constexpr std::uint32_t kSetKeyRTBCtrl = 0x300024;         // int (boolean)
inline constexpr std::uint32_t kSetKeyRTBAlt = 0x300025;          // int (boolean)
inline constexpr std::uint32_t kSetKeyRTBTooltipAnswer = 0x300019;  // int: the tooltip control id

}  // namespace Orvic
