// Readers of the rich text controls' defaults: the rich edit, the second rich edit and the rich
// text box, through their cores.
#include "DefaultReaders.h"
#include "controls/richtext/rich_edit/CTRichEditCore.h"
#include "controls/richtext/rich_edit2/CTRichEdit2Core.h"
#include "controls/richtext/rich_text_box/CTRichTextBoxCore.h"
#include "orvic/ICaret.h"
#include "text/richtext/CRichLayoutElement.h"
#include "text/richtext/CRichLineElement.h"

namespace OrvicTest::Defaults {

namespace {

// Reads through the text element a rich text core lays its lines out with; nothing without it.
template <class TCore, class TElement, class TRead>
Reader ThroughText(TRead read) {
  // The callable is captured by value because the reader is run later, long after the parameter of
  // ThroughText is gone. The return type has to be written out: one path returns std::nullopt and
  // the other returns what the callable gives, and a lambda cannot deduce a single type from two
  // different ones.
  return Through<TCore>([read](TCore& core) -> std::optional<Value> {
    // The cast gives null in two cases: when the core has no text element at all, and when it has
    // one of another class than TElement. Both are treated alike below.
    auto* element = dynamic_cast<TElement*>(core.GetTextElement());
    // An empty result is kept apart from a real value. Returning a zero here would make a missing
    // element look like a control whose line spacing or line limit is 0.
    if (element == nullptr) return std::nullopt;
    return read(*element);
  });
}

}  // namespace

// Adds the readers of the three rich text cores. Most properties are read from the core itself
// through Through; those that the core leaves to its text element go through ThroughText, with
// CRichLineElement for Edit and CRichLayoutElement for Box. The local aliases keep the rows short
// and show at a glance which control a row belongs to.
void AddTextReaders(Readers& readers) {
  using namespace Orvic;
  using Edit = CTRichEditCore;
  using Edit2 = CTRichEdit2Core;
  using Box = CTRichTextBoxCore;
  // The same name can need a different path for each control. MaxLineCount comes from the core for
  // Edit and Edit2 but from the layout element for Box, and DefaultRowHeight from the core for
  // Edit2 but from the element for Box, so a row cannot be copied between groups by changing the
  // alias alone. Minimum sizes share one getter: cx gives the width and cy the height, and the
  // width is called RichEditMinWidth for Edit but MinWidth for Box. ShowClipContent and
  // AutoScrollScreen are read as numbers, not as flags, despite their names.
  const std::pair<const wchar_t*, Reader> rows[] = {
      {L"MaxLineCount", Through<Edit>([](Edit& c) { return Number(c.GetMaxLineCount()); })},
      {L"DefaultSize", Through<Edit>([](Edit& c) { return Number(c.GetDefaultSize()); })},
      {L"DefaultColor", Through<Edit>([](Edit& c) { return Number(c.GetDefaultColor()); })},
      {L"LinkColor", Through<Edit>([](Edit& c) { return Number(c.GetLinkColor()); })},
      {L"LinkHoverColor", Through<Edit>([](Edit& c) { return Number(c.GetLinkHoverColor()); })},
      {L"DefaultFormat", Through<Edit>([](Edit& c) { return Text(c.GetDefaultFormat()); })},
      {L"UseTextCaption", Through<Edit>([](Edit& c) { return Flag(c.GetUseTextCaption()); })},
      {L"AutoSize", Through<Edit>([](Edit& c) { return Flag(c.GetAutoSize()); })},
      {L"ReAlignMode", Through<Edit>([](Edit& c) { return Number(c.GetAlignMode()); })},
      {L"ShowClipContent", Through<Edit>([](Edit& c) { return Number(c.GetShowClipContent()); })},
      {L"AutoScrollScreen", Through<Edit>([](Edit& c) { return Number(c.GetAutoScrollScreen()); })},
      {L"StopOBOSbyLBD", Through<Edit>([](Edit& c) { return Flag(c.GetStopOneByOneOnPress()); })},
      {L"SelectEnable", Through<Edit>([](Edit& c) { return Flag(c.GetSelectEnable()); })},
      {L"OneByOneShowTime", Through<Edit>([](Edit& c) { return Number(c.GetOneByOneInterval()); })},
      {L"RichEditMinWidth", Through<Edit>([](Edit& c) { return Number(c.GetMinimumSize().cx); })},
      {L"MinHeight", Through<Edit>([](Edit& c) { return Number(c.GetMinimumSize().cy); })},
      {L"WordBreak", ThroughText<Edit, CRichLineElement>([](CRichLineElement& t) { return Flag(t.IsWordBreak()); })},
      {L"LineSpacing",
       ThroughText<Edit, CRichLineElement>([](CRichLineElement& t) { return Number(t.GetLineSpacing()); })},
      {L"LineChangeIndent",
       ThroughText<Edit, CRichLineElement>([](CRichLineElement& t) { return Number(t.GetIndent()); })},

      {L"InputMaxCharacters", Through<Edit2>([](Edit2& c) { return Number(c.GetMaxCharacters()); })},
      {L"MaxLineCount", Through<Edit2>([](Edit2& c) { return Number(c.GetMaxLineCount()); })},
      {L"CaretColor", Through<Edit2>([](Edit2& c) { return Number(c.GetCaretColor()); })},
      {L"CaretSelColor", Through<Edit2>([](Edit2& c) { return Number(c.GetCaretSelColor()); })},
      {L"CaretWidth", Through<Edit2>([](Edit2& c) { return Number(c.GetCaretWidth()); })},
      {L"CaretBlinkTime", Through<Edit2>([](Edit2& c) { return Number(c.GetCaretBlinkTime()); })},
      {L"SelectHyperLinkColor", Through<Edit2>([](Edit2& c) { return Number(c.GetSelectLinkColor()); })},
      {L"SelectTextColor", Through<Edit2>([](Edit2& c) { return Number(c.GetSelectTextColor()); })},
      {L"SelectTextBGColor", Through<Edit2>([](Edit2& c) { return Number(c.GetSelectBgColor()); })},
      {L"HyperLinkColor", Through<Edit2>([](Edit2& c) { return Number(c.GetLinkColor()); })},
      {L"HyperLinkHoverColor", Through<Edit2>([](Edit2& c) { return Number(c.GetLinkHoverColor()); })},
      {L"HyperLinkEditable", Through<Edit2>([](Edit2& c) { return Flag(c.AreLinksEditable()); })},
      {L"TextColor", Through<Edit2>([](Edit2& c) { return Number(c.GetTextColor()); })},
      {L"DefaultRowHeight", Through<Edit2>([](Edit2& c) { return Number(c.GetDefaultRowHeight()); })},
      {L"DefaultElemVAlign", Through<Edit2>([](Edit2& c) { return Number(c.GetDefaultVAlign()); })},
      {L"EditMargin", Through<Edit2>([](Edit2& c) { return EdgesText(c.GetMargins()); })},
      {L"UseTextCaption", Through<Edit2>([](Edit2& c) { return Flag(c.IsUsingTextCaption()); })},
      {L"MultiLine", Through<Edit2>([](Edit2& c) { return Flag(c.IsMultiLine()); })},
      {L"AutoBottom", Through<Edit2>([](Edit2& c) { return Flag(c.IsAutoBottom()); })},

      {L"MinWidth", Through<Box>([](Box& c) { return Number(c.GetMinimumSize().cx); })},
      {L"MinHeight", Through<Box>([](Box& c) { return Number(c.GetMinimumSize().cy); })},
      {L"MaxWidth", Through<Box>([](Box& c) { return Number(c.GetMaxWidth()); })},
      {L"SelectEnable", Through<Box>([](Box& c) { return Flag(c.GetSelectEnable()); })},
      {L"UseTextCaption", Through<Box>([](Box& c) { return Flag(c.GetUseTextCaption()); })},
      {L"ElemAlign", Through<Box>([](Box& c) { return Number(c.GetElemAlign()); })},
      {L"DefaultElemVAlign", Through<Box>([](Box& c) { return Number(c.GetElemVAlign()); })},
      {L"HyperLinkColor", Through<Box>([](Box& c) { return Number(c.GetLinkColor()); })},
      {L"HyperLinkHoverColor", Through<Box>([](Box& c) { return Number(c.GetLinkHoverColor()); })},
      {L"TextColor", Through<Box>([](Box& c) { return Number(c.GetTextColor()); })},
      {L"AutoScrollToBottom", Through<Box>([](Box& c) { return Flag(c.GetAutoScrollToBottom()); })},
      {L"BottomFirst", Through<Box>([](Box& c) { return Flag(c.GetBottomFirst()); })},
      {L"ContentFade", Through<Box>([](Box& c) { return Flag(c.GetContentFade()); })},
      {L"AutoSize", Through<Box>([](Box& c) { return Flag(c.GetAutoSize()); })},
      {L"Margin", Through<Box>([](Box& c) { return EdgesText(c.GetMargins()); })},
      {L"MaxLineCount",
       ThroughText<Box, CRichLayoutElement>([](CRichLayoutElement& t) { return Number(t.GetMaxLineCount()); })},
      {L"DefaultRowHeight",
       ThroughText<Box, CRichLayoutElement>([](CRichLayoutElement& t) { return Number(t.GetDefaultRowHeight()); })},
      {L"ContentShowTime",
       ThroughText<Box, CRichLayoutElement>([](CRichLayoutElement& t) { return Number(t.GetShowTime()); })},
      {L"ContentFadeTime",
       ThroughText<Box, CRichLayoutElement>([](CRichLayoutElement& t) { return Number(t.GetFadeTime()); })},
  };
  // One call hands over all three groups. The order of the groups carries no meaning in the rows
  // themselves, since a repeated name such as UseTextCaption is told apart by the core type its
  // reader goes through.
  AddAll(readers, rows);
}

}  // namespace OrvicTest::Defaults
