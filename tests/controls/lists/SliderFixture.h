// What the slider tests share: a windowed container root from a layout (the product's tree,
// manager, creator and registry, painted headless with the real image modules), a slider of
// 200 x 20 under it with a 20 x 20 thumb picture and coloured channel images, and a listener of
// the slider's two events.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/lists/slider/CTSliderCore.h"
#include "controls/lists/slider/CTSliderCtrl.h"
#include "controls/lists/slider/SliderKeys.h"
#include "host/imaging/ImageFixtures.h"
#include "orvic/ISlider.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingScriptHost.h"
#include "support/TestServices.h"

namespace OrvicTest {

// The pictures as the layered window shows them (0xAARRGGBB).
inline constexpr std::uint32_t kSliderRootColor = 0xFF4040FFu;
inline constexpr std::uint32_t kSliderTopColor = 0xFFC80000u;
inline constexpr std::uint32_t kSliderBottomColor = 0xFF00C800u;
inline constexpr std::uint32_t kSliderThumbColor = 0xFF0000C8u;

inline LPARAM SliderPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<unsigned>(y & 0xFFFF) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
}

class SliderTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    UseRealImageModules();
    m_root = MakeRoot({{L"Width", L"240"}, {L"Background", L"COLOR:RGB:64,64,255;"}});
    ASSERT_NE(m_root, 0);
    m_thumbPath = WritePngFile("thumb.png", FilledPixels(20, 20, 0x0000C8FFu));
    DefaultRecordingScriptHost().ClearRecords();
    Logger().Clear();
  }
  void TearDown() override {
    if (m_slider != 0 && Core() != nullptr) {
      for (std::uint32_t key : kSliderEventKeys) Core()->RemoveEventListener(key, &m_events);
    }
    ControlLayoutTest::TearDown();
  }

  // A slider of 200 x 20 at (0, 0) of the root (range 0..100, ChannelSize 6, the thumb
  // picture, red filled part over a green channel); more texts override or add.
  int MakeSlider(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"0"},
                        {L"YOffset", L"0"},
                        {L"Width", L"200"},
                        {L"Height", L"20"},
                        {L"ChannelSize", L"6"},
                        {L"Image", m_thumbPath.c_str()},
                        {L"SliderTopImage", L"COLOR:RGB:200,0,0;"},
                        {L"SliderBottomImage", L"COLOR:RGB:0,200,0;"}};
    texts.insert(texts.end(), more.begin(), more.end());
    // A table of cases makes one slider per row: each has a name of its own and is heard alone.
    if (m_slider != 0 && Core() != nullptr) {
      for (std::uint32_t key : kSliderEventKeys) Core()->RemoveEventListener(key, &m_events);
    }
    m_events.heard.clear();
    const std::wstring name = L"Slider" + std::to_wstring(++m_sliderCount);
    m_slider = CreateControl(kSliderCtrlId, name.c_str(), Control(m_root), texts);
    if (m_slider != 0) {
      for (std::uint32_t key : kSliderEventKeys) Core()->AddEventListener(key, &m_events);
    }
    return m_slider;
  }
  Orvic::CTSliderCore* Core() { return CoreOf<Orvic::CTSliderCore>(m_slider); }
  ISlider* Slider() { return dynamic_cast<ISlider*>(Control(m_slider)); }
  // The message's answer: 1 when the slider took it.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = 0;
    return m_manager->DispatchControlMessage(message, wParam, lParam, &result, m_slider);
  }
  void Press(int x, int y) { Send(plat::WM_LBUTTONDOWN, 1, SliderPoint(x, y)); }
  void Move(int x, int y) { Send(plat::WM_MOUSEMOVE, 1, SliderPoint(x, y)); }
  void Release(int x, int y) { Send(plat::WM_LBUTTONUP, 0, SliderPoint(x, y)); }
  LRESULT Key(UINT key) { return Send(plat::WM_KEYDOWN, key, 0); }
  // Lets the scene's UI clock tick (30 ms each).
  void RunClockTicks(int ticks) { m_driver.run_for(static_cast<DWORD>(ticks) * 30, 30); }
  // The keys of the events heard, in order, and the position each thumb event announced.
  std::vector<std::uint32_t> Heard() const {
    std::vector<std::uint32_t> keys;
    for (const auto& heard : m_events.heard) keys.push_back(heard.eventKey);
    return keys;
  }
  int CountHeard(std::uint32_t key) const {
    int count = 0;
    for (const auto& heard : m_events.heard) count += heard.eventKey == key ? 1 : 0;
    return count;
  }
  std::uint32_t ShownAt(int x, int y) {
    const auto capture = Present(WindowOf(m_root));
    return capture.has_value() ? Pixel(*capture, x, y) : 0;
  }

  static constexpr std::uint32_t kSliderEventKeys[] = {Orvic::kEventKeySliderThumbPosChange,
                                                       Orvic::kEventKeySliderPosChangeEnd};
  static constexpr std::uint32_t kThumbEvent = Orvic::kEventKeySliderThumbPosChange;
  static constexpr std::uint32_t kEndEvent = Orvic::kEventKeySliderPosChangeEnd;
  int m_root = 0;
  int m_slider = 0;
  int m_sliderCount = 0;
  std::wstring m_thumbPath;
  RecordingEventListener m_events;
};

}  // namespace OrvicTest
