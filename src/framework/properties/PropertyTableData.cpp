// The common rows every class table starts from, and the thirty-two enumerations of the
// keyword-valued properties.
#include "framework/properties/PropertyTableData.h"

#include "framework/behaviours/BehaviorPropertyIds.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IEffectTextElement.h"

namespace Orvic {

namespace {

// The common control properties, in build order.
constexpr PropertyRowData kCommonRows[] = {
    {L"XOffset", kPropXOffset, kTextKindInt, L"0"},
    {L"YOffset", kPropYOffset, kTextKindInt, L"0"},
    {L"Width", kPropWidth, kTextKindInt, L"0"},
    {L"Height", kPropHeight, kTextKindInt, L"0"},
    {L"Visible", kPropVisible, kTextKindBool, L"(`true`; a dialog and a tooltip start hidden until they are shown)"},
    {L"Disable", kPropDisable, kTextKindBool, L"0"},
    {L"Alpha", kPropAlpha, kTextKindByte, L"255"},
    {L"Transparent", kPropTransparent, kTextKindBool,
     L"(`false`; `true` for the tooltip and for the controls on the variant core, which draw nothing)"},
    {L"TransRegionEventTransparent", kPropTransRegionEventTransparent, kTextKindBool, L"1"},
    {L"CreateType", kPropCreateType, kTextKindString, L"(none: the named component itself)"},
    {L"CustomID", kPropCustomID, kTextKindDWord, L"0"},
    {L"CursorID", kPropCursorID, kTextKindInt, L"-1"},
    {L"TabStop", kPropTabStop, kTextKindBool, L"0"},
    {L"SetID", kPropSetID, kTextKindInt, L"0"},
    {L"Tip", kPropTip, kTextKindString, L"(empty)"},
    {L"TextTip", kPropTextTip, kTextKindString, L"(empty)"},
    {L"TipPosition", kPropTipPosition, kTextKindEnum, L"0"},
    {L"TipName", kPropTipName, kTextKindString, L"(empty)"},
    {L"NoTipWhenDisable", kPropNoTipWhenDisable, kTextKindBool, L"1"},
    {L"LayoutMode", kPropLayoutMode, kTextKindLayoutMode, L"None"},
    {L"PostType", kPropPostType, kTextKindEnum, L"0"},
    {L"XPostPercent", kPropXPostPercent, kTextKindInt, L"0"},
    {L"YPostPercent", kPropYPostPercent, kTextKindInt, L"0"},
    {L"BaseProportion", kPropBaseProportion, kTextKindInt, L"100"},
    {L"InnerMargins", kPropInnerMargins, kTextKindString, L"0,0,0,0"},
    {L"OuterMargins", kPropOuterMargins, kTextKindString, L"0,0,0,0"},
    {L"FadeInTime", kPropFadeInTime, kTextKindInt, L"0"},
    {L"FadeOutTime", kPropFadeOutTime, kTextKindInt, L"0"},
    {L"Content", kPropContent, kTextKindString, L"(empty)"},
    {L"Background", kBackgroundPropertyId, kTextKindImage,
     L"(none; white for a button, a second-generation button, a tooltip and a native tree, `0xC0C0C0` grey for "
     L"a dialog)"},
    {L"TransColor", kPropTransColor, kTextKindColor, kNotGiven},
    {L"ImageOverturnMode", kPropImageOverturnMode, kTextKindEnum, kNotGiven},
    {L"HasBorder", kPropHasBorder, kTextKindBool, kNotGiven},
    {L"BorderColor", kPropBorderColor, kTextKindColor, kNotGiven},
    {L"AutoSize", kPropAutoSize, kTextKindBool, L"0"},
    {L"Caption", kCaptionPropertyId, kTextKindString, L"(empty)"},
    {L"TextColor", kPropTextColor, kTextKindColor, L"0x000000"},
    {L"LogFont", 0x101A03, kTextKindFont, L"(the configuration's default font)"},
    {L"AlignMode", kAlignModePropertyId, kTextKindAlign, kNotGiven},
    {L"TextEffect", kPropTextEffect, kTextKindString, L"(none)"},
    {L"MixSEffect", kPropMixSEffect, kTextKindInt, kNotGiven},
    {L"RGBAlpha", kPropRGBAlpha, kTextKindDWord, kNotGiven},
    {L"VerticalAlignMode", kPropVerticalAlignMode, kTextKindEnum, kNotGiven},
    {L"DataSource", kPropDataSource, kTextKindString, L"(empty)"},
    {L"CustomData", kPropCustomData, kTextKindInt, L"0"},
    {L"NoFocusWhenLBD", kPropNoFocusWhenLBD, kTextKindBool, L"0"},
    {L"EnableDrag", kPropEnableDrag, kTextKindBool, L"(`false`; an icon box's `true`)"},
    {L"EnableDragIn", kPropEnableDragIn, kTextKindBool, L"(`false`; an icon box's `true`)"},
    {L"AlwaysOnTop", kPropAlwaysOnTop, kTextKindBool, L"0"},
    {L"AlwaysOnBottom", kPropAlwaysOnBottom, kTextKindBool, L"0"},
    {L"DragMode", kPropDragMode, kTextKindEnum, L"(the library's, as `Default`)"},
    {L"DragStartMode", kPropDragStartMode, kTextKindEnum, L"(the library's, as `Default`)"},
    {L"ShowTip", kPropShowTip, kTextKindBool, L"1"},
    {L"AutoSizeByChildren", kPropAutoSizeByChildren, kTextKindBool, L"0"},
    {L"AutoSizePostType", kPropAutoSizePostType, kTextKindEnum, L"0"},
    {L"TopLeftAnchor", kPropFirstAnchor, kTextKindString, L"(empty)"},
    {L"TopAnchor", kPropFirstAnchor + 1, kTextKindString, L"(empty)"},
    {L"TopRightAnchor", kPropFirstAnchor + 2, kTextKindString, L"(empty)"},
    {L"LeftAnchor", kPropFirstAnchor + 3, kTextKindString, L"(empty)"},
    {L"CenterAnchor", kPropFirstAnchor + 4, kTextKindString, L"(empty)"},
    {L"RightAnchor", kPropFirstAnchor + 5, kTextKindString, L"(empty)"},
    {L"BottomLeftAnchor", kPropFirstAnchor + 6, kTextKindString, L"(empty)"},
    {L"BottomAnchor", kPropFirstAnchor + 7, kTextKindString, L"(empty)"},
    {L"BottomRightAnchor", kPropFirstAnchor + 8, kTextKindString, L"(empty)"},
    {L"Anchor", 0x100050, kTextKindBool, kNotGiven},
    {L"AnchorRoot", kPropAnchorRoot, kTextKindBool, L"0"},
    {L"WidgetSize", kPropWidgetSize, kTextKindString, L"(empty)"},
    {L"AnchorBind", kPropAnchorBind, kTextKindString, L"(empty)"},
    {L"LayoutModeCareHide", kPropLayoutModeCareHide, kTextKindBool, L"1"},
    {L"LayoutModeSizeControl", kPropLayoutModeSizeControl, kTextKindBool, L"1"},
    {L"CursorPeakLayer", kPropCursorPeakLayer, kTextKindBool, L"0"},
    {L"UserTransMessage", kPropUserTransMessage, kTextKindString, L"(empty)"},
    {L"TransGrayOpen", kPropTransGrayOpen, kTextKindBool, L"0"},
    {L"TransGrayPath", 0x100072, kTextKindTransGray, L"(none)"},
    {L"TransImageControlRect", kPropTransImageControlRect, kTextKindString, L"(the control's whole rectangle)"},
    {L"PlayDefaultSound", kPlayDefaultSoundId, kTextKindBool, kNotGiven},
    {L"Caption_LID", kCaptionPropertyId, kTextKindLocalized, L"(none)"},
    {L"LogFont_LID", 0x101A03, kTextKindLocalized, L"(none)"},
    {L"Tip_LID", kPropTip, kTextKindLocalized, L"(none)"},
    {L"TextTip_LID", kPropTextTip, kTextKindLocalized, L"(none)"},
    {L"Content_LID", kPropContent, kTextKindLocalized, L"(none)"},
};

// The common events, in build order (not in number order).
constexpr EventRowData kCommonEvents[] = {
    {L"OnInit", 0, L"oi"},
    {L"OnDenit", 1, L"oi"},
    {L"OnRestoreEnd", 2, L"oi"},
    {L"OnCreate", 3, L"oi"},
    {L"OnDelete", 4, kNotGiven, L"not fired by the controls"},
    {L"OnBeforeShow", 5, L"oi"},
    {L"OnShow", 6, L"oi"},
    {L"OnHide", 7, L"oi"},
    {L"OnMouseHover", 11, L"oi"},
    {L"OnMouseLeave", 12, L"oi"},
    {L"OnMouseMove", 13, kMouseEventSignature, kMouseEventArguments},
    {L"OnMouseWheel", 14, kMouseWheelSignature, kMouseWheelArguments},
    {L"OnLButtonDown", 15, kMouseEventSignature, kMouseEventArguments},
    {L"OnLButtonUp", 16, kMouseEventSignature, kMouseEventArguments},
    {L"OnRButtonDown", 17, kMouseEventSignature, kMouseEventArguments},
    {L"OnRButtonUp", 18, kMouseEventSignature, kMouseEventArguments},
    {L"OnDBClick", 19, L"oiii", L"x, y"},
    {L"OnChar", 20, L"oii", L"character"},
    {L"OnKeyDown", 21, L"oiii", L"virtual key, key data"},
    {L"OnKeyUp", 22, L"oiii", L"virtual key, key data"},
    {L"OnAccelerator", 23, L"oiiibbb>b",
     L"key up (1) or down (0), key, Ctrl, Shift, Alt; result: the key was handled"},
    {L"OnSetFocus", 24, L"oii", L"wParam (the window the focus comes from)"},
    {L"OnKillFocus", 25, L"oii", L"wParam (the window the focus goes to)"},
    {L"OnCaptureChanged", 26, L"oii", L"wParam"},
    {L"OnPosChanged", 8, L"oi"},
    {L"OnSignaled", 9, L"oi"},
    {L"OnUnSignaled", 10, L"oi"},
    {L"OnLayerFadeInEnd", 27, L"oi"},
    {L"OnLayerFadeOutEnd", 28, L"oi"},
    {L"OnDragDrop", 29, L"oiiio>bis",
     L"source id, drag data, point; results: accepted, image id, image text (the object is the UI library)"},
    {L"OnDragBegin", 30, L"oii>biisiii",
     L"reason; results: continue, drag data, image id, image text, image kind, width, height "
     L"(the object is the UI library)"},
    {L"OnDragEnter", 31, L"oii", L"source id (the object is the UI library)"},
    {L"OnDragLeave", 32, L"oii", L"source id (the object is the UI library)"},
    {L"OnDragOver", 33, L"oiiio", L"source id, drag data, point (the object is the UI library)"},
    {L"OnDragCancel", 35, L"oiii>b",
     L"target id, reason; result: keep dragging (the object is the UI library)"},
    {L"OnDropTest", 34, L"oiii>b", L"source id, 1; result: accept (the object is the UI library)"},
    {L"OnShowToolTip", 39, L"oi>i",
     L"result: the id of the tooltip control that shows the tip, 0 or an id of no tooltip for the control's own; "
     L"asked each time the pointer comes to rest on a control whose ShowTip is on (the object is the UI library)"},
};

// The image draw modes: the normal state's, the gray map's, then the other four states'.
constexpr std::uint32_t kDrawModeIds[] = {
    kImageStateNormalBase | kImageDrawModeOffset,   kTransGrayDrawModeId,
    kImageStateHoverBase | kImageDrawModeOffset,    kImageStatePressedBase | kImageDrawModeOffset,
    kImageStateDisabledBase | kImageDrawModeOffset, kImageStateCheckedBase | kImageDrawModeOffset};
// One list serves six ids: the normal, hover, pressed, disabled and checked images and the gray
// map. Numbering starts at 1, so 0 has no keyword. AutoSize is a value here, apart from the bool
// property of that name in the common rows.
constexpr EnumKeywordData kDrawModeKeywords[] = {
    {L"Tile", 1}, {L"Stretch", 2}, {L"Center", 3}, {L"AutoSize", 4}, {L"Circle", 5},
};
// "ImageOverturnMode"
constexpr std::uint32_t kImageOverturnModeIds[] = {0x100016};
// None is 1, not 0, so a zero does not read as None. The numbers are not flags either: Hori 2
// combined with Vert 3 by a bitwise or gives 3, which is Vert, while Both is 4.
constexpr EnumKeywordData kImageOverturnModeKeywords[] = {
    {L"None", 1}, {L"Hori", 2}, {L"Vert", 3}, {L"Both", 4},
};
// "Action"
constexpr std::uint32_t kActionIds[] = {kPropBehaviorAction};
// Numbering starts at 1, so no keyword gives 0.
constexpr EnumKeywordData kActionKeywords[] = {
    {L"Play", 1}, {L"ReversePlay", 2}, {L"Stop", 3},
};
// "LineType", "GridStyle": grid lines are drawn in the line control's numbering
constexpr std::uint32_t kLineTypeIds[] = {0x101401, 0x10110D};
// Each keyword draws its line in seven characters, and a layout has to carry the same drawing. The
// grid rows give GridStyle a default of 0, which is the row of underscores here.
constexpr EnumKeywordData kLineTypeKeywords[] = {
    {L"_______", 0}, {L"-------", 1}, {L".......", 2}, {L"_._._._", 3}, {L"_.._.._", 4},
};
// "GridMode"
constexpr std::uint32_t kGridModeIds[] = {0x10110A};
// The numbers do not follow the order of the list: CompleteGrid stands last but is 1, the default
// that the grid rows give. Take the number from the entry, not from its position; 0 has no
// keyword.
constexpr EnumKeywordData kGridModeKeywords[] = {
    {L"NoGrid", 4}, {L"HoriGrid", 2}, {L"VertGrid", 3}, {L"CompleteGrid", 1},
};
// "FrequentUpdate"
constexpr std::uint32_t kFrequentUpdateIds[] = {kPropFrequentUpdate};
// No is 0, so the value also works as an off or on test, with 1 and 2 telling how far it reaches.
constexpr EnumKeywordData kFrequentUpdateKeywords[] = {
    {L"No", 0}, {L"Self", 1}, {L"WithOffspring", 2},
};
// "TipPosition"
constexpr std::uint32_t kTipPositionIds[] = {kPropTipPosition};
// The common rows give TipPosition a default of 0, which is the keyword Default; the four sides
// start at 1.
constexpr EnumKeywordData kTipPositionKeywords[] = {
    {L"Default", 0}, {L"Top", 1}, {L"Bottom", 2}, {L"RightMid", 3}, {L"LeftMid", 4},
};
// "PostType", "AutoSizePostType"
constexpr std::uint32_t kPostTypeIds[] = {kPropPostType, kPropAutoSizePostType};
// Counted row by row: number = row * 3 + column, with top and left as 0. BottomMiddle is 2 * 3 + 1
// = 7. The default of 0 for both properties is therefore TopLeft. ReAlignMode counts by columns,
// so its numbers must not be mixed with these.
constexpr EnumKeywordData kPostTypeKeywords[] = {
    {L"TopLeft", 0}, {L"TopMiddle", 1}, {L"TopRight", 2}, {L"MiddleLeft", 3}, {L"MiddleMiddle", 4},
    {L"MiddleRight", 5}, {L"BottomLeft", 6}, {L"BottomMiddle", 7}, {L"BottomRight", 8},
};
// "PopupDirection"
constexpr std::uint32_t kPopupDirectionIds[] = {0x10070B};
// Down is 0 and Up is 1, the opposite order to the submenu list below, where the Up entry of each
// side comes first.
constexpr EnumKeywordData kPopupDirectionKeywords[] = {
    {L"Down", 0}, {L"Up", 1}, {L"Adjust", 2},
};
// "SubMenuPopupDirection"
constexpr std::uint32_t kSubMenuPopupDirectionIds[] = {0x101913};
// Number = side * 3 + height, with left as side 0 and up as height 0: RightMiddle is 1 * 3 + 1 =
// 4. There is no Adjust among these keywords, and 2 means LeftDown.
constexpr EnumKeywordData kSubMenuPopupDirectionKeywords[] = {
    {L"LeftUp", 0}, {L"LeftMiddle", 1}, {L"LeftDown", 2}, {L"RightUp", 3}, {L"RightMiddle", 4},
    {L"RightDown", 5},
};
// "ReAlignMode", "Align"
constexpr std::uint32_t kReAlignModeIds[] = {0x101611, 0x4100802};
// Counted column by column, with the horizontal word first: number = column * 3 + row, so RightTop
// is 2 * 3 + 0 = 6. In PostType the same corner, TopRight, is 2 and 6 is BottomLeft. Only the two
// corners and the centre on the main diagonal, 0, 4 and 8, agree in both.
constexpr EnumKeywordData kReAlignModeKeywords[] = {
    {L"LeftTop", 0}, {L"LeftMiddle", 1}, {L"LeftBottom", 2}, {L"MiddleTop", 3}, {L"MiddleMiddle", 4},
    {L"MiddleBottom", 5}, {L"RightTop", 6}, {L"RightMiddle", 7}, {L"RightBottom", 8},
};
// "ZoomDirection"
constexpr std::uint32_t kZoomDirectionIds[] = {kPropZoomDirection};
// Same words and numbers as ReAlignMode, but a list of its own: a keyword added to one does not
// appear in the other.
constexpr EnumKeywordData kZoomDirectionKeywords[] = {
    {L"LeftTop", 0}, {L"LeftMiddle", 1}, {L"LeftBottom", 2}, {L"MiddleTop", 3}, {L"MiddleMiddle", 4},
    {L"MiddleBottom", 5}, {L"RightTop", 6}, {L"RightMiddle", 7}, {L"RightBottom", 8},
};
// "VerticalAlignMode"
constexpr std::uint32_t kVerticalAlignModeIds[] = {0x101A05};
// The numbers go up in steps of 4, so the position in the list says nothing: Bottom is the third
// entry but stands for 8. Renumbering them as 0, 1, 2 would change what a layout's keyword means.
constexpr EnumKeywordData kVerticalAlignModeKeywords[] = {
    {L"Top", 0}, {L"Center", 4}, {L"Bottom", 8},
};
// "DrawMode"
constexpr std::uint32_t kCardDrawModeIds[] = {0x4300300};
// This DrawMode has its own id and shares no keyword with the image draw modes above; the id, not
// the property's name, decides which list applies.
constexpr EnumKeywordData kCardDrawModeKeywords[] = {
    {L"PlayTile", 0}, {L"Wall", 1}, {L"GiveTile", 2},
};
// "FoldDir", "DrawDir"
constexpr std::uint32_t kFoldDirectionIds[] = {0x4100801, 0x4300301};
// The sides run clockwise from the left, so opposite sides are 2 apart: Left 0 and Right 2, Top 1
// and Bottom 3. Dock uses another order, in which 2 is right but 1 is left.
constexpr EnumKeywordData kFoldDirectionKeywords[] = {
    {L"Left", 0}, {L"Top", 1}, {L"Right", 2}, {L"Bottom", 3},
};
// "HScrollDocked"
constexpr std::uint32_t kHScrollDockedIds[] = {0x101013};
// Only the two horizontal edges are offered, and counting from 1 leaves 0 without a keyword. The
// words are in lower case, unlike Top and Bottom of TipPosition.
constexpr EnumKeywordData kHScrollDockedKeywords[] = {
    {L"top", 1}, {L"bottom", 2},
};
// "VScrollDocked"
constexpr std::uint32_t kVScrollDockedIds[] = {0x101014};
// The counterpart for the vertical bar. Here 1 is left, while for HScrollDocked it is top, so a
// number has a meaning only together with its property id.
constexpr EnumKeywordData kVScrollDockedKeywords[] = {
    {L"left", 1}, {L"right", 2},
};
// "Dock"
constexpr std::uint32_t kDockIds[] = {0x100118};
// Sides are 1 to 4 and corners 5 to 8. A corner is not its two sides combined: left 1 or-ed with
// top 3 gives 3, which is top again. Corners count as 5, plus 2 for right, plus 1 for bottom, so
// righttop is 5 + 2 = 7.
constexpr EnumKeywordData kDockKeywords[] = {
    {L"ignore", 0}, {L"left", 1}, {L"right", 2}, {L"top", 3}, {L"bottom", 4}, {L"lefttop", 5},
    {L"leftbottom", 6}, {L"righttop", 7}, {L"rightbottom", 8},
};
// "LevelDrawMode"
constexpr std::uint32_t kLevelDrawModeIds[] = {0x100909};
// The first keyword is spelled horizon, not horizontal; layouts that use it depend on that
// spelling.
constexpr EnumKeywordData kLevelDrawModeKeywords[] = {
    {L"horizon", 0}, {L"vertical", 1},
};
// "TextAlign"
constexpr std::uint32_t kTextAlignIds[] = {0x100908};
// The one list with a negative number: none is -1, so the number of a keyword has to stay a signed
// type. Left is 0, so a zero is a real alignment and cannot stand for a missing one.
constexpr EnumKeywordData kTextAlignKeywords[] = {
    {L"none", -1}, {L"left", 0}, {L"right", 1}, {L"top", 2}, {L"bottom", 3}, {L"center", 4},
};
// "TextVertAlign"
constexpr std::uint32_t kTextVertAlignIds[] = {0x100513};
// The middle is 0 here, so a zero value means mid and not top as in VerticalAlignMode.
constexpr EnumKeywordData kTextVertAlignKeywords[] = {
    {L"mid", 0}, {L"top", 1}, {L"bottom", 2},
};
// "SelectMode" of the tree
constexpr std::uint32_t kTreeSelectModeIds[] = {0x100514};
// The card columns have a property called SelectMode too. The two ids, 0x100514 here and 0x4100805
// there, keep the keyword lists apart.
constexpr EnumKeywordData kTreeSelectModeKeywords[] = {
    {L"OnlyText", 0}, {L"WholeLine", 1},
};
// "Mode"
constexpr std::uint32_t kCardModeIds[] = {0x4100800};
// Runs from 0 to 3 without a gap, so a zero value reads as Hand.
constexpr EnumKeywordData kCardModeKeywords[] = {
    {L"Hand", 0}, {L"Quit", 1}, {L"Give", 2}, {L"Fold", 3},
};
// "SelectMode" of the card columns
constexpr std::uint32_t kCardColumnSelectModeIds[] = {0x4100805};
// WholeColumn is 1 here as WholeLine is 1 for the tree, but neither list knows the other's word; a
// search by the name SelectMode alone could not tell which one to use.
constexpr EnumKeywordData kCardColumnSelectModeKeywords[] = {
    {L"OneCard", 0}, {L"WholeColumn", 1},
};
// "TopscriptAlign", "IBTopscriptAlign"
constexpr std::uint32_t kTopscriptAlignIds[] = {0x102202};
// One id stands behind both property names, so they share this list. Only the top corners are
// offered, as 0 and 1.
constexpr EnumKeywordData kTopscriptAlignKeywords[] = {
    {L"TopLeft", 0}, {L"TopRight", 1},
};
// "SubscriptAlign", "IBSubscriptAlign"
constexpr std::uint32_t kSubscriptAlignIds[] = {0x102203};
// Continues the numbering of the top corners: 2 for the bottom plus 1 for the right, so
// BottomRight is 3. Starting again at 0 would give BottomLeft the number of TopLeft.
constexpr EnumKeywordData kSubscriptAlignKeywords[] = {
    {L"BottomLeft", 2}, {L"BottomRight", 3},
};
// "BeHaveRule"
constexpr std::uint32_t kBeHaveRuleIds[] = {0x100B09};
// All is 0, not the sum of the two directions: 1 + 2 = 3 has no keyword, so the values cannot be
// tested as flags.
constexpr EnumKeywordData kBeHaveRuleKeywords[] = {
    {L"All", 0}, {L"ForwardOnly", 1}, {L"BackwardOnly", 2},
};
// "LineColumnMode"
constexpr std::uint32_t kLineColumnModeIds[] = {0x410030E};
// MultiLine is a value in this list; the shared multi-line rows have a bool property with the same
// name and another meaning of 0 and 1.
constexpr EnumKeywordData kLineColumnModeKeywords[] = {
    {L"MultiLine", 0}, {L"MultiColumn", 1},
};
// "DragMode", "IconboxDragMode"
constexpr std::uint32_t kDragModeIds[] = {kPropDragMode, 0x102312};
// Default is 2, not 0: a zero value chooses LButtonDown instead of leaving the choice to the
// library. The common rows describe the unset property as Default, so the two must not be
// confused.
constexpr EnumKeywordData kDragModeKeywords[] = {
    {L"LButtonDown", 0}, {L"Click", 1}, {L"Default", 2}, {L"ClickOrDown", 3},
};
// "DragStartMode", "IconboxDragStartMode"
constexpr std::uint32_t kDragStartModeIds[] = {kPropDragStartMode, 0x102313};
// Default is 4 here but 2 in DragMode, where the lists look alike; 2 in this list means All. None
// is 3, so a zero does not switch anything off but chooses DelayTime.
constexpr EnumKeywordData kDragStartModeKeywords[] = {
    {L"DelayTime", 0}, {L"PixelNumber", 1}, {L"All", 2}, {L"None", 3}, {L"Default", 4},
};
// "ElemAlign"
constexpr std::uint32_t kElemAlignIds[] = {0x102417};
// Runs from left to right as 0, 1, 2. TextAlign uses the same three words with other numbers,
// right as 1 and center as 4, so only left agrees.
constexpr EnumKeywordData kElemAlignKeywords[] = {
    {L"left", 0}, {L"center", 1}, {L"right", 2},
};
// "DefaultElemVAlign"
constexpr std::uint32_t kDefaultElemVAlignIds[] = {0x102424};
// Counts upwards from the bottom. TextVertAlign has the same three words, yet every number
// differs: bottom is 2 there and 0 here, mid 0 and 1, top 1 and 2. The lists cannot be merged.
constexpr EnumKeywordData kDefaultElemVAlignKeywords[] = {
    {L"bottom", 0}, {L"mid", 1}, {L"top", 2},
};

// Each row ties a set of property ids to the keywords they accept, and this is the only place
// where the two arrays meet. A new list has to be entered here, or GetEnumerationData does not
// return it. A property that shares an existing list needs only its id added to that list's id
// array.
constexpr EnumerationData kEnumerations[] = {
    {kDrawModeIds, kDrawModeKeywords},
    {kImageOverturnModeIds, kImageOverturnModeKeywords},
    {kActionIds, kActionKeywords},
    {kLineTypeIds, kLineTypeKeywords},
    {kGridModeIds, kGridModeKeywords},
    {kFrequentUpdateIds, kFrequentUpdateKeywords},
    {kTipPositionIds, kTipPositionKeywords},
    {kPostTypeIds, kPostTypeKeywords},
    {kPopupDirectionIds, kPopupDirectionKeywords},
    {kSubMenuPopupDirectionIds, kSubMenuPopupDirectionKeywords},
    {kReAlignModeIds, kReAlignModeKeywords},
    {kZoomDirectionIds, kZoomDirectionKeywords},
    {kVerticalAlignModeIds, kVerticalAlignModeKeywords},
    {kCardDrawModeIds, kCardDrawModeKeywords},
    {kFoldDirectionIds, kFoldDirectionKeywords},
    {kHScrollDockedIds, kHScrollDockedKeywords},
    {kVScrollDockedIds, kVScrollDockedKeywords},
    {kDockIds, kDockKeywords},
    {kLevelDrawModeIds, kLevelDrawModeKeywords},
    {kTextAlignIds, kTextAlignKeywords},
    {kTextVertAlignIds, kTextVertAlignKeywords},
    {kTreeSelectModeIds, kTreeSelectModeKeywords},
    {kCardModeIds, kCardModeKeywords},
    {kCardColumnSelectModeIds, kCardColumnSelectModeKeywords},
    {kTopscriptAlignIds, kTopscriptAlignKeywords},
    {kSubscriptAlignIds, kSubscriptAlignKeywords},
    {kBeHaveRuleIds, kBeHaveRuleKeywords},
    {kLineColumnModeIds, kLineColumnModeKeywords},
    {kDragModeIds, kDragModeKeywords},
    {kDragStartModeIds, kDragStartModeKeywords},
    {kElemAlignIds, kElemAlignKeywords},
    {kDefaultElemVAlignIds, kDefaultElemVAlignKeywords},
};

}  // namespace

// The view covers a constant array that lasts as long as the program, so callers may keep it. Ids
// repeat among the rows: Caption and Caption_LID both carry kCaptionPropertyId with different
// kinds, so a row is told apart by its name and not by its id.
std::span<const PropertyRowData> GetCommonPropertyRows() { return kCommonRows; }
// A row's index is not its event number: OnMouseHover is at index 8 but has number 11, and
// OnPosChanged, number 8, comes after OnCaptureChanged, number 26. The numbers 36 to 38 have no
// row. Search by the number field instead of indexing with it.
std::span<const EventRowData> GetCommonEventRows() { return kCommonEvents; }
// The rows are not sorted by id, and one row can hold several ids, so finding the keywords of a
// property means looking through the ids of each row.
std::span<const EnumerationData> GetEnumerationData() { return kEnumerations; }

}  // namespace Orvic
