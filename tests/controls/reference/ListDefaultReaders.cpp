// Readers of the list, scroll and container controls' defaults: sliders, scroll bars, scroll
// views, headers, splitters, list boxes, tables, list views, trees, image lists, frame
// animations, zoom containers and accordions, through their own interfaces and their cores.
#include "DefaultReaders.h"
#include "controls/lists/accordion/CTAccordionCtrl.h"
#include "controls/lists/header/CTHeaderCore.h"
#include "controls/lists/image_list/CTImageListCtrl.h"
#include "controls/lists/list_box/CTListBoxCore.h"
#include "controls/lists/list_view/CTListViewCtrl.h"
#include "controls/lists/multi_image_anim/CTMultiImageAnimCore.h"
#include "controls/lists/native_tree/CTTreeCore.h"
#include "controls/lists/scroll_bar/CTScrollBarCore.h"
#include "controls/lists/scroll_view/CTScrollViewCore.h"
#include "controls/lists/slider/CTSliderCore.h"
#include "controls/lists/splitter/CTSplitterCore.h"
#include "controls/lists/table/TableCore.h"
#include "controls/lists/tree/ZUBTree.h"
#include "controls/lists/zoom_container/CTZoomContainerCore.h"
#include "orvic/IListBox.h"
#include "orvic/IScrollBar.h"
#include "orvic/ISlider.h"
#include "orvic/ITable.h"

namespace OrvicTest::Defaults {

// Builds the table that maps the property names of the list, scroll and container controls to
// readers of the value a control currently holds. A row names a property and gives a small lambda;
// Through ties that lambda to one interface or core type, and helpers such as Number, Flag,
// TextOf, ImageText and EdgesText turn the getter's result into the common value form. The
// finished table is handed to AddAll in one call, so the caller's collection gains the whole group
// together. Names repeat between controls, so a row is identified by its name together with the
// type it reads through, not by its name alone.
void AddListReaders(Readers& readers) {
  using namespace Orvic;
  // The array takes its length from its rows, so a new property needs just a new row. Names may
  // repeat for different types: LowerRange stands here for ISlider, IScrollBar and CTSplitterCore,
  // so folding rows together by name would lose readers. Where one property covers both scroll
  // axes, the row joins them with &&. ScrollBarAlwaysExist reads true just when both axes have it,
  // so one axis on and the other off reads false. Content2Max is the inverse of reserve: with
  // reserve off on both axes it reads true, and one reserving axis is enough to make it false.
  const std::pair<const wchar_t*, Reader> rows[] = {
      {L"LowerRange", Through<ISlider>([](ISlider& c) { return Number(c.GetLowerRange()); })},
      {L"UpperRange", Through<ISlider>([](ISlider& c) { return Number(c.GetUpperRange()); })},
      {L"CurrentPosition", Through<ISlider>([](ISlider& c) { return Number(c.GetPos()); })},
      {L"PageSize", Through<ISlider>([](ISlider& c) { return Number(c.GetPageSize()); })},
      {L"LineSize", Through<ISlider>([](ISlider& c) { return Number(c.GetLineSize()); })},
      {L"IsHorizon", Through<CTSliderCore>([](CTSliderCore& c) { return Flag(c.IsHorizontal()); })},
      {L"MoveToMousePos", Through<CTSliderCore>([](CTSliderCore& c) { return Flag(c.GetMoveToMouse()); })},
      {L"BeHaveRule", Through<CTSliderCore>([](CTSliderCore& c) { return Number(c.GetBehaviourRule()); })},

      {L"LowerRange", Through<IScrollBar>([](IScrollBar& c) {
         // The scroll bar's range is read through the out structure of GetScrollInfo, unlike the
         // slider and the splitter, which have a getter for each end. The braces zero the whole
         // structure first, so a field that the call leaves alone reads as 0 and not as whatever
         // was on the stack, which would make the value differ from run to run.
         SCROLLINFO info{};
         c.GetScrollInfo(&info);
         // Just the lower end is taken here; the upper end has a row of its own, because a reader
         // yields one value for one property name.
         return Number(info.nMin);
       })},
      {L"UpperRange", Through<IScrollBar>([](IScrollBar& c) {
         // A second structure is filled here and not shared with the LowerRange row. The lambdas
         // capture nothing, so either row can be run alone, in whatever order, and on a different
         // control, without a stale range carried over from an earlier read.
         SCROLLINFO info{};
         c.GetScrollInfo(&info);
         // This reports nMax as the control gives it, with no page size taken off. The position is
         // not derived from this structure either: CurrentPosition asks GetPos directly.
         return Number(info.nMax);
       })},
      {L"CurrentPosition", Through<IScrollBar>([](IScrollBar& c) { return Number(c.GetPos()); })},
      {L"ScrollBarIsHorizon", Through<CTScrollBarCore>([](CTScrollBarCore& c) { return Flag(c.IsHorizontal()); })},
      {L"ThumbStretch", Through<CTScrollBarCore>([](CTScrollBarCore& c) { return Flag(c.IsThumbStretched()); })},
      {L"MinThumbLength", Through<CTScrollBarCore>([](CTScrollBarCore& c) { return Number(c.GetMinThumbLength()); })},

      // The scroll view keeps each axis' settings; the two axes start alike.
      {L"HasHScroll", Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Flag(c.HAxis().hasBar); })},
      {L"HasVScroll", Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Flag(c.VAxis().hasBar); })},
      {L"HScrollHeight", Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Number(c.HAxis().thickness); })},
      {L"VScrollWidth", Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Number(c.VAxis().thickness); })},
      {L"HScrollStep", Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Number(c.HAxis().step); })},
      {L"VScrollStep", Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Number(c.VAxis().step); })},
      {L"HScrollDocked", Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Number(c.HAxis().GetDock()); })},
      {L"VScrollDocked", Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Number(c.VAxis().GetDock()); })},
      {L"ScrollBarAlwaysExist",
       Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Flag(c.HAxis().always && c.VAxis().always); })},
      {L"ScrollBarAutoSize",
       Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Flag(c.HAxis().autoRect && c.VAxis().autoRect); })},
      // Content2Max off makes both axes keep their bar's room.
      {L"Content2Max",
       Through<CTScrollViewCore>([](CTScrollViewCore& c) { return Flag(!c.HAxis().reserve && !c.VAxis().reserve); })},

      {L"ItemMargin", Through<CTHeaderCore>([](CTHeaderCore& c) { return Number(c.GetItemMargin()); })},
      {L"HeaderInitParam", Through<CTHeaderCore>([](CTHeaderCore& c) { return TextOf(c.GetPendingInitParam()); })},

      {L"HostName", Through<CTSplitterCore>([](CTSplitterCore& c) { return TextOf(c.GetHostName()); })},
      {L"LowerRange", Through<CTSplitterCore>([](CTSplitterCore& c) { return Number(c.GetLowerRange()); })},
      {L"UpperRange", Through<CTSplitterCore>([](CTSplitterCore& c) { return Number(c.GetUpperRange()); })},
      {L"IsHorizon", Through<CTSplitterCore>([](CTSplitterCore& c) { return Flag(c.IsHorizontal()); })},

      {L"ItemHeight", Through<IListBox>([](IListBox& c) { return Number(c.GetItemHeight()); })},
      {L"SelectBackground", Through<CTListBoxCore>([](CTListBoxCore& c) { return ImageText(c.GetSelectHighlight()); })},
      {L"HoverBackground", Through<CTListBoxCore>([](CTListBoxCore& c) { return ImageText(c.GetHoverHighlight()); })},
      {L"ListBoxMargin", Through<CTListBoxCore>([](CTListBoxCore& c) { return EdgesText(c.GetMargins()); })},
      {L"ListBoxTextOffset", Through<CTListBoxCore>([](CTListBoxCore& c) { return Number(c.GetTextOffset()); })},

      {L"TableRowHeight", Through<ITable>([](ITable& c) { return Number(c.GetRowHeight()); })},
      {L"GridColor", Through<TableCore>([](TableCore& c) { return Number(c.GetGridColor()); })},
      {L"GridLineWidth", Through<TableCore>([](TableCore& c) { return Number(c.GetGridWidth()); })},
      {L"ItemMultiLine", Through<TableCore>([](TableCore& c) { return Flag(c.IsItemMultiLine()); })},
      {L"DotLineColor", Through<TableCore>([](TableCore& c) { return Number(c.GetDotLineColor()); })},
      {L"DotLineWidth", Through<TableCore>([](TableCore& c) { return Number(c.GetDotLineWidth()); })},
      {L"ItemInnerMargins", Through<TableCore>([](TableCore& c) { return EdgesText(c.GetMargins()); })},
      {L"WholeRowSelected", Through<TableCore>([](TableCore& c) { return Flag(c.IsWholeRowSelected()); })},
      {L"EnableKey", Through<TableCore>([](TableCore& c) { return Flag(c.IsKeyEnabled()); })},
      {L"TableInitParam", Through<TableCore>([](TableCore& c) { return TextOf(c.GetPendingInitText()); })},
      {L"SelectBackground", Through<TableCore>([](TableCore& c) { return ImageText(c.GetSelectBackground()); })},

      {L"ToTableMargin", Through<CTListViewCtrl>([](CTListViewCtrl& c) { return EdgesText(c.GetTableMargins()); })},

      {L"SelectTextColor", Through<ZUBTree>([](ZUBTree& c) { return Number(c.GetSelectTextColor()); })},
      {L"SelectMode", Through<ZUBTree>([](ZUBTree& c) { return Number(c.GetSelectMode()); })},
      {L"HoverBackground", Through<ZUBTree>([](ZUBTree& c) { return ImageText(c.GetHoverBackground()); })},
      {L"SelectBackground", Through<ZUBTree>([](ZUBTree& c) { return ImageText(c.GetSelectBackground()); })},
      {L"ItemHeight", Through<ZUBTree>([](ZUBTree& c) { return Number(c.GetItemHeight()); })},
      {L"ExpandingImageID", Through<ZUBTree>([](ZUBTree& c) { return Number(c.GetExpandingImageID()); })},
      {L"CollapsingImageID", Through<ZUBTree>([](ZUBTree& c) { return Number(c.GetCollapsingImageID()); })},
      {L"IndentLength", Through<ZUBTree>([](ZUBTree& c) { return Number(c.GetIndentLength()); })},
      {L"ItemXOffset", Through<ZUBTree>([](ZUBTree& c) { return Number(c.GetItemXOffset()); })},
      {L"bUseCustomMode", Through<ZUBTree>([](ZUBTree& c) { return Flag(c.IsCustomMode()); })},

      {L"TextColor", Through<CTTreeCore>([](CTTreeCore& c) { return Number(c.GetTextColor()); })},

      {L"ImageWidth", Through<CTImageListCtrl>([](CTImageListCtrl& c) { return Number(c.GetImageWidth()); })},
      {L"ImageHeight", Through<CTImageListCtrl>([](CTImageListCtrl& c) { return Number(c.GetImageHeight()); })},

      {L"Depositor", Through<CTMultiImageAnimCore>([](CTMultiImageAnimCore& c) { return TextOf(c.GetDepositorName()); })},
      {L"AutoSize", Through<CTMultiImageAnimCore>([](CTMultiImageAnimCore& c) { return Flag(c.GetAutoSize()); })},

      {L"ZoomDirection", Through<CTZoomContainerCore>([](CTZoomContainerCore& c) { return Number(c.GetZoomDirection()); })},
      {L"AutoSize", Through<CTZoomContainerCore>([](CTZoomContainerCore& c) { return Flag(c.GetAutoSize()); })},

      {L"ButtonHeight", Through<CTAccordionCtrl>([](CTAccordionCtrl& c) { return Number(c.GetButtonHeight()); })},
      {L"TabSpace", Through<CTAccordionCtrl>([](CTAccordionCtrl& c) { return Number(c.GetTabSpace()); })},
      {L"TabIndex", Through<CTAccordionCtrl>([](CTAccordionCtrl& c) { return Number(c.GetCurrentItem()); })},
  };
  // The array is local and ends with this function, but what its rows refer to does not depend on
  // it: the names are string literals, which live as long as the program, and the lambdas capture
  // nothing. Keep both true for new rows. A name built in a local string, or a lambda that
  // captures a local by reference, would dangle once the function returns.
  AddAll(readers, rows);
}

}  // namespace OrvicTest::Defaults
