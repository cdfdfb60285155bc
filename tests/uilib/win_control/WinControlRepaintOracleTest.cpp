// The repaint oracle in real windows: the same random scenes and change sequences as the canvas
// oracle, but the windowed control takes the scene's present requests, paced by its UI clock.
// A layered window is compared through what the window system was last given to show, a
// normal one through its screen image after WM_PAINT; either against a whole paint of the same
// scene on a fresh canvas of the window's kind. A seed can be run alone with
// ORVIC_REPAINT_SEED (and ORVIC_REPAINT_STEPS).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "WinControlFixture.h"
#include "orvic/IFrameTicker.h"
#include "repaint/PixelSceneKit.h"
#include "repaint/RepaintOracle.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Orvic::WinControl;

// The image engine the scene tests configure makes its images through this factory; here it
// makes images the canvas module's drawers draw.
constexpr std::uint32_t kConfiguredImageFactoryId = 1192;
constexpr int kDrawableImageKind = 1;
// The drawing selector hands out cookie pools (and so the binds of dirty areas) only for these.
constexpr int kCookiePoolImageEngine = 3;
constexpr int kSeedCount = 3;
constexpr int kStepsPerSeed = 100;
// Clock periods one settling may take before the window is taken to have stopped presenting.
constexpr int kSettleRounds = 4;

// A window of the windowed control as the oracle's paint target.
class WindowTarget final : public IRepaintTarget {
 public:
  WindowTarget(WinControl* window, HeadlessDriver& driver, Orvic::IPellCanvas* whole, bool layered)
      : m_window(window), m_driver(driver), m_whole(whole), m_layered(layered) {}

  std::string Name() const override { return m_layered ? "layered window's capture" : "normal window's screen image"; }
  // The window is the scene's present sink from its first canvas on.
  void Attach(CNormalScene*) override {}
  void Detach(CNormalScene*) override {}
  void PaintAll(CNormalScene*) override {
    const RECT all{0, 0, RepaintOracle::kWidth, RepaintOracle::kHeight};
    m_window->GetElementHost()->InvalidateRect(&all);
    Settle();
  }
  std::vector<std::uint32_t> Shown() override {
    Settle();
    return m_layered ? Capture() : ScreenImage();
  }
  std::vector<std::uint32_t> Whole(CNormalScene* scene) override {
    PaintRects(scene, m_whole, {RECT{0, 0, RepaintOracle::kWidth, RepaintOracle::kHeight}});
    return CanvasPixelList(m_whole);
  }
  std::string LastPresent() const override { return m_lastPresent; }

 private:
  // Moves the UI clock a present spacing at a time and lets WM_PAINT run, until no present
  // request and no update region is left.
  void Settle() {
    m_lastPresent = Pending();
    for (int round = 0; round < kSettleRounds; ++round) {
      m_driver.advance(static_cast<DWORD>(kFrameTickerDefaultInterval) * Orvic::kPresentTickSpacing);
      m_driver.pump_until_idle();
      RECT update{};
      if (m_window->GetPendingPresents() == 0 && plat::GetUpdateRect(m_window->GetHwnd(), &update, FALSE) == 0) {
        return;
      }
    }
    m_lastPresent += "(still pending after " + std::to_string(kSettleRounds) + " clock rounds)";
  }
  // What the scene collected for the coming present.
  std::string Pending() const {
    auto* scene = dynamic_cast<CNormalScene*>(m_window->GetScene());
    IDirtyRectCollector* collector = scene != nullptr ? scene->GetCollector() : nullptr;
    if (collector == nullptr) return "?";
    const int n = collector->GetRects(nullptr, 0);
    std::vector<RECT> rects(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n > 0) collector->GetRects(rects.data(), n);
    std::string text;
    for (const RECT& r : rects) text += RepaintRectText(r) + " ";
    return text;
  }
  std::vector<std::uint32_t> Capture() const {
    const auto capture = m_driver.layered_capture(m_window->GetHwnd());
    if (!capture.has_value()) return {};
    std::vector<std::uint32_t> pixels(capture->pixels.size() / 4);
    std::memcpy(pixels.data(), capture->pixels.data(), pixels.size() * 4);
    return pixels;
  }
  std::vector<std::uint32_t> ScreenImage() const {
    plat::BitmapSurface surface;
    if (!plat::headless::GetWindowSurface(m_window->GetHwnd(), &surface) || surface.bits == nullptr) return {};
    const auto width = static_cast<std::size_t>(surface.width);
    std::vector<std::uint32_t> pixels(width * static_cast<std::size_t>(surface.height));
    for (int y = 0; y < surface.height; ++y) {
      std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width,
                  surface.bits + static_cast<std::size_t>(y) * surface.stride, width * 4);
    }
    return pixels;
  }

  WinControl* m_window;
  HeadlessDriver& m_driver;
  Orvic::IPellCanvas* m_whole;
  bool m_layered;
  std::string m_lastPresent;
};

struct WindowCase {
  bool layered = false;
  std::uint32_t seed = 0;
};

class WinControlRepaintOracleTest : public WinControlTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    m_realCanvases = true;
    WinControlTest::SetUp();
    // Images and drawers come from the canvas module as well as the windows' canvases.
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kSceneServiceId) return &m_sceneService;
      for (std::uint32_t own : Orvic::Host::CanvasModuleIds()) {
        if (own == id) return Orvic::Host::CreateCanvasModuleComponent(id);
      }
      return m_standIns.Create(id);
    });
    m_standIns.Add(kConfiguredImageFactoryId, StandInComponents::Kind::ImageFactory, kDrawableImageKind);
    Config()->SetImgEngine(kCookiePoolImageEngine);
  }
  void TearDown() override {
    m_parts.ReleaseAll();
    WinControlTest::TearDown();
  }
  // A shown window of the oracle's size for root control 1.
  WinControl* Window(bool layered) {
    AddControl(1, RECT{0, 0, RepaintOracle::kWidth, RepaintOracle::kHeight});
    CPropertySetHolder set;
    if (layered) set->SetInt(Orvic::kPropLayeredWindow, 1);
    WinControl* window = OpenWindow(1, set.Get());
    if (window == nullptr) return nullptr;
    window->ShowWindow(plat::SW_SHOW);
    plat::ShowWindow(window->GetHwnd(), plat::SW_SHOW);
    return window;
  }

  RepaintOracleParts m_parts;
};

TEST_P(WinControlRepaintOracleTest, WhatTheWindowShowsEqualsAWholePaint) {
  const WindowCase& which = GetParam();
  WinControl* window = Window(which.layered);
  ASSERT_NE(window, nullptr);
  auto* scene = dynamic_cast<CNormalScene*>(window->GetScene());
  ASSERT_NE(scene, nullptr);
  Orvic::IPellCanvas* whole = m_parts.Canvas(which.layered ? kChannel4CanvasId : kNormalCanvasId);
  ASSERT_NE(whole, nullptr);
  WindowTarget target(window, m_driver, whole, which.layered);

  RepaintOracleSetup setup;
  setup.scene = scene;
  setup.fillDrawer = dynamic_cast<IRecordDrawer*>(m_parts.FromCanvasModule(kFillRecordDrawerId));
  ASSERT_NE(setup.fillDrawer, nullptr);
  setup.makeImageElement = [this](int width, int height) {
    return m_parts.WithBlankImage(Make<IAnimatedElement>(kImageFileElementId), width, height);
  };
  setup.target = &target;

  int steps = kStepsPerSeed;
  if (const char* text = std::getenv("ORVIC_REPAINT_STEPS")) steps = std::atoi(text);
  RepaintOracle oracle(setup, which.seed);
  const std::string failure = oracle.Run(steps);
  EXPECT_EQ(failure, "") << failure;
}

std::vector<WindowCase> Cases() {
  std::vector<std::uint32_t> seeds;
  if (const char* text = std::getenv("ORVIC_REPAINT_SEED")) {
    seeds.push_back(static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)));
  } else {
    for (int i = 0; i < kSeedCount; ++i) seeds.push_back(static_cast<std::uint32_t>(5000 + i * 7919));
  }
  std::vector<WindowCase> cases;
  for (bool layered : {true, false}) {
    for (std::uint32_t seed : seeds) cases.push_back(WindowCase{layered, seed});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<WindowCase>& info) {
  return std::string(info.param.layered ? "Layered" : "Normal") + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WinControlRepaintOracleTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace OrvicTest
