// Three second-generation buttons made from one layout and painted headless: a normal button on
// a three-state strip, an unreversed one and one that takes its image's size; the pointer's
// moves and clicks at screen points show the states and reach the scripts.
#include <string>
#include <vector>

#include "Button2Fixture.h"

namespace OrvicTest {
namespace {

constexpr std::uint32_t kEndToEndRed = 0xFFC80000u;
constexpr std::uint32_t kEndToEndGreen = 0xFF00C800u;
constexpr std::uint32_t kEndToEndBlue = 0xFF0000C8u;

TEST_F(Button2Test, ALayoutOfThreeButtonsPaintsAndClicks) {
  const std::wstring strip = WriteStrip("states.png", 20, {{33, 0xC80000FFu}, {34, 0x00C800FFu}, {34, 0x0000C8FFu}});
  const std::wstring normalText = L"ONEIMAGE:" + strip + L"?0,0,33,20;Tile";
  const std::wstring hoverText = L"ONEIMAGE:" + strip + L"?33,0,67,20;Tile";
  const std::wstring pressedText = L"ONEIMAGE:" + strip + L"?67,0,101,20;Tile";
  const int normal = MakeButton({{L"XOffset", L"0"},
                                 {L"YOffset", L"0"},
                                 {L"Width", L"40"},
                                 {L"Height", L"20"},
                                 {L"Background", normalText.c_str()},
                                 {L"BackgroundHover", hoverText.c_str()},
                                 {L"BackgroundPressed", pressedText.c_str()},
                                 {L"OnSignaled", L"NormalSignaled"},
                                 {L"OnClick", L"NormalClick"}},
                                L"Normal");
  const int unreversed = MakeButton({{L"XOffset", L"50"},
                                     {L"YOffset", L"0"},
                                     {L"Width", L"40"},
                                     {L"Height", L"20"},
                                     {L"ButtonType", L"UnreversedButton"},
                                     {L"Background", L"COLOR:RGB:200,0,0;"},
                                     {L"BackgroundPressed", L"COLOR:RGB:0,0,200;"},
                                     {L"OnSignaled", L"UnreversedSignaled"},
                                     {L"OnClick", L"UnreversedClick"}},
                                    L"Unreversed");
  const int sized = MakeButton({{L"XOffset", L"0"},
                                {L"YOffset", L"40"},
                                {L"Width", L"5"},
                                {L"Height", L"5"},
                                {L"AutoSizeImage", L"1"},
                                {L"Background", (L"ONEIMAGE:" + strip + L";Tile").c_str()}},
                               L"Sized");
  ASSERT_NE(normal, 0);
  ASSERT_NE(unreversed, 0);
  ASSERT_NE(sized, 0);

  auto capture = Present(WindowOf(m_root));
  ASSERT_TRUE(capture.has_value());
  EXPECT_EQ(Pixel(*capture, 5, 5), kEndToEndRed);
  EXPECT_EQ(Pixel(*capture, 55, 5), kEndToEndRed);
  EXPECT_EQ(Pixel(*capture, 95, 5), kButton2RootColor);
  // The whole strip at its own size.
  EXPECT_EQ(Pixel(*capture, 10, 50), kEndToEndRed);
  EXPECT_EQ(Pixel(*capture, 50, 50), kEndToEndGreen);
  EXPECT_EQ(Pixel(*capture, 90, 50), kEndToEndBlue);
  EXPECT_EQ(Pixel(*capture, 105, 50), kButton2RootColor);

  // The root lies at the screen's origin: window points are screen points. The pointer comes
  // to rest on the normal button, presses, releases; then two slow clicks on the unreversed one.
  DefaultRecordingScriptHost().ClearRecords();
  const HWND window = WindowOf(m_root)->GetHwnd();
  m_driver.mouse_move(7, 8);
  EXPECT_EQ(SettledPixel(window, POINT{5, 5}), kEndToEndGreen) << "hovered";
  m_driver.mouse_down(7, 8);
  EXPECT_EQ(SettledPixel(window, POINT{5, 5}), kEndToEndBlue) << "pressed";
  m_driver.mouse_up(7, 8);
  EXPECT_EQ(SettledPixel(window, POINT{5, 5}), kEndToEndGreen) << "released, still hovered";
  for (int i = 0; i < 2; ++i) {
    ClickAt(POINT{53, 3});
    LetTimePass(1000);
  }
  EXPECT_EQ(SettledPixel(window, POINT{55, 5}), kEndToEndBlue);
  EXPECT_EQ(SettledPixel(window, POINT{5, 5}), kEndToEndRed) << "the pointer left the normal button";

  std::vector<std::string> log;
  for (const auto& call : DefaultRecordingScriptHost().GetCalls()) {
    std::string line = call.name;
    if (call.name == "NormalClick" && call.args.size() == 4)
      line += "(" + std::to_string(call.args[2].integer) + "," + std::to_string(call.args[3].integer) + ")";
    log.push_back(line);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"NormalSignaled", "NormalClick(7,8)", "UnreversedSignaled"}));
}

}  // namespace
}  // namespace OrvicTest
