// A control core for the control manager's tests: it records the calls the manager makes of
// it (scene detachment, tooltip questions, script-function lookups) and answers whether it is
// a dialog's core; every other operation does nothing and answers 0 or null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orvic/IControlCore.h"

namespace OrvicTest {

class FakeControlCore final : public IControlCore {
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
  BOOL HandleControlMessage(IPropertySet*) override { return 0; }
  void SetBackgroundRect(const RECT*) override {}
  void PlaceElements(const RECT*) override {}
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
    return nullptr;
  }
  BOOL GetTabStop() override { return 0; }
  int SetState(int) override { return 0; }
  int GetState() override { return 0; }
  RECT* UpdateClipRect() override { return nullptr; }
  RECT* GetClipRect(RECT*) override { return nullptr; }
  void OnRectChanged(RECT*, const RECT*) override {}
  int GetClassID() override { return 0; }
  BOOL GetScriptFunction(int handler, wchar_t*, int) override {
    calls.push_back("GetScriptFunction(" + std::to_string(handler) + ")");
    return 0;
  }
  IVisualElement* GetBackground() override { return nullptr; }
  int GetCustomCursorID() override { return 0; }
  IControlWindowObject* GetWindowObject() override { return nullptr; }
  void* GetInitContext() override { return nullptr; }
  BOOL GetDisableDblClick() override { return 0; }
  BOOL HasCapture() override { return 0; }
  BOOL HasFocus() override { return 0; }
  void SetAlpha(int) override {}
  void ShowElements(BOOL, BOOL) override {}
  BOOL IsAnchorTracked() override { return dialog ? 1 : 0; }
  BOOL GetTipWhenDisabled() override { return 0; }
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
  BOOL GetShowTip() override { return 0; }
  void SetInitialRect(RECT) override {}
  BOOL GetNoFocusWhenLBD() override { return 0; }
  int ReservedZero3(int) override { return 0; }
  BOOL IsCursorPeakLayer() override { return 0; }
  int SyncWindowVisibility(int) override { return 0; }
  BOOL AddEventListener(std::uint32_t, IControlEventListener*) override { return 0; }
  void RemoveEventListener(std::uint32_t, IControlEventListener*) override {}
  void FireMessageEvent(UINT, IPropertySet*) override {}
  void FireEvent(std::uint32_t, IPropertySet*, int, const wchar_t*, const ScriptArg*, std::size_t) override {}
  void FireEventV(const char*, const char*, const ScriptArg*, std::size_t) override {}
  void FireEventOI(std::uint32_t, IPropertySet*, int) override {}
  BOOL IsMessageWanted(WPARAM, LPARAM, UINT) override { return 0; }
  void SetMessageSink(IMessageSink*) override {}
  IMessageSink* GetMessageSink() override { return nullptr; }
  void CopyElementList(ControlElementList*) override {}

  // Whether the core answers as a dialog's core (the scope of default buttons).
  bool dialog = false;
  // The manager's calls, oldest first.
  std::vector<std::string> calls;

 private:
  IScene* m_scene = nullptr;
  IElementHost* m_host = nullptr;
};

}  // namespace OrvicTest
