// The image element factory: the element class of each kind, created but not loaded; the sets
// it refuses; releasing by kind, also elements made directly by id; and its singleton life.
#include <gtest/gtest.h>

#include <vector>

#include "FrameElementTestBase.h"
#include "runtime/component/ComponentRegistry.h"
#include "scene/frames/CImageElementFactory.h"

using namespace Orvic;

namespace {

using OrvicTest::FrameElementTestBase;

// Checks how the factory turns a property set's kind into an element, and how it takes elements
// back. Key 0x200000 carries the kind, and CreateElement only makes the matching element; loading
// is a separate call by the test. Elements from the factory aren't in the base's list of made
// components, so a test has to hand them to ReleaseElement itself.
class ImageElementFactoryTest : public FrameElementTestBase {
 protected:
  IImageElementFactory* Factory() {
    // Kept after the first call, so a later Make can be compared with this same pointer.
    if (m_elementFactory == nullptr) m_elementFactory = Make<IImageElementFactory>(kImageElementFactoryId);
    return m_elementFactory;
  }
  CPropertySet* KindSet(int kind) {
    CPropertySet* set = Set();
    set->SetInt(0x200000, kind);
    return set;
  }

  IImageElementFactory* m_elementFactory = nullptr;
};

TEST_F(ImageElementFactoryTest, EachKindGivesItsElementUnloaded) {
  const std::pair<int, std::uint32_t> cases[] = {{1, kColorFillId},
                                                 {2, kImageHostId},
                                                 {3, kThreePartImageHId},
                                                 {4, kThreePartImageVId},
                                                 {5, kNinePartImageId}};
  for (const auto& [kind, componentId] : cases) {
    IImageElement* element = Factory()->CreateElement(KindSet(kind));
    ASSERT_NE(element, nullptr) << kind;
    auto* component = dynamic_cast<IComponent*>(element);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetComponentId(), componentId);
    EXPECT_EQ(element->GetImageKind(), kind);
    EXPECT_EQ(element->GetWidth(), 0) << "not loaded";
    Factory()->ReleaseElement(element);
  }
}

TEST_F(ImageElementFactoryTest, SetsWithoutAKnownKindGiveNull) {
  EXPECT_EQ(Factory()->CreateElement(nullptr), nullptr);
  EXPECT_EQ(Factory()->CreateElement(Set()), nullptr);
  EXPECT_EQ(Factory()->CreateElement(KindSet(0)), nullptr);
  EXPECT_EQ(Factory()->CreateElement(KindSet(6)), nullptr);
  EXPECT_EQ(Factory()->CreateElement(KindSet(-1)), nullptr);
  // Kind 1 is a known kind, so null here can only come from the component not being made.
  m_standIns.SetUnavailable(kColorFillId, true);
  EXPECT_EQ(Factory()->CreateElement(KindSet(1)), nullptr) << "an element that cannot be made";
  m_standIns.SetUnavailable(kColorFillId, false);
  Factory()->ReleaseElement(nullptr);
}

TEST_F(ImageElementFactoryTest, AKindThreeSetWithoutPartsGivesAnEmptyBar) {
  CPropertySet* set = KindSet(3);
  IImageElement* element = Factory()->CreateElement(set);
  ASSERT_NE(element, nullptr);
  // The set holds the kind but no part keys, so the load answers 0 and the bar stays empty.
  EXPECT_EQ(element->LoadFromPropertySet(set), 0);
  EXPECT_EQ(element->IsEmpty(), 1);
  IImageElement* second = Factory()->CreateElement(set);
  EXPECT_NE(second, element) << "every call makes its own";
  Factory()->ReleaseElement(element);
  Factory()->ReleaseElement(second);
}

TEST_F(ImageElementFactoryTest, ReleaseGoesByKindAndTheFactoryStays) {
  // Both calls come before the count, so that what they create is already in the baseline and the
  // later differences are the two elements alone.
  Factory();
  Loader();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  IImageElement* made = Factory()->CreateElement(KindSet(5));
  IComponent* direct = OrvicTest::ProductModuleEntries::Get().createComponent(kColorFillId, 0);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live + 2);
  Factory()->ReleaseElement(made);
  // This element came from the module entry and not from CreateElement, yet the factory has to be
  // able to release it too.
  Factory()->ReleaseElement(dynamic_cast<IImageElement*>(direct));
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
  Factory()->Release(0);
  EXPECT_EQ(ComponentRegistry::GetLiveCount(), live) << "a singleton stays without force";
  // Make has to give back the pointer kept before Release(0), which shows that the instance
  // survived it.
  EXPECT_EQ(Make<IImageElementFactory>(kImageElementFactoryId), Factory());
  EXPECT_EQ(Factory()->GetVersion(), 1);
}

}  // namespace
