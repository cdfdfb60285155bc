// The common rows every class table starts from, and the thirty-two enumerations of the
// keyword-valued properties.
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

namespace {

// The common control properties, in build order.
constexpr PropertyRowData kCommonRows[] = {
    {L"XOffset", 0x100001, kTextKindInt},
    {L"YOffset", 0x100002, kTextKindInt},
    {L"Width", 0x100003, kTextKindInt},
    {L"Height", 0x100004, kTextKindInt},
    {L"Visible", 0x100005, kTextKindBool},
    {L"Disable", 0x100006, kTextKindBool},
    {L"Alpha", 0x100007, kTextKindByte},
    {L"Transparent", 0x100008, kTextKindBool},
    {L"TransRegionEventTransparent", 0x10001C, kTextKindBool},
    {L"CreateType", 0x10001A, kTextKindString},
    {L"CustomID", 0x10001D, kTextKindDWord},
    {L"CursorID", 0x100020, kTextKindInt},
    {L"TabStop", 0x10000A, kTextKindBool},
    {L"SetID", 0x10003D, kTextKindInt},
    {L"Tip", 0x100009, kTextKindString},
    {L"TextTip", 0x100021, kTextKindString},
    {L"TipPosition", 0x100028, kTextKindEnum},
    {L"TipName", 0x100034, kTextKindString},
    {L"NoTipWhenDisable", 0x100035, kTextKindBool},
    {L"LayoutMode", 0x10000B, kTextKindLayoutMode},
    {L"PostType", 0x100023, kTextKindEnum},
    {L"XPostPercent", 0x100024, kTextKindInt},
    {L"YPostPercent", 0x100025, kTextKindInt},
    {L"BaseProportion", 0x100057, kTextKindInt},
    {L"InnerMargins", 0x10000D, kTextKindString},
    {L"OuterMargins", 0x10000C, kTextKindString},
    {L"FadeInTime", 0x10000E, kTextKindInt},
    {L"FadeOutTime", 0x10000F, kTextKindInt},
    {L"Content", 0x10001B, kTextKindString},
    {L"Background", 0x100010, kTextKindImage},
    {L"TransColor", 0x100015, kTextKindColor},
    {L"ImageOverturnMode", 0x100016, kTextKindEnum},
    {L"HasBorder", 0x100800, kTextKindBool},
    {L"BorderColor", 0x100801, kTextKindColor},
    {L"AutoSize", 0x100209, kTextKindBool},
    {L"Caption", 0x101A02, kTextKindString},
    {L"TextColor", 0x101A00, kTextKindColor},
    {L"LogFont", 0x101A03, kTextKindFont},
    {L"AlignMode", 0x101A01, kTextKindAlign},
    {L"TextEffect", 0x10020D, kTextKindString},
    {L"MixSEffect", 0x100031, kTextKindInt},
    {L"RGBAlpha", 0x100033, kTextKindDWord},
    {L"VerticalAlignMode", 0x101A05, kTextKindEnum},
    {L"DataSource", 0x100037, kTextKindString},
    {L"CustomData", 0x100018, kTextKindInt},
    {L"NoFocusWhenLBD", 0x100039, kTextKindBool},
    {L"EnableDrag", 0x10003A, kTextKindBool},
    {L"EnableDragIn", 0x10003B, kTextKindBool},
    {L"AlwaysOnTop", 0x100101, kTextKindBool},
    {L"AlwaysOnBottom", 0x10011B, kTextKindBool},
    {L"DragMode", 0x10003E, kTextKindEnum},
    {L"DragStartMode", 0x10003F, kTextKindEnum},
    {L"ShowTip", 0x100040, kTextKindBool},
    {L"AutoSizeByChildren", 0x100041, kTextKindBool},
    {L"AutoSizePostType", 0x100042, kTextKindEnum},
    {L"TopLeftAnchor", 0x100043, kTextKindString},
    {L"TopAnchor", 0x100044, kTextKindString},
    {L"TopRightAnchor", 0x100045, kTextKindString},
    {L"LeftAnchor", 0x100046, kTextKindString},
    {L"CenterAnchor", 0x100047, kTextKindString},
    {L"RightAnchor", 0x100048, kTextKindString},
    {L"BottomLeftAnchor", 0x100049, kTextKindString},
    {L"BottomAnchor", 0x10004A, kTextKindString},
    {L"BottomRightAnchor", 0x10004B, kTextKindString},
    {L"Anchor", 0x100050, kTextKindBool},
    {L"AnchorRoot", 0x100052, kTextKindBool},
    {L"WidgetSize", 0x100051, kTextKindString},
    {L"AnchorBind", 0x100053, kTextKindString},
    {L"LayoutModeCareHide", 0x100054, kTextKindBool},
    {L"LayoutModeSizeControl", 0x100055, kTextKindBool},
    {L"CursorPeakLayer", 0x10011A, kTextKindBool},
    {L"UserTransMessage", 0x100058, kTextKindString},
    {L"TransGrayOpen", 0x100071, kTextKindBool},
    {L"TransGrayPath", 0x100072, kTextKindTransGray},
    {L"TransImageControlRect", 0x100073, kTextKindString},
    {L"PlayDefaultSound", 0x400200, kTextKindBool},
    {L"Caption_LID", 0x101A02, kTextKindLocalized},
    {L"LogFont_LID", 0x101A03, kTextKindLocalized},
    {L"Tip_LID", 0x100009, kTextKindLocalized},
    {L"TextTip_LID", 0x100021, kTextKindLocalized},
    {L"Content_LID", 0x10001B, kTextKindLocalized},
};

// The common events, in build order (not in number order).
constexpr EventRowData kCommonEvents[] = {
    {L"OnInit", 0},
    {L"OnDenit", 1},
    {L"OnRestoreEnd", 2},
    {L"OnCreate", 3},
    {L"OnDelete", 4},
    {L"OnBeforeShow", 5},
    {L"OnShow", 6},
    {L"OnHide", 7},
    {L"OnMouseHover", 11},
    {L"OnMouseLeave", 12},
    {L"OnMouseMove", 13},
    {L"OnMouseWheel", 14},
    {L"OnLButtonDown", 15},
    {L"OnLButtonUp", 16},
    {L"OnRButtonDown", 17},
    {L"OnRButtonUp", 18},
    {L"OnDBClick", 19},
    {L"OnChar", 20},
    {L"OnKeyDown", 21},
    {L"OnKeyUp", 22},
    {L"OnAccelerator", 23},
    {L"OnSetFocus", 24},
    {L"OnKillFocus", 25},
    {L"OnCaptureChanged", 26},
    {L"OnPosChanged", 8},
    {L"OnSignaled", 9},
    {L"OnUnSignaled", 10},
    {L"OnLayerFadeInEnd", 27},
    {L"OnLayerFadeOutEnd", 28},
    {L"OnDragDrop", 29},
    {L"OnDragBegin", 30},
    {L"OnDragEnter", 31},
    {L"OnDragLeave", 32},
    {L"OnDragOver", 33},
    {L"OnDragCancel", 35},
    {L"OnDropTest", 34},
    {L"OnShowToolTip", 39},
};

// 1: 0x20000B, 0x20000F, 0x20001B, 0x20002B, 0x20003B, 0x20004B (draw modes)
constexpr std::uint32_t kEnumIds1[] = {0x20000B, 0x20000F, 0x20001B, 0x20002B, 0x20003B, 0x20004B};
constexpr EnumKeywordData kEnumKeywords1[] = {
    {L"Tile", 1}, {L"Stretch", 2}, {L"Center", 3}, {L"AutoSize", 4}, {L"Circle", 5},
};
// 2: 0x100016 ("ImageOverturnMode")
constexpr std::uint32_t kEnumIds2[] = {0x100016};
constexpr EnumKeywordData kEnumKeywords2[] = {
    {L"None", 1}, {L"Hori", 2}, {L"Vert", 3}, {L"Both", 4},
};
// 3: 0x101203 ("Action")
constexpr std::uint32_t kEnumIds3[] = {0x101203};
constexpr EnumKeywordData kEnumKeywords3[] = {
    {L"Play", 1}, {L"ReversePlay", 2}, {L"Stop", 3},
};
// 4: 0x101401 ("LineType"), and 0x10110D ("GridStyle"): grid lines are drawn in the line control's numbering
constexpr std::uint32_t kEnumIds4[] = {0x101401, 0x10110D};
constexpr EnumKeywordData kEnumKeywords4[] = {
    {L"_______", 0}, {L"-------", 1}, {L".......", 2}, {L"_._._._", 3}, {L"_.._.._", 4},
};
// 5: 0x10110A ("GridMode")
constexpr std::uint32_t kEnumIds5[] = {0x10110A};
constexpr EnumKeywordData kEnumKeywords5[] = {
    {L"NoGrid", 4}, {L"HoriGrid", 2}, {L"VertGrid", 3}, {L"CompleteGrid", 1},
};
// 6: 0x10001E ("FrequentUpdate")
constexpr std::uint32_t kEnumIds6[] = {0x10001E};
constexpr EnumKeywordData kEnumKeywords6[] = {
    {L"No", 0}, {L"Self", 1}, {L"WithOffspring", 2},
};
// 7: 0x100028 ("TipPosition")
constexpr std::uint32_t kEnumIds7[] = {0x100028};
constexpr EnumKeywordData kEnumKeywords7[] = {
    {L"Default", 0}, {L"Top", 1}, {L"Bottom", 2}, {L"RightMid", 3}, {L"LeftMid", 4},
};
// 8: 0x100023 ("PostType"), 0x100042 ("AutoSizePostType")
constexpr std::uint32_t kEnumIds8[] = {0x100023, 0x100042};
constexpr EnumKeywordData kEnumKeywords8[] = {
    {L"TopLeft", 0}, {L"TopMiddle", 1}, {L"TopRight", 2}, {L"MiddleLeft", 3}, {L"MiddleMiddle", 4},
    {L"MiddleRight", 5}, {L"BottomLeft", 6}, {L"BottomMiddle", 7}, {L"BottomRight", 8},
};
// 9: 0x10070B ("PopupDirection")
constexpr std::uint32_t kEnumIds9[] = {0x10070B};
constexpr EnumKeywordData kEnumKeywords9[] = {
    {L"Down", 0}, {L"Up", 1}, {L"Adjust", 2},
};
// 10: 0x101913 ("SubMenuPopupDirection")
constexpr std::uint32_t kEnumIds10[] = {0x101913};
constexpr EnumKeywordData kEnumKeywords10[] = {
    {L"LeftUp", 0}, {L"LeftMiddle", 1}, {L"LeftDown", 2}, {L"RightUp", 3}, {L"RightMiddle", 4},
    {L"RightDown", 5},
};
// 11: 0x101611 ("ReAlignMode"), 0x4100802 ("Align")
constexpr std::uint32_t kEnumIds11[] = {0x101611, 0x4100802};
constexpr EnumKeywordData kEnumKeywords11[] = {
    {L"LeftTop", 0}, {L"LeftMiddle", 1}, {L"LeftBottom", 2}, {L"MiddleTop", 3}, {L"MiddleMiddle", 4},
    {L"MiddleBottom", 5}, {L"RightTop", 6}, {L"RightMiddle", 7}, {L"RightBottom", 8},
};
// 12: 0x101503 ("ZoomDirection")
constexpr std::uint32_t kEnumIds12[] = {0x101503};
constexpr EnumKeywordData kEnumKeywords12[] = {
    {L"LeftTop", 0}, {L"LeftMiddle", 1}, {L"LeftBottom", 2}, {L"MiddleTop", 3}, {L"MiddleMiddle", 4},
    {L"MiddleBottom", 5}, {L"RightTop", 6}, {L"RightMiddle", 7}, {L"RightBottom", 8},
};
// 13: 0x101A05 ("VerticalAlignMode")
constexpr std::uint32_t kEnumIds13[] = {0x101A05};
constexpr EnumKeywordData kEnumKeywords13[] = {
    {L"Top", 0}, {L"Center", 4}, {L"Bottom", 8},
};
// 14: 0x4300300 ("DrawMode")
constexpr std::uint32_t kEnumIds14[] = {0x4300300};
constexpr EnumKeywordData kEnumKeywords14[] = {
    {L"PlayTile", 0}, {L"Wall", 1}, {L"GiveTile", 2},
};
// 15: 0x4100801 ("FoldDir"), 0x4300301 ("DrawDir")
constexpr std::uint32_t kEnumIds15[] = {0x4100801, 0x4300301};
constexpr EnumKeywordData kEnumKeywords15[] = {
    {L"Left", 0}, {L"Top", 1}, {L"Right", 2}, {L"Bottom", 3},
};
// 16: 0x101013 ("HScrollDocked")
constexpr std::uint32_t kEnumIds16[] = {0x101013};
constexpr EnumKeywordData kEnumKeywords16[] = {
    {L"top", 1}, {L"bottom", 2},
};
// 17: 0x101014 ("VScrollDocked")
constexpr std::uint32_t kEnumIds17[] = {0x101014};
constexpr EnumKeywordData kEnumKeywords17[] = {
    {L"left", 1}, {L"right", 2},
};
// 18: 0x100118 ("Dock")
constexpr std::uint32_t kEnumIds18[] = {0x100118};
constexpr EnumKeywordData kEnumKeywords18[] = {
    {L"ignore", 0}, {L"left", 1}, {L"right", 2}, {L"top", 3}, {L"bottom", 4}, {L"lefttop", 5},
    {L"leftbottom", 6}, {L"righttop", 7}, {L"rightbottom", 8},
};
// 19: 0x100909 ("LevelDrawMode")
constexpr std::uint32_t kEnumIds19[] = {0x100909};
constexpr EnumKeywordData kEnumKeywords19[] = {
    {L"horizon", 0}, {L"vertical", 1},
};
// 20: 0x100908 ("TextAlign")
constexpr std::uint32_t kEnumIds20[] = {0x100908};
constexpr EnumKeywordData kEnumKeywords20[] = {
    {L"none", -1}, {L"left", 0}, {L"right", 1}, {L"top", 2}, {L"bottom", 3}, {L"center", 4},
};
// 21: 0x100513 ("TextVertAlign")
constexpr std::uint32_t kEnumIds21[] = {0x100513};
constexpr EnumKeywordData kEnumKeywords21[] = {
    {L"mid", 0}, {L"top", 1}, {L"bottom", 2},
};
// 22: 0x100514 ("SelectMode" of the tree)
constexpr std::uint32_t kEnumIds22[] = {0x100514};
constexpr EnumKeywordData kEnumKeywords22[] = {
    {L"OnlyText", 0}, {L"WholeLine", 1},
};
// 23: 0x4100800 ("Mode")
constexpr std::uint32_t kEnumIds23[] = {0x4100800};
constexpr EnumKeywordData kEnumKeywords23[] = {
    {L"Hand", 0}, {L"Quit", 1}, {L"Give", 2}, {L"Fold", 3},
};
// 24: 0x4100805 ("SelectMode" of the card columns)
constexpr std::uint32_t kEnumIds24[] = {0x4100805};
constexpr EnumKeywordData kEnumKeywords24[] = {
    {L"OneCard", 0}, {L"WholeColumn", 1},
};
// 25: 0x102202 ("TopscriptAlign", "IBTopscriptAlign")
constexpr std::uint32_t kEnumIds25[] = {0x102202};
constexpr EnumKeywordData kEnumKeywords25[] = {
    {L"TopLeft", 0}, {L"TopRight", 1},
};
// 26: 0x102203 ("SubscriptAlign", "IBSubscriptAlign")
constexpr std::uint32_t kEnumIds26[] = {0x102203};
constexpr EnumKeywordData kEnumKeywords26[] = {
    {L"BottomLeft", 2}, {L"BottomRight", 3},
};
// 27: 0x100B09 ("BeHaveRule")
constexpr std::uint32_t kEnumIds27[] = {0x100B09};
constexpr EnumKeywordData kEnumKeywords27[] = {
    {L"All", 0}, {L"ForwardOnly", 1}, {L"BackwardOnly", 2},
};
// 28: 0x410030E ("LineColumnMode")
constexpr std::uint32_t kEnumIds28[] = {0x410030E};
constexpr EnumKeywordData kEnumKeywords28[] = {
    {L"MultiLine", 0}, {L"MultiColumn", 1},
};
// 29: 0x10003E ("DragMode"), 0x102312 ("IconboxDragMode")
constexpr std::uint32_t kEnumIds29[] = {0x10003E, 0x102312};
constexpr EnumKeywordData kEnumKeywords29[] = {
    {L"LButtonDown", 0}, {L"Click", 1}, {L"Default", 2}, {L"ClickOrDown", 3},
};
// 30: 0x10003F ("DragStartMode"), 0x102313 ("IconboxDragStartMode")
constexpr std::uint32_t kEnumIds30[] = {0x10003F, 0x102313};
constexpr EnumKeywordData kEnumKeywords30[] = {
    {L"DelayTime", 0}, {L"PixelNumber", 1}, {L"All", 2}, {L"None", 3}, {L"Default", 4},
};
// 31: 0x102417 ("ElemAlign")
constexpr std::uint32_t kEnumIds31[] = {0x102417};
constexpr EnumKeywordData kEnumKeywords31[] = {
    {L"left", 0}, {L"center", 1}, {L"right", 2},
};
// 32: 0x102424 ("DefaultElemVAlign")
constexpr std::uint32_t kEnumIds32[] = {0x102424};
constexpr EnumKeywordData kEnumKeywords32[] = {
    {L"bottom", 0}, {L"mid", 1}, {L"top", 2},
};

constexpr EnumerationData kEnumerations[] = {
    {kEnumIds1, kEnumKeywords1},
    {kEnumIds2, kEnumKeywords2},
    {kEnumIds3, kEnumKeywords3},
    {kEnumIds4, kEnumKeywords4},
    {kEnumIds5, kEnumKeywords5},
    {kEnumIds6, kEnumKeywords6},
    {kEnumIds7, kEnumKeywords7},
    {kEnumIds8, kEnumKeywords8},
    {kEnumIds9, kEnumKeywords9},
    {kEnumIds10, kEnumKeywords10},
    {kEnumIds11, kEnumKeywords11},
    {kEnumIds12, kEnumKeywords12},
    {kEnumIds13, kEnumKeywords13},
    {kEnumIds14, kEnumKeywords14},
    {kEnumIds15, kEnumKeywords15},
    {kEnumIds16, kEnumKeywords16},
    {kEnumIds17, kEnumKeywords17},
    {kEnumIds18, kEnumKeywords18},
    {kEnumIds19, kEnumKeywords19},
    {kEnumIds20, kEnumKeywords20},
    {kEnumIds21, kEnumKeywords21},
    {kEnumIds22, kEnumKeywords22},
    {kEnumIds23, kEnumKeywords23},
    {kEnumIds24, kEnumKeywords24},
    {kEnumIds25, kEnumKeywords25},
    {kEnumIds26, kEnumKeywords26},
    {kEnumIds27, kEnumKeywords27},
    {kEnumIds28, kEnumKeywords28},
    {kEnumIds29, kEnumKeywords29},
    {kEnumIds30, kEnumKeywords30},
    {kEnumIds31, kEnumKeywords31},
    {kEnumIds32, kEnumKeywords32},
};

}  // namespace

std::span<const PropertyRowData> GetCommonPropertyRows() { return kCommonRows; }
std::span<const EventRowData> GetCommonEventRows() { return kCommonEvents; }
std::span<const EnumerationData> GetEnumerationData() { return kEnumerations; }

}  // namespace Orvic
