// The property keys, defaults, events and event-set keys of RichEdit2 (1248) that no lower layer
// names. The colours of links and selections, the row height, the vertical alignment, the wrap
// width, the line spacing and "MultiLine" are the rich text element keys; "CaretColor",
// "CaretWidth", "InputMaxCharacters" and "MaxLineCount" are the caret's, the edit's, the text
// element's and the multi-row element's keys.
#pragma once

#include <cstdint>

#include "controls/basic/edit/EditKeys.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/ICaret.h"
#include "orvic/IRichEdit2.h"
#include "orvic/IRichLayoutElement.h"
#include "orvic/IScrollContent.h"
#include "scene/text_elements/TextElementServices.h"
#include "text/richtext/RichTextKeys.h"
#include "text/richtext/TextLayoutKeys.h"

namespace Orvic {

// Own properties.
inline constexpr std::uint32_t kPropRichEdit2CaretSelColor = 0x102404;       // colour
inline constexpr std::uint32_t kPropRichEdit2EditMargin = 0x102410;          // string "l,t,r,b"
inline constexpr std::uint32_t kPropRichEdit2UseTextCaption = 0x102412;      // bool
inline constexpr std::uint32_t kPropRichEdit2CaretBlinkTime = 0x102413;      // int, milliseconds
inline constexpr std::uint32_t kPropRichEdit2AutoBottom = 0x10241F;          // bool
inline constexpr std::uint32_t kPropRichEdit2ClickTransparent = 0x102422;    // bool, the text element's
inline constexpr std::uint32_t kPropRichEdit2HyperLinkEditable = 0x102425;   // bool

// Defaults.
inline constexpr std::uint32_t kRichEdit2TextColor = 0x000000;
inline constexpr std::uint32_t kRichEdit2CaretColor = 0x000000;
inline constexpr int kRichEdit2CaretBlinkTime = 500;
inline constexpr int kRichEdit2CaretWidth = 1;
inline constexpr int kRichEdit2RowHeight = 15;
// "EditMargin" texts are read up to this many characters.
inline constexpr std::size_t kRichEdit2MarginChars = 1024;
// The buffer the control's name is fetched into for the markup failure line.
inline constexpr int kRichEdit2NameChars = 1024;
// How far a caret brought into view stays inside the right margin.
inline constexpr int kRichEdit2CaretRightGap = 2;

// Caret placement modes: the direction the caret came from decides which end of a link it
// takes.
enum RichEdit2CaretMode : int {
  kRichEdit2CaretLeft = 0,
  kRichEdit2CaretRight = 1,
  kRichEdit2CaretUp = 2,
  kRichEdit2CaretDown = 3,
  kRichEdit2CaretOther = 4,
};

// Named events ("oiois": the run's RECT, the link id and name; "oioi": the RECT and the image
// id; "oiis>i": the id and name, answered with the tooltip control's id).
inline constexpr int kHandlerRE2ClickHyperLink = 41;
inline constexpr int kHandlerRE2RClickHyperLink = 42;
inline constexpr int kHandlerRE2ShowImageToolTip = 43;
inline constexpr int kHandlerRE2ShowHyperLinkToolTip = 44;
inline constexpr int kHandlerRE2ClickImage = 45;
inline constexpr int kHandlerRE2RClickImage = 46;
inline constexpr std::uint32_t kEventRE2ClickHyperLink = 0x300400;
inline constexpr std::uint32_t kEventRE2RClickHyperLink = 0x300402;
inline constexpr std::uint32_t kEventRE2ShowImageToolTip = 0x301905;
inline constexpr std::uint32_t kEventRE2ShowHyperLinkToolTip = 0x301906;
inline constexpr std::uint32_t kEventRE2ClickImage = 0x30040F;
inline constexpr std::uint32_t kEventRE2RClickImage = 0x300410;

// The event sets of clicks and tips: the run's rectangle (control coordinates), the id and the
// name of the link or image; a hook answers a tip event with a tooltip control's id.
inline constexpr std::uint32_t kSetKeyRE2LinkId = 0x301900;
inline constexpr std::uint32_t kSetKeyRE2LinkLeft = 0x301901;  // left, top, right, bottom follow
inline constexpr std::uint32_t kSetKeyRE2ImageId = 0x301907;
inline constexpr std::uint32_t kSetKeyRE2LinkName = 0x301909;
inline constexpr std::uint32_t kSetKeyRE2ImageName = 0x30190A;
inline constexpr std::uint32_t kSetKeyRE2ImageLeft = 0x30190B;  // left, top, right, bottom follow
inline constexpr std::uint32_t kSetKeyRE2TooltipAnswer = 0x300019;
// A tip is shown with at most this many characters.
inline constexpr int kRichEdit2TipChars = 255;
// The point that lets a tooltip place itself near the mouse.
inline constexpr POINT kRichEdit2TipAnywhere{-9999, -9999};
// The script type name of a clicked run's rectangle.
inline constexpr const char* kRichEdit2RectTypeName = "RECT";

// The Ctrl shortcuts' letters, capital and small.
inline constexpr unsigned kRichEdit2SelectAllKey = 'A';
inline constexpr unsigned kRichEdit2CopyKey = 'C';
inline constexpr unsigned kRichEdit2PasteKey = 'V';
inline constexpr unsigned kRichEdit2CutKey = 'X';

// The unavailable operations' log lines, written at level 0.
inline constexpr const wchar_t* kRichEdit2PushBackMacrosLine =
    L"RichEdit2 PushBackHtmlStringWithMacros Failed, Function is not Completed";
inline constexpr const wchar_t* kRichEdit2InsertMacrosLine =
    L"RichEdit2 InsertHtmlStringWithMacros Failed, Function is not Completed";
inline constexpr const wchar_t* kRichEdit2InitMacroLine = L"RichEdit2 InitMacroParser Failed, Function is not Completed";
inline constexpr int kRichEdit2LogLevel = 0;

}  // namespace Orvic
