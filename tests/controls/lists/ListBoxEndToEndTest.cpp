// A list box made from layout texts and painted headless: its rows' text, the scroll bar at its
// right edge, a click through the window that selects a row under the blue highlight, and a
// wheel notch that scrolls the fourth row into view; plus the windowed twin in its popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListBoxFixture.h"
#include "host/imaging/ImageFixtures.h"
#include "platform/User.h"

namespace OrvicTest {
namespace {

constexpr std::uint32_t kEndToEndWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kEndToEndBlue = 0xFF0000FFu;
// The scroll bar's pictures (RGBA) and how the window shows them (0xAARRGGBB).
constexpr std::uint32_t kEndToEndBarRgba = 0x808080FFu;
constexpr std::uint32_t kEndToEndBarShown = 0xFF808080u;

bool ListBoxDark(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80;
}

class ListBoxEndToEndTest : public ListBoxTest {
 protected:
  // The scroll bar's part pictures, one grey for every part, in the test's folder.
  std::wstring WriteBarImages() {
    const RgbaPixels grey = FilledPixels(15, 15, kEndToEndBarRgba);
    std::wstring path;
    for (const char* name : {"PreButton_Normal.png", "NextButton_Normal.png"}) path = WritePngFile(name, grey);
    for (const std::string part : {"SlippedChannel", "UnslippedChannel", "Thumb"}) {
      for (const std::string piece : {"First", "Center", "Last"})
        WritePngFile((part + "_Normal_" + piece + ".png").c_str(), grey);
    }
    return path.substr(0, path.find_last_of(L'/') + 1);
  }
  // Whether some text pixel lies in the row's band of the list box (window coordinates).
  static bool RowHasText(const plat::headless::LayeredCapture& capture, int top) {
    const RECT box = BoxOf(capture, RECT{0, top, 100, top + 20}, ListBoxDark);
    return box.right >= box.left;
  }
};

TEST_F(ListBoxEndToEndTest, ALayoutListPaintsSelectsByClickAndScrollsByTheWheel) {
  UseRealImageModules();
  const std::wstring images = WriteBarImages();
  ASSERT_NE(MakeList({{L"ItemHeight", L"20"},
                      {L"Content", L"One|Two|Three|Four|Five"},
                      {L"SelectBackground", L"COLOR:RGB:0,0,255;"},
                      {L"ScrollBarImagePath", images.c_str()},
                      {L"ScrollBarImagePostfixName", L"png"},
                      {L"OnLBoxSelectItem", L"Select"}}),
            0);
  ASSERT_EQ(List()->GetCount(), 5);
  auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  for (const int top : {0, 20, 40}) EXPECT_TRUE(RowHasText(*capture, top)) << top;
  EXPECT_EQ(Pixel(*capture, 112, 30), kEndToEndBarShown) << "the bar at the right edge";
  EXPECT_EQ(Pixel(*capture, 125, 30), kEndToEndWhite) << "nothing right of the list";
  EXPECT_EQ(Pixel(*capture, 100, 30), kEndToEndWhite) << "no row selected yet";

  // A click on "Two" through the window: the label under the cursor hands it to the list.
  m_driver.click(60, 30);
  m_driver.pump_until_idle();
  EXPECT_EQ(List()->GetCurSel(), 1);
  capture = Settled(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 100, 30), kEndToEndBlue) << "the highlight under row 1";
  EXPECT_EQ(Pixel(*capture, 100, 10), kEndToEndWhite);
  EXPECT_TRUE(RowHasText(*capture, 20)) << "the row's text stays over the highlight";
  EXPECT_EQ(Fired(), (std::vector<std::string>{"Select(1,0)"}));

  // One notch towards the user: "Four" moves up into the view.
  m_driver.wheel(60, 30, -120);
  m_driver.pump_until_idle();
  EXPECT_EQ(Core()->GetScrollOffset(), -20);
  RECT four{};
  List()->GetItemControl(3)->GetRect(&four, 0);
  EXPECT_EQ(four.top, 40);
  capture = Settled(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_TRUE(RowHasText(*capture, 40));
  EXPECT_EQ(Pixel(*capture, 100, 10), kEndToEndBlue) << "the highlight moved up with its row";
}

// Each list takes the events of its scroll bar; one list going leaves the other's bar
// scrolling it, and a list made after every list went takes its bar's events as well.
TEST_F(ListBoxEndToEndTest, TheBarOfTheListThatStaysScrollsItWhenAnotherListGoes) {
  UseRealImageModules();
  const std::wstring images = WriteBarImages();
  const auto rows = [&images](const wchar_t* left) {
    return Properties{{L"ItemHeight", L"20"},
                      {L"XOffset", left},
                      {L"Content", L"One|Two|Three|Four|Five"},
                      {L"ScrollBarImagePath", images.c_str()},
                      {L"ScrollBarImagePostfixName", L"png"}};
  };
  const int first = MakeList(rows(L"0"), L"First");
  ASSERT_NE(first, 0);
  const int second = MakeList(rows(L"150"), L"Second");
  ASSERT_NE(second, 0);
  // A click on a bar's lower arrow moves its list one row on.
  const auto clickLowerArrow = [this](int left) {
    ASSERT_TRUE(Present(WindowOf(m_root)).has_value());
    m_driver.click(left + 112, 52);
    m_driver.pump_until_idle();
  };
  clickLowerArrow(0);
  EXPECT_EQ(Core(first)->GetScrollOffset(), -20);
  ASSERT_EQ(m_manager->RemoveControl(first), 1);
  clickLowerArrow(150);
  EXPECT_EQ(Core(second)->GetScrollOffset(), -20);
  ASSERT_EQ(m_manager->RemoveControl(second), 1);
  const int again = MakeList(rows(L"0"), L"Again");
  ASSERT_NE(again, 0);
  clickLowerArrow(0);
  EXPECT_EQ(Core(again)->GetScrollOffset(), -20);
}

TEST_F(ListBoxEndToEndTest, ALongListScrolledByTheWheelDrawsWhatAListStartingThereDraws) {
  // Left: 200 rows scrolled 100 notches through the window; right: the rows from 100 on.
  ASSERT_NE(MakeList({{L"ItemHeight", L"20"}}, L"Long"), 0);
  const int longList = m_list;
  for (int i = 0; i < 200; ++i) List()->AddString((L"Row " + std::to_wstring(i)).c_str());
  ASSERT_NE(MakeList({{L"ItemHeight", L"20"}, {L"XOffset", L"150"}}, L"Fresh"), 0);
  for (int i = 100; i < 200; ++i) List()->AddString((L"Row " + std::to_wstring(i)).c_str());
  for (int i = 0; i < 100; ++i) m_driver.wheel(60, 30, -120);
  // The pointer leaves, taking the hover with it.
  m_driver.mouse_move(60, 200);
  m_driver.pump_until_idle();
  ASSERT_EQ(Core(longList)->GetScrollOffset(), -2000);
  EXPECT_EQ(Core(longList)->GetLabelledRowCount(), 3);
  const auto capture = Settled(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  int differing = 0;
  int ink = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 105; ++x) {
      if (Pixel(*capture, x, y) != Pixel(*capture, x + 150, y)) ++differing;
      if (ListBoxDark(Pixel(*capture, x, y))) ++ink;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 0) << "the rows' texts drew";
}

// With EnableKey the arrows typed after a press on a row move the hover row within the list
// and Enter selects it; without it the keys do nothing.
TEST_F(ListBoxEndToEndTest, KeysAfterAPressMoveTheHoverRowAndEnterSelectsIt) {
  for (const bool keys : {true, false}) {
    SCOPED_TRACE(keys ? "EnableKey" : "without EnableKey");
    ASSERT_NE(MakeList({{L"ItemHeight", L"20"},
                        {L"Content", L"One|Two|Three"},
                        {L"EnableKey", keys ? L"true" : L"false"},
                        {L"OnLBoxSelectItem", L"Select"}}),
              0);
    m_driver.advance(1000);
    m_driver.mouse_move(60, 30);
    m_driver.click(60, 30);  // "Two"
    m_driver.pump_until_idle();
    ASSERT_EQ(List()->GetCurSel(), 1);
    const int pointed = Core()->GetHoverIndex();
    DefaultRecordingScriptHost().ClearRecords();
    struct Step {
      UINT key;
      int hover;  // with EnableKey
    };
    const Step steps[] = {
        {plat::VK_UP, 0}, {plat::VK_UP, 0}, {plat::VK_DOWN, 1}, {plat::VK_DOWN, 2}, {plat::VK_DOWN, 2}};
    for (const Step& step : steps) {
      m_driver.key_press(step.key);
      m_driver.pump_until_idle();
      EXPECT_EQ(Core()->GetHoverIndex(), keys ? step.hover : pointed) << step.key;
    }
    m_driver.key_press(plat::VK_RETURN);
    m_driver.pump_until_idle();
    EXPECT_EQ(List()->GetCurSel(), keys ? 2 : 1);
    EXPECT_EQ(Fired(), keys ? std::vector<std::string>{"Select(2,0)"} : std::vector<std::string>{});
    m_manager->RemoveControl(m_list);
  }
}

TEST_F(ListBoxEndToEndTest, TheWindowedTwinShowsAndHidesItsPopup) {
  ASSERT_NE(MakeList({{L"CreateType", L"win"}, {L"ItemHeight", L"20"}, {L"Content", L"One|Two"}}), 0);
  EXPECT_EQ(Control(m_list)->GetComponentId(), kWinListBoxCtrlId);
  const HWND window = m_manager->GetControlWindow(m_list);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(static_cast<DWORD>(plat::GetWindowLongW(window, plat::GWL_STYLE)) & 0x82000000u, 0x82000000u);
  EXPECT_EQ(List()->GetCount(), 2);
  Control(m_list)->Show(0);
  EXPECT_EQ(plat::IsWindowVisible(window), 0);
  Control(m_list)->Show(1);
  EXPECT_NE(plat::IsWindowVisible(window), 0);
  List()->SetCurSel(1);
  EXPECT_EQ(List()->GetCurSel(), 1);
}

}  // namespace
}  // namespace OrvicTest
