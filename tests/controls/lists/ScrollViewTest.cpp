// The scroll view (821) as a restored layout makes it: a view framing a container content with
// its two scroll bars, their ranges, places and visibility, the client rectangle left to the
// content, bar movements and the wheel turned into content offsets, and the view's events.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "host/imaging/ImageFixtures.h"
#include "controls/lists/scroll_view/CTScrollViewCore.h"
#include "controls/lists/scroll_view/CTScrollViewCtrl.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IScrollBar.h"
#include "orvic/IScrollView.h"
#include "orvic/IUILib.h"
#include "runtime/memory/CPropertySet.h"
#include "platform/User.h"
#include "support/RecordingScriptHost.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Renders a rectangle as "left,top,right,bottom", so one string comparison covers all four edges
// and a failure prints the whole rectangle.
std::string ScrollViewRectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Each test restores a layout with Restore and then works on the live controls. View, Core, RectOf
// and Info read the state back, and Calls reads what the view's script handlers received. View,
// Core and ContentRect look the control up by name on every call, so after a second Restore in the
// same test they are simply called again instead of keeping an old pointer.
class ScrollViewTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    // The recording host is shared between tests, so calls left by an earlier test would otherwise
    // be counted here.
    DefaultRecordingScriptHost().ClearRecords();
    // Maps the type names in a layout to class ids. No layout below names a ScrollBar: the bars
    // come with the view.
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='ScrollView' ID='821'/>"
                  "<UIClass Name='ScrollBar' ID='364'/></UIComponentID>");
    m_lib = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(m_lib, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp has failed, and then there is no library to
    // release.
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    // Cleared after the release, so calls recorded while the tree goes away do not reach the next
    // test.
    DefaultRecordingScriptHost().ClearRecords();
    ControlLayoutTest::TearDown();
  }

  // A page (a window at (100, 80)) holding a 200 x 200 view at (10, 10) whose content is a
  // container of the given size; view adds properties to the view.
  bool Restore(int contentWidth, int contentHeight, const std::string& view = "", const std::string& extra = "",
               const std::string& inContent = "") {
    // The view argument lands at the end of the view's properties, inContent among the content's
    // children, and extra beside the view as a further child of the page. The On... properties
    // name the script functions that the tests later pass to Calls. The view's origin on the
    // screen is (100 + 10, 80 + 10) = (110, 90), which the injected mouse points build on.
    const std::string layout = R"xml(<OrvicUILayout Version="1">
  <UIObject Type="Container" Name="Page" ScriptFile="page.lua">
    <Properties>
      <Property Name="CreateType" Value="win"/>
      <Property Name="XOffset" Value="100"/>
      <Property Name="YOffset" Value="80"/>
      <Property Name="Width" Value="300"/>
      <Property Name="Height" Value="300"/>
      <Property Name="Background" Value="COLOR:RGB:255,255,255;"/>
    </Properties>
    <Children>
      <UIObject Type="ScrollView" Name="View">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="200"/>
          <Property Name="OnSBThumbPosChange" Value="View_OnPos"/>
          <Property Name="OnSVClientChange" Value="View_OnClient"/>
          <Property Name="OnSVScrollBarDisappear" Value="View_OnHidden"/>
          <Property Name="OnSVScrollBarDisplay" Value="View_OnShown"/>
          <Property Name="OnSVGetScrollStep" Value="View_OnStep"/>
)xml" + view + R"xml(        </Properties>
        <Children>
          <UIObject Type="Container" Name="Content">
            <Properties>
              <Property Name="Width" Value=")xml" +
                               std::to_string(contentWidth) + R"xml("/>
              <Property Name="Height" Value=")xml" +
                               std::to_string(contentHeight) + R"xml("/>
              <Property Name="Background" Value="COLOR:RGB:0,160,0;"/>
            </Properties>
            <Children>
)xml" + inContent + R"xml(            </Children>
          </UIObject>
        </Children>
      </UIObject>
)xml" + extra + R"xml(    </Children>
  </UIObject>
</OrvicUILayout>)xml";
    // Every call overwrites the same file, so a test can restore several variants one after
    // another.
    WriteHostFile("config/layout/scrollview.xml", layout);
    return m_lib->RestoreFromFile(L"scrollview.xml", 0) == TRUE;
  }
  // A view property line.
  static std::string Prop(const char* name, const char* value) {
    // The value goes into the XML unescaped, so it must not contain a quote, an ampersand or an
    // opening angle bracket.
    return std::string("          <Property Name=\"") + name + "\" Value=\"" + value + "\"/>\n";
  }
  IScrollView* View(const wchar_t* name = L"View") {
    // The cast gives null for a null pointer as well as for a control that is not a scroll view.
    return dynamic_cast<IScrollView*>(m_lib->GetControl(m_lib->FindControlByName(name, 0)));
  }
  CTScrollViewCore* Core(const wchar_t* name = L"View") {
    // Goes from the interface to the concrete control, because the tests read axis offsets,
    // lengths and steps from its core.
    auto* control = dynamic_cast<CTScrollViewCtrl*>(View(name));
    return control != nullptr ? control->Core() : nullptr;
  }
  SCROLLINFO Info(IControl* bar) {
    // Stays all zero when the bar is null or no scroll bar, so an expected zero does not prove
    // that a bar exists.
    SCROLLINFO info{};
    if (auto* scroll = dynamic_cast<IScrollBar*>(bar)) scroll->GetScrollInfo(&info);
    return info;
  }
  RECT RectOf(IControl* control) {
    // The -1 edges tell a missing control from one with an empty rectangle at the origin. With 0
    // as the second argument, the tests get places relative to the parent: the vertical bar starts
    // at x 185 of the view, not of the page.
    RECT rect{-1, -1, -1, -1};
    if (control != nullptr) control->GetRect(&rect, 0);
    return rect;
  }
  RECT ContentRect() { return RectOf(m_lib->GetControl(m_lib->FindControlByName(L"Content", 0))); }
  // One inner list per recorded call, holding the arguments from the third on as integers. The two
  // leading arguments are dropped; the second is the id of the reporting control, which
  // EachViewReportsItsOwnClientSize reads from the raw record.
  std::vector<std::vector<std::int64_t>> Calls(const std::string& function) {
    std::vector<std::vector<std::int64_t>> calls;
    for (const auto& call : DefaultRecordingScriptHost().GetCallsTo(function)) {
      std::vector<std::int64_t> values;
      for (std::size_t i = 2; i < call.args.size(); ++i) values.push_back(call.args[i].integer);
      calls.push_back(values);
    }
    return calls;
  }

  // Set in SetUp and released in TearDown; the lookups use it without a null check.
  Orvic::IUILib* m_lib = nullptr;
};

TEST_F(ScrollViewTest, ALargeContentGetsBothBarsWithItsRangesAndTheRestOfTheView) {
  ASSERT_TRUE(Restore(1000, 300));
  CTScrollViewCore* core = Core();
  ASSERT_NE(core, nullptr);
  EXPECT_NE(core->GetContentId(), 0) << "the content was attached at the restore's end";
  IControl* h = View()->GetHScrollBar();
  IControl* v = View()->GetVScrollBar();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(h->IsVisible(), 1);
  EXPECT_EQ(v->IsVisible(), 1);
  RECT client{};
  View()->GetViewRect(&client);
  EXPECT_EQ(ScrollViewRectText(client), "0,0,185,185") << "both bars take 15 pixels";
  // Each bar ends where the client ends, so neither covers the 15 x 15 corner at the bottom right.
  EXPECT_EQ(ScrollViewRectText(RectOf(v)), "185,0,200,185");
  EXPECT_EQ(ScrollViewRectText(RectOf(h)), "0,185,185,200");
  // Each bar: maximum (content - view) / 12 rounded up, page view / 12. The view lengths are
  // those of the first client update, before the content reported its size (the whole view).
  EXPECT_EQ(core->HAxis().viewLength, 200);
  // Across, 800 / 12 is not whole, so 811 / 12 gives 67 positions; down, 111 / 12 gives 9. The
  // page is 200 / 12 = 16, rounded down.
  EXPECT_EQ(Info(h).nMax, (1000 - 200 + 11) / 12);
  EXPECT_EQ(Info(h).nPage, 200u / 12);
  EXPECT_EQ(Info(v).nMax, (300 - 200 + 11) / 12);
  // Only the last report is compared, so earlier ones with another size are allowed.
  EXPECT_EQ(Calls("View_OnClient").back(), (std::vector<std::int64_t>{185, 185}));
}

TEST_F(ScrollViewTest, ContentThatFitsHidesTheBarsUnlessTheyAlwaysExistOrKeepTheirSpace) {
  struct Case {
    const char* name;
    std::string view;
    int shown;
    const char* client;
  };
  // In every row the 100 x 100 content fits the 200 x 200 view. The last row separates visibility
  // from space: the bars are hidden, yet the client still loses 15 pixels on both sides.
  const Case cases[] = {
      {"fits", "", 0, "0,0,200,200"},
      {"always", Prop("ScrollBarAlwaysExist", "true"), 1, "0,0,185,185"},
      {"space kept", Prop("Content2Max", "false"), 0, "0,0,185,185"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Restore(100, 100, c.view));
    EXPECT_EQ(View()->GetVScrollBar()->IsVisible(), c.shown);
    EXPECT_EQ(View()->GetHScrollBar()->IsVisible(), c.shown);
    RECT client{};
    View()->GetViewRect(&client);
    EXPECT_EQ(ScrollViewRectText(client), c.client);
  }
}

TEST_F(ScrollViewTest, DockingAndAnExplicitBarRectanglePlaceTheBars) {
  ASSERT_TRUE(Restore(1000, 1000, Prop("HScrollDocked", "top")));
  RECT client{};
  View()->GetViewRect(&client);
  EXPECT_EQ(ScrollViewRectText(client), "0,15,185,200") << "the client starts below the top bar";
  EXPECT_EQ(ScrollViewRectText(RectOf(View()->GetHScrollBar())), "0,0,185,15");
  EXPECT_EQ(ScrollViewRectText(RectOf(View()->GetVScrollBar())), "185,15,200,200") << "below the top bar too";

  // The explicit rectangle replaces the docked place, and the thickness follows its width, 20 - 0
  // = 20, instead of the usual 15.
  ASSERT_TRUE(Restore(100, 1000, Prop("VScrollBarRect", "0,0,20,100") + Prop("ScrollBarAutoSize", "false")));
  EXPECT_EQ(ScrollViewRectText(RectOf(View()->GetVScrollBar())), "0,0,20,100");
  EXPECT_EQ(Core()->VAxis().thickness, 20);
}

TEST_F(ScrollViewTest, MovingTheVerticalBarScrollsTheContentAndReportsMaximumBeforePosition) {
  ASSERT_TRUE(Restore(150, 1000));
  // The range is 811 / 12 = 67 positions, so 5 is well inside it and nothing is cut off.
  ASSERT_EQ(View()->VScrollBy(5), 1);
  EXPECT_EQ(Core()->VAxis().offset, 60) << "5 positions of 12";
  EXPECT_EQ(ContentRect().top, -60) << "the content moved up";
  const auto calls = Calls("View_OnPos");
  // A fatal check, because the lines below index into the first call.
  ASSERT_EQ(calls.size(), 1u);
  const SCROLLINFO info = Info(View()->GetVScrollBar());
  EXPECT_EQ(calls[0][0], 0) << "vertical";
  // The values after the control's id include the direction at 0, the bar's maximum at 2 and the
  // new position at 3.
  EXPECT_EQ(calls[0][2], info.nMax);
  EXPECT_EQ(calls[0][3], 5);
  // The view's own updates of its bars are not taken as movements.
  View()->Scroll(0, 24);
  EXPECT_EQ(Calls("View_OnPos").size(), 1u);
  EXPECT_EQ(Core()->VAxis().offset, 84);
  EXPECT_EQ(ContentRect().top, -60) << "Scroll does not tell the content";
  // 84 - 100 = -16 is refused as a whole; the offset is not cut to 0.
  View()->Scroll(0, -100);
  EXPECT_EQ(Core()->VAxis().offset, 84) << "a sum below 0 is not taken";
}

TEST_F(ScrollViewTest, TheOwnOperationsReachTheBarsAndAnswerZeroWithoutThem) {
  ASSERT_TRUE(Restore(150, 1000));
  EXPECT_EQ(View()->VScrollToEnd(), 1);
  EXPECT_EQ(Info(View()->GetVScrollBar()).nPos, Info(View()->GetVScrollBar()).nMax);
  EXPECT_EQ(View()->VScrollToStart(), 1);
  // The return to the start has to reach the content too, not just the bar.
  EXPECT_EQ(ContentRect().top, 0);

  // Without bars the getters give null, the scroll operations answer 0, and the client is the
  // whole view although the content is 1000 high.
  ASSERT_TRUE(Restore(150, 1000, Prop("HasHScroll", "false") + Prop("HasVScroll", "false")));
  EXPECT_EQ(View()->GetHScrollBar(), nullptr);
  EXPECT_EQ(View()->GetVScrollBar(), nullptr);
  EXPECT_EQ(View()->HScrollBy(3), 0);
  EXPECT_EQ(View()->VScrollToEnd(), 0);
  RECT client{};
  View()->GetViewRect(&client);
  EXPECT_EQ(ScrollViewRectText(client), "0,0,200,200");
}

TEST_F(ScrollViewTest, AContentThatShrinksHidesItsBarOnceAndGoesBackToTheStart) {
  ASSERT_TRUE(Restore(150, 1000));
  ASSERT_EQ(View()->VScrollBy(5), 1);
  ASSERT_EQ(ContentRect().top, -60);
  // Drops what the restore and the scroll recorded, so the count below covers only the shrinking.
  DefaultRecordingScriptHost().ClearRecords();
  // The content reports a height that fits.
  IControl* content = m_lib->GetControl(Core()->GetContentId());
  // The top stays at the scrolled place, -60, and the height becomes 40 - (-60) = 100, which fits
  // the 200 high view.
  const RECT small{0, -60, 150, 40};
  content->SetRect(&small);
  EXPECT_EQ(View()->GetVScrollBar()->IsVisible(), 0);
  EXPECT_EQ(Calls("View_OnHidden"), (std::vector<std::vector<std::int64_t>>{{0}})) << "once, vertical";
  EXPECT_EQ(ContentRect().top, 0) << "the content is back at its start";
  // After the shrink the content's place and the axis offset differ, so one cannot be derived from
  // the other.
  EXPECT_EQ(Core()->VAxis().offset, 60) << "the axis keeps its own offset";
}

TEST_F(ScrollViewTest, EachViewReportsItsOwnClientSize) {
  // Two views of the same size: each reports its client once.
  const std::string second = R"xml(      <UIObject Type="ScrollView" Name="Other">
        <Properties>
          <Property Name="XOffset" Value="10"/>
          <Property Name="YOffset" Value="10"/>
          <Property Name="Width" Value="200"/>
          <Property Name="Height" Value="200"/>
          <Property Name="OnSVClientChange" Value="View_OnClient"/>
        </Properties>
      </UIObject>
)xml";
  // The second view goes in as the page's further child. Both views name the same script function,
  // so their reports arrive in one list.
  ASSERT_TRUE(Restore(100, 100, "", second));
  const auto calls = DefaultRecordingScriptHost().GetCallsTo("View_OnClient");
  std::vector<std::int64_t> ids;
  // The sender's id is what separates the two views here, and Calls would drop it.
  for (const auto& call : calls) ids.push_back(call.args[1].integer);
  const int view = m_lib->FindControlByName(L"View", 0);
  const int other = m_lib->FindControlByName(L"Other", 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), view), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), other), 1) << "not suppressed by the first view's report";
}

TEST_F(ScrollViewTest, StepsComeFromPropertiesAndTheStepQueryAndAStepBelowOneIsIgnored) {
  ASSERT_TRUE(Restore(150, 1000, Prop("VScrollStep", "20")));
  EXPECT_EQ(Core()->GetVScrollStep(), 20);
  EXPECT_TRUE(Calls("View_OnStep").empty()) << "the layout's step came before the view had an id";
  CPropertySetHolder set;
  set->SetInt(kPropVScrollStep, 30);
  View()->SetProperty(set.Get());
  EXPECT_EQ(Calls("View_OnStep"), (std::vector<std::vector<std::int64_t>>{{30}})) << "a created view reports the step";
  // 829 / 30 = 27 positions, fewer than the 819 / 20 = 40 that the layout's step would give.
  EXPECT_EQ(Info(View()->GetVScrollBar()).nMax, (1000 - 200 + 29) / 30) << "and gives the bar its new range";
  // Starts at 0, so the 30 below can only come from the view writing through the pointer passed in
  // the message.
  int step = 0;
  LRESULT result = 0;
  View()->SendMessage(kScrollViewStepQuery, reinterpret_cast<WPARAM>(&step), 0, &result);
  EXPECT_EQ(step, 30);
  ASSERT_TRUE(Restore(150, 1000, Prop("VScrollStep", "0")));
  // The refused 0 leaves the step at 12, the value the other tests count with.
  EXPECT_EQ(Core()->GetVScrollStep(), 12) << "0 would divide by zero later";
}

TEST_F(ScrollViewTest, TheWheelMovesTheVerticalBarAndTheContent) {
  ASSERT_TRUE(Restore(150, 1000));
  LRESULT result = 0;
  // One notch towards the user.
  const WPARAM notch = static_cast<WPARAM>(static_cast<unsigned>(-120 & 0xFFFF) << 16);
  View()->SendMessage(plat::WM_MOUSEWHEEL, notch, 0, &result);
  EXPECT_EQ(Info(View()->GetVScrollBar()).nPos, 3);
  EXPECT_EQ(ContentRect().top, -36) << "3 positions of 12";
}

// A wheel over the vertical bar moves that bar once: the bar takes it itself, and the view does
// not pass the wheel a control inside the bar reported back to that bar.
TEST_F(ScrollViewTest, AWheelOverABarMovesItOnce) {
  ASSERT_TRUE(Restore(150, 1000));
  // The page's window at (100, 80), the view at (10, 10), its vertical bar at x 185..200.
  const POINT overBar{100 + 10 + 192, 80 + 10 + 100};
  plat::headless::InjectMouseMove(overBar);
  // Each injected event is worked off before the next one, so the wheel arrives with the mouse
  // already over the bar.
  m_driver.pump_until_idle();
  plat::headless::InjectMouseWheel(-120, overBar);
  m_driver.pump_until_idle();
  // Handling the notch twice would give position 6 and a content top of -72.
  EXPECT_EQ(Info(View()->GetVScrollBar()).nPos, 3);
  EXPECT_EQ(ContentRect().top, -36);
}

// A content that grows past the view brings its bar back and says so once.
TEST_F(ScrollViewTest, AContentThatGrowsShowsItsBarOnce) {
  ASSERT_TRUE(Restore(150, 100));
  ASSERT_EQ(View()->GetVScrollBar()->IsVisible(), 0);
  // Needed for the last check: a bar hidden during the restore must not count as hidden by the
  // growth.
  DefaultRecordingScriptHost().ClearRecords();
  IControl* content = m_lib->GetControl(Core()->GetContentId());
  // Only the height passes the view; 150 still fits beside a 15 pixel bar, so the horizontal bar
  // stays out of the reports.
  const RECT tall{0, 0, 150, 600};
  content->SetRect(&tall);
  EXPECT_EQ(View()->GetVScrollBar()->IsVisible(), 1);
  EXPECT_EQ(Calls("View_OnShown"), (std::vector<std::vector<std::int64_t>>{{0}})) << "once, vertical";
  EXPECT_TRUE(Calls("View_OnHidden").empty());
}

// End to end: the view painted headless shows only its vertical bar (the thumb's picture at the
// right edge) beside the content; a wheel notch injected over the content moves bar and
// content 36 pixels in the next frame, and the view reports the bar's movement to its script.
TEST_F(ScrollViewTest, AWheelNotchOverTheContentScrollsWhatTheWindowShows) {
  // Comes before Restore, so the bar pictures of the layout are read by the real modules.
  UseRealImageModules();
  // The bar's part pictures: 15 x 15 buttons and pieces, one colour per part.
  const struct {
    const char* name;
    // Colours for the PNG writer have alpha in the lowest byte, while the frame's pixels have it
    // in the highest: the thumb is 0x0000C8FF here and 0xFF0000C8 in kThumb.
    std::uint32_t rgba;
  } parts[] = {{"PreButton_Normal", 0xC80000FFu},       {"NextButton_Normal", 0xC80000FFu},
               {"SlippedChannel_Normal_First", 0x808080FFu}, {"SlippedChannel_Normal_Center", 0x808080FFu},
               {"SlippedChannel_Normal_Last", 0x808080FFu},  {"UnslippedChannel_Normal_First", 0x808080FFu},
               {"UnslippedChannel_Normal_Center", 0x808080FFu}, {"UnslippedChannel_Normal_Last", 0x808080FFu},
               {"Thumb_Normal_First", 0x0000C8FFu},          {"Thumb_Normal_Center", 0x0000C8FFu},
               {"Thumb_Normal_Last", 0x0000C8FFu}};
  for (const auto& part : parts) WritePngFile((std::string(part.name) + ".png").c_str(), FilledPixels(15, 15, part.rgba));
  // Joining an empty name leaves a separator at the end of the folder path.
  const std::string folder = (m_dir / "").string();
  // A red stripe 10 pixels high at y 100 of the content.
  const std::string stripe = R"xml(              <UIObject Type="Container" Name="Stripe">
                <Properties>
                  <Property Name="YOffset" Value="100"/>
                  <Property Name="Width" Value="150"/>
                  <Property Name="Height" Value="10"/>
                  <Property Name="Background" Value="COLOR:RGB:200,0,0;"/>
                </Properties>
              </UIObject>
)xml";
  ASSERT_TRUE(Restore(150, 1000, Prop("VScrollImagePath", folder.c_str()) + Prop("ScrollBarImagePostfixName", "png"), "",
                      stripe));
  EXPECT_EQ(View()->GetHScrollBar()->IsVisible(), 0) << "150 wide fits";
  HWND page = m_lib->GetControl(m_lib->FindControlByName(L"Page", 0))->GetHostWindow();
  auto* window = reinterpret_cast<Orvic::WinControl*>(plat::GetWindowLongPtrW(page, plat::GWLP_USERDATA));
  auto frame = PresentPlain(window);
  ASSERT_TRUE(frame.has_value());
  // The view lies at (10, 10) in the page: its right edge at x 209, the stripe at y 110.
  constexpr std::uint32_t kRed = 0xFFC80000u;
  constexpr std::uint32_t kThumb = 0xFF0000C8u;
  // The stripe covers y 110 to 119 of the page before the scroll, so this samples its first row.
  EXPECT_EQ(Pixel(*frame, 60, 110), kRed);
  EXPECT_EQ(Pixel(*frame, 202, 40), kThumb) << "the thumb near the top of the bar";

  DefaultRecordingScriptHost().ClearRecords();
  // Point (60, 50) of the view: over the content, away from the bar and above the stripe.
  const POINT over{100 + 10 + 60, 80 + 10 + 50};
  plat::headless::InjectMouseMove(over);
  m_driver.pump_until_idle();
  plat::headless::InjectMouseWheel(-120, over);
  m_driver.pump_until_idle();
  frame = SettledPlain(window);
  ASSERT_TRUE(frame.has_value());
  // One notch is 3 positions of 12 pixels, so the stripe now covers y 74 to 83 and row 110 no
  // longer shows it.
  EXPECT_EQ(Pixel(*frame, 60, 110 - 36), kRed) << "the stripe moved 36 pixels up";
  EXPECT_NE(Pixel(*frame, 60, 110), kRed);
  EXPECT_EQ(Calls("View_OnPos").size(), 1u) << "the view reported the bar's movement";
}

}  // namespace
}  // namespace OrvicTest
