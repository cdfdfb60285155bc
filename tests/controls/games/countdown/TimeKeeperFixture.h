// What the countdown tests share: a digit element double (an image file element of ten frames
// that records which frame it drew where), a UI library whose control 1 has a recording UI
// clock, a listener of the alert and the time-out, and a countdown of 200 x 50 under a windowed
// container, made from property texts as a layout makes it. Time moves on the platform's
// virtual clock and the test ticks the clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/games/countdown/TimeKeeper.h"
#include "controls/games/countdown/TimeKeeperCore.h"
#include "controls/games/countdown/TimeKeeperLayer.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/ITimeKeeper.h"
#include "support/NullUILib.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIClock.h"
#include "support/RecordingPixelElement.h"

namespace OrvicTest {

// An image file element of frameCount frames of width x height: each Draw is recorded with the
// frame shown; a frame switch asks the host to redraw the element, as the real element does.
class RecordingDigitElement final : public RecordingPixelElement {
 public:
  struct DigitDraw {
    int frame = 0;
    int x = 0;
    int y = 0;
    RECT clip{};
  };
  RecordingDigitElement() {
    element.width = 10;
    element.height = 20;
  }

  int Draw(Orvic::IPellCanvas*, int x, int y, const RECT* clip) override {
    draws.push_back(DigitDraw{frame, x, y, clip != nullptr ? *clip : RECT{}});
    return 1;
  }
  void SetOwner(ISceneBase* owner, IElementHost* host) override {
    if (owner != nullptr && !playDisabled) ownedWhilePlayable = true;
    element.SetOwner(owner, host);
  }
  BOOL LoadImage(const wchar_t* path) override {
    loadedPath = path != nullptr ? path : L"";
    return 1;
  }
  int GetCurrentFrame() override { return frame; }
  int SetCurrentFrame(int index) override {
    if (index < 0 || index >= frameCount) return 0;
    const int previous = frame;
    frame = index;
    if (previous != index && element.host != nullptr) element.host->InvalidateElement(this);
    return previous;
  }
  int GetFrameCount() override { return frameCount; }
  void DisablePlay() override { playDisabled = true; }

  // The frames drawn, in order.
  std::vector<int> Frames() const {
    std::vector<int> frames;
    for (const DigitDraw& draw : draws) frames.push_back(draw.frame);
    return frames;
  }

  int frame = 0;
  int frameCount = 10;
  bool playDisabled = false;
  bool ownedWhilePlayable = false;
  std::wstring loadedPath;
  std::vector<DigitDraw> draws;
};

// A library whose control 1 lies in a scene with the test's clock; null when the test takes
// the clock away.
class TimeKeeperLibrary final : public NullUILib {
 public:
  IUIClock* GetControlUIClock(int id) override {
    asked.push_back(id);
    return hasClock ? &clock : nullptr;
  }
  RecordingUIClock clock;
  bool hasClock = true;
  std::vector<int> asked;
};

// Writes down the notices it hears; one that leaves on its time-out removes itself there.
class RecordingTimeListener final : public ITimeKeeperListener {
 public:
  int IsAlive() override { return 1; }
  void OnTimeAlert(int controlId) override {
    heard.push_back("alert(" + std::to_string(controlId) + ")");
    scriptCallsSeen.push_back(DefaultRecordingScriptHost().GetCalls().size());
  }
  void OnTimeOut(int controlId) override {
    heard.push_back("timeout(" + std::to_string(controlId) + ")");
    scriptCallsSeen.push_back(DefaultRecordingScriptHost().GetCalls().size());
    if (leaveOnTimeOut != nullptr) leaveOnTimeOut->RemoveListener(this);
  }
  std::vector<std::string> heard;
  std::vector<std::size_t> scriptCallsSeen;
  IListenerRegistry* leaveOnTimeOut = nullptr;
};

class TimeKeeperTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    m_recordingImages = true;
    m_extraRoute = [this](std::uint32_t id) -> IComponent* {
      if (id == kImageFileElementId) return &m_digits.emplace_back();
      return nullptr;
    };
    m_pLibrary = &m_timeLibrary;
    m_root = MakeRoot({{L"Width", L"300"}, {L"Height", L"100"}});
    ASSERT_NE(m_root, 0);
    DefaultRecordingScriptHost().ClearRecords();
  }
  void TearDown() override {
    ControlLayoutTest::TearDown();
    DefaultRecordingScriptHost().ClearRecords();
  }

  // A countdown of 200 x 50 at (0, 0) of the root; more texts add or override.
  int MakeTimeKeeper(const Properties& more = {}) {
    Properties texts = {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"200"}, {L"Height", L"50"}};
    texts.insert(texts.end(), more.begin(), more.end());
    const std::wstring name = L"Countdown" + std::to_wstring(++m_count);
    m_keeper = CreateControl(kTimeKeeperCtrlId, name.c_str(), Control(m_root), texts);
    return m_keeper;
  }
  Orvic::TimeKeeperCore* Core() { return CoreOf<Orvic::TimeKeeperCore>(m_keeper); }
  ITimeKeeper* Keeper() { return dynamic_cast<ITimeKeeper*>(Control(m_keeper)); }
  Orvic::TimeKeeperLayer* Layer() { return Core() != nullptr ? dynamic_cast<Orvic::TimeKeeperLayer*>(Core()->GetLayer()) : nullptr; }
  // The whole seconds the digits show.
  int Shown() { return Layer() != nullptr ? Layer()->GetNumber() : -1; }
  // Moves the platform clock by ms, then one tick of the UI clock.
  void Tick(DWORD ms = 30) {
    m_driver.advance(ms);
    m_timeLibrary.clock.Tick();
  }
  // Ticks of 30 ms until ms have passed (the last one shorter when ms is not a multiple).
  void RunFor(DWORD ms) {
    DWORD passed = 0;
    for (; passed + 30 <= ms; passed += 30) Tick(30);
    if (passed < ms) Tick(ms - passed);
  }
  std::size_t ScriptCalls(const char* name) { return DefaultRecordingScriptHost().GetCallsTo(name).size(); }

  TimeKeeperLibrary m_timeLibrary;
  std::deque<RecordingDigitElement> m_digits;
  int m_root = 0;
  int m_keeper = 0;
  int m_count = 0;
};

}  // namespace OrvicTest
