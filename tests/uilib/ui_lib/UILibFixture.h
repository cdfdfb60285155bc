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
#include "orvic/ISceneService.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "platform/User.h"
#include "support/HeadlessDriver.h"
#include "runtime/memory/CPropertySet.h"
#include "support/CallJournal.h"
#include "support/FakeControl.h"
#include "support/FakeControlCore.h"
#include "support/NullScene.h"
#include "support/StandInComponent.h"

namespace OrvicTest {

// The component id of the test panel (the layout type "Panel").
constexpr std::uint32_t kPanelTypeId = 0x7E00B186;
// A windowed panel and its windowless twin, the pair the control creator knows for dialogs.
constexpr std::uint32_t kWinPanelTypeId = 289;
constexpr std::uint32_t kWinlessPanelTypeId = 829;

// The scene the recording service hands out, with its own element host.
class ServedScene final : public NullScene, public IElementHost {
 public:
  void SetPresentSink(IPresentSink* sink) override {
    presentSinks.push_back(sink);
  }
  int SetGroup(const VisualElementList* elements, int groupId) override {
    groups.push_back({groupId, elements != nullptr ? std::vector<IVisualElement*>(elements->begin(), elements->end())
                                                   : std::vector<IVisualElement*>{}});
    return 1;
  }
  void RemoveAll() override { ++removeAlls; }
  int BeginUpdate() override { return ++updates; }
  BOOL InvalidateRect(const RECT*) override { return 1; }
  BOOL InvalidateElement(IVisualElement*) override { return 1; }
  int EndUpdate() override { return --updates, 1; }
  void ClearDirty() override {}
  int SuspendInvalidate() override { return 1; }
  void ResumeInvalidate() override {}

  struct Group {
    int id = 0;
    std::vector<IVisualElement*> elements;
  };
  std::vector<IPresentSink*> presentSinks;
  std::vector<Group> groups;
  int removeAlls = 0;
  int updates = 0;
};

// The scene-providing service: one scene per request, recorded; the test owns everything.
class RecordingSceneService final : public TStandInComponentFor<Orvic::ISceneService, kSceneServiceId> {
 public:
  IScene* CreateScene(int kind, IElementHost** host) override {
    kinds.push_back(kind);
    scenes.push_back(std::make_unique<ServedScene>());
    if (host != nullptr) *host = scenes.back().get();
    return scenes.back().get();
  }
  void ReleaseScene(IScene* scene) override { released.push_back(scene); }

  std::vector<int> kinds;
  std::vector<std::unique_ptr<ServedScene>> scenes;
  std::vector<IScene*> released;
};

// The panel's core: records the events fired through it and answers the elements, the class
// id and the scene a test gives it.
class PanelCore final : public FakeControlCore {
 public:
  void FireEventOI(std::uint32_t eventKey, IPropertySet* set, int handler) override {
    Note(journal, "Event:" + label + ":" + std::to_string(handler));
    events.push_back(eventKey);
    if (onEvent) onEvent(eventKey, set);
  }
  void CopyElementList(ControlElementList* list) override {
    for (IVisualElement* element : elements) list->push_back(ControlElementEntry{element, 0, 0});
  }
  int GetClassID() override { return classId; }
  void SetSubRoot(BOOL value) override { subRoot = value; }

  std::vector<std::uint32_t> events;
  std::function<void(std::uint32_t, IPropertySet*)> onEvent;
  std::vector<IVisualElement*> elements;
  int classId = 0;
  BOOL subRoot = 0;
};

// A control that registers itself with the manager and the node tree the library hands it,
// keeps a copy of its creation bag and records what is done to it.
class Panel final : public TFakeControl<IControl> {
 public:
  explicit Panel(std::uint32_t type) : TFakeControl<IControl>(type) {}

  void SetProperty(IPropertySet* set) override {
    if (set == nullptr) return;
    if (m_manager == nullptr)
      m_manager = reinterpret_cast<IControlManager*>(set->GetDWord(Orvic::kServiceKeyControlManager, 0));
    if (tree == nullptr) tree = reinterpret_cast<IUINodeTree*>(set->GetDWord(Orvic::kServiceKeyNodeTree, 0));
    if (creation.Get() != nullptr && creation->GetStringPtr(Orvic::kServiceKeyControlName) == nullptr)
      set->CopyAllTo(creation.Get(), 0);
  }
  BOOL Create(const wchar_t* name, IControl* parent) override {
    label = name != nullptr ? std::string(name, name + std::wcslen(name)) : "";
    core.label = label;
    if (refuse == Refuse::Early || m_manager == nullptr || tree == nullptr) return 0;
    const int parentId = parent != nullptr ? parent->GetControlID() : 0;
    id = m_manager->AddControl(name, parentId, this, &core);
    if (id == 0) return 0;
    const RECT rect{0, 0, 100, 50};
    if (parentId == 0)
      tree->SetRootNode(id, rect);
    else
      tree->AddBottomUINode(parentId, id, rect);
    tree->SetNodeVisible(id, 1);
    visible = true;
    return refuse == Refuse::AfterRegistering ? 0 : 1;
  }
  int BeginUpdate() override {
    Note(core.journal, "BeginUpdate:" + label);
    return 1;
  }
  void Release(int force) override {
    Note(core.journal, "Release:" + label);
    TFakeControl<IControl>::Release(force);
  }

  enum class Refuse { No, Early, AfterRegistering };
  Refuse refuse = Refuse::No;
  PanelCore core;
  CPropertySetHolder creation;
  std::string label;

 private:
  IControlManager* m_manager = nullptr;
};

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
  static void Typed(CPropertySetHolder& bag, std::uint32_t type = kPanelTypeId) {
    bag->SetDWord(Orvic::kServiceKeyTypeId, type);
  }
  // Creates a panel through the library.
  int Create(const wchar_t* name, int parentId, std::uint32_t type = kPanelTypeId) {
    CPropertySetHolder bag;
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
  Orvic::IUILib* m_lib = nullptr;
  HeadlessDriver m_driver;
  HWND m_window = nullptr;
};

}  // namespace OrvicTest
