// The canvas factory: formats 1 to 3 become new canvas components made through the component
// factory, other formats are logged and refused, canvases go back through the factory, and
// the factory itself is one shared instance.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "orvic/ICanvasFactory.h"
#include "runtime/component/ModuleState.h"
#include "runtime/StandInServiceFixture.h"
#include "support/DebugCapture.h"
#include "support/RecordingCanvas.h"

namespace {

using OrvicTest::StandInServiceTest;

class CanvasFactoryTest : public StandInServiceTest {
 protected:
  ICanvasFactory* Factory() {
    // The factory is made on first use and then kept, so all requests of a test reach the same
    // object. A test that takes the component factory away must call this first.
    if (m_canvasFactory == nullptr) m_canvasFactory = Make<ICanvasFactory>(kCanvasFactoryId);
    return m_canvasFactory;
  }
  // The stand-in behind a canvas the factory answered.
  static OrvicTest::RecordingCanvas* StandIn(Orvic::IPellCanvas* canvas) {
    return dynamic_cast<OrvicTest::RecordingCanvas*>(canvas);
  }

  ICanvasFactory* m_canvasFactory = nullptr;
};

// Each format has its own component: 1 gives 209, 2 gives 802 and 3 gives 812. The canvas reports
// the format it was asked for.
TEST_F(CanvasFactoryTest, EachFormatGivesANewCanvasOfItsComponentWithTagZero) {
  struct Case {
    int format;
    std::uint32_t componentId;
  };
  wchar_t iniName[MAX_PATH] = {};
  // The expected name comes from the module's own function, so the check on iniFile below holds
  // wherever the host folder lies.
  Orvic::CopyConfigFileName(iniName, MAX_PATH);
  for (const Case c : {Case{1, 209}, Case{2, 802}, Case{3, 812}}) {
    Orvic::IPellCanvas* canvas = Factory()->CreateCanvas(c.format);
    ASSERT_NE(canvas, nullptr) << c.format;
    EXPECT_EQ(canvas->GetComponentId(), c.componentId);
    EXPECT_EQ(canvas->GetPixelFormat(), c.format);
    EXPECT_EQ(canvas->GetTag(), 0);
    ASSERT_FALSE(m_factory.Factory().Creations().empty());
    // The canvas is the latest thing made at this point, so the last recorded creation belongs to
    // it.
    EXPECT_EQ(m_factory.Factory().Creations().back().componentId, c.componentId);
    EXPECT_EQ(m_factory.Factory().Creations().back().iniFile, iniName);
    Factory()->ReleaseCanvas(canvas);
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(CanvasFactoryTest, TwoRequestsForTheSameFormatGiveTwoCanvases) {
  Orvic::IPellCanvas* first = Factory()->CreateCanvas(2);
  Orvic::IPellCanvas* second = Factory()->CreateCanvas(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->GetTag(), 0);
  EXPECT_EQ(second->GetTag(), 0);
  // Counting the components made, besides comparing pointers, shows that each request reaches the
  // component factory and no canvas is handed out twice. Each one is then given back separately.
  EXPECT_EQ(m_standIns.CountMade(kChannel4CanvasId), 2);
  Factory()->ReleaseCanvas(first);
  Factory()->ReleaseCanvas(second);
}

TEST_F(CanvasFactoryTest, AnUnknownFormatIsLoggedAndRefused) {
  // The values 0 and 4 lie just outside the valid range of 1 to 3, and -1 covers negative input.
  for (const int format : {0, 4, -1}) {
    // The log is emptied for each format, so the comparison demands exactly one line per refused
    // request.
    Logger().Clear();
    EXPECT_EQ(Factory()->CreateCanvas(format), nullptr) << format;
    EXPECT_EQ(LogLines(), (std::vector<std::pair<std::wstring, int>>{{L"Invalid Canvas Format, Cannot create!", 0}}))
        << format;
  }
  // Nothing was made at all: the format is checked before a component is asked for.
  EXPECT_TRUE(m_standIns.All().empty());
}

// The log line is kept for unknown formats. A valid format whose component cannot be made is told
// to the caller by the null alone.
TEST_F(CanvasFactoryTest, ACanvasThatCannotBeMadeGivesNullWithoutALogLine) {
  m_standIns.SetUnavailable(kNormalCanvasId, true);
  EXPECT_EQ(Factory()->CreateCanvas(1), nullptr);
  EXPECT_TRUE(LogLines().empty());
}

// The component is created but does not offer the canvas interface. The caller gets null and so
// could never release it, which is why the factory has to give it back itself, exactly once.
TEST_F(CanvasFactoryTest, AComponentThatIsNoCanvasGoesBackAtOnce) {
  m_standIns.Add(kThirdCanvasId, OrvicTest::StandInComponents::Kind::Plain);
  EXPECT_EQ(Factory()->CreateCanvas(3), nullptr);
  EXPECT_EQ(m_standIns.CountReleased(kThirdCanvasId), 1);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(CanvasFactoryTest, WithoutAFactoryModuleThereIsNoCanvasAndNoLogLine) {
  // The canvas factory is fetched while components can still be made; after the reset below Make
  // would have nothing to make it with.
  ICanvasFactory* factory = Factory();
  OrvicTest::DebugCapture debug;
  // The host folder holds no "Orvic.ini", so the factory module cannot be found again.
  Orvic::test::ResetFactoryClient();
  EXPECT_EQ(factory->CreateCanvas(2), nullptr);
  // The fixture's component factory is put back, so that code running after this test body finds
  // it again.
  Orvic::test::SetComponentFactory(&m_factory.Factory());
  EXPECT_TRUE(LogLines().empty());
  EXPECT_TRUE(m_standIns.All().empty());
}

TEST_F(CanvasFactoryTest, ReleasingGivesTheCanvasBackThroughTheFactory) {
  Orvic::IPellCanvas* canvas = Factory()->CreateCanvas(1);
  ASSERT_NE(canvas, nullptr);
  // The list may already hold other components, so the test compares against this snapshot and not
  // against an empty list.
  const std::vector<IComponent*> before = m_factory.Factory().ReleasedComponents();
  // Releasing null is allowed and leaves no trace in the component factory.
  Factory()->ReleaseCanvas(nullptr);
  EXPECT_EQ(m_factory.Factory().ReleasedComponents(), before);
  EXPECT_TRUE(StandIn(canvas)->Releases().empty());
  Factory()->ReleaseCanvas(canvas);
  std::vector<IComponent*> expected = before;
  expected.push_back(canvas);
  EXPECT_EQ(m_factory.Factory().ReleasedComponents(), expected);
  // The recording factory leaves the release to the caller.
  EXPECT_EQ(StandIn(canvas)->Releases(), std::vector<int>{0});
}

TEST_F(CanvasFactoryTest, TheFactoryIsOneSharedInstance) {
  // The module's entry point is called directly, so the test sees what two separate requests get
  // instead of the pointer the fixture keeps.
  CreateComponentFn create = OrvicTest::ProductModuleEntries::Get().createComponent;
  IComponent* first = create(kCanvasFactoryId, 0);
  IComponent* second = create(kCanvasFactoryId, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->GetComponentId(), kCanvasFactoryId);
  EXPECT_EQ(first->GetVersion(), 1);
  first->Release(0);  // a singleton outlives an unforced release
  EXPECT_EQ(create(kCanvasFactoryId, 0), first);
  // Other components may be registered too, so the entries are filtered by id. A single one shows
  // that later requests found the registered instance and did not register another.
  std::vector<IComponent*> registered;
  for (const auto& [componentId, instance] : m_factory.Registry().Registrations()) {
    if (componentId == kCanvasFactoryId) registered.push_back(instance);
  }
  EXPECT_EQ(registered, std::vector<IComponent*>{first});
}

}  // namespace
