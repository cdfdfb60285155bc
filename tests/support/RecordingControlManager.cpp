/*
 * Plays the manager's part for control cores using a map of registered controls, settable ids and
 * windows, and lists of the requests received. Parentage is not stored here: the node tree
 * supplies it for full names, rectangles and the climb of events through ancestors, and without a
 * tree a control is treated as having no parent. Messages travel to the control's core in a
 * property set that also carries the answer back. Events go to the library's hooks and then to the
 * observers. Both are recorded before delivery, so the records and journal keep the order of
 * nested dispatches.
 */
#include "RecordingControlManager.h"

#include <algorithm>
#include <cwchar>

#include "RecordingNodeTree.h"
#include "RecordingUILib.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IPropertySet.h"
#include "runtime/memory/CPropertySet.h"

using namespace Orvic;

namespace OrvicTest {

namespace {

// Copies the whole name or nothing: count must include the terminator, so a five-letter name needs
// at least 6. On failure the buffer is left untouched.
BOOL CopyName(const std::wstring& name, wchar_t* buffer, int count) {
  if (buffer == nullptr || count <= 0 || name.size() >= static_cast<std::size_t>(count)) return 0;
  std::wmemcpy(buffer, name.c_str(), name.size() + 1);
  return 1;
}

// Each character is cut down to one char, so only plain ASCII names come through unchanged. Null
// gives an empty string.
std::string NarrowChars(const wchar_t* text) {
  std::string out;
  for (const wchar_t* c = text; c != nullptr && *c != L'\0'; ++c) out.push_back(static_cast<char>(*c));
  return out;
}

}  // namespace

// The pointer refers into the map, where adding further controls does not move existing entries.
const RecordingControlManager::Entry* RecordingControlManager::Find(int id) const {
  auto found = m_controls.find(id);
  return found == m_controls.end() ? nullptr : &found->second;
}

// Ids start at 1, which leaves 0 free to mean "not found" in the name lookups. The parent argument
// is ignored, and the control and core are kept as plain pointers that this class does not own.
int RecordingControlManager::AddControl(const wchar_t* name, int, IControl* control, IControlCore* core) {
  const int id = m_nextId++;
  m_controls[id] = Entry{control, core, name != nullptr ? name : L""};
  return id;
}

IControl* RecordingControlManager::GetControl(int id) {
  const Entry* entry = Find(id);
  return entry != nullptr ? entry->control : nullptr;
}

IControlCore* RecordingControlManager::GetControlCore(int id) {
  const Entry* entry = Find(id);
  return entry != nullptr ? entry->core : nullptr;
}

int RecordingControlManager::FindControlByName(const wchar_t* name, int) {
  // The map is ordered by id, so among controls with equal names the one registered first wins.
  // The parent is not considered.
  for (const auto& [id, entry] : m_controls) {
    if (name != nullptr && entry.name == name) return id;
  }
  return 0;
}

int RecordingControlManager::FindControl(const wchar_t* name) { return FindControlByName(name, 0); }

BOOL RecordingControlManager::GetControlName(int id, wchar_t* buffer, int count) {
  const Entry* entry = Find(id);
  return entry != nullptr ? CopyName(entry->name, buffer, count) : 0;
}

BOOL RecordingControlManager::GetControlFullName(int id, wchar_t* buffer, int count) {
  if (Find(id) == nullptr) return 0;
  std::wstring full;
  // Climbs from the control to the root, putting each name in front. For "ok" inside "panel"
  // inside "main", full becomes "ok", then "panel\ok", then "main\panel\ok". The climb ends at
  // node 0 or -1, or at a node that was never registered here.
  for (int node = id; node != -1 && node != 0; node = m_tree != nullptr ? m_tree->GetParentNode(node) : -1) {
    const Entry* entry = Find(node);
    if (entry == nullptr) break;
    full = full.empty() ? entry->name : entry->name + L"\\" + full;
  }
  return CopyName(full, buffer, count);
}

HWND RecordingControlManager::GetControlWindow(int id) {
  auto found = m_controlWindows.find(id);
  return found != m_controlWindows.end() ? found->second : nullptr;
}

HWND RecordingControlManager::GetOwningWindow(int nodeId) {
  auto found = m_owningWindows.find(nodeId);
  return found != m_owningWindows.end() ? found->second : m_hostWindow;
}

RECT* RecordingControlManager::GetControlScreenRect(int id, RECT* out) {
  if (out == nullptr) return nullptr;
  *out = RECT{};
  // The rectangle was zeroed above, so without a tree the caller gets 0,0,0,0 rather than leftover
  // values.
  if (m_tree != nullptr) m_tree->ScreenRect(id, out);
  return out;
}

RECT* RecordingControlManager::MapRectToWindow(RECT* out, int id, const RECT* rect) {
  if (out == nullptr || rect == nullptr) return out;
  *out = *rect;
  // The rectangle is taken to be in the coordinates of the control's parent and is converted in
  // place to those of the root node. Without a tree it comes back unchanged.
  if (m_tree != nullptr) m_tree->MapRect(m_tree->GetParentNode(id), m_tree->GetRootNode(), out);
  return out;
}

// Answers the id that had the focus before. Setting the same id again is still recorded, and no
// event is sent.
int RecordingControlManager::SetFocusControl(int id) {
  focusCalls.push_back(id);
  const int previous = m_focus;
  m_focus = id;
  return previous;
}

int RecordingControlManager::GetFocusControl() { return m_focus; }

int RecordingControlManager::SetCaptureControl(int id) {
  captureCalls.push_back(id);
  const int previous = m_capture;
  m_capture = id;
  return previous;
}

int RecordingControlManager::GetCaptureControl() { return m_capture; }
int RecordingControlManager::GetHoverControlID() { return m_hover; }
int RecordingControlManager::ControlUnderCursor() { return m_underCursor; }

BOOL RecordingControlManager::AddEventObserver(IControlEventSink* observer) {
  // Refusing duplicates means an observer hears an event once and a single removal is enough.
  if (observer == nullptr || std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) return 0;
  m_observers.push_back(observer);
  return 1;
}

int RecordingControlManager::RemoveEventObserver(IControlEventSink* observer) {
  auto at = std::find(m_observers.begin(), m_observers.end(), observer);
  // The index is taken before the erase, which invalidates the iterator. An unknown observer
  // removes nothing and yields the observer count, for example 2 when two are registered.
  const int index = static_cast<int>(at - m_observers.begin());
  if (at != m_observers.end()) m_observers.erase(at);
  return index;
}

void RecordingControlManager::DispatchControlEvent(int id, IPropertySet* set) {
  EventCall call;
  call.id = id;
  // The values are copied out before delivery, since a hook or observer may change the set.
  if (set != nullptr) {
    call.eventKey = set->GetInt(4, 0);
    // Tells an event without a message from one whose message is 0, as both read 0 below.
    call.hasMessage = set->HasInt(0) != 0;
    call.message = set->GetInt(0, 0);
    call.wParam = set->GetDWord(1, 0);
    call.lParam = set->GetDWord(2, 0);
  }
  eventCalls.push_back(call);
  Note(m_journal, "DispatchControlEvent(" + std::to_string(id) + ")");
  if (m_library != nullptr) {
    // For control 3 inside 2 inside 1, the hooks of 3, 2 and 1 run in that order, and each is
    // given id 3, where the event began, not the level it hooks.
    for (int level = id; level != -1 && level != 0; level = m_tree != nullptr ? m_tree->GetParentNode(level) : -1) {
      for (IControlEventSink* hook : m_library->HooksFor(level)) hook->OnEvent(id, set);
    }
  }
  // Iterating over a copy lets an observer add or remove observers during its call. One removed
  // midway is still called in this round, so it must stay alive until the dispatch ends.
  const std::vector<IControlEventSink*> observers = m_observers;
  for (IControlEventSink* observer : observers) observer->OnEvent(id, set);
}

LRESULT RecordingControlManager::DispatchControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                                                        int id) {
  // Recorded even when delivery is switched off or the control has no core; the answer is then 0.
  messageCalls.push_back(MessageCall{message, wParam, lParam, id});
  Note(m_journal, "DispatchControlMessage(" + std::to_string(message) + "," + std::to_string(id) + ")");
  LRESULT answer = 0;
  IControlCore* core = GetControlCore(id);
  if (m_deliverMessages && core != nullptr) {
    CPropertySetHolder set;
    set->SetInt(0, static_cast<int>(message));
    set->SetDWord(1, wParam);
    set->SetDWord(2, static_cast<DWORD_PTR>(lParam));
    // Key 3 is the answer slot. Presetting it to 0 gives a defined answer when the handler writes
    // none.
    set->SetDWord(3, 0);
    core->HandleControlMessage(set.Get());
    // Read before the message event fires, so a change to key 3 during that event does not alter
    // the answer.
    answer = static_cast<LRESULT>(set->GetDWord(3, 0));
    core->FireMessageEvent(message, set.Get());
  }
  if (result != nullptr) *result = answer;
  return answer;
}

void RecordingControlManager::FireEvent(int id, IPropertySet*, int eventNumber, const wchar_t*, const ScriptArg*,
                                        std::size_t) {
  // Only the id and event number are noted; nothing is forwarded to hooks or observers.
  Note(m_journal, "ManagerFireEvent(" + std::to_string(id) + "," + std::to_string(eventNumber) + ")");
}

void RecordingControlManager::SetCustomID(int id, int customId) { m_customIds[id] = customId; }

BOOL RecordingControlManager::GetCustomID(int id, int* out) {
  auto found = m_customIds.find(id);
  // An id without a custom id answers 0 and leaves out as it was.
  if (found == m_customIds.end() || out == nullptr) return 0;
  *out = found->second;
  return 1;
}

void RecordingControlManager::SetDataSource(int id, const wchar_t* name) {
  dataSourceCalls.push_back("Set(" + std::to_string(id) + "," + NarrowChars(name) + ")");
}

void RecordingControlManager::RemoveDataSource(int id, const wchar_t* name) {
  dataSourceCalls.push_back("Remove(" + std::to_string(id) + "," + NarrowChars(name) + ")");
}

void RecordingControlManager::AddToSet(int, int) {}
void RecordingControlManager::RemoveFromSet(int, int) {}
IControl* RecordingControlManager::GetDefaultToolTip() { return nullptr; }
void RecordingControlManager::RemoveFromFocusHistory(int id) { forgottenControls.push_back(id); }

}  // namespace OrvicTest
