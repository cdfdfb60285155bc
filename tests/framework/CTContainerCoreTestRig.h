// The container core in a library of recording doubles: the factory hands out recording
// custom-draw, picture and background elements (each kind with an optional budget to make its
// creation fail), the control manager records FireEvent, and the fixture wires node tree,
// UI library, layer scene, element host and script host.
#pragma once

#include "orvic/IStateImageElements.h"
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/cores/CTContainerCore.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/services/SharedServiceLookup.h"
#include "support/DebugCapture.h"
#include "support/FireEventRecordingManager.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingBackgroundElement.h"
#include "support/RecordingControlManager.h"
#include "support/RecordingCustomDrawElement.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingFactory.h"
#include "support/RecordingLayerScene.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingNodeTree.h"
#include "support/RecordingPixelElement.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingUIClock.h"
#include "support/RecordingUILib.h"
#include "support/TestServices.h"

namespace OrvicTest {

// SetUp registers the creator under this id and Make asks the product module for the same id, so
// the two must stay in step. It is not the type id the container is told it has: Make passes
// kContainerCtrlId for that.
constexpr std::uint32_t kTestContainerCreatorId = 0x7E002301;

// Gives a form that compares and prints easily in an expectation: RECT{1, 2, 30, 40} becomes
// "{1,2,30,40}", without spaces.
inline std::string RectOf(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

// What one content-size or custom-draw event carried, as a core listener heard it.
struct HeardContainerEvent {
  // Each field starts at 0, which is also the default Read asks for, so a key missing from the
  // event and a key carrying zero look the same here.
  int eventKey = 0;
  int width = 0;
  int height = 0;
  DWORD_PTR canvas = 0;
  // Only the address is kept, not the rectangle behind it. Compare it for identity rather than
  // reading through it after the event has ended.
  DWORD_PTR rectAddress = 0;
  DWORD_PTR userValue = 0;
  int x = 0;
  int y = 0;
  BYTE flag = 0;
};

class ContainerCoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static initialiser runs on the first SetUp in the process only, so later tests reuse the
    // registration instead of repeating it.
    static const bool registered = [] {
      Orvic::ComponentRegistry::RegisterComponentCreator(kTestContainerCreatorId,
                                                  &Orvic::CreatePlainComponent<Orvic::CTContainerCore>);
      return true;
    }();
    (void)registered;
    EnsureSharedServices();
    Orvic::ResetSharedServiceHostCache();
    // The script host is shared by all tests in the process; without this, CallsTo would also
    // return calls recorded by earlier ones.
    DefaultRecordingScriptHost().ClearRecords();
    m_library.SetSceneAndHost(&m_scene, &m_host);
    m_scene.clock = &m_clock;
    // The route captures the fixture, so changing a budget in the middle of a test affects the
    // very next element requested. Ids not listed here fall through to the product module and
    // yield its own components.
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kCustomDrawElementId) return Take(customDraws, customDrawBudget);
      if (id == kImageFileElementId) return Take(pixels, pixelBudget);
      if (id == kImageElementId) return Take(backgrounds, backgroundBudget);
      // No state image here: the cores fall back to the recorded plain background.
      if (id == kStateImageId) return nullptr;
      return ProductModuleEntries::Get().createComponent(id, 0);
    });
    // The values are copied out while the event is being delivered, so a test can inspect them
    // later without holding on to the property set.
    m_contentListener.onEvent = [this](int, std::uint32_t, IPropertySet* set) { sizeEvents.push_back(Read(set)); };
    m_drawListener.onEvent = [this](int, std::uint32_t, IPropertySet* set) { drawEvents.push_back(Read(set)); };
  }

  void TearDown() override {
    // Releases in reverse order of creation, so a child made after its parent goes first. TearDown
    // runs before the fixture's members are destroyed, so the manager, tree and library still
    // exist while the controls let go of them.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) (*it)->Release(0);
    m_controls.clear();
  }

  // A negative budget never runs out, zero fails, and a positive one counts down: with a budget of
  // 2, two calls succeed and the third returns null. A failed call adds nothing to the deque. The
  // deque owns the element and the caller only borrows it.
  template <class T>
  static IComponent* Take(std::deque<std::unique_ptr<T>>& made, int& budget) {
    if (budget == 0) return nullptr;
    if (budget > 0) --budget;
    made.push_back(std::make_unique<T>());
    return made.back().get();
  }

  static HeardContainerEvent Read(IPropertySet* set) {
    HeardContainerEvent heard;
    heard.eventKey = set->GetInt(Orvic::kSetKeyEventKey, 0);
    heard.width = set->GetInt(kSetKeyContentWidth, 0);
    heard.height = set->GetInt(kSetKeyContentHeight, 0);
    heard.canvas = set->GetDWord(kSetKeyCustomDrawCanvas, 0);
    heard.rectAddress = set->GetDWord(kSetKeyCustomDrawRect, 0);
    heard.userValue = set->GetDWord(kSetKeyCustomDrawUserValue, 0);
    heard.x = set->GetInt(kSetKeyCustomDrawX, 0);
    heard.y = set->GetInt(kSetKeyCustomDrawY, 0);
    heard.flag = set->GetByte(kSetKeyCustomDrawFlag, 0);
    return heard;
  }

  // A container with the library's services, the extra properties applied before Create, and
  // listeners for its two events; created under parent (null: a root) unless told not to.
  Orvic::CTContainerCore* Make(RECT rect, IPropertySet* extra = nullptr, bool create = true, IControl* parent = nullptr) {
    IComponent* component = ProductModuleEntries::Get().createComponent(kTestContainerCreatorId, 0);
    auto* container = dynamic_cast<Orvic::CTContainerCore*>(component);
    EXPECT_NE(container, nullptr);
    if (container == nullptr) return nullptr;
    // Stored before any further step, so TearDown releases the container even if its creation
    // fails below.
    m_controls.push_back(container);
    container->SetInitialRect(rect);
    container->SetScene(&m_scene, &m_host);
    container->SetMessageSink(&m_sink);
    Orvic::CPropertySetHolder services;
    services->SetDWord(Orvic::kServiceKeyTypeId, kContainerCtrlId);
    services->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
    services->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(&m_tree));
    services->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
    // The services go in ahead of the extra set, so the container already knows its manager, tree
    // and library when the extra properties arrive.
    container->SetProperty(services.Get());
    if (extra != nullptr) container->SetProperty(extra);
    // Both listeners are attached before Create, so events raised during creation are recorded
    // too.
    container->AddEventListener(kEventKeyContentSizeChanged, &m_contentListener);
    container->AddEventListener(kEventKeyContainerCustomDraw, &m_drawListener);
    if (create) {
      // A failed Create marks the test as failed but still returns the container; the ASSERT
      // macros cannot be used in a function that returns a value.
      EXPECT_EQ(container->Create(L"box", parent), 1);
    }
    return container;
  }

  // A created container whose background is placed over its rectangle.
  Orvic::CTContainerCore* MakePlaced(RECT rect, IPropertySet* extra = nullptr, IControl* parent = nullptr) {
    Orvic::CTContainerCore* container = Make(rect, extra, true, parent);
    if (container != nullptr) {
      RECT origin{};
      // The mapping needs the control id, which is why the container is always created first here.
      m_manager.MapRectToWindow(&origin, container->GetControlID(), &rect);
      container->SetBackgroundRect(&origin);
    }
    return container;
  }

  // Matches by address after converting to the interface type GetBackground returns. The result is
  // null when the container has no background or has one this factory did not make.
  RecordingBackgroundElement* BackgroundOf(Orvic::CTContainerCore* container) {
    for (auto& background : backgrounds) {
      if (container->GetBackground() == static_cast<IVisualElement*>(background.get())) return background.get();
    }
    return nullptr;
  }

  static RECT RectOfControl(IControl* control) {
    RECT out{};
    control->GetRect(&out, 0);
    return out;
  }

  static std::vector<RecordedScriptCall> CallsTo(const std::string& function) {
    return DefaultRecordingScriptHost().GetCallsTo(function);
  }

  // Declared ahead of the scene, host and managers, so these elements are destroyed after them and
  // remain valid while those may still point to them.
  std::deque<std::unique_ptr<RecordingCustomDrawElement>> customDraws;
  std::deque<std::unique_ptr<RecordingPixelElement>> pixels;
  std::deque<std::unique_ptr<RecordingBackgroundElement>> backgrounds;
  // Set a budget before the step that requests the element; -1 means creation never fails.
  int customDrawBudget = -1;
  int pixelBudget = -1;
  int backgroundBudget = -1;
  // One listener serves every container of the test, so events from several containers share this
  // list in order of arrival, with nothing in a record to tell them apart.
  std::vector<HeardContainerEvent> sizeEvents;
  std::vector<HeardContainerEvent> drawEvents;

  DebugCapture m_debug;
  HeadlessDriver m_driver;
  ScopedRecordingFactory m_factory;
  RecordingNodeTree m_tree;
  RecordingUILib m_library;
  // Takes the addresses of the tree and library declared above, and is itself wrapped by
  // m_manager, so this order of declaration matters. Containers are given the wrapper, not this
  // one.
  RecordingControlManager m_innerManager{&m_tree, &m_library};
  FireEventRecordingManager m_manager{&m_innerManager};
  RecordingLayerScene m_scene;
  RecordingElementHost m_host;
  RecordingUIClock m_clock;
  RecordingMessageSink m_sink;
  RecordingEventListener m_contentListener{"size"};
  RecordingEventListener m_drawListener{"draw"};
  std::vector<IControl*> m_controls;
};

}  // namespace OrvicTest
