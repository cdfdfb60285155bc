// The element base on a minimal element: show flags and their reports, rectangle and bounds,
// drawing limited to a canvas's dirty rectangles, and the host that container elements forward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/StandInServiceFixture.h"
#include "runtime/component/ComponentRegistry.h"
#include "scene/elements/TVisualElementHostImpl.h"
#include "scene/elements/TVisualElementImpl.h"
#include "support/NullScene.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingVisualElement.h"

using namespace Orvic;

namespace {

using OrvicTest::RecordingCanvas;
using OrvicTest::RecordingElementHost;

// Checks the element base through two minimal elements, one plain and one container, which share
// the TTestElement layer and are created through the component registry. Setters store a value in
// the base, and changes of the show flags or the rectangle are reported to the scene given as
// owner; the container passes calls on its inner host to its own host. Recording scenes, hosts and
// canvases stand on the other side, so the tests compare what an element answers with what it
// reported. The last part checks at compile time that derived classes cannot name the base's
// fields.
constexpr std::uint32_t kTestElementId = 0x7E5701;
constexpr std::uint32_t kTestContainerId = 0x7E5702;

// An element of a given size that records its draws and its hooks.
template <class TBase>
class TTestElement : public TBase {
 public:
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  int Draw(Orvic::IPellCanvas* canvas, int x, int y, const RECT* clip) override {
    // The clip is copied, since the pointer need not stay valid after the call; a null clip is
    // recorded as all zeros.
    draws.push_back(Call{canvas, x, y, clip != nullptr ? *clip : RECT{}});
    return 1;
  }
  // Counts the hook that SetOwner calls; storing an owner through the verbs must leave it at 0.
  void OnAttached() override { ++attached; }
  void OnStateChanged() override { ++stateChanges; }

  struct Call {
    Orvic::IPellCanvas* canvas;
    int x;
    int y;
    RECT clip;
  };
  // The base cuts the bounds against this size, so the expected bounds and clips in the tests rest
  // on 40 x 30.
  int width = 40;
  int height = 30;
  int attached = 0;
  int stateChanges = 0;
  std::vector<Call> draws;
};

using TestElement = TTestElement<TVisualElementImpl<IVisualElement, kTestElementId>>;
using TestContainer = TTestElement<TVisualElementHostImpl<IVisualElement, kTestContainerId>>;

// Records the element notifications the scene would hear.
class NotifiedScene final : public OrvicTest::NullScene {
 public:
  void OnElementShowChanged(IVisualElement* element, BOOL shown) override {
    shows.push_back(std::make_pair(element, shown));
  }
  void OnElementRectChanged(IVisualElement* element, const RECT* bounds) override {
    rects.push_back(std::make_pair(element, bounds != nullptr ? *bounds : RECT{}));
  }
  std::vector<std::pair<IVisualElement*, BOOL>> shows;
  std::vector<std::pair<IVisualElement*, RECT>> rects;
};

std::string ElementBaseRectOf(const RECT& r) { return OrvicTest::RectText(&r); }

class VisualElementBaseTest : public OrvicTest::StandInServiceTest {
 protected:
  void SetUp() override {
    OrvicTest::StandInServiceTest::SetUp();
    // A static local, so the creators are registered once per process although SetUp runs for each
    // test.
    static const bool registered = [] {
      ComponentRegistry::RegisterComponentCreator(kTestElementId, &Orvic::CreatePlainComponent<TestElement>);
      ComponentRegistry::RegisterComponentCreator(kTestContainerId, &Orvic::CreatePlainComponent<TestContainer>);
      return true;
    }();
    (void)registered;
    m_element = dynamic_cast<TestElement*>(ComponentRegistry::CreateComponent(kTestElementId, 0));
    m_container = dynamic_cast<TestContainer*>(ComponentRegistry::CreateComponent(kTestContainerId, 0));
    ASSERT_NE(m_element, nullptr);
    ASSERT_NE(m_container, nullptr);
  }
  void TearDown() override {
    // TearDown runs even after a fatal failure in SetUp, so either pointer may still be null.
    if (m_element != nullptr) m_element->Release(0);
    if (m_container != nullptr) m_container->Release(0);
    OrvicTest::StandInServiceTest::TearDown();
  }

  TestElement* m_element = nullptr;
  TestContainer* m_container = nullptr;
  // A member, so it outlives the release of the elements in TearDown, which may still have it as
  // owner.
  NotifiedScene m_scene;
};

TEST_F(VisualElementBaseTest, ANewElementIsShownOpaqueAndInNoScene) {
  EXPECT_EQ(m_element->IsShown(), 1);
  EXPECT_EQ(m_element->GetAlpha(), 255);
  EXPECT_EQ(m_element->GetLayerIndex(), 0);
  EXPECT_EQ(m_element->IsTransparentAt(1, 1), 0);
  EXPECT_EQ(m_element->IsTextElement(), 0);
  EXPECT_EQ(m_element->IsMultiLineTextElement(), 0);
  EXPECT_EQ(m_element->QueryReserved1() + m_element->QueryReserved2() + m_element->QueryReserved3(), 0);
  RECT rect{1, 1, 1, 1};
  // GetRect answers its own argument, so null comes back as null; the ones put in beforehand show
  // that the zeros were really written.
  EXPECT_EQ(m_element->GetRect(&rect), &rect);
  EXPECT_EQ(ElementBaseRectOf(rect), "0,0,0,0");
  EXPECT_EQ(m_element->GetRect(nullptr), nullptr);
  EXPECT_EQ(m_element->GetComponentId(), kTestElementId);
}

TEST_F(VisualElementBaseTest, IsShownNeedsBothFlags) {
  struct Case {
    BOOL visible;
    BOOL enabled;
    BOOL shown;
  };
  for (const Case c : {Case{1, 1, 1}, Case{0, 1, 0}, Case{1, 0, 0}, Case{0, 0, 0}}) {
    m_element->SetVisible(c.visible);
    m_element->SetEnabled(c.enabled);
    EXPECT_EQ(m_element->IsShown(), c.shown) << c.visible << c.enabled;
  }
  // Enabling does not show an element whose visible flag is off.
  m_element->SetVisible(0);
  m_element->SetEnabled(0);
  m_element->SetEnabled(1);
  EXPECT_EQ(m_element->IsShown(), 0);
}

TEST_F(VisualElementBaseTest, AShowChangeIsReportedOnceToTheOwner) {
  RecordingElementHost host;
  m_element->SetOwner(&m_scene, &host);
  EXPECT_EQ(m_element->attached, 1);
  m_element->SetVisible(0);
  // The flag already has this value, so the second call adds neither a report nor a state change.
  m_element->SetVisible(0);
  ASSERT_EQ(m_scene.shows.size(), 1U);
  EXPECT_EQ(m_scene.shows[0].first, static_cast<IVisualElement*>(m_element));
  EXPECT_EQ(m_scene.shows[0].second, 0);
  EXPECT_EQ(m_element->stateChanges, 1);
  m_element->SetEnabled(0);  // changes the flag; reports the (unchanged) shown state
  m_element->SetVisible(1);
  // Reports follow a changed flag, not a changed answer: hiding is the first, disabling the
  // second, and setting visible again the third, still 0 because enabled is off. Enabling then
  // gives the fourth, the first to say 1, which matches the four state changes.
  ASSERT_EQ(m_scene.shows.size(), 3U);
  EXPECT_EQ(m_scene.shows[2].second, 0);
  m_element->SetEnabled(1);
  EXPECT_EQ(m_scene.shows.back().second, 1);
  EXPECT_EQ(m_element->stateChanges, 4);
}

TEST_F(VisualElementBaseTest, SetRectRecomputesAndReportsTheBounds) {
  struct Case {
    RECT rect;
    const char* bounds;
  };
  m_element->SetOwner(&m_scene, nullptr);
  // The bounds are the rectangle cut against {0, 0, 40, 30}: {-10, -5, 100, 100} shrinks to the
  // whole element, and {50, 50, 60, 60} lies outside and gives all zeros, not an inverted
  // rectangle.
  const Case cases[] = {
      {RECT{0, 0, 40, 30}, "0,0,40,30"},
      {RECT{-10, -5, 100, 100}, "0,0,40,30"},
      {RECT{10, 5, 20, 25}, "10,5,20,25"},
      {RECT{50, 50, 60, 60}, "0,0,0,0"},
  };
  for (const Case& c : cases) {
    m_element->SetRect(&c.rect);
    EXPECT_EQ(ElementBaseRectOf(m_element->GetBounds()), c.bounds);
    ASSERT_FALSE(m_scene.rects.empty());
    EXPECT_EQ(m_scene.rects.back().first, static_cast<IVisualElement*>(m_element));
    EXPECT_EQ(ElementBaseRectOf(m_scene.rects.back().second), c.bounds);
    RECT back{};
    m_element->GetRect(&back);
    // GetRect answers the rectangle as it was set, not the part of it left in the bounds.
    EXPECT_EQ(ElementBaseRectOf(back), ElementBaseRectOf(c.rect));
  }
  m_element->SetRect(nullptr);
  // Null is ignored without a report, so the count still equals one report for each case.
  EXPECT_EQ(m_scene.rects.size(), std::size(cases));
}

TEST_F(VisualElementBaseTest, NothingIsReportedWithoutAnOwner) {
  const RECT rect{0, 0, 5, 5};
  m_element->SetRect(&rect);
  m_element->SetVisible(0);
  // The element answers only the low byte: 0x1280 & 0xFF = 0x80.
  m_element->SetAlpha(0x1280);
  m_element->Set3DMode(7);
  int core = 0;
  m_element->SetUserData(&core);
  EXPECT_EQ(ElementBaseRectOf(m_element->GetBounds()), "0,0,5,5");
  EXPECT_EQ(m_element->GetAlpha(), 0x80);
  EXPECT_TRUE(m_element->Is3DMode());
  EXPECT_EQ(m_element->GetUserData(), &core);
  // Of the setters above, only SetVisible counts as a state change.
  EXPECT_EQ(m_element->stateChanges, 1);
  // Joining a scene later reports nothing by itself either.
  m_element->SetOwner(&m_scene, nullptr);
  EXPECT_TRUE(m_scene.shows.empty());
  EXPECT_TRUE(m_scene.rects.empty());
}

TEST_F(VisualElementBaseTest, DrawDirtyDrawsOncePerDirtyRectangleThatMeetsTheElement) {
  RecordingCanvas canvas(1);
  const RECT rect{0, 0, 40, 30};
  m_element->SetRect(&rect);
  // Drawn at (10, 10), the bounds cover {10, 10, 50, 40} on the canvas. The first dirty rectangle
  // meets them in {10, 10, 15, 15} and the third in {30, 20, 50, 40}; the second misses and causes
  // no draw.
  canvas.dirtyRegion.rects = {RECT{0, 0, 15, 15}, RECT{100, 100, 120, 120}, RECT{30, 20, 80, 80}};
  EXPECT_EQ(m_element->DrawDirty(&canvas, 10, 10), 1);
  ASSERT_EQ(m_element->draws.size(), 2U);
  EXPECT_EQ(ElementBaseRectOf(m_element->draws[0].clip), "10,10,15,15");
  EXPECT_EQ(ElementBaseRectOf(m_element->draws[1].clip), "30,20,50,40");
  for (const auto& call : m_element->draws) {
    EXPECT_EQ(call.canvas, static_cast<Orvic::IPellCanvas*>(&canvas));
    // The position is the same in both calls; just the clip differs.
    EXPECT_EQ(call.x, 10);
    EXPECT_EQ(call.y, 10);
  }
}

TEST_F(VisualElementBaseTest, DrawDirtyDrawsNothingItCannotShow) {
  RecordingCanvas canvas(1);
  canvas.dirtyRegion.rects = {RECT{0, 0, 100, 100}};
  // The rectangle was never set: the bounds are empty.
  EXPECT_EQ(m_element->DrawDirty(&canvas, 0, 0), 1);
  EXPECT_TRUE(m_element->draws.empty());
  const RECT rect{0, 0, 40, 30};
  m_element->SetRect(&rect);
  // From here each step takes away one condition for drawing: the shown state, the canvas, its
  // dirty region, then the rectangles in that region. The answer is 1 throughout, so it does not
  // tell whether anything was drawn.
  m_element->SetVisible(0);
  EXPECT_EQ(m_element->DrawDirty(&canvas, 0, 0), 1);
  m_element->SetVisible(1);
  EXPECT_EQ(m_element->DrawDirty(nullptr, 0, 0), 1);
  canvas.SetHasDirtyRegion(false);
  EXPECT_EQ(m_element->DrawDirty(&canvas, 0, 0), 1);
  EXPECT_TRUE(m_element->draws.empty());
  canvas.SetHasDirtyRegion(true);
  canvas.dirtyRegion.rects.clear();
  EXPECT_EQ(m_element->DrawDirty(&canvas, 0, 0), 1);
  EXPECT_TRUE(m_element->draws.empty());
  // The hit area is half open: with bounds 0,0,40,30 the pixel (39, 29) is the last one inside,
  // and x = 40 is outside.
  EXPECT_EQ(m_element->HitTest(39, 29), 1);
  EXPECT_EQ(m_element->HitTest(40, 0), 0);
  EXPECT_EQ(m_element->HitTest(-1, 0), 0);
}

TEST_F(VisualElementBaseTest, TheContainerForwardsItsHostAndNamesItselfInInvalidations) {
  OrvicTest::RecordingVisualElement inner;
  // Without a host every operation answers 0 and does nothing.
  IElementHost* innerHost = m_container->GetInnerHost();
  const RECT rect{1, 2, 3, 4};
  EXPECT_EQ(innerHost->BeginUpdate(), 0);
  EXPECT_EQ(innerHost->InvalidateRect(&rect), 0);
  EXPECT_EQ(innerHost->InvalidateElement(&inner), 0);
  EXPECT_EQ(innerHost->EndUpdate(), 0);
  EXPECT_EQ(innerHost->SuspendInvalidate(), 0);
  innerHost->ResumeInvalidate();
  innerHost->ClearDirty();

  RecordingElementHost host;
  m_container->SetOwner(&m_scene, &host);
  EXPECT_EQ(innerHost->BeginUpdate(), 1);
  EXPECT_EQ(innerHost->InvalidateRect(&rect), 1);
  // The host must not hear of the inner element: it is given the container in its place, as the
  // last check shows. Rectangles are passed on unchanged.
  EXPECT_EQ(innerHost->InvalidateElement(&inner), 1);
  EXPECT_EQ(innerHost->EndUpdate(), 1);
  innerHost->ClearDirty();
  EXPECT_EQ(innerHost->SuspendInvalidate(), 1);
  innerHost->ResumeInvalidate();
  // Counts of one also show that the calls made without a host were not kept and delivered later.
  EXPECT_EQ(host.begins, 1);
  EXPECT_EQ(host.ends, 1);
  EXPECT_EQ(host.clears, 1);
  EXPECT_EQ(host.suspends, 1);
  EXPECT_EQ(host.resumes, 1);
  ASSERT_EQ(host.rects.size(), 1U);
  EXPECT_EQ(ElementBaseRectOf(host.rects[0]), "1,2,3,4");
  EXPECT_EQ(host.invalidated, std::vector<IVisualElement*>{static_cast<IVisualElement*>(m_container)});
}

// A class built on the base reaches its state only through the verbs and accessors: each field
// is tried as a pointer to member, which any direct write needs too (false for a private one).
class ElementBaseStateProbe : public TestElement {
 public:
  // A name that cannot be reached turns a requires expression false only if it depends on a
  // template parameter; with the class written out it would be a compile error. A name that does
  // not exist also gives false, so these names must follow any renaming of the fields.
  template <class T>
  static constexpr bool NamesAlpha() { return requires { &T::m_nAlpha; }; }
  template <class T>
  static constexpr bool NamesOwner() { return requires { &T::m_pOwner; }; }
  template <class T>
  static constexpr bool NamesHost() { return requires { &T::m_pHost; }; }
  template <class T>
  static constexpr bool NamesUserData() { return requires { &T::m_pUserData; }; }
  template <class T>
  static constexpr bool Names3DMode() { return requires { &T::m_b3DMode; }; }
  template <class T>
  static constexpr bool NamesRect() { return requires { &T::m_rcRect; }; }
  template <class T>
  static constexpr bool NamesShowFlags() { return requires { &T::m_bVisible; } || requires { &T::m_bEnabled; }; }
  // Guards the checks above: a protected verb of the base is reachable here.
  template <class T>
  static constexpr bool ReachesVerb() { return requires(T& element) { element.StoreAlpha(1); }; }

  static constexpr bool TouchesBaseState() {
    // The probe passes itself as T because a pointer to a protected member must be named through
    // the derived class. With the base as T, a protected field would be refused like a private one
    // and the check could not tell them apart.
    return NamesAlpha<ElementBaseStateProbe>() || NamesOwner<ElementBaseStateProbe>() ||
           NamesHost<ElementBaseStateProbe>() || NamesUserData<ElementBaseStateProbe>() ||
           Names3DMode<ElementBaseStateProbe>() || NamesRect<ElementBaseStateProbe>() ||
           NamesShowFlags<ElementBaseStateProbe>();
  }
  static constexpr bool ReachesVerbs() { return ReachesVerb<ElementBaseStateProbe>(); }

  // What a class that hands its values on to parts does, through the verbs.
  void StoreLikeAPartsElement(ISceneBase* owner, IElementHost* host, void* data) {
    // Wider than a byte on purpose, so that the stored value and the answered one differ.
    StoreAlpha(0x1C0);
    Store3DMode(true);
    StoreUserData(data);
    StoreOwner(owner, host);
  }
  // Opens the protected accessor to the test, which cannot call it from outside the class.
  std::uint32_t StoredAlpha() const { return GetStoredAlpha(); }
};

// Placed after the class, because its functions can be used in constant expressions only once it
// is complete. The verb check keeps this from passing merely because nothing at all could be
// reached.
static_assert(ElementBaseStateProbe::ReachesVerbs() && !ElementBaseStateProbe::TouchesBaseState());

TEST_F(VisualElementBaseTest, TheStoreVerbsKeepTheValuesWithoutReportingOrAttaching) {
  // Built directly instead of through the registry, so it ends with the scope and needs no
  // Release.
  ElementBaseStateProbe probe;
  NotifiedScene scene;
  RecordingElementHost host;
  int data = 0;
  probe.StoreLikeAPartsElement(&scene, &host, &data);

  EXPECT_EQ(probe.GetOwner(), &scene);
  EXPECT_EQ(probe.GetHost(), &host);
  EXPECT_EQ(probe.GetUserData(), &data);
  EXPECT_TRUE(probe.Is3DMode());
  // The alpha is kept as given; the element answers its low byte.
  EXPECT_EQ(probe.StoredAlpha(), 0x1C0u);
  EXPECT_EQ(probe.GetAlpha(), 0xC0);
  // SetOwner would have counted one attachment here; StoreOwner sets the same two pointers without
  // calling the hook.
  EXPECT_EQ(probe.attached, 0);
  EXPECT_TRUE(scene.shows.empty());
  EXPECT_TRUE(scene.rects.empty());
}

}  // namespace
