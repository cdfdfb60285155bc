// The frame players on a virtual UI clock: stepping by each frame's delay, looping, stopping
// once through with the stop listener's bag, and leaving the clock.
#include <gtest/gtest.h>

#include "HostTestFiles.h"
#include "ImageFixtures.h"
#include "imaging/CImageFactory.h"
#include "imaging/GaxImagingModule.h"
#include "orvic/IAnimatedElement.h"
#include "orvic/IImageEngine.h"
#include "orvic/IPropertySet.h"
#include "support/RecordingPixelElement.h"
#include "support/RecordingUIClock.h"

namespace OrvicTest {
namespace {

class StopListener final : public IAnimationStopListener {
 public:
  void OnAnimationStopped(IPropertySet* bag) override {
    ASSERT_NE(bag, nullptr);
    events.push_back(bag->GetInt(4, 0));
  }
  std::vector<int> events;
};

struct ComponentDeleter {
  void operator()(IComponent* c) const { c->Release(1); }
};

class FramePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GifFrame f0{std::vector<std::uint8_t>(4, 0), 10, 0, -1};
    GifFrame f1{std::vector<std::uint8_t>(4, 1), 10, 0, -1};
    GifFrame f2{std::vector<std::uint8_t>(4, 0), 20, 0, -1};
    m_image = m_factory->LoadImage(m_temp.Write("a.gif", EncodeGif(2, 2, {0xFF0000, 0x00FF00}, {f0, f1, f2})).c_str());
    ASSERT_NE(m_image, nullptr);
    ASSERT_EQ(m_image->GetFrameCount(), 3);
  }
  void TearDown() override {
    m_player.reset();
    m_factory->ReleaseImage(m_image);
  }
  IFramePlayer* Player(std::uint32_t id = kFramePlayerId) {
    m_player.reset(Orvic::Host::CreateImagingModuleComponent(id));
    auto* player = dynamic_cast<IFramePlayer*>(m_player.get());
    player->Init(&m_element, m_image, static_cast<IFrameTicker*>(&m_clock));
    return player;
  }
  // The frames shown after each of n ticks, one entry per tick (-1: unchanged).
  std::vector<int> Ticks(int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      const std::size_t before = m_element.frames.size();
      m_clock.Tick();
      shown.push_back(m_element.frames.size() > before ? m_element.frames.back() : -1);
    }
    return shown;
  }

  TempFolder m_temp;
  std::unique_ptr<IImageFactory, void (*)(IImageFactory*)> m_factory{
      static_cast<Orvic::Host::CImageFactory*>(Orvic::Host::CreateImagingModuleComponent(331)),
      [](IImageFactory* f) { f->Release(1); }};
  IImageObject* m_image = nullptr;
  RecordingUIClock m_clock;
  RecordingPixelElement m_element;
  std::unique_ptr<IComponent, ComponentDeleter> m_player;
};

TEST_F(FramePlayerTest, LoopingStepsEachFrameAfterItsDelay) {
  IFramePlayer* player = Player();
  EXPECT_TRUE(m_clock.listeners.empty());  // Init alone does not listen
  player->Start(TRUE, nullptr);
  // The player listens without a cookie, so every tick reaches it as OnUIClock.
  ASSERT_EQ(m_clock.cookies.size(), 1u);
  EXPECT_EQ(m_clock.cookies[0].second, 0u);
  EXPECT_EQ(m_clock.listeners.size(), 1u);
  EXPECT_EQ(m_element.frames, std::vector<int>({0}));
  // 30 ms ticks: frame 0 (100 ms) ends on the 4th, frame 1 (100 ms) 4 ticks later, frame 2
  // (200 ms) 7 ticks after that, and the run goes round.
  const std::vector<int> expected = {-1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, 1};
  EXPECT_EQ(Ticks(static_cast<int>(expected.size())), expected);
  player->Stop();
  EXPECT_TRUE(m_clock.listeners.empty());
  EXPECT_EQ(Ticks(10), std::vector<int>(10, -1));
}

TEST_F(FramePlayerTest, OnceThroughStopsOnTheLastFrameAndTellsTheListener) {
  IFramePlayer* player = Player(kFramePlayerKind4Id);
  StopListener listener;
  player->Start(FALSE, &listener);
  Ticks(14);
  EXPECT_EQ(m_element.frames, std::vector<int>({0, 1, 2}));
  EXPECT_TRUE(listener.events.empty());
  Ticks(1);
  EXPECT_EQ(listener.events, std::vector<int>({static_cast<int>(kAnimationStoppedEvent)}));
  EXPECT_TRUE(m_clock.listeners.empty());
  EXPECT_EQ(m_element.frames.back(), 2);
  Ticks(20);
  EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(FramePlayerTest, ReleasingAPlayingPlayerLeavesTheClock) {
  Player()->Start(TRUE, nullptr);
  EXPECT_EQ(m_clock.listeners.size(), 1u);
  m_player.reset();
  EXPECT_TRUE(m_clock.listeners.empty());
}

// An element leaving its scene hands its player no clock: the player leaves the old clock then,
// and a clock freed afterwards is never touched again (the sanitizer build watches the release).
TEST_F(FramePlayerTest, InitWithoutAClockLeavesTheOldOneForGood) {
  auto clock = std::make_unique<RecordingUIClock>();
  auto* player = dynamic_cast<IFramePlayer*>(Orvic::Host::CreateImagingModuleComponent(kFramePlayerId));
  ASSERT_NE(player, nullptr);
  m_player.reset(dynamic_cast<IComponent*>(player));
  player->Init(&m_element, m_image, static_cast<IFrameTicker*>(clock.get()));
  player->Start(TRUE, nullptr);
  ASSERT_EQ(clock->listeners.size(), 1u);
  player->Stop();
  player->Init(&m_element, m_image, nullptr);
  EXPECT_TRUE(clock->listeners.empty());
  clock.reset();
  player->Start(TRUE, nullptr);  // no clock: nothing starts
  player->Stop();
  m_player.reset();
}

TEST_F(FramePlayerTest, BothPlayerKindsAreMadeByTheirIds) {
  for (std::uint32_t id : {kFramePlayerKind4Id, kFramePlayerId}) {
    std::unique_ptr<IComponent, ComponentDeleter> player(Orvic::Host::CreateImagingModuleComponent(id));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponentId(), id);
    EXPECT_NE(dynamic_cast<IFramePlayer*>(player.get()), nullptr);
  }
}

}  // namespace
}  // namespace OrvicTest
