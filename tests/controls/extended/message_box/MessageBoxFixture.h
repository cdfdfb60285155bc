// What the message box's tests share: a UI library double that records its restores and hooks
// and answers a fake dialog, a fake time text and the names of the layout; the product's frame
// ticker as the clock of control 1 on the headless virtual clock; timed actions that run inside
// the dialog's modal loop; a listener that records what it hears.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/basic/button/ButtonKeys.h"
#include "controls/extended/message_box/MessageBox.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IDialog.h"
#include "orvic/IMessageBox.h"
#include "orvic/IStaticText.h"
#include "platform/User.h"
#include "runtime/StandInServiceFixture.h"
#include "runtime/memory/CPropertySet.h"
#include "support/FakeControl.h"
#include "support/HeadlessDriver.h"
#include "support/NullUILib.h"
#include "uilib/frame_ticker/FrameTicker.h"

namespace OrvicTest {

// A dialog that records what the box asks of it and runs a modal loop as the dialog control
// does: messages until EndModal, then the value EndModal gave.
class MessageBoxDialogDouble final : public TFakeControl<IDialog> {
 public:
  MessageBoxDialogDouble() : TFakeControl<IDialog>(kDialogCtrlId) {}

  int MoveToCenter() override {
    calls.push_back("MoveToCenter");
    return 1;
  }
  int MinimizeToPos() override { return 0; }
  int Maximize() override { return 0; }
  void Restore() override {}
  int DoModal() override {
    calls.push_back("DoModal");
    modal = true;
    Show(1);
    plat::MSG msg{};
    while (modal && plat::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      plat::TranslateMessage(&msg);
      plat::DispatchMessageW(&msg);
    }
    modal = false;
    return result;
  }
  void EndModal(int value) override {
    calls.push_back("EndModal(" + std::to_string(value) + ")");
    if (!modal) return;
    Show(0);
    modal = false;
    result = value;
    plat::PostThreadMessageW(plat::GetCurrentThreadId(), plat::WM_NULL, 0, 0);
  }
  int CallWrapperService() override { return 0; }
  int EnableSysMenuItem(UINT, BOOL) override { return 0; }
  int SetWindowPos(HWND, int, int, int, int, UINT) override { return 0; }
  int AddExtraDragRect(int, int, int, int) override { return 0; }
  void ClearExtraDragRects() override {}
  void ShowDialog(BOOL) override {}

  // The operations the box forwards.
  RECT* GetRect(RECT* out, BOOL screen) override {
    calls.push_back(screen != 0 ? "GetRect(1)" : "GetRect(0)");
    if (out != nullptr) *out = RECT{10, 20, 110, 70};
    return out;
  }
  void Move3(const RECT*, UINT flags, int dx, int dy) override { Record("Move3", flags, dx, dy); }
  void Move2(IControl*, UINT flags, int dx, int dy) override { Record("Move2", flags, dx, dy); }
  void SetRect(const RECT* rect) override { Record("SetRect", static_cast<UINT>(rect->left), rect->top, rect->right); }
  void BringToTop() override { calls.push_back("BringToTop"); }
  void SetCustomData(int value) override { customData = value; }
  int GetCustomData() override { return customData; }
  void DisableFadeEffect(BOOL disable) override { Record("DisableFadeEffect", static_cast<UINT>(disable), 0, 0); }

  bool modal = false;
  int result = 0;
  int customData = 0;

 private:
  void Record(const char* name, UINT a, int b, int c) {
    calls.push_back(std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) +
                    ")");
  }
};

// A time text that writes down each text with the virtual time it came at.
class MessageBoxTimeTextDouble final : public TFakeControl<IStaticText> {
 public:
  MessageBoxTimeTextDouble() : TFakeControl<IStaticText>(kStaticTextCtrlId) {}
  void SetText(const wchar_t* text) override { texts.emplace_back(text != nullptr ? text : L"", plat::GetTickCount()); }
  const wchar_t* GetText() override { return nullptr; }
  void SetTextColor(COLORREF) override {}
  COLORREF GetTextColor() override { return 0; }

  std::vector<std::pair<std::wstring, DWORD>> texts;
};

// The library the box restores into: restores answer what the test set, controls and names
// are the test's, hooks are kept per id and every change written down.
class MessageBoxLibraryDouble final : public NullUILib {
 public:
  BOOL RestoreFromFile(const wchar_t* path, int extra) override {
    restores.push_back(L"File(" + std::wstring(path != nullptr ? path : L"") + L"," + std::to_wstring(extra) + L")");
    return fileResult;
  }
  int RestoreFromXMLNode(int parentId, const wchar_t* path, int extra) override {
    restores.push_back(L"Node(" + std::to_wstring(parentId) + L"," + std::wstring(path != nullptr ? path : L"") + L"," +
                       std::to_wstring(extra) + L")");
    return nodeResult;
  }
  IControl* GetRootControl() override { return root; }
  IControl* GetControl(int id) override {
    const auto found = controls.find(id);
    return found != controls.end() ? found->second : nullptr;
  }
  int FindControlByName(const wchar_t* name, int scope) override {
    if (name == nullptr || scope != 0) return 0;
    const auto found = names.find(name);
    return found != names.end() ? found->second : 0;
  }
  BOOL AddHook(int id, IControlEventSink* hook) override {
    hookChanges.push_back("AddHook(" + std::to_string(id) + ")");
    hooks.emplace_back(id, hook);
    return 1;
  }
  BOOL RemoveHook(int id, IControlEventSink* hook) override {
    hookChanges.push_back("RemoveHook(" + std::to_string(id) + ")");
    return std::erase(hooks, std::make_pair(id, hook)) != 0 ? 1 : 0;
  }
  IUIClock* GetControlUIClock(int id) override { return id == Orvic::kRootControlId ? clock : nullptr; }

  // Hands an event of a control inside the dialog to the hooks of the dialog id.
  void Fire(int dialogId, int sourceId, std::uint32_t eventKey) {
    Orvic::CPropertySetHolder set;
    set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(eventKey));
    const auto registered = hooks;
    for (const auto& [id, hook] : registered) {
      if (id == dialogId) hook->OnEvent(sourceId, set.Get());
    }
  }

  BOOL fileResult = 1;
  int nodeResult = 0;
  IControl* root = nullptr;
  std::map<int, IControl*> controls;
  std::map<std::wstring, int> names;
  IUIClock* clock = nullptr;
  std::vector<std::pair<int, IControlEventSink*>> hooks;
  std::vector<std::string> hookChanges;
  std::vector<std::wstring> restores;
};

// A listener that writes down each result; onClosed runs inside each call.
struct MessageBoxListenerDouble final : IMessageBoxListener {
  int IsAlive() override { return 1; }
  void OnMessageBoxClosed(int result) override {
    results.push_back(result);
    if (onClosed) onClosed();
  }
  std::vector<int> results;
  std::function<void()> onClosed;
};

// Actions that run from platform timers, so inside a modal loop as well.
inline std::map<UINT_PTR, std::function<void()>>& MessageBoxTimedActions() {
  static std::map<UINT_PTR, std::function<void()>> actions;
  return actions;
}
inline void RunMessageBoxTimedAction(HWND, UINT, UINT_PTR id, DWORD) {
  plat::KillTimer(nullptr, id);
  auto node = MessageBoxTimedActions().extract(id);
  if (!node.empty()) node.mapped()();
}
// Runs action ms virtual milliseconds from now, from the message loop.
inline void MessageBoxAfter(UINT ms, std::function<void()> action) {
  const UINT_PTR id = plat::SetTimer(nullptr, 0, ms, &RunMessageBoxTimedAction);
  MessageBoxTimedActions()[id] = std::move(action);
}

class MessageBoxTest : public StandInServiceTest {
 protected:
  static constexpr int kDialogId = 5;
  static constexpr int kRichEditId = 6;
  static constexpr int kTimeTextId = 7;
  static constexpr int kOKId = 8;
  static constexpr int kCloseId = 9;
  static constexpr int kCancelId = 10;

  void SetUp() override {
    StandInServiceTest::SetUp();
    m_factory.Factory().SetRoute([this](std::uint32_t id) -> IComponent* {
      if (id == kUILibId) {
        ++m_librariesMade;
        return &m_own;
      }
      return m_standIns.Create(id);
    });
    m_clock = Make<IUIClock>(kFrameTickerId);
    ASSERT_NE(m_clock, nullptr);
    m_dialog.id = kDialogId;
    m_timeText.id = kTimeTextId;
    Furnish(m_own);
    m_box = Make<IMessageBox>(kMessageBoxId);
    ASSERT_NE(m_box, nullptr);
  }
  void TearDown() override {
    if (m_box != nullptr) m_box->Release(0);
    MessageBoxTimedActions().clear();
    if (m_clock != nullptr) m_clock->Release(0);
    StandInServiceTest::TearDown();
  }

  // Gives a library the dialog layout: the dialog as root, the time text and the five names
  // (the rich edit's name finds no rich edit here), the clock as control 1's.
  void Furnish(MessageBoxLibraryDouble& library) {
    library.root = &m_dialog;
    library.controls = {{kDialogId, &m_dialog}, {kTimeTextId, &m_timeText}};
    library.names = {{kMessageBoxRichEditName, kRichEditId}, {kMessageBoxTimeTextName, kTimeTextId},
                     {kMessageBoxOKName, kOKId}, {kMessageBoxCloseName, kCloseId},
                     {kMessageBoxCancelName, kCancelId}};
    library.clock = m_clock;
  }
  // Loads the box, registers the listener and shows the box modelessly, counting the seconds.
  void ShowCounting(MessageBoxListenerDouble& listener, int seconds) {
    ASSERT_EQ(m_box->LoadFromFile(L"box.xml"), 1);
    GetMessageBoxListeners(m_box)->AddListener(&listener, 0);
    m_box->SetCountdown(seconds);
    m_box->Show();
  }
  Orvic::MessageBox* Box() { return dynamic_cast<Orvic::MessageBox*>(m_box); }
  Orvic::FrameTicker* Ticker() { return dynamic_cast<Orvic::FrameTicker*>(m_clock); }
  static void After(UINT ms, std::function<void()> action) { MessageBoxAfter(ms, std::move(action)); }
  // A click (or another event) of a control inside the dialog, as its hooks hear it.
  void Fire(int sourceId, std::uint32_t eventKey = Orvic::kEventKeyButtonClick) { m_own.Fire(kDialogId, sourceId, eventKey); }
  // The time texts shown, each with its virtual time since start.
  std::vector<std::pair<std::wstring, DWORD>> TimesSince(DWORD start) const {
    std::vector<std::pair<std::wstring, DWORD>> shown;
    for (const auto& [text, at] : m_timeText.texts) shown.emplace_back(text, at - start);
    return shown;
  }

  HeadlessDriver m_driver;
  MessageBoxLibraryDouble m_own;
  MessageBoxDialogDouble m_dialog;
  MessageBoxTimeTextDouble m_timeText;
  IUIClock* m_clock = nullptr;
  IMessageBox* m_box = nullptr;
  int m_librariesMade = 0;
};

}  // namespace OrvicTest
