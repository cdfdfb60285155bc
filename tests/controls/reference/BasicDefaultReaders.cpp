// Readers of the basic controls' defaults: containers, buttons, dialogs, edits, labels, menus,
// static texts, tooltips, check boxes, lines, adapters, level bars, combo boxes and user
// objects, through their own interfaces and their cores.
#include "DefaultReaders.h"
#include "controls/basic/adapter/CTAdapterCtrl.h"
#include "controls/basic/button/CTButtonCore.h"
#include "controls/basic/check_box/CTCheckBoxCore.h"
#include "controls/basic/combo_box/CComboBoxCore.h"
#include "controls/basic/dialog/CTDialogCore.h"
#include "controls/basic/edit/CTEditCore.h"
#include "controls/basic/label/CTLabelCore.h"
#include "controls/basic/level_bar/CTLevelBarCore.h"
#include "controls/basic/line/CTLineCore.h"
#include "controls/basic/menu/CTMenuCore.h"
#include "controls/basic/static_text/CTStaticTextCore.h"
#include "controls/basic/tooltip/TTooltip.h"
#include "controls/basic/user_object/CTUserObjectCtrl.h"
#include "framework/cores/CTContainerCore.h"
#include "orvic/IButton.h"
#include "orvic/ICaret.h"
#include "orvic/ICheckBox.h"
#include "orvic/IEdit.h"
#include "orvic/IEffectTextElement.h"
#include "orvic/ILabel.h"
#include "orvic/ILevelBar.h"
#include "orvic/IStaticText.h"

namespace OrvicTest::Defaults {

namespace {

using namespace Orvic;

// The text a label's arrangement is written as.
Value LabelTypeText(int type) {
  // The core keeps the arrangement as a number, while this reader answers with text, and the
  // comparison needs both sides to be of the same kind and the texts to match exactly. The
  // spellings here therefore have to be the ones the descriptor lists. A label core that answers
  // kLabelTextOnly gives "TEXT", which equals a listed "TEXT"; in the planted run the listed text
  // becomes "TEXT?" and the same answer has to differ.
  switch (type) {
    case kLabelIconOnly:
      return Text(L"ICON");
    case kLabelTextOnly:
      return Text(L"TEXT");
    // The third known arrangement shares this branch with every number that is none of the three.
    default:
      // An unknown number still answers, with "?", instead of giving no value. A row without any
      // value is passed over and not counted as read, whereas "?" against a listed "ICON" shows up
      // as a difference.
      return Text(type == kLabelIconText ? L"ICONTEXT" : L"?");
  }
}

}  // namespace

// Called first when the test builds its reader list; the list, text, game and extended families
// then add to the same readers. What is added here counts as the controls' own, so it is tried on
// common rows as well as on a control's own and shared rows. The test also wants each reader to
// have answered at least one fresh control, so a reader added for a control that the run never
// makes fails it.
void AddBasicReaders(Readers& readers) {
  // A reader is found by comparing its name with the row's name, so the spelling and case must be
  // the descriptor's. Names may repeat: "Caption" stands here four times, for buttons, edits,
  // labels and static texts, and "TextColor" three times. The test tries each reader of a matching
  // name and skips those that give no value for the control at hand. When several do answer, each
  // answer is compared with the listed default, and one that differs is enough to mark the row
  // wrong. The type given to Through therefore decides which controls a row speaks for. The order
  // of the rows does not affect the result. The lambdas capture nothing and work only on the
  // object handed to them, so they can outlive this table.
  const std::pair<const wchar_t*, Reader> rows[] = {
      // The container and what its core keeps of the picture fit.
      {L"CustomDraw", Through<CTContainerCore>([](CTContainerCore& c) { return Flag(c.GetCustomDraw()); })},
      {L"ZoomDirection", Through<CTContainerCore>([](CTContainerCore& c) { return Number(c.GetZoomDirection()); })},
      {L"AutoSize", Through<CTContainerCore>([](CTContainerCore& c) { return Flag(c.GetAutoSize()); })},

      {L"Caption", Through<IButton>([](IButton& c) { return TextOf(c.GetCaption()); })},
      {L"Checked", Through<CTButtonCore>([](CTButtonCore& c) { return Flag(c.GetChecked()); })},

      {L"SizeBox", Through<CTDialogCore>([](CTDialogCore& c) { return Flag(c.HasSizeBox()); })},
      {L"CaptionHeight", Through<CTDialogCore>([](CTDialogCore& c) { return Number(c.GetCaptionHeight()); })},
      {L"MinWidth", Through<CTDialogCore>([](CTDialogCore& c) { return Number(c.GetMinSize().cx); })},
      {L"MinHeight", Through<CTDialogCore>([](CTDialogCore& c) { return Number(c.GetMinSize().cy); })},
      {L"MaxWidth", Through<CTDialogCore>([](CTDialogCore& c) { return Number(c.GetMaxSize().cx); })},
      {L"MaxHeight", Through<CTDialogCore>([](CTDialogCore& c) { return Number(c.GetMaxSize().cy); })},
      {L"Dock", Through<CTDialogCore>([](CTDialogCore& c) { return Number(c.GetDock()); })},

      {L"Caption", Through<IEdit>([](IEdit& c) { return TextOf(c.GetText()); })},
      {L"MultiLine", Through<CTEditCore>([](CTEditCore& c) { return Flag(c.IsMultiLine()); })},
      {L"Number", Through<CTEditCore>([](CTEditCore& c) { return Flag(c.IsNumberOnly()); })},
      {L"Password", Through<CTEditCore>([](CTEditCore& c) { return Flag(c.IsPassword()); })},
      {L"ReadOnly", Through<CTEditCore>([](CTEditCore& c) { return Flag(c.IsReadOnly()); })},
      {L"MaxLineCount", Through<CTEditCore>([](CTEditCore& c) { return Number(c.GetLineLimit()); })},
      {L"CaretWidth", Through<CTEditCore>([](CTEditCore& c) { return Number(c.GetCaretWidth()); })},
      {L"CaretBlinkTime", Through<CTEditCore>([](CTEditCore& c) { return Number(c.GetCaretBlinkTime()); })},
      {L"EditMargin", Through<CTEditCore>([](CTEditCore& c) { return EdgesText(c.GetMargins()); })},
      {L"RightMenu", Through<CTEditCore>([](CTEditCore& c) { return TextOf(c.GetMenuName()); })},
      {L"CaretColor", Through<CTEditCore>([](CTEditCore& c) { return Number(c.GetCaretElement()->GetColor()); })},
      {L"TextColor", Through<CTEditCore>([](CTEditCore& c) { return Number(c.GetTextElement()->GetTextColor()); })},
      {L"EditSelectBGColor",
       Through<CTEditCore>([](CTEditCore& c) { return Number(c.GetTextElement()->GetSelectBgColor()); })},
      {L"EditSelectTextColor",
       Through<CTEditCore>([](CTEditCore& c) { return Number(c.GetTextElement()->GetSelectTextColor()); })},

      {L"Caption", Through<ILabel>([](ILabel& c) { return TextOf(c.GetText()); })},
      {L"LabelType", Through<CTLabelCore>([](CTLabelCore& c) { return LabelTypeText(c.GetLabelType()); })},
      {L"TextColor",
       Through<CTLabelCore>([](CTLabelCore& c) { return Number(c.GetCaptionElement()->GetTextColor()); })},

      {L"ItemHeight", Through<CTMenuCore>([](CTMenuCore& c) { return Number(c.GetItemHeight()); })},
      {L"ItemSeparatorHeight", Through<CTMenuCore>([](CTMenuCore& c) { return Number(c.GetSeparatorHeight()); })},
      {L"IconRect", Through<CTMenuCore>([](CTMenuCore& c) { return EdgesText(c.GetIconRect()); })},
      {L"TextRect", Through<CTMenuCore>([](CTMenuCore& c) { return EdgesText(c.GetTextRect()); })},
      {L"MenuMargin", Through<CTMenuCore>([](CTMenuCore& c) { return EdgesText(c.GetMenuMargin()); })},
      {L"ItemAlignMode", Through<CTMenuCore>([](CTMenuCore& c) { return Number(c.GetTextAlignment()); })},
      {L"SubMenuPopupDirection", Through<CTMenuCore>([](CTMenuCore& c) { return Number(c.GetPopupDirection()); })},
      {L"SubMenuOverlapWidth", Through<CTMenuCore>([](CTMenuCore& c) { return Number(c.GetOverlapWidth()); })},
      {L"ItemSet", Through<CTMenuCore>([](CTMenuCore& c) { return Text(c.GetItemSetText()); })},
      {L"EnableKey", Through<CTMenuCore>([](CTMenuCore& c) { return Flag(c.GetKeysEnabled()); })},

      {L"Caption", Through<IStaticText>([](IStaticText& c) { return TextOf(c.GetText()); })},
      {L"TextColor", Through<IStaticText>([](IStaticText& c) { return Number(c.GetTextColor()); })},
      {L"AutoSize", Through<CTStaticTextCore>([](CTStaticTextCore& c) { return Flag(c.GetAutoSize()); })},
      {L"AutoChangeLine",
       Through<CTStaticTextCore>([](CTStaticTextCore& c) { return Flag(c.GetAutoChangeLine()); })},

      {L"MinWidth", Through<TTooltip>([](TTooltip& c) { return Number(c.GetMinimumSize().cx); })},
      {L"MinHeight", Through<TTooltip>([](TTooltip& c) { return Number(c.GetMinimumSize().cy); })},
      {L"MaxWidth", Through<TTooltip>([](TTooltip& c) { return Number(c.GetMaxWidth()); })},
      {L"IsGlobalTip", Through<TTooltip>([](TTooltip& c) { return Flag(c.GetIsGlobalTip()); })},
      {L"Margins", Through<TTooltip>([](TTooltip& c) { return EdgesText(c.GetMargins()); })},
      {L"ShowTime", Through<TTooltip>([](TTooltip& c) { return Number(c.GetShowTime()); })},
      {L"DelayTime", Through<TTooltip>([](TTooltip& c) { return Number(c.GetDelayTime()); })},
      {L"AutoSize", Through<TTooltip>([](TTooltip& c) { return Flag(c.GetAutoSize()); })},

      {L"Checked", Through<ICheckBox>([](ICheckBox& c) { return Number(c.GetCheck()); })},
      {L"UnReserved", Through<CTCheckBoxCore>([](CTCheckBoxCore& c) { return Flag(c.IsOneWay()); })},

      {L"LineColor", Through<CTLineCore>([](CTLineCore& c) { return Number(c.GetLineColor()); })},
      {L"LineType", Through<CTLineCore>([](CTLineCore& c) { return Number(c.GetLineType()); })},
      {L"IsHoriLine", Through<CTLineCore>([](CTLineCore& c) { return Flag(c.IsHorizontal()); })},

      {L"Adapter", Through<CTAdapterCtrl>([](CTAdapterCtrl& c) { return Text(c.GetAdapterText()); })},
      {L"SourceItem", Through<CTAdapterCtrl>([](CTAdapterCtrl& c) { return Text(c.GetSourceName()); })},

      {L"LowerRange", Through<ILevelBar>([](ILevelBar& c) {
         // GetRange hands back both ends through pointers, so both variables are needed although
         // one is reported. Starting them at 0 keeps the answer defined even if the call writes
         // nothing.
         int lower = 0, upper = 0;
         c.GetRange(&lower, &upper);
         // Only the lower end belongs to this row: a bar whose range is 0 to 100 gives 0 here and
         // 100 from the "UpperRange" reader.
         return Number(lower);
       })},
      {L"UpperRange", Through<ILevelBar>([](ILevelBar& c) {
         // The range is asked for again because the two readers run separately, each when a row of
         // its own name comes up, and share no state.
         int lower = 0, upper = 0;
         c.GetRange(&lower, &upper);
         // Swapping the two ends here or in the reader above would go unnoticed for a bar whose
         // ends are equal, but would otherwise give both rows the other's value.
         return Number(upper);
       })},
      {L"CurrentPosition", Through<ILevelBar>([](ILevelBar& c) { return Number(c.GetPos()); })},
      {L"TextAlign", Through<CTLevelBarCore>([](CTLevelBarCore& c) { return Number(c.GetTextAlign()); })},
      {L"LevelDrawMode", Through<CTLevelBarCore>([](CTLevelBarCore& c) { return Flag(c.IsVertical()); })},
      {L"ShineSpeed", Through<CTLevelBarCore>([](CTLevelBarCore& c) { return Number(c.GetShineSpeed()); })},
      {L"LevelTopImage", Through<CTLevelBarCore>([](CTLevelBarCore& c) { return ImageText(c.GetTopImage()); })},
      {L"LevelBottomImage",
       Through<CTLevelBarCore>([](CTLevelBarCore& c) { return ImageText(c.GetBottomImage()); })},
      {L"LevelShineImage", Through<CTLevelBarCore>([](CTLevelBarCore& c) { return ImageText(c.GetShineImage()); })},

      {L"Droplist", Through<CComboBoxCore>([](CComboBoxCore& c) { return Flag(c.IsDropList()); })},
      {L"PopupListBox", Through<CComboBoxCore>([](CComboBoxCore& c) { return Flag(c.IsPopupWindowed()); })},
      {L"PopupDirection", Through<CComboBoxCore>([](CComboBoxCore& c) { return Number(c.GetPopupDirection()); })},
      {L"ListBoxMargin", Through<CComboBoxCore>([](CComboBoxCore& c) { return EdgesText(c.GetListMargin()); })},

      {L"AutoLoad", Through<CTUserObjectCtrl>([](CTUserObjectCtrl& c) { return Flag(c.GetAutoLoad()); })},
      {L"ParentMode", Through<CTUserObjectCtrl>([](CTUserObjectCtrl& c) { return Flag(c.GetParentMode()); })},
      {L"Content", Through<CTUserObjectCtrl>([](CTUserObjectCtrl& c) { return TextOf(c.GetContent()); })},
  };
  // The list may already hold readers of other families, and more are added after this call, so
  // the rows have to join what is there. Rows with the same name must stay separate entries: with
  // one reader kept for a name, three of the four "Caption" readers would be lost, and the text of
  // those controls would be read back only where their Clone writes it. That could bring the
  // number of own rows read below the least the test accepts.
  AddAll(readers, rows);
}

}  // namespace OrvicTest::Defaults
