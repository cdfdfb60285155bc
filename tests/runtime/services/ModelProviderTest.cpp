// The model provider and the base-only models: kind-1 models made through the factory and
// handed over, other kinds refused and left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "StandInServiceFixture.h"
#include "orvic/IModelProvider.h"
#include "orvic/ITextModel.h"
#include "support/StandInTextModel.h"

namespace {

using OrvicTest::StandInServiceTest;
using OrvicTest::StandInTextModel;

class ModelProviderTest : public StandInServiceTest {
 protected:
  IModelProvider* Provider() {
    if (m_provider == nullptr) m_provider = Make<IModelProvider>(kModelProviderId);
    return m_provider;
  }

  IModelProvider* m_provider = nullptr;
};

TEST_F(ModelProviderTest, KindOneRequestsGiveNewModelsAndTheirSecondPart) {
  ITextModelPart* firstPart = nullptr;
  ITextModelPart* secondPart = nullptr;
  // CreateModel gives two results: the model as its return value and the model's second interface
  // through the output pointer.
  ITextModelBase* first = Provider()->CreateModel(1, &firstPart);
  ITextModelBase* second = Provider()->CreateModel(1, &secondPart);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->GetModelKind(), 1);
  ASSERT_NE(firstPart, nullptr);
  // Each part names its own model. With two models alive, a part that pointed at the wrong one
  // would show up here.
  EXPECT_EQ(firstPart->GetOwnerModel(), first);
  EXPECT_EQ(secondPart->GetOwnerModel(), second);
  // The two pointers have different interface types, so the raw addresses are compared.
  EXPECT_NE(static_cast<void*>(firstPart), static_cast<void*>(first)) << "the part lies behind the model";
  auto* component = dynamic_cast<IComponent*>(first);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->GetComponentId(), kProvidedTextModelId);
  EXPECT_EQ(component->GetTag(), 0);
  // Handed over, not released on the way.
  EXPECT_EQ(m_standIns.CountReleased(kProvidedTextModelId), 0);
  // The factory's own release list is searched too, so a release that went through the factory
  // would also be noticed.
  EXPECT_TRUE(m_factory.Factory().ReleasedComponents().end() ==
              std::find(m_factory.Factory().ReleasedComponents().begin(),
                        m_factory.Factory().ReleasedComponents().end(), component));
}

TEST_F(ModelProviderTest, OtherKindsGiveNullAndLeaveTheOutputAlone) {
  // A recognisable value that is not null and is never dereferenced. Starting from null would not
  // show the difference between an output left alone and one set to null.
  auto* const marker = reinterpret_cast<ITextModelPart*>(std::uintptr_t{0x5a5a});
  for (const int kind : {2, 0, 16, -1}) {
    ITextModelPart* out = marker;
    EXPECT_EQ(Provider()->CreateModel(kind, &out), nullptr) << kind;
    EXPECT_EQ(out, marker) << kind;
  }
  // No creation was counted, so the provider turns a kind down before it asks the factory.
  EXPECT_EQ(m_factory.Factory().CountCreations(kProvidedTextModelId), 0);
}

TEST_F(ModelProviderTest, AModelTheFactoryCannotMakeGivesNullWithNothingWritten) {
  m_standIns.SetUnavailable(kProvidedTextModelId, true);
  auto* const marker = reinterpret_cast<ITextModelPart*>(std::uintptr_t{0x5a5a});
  ITextModelPart* out = marker;
  EXPECT_EQ(Provider()->CreateModel(1, &out), nullptr);
  EXPECT_EQ(out, marker);
  // Once the id is available again the same provider succeeds, so a failure is not remembered.
  m_standIns.SetUnavailable(kProvidedTextModelId, false);
  EXPECT_NE(Provider()->CreateModel(1, nullptr), nullptr) << "tried again; a null output is allowed";
}

TEST_F(ModelProviderTest, ReleaseModelReleasesKindOneModelsOnly) {
  ITextModelBase* model = Provider()->CreateModel(1, nullptr);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(Provider()->ReleaseModel(model), 1);
  EXPECT_EQ(m_standIns.Made(kProvidedTextModelId).front()->Releases(), std::vector<int>{0});

  // An unreleased model answers its kind minus one, so kind 2 gives 1, the same answer as the
  // released kind-1 model above. The return value cannot tell the two apart, which is why
  // Releases() is checked as well.
  StandInTextModel editModel(217, 2);
  EXPECT_EQ(Provider()->ReleaseModel(&editModel), 1);
  EXPECT_TRUE(editModel.Releases().empty());
  StandInTextModel richModel(0x100000e, 16);
  // Kind 16 answers 16 - 1 = 15, again without a release.
  EXPECT_EQ(Provider()->ReleaseModel(&richModel), 15);
  EXPECT_TRUE(richModel.Releases().empty());
  EXPECT_EQ(Provider()->ReleaseModel(nullptr), 0);
}

TEST_F(ModelProviderTest, ThereIsOneProvider) {
  IModelProvider* provider = Provider();
  EXPECT_EQ(Make<IModelProvider>(kModelProviderId), provider);
  // The registry holds the same pointer that Make answers, so asking again finds the existing
  // provider.
  EXPECT_EQ(m_factory.Registry().FindSingleton(kModelProviderId), provider);
}

// The models that carry nothing but their kind.
TEST_F(ModelProviderTest, BaseOnlyModelsAnswerTheirKindAndId) {
  struct Case {
    std::uint32_t componentId;
    int kind;
  };
  for (const Case c : {Case{218, 11}, Case{219, 12}, Case{221, 14}, Case{222, 15}}) {
    IComponent* component = Make<IComponent>(c.componentId);
    // Made while the first is still alive, so the comparison of addresses below is meaningful.
    IComponent* other = Make<IComponent>(c.componentId);
    ASSERT_NE(component, nullptr) << c.componentId;
    EXPECT_NE(component, other) << "plain: a new object each time";
    EXPECT_EQ(component->GetComponentId(), c.componentId);
    EXPECT_EQ(component->GetVersion(), 1);
    auto* model = dynamic_cast<ITextModelBase*>(component);
    ASSERT_NE(model, nullptr) << c.componentId;
    EXPECT_EQ(model->GetModelKind(), c.kind);
    // The component interface lies at an offset inside the object. Code that gets one interface
    // has to cast to reach the other and cannot reinterpret the pointer.
    EXPECT_NE(static_cast<void*>(model), static_cast<void*>(component)) << "the model part comes first";
    // The provider leaves them alone.
    EXPECT_EQ(Provider()->ReleaseModel(model), c.kind - 1);
    // The case made both components and ReleaseModel left the first alone, so the case releases
    // them. This comes last because the model pointer dies with its component.
    component->Release(0);
    other->Release(0);
  }
}

}  // namespace
