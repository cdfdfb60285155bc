// Standard controls in a library of recording doubles: a control and a tooltip control built
// on StandardControlCore whose image elements, cursor factory and style parser are doubles,
// and the fixture that wires node tree, control manager, UI library, layout managers, layer
// scene, element host, UI clock and audio configuration.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/behaviours/FadeAnimator.h"
#include "framework/cores/StandardControlCore.h"
#include "framework/cores/TControlImpl.h"
#include "orvic/ITooltipControl.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/services/SharedServiceLookup.h"
#include "support/DebugCapture.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingAnchorLayoutManager.h"
#include "support/RecordingControlManager.h"
#include "support/RecordingCursorFactory.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingFactory.h"
#include "support/RecordingImageElement.h"
#include "support/RecordingLayerScene.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingNodeTree.h"
#include "support/RecordingPercentLayoutManager.h"
#include "support/RecordingScriptHost.h"
#include "support/RecordingSoundSettings.h"
#include "support/RecordingUIClock.h"
#include "support/RecordingUILib.h"
#include "support/TestServices.h"

namespace OrvicTest {

// What the test cores create instead of the real components; one per test.
struct StandardRigDoubles {
  std::deque<std::unique_ptr<RecordingImageElement>> images;
  RecordingCursorFactory cursor;
  std::vector<std::wstring> stylePaths;
  // ApplyStylePath fills the set with TabStop = 1 for this path only.
  std::wstring knownStyle = L"styles.xml/Button/Big";
  // How many image elements may still be created (-1: any number).
  int imageBudget = -1;

  static StandardRigDoubles*& Current() {
    static StandardRigDoubles* current = nullptr;
    return current;
  }
};

class CTestStandardCore : public Orvic::StandardControlCore {
 public:
  // Exposes the cores' read accessors to the tests.
  using Orvic::StandardControlCore::TransGray;
  using Orvic::StandardControlCore::TransRect;
  using Orvic::StandardControlCore::TransRectGiven;
  using Orvic::StandardControlCore::GrayMode;
  using Orvic::StandardControlCore::FrequentUpdate;
  using Orvic::StandardControlCore::Mode3D;
  using Orvic::ControlCoreBase::InitialRect;
  RecordingImageElement* GrayMap() const { return static_cast<RecordingImageElement*>(GrayMapImage()); }
  RecordingImageElement* BackgroundDouble() const { return static_cast<RecordingImageElement*>(BackgroundImage()); }
  bool HasPendingSet() const { return PendingSet() != nullptr; }

 protected:
  // The background is the recorded plain element too, not the module's state image.
  IImageElement* CreateBackgroundElement(IComponent** component) override {
    IImageElementComponent* element = CreateImageElement();
    *component = element;
    return element;
  }
  IImageElementComponent* CreateImageElement() override {
    StandardRigDoubles* doubles = StandardRigDoubles::Current();
    if (doubles == nullptr || doubles->imageBudget == 0) return nullptr;
    if (doubles->imageBudget > 0) --doubles->imageBudget;
    doubles->images.push_back(std::make_unique<RecordingImageElement>());
    return doubles->images.back().get();
  }
  ICursorFactory* GetCursorFactory() override {
    StandardRigDoubles* doubles = StandardRigDoubles::Current();
    return doubles != nullptr ? &doubles->cursor : nullptr;
  }
  int ApplyStylePath(const wchar_t* stylePath, IPropertySet* set) override {
    StandardRigDoubles* doubles = StandardRigDoubles::Current();
    if (doubles == nullptr) return 0;
    doubles->stylePaths.push_back(stylePath);
    if (doubles->knownStyle != stylePath) return 0;
    set->SetInt(Orvic::kPropTabStop, 1);
    return 1;
  }
};

constexpr std::uint32_t kTestStandardControlId = 0x7E002001;
constexpr std::uint32_t kTestTooltipControlId = 0x7E002002;
using CStdControl = Orvic::TControlImpl<IControl, kTestStandardControlId, CTestStandardCore>;

// A tooltip control that records what the cores hand it.
class CTestTooltip final : public Orvic::TControlImpl<ITooltipControl, kTestTooltipControlId, CTestStandardCore> {
 public:
  void SetTip(int controlId, const wchar_t* tip, int position, const wchar_t* textTip) override {
    calls.push_back(L"SetTip(" + std::to_wstring(controlId) + L"," + tip + L"," + std::to_wstring(position) + L"," +
                    textTip + L")");
  }
  void RemoveTip(int controlId) override { calls.push_back(L"RemoveTip(" + std::to_wstring(controlId) + L")"); }
  void RemoveAllTips() override { calls.push_back(L"RemoveAllTips()"); }
  void RelayMessage(int controlId, IPropertySet*) override {
    calls.push_back(L"RelayMessage(" + std::to_wstring(controlId) + L")");
  }
  BOOL ShowAt(POINT point) override {
    calls.push_back(L"ShowAt(" + std::to_wstring(point.x) + L"," + std::to_wstring(point.y) + L")");
    return 1;
  }
  void SetText(const wchar_t* text) override { calls.push_back(std::wstring(L"SetText(") + (text != nullptr ? text : L"") + L")"); }
  int SetDelayTime(int milliseconds) override { return milliseconds; }
  int SetShowTime(int milliseconds) override { return milliseconds; }
  void HideAfter(int) override {}
  int GetShownTime() override { return 0; }
  void AppendText(const wchar_t*) override {}
  void ClearText() override {}
  BOOL EscapeText(const wchar_t*, wchar_t*, int) override { return 0; }
  int ShowTipNow(int controlId) override {
    calls.push_back(L"ShowTipNow(" + std::to_wstring(controlId) + L")");
    return 1;
  }
  BOOL IsEmpty() override { return 1; }

  std::vector<std::wstring> calls;
};

inline RECT MakeRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

inline std::string RectString(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

class StandardCoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      Orvic::ComponentRegistry::RegisterComponentCreator(kTestStandardControlId, &Orvic::CreatePlainComponent<CStdControl>);
      Orvic::ComponentRegistry::RegisterComponentCreator(kTestTooltipControlId, &Orvic::CreatePlainComponent<CTestTooltip>);
      return true;
    }();
    (void)registered;
    StandardRigDoubles::Current() = &m_doubles;
    EnsureSharedServices();
    Orvic::ResetSharedServiceHostCache();
    DefaultRecordingScriptHost().ClearRecords();
    m_library.SetAudioConfig(&m_audio);
    m_library.SetSceneAndHost(&m_scene, &m_host);
    m_scene.clock = &m_clock;
    m_factory.Factory().RouteToProductModule();
  }

  void TearDown() override {
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) (*it)->Release(0);
    m_controls.clear();
    StandardRigDoubles::Current() = nullptr;
  }

  // The set through which the library hands a new control its type and services.
  void AddServices(IPropertySet* set, std::uint32_t typeId) {
    set->SetDWord(Orvic::kServiceKeyTypeId, typeId);
    set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
    set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(&m_tree));
    set->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
    set->SetDWord(Orvic::kServiceKeyPercentLayout, reinterpret_cast<DWORD_PTR>(&m_percent));
    set->SetDWord(Orvic::kServiceKeyAnchorLayout, reinterpret_cast<DWORD_PTR>(&m_anchor));
  }

  // A standard control with the library's services and, when given, the extra properties
  // (applied before Create); created under parent unless told not to.
  template <class T = CStdControl>
  T* Make(const wchar_t* name, IControl* parent, RECT rect, IPropertySet* extra = nullptr, bool create = true,
          std::uint32_t typeId = kTestStandardControlId) {
    const std::uint32_t creatorId =
        std::is_same_v<T, CTestTooltip> ? kTestTooltipControlId : kTestStandardControlId;
    auto* control = static_cast<T*>(ProductModuleEntries::Get().createComponent(creatorId, 0));
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return nullptr;
    m_controls.push_back(control);
    control->SetInitialRect(rect);
    control->SetScene(&m_scene, &m_host);
    control->SetMessageSink(&m_sink);
    Orvic::CPropertySetHolder services;
    AddServices(services.Get(), typeId);
    control->SetProperty(services.Get());
    if (extra != nullptr) control->SetProperty(extra);
    if (create) {
      EXPECT_EQ(control->Create(name, parent), 1);
    }
    return control;
  }

  CTestTooltip* MakeTooltip(const wchar_t* name) {
    return Make<CTestTooltip>(name, nullptr, MakeRect(0, 0, 50, 20), nullptr, true, kTestTooltipControlId);
  }

  // An element for a test to add to its controls. It lives as long as the fixture, so it
  // outlives the controls, whose final release takes every element out of the scene.
  RecordingVisualElement& NewElement() { return m_elements.emplace_back(); }

  // A set with the given integer properties.
  static void SetInts(IPropertySet* set, std::initializer_list<std::pair<std::uint32_t, int>> values) {
    for (const auto& [key, value] : values) set->SetInt(key, value);
  }

  DebugCapture m_debug;
  HeadlessDriver m_driver;
  ScopedRecordingFactory m_factory;
  StandardRigDoubles m_doubles;
  RecordingNodeTree m_tree;
  RecordingUILib m_library;
  RecordingControlManager m_manager{&m_tree, &m_library};
  RecordingPercentLayoutManager m_percent;
  RecordingAnchorLayoutManager m_anchor;
  RecordingLayerScene m_scene;
  RecordingElementHost m_host;
  RecordingUIClock m_clock;
  RecordingSoundSettings m_audio;
  RecordingMessageSink m_sink;
  std::deque<RecordingVisualElement> m_elements;
  std::vector<IControl*> m_controls;
};

}  // namespace OrvicTest
