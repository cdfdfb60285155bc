// What the windowed control's tests share: the headless window system on the virtual clock, the
// stand-in services with the factory answering the scene service with a double that makes real
// scenes, the product's node tree, a control manager double that keeps controls, cores and
// windows by id and records the messages it is given, a recording library, and builders for a
// window of a control.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SceneServiceDouble.h"
#include "ShapeElement.h"
#include "canvas/GaxCanvasModule.h"
#include "orvic/ControlCreationKeys.h"
#include "orvic/IUINodeTree.h"
#include "orvic/IWinControl.h"
#include "platform/Gdi.h"
#include "platform/User.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "support/FakeControl.h"
#include "support/FakeControlCore.h"
#include "support/HeadlessDriver.h"
#include "support/NullControlManager.h"
#include "support/RecordingUILib.h"
#include "uilib/win_control/WinControl.h"
#include "uilib/win_control/WinControlKeys.h"

namespace OrvicTest {

// A core that records what the window does to it.
class WindowCore final : public FakeControlCore {
 public:
  void ShowElements(BOOL show, BOOL invalidate) override {
    calls.push_back("ShowElements(" + std::to_string(show) + "," + std::to_string(invalidate) + ")");
  }
  int SetState(int value) override {
    state = value;
    return 0;
  }
  int GetState() override { return state; }
  RECT* UpdateClipRect() override {
    if (relayouts != nullptr) relayouts->push_back(id);
    clip = clipAfterLayout;
    return &clip;
  }
  RECT* GetClipRect(RECT* out) override {
    if (out != nullptr) *out = clip;
    return out;
  }
  void OnRectChanged(RECT* oldRect, const RECT* newRect) override {
    rectChanges.emplace_back(oldRect != nullptr ? *oldRect : RECT{}, newRect != nullptr ? *newRect : RECT{});
  }
  IVisualElement* GetBackground() override { return background; }

  int id = 0;
  int state = 0;
  RECT clip{};
  RECT clipAfterLayout{};
  std::vector<int>* relayouts = nullptr;
  std::vector<std::pair<RECT, RECT>> rectChanges;
  IVisualElement* background = nullptr;
};

class WindowControl final : public TFakeControl<IControl> {
 public:
  WindowControl() : TFakeControl<IControl>(0) {}
  int GetTopLevelId() override { return topLevel; }
  int BeginUpdate() override {
    calls.push_back("BeginUpdate");
    return 1;
  }
  void EndUpdate() override { calls.push_back("EndUpdate"); }
  int topLevel = 1;
};

struct ManagedMessage {
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int id = 0;
};

class WindowManager final : public NullControlManager {
 public:
  IControl* GetControl(int id) override {
    const auto found = controls.find(id);
    return found != controls.end() ? found->second : nullptr;
  }
  IControlCore* GetControlCore(int id) override {
    const auto found = cores.find(id);
    return found != cores.end() ? found->second : nullptr;
  }
  BOOL SetControlWindow(int id, HWND window) override {
    windows[id] = window;
    return 1;
  }
  HWND GetControlWindow(int id) override {
    const auto found = windows.find(id);
    return found != windows.end() ? found->second : nullptr;
  }
  HWND GetHostWindow() override { return hostWindow; }
  int FindControl(const wchar_t* text) override {
    const auto found = text != nullptr ? names.find(text) : names.end();
    return found != names.end() ? found->second : 0;
  }
  LRESULT DispatchControlMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*, int id) override {
    delivered.push_back({msg, wParam, lParam, id});
    return 1;
  }
  std::vector<ManagedMessage> Delivered(UINT msg) const {
    std::vector<ManagedMessage> out;
    for (const ManagedMessage& m : delivered)
      if (m.msg == msg) out.push_back(m);
    return out;
  }

  std::map<int, IControl*> controls;
  std::map<int, IControlCore*> cores;
  std::map<int, HWND> windows;
  std::map<std::wstring, int> names;
  HWND hostWindow = nullptr;
  std::vector<ManagedMessage> delivered;
};

class WinControlTest : public StandInServiceTest {
 protected:
  void SetUp() override {
    StandInServiceTest::SetUp();
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kSceneServiceId) return &m_sceneService;
      if (m_realCanvases && (id == kNormalCanvasId || id == kChannel4CanvasId || id == kThirdCanvasId)) {
        // The windows give their canvases back through the factory module, which ends them.
        return Orvic::Host::CreateCanvasModuleComponent(id);
      }
      return m_standIns.Create(id);
    });
    m_tree = Make<IUINodeTree>(kUINodeTreeId);
    ASSERT_NE(m_tree, nullptr);
    ASSERT_EQ(m_tree->EnsureStore(), 1);
  }
  void TearDown() override {
    for (Orvic::WinControl* window : m_windows) window->Release(0);
    m_windows.clear();
    if (m_tree != nullptr) m_tree->Release(0);
    m_tree = nullptr;
    StandInServiceTest::TearDown();
  }

  // A control with a core: the root for parent 0, else a top child of parent.
  WindowCore& AddControl(int id, RECT rect, int parent = 0) {
    if (parent == 0) {
      m_tree->SetRootNode(id, rect);
    } else {
      m_tree->AddTopUINode(parent, id, rect);
    }
    m_tree->SetNodeVisible(id, TRUE);
    auto control = std::make_unique<WindowControl>();
    control->id = id;
    control->visible = true;
    auto core = std::make_unique<WindowCore>();
    core->id = id;
    core->relayouts = &m_relayouts;
    WindowCore& result = *core;
    m_manager.controls[id] = control.get();
    m_manager.cores[id] = core.get();
    m_controls[id] = std::move(control);
    m_cores[id] = std::move(core);
    return result;
  }
  WindowControl& Control(int id) { return *m_controls.at(id); }
  WindowCore& Core(int id) { return *m_cores.at(id); }

  // A set with the services (as a library hands them) and the given properties.
  void AddServices(IPropertySet* set) {
    set->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
    set->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
    set->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
  }

  // A windowed control made through the module, for control id, with the set's properties.
  Orvic::WinControl* MakeWindow(int id, IPropertySet* set = nullptr) {
    auto* window = dynamic_cast<Orvic::WinControl*>(Make<IWinControl>(kWinControlId));
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return nullptr;
    m_windows.push_back(window);
    window->SetControlId(id);
    Orvic::CPropertySetHolder holder;
    IPropertySet* bag = set != nullptr ? set : holder.Get();
    AddServices(bag);
    window->SetProperty(bag);
    return window;
  }
  // MakeWindow, then CreateHostWindow under parent (null: the host window).
  Orvic::WinControl* OpenWindow(int id, IPropertySet* set = nullptr, IControl* parent = nullptr) {
    Orvic::WinControl* window = MakeWindow(id, set);
    if (window != nullptr) {
      EXPECT_EQ(window->CreateHostWindow(0, 0, parent), TRUE);
    }
    return window;
  }
  // Ends a window before the test does (its slot is forgotten).
  void Forget(Orvic::WinControl* window) {
    std::erase(m_windows, window);
    window->Release(0);
  }

  HeadlessDriver m_driver;
  SceneServiceDouble m_sceneService;
  IUINodeTree* m_tree = nullptr;
  WindowManager m_manager;
  RecordingUILib m_library;
  bool m_realCanvases = false;
  std::vector<int> m_relayouts;
  std::map<int, std::unique_ptr<WindowControl>> m_controls;
  std::map<int, std::unique_ptr<WindowCore>> m_cores;
  std::vector<Orvic::WinControl*> m_windows;
};

}  // namespace OrvicTest
