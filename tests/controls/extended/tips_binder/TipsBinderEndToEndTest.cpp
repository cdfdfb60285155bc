// The tips binder through the UI library: a page with a host button near its right edge, two
// tooltips and the binder is restored from a layout; showing the host lays the tips out to its
// left and moves the host to the edge, hiding it hides them.
#include <gtest/gtest.h>

#include <string>

#include "ControlLayoutFixture.h"
#include "StandInTooltip.h"
#include "controls/extended/tips_binder/CTTipsBinderCtrl.h"
#include "support/RectCompare.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Builds one child element for the layout text. The four geometry values become properties in a
// fixed order, and the extra text is inserted as raw markup after them. Nothing is escaped, so
// names must be plain text and the extra argument must consist of complete Property elements.
std::string TipsPagePlaced(const char* type, const char* name, int x, int y, int w, int h, const std::string& more = {}) {
  return std::string("<UIObject Type=\"") + type + "\" Name=\"" + name + "\"><Properties>" +
         "<Property Name=\"XOffset\" Value=\"" + std::to_string(x) + "\"/><Property Name=\"YOffset\" Value=\"" +
         std::to_string(y) + "\"/><Property Name=\"Width\" Value=\"" + std::to_string(w) +
         "\"/><Property Name=\"Height\" Value=\"" + std::to_string(h) + "\"/>" + more + "</Properties></UIObject>";
}

class TipsBinderEndToEndTest : public LibraryLayoutTest {
 protected:
  // Prepares everything the restore needs before the library exists: the tooltip route, the file
  // mapping type names to ids, and the layout itself. A type used in the layout needs its entry in
  // that map, so a new control kind here means extending both texts.
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    m_extraRoute = &RouteTooltipToStandIn;
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "<UIClass Name='Tooltip' ID='415'/><UIClass Name='TipsBinder' ID='1364'/></UIComponentID>");
    // The host and both tips start invisible, so that the later Show(1) is a real change from
    // hidden to shown and tips seen afterwards were shown by the binder.
    const std::string hidden = "<Property Name=\"Visible\" Value=\"false\"/>";
    WriteHostFile("config/layout/tips.xml",
                  "<OrvicUILayout Version=\"1\"><UIObject Type=\"Container\" Name=\"Page\"><Properties>"
                  "<Property Name=\"CreateType\" Value=\"win\"/>"
                  "<Property Name=\"XOffset\" Value=\"50\"/><Property Name=\"YOffset\" Value=\"300\"/>"
                  "<Property Name=\"Width\" Value=\"400\"/><Property Name=\"Height\" Value=\"100\"/>"
                  "</Properties><Children>" +
                      TipsPagePlaced("TipsBinder", "Binder", 0, 0, 10, 10,
                             "<Property Name=\"HostTipName\" Value=\"Host\"/>"
                             "<Property Name=\"BindTipsList\" Value=\"TipA,TipB\"/>") +
                      TipsPagePlaced("Button", "Host", 330, 40, 40, 20,
                             hidden + "<Property Name=\"Background\" Value=\"COLOR:RGB:200,0,0;\"/>") +
                      TipsPagePlaced("Tooltip", "TipA", 0, 0, 60, 20, hidden) + TipsPagePlaced("Tooltip", "TipB", 0, 0, 50, 30, hidden) +
                      "</Children></UIObject></OrvicUILayout>");
    // A fatal assertion inside a helper returns from that helper alone. The wrapper carries the
    // failure up, so SetUp stops here too.
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
  // Reads the rectangle in the page's own frame. The page stands at (50, 300), yet the host placed
  // at (330, 40) is expected with a top of 40, so the page offset is not included.
  RECT InPage(const wchar_t* name) {
    RECT rect{};
    m_lib->GetControl(Find(name))->GetRect(&rect, 0);
    return rect;
  }
};

TEST_F(TipsBinderEndToEndTest, ShowingTheRestoredHostPlacesItsTips) {
  ASSERT_EQ(m_lib->RestoreFromFile(L"tips.xml", 0), TRUE);
  auto* binder = dynamic_cast<CTTipsBinderCtrl*>(m_lib->GetControl(Find(L"Binder")));
  ASSERT_NE(binder, nullptr);
  EXPECT_EQ(binder->GetHostId(), Find(L"Host"));
  // The ids follow the order of the names in BindTipsList, and that order decides which tip stands
  // next to the host.
  EXPECT_EQ(binder->GetTipIds(), (std::vector<int>{Find(L"TipA"), Find(L"TipB")}));
  EXPECT_EQ(binder->IsWaitingForRestore(), 0);

  IControl* host = m_lib->GetControl(Find(L"Host"));
  host->Show(1);
  // The host is 40 wide, so moving its right edge from 370 to the page width of 400 puts its left
  // edge at 360. Its top and size stay as they were.
  EXPECT_EQ(InPage(L"Host"), (RECT{360, 40, 400, 60})) << "room up to the page's edge";
  // The row grows leftwards from the moved host with 4 pixels between neighbours: TipA starts at
  // 360 - 4 - 60 = 296 and TipB at 296 - 4 - 50 = 242. Tops are aligned at 40, so the taller TipB
  // ends at 70 while TipA ends at 60.
  EXPECT_EQ(InPage(L"TipA"), (RECT{296, 40, 356, 60}));
  EXPECT_EQ(InPage(L"TipB"), (RECT{242, 40, 292, 70}));
  for (const wchar_t* tip : {L"TipA", L"TipB"}) EXPECT_NE(m_lib->GetControl(Find(tip))->IsVisible(), 0);

  host->Show(0);
  for (const wchar_t* tip : {L"TipA", L"TipB"}) EXPECT_EQ(m_lib->GetControl(Find(tip))->IsVisible(), 0);
}

}  // namespace
}  // namespace OrvicTest
