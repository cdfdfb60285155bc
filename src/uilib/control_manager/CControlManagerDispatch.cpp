// The control manager's focus and capture changes and its delivery of messages and events.
// The delivery itself (message bags, tooltip relay, hooks, observers, script calls) is the
// manager's dispatch; until it is in place a message reaches nobody and answers 0.
#include "uilib/control_manager/CControlManager.h"

#include <utility>

#include "orvic/SharedServices.h"
#include "platform/WindowConstants.h"

namespace Orvic {

int CControlManager::SetFocusControl(int id) {
  const int previous = std::exchange(m_focusId, id);
  if (id != previous) {
    LRESULT result = 0;
    DispatchControlMessage(plat::WM_KILLFOCUS, static_cast<WPARAM>(id), 0, &result, previous);
    // A kill-focus handler may have moved the focus on; the new focus hears about it.
    DispatchControlMessage(plat::WM_SETFOCUS, static_cast<WPARAM>(previous), 0, &result, m_focusId);
    m_trace.Trace(kSetFocusTraceFormat, previous, m_focusId);
    PushFocusHistory(id);
  }
  return previous;
}

int CControlManager::GetFocusControl() { return m_focusId; }

int CControlManager::SetCaptureControl(int id) {
  const int previous = std::exchange(m_captureId, id);
  if (id != previous) {
    LRESULT result = 0;
    DispatchControlMessage(plat::WM_CAPTURECHANGED, 0, static_cast<LPARAM>(id), &result, previous);
  }
  return previous;
}

int CControlManager::GetCaptureControl() { return m_captureId; }

void CControlManager::FireEvent(int, IPropertySet*, int, const wchar_t*, const ScriptArg*, std::size_t) {}

void CControlManager::FireEventOI(int id, IPropertySet* set, int eventNumber) {
  const ScriptArg args[] = {ScriptArg::Obj(&m_scriptObject), ScriptArg::Int(id)};
  FireEvent(id, set, eventNumber, L"oi", args, 2);
}

void CControlManager::DispatchControlEvent(int, IPropertySet*) {}

LRESULT CControlManager::DispatchControlMessage(UINT, WPARAM, LPARAM, LRESULT*, int) { return 0; }

}  // namespace Orvic
