// The font engine selector: engines chosen by the configured numbers when first needed, kept,
// and never released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "StandInServiceFixture.h"
#include "orvic/IImplementationSelectors.h"
#include "support/StandInFontEngine.h"

namespace {

using OrvicTest::StandInFontEngine;
using OrvicTest::StandInServiceTest;

class ImplementationSelector1029Test : public StandInServiceTest {
 protected:
  IImplementationSelector1029* Selector() {
    if (m_selector == nullptr) m_selector = Make<IImplementationSelector1029>(kImplementationSelector1029Id);
    return m_selector;
  }
  // The texts the engine of componentId received (its first stand-in).
  std::vector<std::wstring> TextsOf(std::uint32_t componentId) const {
    const auto made = m_standIns.Made(componentId);
    if (made.empty()) return {};
    return dynamic_cast<StandInFontEngine&>(*made.front()).Texts();
  }
  void Restart() {
    ReleaseSingletons();
    // The cached pointer would otherwise still lead to the selector that was just released.
    m_selector = nullptr;
  }

  IImplementationSelector1029* m_selector = nullptr;
};

TEST_F(ImplementationSelector1029Test, TheConfigurationDefaultsGive344And975) {
  EXPECT_EQ(Selector()->Forward(L"abc", 0), 344 + 3);
  EXPECT_EQ(Selector()->Forward(L"wxyz", 1), 975 + 4);
  EXPECT_EQ(Selector()->Forward(L"q", 7), 975 + 1) << "any non-zero flag is 3-D";
  EXPECT_EQ(TextsOf(344), std::vector<std::wstring>{L"abc"});
  EXPECT_EQ(TextsOf(975), (std::vector<std::wstring>{L"wxyz", L"q"}));
  EXPECT_EQ(m_standIns.CountMade(344), 1);
  // Two calls with a non-zero flag share one engine, so 975 is made once.
  EXPECT_EQ(m_standIns.CountMade(975), 1);
}

TEST_F(ImplementationSelector1029Test, EveryEngineNumberNamesItsEngine) {
  // The position in this array is the configured number: 0 gives 344, 2 gives 975 and 6 gives
  // 0x1000011. Both settings use the same numbering.
  const std::uint32_t engines[] = {344, 1032, 975, 1195, 1242, 1362, 0x1000011};
  for (int number = 0; number < 7; ++number) {
    Config()->SetFontEngine(number);
    Config()->SetFont3DEngine(number);
    EXPECT_EQ(Selector()->Forward(L"ab", 0), static_cast<int>(engines[number]) + 2) << number;
    EXPECT_EQ(Selector()->Forward(L"ab", 1), static_cast<int>(engines[number]) + 2) << number;
    // Without a restart the engine kept from this round would answer for the next number as well.
    Restart();
  }
}

TEST_F(ImplementationSelector1029Test, AnUnknownEngineNumberAnswersZeroAndIsReadAgain) {
  Config()->SetFontEngine(7);
  EXPECT_EQ(Selector()->Forward(L"abc", 0), 0);
  Config()->SetFontEngine(-1);
  EXPECT_EQ(Selector()->Forward(L"abc", 0), 0);
  // An unknown number must fail before the factory is asked, so no engine id may show a creation.
  for (const std::uint32_t engine : {344u, 1032u, 975u, 1195u, 1242u, 1362u, 0x1000011u}) {
    EXPECT_EQ(m_factory.Factory().CountCreations(engine), 0) << engine;
  }
  Config()->SetFontEngine(1);
  // The earlier zeros were not remembered: number 1 is read now and leads to engine 1032.
  EXPECT_EQ(Selector()->Forward(L"abc", 0), 1032 + 3);
}

TEST_F(ImplementationSelector1029Test, TheNumberIsReadWhenTheEngineIsFirstNeededOnly) {
  IImplementationSelector1029* selector = Selector();
  Config()->SetFont3DEngine(3);  // after construction, before first use: counts
  // An empty text adds nothing, so the answer is the bare id: 1195 for number 3, where number 4
  // would give 1242.
  EXPECT_EQ(selector->Forward(L"", 1), 1195);
  Config()->SetFont3DEngine(4);  // after first use: the kept engine stays
  EXPECT_EQ(selector->Forward(L"", 1), 1195);
  EXPECT_EQ(m_standIns.CountMade(1242), 0);
}

TEST_F(ImplementationSelector1029Test, AnEngineTheFactoryCannotMakeAnswersZeroAndIsTriedAgain) {
  m_standIns.SetUnavailable(344, true);
  EXPECT_EQ(Selector()->Forward(L"abc", 0), 0);
  EXPECT_EQ(Selector()->Forward(L"abc", 0), 0);
  m_standIns.SetUnavailable(344, false);
  EXPECT_EQ(Selector()->Forward(L"abc", 0), 347);
  // Failed attempts count as creations here: two while the engine was unavailable and one that
  // succeeded.
  EXPECT_EQ(m_factory.Factory().CountCreations(344), 3);
}

TEST_F(ImplementationSelector1029Test, AFactoryComponentThatIsNoEngineIsGivenBack) {
  // Here 344 comes as a plain component, not a font engine.
  m_standIns.Add(344, OrvicTest::StandInComponents::Kind::Plain);
  EXPECT_EQ(Selector()->Forward(L"abc", 0), 0);
  ASSERT_EQ(m_standIns.CountMade(344), 1);
  // The selector cannot use the component, so it must release it instead of keeping it.
  EXPECT_EQ(m_standIns.CountReleased(344), 1);
}

TEST_F(ImplementationSelector1029Test, TheEnginesOutliveTheSelector) {
  // Fetched before Restart so that its address can be looked up among the released components
  // afterwards.
  IComponent* config = Config();
  Selector()->Forward(L"a", 0);
  Selector()->Forward(L"a", 1);
  Restart();
  EXPECT_EQ(m_standIns.CountReleased(344), 0);
  EXPECT_EQ(m_standIns.CountReleased(975), 0);
  const auto& released = m_factory.Factory().ReleasedComponents();
  for (const auto& engine : m_standIns.All()) {
    EXPECT_EQ(std::count(released.begin(), released.end(), engine->AsComponent()), 0);
  }
  // The configuration reference went back when the selector ended.
  EXPECT_EQ(std::count(released.begin(), released.end(), config), 1);
}

TEST_F(ImplementationSelector1029Test, ANullTextReachesTheEngine) {
  // A null text adds no length, so the answer is 344 itself, and the engine logs its marker for
  // null.
  EXPECT_EQ(Selector()->Forward(nullptr, 0), 344);
  EXPECT_EQ(TextsOf(344), std::vector<std::wstring>{StandInFontEngine::kNullText});
}

}  // namespace
