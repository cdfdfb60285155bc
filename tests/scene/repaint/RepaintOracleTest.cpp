// The repaint oracle over a fixed list of seeds: every step's incremental painting (only the
// dirty rectangles the scene presents, through its element host and the window canvas's dirty
// region) gives the pixels of a whole paint. A failure prints the seed and the steps; a seed
// can be run alone with ORVIC_REPAINT_SEED (and ORVIC_REPAINT_STEPS).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "canvas/GaxCanvasModule.h"
#include "layers/SceneTestBase.h"
#include "repaint/RepaintOracle.h"

namespace {

// The image engine the scene tests configure makes its images through this factory; here it
// makes images the canvas module's drawers draw.
constexpr std::uint32_t kConfiguredImageFactoryId = 1192;
constexpr int kDrawableImageKind = 1;
constexpr int kSeedCount = 40;
constexpr int kStepsPerSeed = 260;

class RepaintOracleTest : public OrvicTest::SceneTestBase, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  void SetUp() override {
    SceneTestBase::SetUp();
    m_standIns.Add(kConfiguredImageFactoryId, OrvicTest::StandInComponents::Kind::ImageFactory, kDrawableImageKind);
    OrvicTest::RouteCanvasModule(m_factory.Factory(), m_standIns);
    m_setup.scene = m_scene;
    m_setup.window = m_parts.Canvas(kNormalCanvasId);
    m_setup.whole = m_parts.Canvas(kNormalCanvasId);
    m_setup.fillDrawer = dynamic_cast<IRecordDrawer*>(m_parts.FromCanvasModule(kFillRecordDrawerId));
    m_setup.makeImageElement = [this](int width, int height) {
      return m_parts.WithBlankImage(Make<IAnimatedElement>(kImageFileElementId), width, height);
    };
  }
  void TearDown() override {
    m_parts.ReleaseAll();
    SceneTestBase::TearDown();
  }

  OrvicTest::RepaintOracleSetup m_setup;
  OrvicTest::RepaintOracleParts m_parts;
};

TEST_P(RepaintOracleTest, IncrementalPaintingEqualsAWholePaint) {
  ASSERT_NE(m_setup.window, nullptr);
  ASSERT_NE(m_setup.fillDrawer, nullptr);
  int steps = kStepsPerSeed;
  if (const char* text = std::getenv("ORVIC_REPAINT_STEPS")) steps = std::atoi(text);
  OrvicTest::RepaintOracle oracle(m_setup, GetParam());
  const std::string failure = oracle.Run(steps);
  EXPECT_EQ(failure, "") << failure;
}

std::vector<std::uint32_t> Seeds() {
  if (const char* text = std::getenv("ORVIC_REPAINT_SEED")) {
    return {static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))};
  }
  std::vector<std::uint32_t> seeds;
  for (int i = 0; i < kSeedCount; ++i) seeds.push_back(static_cast<std::uint32_t>(1000 + i * 7919));
  return seeds;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RepaintOracleTest, ::testing::ValuesIn(Seeds()));

}  // namespace
