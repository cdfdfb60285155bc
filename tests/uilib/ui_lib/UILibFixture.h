// What the UI library tests share: the library (component 186) made by the product module with
// its own node tree, control manager, layout managers and configuration, a recording scene
// service in place of the scene module, panels (a small test control with a recording core)
// made through the factory for the layout type "Panel", layout files below the host folder and
// one journal in which the panels, their cores and the hooks write in call order.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ResourceReaderTestBase.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/ISceneService.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "support/HeadlessDriver.h"
#include "runtime/memory/CPropertySet.h"
#include "support/CallJournal.h"
#include "support/RecordingSceneService.h"
#include "support/SelfRegisteringControl.h"

namespace OrvicTest {

// The component id of the test panel (the layout type "Panel").
constexpr std::uint32_t kPanelTypeId = 0x7E00B186;
// A windowed panel and its windowless twin, the pair the control creator knows for dialogs.
constexpr std::uint32_t kWinPanelTypeId = 289;
constexpr std::uint32_t kWinlessPanelTypeId = 829;

// The panels of the tests.
using Panel = SelfRegisteringControl;

// A hook that notes each event and may run a step while it hears it.
class JournalHook final : public IControlEventSink {
 public:
  explicit JournalHook(std::string name, CallJournal* journal = nullptr) : m_name(std::move(name)), m_journal(journal) {}
  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override {
    const int key = set != nullptr ? set->GetInt(4, 0) : 0;
    heard.push_back({controlId, key});
    Note(m_journal, "Hook:" + m_name + ":" + std::to_string(controlId));
    if (onEvent) onEvent();
  }
  struct Heard {
    int controlId = 0;
    int eventKey = 0;
  };
  std::vector<Heard> heard;
  std::function<void()> onEvent;

 private:
  std::string m_name;
  CallJournal* m_journal = nullptr;
};

class UILibTest : public ResourceReaderTestBase {
 protected:
  void SetUp() override {
    ResourceReaderTestBase::SetUp();
    WriteHostFile("config/name2id.xml", "<UIComponentID><UIClass Name='Panel' ID='" + std::to_string(kPanelTypeId) +
                                            "'/><UIClass Name='Dialog' ID='289'/></UIComponentID>");
    m_factory.Factory().SetRoute([this](std::uint32_t componentId) -> IComponent* {
      if (componentId == kSceneServiceId) return &m_service;
      if (componentId == kAnchorLayoutManagerId && m_withoutAnchors) return nullptr;
      if (componentId == kPanelTypeId || componentId == kWinPanelTypeId || componentId == kWinlessPanelTypeId) {
        m_panels.push_back(std::make_unique<Panel>(componentId));
        m_panels.back()->core.journal = &m_journal;
        if (onPanel) onPanel(*m_panels.back());
        return m_panels.back().get();
      }
      return ProductModuleEntries::Get().createComponent(componentId, 0);
    });
    m_lib = dynamic_cast<Orvic::IUILib*>(ProductModuleEntries::Get().createComponent(kUILibId, 0));
    ASSERT_NE(m_lib, nullptr);
  }

  void TearDown() override {
    // The tests' steps capture their own locals, gone by now.
    onPanel = nullptr;
    for (auto& panel : m_panels) {
      panel->core.onEvent = nullptr;
      panel->core.onMessage = nullptr;
      panel->onProperties = nullptr;
    }
    if (m_lib != nullptr) m_lib->Release(0);
    m_lib = nullptr;
    if (m_window != nullptr) plat::DestroyWindow(m_window);
    ResourceReaderTestBase::TearDown();
  }

  // A host window at (100, 100), 400 x 300, destroyed when the test ends.
  HWND HostWindow() {
    if (m_window != nullptr) return m_window;
    plat::WNDCLASSW wc;
    wc.lpfnWndProc = &plat::DefWindowProcW;
    wc.lpszClassName = L"UILibTestWindow";
    plat::RegisterClassW(&wc);
    m_window = plat::CreateWindowExW(0, L"UILibTestWindow", L"", plat::WS_POPUP | plat::WS_VISIBLE, 100, 100, 400, 300,
                                     nullptr, nullptr, nullptr, nullptr);
    return m_window;
  }

  // A layout file below the layout root.
  void WriteLayout(const std::string& name, const std::string& body) const {
    WriteHostFile("config/layout/" + name, "<OrvicUILayout>" + body + "</OrvicUILayout>");
  }
  // A creation bag for the type.
  static void Typed(Orvic::CPropertySetHolder& bag, std::uint32_t type = kPanelTypeId) {
    bag->SetDWord(Orvic::kServiceKeyTypeId, type);
  }
  // Creates a panel through the library.
  int Create(const wchar_t* name, int parentId, std::uint32_t type = kPanelTypeId) {
    Orvic::CPropertySetHolder bag;
    Typed(bag, type);
    return m_lib->CreateControl(bag.Get(), name, parentId);
  }
  Panel* PanelOf(int id) { return dynamic_cast<Panel*>(m_lib->GetControl(id)); }
  // The control manager the library handed the control.
  IControlManager* ManagerOf(int id) {
    Panel* panel = PanelOf(id);
    return panel != nullptr ? reinterpret_cast<IControlManager*>(panel->creation->GetDWord(Orvic::kServiceKeyControlManager, 0))
                            : nullptr;
  }
  ServedScene* LibraryScene() { return m_service.scenes.empty() ? nullptr : m_service.scenes.front().get(); }
  static bool Logged(const std::wstring& text, int level) {
    for (const auto& line : LogLines())
      if (line.first == text && line.second == level) return true;
    return false;
  }
  static bool LoggedPrefix(const std::wstring& prefix, int level) {
    for (const auto& line : LogLines())
      if (line.first.rfind(prefix, 0) == 0 && line.second == level) return true;
    return false;
  }

  RecordingSceneService m_service;
  std::deque<std::unique_ptr<Panel>> m_panels;
  std::function<void(Panel&)> onPanel;
  CallJournal m_journal;
  // Libraries made from now on get no anchor layout manager.
  bool m_withoutAnchors = false;
  Orvic::IUILib* m_lib = nullptr;
  HeadlessDriver m_driver;
  HWND m_window = nullptr;
};

}  // namespace OrvicTest
