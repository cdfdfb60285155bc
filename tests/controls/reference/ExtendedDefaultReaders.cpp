// Readers of the extended controls' defaults: the icon box and its grid, the marquee, the web
// browser host and the second-generation button, through their cores.
#include "DefaultReaders.h"
#include "controls/extended/gen2/CTButton2Ctrl.h"
#include "controls/extended/icon_box/CTIconBoxCore.h"
#include "controls/extended/icon_box/CTIconBoxGridCore.h"
#include "controls/extended/marquee/CTMarqueeCore.h"
#include "controls/extended/web_browser/CTWebBrowserCore.h"

namespace OrvicTest::Defaults {

// IconOpti is entered twice, for the box and for the grid. Readers is a multimap and keeps both,
// and Through answers nothing when neither the core nor the control has the class asked for.
void AddExtendedReaders(Readers& readers) {
  using namespace Orvic;
  using Box = CTIconBoxCore;
  using Grid = CTIconBoxGridCore;
  using Browser = CTWebBrowserCore;
  const std::pair<const wchar_t*, Reader> rows[] = {
      {L"TopscriptAlign", Through<Box>([](Box& c) { return Number(c.GetTopscriptAlign()); })},
      {L"SubscriptAlign", Through<Box>([](Box& c) { return Number(c.GetSubscriptAlign()); })},
      {L"IconOpti", Through<Box>([](Box& c) { return Flag(c.IsOptiMode()); })},

      {L"MaxHeight", Through<Grid>([](Grid& c) { return Number(c.GetMaxHeight()); })},
      {L"IconboxCount", Through<Grid>([](Grid& c) { return Number(c.GetCellCount()); })},
      {L"IconOpti", Through<Grid>([](Grid& c) { return Flag(c.GetOptiMode()); })},
      {L"Margins", Through<Grid>([](Grid& c) {
         // The getter fills the array in place, and the four numbers become one text in the same
         // order: 1, 2, 3, 4 gives "1,2,3,4". It starts at zero so that no element is read unset.
         int margins[4] = {};
         c.GetMargins(margins);
         return EdgesText(margins[0], margins[1], margins[2], margins[3]);
       })},

      {L"PauseWhenHover", Through<CTMarqueeCore>([](CTMarqueeCore& c) { return Flag(c.GetPauseWhenHover()); })},

      {L"URL", Through<Browser>([](Browser& c) { return TextOf(c.GetURL()); })},
      {L"HaveMenu", Through<Browser>([](Browser& c) { return Flag(c.GetHaveMenu()); })},
      {L"HaveScrollBar", Through<Browser>([](Browser& c) { return Flag(c.GetHaveScrollBar()); })},

      {L"Checked", Through<CTButton2Ctrl>([](CTButton2Ctrl& c) { return Flag(c.IsChecked()); })},
  };
  // The names are turned into strings and the readers copied on the way in, so the local table may
  // end with this function.
  AddAll(readers, rows);
}

}  // namespace OrvicTest::Defaults
