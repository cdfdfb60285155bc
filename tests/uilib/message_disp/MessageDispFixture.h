// What the message dispatcher tests share: the product's node tree (hit testing, tab order,
// point mapping), a control manager double that records every delivered message and keeps
// focus, capture, hover, popup and default button, fake controls and cores by id, and an owner
// double answering scaling, configuration and the recorded cursor position.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "../node_tree/NodeTreeFixture.h"
#include "orvic/IPointContainer.h"
#include "platform/WindowConstants.h"
#include "support/FakeControl.h"
#include "support/FakeControlCore.h"
#include "support/NullControlManager.h"
#include "support/RecordingCursorFactory.h"
#include "uilib/message_disp/MessageDisp.h"

namespace OrvicTest {

struct DeliveredMessage {
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int id = 0;
  bool operator==(const DeliveredMessage&) const = default;
};

// A control that takes the focus through the manager and may hold a point test (a popup).
class RoutedControl final : public TFakeControl<IControl>, public IPointContainer {
 public:
  RoutedControl() : TFakeControl<IControl>(0) {}
  void SetFocus() override { focusCalls++; }
  void BringToTop() override { calls.push_back("BringToTop"); }
  int GetTopLevelId() override { return topLevel; }
  BOOL ContainsPoint(int x, int y) override {
    points.push_back({x, y});
    return x >= containsRect.left && x < containsRect.right && y >= containsRect.top && y < containsRect.bottom;
  }
  int focusCalls = 0;
  int topLevel = 1;
  RECT containsRect{};
  std::vector<POINT> points;
};

class RoutingManager final : public NullControlManager {
 public:
  IControl* GetControl(int id) override {
    auto found = controls.find(id);
    return found != controls.end() ? found->second : nullptr;
  }
  IControlCore* GetControlCore(int id) override {
    auto found = cores.find(id);
    return found != cores.end() ? found->second : nullptr;
  }
  LRESULT DispatchControlMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result, int id) override {
    delivered.push_back({msg, wParam, lParam, id});
    if (onDispatch) return onDispatch(msg, id, result);
    return controls.count(id) != 0 ? 1 : 0;
  }
  int SetFocusControl(int id) override {
    const int old = focus;
    focus = id;
    return old;
  }
  int GetFocusControl() override { return focus; }
  int SetCaptureControl(int id) override {
    const int old = capture;
    capture = id;
    return old;
  }
  int GetCaptureControl() override { return capture; }
  int GetCurrentControl() override { return current; }
  void SetHoverControlID(int id) override { hover = id; }
  int GetHoverControlID() override { return hover; }
  int GetDefaultButton(int) override { return defaultButton; }
  HWND GetControlWindow(int id) override {
    auto found = windows.find(id);
    return found != windows.end() ? found->second : nullptr;
  }
  int FindControlByWindow(HWND window) override {
    for (const auto& [id, hwnd] : windows)
      if (hwnd == window) return id;
    return 0;
  }
  HWND GetOwningWindow(int id) override {
    auto found = owningWindows.find(id);
    return found != owningWindows.end() ? found->second : owningWindow;
  }
  RECT* GetControlScreenRect(int id, RECT* out) override {
    if (out != nullptr) *out = screenRects.count(id) != 0 ? screenRects[id] : RECT{};
    return out;
  }
  RECT* MapRectToWindow(RECT* out, int, const RECT* rect) override {
    if (out != nullptr && rect != nullptr) *out = *rect;
    return out;
  }
  void UpdateInputMethod(int windowControlId) override { inputMethodCalls.push_back(windowControlId); }
  // A registered control's serial is 1 unless the test gave it another (its id taken by the next
  // page's control); an unknown id has none.
  std::uint64_t GetControlSerial(int id) override {
    if (controls.count(id) == 0) return 0;
    auto found = serials.find(id);
    return found != serials.end() ? found->second : 1;
  }

  // Registers a visible control of the given class with a fake core; the manager owns both.
  template <class TControl>
  TControl& Own(int id) {
    auto control = std::make_unique<TControl>();
    control->id = id;
    control->visible = true;
    auto core = std::make_unique<FakeControlCore>();
    TControl& result = *control;
    controls[id] = control.get();
    cores[id] = core.get();
    ownedControls[id] = std::move(control);
    ownedCores[id] = std::move(core);
    return result;
  }
  FakeControlCore& OwnedCore(int id) { return *ownedCores.at(id); }

  std::map<int, IControl*> controls;
  std::map<int, IControlCore*> cores;
  std::map<int, HWND> windows;
  std::map<int, RECT> screenRects;
  std::map<int, std::uint64_t> serials;
  std::vector<DeliveredMessage> delivered;
  std::vector<int> inputMethodCalls;
  std::function<LRESULT(UINT, int, LRESULT*)> onDispatch;
  int focus = 0;
  int capture = 0;
  int current = 0;
  int hover = 0;
  int defaultButton = 0;
  HWND owningWindow = nullptr;
  // Controls in a window other than owningWindow.
  std::map<int, HWND> owningWindows;
  std::map<int, std::unique_ptr<TFakeControl<IControl>>> ownedControls;
  std::map<int, std::unique_ptr<FakeControlCore>> ownedCores;
};

class RecordingOwner final : public Orvic::IMessageDispOwner {
 public:
  BOOL GetAnchorRoot() override { return anchorRoot; }
  float GetPointScale() override { return scale; }
  void SetCursorScreenPos(POINT screen) override { cursor.push_back(screen); }
  BOOL ShortcutsEnabled() override { return shortcuts; }
  int GetCurrentLayout(POINT* offset) override {
    if (offset != nullptr) *offset = layoutOffset;
    return layout;
  }
  BOOL anchorRoot = 0;
  float scale = 1.0f;
  std::vector<POINT> cursor;
  BOOL shortcuts = TRUE;
  int layout = 0;
  POINT layoutOffset{};
};

// Root 1 (0,0,400,300) with A = 2 at (10,10,110,110) and B = 3 at (200,10,300,110).
class MessageDispTest : public NodeTreeTest {
 protected:
  static constexpr int kA = 2;
  static constexpr int kB = 3;

  void SetUp() override {
    NodeTreeTest::SetUp();
    Root(1, RECT{0, 0, 400, 300});
    Top(1, kA, RECT{10, 10, 110, 110});
    Top(1, kB, RECT{200, 10, 300, 110});
    for (int id : {1, kA, kB}) AddControl(id);
    m_disp.Attach(nullptr, nullptr, &m_owner, m_tree, &m_manager);
    m_disp.SetCursorFactory(&m_cursor);
  }
  void TearDown() override {
    m_disp.Detach();
    NodeTreeTest::TearDown();
  }

  void AddControl(int id) { m_manager.Own<RoutedControl>(id); }
  RoutedControl& Control(int id) { return static_cast<RoutedControl&>(*m_manager.ownedControls.at(id)); }
  FakeControlCore& Core(int id) { return m_manager.OwnedCore(id); }

  BOOL Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    return m_disp.Dispatch(0, msg, wParam, lParam, &result);
  }
  BOOL Mouse(UINT msg, int x, int y) { return Send(msg, 0, plat::MAKELPARAM(x, y)); }
  // The delivered messages of one number, in order.
  std::vector<DeliveredMessage> Delivered(UINT msg) const {
    std::vector<DeliveredMessage> out;
    for (const auto& entry : m_manager.delivered)
      if (entry.msg == msg) out.push_back(entry);
    return out;
  }

  RoutingManager m_manager;
  RecordingOwner m_owner;
  RecordingCursorFactory m_cursor;
  Orvic::MessageDisp m_disp;
};

}  // namespace OrvicTest
