// The keys of the common control properties that the control cores read, and the buffer sizes
// their texts are read into.
#pragma once

#include <cstdint>

#include "orvic/IUIProperty.h"

namespace Orvic {

constexpr std::uint32_t kPropXOffset = 0x100001;
constexpr std::uint32_t kPropYOffset = 0x100002;
constexpr std::uint32_t kPropWidth = 0x100003;
constexpr std::uint32_t kPropHeight = 0x100004;
constexpr std::uint32_t kPropVisible = 0x100005;
constexpr std::uint32_t kPropDisable = 0x100006;
constexpr std::uint32_t kPropAlpha = 0x100007;
constexpr std::uint32_t kPropTransparent = 0x100008;
constexpr std::uint32_t kPropTip = 0x100009;
constexpr std::uint32_t kPropTabStop = 0x10000A;
constexpr std::uint32_t kPropLayoutMode = 0x10000B;
constexpr std::uint32_t kPropOuterMargins = 0x10000C;
constexpr std::uint32_t kPropInnerMargins = 0x10000D;
constexpr std::uint32_t kPropFadeInTime = 0x10000E;
constexpr std::uint32_t kPropFadeOutTime = 0x10000F;
constexpr std::uint32_t kPropCustomData = 0x100018;
// "Content" (and "Content_LID"): the text a control shows or loads, such as a layout to restore.
constexpr std::uint32_t kPropContent = 0x10001B;
constexpr std::uint32_t kPropTransRegionEventTransparent = 0x10001C;
constexpr std::uint32_t kPropCustomID = 0x10001D;
constexpr std::uint32_t kPropStylePath = 0x10001F;
constexpr std::uint32_t kPropCursorID = 0x100020;
constexpr std::uint32_t kPropTextTip = 0x100021;
constexpr std::uint32_t kProp3DMode = 0x100022;
constexpr std::uint32_t kPropPostType = 0x100023;
constexpr std::uint32_t kPropXPostPercent = 0x100024;
constexpr std::uint32_t kPropYPostPercent = 0x100025;
constexpr std::uint32_t kPropTipPosition = 0x100028;
constexpr std::uint32_t kPropTipName = 0x100034;
constexpr std::uint32_t kPropNoTipWhenDisable = 0x100035;
constexpr std::uint32_t kPropDataSource = 0x100037;
constexpr std::uint32_t kPropDisableDBlClick = 0x100029;
constexpr std::uint32_t kPropNoFocusWhenLBD = 0x100039;
constexpr std::uint32_t kPropEnableDrag = 0x10003A;
constexpr std::uint32_t kPropEnableDragIn = 0x10003B;
constexpr std::uint32_t kPropSetID = 0x10003D;
constexpr std::uint32_t kPropDragMode = 0x10003E;
constexpr std::uint32_t kPropDragStartMode = 0x10003F;
constexpr std::uint32_t kPropShowTip = 0x100040;
constexpr std::uint32_t kPropAutoSizeByChildren = 0x100041;
constexpr std::uint32_t kPropAutoSizePostType = 0x100042;
// The nine anchor points' keys run from here, in the order of kAnchorPoints.
constexpr std::uint32_t kPropFirstAnchor = 0x100043;
constexpr int kAnchorKeyCount = 9;
constexpr int kAnchorPoints[kAnchorKeyCount] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
constexpr std::uint32_t kPropWidgetSize = 0x100051;
constexpr std::uint32_t kPropAnchorRoot = 0x100052;
constexpr std::uint32_t kPropAnchorBind = 0x100053;
constexpr std::uint32_t kPropLayoutModeCareHide = 0x100054;
constexpr std::uint32_t kPropLayoutModeSizeControl = 0x100055;
constexpr std::uint32_t kPropMessageMask = 0x100056;
constexpr std::uint32_t kPropBaseProportion = 0x100057;
constexpr std::uint32_t kPropUserTransMessage = 0x100058;
constexpr std::uint32_t kPropTransGrayOpen = 0x100071;
constexpr std::uint32_t kPropTransImageControlRect = 0x100073;
constexpr std::uint32_t kPropAlwaysOnTop = 0x100101;
constexpr std::uint32_t kPropCursorPeakLayer = 0x10011A;
constexpr std::uint32_t kPropAlwaysOnBottom = 0x10011B;
constexpr std::uint32_t kPropFrequentUpdate = 0x10001E;
constexpr std::uint32_t kPropCustomEvent = 0x100038;
// Script function names, event sounds, PlayDefaultSound and their markers: kEventIdBase,
// kEventSoundIdBase, kPlayDefaultSoundId, kHasScriptEventsMarker and kHasEventSoundsMarker of
// orvic/IUIProperty.h. The gray map reads kTransGrayFileId and kTransGrayDrawModeId there.
// The image description keys the gray map is loaded from: the kind, the centre part and the
// draw mode of the normal state.
constexpr std::uint32_t kImageKeyKind = kImageStateNormalBase | kImageKindOffset;
constexpr std::uint32_t kImageKeyPart = kImageStateNormalBase + kImageFirstPartOffset + 4;
constexpr std::uint32_t kImageKeyMode = kImageStateNormalBase | kImageDrawModeOffset;

// The keys a core hands to the anchor and the percentage layout managers; before Create they
// wait in the pending set.
inline constexpr std::uint32_t kAnchorKeys[] = {kPropAnchorRoot,      kPropAnchorBind,      kPropFirstAnchor,
                                                kPropFirstAnchor + 1, kPropFirstAnchor + 2, kPropFirstAnchor + 3,
                                                kPropFirstAnchor + 4, kPropFirstAnchor + 5, kPropFirstAnchor + 6,
                                                kPropFirstAnchor + 7, kPropFirstAnchor + 8, kPropWidgetSize};
inline constexpr std::uint32_t kLayoutKeys[] = {kPropLayoutMode,     kPropPostType,           kPropXPostPercent,
                                                kPropYPostPercent,   kPropBaseProportion,     kPropLayoutModeCareHide,
                                                kPropLayoutModeSizeControl, kPropInnerMargins, kPropOuterMargins};

// Text buffer sizes in characters.
constexpr int kPathTextSize = 260;
constexpr int kLongTextSize = 1024;
constexpr int kScriptNameSize = 64;

// The gray map's drawing modes.
constexpr int kGrayModeTile = 1;
constexpr int kGrayModeStretch = 2;
// Drag settings meaning "not given".
constexpr int kDragModeNotGiven = 2;
constexpr int kDragStartModeNotGiven = 4;
// Custom cursor ids a control may name.
constexpr int kFirstControlCursorId = 1;
constexpr int kLastControlCursorId = 100;
// Mouse messages the mask covers: 0x200 + bit.
constexpr unsigned kFirstMaskedMessage = 0x200;
constexpr unsigned kLastMaskedMessage = 0x20A;
// Messages at and above this are user messages kept in the wanted list.
constexpr unsigned kFirstUserMessage = 1024;

// Keys the shared row tables name and the elements and controls above read.
constexpr std::uint32_t kPropTransColor = 0x100015;
constexpr std::uint32_t kPropImageOverturnMode = 0x100016;
constexpr std::uint32_t kPropCreateType = 0x10001A;
constexpr std::uint32_t kPropMixSEffect = 0x100031;
constexpr std::uint32_t kPropRGBAlpha = 0x100033;
constexpr std::uint32_t kPropTextEffect = 0x10020D;
constexpr std::uint32_t kPropTextXOffsetPressed = 0x100210;
constexpr std::uint32_t kPropTextYOffsetPressed = 0x100211;
constexpr std::uint32_t kPropTextXOffsetHover = 0x10021B;
constexpr std::uint32_t kPropTextYOffsetHover = 0x10021C;
constexpr std::uint32_t kPropHasBorder = 0x100800;
constexpr std::uint32_t kPropBorderColor = 0x100801;
constexpr std::uint32_t kPropLineSpacing = 0x101601;
constexpr std::uint32_t kPropTextColor = 0x101A00;
constexpr std::uint32_t kPropAutoChangeLine = 0x101A04;
constexpr std::uint32_t kPropVerticalAlignMode = 0x101A05;
constexpr std::uint32_t kPropWordBreak = 0x101A06;
constexpr std::uint32_t kPropCareSpecialChar = 0x101A07;

// The name of the control another one works on (the caption buttons' window, the splitter's host).
constexpr std::uint32_t kPropHostName = 0x100400;

}  // namespace Orvic
