// The rows of the fifty-four control classes, in build order: for each class the row groups it
// has, then its own rows sorted by id, then its events sorted by number. A class table starts
// as a copy of the common table, so a class row whose name is common replaces the common
// pair in that class only.
#include "framework/properties/PropertyTableData.h"

namespace Orvic {

namespace {

// ---------------------------------------------------------------------------------------
// Row groups that several classes share; a class always takes a group whole.
// ---------------------------------------------------------------------------------------

// background states
constexpr PropertyRowData kGroupBackgroundStates[] = {
    {L"BackgroundHover", 0x100011, kTextKindImage},
    {L"BackgroundPressed", 0x100012, kTextKindImage},
    {L"BackgroundChecked", 0x100014, kTextKindImage},
    {L"BackgroundDisable", 0x100013, kTextKindImage},
};
// image states
constexpr PropertyRowData kGroupImageStates[] = {
    {L"Image", 0x100A00, kTextKindString},
    {L"ImageHover", 0x100A01, kTextKindString},
    {L"ImageDisable", 0x100A02, kTextKindString},
    {L"ImagePressed", 0x100A03, kTextKindString},
};
// multi-line
constexpr PropertyRowData kGroupMultiLine[] = {
    {L"MultiLine", 0x100602, kTextKindBool},
    {L"AutoChangeLine", 0x101A04, kTextKindBool},
    {L"LineSpacing", 0x101601, kTextKindInt},
    {L"WordBreak", 0x101A06, kTextKindBool},
};
// grid
constexpr PropertyRowData kGroupGrid[] = {
    {L"GridMode", 0x10110A, kTextKindEnum},
    {L"GridLineWidth", 0x10110B, kTextKindInt},
    {L"GridStyle", 0x10110D, kTextKindEnum},
    {L"GridColor", 0x10110C, kTextKindColor},
};
// range
constexpr PropertyRowData kGroupRange[] = {
    {L"LowerRange", 0x100905, kTextKindInt},
    {L"UpperRange", 0x100906, kTextKindInt},
    {L"CurrentPosition", 0x100907, kTextKindInt},
};
// button texts
constexpr PropertyRowData kGroupButtonTexts[] = {
    {L"TextFont", 0x100204, kTextKindString},
    {L"TextFontHover", 0x100205, kTextKindString},
    {L"TextFontPressed", 0x100206, kTextKindString},
    {L"TextFontDisable", 0x100212, kTextKindString},
    {L"TextColorHover", 0x100207, kTextKindColor},
    {L"TextColorPressed", 0x100208, kTextKindColor},
    {L"TextColorDisable", 0x100213, kTextKindColor},
};
// button effects
constexpr PropertyRowData kGroupButtonEffects[] = {
    {L"TextEffectHover", 0x10020E, kTextKindString},
    {L"TextEffectPressed", 0x10020F, kTextKindString},
    {L"TextEffectDisable", 0x100214, kTextKindString},
};
// button text offsets
constexpr PropertyRowData kGroupButtonTextOffsets[] = {
    {L"TextXOffsetHover", 0x10021B, kTextKindInt},
    {L"TextYOffsetHover", 0x10021C, kTextKindInt},
    {L"TextXOffsetPressed", 0x100210, kTextKindInt},
    {L"TextYOffsetPressed", 0x100211, kTextKindInt},
};
// font localization
constexpr PropertyRowData kGroupFontLocalization[] = {
    {L"TextFont_LID", 0x100204, kTextKindLocalized},
    {L"TextFontHover_LID", 0x100205, kTextKindLocalized},
    {L"TextFontPressed_LID", 0x100206, kTextKindLocalized},
    {L"TextFontDisable_LID", 0x100212, kTextKindLocalized},
};

// ---------------------------------------------------------------------------------------
// The classes, in build order
// ---------------------------------------------------------------------------------------

// 864 (0x360), CTLineCtrl
constexpr PropertyRowData kRows864[] = {
    {L"LineColor", 0x101400, kTextKindColor},
    {L"LineType", 0x101401, kTextKindEnum},
    {L"IsHoriLine", 0x101402, kTextKindBool},
};
// 402 (0x192), CBehaviorDesigner
constexpr PropertyRowData kRows402[] = {
    {L"BehaviorObject", 0x101200, kTextKindString},
    {L"BehaviorTime", 0x101201, kTextKindDWord},
    {L"BehaviorParam", 0x101202, kTextKindBehavior},
    {L"Action", 0x101203, kTextKindEnum},
    {L"AccelerateTime", 0x101204, kTextKindDWord},
    {L"BehaviorMutex", 0x101205, kTextKindBool},
    {L"BehaviorCount", 0x101206, kTextKindInt},
};
// Event numbers are local to a class, so 41 alone identifies nothing: it is OnBehaviorStart here,
// OnClick in class 290 and OnDialogClose in class 289. A number has to be read together with its
// class id, and two classes may reuse it freely. A clash matters only inside one array.
constexpr EventRowData kEvents402[] = {
    {L"OnBehaviorStart", 41}, {L"OnBehaviorTerminate", 42},
};
// 290 (0x122), CTButtonCtrl
constexpr std::span<const PropertyRowData> kGroups290[] = {
    kGroupBackgroundStates, kGroupButtonTexts, kGroupButtonEffects, kGroupButtonTextOffsets,
    kGroupFontLocalization,
};
// The gaps in these ids are filled by the groups of kGroups290. For example, 0x100204 to 0x100208
// come from kGroupButtonTexts, 0x10020E and 0x10020F from kGroupButtonEffects, and 0x10021B and
// 0x10021C from kGroupButtonTextOffsets. Check the groups before giving a free-looking id to a new
// row. With 22 group rows and these 17, the class adds 39 rows. The sorting covers this array
// only, so groups and own rows taken together are not in id order.
constexpr PropertyRowData kRows290[] = {
    {L"ClickSound", 0x100026, kTextKindString},
    {L"DisableDBlClick", 0x100029, kTextKindBool},
    {L"HoverSound", 0x100036, kTextKindString},
    {L"CustomEvent", 0x100038, kTextKindString},
    {L"ButtonType", 0x100200, kTextKindString},
    {L"Checked", 0x100202, kTextKindBool},
    {L"AutoSizeImage", 0x10020A, kTextKindBool},
    {L"DefaultButton", 0x10020B, kTextKindBool},
    {L"URL", 0x10020C, kTextKindString},
    {L"TextOffsetX", 0x100216, kTextKindInt},
    {L"TextOffsetY", 0x100217, kTextKindInt},
    {L"IsLocalURL", 0x100218, kTextKindBool},
    {L"EnableShortcut", 0x100219, kTextKindBool},
    {L"LBDIntervalMsgTime", 0x10021A, kTextKindInt},
    {L"ItemMargin", 0x100501, kTextKindInt},
    {L"VerticalCaption", 0x101A08, kTextKindBool},
    {L"VertInterval", 0x101A09, kTextKindInt},
};
// OnClick keeps the number 41 in the classes 290, 0x1000009 and 0x100000F, each with its own copy
// of the pair. A change made here does not reach the other two arrays. Number 42 is named for
// class 290 alone among the three.
constexpr EventRowData kEvents290[] = {
    {L"OnClick", 41}, {L"OnLBDIntervalMsg", 42},
};
// 0x1000009, CTButton2Ctrl
constexpr std::span<const PropertyRowData> kGroups1000009[] = {
    kGroupBackgroundStates, kGroupButtonTexts, kGroupFontLocalization,
};
// Each of these five rows also stands in kRows290 with the same name, id and kind, so the two
// button classes agree wherever they overlap. The class leaves out the effect and text offset
// groups. It therefore has 15 group rows and 5 own rows, 20 in all, against 39 for class 290. A
// row added to kRows290 does not appear here by itself.
constexpr PropertyRowData kRows1000009[] = {
    {L"ButtonType", 0x100200, kTextKindString},
    {L"Checked", 0x100202, kTextKindBool},
    {L"AutoSizeImage", 0x10020A, kTextKindBool},
    {L"VerticalCaption", 0x101A08, kTextKindBool},
    {L"VertInterval", 0x101A09, kTextKindInt},
};
// Only 41 has a name in this class. OnLBDIntervalMsg, number 42 in kEvents290, is left out here,
// just as its companion row LBDIntervalMsgTime is missing from the rows above.
constexpr EventRowData kEvents1000009[] = {
    {L"OnClick", 41},
};
// 925 (0x39D), CTCardsCtrl
constexpr PropertyRowData kRows925[] = {
    {L"CardImage", 0x4100300, kTextKindString},
    {L"CardImageSpeical", 0x4100301, kTextKindString},
    {L"FoldMode", 0x4100302, kTextKindBool},
    {L"Orientation", 0x4100303, kTextKindBool},
    {L"CenterX", 0x4100304, kTextKindDWord},
    {L"CenterY", 0x4100305, kTextKindDWord},
    {L"PopHeight", 0x4100306, kTextKindDWord},
    {L"DeltaWidth", 0x4100307, kTextKindDWord},
    {L"SelectColor", 0x4100308, kTextKindColor},
    {L"SpeicalCards", 0x4100309, kTextKindString},
    {L"SpeicalColor", 0x410030A, kTextKindColor},
    {L"MaxNumOfLine", 0x410030B, kTextKindDWord},
    {L"DeltaOfLine", 0x410030C, kTextKindDWord},
    {L"SpeicalImage", 0x410030D, kTextKindString},
    {L"LineColumnMode", 0x410030E, kTextKindEnum},
    {L"MaxNumOfColumn", 0x410030F, kTextKindDWord},
    {L"DeltaOfColumn", 0x4100310, kTextKindDWord},
    {L"ColorSelected", 0x4100311, kTextKindColor},
    {L"ColorNotSelected", 0x4100312, kTextKindColor},
};
// 1354 (0x54A), CTCardColumnCtrl
constexpr PropertyRowData kRows1354[] = {
    {L"Mode", 0x4100800, kTextKindEnum},
    {L"FoldDir", 0x4100801, kTextKindEnum},
    {L"Align", 0x4100802, kTextKindEnum},
    {L"FoldDelta", 0x4100803, kTextKindInt},
    {L"ColDelta", 0x4100804, kTextKindInt},
    {L"SelectMode", 0x4100805, kTextKindEnum},
    {L"CardImage", 0x4100806, kTextKindString},
    {L"AlphaColorChi", 0x4100807, kTextKindColor},
    {L"AlphaColorHu", 0x4100808, kTextKindColor},
    {L"SelBorderColor", 0x4100809, kTextKindColor},
    {L"Content", 0x410080A, kTextKindString},
    {L"Lie", 0x410080B, kTextKindBool},
    {L"PopHeight", 0x410080C, kTextKindInt},
    {L"BeDragAlphaImage", 0x410080D, kTextKindString},
    {L"CanDragCursorID", 0x410080E, kTextKindInt},
};
// 370 (0x172), CTCheckBoxCtrl
constexpr std::span<const PropertyRowData> kGroups370[] = {
    kGroupImageStates, kGroupButtonTexts, kGroupButtonEffects, kGroupFontLocalization,
};
// The checked images continue the ids of kGroupImageStates, which takes 0x100A00 to 0x100A03, but
// the states come in another order. In the group hover is 0x100A01 and disable 0x100A02; here
// disable is 0x100A05 and hover 0x100A06. Adding 4 to an unchecked id therefore works for the
// plain and pressed images only: ImageHover 0x100A01 plus 4 gives 0x100A05, which is
// ImageDisableChecked. Checked has the id it also has in the button classes 290 and 0x1000009.
constexpr PropertyRowData kRows370[] = {
    {L"Checked", 0x100202, kTextKindBool},
    {L"ImageChecked", 0x100A04, kTextKindString},
    {L"ImageDisableChecked", 0x100A05, kTextKindString},
    {L"ImageHoverChecked", 0x100A06, kTextKindString},
    {L"ImagePressedChecked", 0x100A07, kTextKindString},
    {L"UnReserved", 0x102000, kTextKindBool},
};
// 372 (0x174), CTComboBoxCtrl
constexpr PropertyRowData kRows372[] = {
    {L"ItemHeight", 0x100506, kTextKindInt},
    {L"SelectTextColor", 0x10050D, kTextKindColor},
    {L"HoverTextColor", 0x100515, kTextKindColor},
    {L"Number", 0x100600, kTextKindBool},
    {L"MaxCharaters", 0x100603, kTextKindInt},
    {L"CaretColor", 0x100604, kTextKindColor},
    {L"EditSelectBGColor", 0x100605, kTextKindColor},
    {L"EditSelectTextColor", 0x100606, kTextKindColor},
    {L"RightMenu", 0x100607, kTextKindString},
    {L"UseDefaultMenu", 0x100608, kTextKindBool},
    {L"Droplist", 0x100700, kTextKindBool},
    {L"ButtonBg", 0x100701, kTextKindString},
    {L"ButtonBgHover", 0x100702, kTextKindString},
    {L"ButtonBgPressed", 0x100703, kTextKindString},
    {L"ButtonBgDisable", 0x100704, kTextKindString},
    {L"ListBoxBackground", 0x100705, kTextKindString},
    {L"VisibleItemNum", 0x100706, kTextKindInt},
    {L"PopupListBox", 0x100707, kTextKindBool},
    {L"ButtonWidth", 0x100708, kTextKindInt},
    {L"ButtonHeight", 0x100709, kTextKindInt},
    {L"ListBoxBorder", 0x10070A, kTextKindBool},
    {L"PopupDirection", 0x10070B, kTextKindEnum},
    {L"EditXOffset", 0x10070C, kTextKindInt},
    {L"VScrollImageConfig", 0x10070D, kTextKindString},
    {L"ButtonOffset", 0x10070E, kTextKindInt},
    {L"ListBoxXOffset", 0x10070F, kTextKindInt},
    {L"ScrollBarImagePath", 0x100C01, kTextKindString},
    {L"MinThumbLength", 0x100C02, kTextKindInt},
    {L"ScrollBarImagePostfixName", 0x100C03, kTextKindString},
    {L"ThumbStretch", 0x100C05, kTextKindBool},
    {L"SelectBackground", 0x101106, kTextKindString},
    {L"ListBoxAutoWidth", 0x101D00, kTextKindBool},
    {L"ListBoxMinWidth", 0x101D01, kTextKindInt},
    {L"ListBoxMaxWidth", 0x101D02, kTextKindInt},
    {L"ListBoxMargin", 0x101D03, kTextKindString},
    {L"ListBoxTextOffset", 0x101D04, kTextKindInt},
    {L"ScrollBarWidth", 0x101D05, kTextKindInt},
};
// OnCBSelChanged and OnCBSelectItem are two separate events, 41 and 44, in spite of their similar
// names. Both rows are plain pairs of a name and a number, so the compiler would accept them
// swapped.
constexpr EventRowData kEvents372[] = {
    {L"OnCBSelChanged", 41}, {L"OnCBTextChanged", 42}, {L"OnCBDropDown", 43}, {L"OnCBSelectItem", 44},
};
// 345 (0x159), CTContainerCtrl
constexpr PropertyRowData kRows345[] = {
    {L"FrequentUpdate", 0x10001E, kTextKindEnum},
    {L"OptiGroup", 0x10011D, kTextKindBool},
    {L"CustomDraw", 0x101500, kTextKindBool},
    {L"ClassID", 0x101501, kTextKindInt},
    {L"ZoomDirection", 0x101503, kTextKindEnum},
};
// The event and the CustomDraw row, id 0x101500, are separate entries in separate arrays. Nothing
// in these tables ties them together, so renaming or renumbering one leaves the other as it was.
constexpr EventRowData kEvents345[] = {
    {L"OnContainerCustomDraw", 41},
};
// 289 (0x121), CTDialogCtrl
constexpr PropertyRowData kRows289[] = {
    {L"OpenSound", 0x100027, kTextKindString},
    {L"SizeBox", 0x100100, kTextKindBool},
    {L"ToolWindow", 0x100102, kTextKindBool},
    {L"CaptionHeight", 0x100103, kTextKindInt},
    {L"MinWidth", 0x100104, kTextKindInt},
    {L"MinHeight", 0x100105, kTextKindInt},
    {L"MaxWidth", 0x100106, kTextKindInt},
    {L"MaxHeight", 0x100107, kTextKindInt},
    {L"RegionSet", 0x100108, kTextKindString},
    {L"Icon", 0x100109, kTextKindString},
    {L"InitPosition", 0x10010A, kTextKindString},
    {L"LayeredWindow", 0x10010B, kTextKindBool},
    {L"MoveWith", 0x10010C, kTextKindString},
    {L"TaskMenu", 0x10010D, kTextKindBool},
    {L"EnableMini", 0x10010F, kTextKindBool},
    {L"EnableMaxi", 0x100110, kTextKindBool},
    {L"DisableMoveOut", 0x100111, kTextKindBool},
    {L"MoveMarginLeft", 0x100112, kTextKindInt},
    {L"MoveMarginTop", 0x100113, kTextKindInt},
    {L"MoveMarginRight", 0x100114, kTextKindInt},
    {L"MoveMarginBottom", 0x100115, kTextKindInt},
    {L"NoActive", 0x100116, kTextKindBool},
    {L"NoIME", 0x100117, kTextKindBool},
    {L"Dock", 0x100118, kTextKindEnum},
    {L"ExtraDragRect", 0x100119, kTextKindString},
    {L"ModalMaskBG", 0x10011C, kTextKindString},
    {L"OptiGroup", 0x10011D, kTextKindBool},
};
// Event numbers and property ids are two independent series. These small numbers cannot collide
// with the ids in kRows289, which start at 0x100027, and the two kinds of row reach kClasses
// through different fields.
constexpr EventRowData kEvents289[] = {
    {L"OnDialogClose", 41}, {L"OnDialogMinPos", 42},
};
// 1119 (0x45F), CTDigitNumberCtrl
constexpr PropertyRowData kRows1119[] = {
    {L"DigitImage", 0x4100600, kTextKindString},
    {L"Number", 0x4100601, kTextKindInt},
    {L"DigitNumber", 0x4100602, kTextKindDWord},
    {L"DigitSpace", 0x4100603, kTextKindDWord},
    {L"ZeroShow", 0x4100604, kTextKindBool},
};
// 353 (0x161), CTEditCtrl
constexpr std::span<const PropertyRowData> kGroups353[] = {
    kGroupMultiLine,
};
// Id 0x100602 is absent here because kGroupMultiLine brings it as MultiLine, along with
// AutoChangeLine, LineSpacing and WordBreak. Names do not carry their ids from class to class:
// MaxLineCount is 0x10060C here but 0x101600 in 831, 1248 and 1251, and EditMargin is 0x10060A
// here but 0x102410 in 1248. The reverse happens too, as 0x100603 is MaxCharaters here and in 372
// but InputMaxCharacters in 1248. Copying a row from another class by name alone can therefore
// pick the wrong id.
constexpr PropertyRowData kRows353[] = {
    {L"Number", 0x100600, kTextKindBool},
    {L"Password", 0x100601, kTextKindBool},
    {L"MaxCharaters", 0x100603, kTextKindInt},
    {L"CaretColor", 0x100604, kTextKindColor},
    {L"EditSelectBGColor", 0x100605, kTextKindColor},
    {L"EditSelectTextColor", 0x100606, kTextKindColor},
    {L"RightMenu", 0x100607, kTextKindString},
    {L"UseDefaultMenu", 0x100608, kTextKindBool},
    {L"ReadOnly", 0x100609, kTextKindBool},
    {L"EditMargin", 0x10060A, kTextKindString},
    {L"SelectAllWhenLBD", 0x10060B, kTextKindBool},
    {L"MaxLineCount", 0x10060C, kTextKindInt},
    {L"CaretWidth", 0x10060D, kTextKindInt},
    {L"CaretBlinkTime", 0x10060E, kTextKindInt},
    {L"CareSpecialChar", 0x101A07, kTextKindBool},
};
// Numbers 36 to 38 are the three OnSC events, which class 1163 lists with the same names and
// numbers. They lie below 41, where most arrays here begin, so a reader of the table cannot take
// 41 as the lowest number. The jump from 38 to 42 means that 41 has no name in this class.
constexpr EventRowData kEvents353[] = {
    {L"OnSCScrollStepChange", 36}, {L"OnSCDocOffSetChange", 37}, {L"OnSCDocChange", 38},
    {L"OnEditTextChange", 42},
};
// 347 (0x15B), CTSelectionGroupCtrl
constexpr PropertyRowData kRows347[] = {
    {L"ExcludeItemList", 0x100201, kTextKindString},
};
// 793 (0x319), CTHeaderCtrl
constexpr std::span<const PropertyRowData> kGroups793[] = {
    kGroupBackgroundStates,
};
// The divider ids run plain, hover, pressed, disable, from 0x100D00 to 0x100D03. That is not the
// order of kGroupImageStates, where disable is the third id and pressed the fourth. An offset of 2
// therefore means pressed for a divider but disable for an image, and a state offset must not be
// carried from one family to the other. The background images come from the group, and ItemMargin
// has the same id as in class 290.
constexpr PropertyRowData kRows793[] = {
    {L"ItemMargin", 0x100501, kTextKindInt},
    {L"Divider", 0x100D00, kTextKindString},
    {L"DividerHover", 0x100D01, kTextKindString},
    {L"DividerPressed", 0x100D02, kTextKindString},
    {L"DividerDisable", 0x100D03, kTextKindString},
    {L"HeaderInitParam", 0x100D04, kTextKindString},
};
// The numbers run from 41 to 47 without a gap. Pressing and releasing, 42 and 43, have numbers
// apart from the click, 46, and the double click, 41, so the four are told apart by number and not
// by any extra field.
constexpr EventRowData kEvents793[] = {
    {L"OnHeaderButtonDBClick", 41}, {L"OnHeaderButtonDown", 42}, {L"OnHeaderButtonUp", 43},
    {L"OnHeaderItemLenChange", 44}, {L"OnHeaderMouseMove", 45}, {L"OnHeaderButtonClick", 46},
    {L"OnHeaderContentResize", 47},
};
// 1118 (0x45E), CTImageListCtrl
constexpr PropertyRowData kRows1118[] = {
    {L"ImageWidth", 0x101E01, kTextKindInt},
    {L"ImageHeight", 0x101E02, kTextKindInt},
    {L"Images", 0x101E03, kTextKindString},
};
// 1162 (0x48A), CTFileImageListCtrl
constexpr PropertyRowData kRows1162[] = {
    {L"Images", 0x101E03, kTextKindString},
};
// 799 (0x31F), CTLabelCtrl
constexpr std::span<const PropertyRowData> kGroups799[] = {
    kGroupMultiLine,
};
// Together with the four rows of kGroupMultiLine the class adds eleven rows. CareSpecialChar,
// 0x101A07, follows the group's AutoChangeLine 0x101A04 and WordBreak 0x101A06, but it is not part
// of the group. Each class that wants it lists it itself, as 353, 339 and 415 also do. AutoSize is
// 0x100209 here, while class 1245 has Autosize, spelled with a small s, under 0x102310. The class
// names no events, so its entry in kClasses ends with {}.
constexpr PropertyRowData kRows799[] = {
    {L"AutoSize", 0x100209, kTextKindBool},
    {L"TextVertAlign", 0x100513, kTextKindEnum},
    {L"LabelType", 0x100E00, kTextKindString},
    {L"IconAddress", 0x100E01, kTextKindString},
    {L"Interval", 0x100E02, kTextKindInt},
    {L"CareSpecialChar", 0x101A07, kTextKindBool},
    {L"IconSize", 0x102204, kTextKindString},
};
// 385 (0x181), CTLevelBarCtrl
constexpr std::span<const PropertyRowData> kGroups385[] = {
    kGroupRange,
};
// The ids 0x100905 to 0x100907 are missing between LevelTextVisible and TextAlign because
// kGroupRange supplies them. With those three rows the class covers 0x100900 to 0x10090E without a
// gap, 15 ids in all. The next free id after this run is 0x10090F, not one of the three that look
// unused here.
constexpr PropertyRowData kRows385[] = {
    {L"LevelTopImage", 0x100900, kTextKindString},
    {L"LevelBottomImage", 0x100901, kTextKindString},
    {L"LevelHeight", 0x100902, kTextKindInt},
    {L"LevelWidth", 0x100903, kTextKindInt},
    {L"LevelTextVisible", 0x100904, kTextKindBool},
    {L"TextAlign", 0x100908, kTextKindEnum},
    {L"LevelDrawMode", 0x100909, kTextKindEnum},
    {L"MoveTopImage", 0x10090A, kTextKindBool},
    {L"LevelShineImage", 0x10090B, kTextKindString},
    {L"ShineSpeed", 0x10090C, kTextKindInt},
    {L"MoveStartOffset", 0x10090D, kTextKindInt},
    {L"MoveEndOffset", 0x10090E, kTextKindInt},
};
// 368 (0x170), CTListBoxCtrl
constexpr PropertyRowData kRows368[] = {
    {L"ItemHeight", 0x100506, kTextKindInt},
    {L"SelectTextColor", 0x10050D, kTextKindColor},
    {L"TextVertAlign", 0x100513, kTextKindEnum},
    {L"HoverTextColor", 0x100515, kTextKindColor},
    {L"ScrollBarImagePath", 0x100C01, kTextKindString},
    {L"MinThumbLength", 0x100C02, kTextKindInt},
    {L"ScrollBarImagePostfixName", 0x100C03, kTextKindString},
    {L"ThumbStretch", 0x100C05, kTextKindBool},
    {L"HoverBackground", 0x101105, kTextKindString},
    {L"SelectBackground", 0x101106, kTextKindString},
    {L"ListBoxAutoWidth", 0x101D00, kTextKindBool},
    {L"ListBoxMinWidth", 0x101D01, kTextKindInt},
    {L"ListBoxMaxWidth", 0x101D02, kTextKindInt},
    {L"ListBoxMargin", 0x101D03, kTextKindString},
    {L"ListBoxTextOffset", 0x101D04, kTextKindInt},
    {L"ScrollBarWidth", 0x101D05, kTextKindInt},
    {L"VScrollImageConfig", 0x101D06, kTextKindString},
    {L"EnableKey", 0x101D07, kTextKindBool},
    {L"ChangeSelColor", 0x101D08, kTextKindBool},
};
// Numbers do not follow meaning across classes. Selecting an item is 41 here as OnLBoxSelectItem,
// but 44 in the combo box class 372 as OnCBSelectItem.
constexpr EventRowData kEvents368[] = {
    {L"OnLBoxSelectItem", 41}, {L"OnLBoxRClickItem", 42}, {L"OnLBoxHoverItem", 43},
};
// 827 (0x33B), CTListViewCtrl
constexpr PropertyRowData kRows827[] = {
    {L"ToTableMargin", 0x101801, kTextKindString},
};
// 1053 (0x41D), CTMenuCtrl
constexpr PropertyRowData kRows1053[] = {
    {L"CustomEvent", 0x100038, kTextKindString},
    {L"RegionSet", 0x100108, kTextKindString},
    {L"ItemHeight", 0x101900, kTextKindInt},
    {L"IconRect", 0x101901, kTextKindString},
    {L"TextRect", 0x101902, kTextKindString},
    {L"ItemBgNormal", 0x101903, kTextKindString},
    {L"ItemBgHover", 0x101904, kTextKindString},
    {L"ItemBgDisable", 0x101905, kTextKindString},
    {L"ItemHasSubBgNormal", 0x101906, kTextKindString},
    {L"ItemHasSubBgHover", 0x101907, kTextKindString},
    {L"ItemHasSubBgDisable", 0x101908, kTextKindString},
    {L"ItemTextFontNormal", 0x101909, kTextKindString},
    {L"ItemTextFontNormal_LID", 0x101909, kTextKindLocalized},
    {L"ItemTextFontHover", 0x10190A, kTextKindString},
    {L"ItemTextFontHover_LID", 0x10190A, kTextKindLocalized},
    {L"ItemTextFontDisable", 0x10190B, kTextKindString},
    {L"ItemTextFontDisable_LID", 0x10190B, kTextKindLocalized},
    {L"ItemTextColorNormal", 0x10190C, kTextKindColor},
    {L"ItemTextColorHover", 0x10190D, kTextKindColor},
    {L"ItemTextColorDisable", 0x10190E, kTextKindColor},
    {L"ItemSeparatorBg", 0x10190F, kTextKindString},
    {L"MenuMargin", 0x101910, kTextKindString},
    {L"ItemAlignMode", 0x101911, kTextKindAlign},
    {L"ItemSeparatorHeight", 0x101912, kTextKindInt},
    {L"SubMenuPopupDirection", 0x101913, kTextKindEnum},
    {L"MinWidth", 0x101914, kTextKindInt},
    {L"ItemSet", 0x101915, kTextKindString},
    {L"SubMenuOverlapWidth", 0x101916, kTextKindInt},
    {L"EnableKey", 0x101D07, kTextKindBool},
};
// A click on a menu item has the name OnMenuClickItem and not OnClick, though both have the number
// 41. The name OnClick occurs only in the arrays of 290, 0x1000009 and 0x100000F.
constexpr EventRowData kEvents1053[] = {
    {L"OnMenuClickItem", 41}, {L"OnMenuBeforeShowSubMenu", 42},
};
// 1052 (0x41C), CTMultiColorCtrl
constexpr PropertyRowData kRows1052[] = {
    {L"MCColorBlocksProperty", 0x4100500, kTextKindColorGrid},
    {L"MCVerticalGap", 0x4100501, kTextKindInt},
    {L"MCHorizontalGap", 0x4100502, kTextKindInt},
    {L"MCColorBlockWidth", 0x4100503, kTextKindInt},
    {L"MCColorBlockHeight", 0x4100504, kTextKindInt},
    {L"MCColorBlockHasBorder", 0x4100505, kTextKindBool},
    {L"MCColorBlockBorderColor", 0x4100506, kTextKindColor},
};
// 845 (0x34D), CTMultiImageAnimCtrl
constexpr std::span<const PropertyRowData> kGroups845[] = {
    kGroupImageStates,
};
// The group adds the four image state rows at 0x100A00 to 0x100A03, the same rows that 370 and 394
// take. Since a group is taken whole, a class that needs only some of these images has to list
// them itself, as class 1127 does with its single Image row.
constexpr PropertyRowData kRows845[] = {
    {L"Depositor", 0x101300, kTextKindString},
    {L"AutoLoop", 0x101301, kTextKindBool},
    {L"CurrentFrame", 0x101302, kTextKindInt},
};
// The event name is data and is kept exactly as spelled. Changing its spelling changes the text
// that stands for number 41 in this class, and no compiler check would notice.
constexpr EventRowData kEvents845[] = {
    {L"OnMultiImageVerminAnimate", 41},
};
// 1050 (0x41A), MultiImageCtrl
constexpr std::span<const PropertyRowData> kGroups1050[] = {
    kGroupGrid,
};
// MIImagePaintMode stands last because of its id, 0x4200003, which lies in another range than the
// 0x41004xx ids of the other rows. The grid rows come from kGroupGrid with ids 0x10110A to
// 0x10110D, shared with class 808, so changing that group changes both classes. MIImageProperty is
// the only row in these tables with the kind kTextKindImageGrid.
constexpr PropertyRowData kRows1050[] = {
    {L"MIImageProperty", 0x4100400, kTextKindImageGrid},
    {L"MIImageWidth", 0x4100401, kTextKindInt},
    {L"MIImageHeight", 0x4100402, kTextKindInt},
    {L"MIHasSelBorder", 0x4100403, kTextKindBool},
    {L"MISelBorderColor", 0x4100404, kTextKindColor},
    {L"MIBorderOffset", 0x4100405, kTextKindInt},
    {L"MIMaxSelectIndex", 0x4100406, kTextKindInt},
    {L"MIImagePaintMode", 0x4200003, kTextKindString},
};
// Selecting is 41 and the change of selection 42. The combo box class 372 has them the other way
// round, with the change at 41 and the selection at 44.
constexpr EventRowData kEvents1050[] = {
    {L"OnMISelectImage", 41}, {L"OnMISelectChange", 42},
};
// 348 (0x15C), CTCurrentSelectGroupCtrl
constexpr PropertyRowData kRows348[] = {
    {L"CurrentSelect", 0x101700, kTextKindString},
};
// 831 (0x33F), CTRichEditCtrl
constexpr std::span<const PropertyRowData> kGroups831[] = {
    kGroupMultiLine,
};
// LineSpacing, 0x101601, comes from kGroupMultiLine and falls between MaxLineCount and
// DefaultSize. The size limits need care. RichEditMaxWidth uses 0x100106, the id that 289, 415,
// 1245 and 1251 call MaxWidth, while RichEditMinWidth and MinHeight have ids of their own,
// 0x101607 and 0x101608, instead of the 0x100104 and 0x100105 of those classes. Margin is 0x101605
// here but 0x102410 in class 1251.
constexpr PropertyRowData kRows831[] = {
    {L"RichEditMaxWidth", 0x100106, kTextKindInt},
    {L"MaxLineCount", 0x101600, kTextKindInt},
    {L"DefaultSize", 0x101603, kTextKindInt},
    {L"DefaultColor", 0x101604, kTextKindColor},
    {L"Margin", 0x101605, kTextKindString},
    {L"OneByOneShowTime", 0x101606, kTextKindDWord},
    {L"RichEditMinWidth", 0x101607, kTextKindInt},
    {L"MinHeight", 0x101608, kTextKindInt},
    {L"LineChangeIndent", 0x101609, kTextKindInt},
    {L"LinkColor", 0x10160A, kTextKindColor},
    {L"LinkHoverColor", 0x10160B, kTextKindColor},
    {L"SelectEnable", 0x101610, kTextKindBool},
    {L"ReAlignMode", 0x101611, kTextKindEnum},
    {L"UseTextCaption", 0x101612, kTextKindBool},
    {L"DefaultFormat", 0x101613, kTextKindString},
    {L"ShowClipContent", 0x101614, kTextKindInt},
    {L"AutoScrollScreen", 0x101615, kTextKindBool},
    {L"StopOBOSbyLBD", 0x101616, kTextKindBool},
};
// A right click on a link is 43 here because the double click takes 42. In 1248 and 1251 there is
// no double click event and the right click is 42. Code that moves from one of these text classes
// to another has to map the numbers again, since 42 exists in each of them with a different
// meaning here.
constexpr EventRowData kEvents831[] = {
    {L"OnREClickHyperLink", 41}, {L"OnREDBClickHyperLink", 42}, {L"OnRERClickHyperLink", 43},
    {L"OnREAutoDeleteHyperLink", 44}, {L"OnREScrollFinish", 45}, {L"OnREOneByOneShowFinish", 46},
    {L"OnREOffsetChange", 47},
};
// 364 (0x16C), CTScrollBarCtrl
constexpr std::span<const PropertyRowData> kGroups364[] = {
    kGroupRange,
};
// The three rows of kGroupRange, 0x100905 to 0x100907, come before these, and these continue from
// 0x100C00 to 0x100C07 without a gap. Part of this run is repeated by the classes 368 and 372,
// which list 0x100C01, 0x100C02, 0x100C03 and 0x100C05, and by 821, which lists 0x100C02 and
// 0x100C03. They hold their own copies, because the scroll bar rows are not a group, so a changed
// id or name must be changed in each.
constexpr PropertyRowData kRows364[] = {
    {L"ScrollBarIsHorizon", 0x100C00, kTextKindBool},
    {L"ScrollBarImagePath", 0x100C01, kTextKindString},
    {L"MinThumbLength", 0x100C02, kTextKindInt},
    {L"ScrollBarImagePostfixName", 0x100C03, kTextKindString},
    {L"ScrollBarImageConfig", 0x100C04, kTextKindString},
    {L"ThumbStretch", 0x100C05, kTextKindBool},
    {L"HaveToStartBtn", 0x100C06, kTextKindBool},
    {L"HaveToEndBtn", 0x100C07, kTextKindBool},
};
// OnSBThumbPosChange is 42 here and in class 821, written out in both arrays. Renumbering it in
// one place would leave the two classes with different numbers for the same name.
constexpr EventRowData kEvents364[] = {
    {L"OnSBMouseLease", 41}, {L"OnSBThumbPosChange", 42},
};
// 821 (0x335), CTScrollViewCtrl
constexpr PropertyRowData kRows821[] = {
    {L"MinThumbLength", 0x100C02, kTextKindInt},
    {L"ScrollBarImagePostfixName", 0x100C03, kTextKindString},
    {L"HScrollImagePath", 0x101000, kTextKindString},
    {L"VScrollImagePath", 0x101001, kTextKindString},
    {L"HasHScroll", 0x101002, kTextKindBool},
    {L"HasVScroll", 0x101003, kTextKindBool},
    {L"HScrollHeight", 0x101004, kTextKindInt},
    {L"VScrollWidth", 0x101005, kTextKindInt},
    {L"HScrollStep", 0x10100A, kTextKindInt},
    {L"VScrollStep", 0x10100B, kTextKindInt},
    {L"ScrollBarAlwaysExist", 0x10100E, kTextKindBool},
    {L"HScrollImageConfig", 0x10100F, kTextKindString},
    {L"VScrollImageConfig", 0x101010, kTextKindString},
    {L"HScrollThumbStretch", 0x101011, kTextKindBool},
    {L"VScrollThumbStretch", 0x101012, kTextKindBool},
    {L"HScrollDocked", 0x101013, kTextKindEnum},
    {L"VScrollDocked", 0x101014, kTextKindEnum},
    {L"ScrollBarAutoSize", 0x101015, kTextKindBool},
    {L"VScrollBarRect", 0x101016, kTextKindString},
    {L"HScrollBarRect", 0x101017, kTextKindString},
    {L"HHaveToStartBtn", 0x101018, kTextKindBool},
    {L"HHaveToEndBtn", 0x101019, kTextKindBool},
    {L"VHaveToStartBtn", 0x10101A, kTextKindBool},
    {L"VHaveToEndBtn", 0x10101B, kTextKindBool},
    {L"Content2Max", 0x10101C, kTextKindBool},
};
// Number 42 has the OnSB prefix of class 364 among the OnSV names. It is the same pair as in
// kEvents364, so the prefix of an event name does not tell which class lists it.
constexpr EventRowData kEvents821[] = {
    {L"OnSVGetScrollStep", 41}, {L"OnSBThumbPosChange", 42}, {L"OnSVClientChange", 43},
    {L"OnSVScrollBarDisappear", 44}, {L"OnSVScrollBarDisplay", 45},
};
// 349 (0x15D), CTAdapterCtrl
constexpr PropertyRowData kRows349[] = {
    {L"Adapter", 0x100300, kTextKindString},
    {L"SourceItem", 0x100301, kTextKindString},
};
// 394 (0x18A), CTSliderCtrl
constexpr std::span<const PropertyRowData> kGroups394[] = {
    kGroupImageStates, kGroupRange,
};
// Two groups and these twelve rows make nineteen. The limits of the range, LowerRange and
// UpperRange, come from kGroupRange, while AccessibleMin and AccessibleMax are a separate pair
// with ids of their own, so a slider has four limit values to keep apart. IsHorizon is 0x100B03
// here but 0x101C00 in class 1235, and class 364 uses the name ScrollBarIsHorizon with 0x100C00.
constexpr PropertyRowData kRows394[] = {
    {L"SliderTopImage", 0x100B00, kTextKindString},
    {L"SliderBottomImage", 0x100B01, kTextKindString},
    {L"ChannelSize", 0x100B02, kTextKindInt},
    {L"IsHorizon", 0x100B03, kTextKindBool},
    {L"AccessibleMin", 0x100B04, kTextKindInt},
    {L"AccessibleMax", 0x100B05, kTextKindInt},
    {L"PageSize", 0x100B06, kTextKindInt},
    {L"LineSize", 0x100B07, kTextKindInt},
    {L"MoveToMousePos", 0x100B08, kTextKindBool},
    {L"BeHaveRule", 0x100B09, kTextKindEnum},
    {L"DecideMode", 0x100B0A, kTextKindBool},
    {L"UnDecidedImage", 0x100B0B, kTextKindString},
};
// The change of the thumb position is 41 here, but 42 in the scroll bar classes 364 and 821. The
// end of a change has a number of its own, 43, so it can be told from the changes numbered 41 and
// 42.
constexpr EventRowData kEvents394[] = {
    {L"OnSliderThumbPosChange", 41}, {L"OnSliderVirtualPosChange", 42}, {L"OnSliderPosChangeEnd", 43},
};
// 339 (0x153), CTStaticTextCtrl
constexpr std::span<const PropertyRowData> kGroups339[] = {
    kGroupMultiLine,
};
// The rows continue the 0x101Axx ids of kGroupMultiLine, which holds AutoChangeLine and WordBreak.
// They stay outside the group because its other users differ: 353 and 799 list CareSpecialChar but
// neither of the two vertical rows, and 831 lists none of the three. Moving a row into the group
// would give it to all four classes.
constexpr PropertyRowData kRows339[] = {
    {L"CareSpecialChar", 0x101A07, kTextKindBool},
    {L"VerticalCaption", 0x101A08, kTextKindBool},
    {L"VertInterval", 0x101A09, kTextKindInt},
};
// 808 (0x328), CTTableCtrl
constexpr std::span<const PropertyRowData> kGroups808[] = {
    kGroupGrid,
};
// The ids 0x10110A to 0x10110D, missing between TableRowHeight and CacheRowSize, come from
// kGroupGrid. ItemMultiLine uses 0x100602, the id that other classes list as MultiLine, so the
// name of that id depends on the class. EnableKey is 0x10110F here but 0x101D07 in 368 and 1053.
// HoverBackground and SelectBackground do keep the ids they have in 368 and 1163.
constexpr PropertyRowData kRows808[] = {
    {L"TextVertAlign", 0x100513, kTextKindEnum},
    {L"ItemMultiLine", 0x100602, kTextKindBool},
    {L"DotLineColor", 0x101100, kTextKindColor},
    {L"DotLineWidth", 0x101101, kTextKindDWord},
    {L"IsVirtualMode", 0x101103, kTextKindBool},
    {L"ItemInnerMargins", 0x101104, kTextKindString},
    {L"HoverBackground", 0x101105, kTextKindString},
    {L"SelectBackground", 0x101106, kTextKindString},
    {L"WholeRowSelected", 0x101107, kTextKindBool},
    {L"TableInitParam", 0x101108, kTextKindString},
    {L"TableRowHeight", 0x101109, kTextKindInt},
    {L"CacheRowSize", 0x10110E, kTextKindInt},
    {L"EnableKey", 0x10110F, kTextKindBool},
};
// Twelve events fill 41 to 52 without a gap, so the next unused number after the run is 53. The
// click variants on an item are 45 for double, 46 for right and 47 for plain, in that order, and
// are easily mixed up when a row is added or moved.
constexpr EventRowData kEvents808[] = {
    {L"OnTableLButtonDown", 41}, {L"OnTableRButtonDown", 42}, {L"OnTableRButtonUp", 43},
    {L"OnTableRowHeightChange", 44}, {L"OnTableItemDBClick", 45}, {L"OnTableItemRClick", 46},
    {L"OnTableItemClick", 47}, {L"OnTableSetLine", 48}, {L"OnTableSetItemMaxWidth", 49},
    {L"OnTableDocChange", 50}, {L"OnTableGetScrollInfo", 51}, {L"OnTableItemHover", 52},
};
// 838 (0x346), TimeKeeper
constexpr PropertyRowData kRows838[] = {
    {L"Max", 0x4100200, kTextKindDWord},
    {L"Min", 0x4100201, kTextKindDWord},
    {L"Mode", 0x4100202, kTextKindDWord},
    {L"Direction", 0x4100203, kTextKindDWord},
    {L"Increase", 0x4100204, kTextKindBool},
    {L"FlashTime", 0x4100205, kTextKindDWord},
    {L"DigitSpace", 0x4100206, kTextKindDWord},
    {L"DigitNumPositionX", 0x4100207, kTextKindDWord},
    {L"DigitNumPositionY", 0x4100208, kTextKindDWord},
    {L"EnableZeroShow", 0x4100209, kTextKindBool},
    {L"ConverLayerImage", 0x410020A, kTextKindString},
    {L"AlphaLayerImage", 0x410020B, kTextKindString},
    {L"Position", 0x410020C, kTextKindDWord},
    {L"DigitImage", 0x410020D, kTextKindString},
    {L"Autostart", 0x410020E, kTextKindBool},
    {L"FlashEnable", 0x410020F, kTextKindBool},
};
// The rows follow their numbers and not a sequence in time. That OnTimeOut stands before
// OnTimeAlert says nothing about which of them comes first while the control runs.
constexpr EventRowData kEvents838[] = {
    {L"OnTimeOut", 41}, {L"OnTimeAlert", 42},
};
// 350 (0x15E), CTCaptionButtonsCtrl
constexpr PropertyRowData kRows350[] = {
    {L"HostName", 0x100400, kTextKindString},
    {L"CloseButtonName", 0x100401, kTextKindString},
    {L"MinButtonName", 0x100402, kTextKindString},
    {L"MaxButtonName", 0x100403, kTextKindString},
    {L"RestoreButtonName", 0x100404, kTextKindString},
};
// 415 (0x19F), CTTooltipCtrl
constexpr PropertyRowData kRows415[] = {
    {L"MinWidth", 0x100104, kTextKindInt},
    {L"MinHeight", 0x100105, kTextKindInt},
    {L"MaxWidth", 0x100106, kTextKindInt},
    {L"LayeredWindow", 0x10010B, kTextKindBool},
    {L"MultiLine", 0x100602, kTextKindBool},
    {L"IsGlobalTip", 0x100F00, kTextKindBool},
    {L"Margins", 0x100F01, kTextKindString},
    {L"ShowTime", 0x100F03, kTextKindInt},
    {L"DelayTime", 0x100F04, kTextKindInt},
    {L"ReAlignMode", 0x101611, kTextKindEnum},
    {L"AutoChangeLine", 0x101A04, kTextKindBool},
    {L"WordBreak", 0x101A06, kTextKindBool},
    {L"CareSpecialChar", 0x101A07, kTextKindBool},
    {L"LineSpacing", 0x10240D, kTextKindInt},
    {L"HyperLinkColor", 0x102419, kTextKindColor},
    {L"HyperLinkHoverColor", 0x10241A, kTextKindColor},
};
// These are the events of the tooltip class itself. Events with ShowToolTip, ShowImageToolTip or
// ShowHyperLinkToolTip in their names belong to other classes: 80 in class 1245, and 43 and 44 in
// 1248 and 1251.
constexpr EventRowData kEvents415[] = {
    {L"OnToolTipAutoMoved", 41}, {L"OnToolTipChangeText", 42},
};
// 1116 (0x45C), CTNativeTreeCtrl
constexpr PropertyRowData kRows1116[] = {
    {L"ImageList", 0x101F00, kTextKindString},
};
// The gap at 43 keeps the numbers equal to those of class 1163, where 43 is OnTreeRBDownItem. The
// five names listed here have the same numbers there. Closing the gap would shift expand, collapse
// and double click by one and break that match.
constexpr EventRowData kEvents1116[] = {
    {L"OnTreeSelectItem", 41}, {L"OnTreeRClickItem", 42}, {L"OnTreeExpandItem", 44},
    {L"OnTreeCollapseItem", 45}, {L"OnTreeDBClickItem", 46},
};
// 1163 (0x48B), CTTreeCtrl
constexpr PropertyRowData kRows1163[] = {
    {L"SelectTextColor", 0x10050D, kTextKindColor},
    {L"TextVertAlign", 0x100513, kTextKindEnum},
    {L"SelectMode", 0x100514, kTextKindEnum},
    {L"HoverBackground", 0x101105, kTextKindString},
    {L"SelectBackground", 0x101106, kTextKindString},
    {L"ImageList", 0x101F00, kTextKindString},
    {L"ItemHeight", 0x101F01, kTextKindInt},
    {L"ItemLayout", 0x101F02, kTextKindString},
    {L"ExpandingImageID", 0x101F03, kTextKindInt},
    {L"CollapsingImageID", 0x101F04, kTextKindInt},
    {L"IndentLength", 0x101F05, kTextKindInt},
    {L"ItemXOffset", 0x101F06, kTextKindInt},
    {L"bUseCustomMode", 0x101F08, kTextKindBool},
    {L"bUseReplaceItem", 0x101F09, kTextKindBool},
    {L"ReplaceItemLayout", 0x101F0A, kTextKindString},
    {L"DragCursorID", 0x101F0B, kTextKindInt},
    {L"DragFrobidCursorID", 0x101F0C, kTextKindInt},
    {L"EnableTreeItemDrag", 0x101F0D, kTextKindBool},
    {L"bUseItemPool", 0x101F0E, kTextKindBool},
    {L"ItemPoolSize", 0x101F0F, kTextKindInt},
};
// The numbers form three runs: 36 to 38 as in class 353, 41 to 47 for the items, and 55 to 57 for
// dragging. The item run includes the five events of class 1116 with the same numbers. The drag
// numbers are not common to all classes that have dragging: in class 1245 the same 55 to 57 are
// the mouse wheel and the left button, and its drag events begin at 70.
constexpr EventRowData kEvents1163[] = {
    {L"OnSCScrollStepChange", 36}, {L"OnSCDocOffSetChange", 37}, {L"OnSCDocChange", 38},
    {L"OnTreeSelectItem", 41}, {L"OnTreeRClickItem", 42}, {L"OnTreeRBDownItem", 43},
    {L"OnTreeExpandItem", 44}, {L"OnTreeCollapseItem", 45}, {L"OnTreeDBClickItem", 46},
    {L"OnTreeClickItem", 47}, {L"OnTreeDragBegin", 55}, {L"OnTreeDragDrop", 56}, {L"OnTreeDragCancel", 57},
};
// 1025 (0x401), CTWebBrowserCtrl
constexpr PropertyRowData kRows1025[] = {
    {L"URL", 0x10020C, kTextKindString},
    {L"HaveMenu", 0x101B00, kTextKindBool},
    {L"HaveScrollBar", 0x101B01, kTextKindBool},
};
// The numbers are not in the order of a page load. A failed navigation is 41 and stands before the
// start, 42, and the completion, 43, so code must not compare these numbers to find out how far a
// navigation has got.
constexpr EventRowData kEvents1025[] = {
    {L"OnWBNavigateFail", 41}, {L"OnWBBeforeNavigate", 42}, {L"OnWBNavigateComplete", 43},
    {L"OnWBWindowClosing", 44},
};
// 1127 (0x467), CTSpinCtrl
constexpr PropertyRowData kRows1127[] = {
    {L"ActionPlay", 0x10002E, kTextKindBool},
    {L"Image", 0x100A00, kTextKindString},
    {L"AddTime", 0x4100700, kTextKindFloat},
    {L"SubTime", 0x4100701, kTextKindFloat},
    {L"AvTime", 0x4100702, kTextKindFloat},
    {L"TargetS", 0x4100703, kTextKindFloat},
    {L"MaxV", 0x4100704, kTextKindFloat},
};
// 1168 (0x490), CTTransitionCtrl
constexpr PropertyRowData kRows1168[] = {
    {L"IntervalTime", 0x4200201, kTextKindInt},
    {L"ShowTime", 0x4200202, kTextKindInt},
};
// 1177 (0x499), CTFrameDrawCtrl
constexpr PropertyRowData kRows1177[] = {
    {L"DrawMode", 0x4300300, kTextKindEnum},
    {L"DrawDir", 0x4300301, kTextKindEnum},
    {L"DeltaParam", 0x4300302, kTextKindString},
    {L"MulLineParam", 0x4300303, kTextKindString},
    {L"ColorImage", 0x4300304, kTextKindString},
    {L"FrameResPath", 0x4300306, kTextKindString},
    {L"ShadowImage", 0x4300307, kTextKindString},
    {L"ColorOffsetYonStandTile", 0x4300308, kTextKindInt},
    {L"FrontImage", 0x4300308, kTextKindString},
    {L"FrontColor", 0x4300309, kTextKindColor},
};
// 1171 (0x493), CTUserObjectCtrl
constexpr PropertyRowData kRows1171[] = {
    {L"AutoLoad", 0x102100, kTextKindBool},
    {L"ParentMode", 0x102101, kTextKindBool},
};
// A single event still needs an array, because the entry in kClasses refers to a span of event
// rows. A class without events gives {} there instead.
constexpr EventRowData kEvents1171[] = {
    {L"OnRestoreSuccess", 41},
};
// 1235 (0x4D3), CTSplitterCtrl
constexpr PropertyRowData kRows1235[] = {
    {L"HostName", 0x100400, kTextKindString},
    {L"LowerRange", 0x100905, kTextKindInt},
    {L"UpperRange", 0x100906, kTextKindInt},
    {L"IsHorizon", 0x101C00, kTextKindBool},
};
// Changes of position have no common number across the classes. It is 41 for the splitter and for
// the slider's thumb in 394, but 42 for the thumb in 364 and 821.
constexpr EventRowData kEvents1235[] = {
    {L"OnSplitterPosChange", 41},
};
// 1244 (0x4DC), CTIconBoxCtrl
constexpr std::span<const PropertyRowData> kGroups1244[] = {
    kGroupBackgroundStates,
};
// Class 1245 lists these six ids as well, but four of them under other names. For example,
// 0x102200 is MaskImage here and IconboxMask there, and 0x102202 is TopscriptAlign here and
// IBTopscriptAlign there. Only IconSize and IconOpti keep their names. The background states come
// from the group with ids from 0x100011, while 1245 has separate rows such as IconboxBGHover,
// 0x102306. A change to a shared id has to be made in both arrays.
constexpr PropertyRowData kRows1244[] = {
    {L"MaskImage", 0x102200, kTextKindString},
    {L"ForgroundImage", 0x102201, kTextKindString},
    {L"TopscriptAlign", 0x102202, kTextKindEnum},
    {L"SubscriptAlign", 0x102203, kTextKindEnum},
    {L"IconSize", 0x102204, kTextKindString},
    {L"IconOpti", 0x102316, kTextKindBool},
};
// The same two names have other numbers in the grid class 1245: OnIBClick is 41 here and 82 there,
// and OnIBRClick is 42 here and 83 there. Neither a name nor a number identifies one of these
// events without the class.
constexpr EventRowData kEvents1244[] = {
    {L"OnIBClick", 41}, {L"OnIBRClick", 42},
};
// 1245 (0x4DD), CTIconBoxGridCtrl
constexpr PropertyRowData kRows1245[] = {
    {L"MinWidth", 0x100104, kTextKindInt},
    {L"MinHeight", 0x100105, kTextKindInt},
    {L"MaxWidth", 0x100106, kTextKindInt},
    {L"MaxHeight", 0x100107, kTextKindInt},
    {L"IconboxMask", 0x102200, kTextKindString},
    {L"IconboxForground", 0x102201, kTextKindString},
    {L"IBTopscriptAlign", 0x102202, kTextKindEnum},
    {L"IBSubscriptAlign", 0x102203, kTextKindEnum},
    {L"IconSize", 0x102204, kTextKindString},
    {L"RowSpace", 0x102300, kTextKindInt},
    {L"ColSpace", 0x102301, kTextKindInt},
    {L"IconboxBackground", 0x102302, kTextKindString},
    {L"IconboxWidth", 0x102303, kTextKindInt},
    {L"IconboxHeight", 0x102304, kTextKindInt},
    {L"Margins", 0x102305, kTextKindString},
    {L"IconboxBGHover", 0x102306, kTextKindString},
    {L"IconboxBGPressed", 0x102307, kTextKindString},
    {L"IconboxCount", 0x102308, kTextKindInt},
    {L"Autosize", 0x102310, kTextKindBool},
    {L"RenderOptimize", 0x102311, kTextKindBool},
    {L"IconboxDragMode", 0x102312, kTextKindEnum},
    {L"IconboxDragStartMode", 0x102313, kTextKindEnum},
    {L"IconboxEnableDragIn", 0x102314, kTextKindBool},
    {L"IconboxEnableDrag", 0x102315, kTextKindBool},
    {L"IconOpti", 0x102316, kTextKindBool},
};
// This array starts at 52 and has nothing at 41. Its twenty events come in runs with gaps between
// them: 52 to 60 for the mouse, 70 to 76 for dragging, then 80 and 82 to 84. Because of the gaps,
// a number cannot be turned into an index by subtracting the first one: 70 minus 52 gives 18, but
// OnIBDragDrop is at index 9.
constexpr EventRowData kEvents1245[] = {
    {L"OnIBMouseHover", 52}, {L"OnIBMouseLeave", 53}, {L"OnIBMouseMove", 54}, {L"OnIBMouseWheel", 55},
    {L"OnIBLBtnDown", 56}, {L"OnIBLBtnUp", 57}, {L"OnIBRBtnDown", 58}, {L"OnIBRBtnUp", 59},
    {L"OnIBDBClick", 60}, {L"OnIBDragDrop", 70}, {L"OnIBDragBegin", 71}, {L"OnIBDragEnter", 72},
    {L"OnIBDragLeave", 73}, {L"OnIBDragOver", 74}, {L"OnIBDropTest", 75}, {L"OnIBDragCancel", 76},
    {L"OnIBShowToolTip", 80}, {L"OnIBClick", 82}, {L"OnIBRClick", 83}, {L"OnIBDragHideCursor", 84},
};
// 1248 (0x4E0), CTRichEdit2Ctrl
constexpr PropertyRowData kRows1248[] = {
    {L"InputMaxCharacters", 0x100603, kTextKindInt},
    {L"CaretColor", 0x100604, kTextKindColor},
    {L"CaretWidth", 0x10060D, kTextKindInt},
    {L"MaxLineCount", 0x101600, kTextKindInt},
    {L"SelectHyperLinkColor", 0x102400, kTextKindColor},
    {L"CaretSelColor", 0x102404, kTextKindColor},
    {L"SelectTextColor", 0x102405, kTextKindColor},
    {L"SelectTextBGColor", 0x102406, kTextKindColor},
    {L"DefaultRowHeight", 0x10240B, kTextKindInt},
    {L"LineSpacing", 0x10240D, kTextKindInt},
    {L"EditMargin", 0x102410, kTextKindString},
    {L"UseTextCaption", 0x102412, kTextKindBool},
    {L"CaretBlinkTime", 0x102413, kTextKindInt},
    {L"MultiLine", 0x102416, kTextKindBool},
    {L"HyperLinkColor", 0x102419, kTextKindColor},
    {L"HyperLinkHoverColor", 0x10241A, kTextKindColor},
    {L"AutoBottom", 0x10241F, kTextKindBool},
    {L"ClickTransparentToText", 0x102422, kTextKindBool},
    {L"DefaultElemVAlign", 0x102424, kTextKindEnum},
    {L"HyperLinkEditable", 0x102425, kTextKindBool},
};
// The six numbers match the first six of class 1251 in meaning. The two tooltip events even share
// their names, while the others differ only in the prefix, OnRE2 here and OnRTB there. Keep the
// two arrays in step when a number in this run changes.
constexpr EventRowData kEvents1248[] = {
    {L"OnRE2ClickHyperLink", 41}, {L"OnRE2RClickHyperLink", 42}, {L"OnShowImageToolTip", 43},
    {L"OnShowHyperLinkToolTip", 44}, {L"OnRE2ClickImage", 45}, {L"OnRE2RClickImage", 46},
};
// 1251 (0x4E3), CTRichTextBoxCtrl
constexpr PropertyRowData kRows1251[] = {
    {L"MinWidth", 0x100104, kTextKindInt},
    {L"MinHeight", 0x100105, kTextKindInt},
    {L"MaxWidth", 0x100106, kTextKindInt},
    {L"MaxLineCount", 0x101600, kTextKindInt},
    {L"SelectEnable", 0x101610, kTextKindBool},
    {L"WordBreak", 0x101A06, kTextKindBool},
    {L"DefaultRowHeight", 0x10240B, kTextKindInt},
    {L"LineSpacing", 0x10240D, kTextKindInt},
    {L"Margin", 0x102410, kTextKindString},
    {L"ReadOnly", 0x102411, kTextKindBool},
    {L"UseTextCaption", 0x102412, kTextKindBool},
    {L"ElemAlign", 0x102417, kTextKindEnum},
    {L"HyperLinkColor", 0x102419, kTextKindColor},
    {L"HyperLinkHoverColor", 0x10241A, kTextKindColor},
    {L"AutoScrollToBottom", 0x10241B, kTextKindBool},
    {L"ClickTransparentToText", 0x102422, kTextKindBool},
    {L"BottomFirst", 0x102423, kTextKindBool},
    {L"DefaultElemVAlign", 0x102424, kTextKindEnum},
    {L"ContentFade", 0x102426, kTextKindBool},
    {L"ContentShowTime", 0x102427, kTextKindInt},
    {L"ContentFadeTime", 0x102428, kTextKindInt},
};
// The numbers 41 to 46 mirror kEvents1248, and 47 and 48 add entering and leaving an image, which
// class 1248 does not name. An event added to 1248 at 47 would end the agreement between the two
// classes.
constexpr EventRowData kEvents1251[] = {
    {L"OnRTBClickHyperLink", 41}, {L"OnRTBRClickHyperLink", 42}, {L"OnShowImageToolTip", 43},
    {L"OnShowHyperLinkToolTip", 44}, {L"OnRTBClickImage", 45}, {L"OnRTBRClickImage", 46},
    {L"OnRTBHoverImage", 47}, {L"OnRTBLeaveImage", 48},
};
// 1364 (0x554), CTTipsBinderCtrl
constexpr PropertyRowData kRows1364[] = {
    {L"HostTipName", 0x102500, kTextKindString},
    {L"BindTipsList", 0x102501, kTextKindString},
};
// 1375 (0x55F), no control of this module
constexpr PropertyRowData kRows1375[] = {
    {L"RenderOptimize", 0x102311, kTextKindBool},
};
// 1394 (0x572), CTZoomContainerCtrl
constexpr PropertyRowData kRows1394[] = {
    {L"ClassID", 0x101501, kTextKindInt},
    {L"ZoomDirection", 0x101503, kTextKindEnum},
};
// 1393 (0x571), CTSoftKeyboardCtrl
constexpr PropertyRowData kRows1393[] = {
    {L"TextColorNormal", 0x301A02, kTextKindColor},
    {L"TextColorGray", 0x301A03, kTextKindColor},
};
// 1422 (0x58E), CTMarqueeCtrl
constexpr PropertyRowData kRows1422[] = {
    {L"DefaultRowHeight", 0x10240B, kTextKindInt},
    {L"LineSpacing", 0x10240D, kTextKindInt},
    {L"DefaultElemVAlign", 0x102424, kTextKindEnum},
    {L"PauseWhenHover", 0x102600, kTextKindBool},
};
// The end of the marquee is number 41 because it is the only event of its class. The end events of
// other classes differ, such as OnREOneByOneShowFinish, 46 in class 831.
constexpr EventRowData kEvents1422[] = {
    {L"OnMarqueeEnd", 41},
};
// 0x1000000, BehaviorDesigner2
constexpr PropertyRowData kRows1000000[] = {
    {L"Action", 0x101203, kTextKindEnum},
    {L"BehaviorCount", 0x102700, kTextKindDWord},
    {L"BehaviorParam", 0x102701, kTextKindString},
};
// The numbers do not match those of the behavior class 402, although both deal with behaviors.
// There 41 is the start and 42 the termination. Here 41 to 45 are the key frame events, one for
// each of X, Y, W, H and A, and the end is 46. A handler that treats 42 as the end would be wrong
// for this class.
constexpr EventRowData kEvents1000000[] = {
    {L"OnPastKeyFrameX", 41}, {L"OnPastKeyFrameY", 42}, {L"OnPastKeyFrameW", 43}, {L"OnPastKeyFrameH", 44},
    {L"OnPastKeyFrameA", 45}, {L"OnBehaviorEnd", 46},
};
// 0x100000F, CTAccordionCtrl
constexpr std::span<const PropertyRowData> kGroups100000F[] = {
    kGroupBackgroundStates, kGroupButtonTexts, kGroupButtonEffects, kGroupButtonTextOffsets,
    kGroupFontLocalization,
};
// The class takes the same five groups as 290, 22 rows, and adds these five, 27 in all. Of its own
// rows only ButtonType is shared with 290. A change to one of the button groups therefore reaches
// this class too, even if it was meant for buttons. ButtonHeight is 0x102802 here and 0x100709 in
// the combo box class 372.
constexpr PropertyRowData kRows100000F[] = {
    {L"ButtonType", 0x100200, kTextKindString},
    {L"InitPages", 0x102801, kTextKindString},
    {L"ButtonHeight", 0x102802, kTextKindInt},
    {L"TabSpace", 0x102803, kTextKindInt},
    {L"TabIndex", 0x102804, kTextKindInt},
};
// This is the same single pair as in kEvents1000009. A change of page or tab has no event name of
// its own in this array.
constexpr EventRowData kEvents100000F[] = {
    {L"OnClick", 41},
};

// Each entry gives the class id, its groups, its own rows and its events; {} is an empty span. The
// ids are not ascending (1394 stands before 1393), so a binary search over them would fail. Array
// names use the decimal id, but from 0x1000000 upward the hex digits: kRows1000009 belongs to
// 0x1000009, not to decimal 1000009. The spans take their lengths from the arrays, so a new row
// needs no count, but a new class needs an entry here. An id can repeat within a class: in 290,
// 0x100204 is both TextFont and TextFont_LID, with different kinds.
constexpr ClassTableData kClasses[] = {
    {864, {}, kRows864, {}},
    {402, {}, kRows402, kEvents402},
    {290, kGroups290, kRows290, kEvents290},
    {0x1000009, kGroups1000009, kRows1000009, kEvents1000009},
    {925, {}, kRows925, {}},
    {1354, {}, kRows1354, {}},
    {370, kGroups370, kRows370, {}},
    {372, {}, kRows372, kEvents372},
    {345, {}, kRows345, kEvents345},
    {289, {}, kRows289, kEvents289},
    {1119, {}, kRows1119, {}},
    {353, kGroups353, kRows353, kEvents353},
    {347, {}, kRows347, {}},
    {793, kGroups793, kRows793, kEvents793},
    {1118, {}, kRows1118, {}},
    {1162, {}, kRows1162, {}},
    {799, kGroups799, kRows799, {}},
    {385, kGroups385, kRows385, {}},
    {368, {}, kRows368, kEvents368},
    {827, {}, kRows827, {}},
    {1053, {}, kRows1053, kEvents1053},
    {1052, {}, kRows1052, {}},
    {845, kGroups845, kRows845, kEvents845},
    {1050, kGroups1050, kRows1050, kEvents1050},
    {348, {}, kRows348, {}},
    {831, kGroups831, kRows831, kEvents831},
    {364, kGroups364, kRows364, kEvents364},
    {821, {}, kRows821, kEvents821},
    {349, {}, kRows349, {}},
    {394, kGroups394, kRows394, kEvents394},
    {339, kGroups339, kRows339, {}},
    {808, kGroups808, kRows808, kEvents808},
    {838, {}, kRows838, kEvents838},
    {350, {}, kRows350, {}},
    {415, {}, kRows415, kEvents415},
    {1116, {}, kRows1116, kEvents1116},
    {1163, {}, kRows1163, kEvents1163},
    {1025, {}, kRows1025, kEvents1025},
    {1127, {}, kRows1127, {}},
    {1168, {}, kRows1168, {}},
    {1177, {}, kRows1177, {}},
    {1171, {}, kRows1171, kEvents1171},
    {1235, {}, kRows1235, kEvents1235},
    {1244, kGroups1244, kRows1244, kEvents1244},
    {1245, {}, kRows1245, kEvents1245},
    {1248, {}, kRows1248, kEvents1248},
    {1251, {}, kRows1251, kEvents1251},
    {1364, {}, kRows1364, {}},
    {1375, {}, kRows1375, {}},
    {1394, {}, kRows1394, {}},
    {1393, {}, kRows1393, {}},
    {1422, {}, kRows1422, kEvents1422},
    {0x1000000, {}, kRows1000000, kEvents1000000},
    {0x100000F, kGroups100000F, kRows100000F, kEvents100000F},
};

}  // namespace

// The arrays have internal linkage, so other source files reach them through this function. The
// returned span copies nothing and stays valid for the whole run, since kClasses and the arrays it
// refers to have static storage. They are constexpr and hence ready before any dynamic
// initialization, which lets a global object in another file call this while it is being
// constructed. The caller gets the entries in the order written above and must search by id, not
// by position.
std::span<const ClassTableData> GetClassTableData() { return kClasses; }

}  // namespace Orvic
