// A control core for the control manager's tests: it records the calls the manager makes of
// it (scene detachment, tooltip questions, script-function lookups), the messages it handles
// and translates, and answers with the flags, tooltip and script functions a test gives it;
// every other operation does nothing and answers 0 or null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CallJournal.h"
#include "orvic/IControlCore.h"
#include "orvic/IPropertySet.h"

namespace OrvicTest {

class FakeControlCore : public IControlCore {
 public:
  FakeControlCore() = default;
  virtual ~FakeControlCore() = default;
  FakeControlCore(const FakeControlCore&) = delete;
  FakeControlCore& operator=(const FakeControlCore&) = delete;

  void Init(IControl*, IControlWindowObject*, void*) override {}
  IElementHost* SetScene(IScene* scene, IElementHost* host) override {
    calls.push_back(scene == nullptr && host == nullptr ? "SetScene(null)" : "SetScene");
    m_scene = scene;
    m_host = host;
    return host;
  }
  IScene* GetScene() override { return m_scene; }
  IElementHost* GetElementHost() override { return m_host; }
  BOOL IsTransparentAt(int, int, int) override { return 0; }
  BOOL HandleControlMessage(IPropertySet* message) override {
    const int number = message != nullptr ? message->GetInt(0, 0) : -1;
    handled.push_back(number);
    Note(journal, "Handle:" + label + ":" + std::to_string(number));
    return onMessage ? onMessage(message) : 0;
  }
  void SetBackgroundRect(const RECT*) override {}
  void PlaceElements(const RECT* origin) override {
    if (origin != nullptr) placed.push_back(*origin);
  }
  void FadeShow(BOOL, int) override {}
  void RemoveAllElements() override { calls.push_back("RemoveAllElements"); }
  int GetElementCount() override { return 0; }
  IVisualElement* GetFirstElement() override { return nullptr; }
  IVisualElement* GetLastElement() override { return nullptr; }
  IVisualElement* GetLastTopElement() override { return nullptr; }
  IVisualElement* GetFirstTopElement() override { return nullptr; }
  void RefreshToolTip() override {}
  IControl* GetToolTipControl() override {
    calls.push_back("GetToolTipControl");
    return tooltip;
  }
  BOOL GetTabStop() override { return tabStop; }
  int SetState(int) override { return 0; }
  int GetState() override { return 0; }
  RECT* UpdateClipRect() override { return nullptr; }
  RECT* GetClipRect(RECT*) override { return nullptr; }
  void OnRectChanged(RECT*, const RECT*) override {}
  int GetClassID() override { return 0; }
  BOOL GetScriptFunction(int handler, wchar_t* buffer, int count) override {
    calls.push_back("GetScriptFunction(" + std::to_string(handler) + ")");
    const auto found = scriptFunctions.find(handler);
    if (found == scriptFunctions.end() || buffer == nullptr || found->second.size() >= static_cast<std::size_t>(count))
      return 0;
    std::wcscpy(buffer, found->second.c_str());
    return 1;
  }
  IVisualElement* GetBackground() override { return nullptr; }
  int GetCustomCursorID() override { return customCursorId; }
  int AnswerMessageAlone(UINT, WPARAM, LPARAM) override { return -1; }
  BOOL FireUnheardMessageEvent(UINT) override { return 0; }
  void ForgetControlId() override {}
  IControlWindowObject* GetWindowObject() override { return nullptr; }
  void* GetInitContext() override { return nullptr; }
  BOOL GetDisableDblClick() override { return disableDblClick; }
  BOOL HasCapture() override { return 0; }
  BOOL HasFocus() override { return 0; }
  void SetAlpha(int) override {}
  void ShowElements(BOOL, BOOL) override {}
  BOOL IsAnchorTracked() override { return dialog ? 1 : 0; }
  BOOL GetTipWhenDisabled() override { return tipWhenDisabled; }
  IScrollContent* GetScrollContent() override { return nullptr; }
  BOOL GetEnableDrag() override { return 0; }
  BOOL GetEnableDragIn() override { return 0; }
  void SetDragState(int) override {}
  int GetDragState() override { return 0; }
  BOOL IsAlwaysOnTop() override { return 0; }
  BOOL IsAlwaysOnBottom() override { return 0; }
  void GetDragConfig(ControlDragConfig*) override {}
  void SetSubRoot(BOOL) override {}
  BOOL IsSubRoot() override { return 0; }
  BOOL GetShowTip() override { return showTip; }
  void SetInitialRect(RECT) override {}
  BOOL GetNoFocusWhenLBD() override { return noFocusWhenLBD; }
  int ReservedZero3(int) override { return 0; }
  BOOL IsCursorPeakLayer() override { return 0; }
  int SyncWindowVisibility(int) override { return 0; }
  BOOL AddEventListener(std::uint32_t, IControlEventListener*) override { return 0; }
  void RemoveEventListener(std::uint32_t, IControlEventListener*) override {}
  void FireMessageEvent(UINT message, IPropertySet*) override {
    translated.push_back(static_cast<int>(message));
    Note(journal, "Translate:" + label + ":" + std::to_string(message));
  }
  void FireEvent(std::uint32_t eventKey, IPropertySet* set, int handler, const wchar_t* signature,
                 const ScriptArg* args, std::size_t count) override {
    fired.push_back({eventKey, handler, signature != nullptr ? signature : L""});
    if (onFire) onFire(set, args, count);
  }
  void FireEventV(const char*, const char*, const ScriptArg*, std::size_t) override {}
  void FireEventOI(std::uint32_t, IPropertySet*, int) override {}
  BOOL IsMessageWanted(WPARAM, LPARAM, UINT) override { return 0; }
  void SetMessageSink(IMessageSink* sink) override { messageSink = sink; }
  IMessageSink* GetMessageSink() override { return messageSink; }
  void CopyElementList(ControlElementList*) override {}

  // Whether the core answers as a dialog's core (the scope of default buttons).
  bool dialog = false;
  int customCursorId = 0;
  IMessageSink* messageSink = nullptr;
  // The rectangles PlaceElements was given, oldest first.
  std::vector<RECT> placed;
  BOOL tabStop = 0;
  struct Fired {
    std::uint32_t eventKey = 0;
    int handler = 0;
    std::wstring signature;
  };
  // Events fired, oldest first; onFire may answer through the set or the result arguments.
  std::vector<Fired> fired;
  std::function<void(IPropertySet*, const ScriptArg*, std::size_t)> onFire;
  // The manager's calls, oldest first.
  std::vector<std::string> calls;
  // The flags the manager asks for.
  BOOL showTip = 0;
  BOOL tipWhenDisabled = 0;
  BOOL disableDblClick = 0;
  BOOL noFocusWhenLBD = 0;
  // The tooltip control the core names (not owned).
  IControl* tooltip = nullptr;
  // The script function bound to each handler index.
  std::map<int, std::wstring> scriptFunctions;
  // The message numbers handled and translated into events, oldest first.
  std::vector<int> handled;
  std::vector<int> translated;
  // Runs inside HandleControlMessage; its answer is the core's.
  std::function<BOOL(IPropertySet*)> onMessage;
  // Where "Handle:<label>:<n>" and "Translate:<label>:<n>" are noted.
  CallJournal* journal = nullptr;
  std::string label = "core";

 private:
  IScene* m_scene = nullptr;
  IElementHost* m_host = nullptr;
};

}  // namespace OrvicTest
