// A control manager for tests of the control cores. It registers controls (ids from 1 up),
// keeps focus, capture, hover and under-cursor ids that tests set, answers windows and screen
// rectangles from settings and the node tree, and records what the cores ask of it. Like the
// library's own manager it delivers a dispatched message to the control's core (the core's
// handler, then its translation) and a dispatched event to the hooks of the control and of each
// ancestor, then to the observers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "CallJournal.h"
#include "NullControlManager.h"

namespace OrvicTest {

class RecordingNodeTree;
class RecordingUILib;

class RecordingControlManager final : public NullControlManager {
 public:
  struct MessageCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int id = 0;
  };
  // What a dispatched event set held: key 4 and, when present, keys 0 to 2.
  struct EventCall {
    int id = 0;
    int eventKey = 0;
    bool hasMessage = false;
    int message = 0;
    DWORD_PTR wParam = 0;
    DWORD_PTR lParam = 0;
  };

  RecordingControlManager(RecordingNodeTree* tree, RecordingUILib* library)
      : m_tree(tree), m_library(library) {}

  int AddControl(const wchar_t* name, int parentId, IControl* control, IControlCore* core) override;
  IControl* GetControl(int id) override;
  IControlCore* GetControlCore(int id) override;
  int FindControlByName(const wchar_t* name, int parentId) override;
  int FindControl(const wchar_t* name) override;
  BOOL GetControlName(int id, wchar_t* buffer, int count) override;
  BOOL GetControlFullName(int id, wchar_t* buffer, int count) override;
  HWND GetControlWindow(int id) override;
  HWND GetOwningWindow(int nodeId) override;
  RECT* GetControlScreenRect(int id, RECT* out) override;
  RECT* MapRectToWindow(RECT* out, int id, const RECT* rect) override;
  int SetFocusControl(int id) override;
  int GetFocusControl() override;
  int SetCaptureControl(int id) override;
  int GetCaptureControl() override;
  int GetHoverControlID() override;
  int ControlUnderCursor() override;
  BOOL AddEventObserver(IControlEventSink* observer) override;
  int RemoveEventObserver(IControlEventSink* observer) override;
  void DispatchControlEvent(int id, IPropertySet* set) override;
  LRESULT DispatchControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int id) override;
  void FireEvent(int id, IPropertySet* set, int eventNumber, const wchar_t* signature, const ScriptArg* args,
                 std::size_t count) override;
  void SetCustomID(int id, int customId) override;
  BOOL GetCustomID(int id, int* out) override;
  void SetDataSource(int id, const wchar_t* name) override;
  void RemoveDataSource(int id, const wchar_t* name) override;
  void AddToSet(int id, int setId) override;
  void RemoveFromSet(int id, int setId) override;
  IControl* GetDefaultToolTip() override;
  void RemoveFromFocusHistory(int id) override;

  // Test settings.
  void SetHoverId(int id) { m_hover = id; }
  void SetUnderCursorId(int id) { m_underCursor = id; }
  void SetCaptureId(int id) { m_capture = id; }
  void SetFocusId(int id) { m_focus = id; }
  // The window answered for a node by GetOwningWindow; others get the host window.
  void SetOwningWindow(int nodeId, HWND window) { m_owningWindows[nodeId] = window; }
  BOOL SetHostWindow(HWND window) override {
    m_hostWindow = window;
    return 1;
  }
  HWND GetHostWindow() override { return m_hostWindow; }
  BOOL SetControlWindow(int id, HWND window) override {
    m_controlWindows[id] = window;
    return 1;
  }
  // Whether DispatchControlMessage reaches the control's core (on by default).
  void SetDeliverMessages(bool deliver) { m_deliverMessages = deliver; }
  void SetJournal(CallJournal* journal) { m_journal = journal; }

  // Records, oldest first.
  std::vector<MessageCall> messageCalls;
  std::vector<EventCall> eventCalls;
  std::vector<int> focusCalls;    // arguments of SetFocusControl
  std::vector<int> captureCalls;  // arguments of SetCaptureControl
  std::vector<std::string> dataSourceCalls;  // "Set(3,name)", "Remove(3,name)"
  std::vector<int> forgottenControls;

 private:
  struct Entry {
    IControl* control = nullptr;
    IControlCore* core = nullptr;
    std::wstring name;
  };
  const Entry* Find(int id) const;

  RecordingNodeTree* m_tree = nullptr;
  RecordingUILib* m_library = nullptr;
  CallJournal* m_journal = nullptr;
  std::map<int, Entry> m_controls;
  int m_nextId = 1;
  int m_focus = 0;
  int m_capture = 0;
  int m_hover = 0;
  int m_underCursor = 0;
  HWND m_hostWindow = nullptr;
  std::map<int, HWND> m_owningWindows;
  std::map<int, HWND> m_controlWindows;
  std::map<int, int> m_customIds;
  std::vector<IControlEventSink*> m_observers;
  bool m_deliverMessages = true;
};

}  // namespace OrvicTest
