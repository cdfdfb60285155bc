// The drawing-component selector: the table, the kept components, the image engine component
// and the final release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "StandInServiceFixture.h"
#include "orvic/IImplementationSelectors.h"

namespace {

using OrvicTest::StandInServiceTest;

struct SelectCase {
  int canvasFormat;
  int imageFormat;
  std::uint32_t componentId;  // 0: no component
};

// Every row as written, the second image format of row 2, the any-canvas row under canvases of
// other rows and none, and pairs no row serves.
constexpr SelectCase kSelectCases[] = {
    {1, 1, 212},         {1, 2, 338},         {1, 16, 338},        {1, 3, 828},   {2, 1, 803},   {2, 2, 804},
    {3, 3, 814},         {3, 2, 815},         {9, 4, 843},         {1, 4, 843},   {-7, 4, 843},  {4, 5, 920},
    {4, 2, 976},         {5, 6, 1193},        {5, 2, 1194},        {6, 7, 1240},  {6, 2, 1241},  {7, 8, 1360},
    {7, 2, 1361},        {8, 10, 0x1000014},  {8, 2, 0x1000012},   {9, 5, 0},     {2, 16, 0},    {1, 5, 0},
    {0, 0, 0},           {8, 16, 0},          {4, 1, 0},
};

class ImplementationSelector213Test : public StandInServiceTest {
 protected:
  IImplementationSelector213* Selector() {
    if (m_selector == nullptr) m_selector = Make<IImplementationSelector213>(kImplementationSelector213Id);
    return m_selector;
  }

  IImplementationSelector213* m_selector = nullptr;
};

TEST_F(ImplementationSelector213Test, EveryPairMapsAsTheTableSays) {
  for (const SelectCase& c : kSelectCases) {
    // The last argument is the create request, without which even a listed pair gives null.
    IComponent* component = Selector()->Select(c.canvasFormat, c.imageFormat, 1);
    if (c.componentId == 0) {
      EXPECT_EQ(component, nullptr) << c.canvasFormat << "," << c.imageFormat;
    } else {
      ASSERT_NE(component, nullptr) << c.canvasFormat << "," << c.imageFormat;
      EXPECT_EQ(component->GetComponentId(), c.componentId) << c.canvasFormat << "," << c.imageFormat;
      EXPECT_EQ(component->GetTag(), 0) << "made as a TOrvicPtr makes it";
    }
  }
}

TEST_F(ImplementationSelector213Test, AComponentIsMadeOnceAndKeptForItsRow) {
  IComponent* first = Selector()->Select(1, 2, 1);
  ASSERT_NE(first, nullptr);
  // Image formats 2 and 16 share a row under canvas 1, so the same object comes back, not just one
  // with the same id.
  EXPECT_EQ(Selector()->Select(1, 16, 1), first);
  EXPECT_EQ(Selector()->Select(1, 2, 1), first);
  // Canvases 9 and 3 both fall to the any-canvas row for image format 4 and share one component.
  EXPECT_EQ(Selector()->Select(9, 4, 1), Selector()->Select(3, 4, 1));
  EXPECT_EQ(m_standIns.CountMade(338), 1);
  EXPECT_EQ(m_standIns.CountMade(843), 1);
  EXPECT_EQ(m_standIns.CountReleased(338), 0);
}

TEST_F(ImplementationSelector213Test, OnlyACreateRequestOfOneSelects) {
  // The request must be exactly 1; other non-zero values such as 2 and -1 are refused too.
  for (const int create : {0, 2, -1}) {
    EXPECT_EQ(Selector()->Select(1, 1, create), nullptr) << create;
  }
  EXPECT_EQ(m_standIns.CountMade(212), 0);
  // Even a component made already is not handed out without the request.
  ASSERT_NE(Selector()->Select(1, 1, 1), nullptr);
  EXPECT_EQ(Selector()->Select(1, 1, 0), nullptr);
}

TEST_F(ImplementationSelector213Test, AComponentTheFactoryCannotMakeIsTriedAgain) {
  m_standIns.SetUnavailable(828, true);
  EXPECT_EQ(Selector()->Select(1, 3, 1), nullptr);
  EXPECT_EQ(Selector()->Select(1, 3, 1), nullptr);
  // A failure is not remembered: each of the two calls asks the factory again.
  EXPECT_EQ(m_factory.Factory().CountCreations(828), 2);
  m_standIns.SetUnavailable(828, false);
  IComponent* component = Selector()->Select(1, 3, 1);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetComponentId(), 828u);
  EXPECT_EQ(m_factory.Factory().CountCreations(828), 3);
}

TEST_F(ImplementationSelector213Test, ImageEnginesThreeAndFourComeWithTheEngineComponent) {
  // Each number needs a selector of its own, because a living one would not notice the change.
  for (const int engine : {3, 4}) {
    Config()->SetImgEngine(engine);
    IImplementationSelector213* selector = Selector();
    IComponent* component = selector->GetEngineComponent();
    ASSERT_NE(component, nullptr) << engine;
    EXPECT_EQ(component->GetComponentId(), kImageEngineComponentId);
    EXPECT_EQ(selector->GetEngineComponent(), component);
    ReleaseSingletons();
    m_selector = nullptr;
  }
  EXPECT_EQ(m_standIns.CountMade(kImageEngineComponentId), 2);
  // Each of the two selectors made its own engine component and released it when it ended.
  EXPECT_EQ(m_standIns.CountReleased(kImageEngineComponentId), 2);
}

TEST_F(ImplementationSelector213Test, OtherImageEnginesGiveNoEngineComponent) {
  for (const int engine : {2, 0, 5, -3}) {
    Config()->SetImgEngine(engine);
    EXPECT_EQ(Selector()->GetEngineComponent(), nullptr) << engine;
    // The second call shows that a null answer does not lead to a late creation; the count below
    // stays 0.
    EXPECT_EQ(Selector()->GetEngineComponent(), nullptr) << engine;
    ReleaseSingletons();
    m_selector = nullptr;
  }
  EXPECT_EQ(m_factory.Factory().CountCreations(kImageEngineComponentId), 0);
}

TEST_F(ImplementationSelector213Test, TheEngineNumberIsReadOnceAtConstruction) {
  Config()->SetImgEngine(2);
  IImplementationSelector213* selector = Selector();
  Config()->SetImgEngine(3);
  // The selector was built while the number was 2, so the later 3, which would give a component,
  // has no effect.
  EXPECT_EQ(selector->GetEngineComponent(), nullptr);
}

TEST_F(ImplementationSelector213Test, TheEngineComponentIsTriedAgainAfterAFailedCreation) {
  Config()->SetImgEngine(4);
  m_standIns.SetUnavailable(kImageEngineComponentId, true);
  EXPECT_EQ(Selector()->GetEngineComponent(), nullptr);
  m_standIns.SetUnavailable(kImageEngineComponentId, false);
  // The number 4 read at construction still holds, and only the creation is repeated: one failed
  // request and one good one.
  EXPECT_NE(Selector()->GetEngineComponent(), nullptr);
  EXPECT_EQ(m_factory.Factory().CountCreations(kImageEngineComponentId), 2);
}

TEST_F(ImplementationSelector213Test, FinalReleaseReleasesEveryKeptComponent) {
  Config()->SetImgEngine(3);
  IImplementationSelector213* selector = Selector();
  for (const SelectCase& c : kSelectCases) selector->Select(c.canvasFormat, c.imageFormat, 1);
  ASSERT_NE(selector->GetEngineComponent(), nullptr);
  // The table has 21 rows with a component, but 338 appears twice and 843 three times, which
  // leaves 18 different ones; the image engine component makes 19.
  ASSERT_EQ(m_standIns.All().size(), 19u);

  selector->Release(0);  // a singleton ignores an unforced release
  for (const auto& standIn : m_standIns.All()) EXPECT_TRUE(standIn->Releases().empty());

  ReleaseSingletons();
  m_selector = nullptr;
  for (const auto& standIn : m_standIns.All()) {
    // The single 0 means one release with argument 0: neither a second release nor a forced one.
    EXPECT_EQ(standIn->Releases(), std::vector<int>{0}) << standIn->AsComponent()->GetComponentId();
    // Given back through the factory first, which leaves the release to the caller here.
    const auto& released = m_factory.Factory().ReleasedComponents();
    EXPECT_NE(std::find(released.begin(), released.end(), standIn->AsComponent()), released.end());
  }
}

TEST_F(ImplementationSelector213Test, TheSelectorIsOneSharedInstance) {
  IImplementationSelector213* selector = Selector();
  EXPECT_EQ(Make<IImplementationSelector213>(kImplementationSelector213Id), selector);
  // The registry holds the same object, so the selector is shared through it and not just through
  // the fixture's pointer.
  EXPECT_EQ(m_factory.Registry().FindSingleton(kImplementationSelector213Id), selector);
}

}  // namespace
