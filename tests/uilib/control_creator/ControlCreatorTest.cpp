// The control creator: one shared instance, the windowed/windowless twin table, the creation
// set's "CreateType" taken out, the zero-id report, the new component's tag and releases.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "orvic/IControlCreator.h"
#include "platform/Kernel.h"
#include "runtime/memory/CPropertySet.h"
#include "support/DebugCapture.h"
#include "support/ProductModuleSetup.h"
#include "support/RecordingFactory.h"
#include "support/StandInComponent.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Key under which the tests put the component id to create; a set without it makes the creator ask
// for id 0.
constexpr std::uint32_t kTypeKey = 0x100000;
// Key of the optional text, "win" or "winless", that can swap the type for its twin.
constexpr std::uint32_t kCreateTypeKey = 0x10001A;

class ControlCreatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PrepareProductModule());
    // The creator is the module's own; every control id answers a stand-in of that id.
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kControlCreatorId) return ProductModuleEntries::Get().createComponent(id, 0);
      m_made.push_back(std::make_unique<StandInComponent>(id));
      return m_made.back()->AsComponent();
    });
    m_creator = Creator();
    ASSERT_NE(m_creator, nullptr);
  }
  // Walks a copy of the registrations from last to first. The release is forced (1), since an
  // unforced one (0) leaves the singleton in place.
  void TearDown() override {
    const auto registrations = m_factory.Registry().Registrations();
    for (auto it = registrations.rbegin(); it != registrations.rend(); ++it) it->second->Release(1);
  }

  IControlCreator* Creator() {
    return dynamic_cast<IControlCreator*>(ProductModuleEntries::Get().createComponent(kControlCreatorId, 0));
  }
  // The id of the component made for a set of that type and creation type (null: none).
  std::uint32_t Created(std::uint32_t type, const wchar_t* createType, CPropertySet* keep = nullptr) {
    // The local set serves callers that need just the id; passing keep lets a test inspect what
    // the creator left in the set.
    CPropertySetHolder holder;
    CPropertySet* set = keep != nullptr ? keep : holder.Get();
    set->SetDWord(kTypeKey, type);
    // A null createType leaves the key out altogether, which is a different case from an empty
    // text.
    if (createType != nullptr) set->SetString(kCreateTypeKey, createType);
    IComponent* component = m_creator->CreateControlComponent(set);
    // 0 stands for no component, so a component whose own id is 0 cannot be told apart here.
    return component != nullptr ? component->GetComponentId() : 0;
  }

  ScopedRecordingFactory m_factory;
  std::deque<std::unique_ptr<StandInComponent>> m_made;
  IControlCreator* m_creator = nullptr;
};

TEST_F(ControlCreatorTest, IsOneSharedInstance) {
  // SetUp has already asked once, so this second request must give the same pointer and add no
  // second registration.
  EXPECT_EQ(Creator(), m_creator);
  const auto& registrations = m_factory.Registry().Registrations();
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].first, kControlCreatorId);
  EXPECT_EQ(registrations[0].second, m_creator);
  m_creator->Release(0);  // an unforced release leaves the singleton alone
  EXPECT_EQ(Creator(), m_creator);
}

TEST_F(ControlCreatorTest, CreateTypePicksTheTwin) {
  struct Case {
    std::uint32_t type;
    const wchar_t* createType;
    std::uint32_t expected;
  };
  // The text must match exactly: "Win", "win " and "Winless" leave the type alone. The twin also
  // depends on the direction: 345 with "win" becomes 417, but 345 with "winless" stays 345, as
  // does 417 with "win". A type without a twin, such as 290, keeps its id.
  const Case cases[] = {
      {289, L"winless", 829},  {1025, L"winless", 1079}, {345, L"win", 417},    {364, L"win", 418},
      {368, L"win", 388},      {415, L"win", 1062},      {1053, L"win", 1055},  {289, nullptr, 289},
      {345, L"Win", 345},      {345, L"win ", 345},      {289, L"Winless", 289}, {417, L"win", 417},
      {345, L"winless", 345},  {289, L"win", 289},       {290, L"win", 290},    {345, L"", 345},
      {345, L"win-too-long-for-the-field", 345},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Created(c.type, c.createType), c.expected) << c.type << " " << (c.createType ? "given" : "none");
  }
}

TEST_F(ControlCreatorTest, TheCreateTypeLeavesTheSetAndTheTypeStays) {
  CPropertySetHolder set;
  EXPECT_EQ(Created(289, L"winless", set.Get()), 829u);
  EXPECT_EQ(set->HasString(kCreateTypeKey), 0);
  EXPECT_EQ(set->GetDWord(kTypeKey, 0), 289u);
  CPropertySetHolder longOne;
  // The resulting id is not checked here, since the table above covers an overlong text; this call
  // is about what remains in the set.
  Created(345, L"a text longer than the twenty-character field", longOne.Get());
  EXPECT_EQ(longOne->HasString(kCreateTypeKey), 0) << "removed even when it could not be read";
}

TEST_F(ControlCreatorTest, TheNewComponentHasTagZeroAndTheCallerOwnsIt) {
  CPropertySetHolder set;
  set->SetDWord(kTypeKey, 290);
  IComponent* component = m_creator->CreateControlComponent(set.Get());
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetTag(), 0) << "stand-ins start with -1";
  EXPECT_TRUE(m_made.back()->Releases().empty()) << "not released on the way out";
  // Looks at the factory's own list of releases too, as a component could be given back that way
  // instead of through its Release.
  for (IComponent* released : m_factory.Factory().ReleasedComponents()) EXPECT_NE(released, component);
}

TEST_F(ControlCreatorTest, IdZeroIsReportedAndTriedAllTheSame) {
  // Capturing has to start before the creation, or the report would be missed; the set stays empty
  // so that the type reads as 0.
  DebugCapture debug;
  CPropertySetHolder set;
  IComponent* component = m_creator->CreateControlComponent(set.Get());
  EXPECT_EQ(debug.lines(), std::vector<std::wstring>{L"[Orvic_Error] TOrvicPtr with ComponentId = 0\n"});
  // The report does not stop the creation: the factory is still asked for id 0, once.
  EXPECT_EQ(m_factory.Factory().CountCreations(0), 1);
  ASSERT_NE(component, nullptr) << "this factory answers every id";
  EXPECT_EQ(component->GetComponentId(), 0u);
}

TEST_F(ControlCreatorTest, FailuresAnswerNull) {
  EXPECT_EQ(m_creator->CreateControlComponent(nullptr), nullptr);
  // Replaces the fixture's route with one that makes nothing; the creator was already fetched in
  // SetUp and is not affected.
  m_factory.Factory().SetRoute([](std::uint32_t) -> IComponent* { return nullptr; });
  CPropertySetHolder set;
  set->SetDWord(kTypeKey, 290);
  EXPECT_EQ(m_creator->CreateControlComponent(set.Get()), nullptr);
}

TEST_F(ControlCreatorTest, ReleaseEndsTheComponent) {
  EXPECT_EQ(m_creator->ReleaseControlComponent(nullptr), 0);
  // Lives on the stack and records its releases, so it can still be read after the creator has
  // released it.
  StandInComponent component(290);
  EXPECT_EQ(m_creator->ReleaseControlComponent(&component), 1);
  // One release, unforced (0).
  EXPECT_EQ(component.Releases(), std::vector<int>{0});
}

}  // namespace
}  // namespace OrvicTest
