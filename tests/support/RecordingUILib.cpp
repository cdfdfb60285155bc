/*
 * Keeps a list of hooks per id and hands back the objects a test has set. Every AddHook and
 * RemoveHook is logged before its arguments are checked, so refused calls show up in the log too.
 * Dispatch and outside readers work on copies of a list, never on the stored one.
 */
#include "RecordingUILib.h"

#include <algorithm>

#include "orvic/IControlEventSink.h"

namespace OrvicTest {

BOOL RecordingUILib::AddHook(int id, IControlEventSink* hook) {
  m_hookChanges.push_back("AddHook(" + std::to_string(id) + ")");
  std::vector<IControlEventSink*>& hooks = m_hooks[id];
  if (hook == nullptr) {
    hooks.clear();
    return 0;
  }
  if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) return 0;
  hooks.push_back(hook);
  return 1;
}

BOOL RecordingUILib::RemoveHook(int id, IControlEventSink* hook) {
  m_hookChanges.push_back("RemoveHook(" + std::to_string(id) + ")");
  auto found = m_hooks.find(id);
  if (found == m_hooks.end()) return 0;
  auto at = std::find(found->second.begin(), found->second.end(), hook);
  if (at == found->second.end()) return 0;
  found->second.erase(at);
  return 1;
}

void RecordingUILib::GetScene(IScene** scene, IElementHost** host) {
  if (scene != nullptr) *scene = m_scene;
  if (host != nullptr) *host = m_host;
}

BOOL RecordingUILib::GetCursorScreenPos(POINT* out) {
  if (out == nullptr) return 0;
  *out = m_cursor;
  return 1;
}

IUIAudio* RecordingUILib::GetUIAudio() { return m_audio; }

IControl* RecordingUILib::GetControl(int id) {
  // Both levels may be null: no manager pointer given yet, or one whose manager is not set yet.
  return m_ppManager != nullptr && *m_ppManager != nullptr ? (*m_ppManager)->GetControl(id) : nullptr;
}

std::vector<IControlEventSink*> RecordingUILib::HooksFor(int id) const {
  auto found = m_hooks.find(id);
  return found != m_hooks.end() ? found->second : std::vector<IControlEventSink*>{};
}

void RecordingUILib::DispatchLibraryEvent(IPropertySet* set) {
  for (IControlEventSink* hook : HooksFor(-1)) {
    // The list is read again before each call. If hooks A and B are registered and A removes B, B
    // is skipped; a hook added meanwhile waits for the next dispatch.
    const std::vector<IControlEventSink*> now = HooksFor(-1);
    if (std::find(now.begin(), now.end(), hook) != now.end()) hook->OnEvent(-1, set);
  }
}

}  // namespace OrvicTest
