#include "uilib/control_manager/CControlManager.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cwchar>
#include <new>
#include <string_view>
#include <vector>

#include "framework/cores/ScriptObjectRecord.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlCreator.h"
#include "orvic/IUINodeTree.h"
#include "runtime/component/DeferredRelease.h"
#include "runtime/component/FactoryClient.h"
#include "runtime/io/TextScan.h"
#include "runtime/trace/SharedLog.h"
#include "uilib/control_manager/LateTeardown.h"

namespace Orvic {

namespace {

// Characters of one formatted log line, terminator included.
constexpr std::size_t kLogLineChars = 1024;

// The last registration serial given out, by any manager of the process: it only grows.
std::atomic<std::uint64_t> g_lastSerial{0};
// On this thread, the newest serial in reach of the innermost late teardown (0: none runs here).
thread_local std::uint64_t t_serialsInReach = 0;

// An ended control released once the calls end, with the serials in reach when it ended.
struct LateRelease : ModuleAllocated {
  IComponent* control = nullptr;
  std::uint64_t inReach = 0;
};

void RunLateRelease(void* context) {
  auto* late = static_cast<LateRelease*>(context);
  const std::uint64_t outer = t_serialsInReach;
  t_serialsInReach = outer != 0 ? std::min(outer, late->inReach) : late->inReach;
  g_lateTeardowns.fetch_add(1, std::memory_order_relaxed);
  ReleaseThroughFactory(late->control);
  g_lateTeardowns.fetch_sub(1, std::memory_order_relaxed);
  t_serialsInReach = outer;
  delete late;
}

// The text without spaces (code 32) at either end; a null text counts as empty.
std::wstring_view TrimSpaces(const wchar_t* text) {
  std::wstring_view view = text != nullptr ? std::wstring_view(text) : std::wstring_view();
  while (!view.empty() && view.front() == L' ') view.remove_prefix(1);
  while (!view.empty() && view.back() == L' ') view.remove_suffix(1);
  return view;
}

}  // namespace

CControlManager::CControlManager() : m_scriptObject(MakeScriptObjectArg(nullptr, kUILibScriptTypeName)) {}

CControlManager::~CControlManager() { ModuleDelete(m_observers); }

void CControlManager::Log(int level, const wchar_t* format, ...) {
  // The event trace runs for every hooked event and hover change: a line nobody takes is not built.
  ILogger* logger = SharedLoggerFor(level);
  if (logger == nullptr) return;
  wchar_t line[kLogLineChars] = {};
  va_list args;
  va_start(args, format);
  std::vswprintf(line, kLogLineChars, format, args);
  va_end(args);
  logger->Log(line, level);
}

// ---------------------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------------------

BOOL CControlManager::Init(IUILib* library, IUINodeTree* tree) {
  m_pLibrary = library;
  m_pTree = tree;
  m_scriptObject.pObject = library;
  m_dragDrop.Init(library, this, tree);
  return library != nullptr && tree != nullptr ? 1 : 0;
}

void CControlManager::Uninit() {
  m_dragDrop.Shutdown();
  m_popups.clear();
  RemoveAllControls();
  ModuleDelete(m_observers);
  m_observers = nullptr;
  m_observerCapacity = 0;
  m_highestObserver = 0;
  // The creator reference itself goes with the owned objects, right after this hook.
  m_pCreator = nullptr;
}

// ---------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------

std::atomic<int> g_lateTeardowns{0};

bool LateTeardownRunsHere() { return t_serialsInReach != 0; }

bool OutOfLateReach(std::uint64_t serial) { return t_serialsInReach != 0 && serial > t_serialsInReach; }

CControlManager::ControlRecord* CControlManager::FindUnindexed(int id) {
  auto found = m_records.find(id);
  return found != m_records.end() ? &found->second : nullptr;
}

int CControlManager::ParentOf(int id) const { return m_pTree != nullptr ? m_pTree->GetParentNode(id) : -1; }
int CControlManager::RootNode() const { return m_pTree != nullptr ? m_pTree->GetRootNode() : -1; }

BOOL CControlManager::FindChildByName(const wchar_t* name, int parentId, BOOL allocate, int* outId) {
  if (name == nullptr) return 0;
  try {
    if (parentId == 0) {
      if (EqualsIgnoreAsciiCase(TrimSpaces(name), TrimSpaces(m_rootName.c_str()))) return 1;
      if (allocate != 0 && outId != nullptr) {
        m_rootName = name;
        *outId = m_nextId++;
      }
      return 0;
    }
    ControlRecord* parent = Find(parentId);
    if (parent == nullptr) return 0;
    NameIndex& names = ChildNamesOf(*parent);
    if (names.find(std::wstring_view(name)) != names.end()) return 1;
    if (allocate != 0 && outId != nullptr) {
      names.emplace(Name(name), m_nextId);
      *outId = m_nextId++;
    }
  } catch (const std::bad_alloc&) {
    // Nothing was given out: the name could not be recorded.
  }
  return 0;
}

int CControlManager::AddControl(const wchar_t* name, int parentId, IControl* control, IControlCore* core) {
  const wchar_t* given = name != nullptr ? name : L"";
  if (parentId == 0 && RootNode() != -1) {
    Log(kManagerFailureLevel, kTwoRootsFormat, given);
    return 0;
  }
  wchar_t generated[kControlNameChars] = {};
  if (given[0] == L'\0') {
    std::swprintf(generated, kControlNameChars, L"%ls%d", kNoNameControlPrefix, m_noNameCounter++);
    given = generated;
  }
  // A longer name would not fit the name buffers that full names and paths are read through.
  if (std::wcslen(given) >= static_cast<std::size_t>(kControlNameChars)) return 0;
  int newId = 0;
  if (FindChildByName(given, parentId, 1, &newId) != 0) {
    Log(kManagerFailureLevel, kControlExistsFormat, given);
    return 0;
  }
  if (newId == 0) return 0;
  try {
    ControlRecord& record = m_records[newId];
    record.id = newId;
    record.control = control;
    record.core = core;
    record.name = given;
    record.made = CurrentReleaseMark();
    record.serial = g_lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
    m_recordIndex.Set(newId, &record);
  } catch (const std::bad_alloc&) {
    m_recordIndex.Drop(newId);
    m_records.erase(newId);
    ForgetName(newId, given, parentId, parentId == 0);
    return 0;
  }
  return newId;
}

BOOL CControlManager::SetControlWindow(int id, HWND window) {
  ControlRecord* record = Find(id);
  if (record == nullptr) return 0;
  // The window the control had before no longer leads to it.
  auto old = m_windows.find(record->window);
  if (old != m_windows.end() && old->second == id) m_windows.erase(old);
  record->window = window;
  if (window != nullptr) {
    try {
      m_windows[window] = id;
    } catch (const std::bad_alloc&) {
    }
  }
  return 1;
}

BOOL CControlManager::SetNotifyParent(int id, BOOL notify) {
  ControlRecord* record = Find(id);
  if (record == nullptr) return 0;
  if ((record->notifyParent != 0) != (notify != 0)) m_notifyingRecords += notify != 0 ? 1 : -1;
  record->notifyParent = notify;
  return 1;
}

void CControlManager::ForgetName(int id, std::wstring_view name, int parentId, bool isRoot) {
  if (isRoot) {
    m_rootName.clear();
    return;
  }
  ControlRecord* parent = Find(parentId);
  if (parent == nullptr) return;
  auto& names = parent->childNames;
  auto named = names.find(name);
  if (named != names.end() && named->second == id) {
    names.erase(named);
    return;
  }
  auto entry = std::find_if(names.begin(), names.end(), [id](const auto& pair) { return pair.second == id; });
  if (entry != names.end()) names.erase(entry);
}

CControlManager::NameIndex& CControlManager::ChildNamesOf(ControlRecord& parent) {
  if (parent.id == m_goneNamesParent) DropGoneNames();
  return parent.childNames;
}

void CControlManager::NoteNameGone(int id, Name&& name, int parentId) {
  const ControlRecord* parent = Find(parentId);
  if (parent == nullptr) return;
  try {
    if (parentId != m_goneNamesParent) {
      DropGoneNames();
      // Room for the children the parent names, up to a bound, taken once: a page's teardown
      // notes them all. The room stays for the next parent.
      m_goneNames.reserve(std::min<std::size_t>(parent->childNames.size(), kGoneNamesRoom));
    }
    m_goneNames.push_back(GoneName{id, std::move(name)});
    m_goneNamesParent = parentId;
  } catch (const std::bad_alloc&) {
    // Nothing was noted (the name is still here): it is dropped at once.
    ForgetName(id, name, parentId, false);
  }
}

void CControlManager::DropGoneNames() {
  const int parentId = m_goneNamesParent;
  m_goneNamesParent = 0;
  for (const GoneName& gone : m_goneNames) ForgetName(gone.id, gone.name, parentId, false);
  m_goneNames.clear();
}

void CControlManager::ReleaseControl(IControl* control) {
  if (m_pCreator == nullptr && GetComponent(&m_pCreator) == 0) m_pCreator = nullptr;
  if (m_pCreator != nullptr) {
    m_pCreator->ReleaseControlComponent(control);
  } else if (control != nullptr) {
    // Without the creator the component is ended as the creator would end it.
    Orvic::ReleaseThroughFactory(control);
  }
}

BOOL CControlManager::RemoveControl(int id) {
  ControlRecord* record = Find(id);
  if (record == nullptr) return 0;
  IControl* control = record->control;
  IControlCore* core = record->core;
  // Hiding runs the control's OnHide handlers, and taking its elements out may call out too: a
  // handler may remove the control itself, or end its page and restore the next, which gives the
  // id to one of its own controls. After each step only this registration is acted on.
  const ControlRef removing(this, id);
  if (control != nullptr && core != nullptr && control->IsVisible() != 0) control->Show(0);
  if (removing.Ended()) return 1;  // removed meanwhile by a handler
  // A control holding a window ends the scene its window draws; controls still registered in it
  // (children not removed first, or controls moved into the window) must not keep pointing there.
  record = Find(id);
  IScene* endingScene = record->window != nullptr && core != nullptr ? core->GetScene() : nullptr;
  if (core != nullptr) {
    core->RemoveAllElements();
    core->SetScene(nullptr, nullptr);
  }
  if (removing.Ended()) return 1;
  if (endingScene != nullptr) LeaveEndingScene(endingScene, id);
  if (removing.Ended()) return 1;
  // The core drops what the library keeps for it by the id (its data source, its layout
  // entries, which the anchor layout finds by the control's custom id) while the registration
  // still holds them, and forgets the id; nothing in between calls out.
  if (core != nullptr) core->ForgetControlId();
  record = Find(id);
  auto custom = m_customIds.find(record->customId);
  if (custom != m_customIds.end()) m_customIds.erase(custom);
  if (record->window != nullptr) m_windows.erase(record->window);
  control = record->control;
  const std::uint64_t made = record->made;
  Name name = std::move(record->name);
  if (!record->hooks.empty()) --m_hookedRecords;
  if (record->notifyParent != 0) --m_notifyingRecords;
  ++m_hookChanges;
  m_recordIndex.Drop(id);
  m_records.erase(id);
  if (m_goneNamesParent == id) {
    // Its children's names went with its index.
    m_goneNames.clear();
    m_goneNamesParent = 0;
  }
  // The id leaves the registry whole before the control's teardown runs: its name and what the
  // manager keeps by it go now. The teardown calls out (it destroys what the control made, whose
  // handlers may end the page and restore the next, which gives the id out again), so nothing is
  // done by the id after it.
  if (RootNode() == id) {
    ForgetName(id, name, ParentOf(id), true);
  } else {
    NoteNameGone(id, std::move(name), ParentOf(id));
  }
  DropIdState(id);
  EndControl(control, made);
  // With the last control gone the registry starts afresh, as after RemoveAllControls: the next
  // top-level control, whichever way it is made, is control 1 again.
  if (m_records.empty()) RemoveAllControls();
  return 1;
}

void CControlManager::DropIdState(int id) {
  if (m_focusId == id) m_focusId = 0;
  if (m_captureId == id) m_captureId = 0;
  // Every control that goes passes here; most of these lists are empty.
  if (!m_focusHistory.empty()) std::erase(m_focusHistory, id);
  if (!m_popups.empty()) std::erase(m_popups, id);
  if (!m_windowPosListeners.empty()) std::erase(m_windowPosListeners, id);
  if (!m_defaultButtons.empty())
    std::erase_if(m_defaultButtons, [id](const auto& entry) { return entry.second == id; });
}

void CControlManager::EndControl(IControl* control, std::uint64_t made) {
  // Its id is the control's no more (its core forgot it): its teardown acts only by what it
  // still holds (the references of what it made), never by the id.
  auto* words = ReleaseWouldWait() ? CachedDynamicCast<ComponentGuardWords>(control) : nullptr;
  if (words == nullptr || *words->InitialisedWord() != 1) {
    if (!ReleaseWouldWait()) {
      ReleaseControl(control);
      return;
    }
    // Not built on the component base: it cannot be held, so it goes whole once the calls end,
    // its teardown with it. By then a page restored meanwhile may have the ids it names: what
    // its teardown does by id reaches only the controls that were registered when it ended.
    auto* late = new LateRelease();
    if (late == nullptr) {
      ReleaseThroughFactoryWhenCallsEnd(control);
      return;
    }
    late->control = control;
    late->inReach = g_lastSerial.load(std::memory_order_relaxed);
    RunWhenCallsEnd(&RunLateRelease, late);
    return;
  }
  // A call still runs on the stack (the control's own event, most likely, whose script ends
  // the page). The control's teardown runs now, while the ids of what it made (its drop-down,
  // its mask, its hooks) are still those, its modal loop ends and its window leaves its id; its
  // memory is held until no code of it can still run (DeferredRelease.h), which its core and
  // elements share. Meanwhile it names nothing by its own id, which the next page may give out.
  HoldAndRelease(control, words->InitialisedWord(), words->ActiveCallsWord(), made);
}

void CControlManager::LeaveEndingScene(IScene* scene, int endingId) {
  // Ids first: taking elements out can call back into the manager.
  std::vector<int> inScene;
  for (const auto& [otherId, other] : m_records) {
    if (otherId != endingId && other.core != nullptr && other.core->GetScene() == scene) inScene.push_back(otherId);
  }
  for (const int otherId : inScene) {
    const ControlRecord* other = Find(otherId);
    if (other == nullptr || other->core == nullptr || other->core->GetScene() != scene) continue;
    other->core->RemoveAllElements();
    other->core->SetScene(nullptr, nullptr);
  }
}

void CControlManager::RemoveAllControls() {
  ++m_hookChanges;
  m_recordIndex.Clear();
  m_records.clear();
  m_goneNames.clear();
  m_goneNamesParent = 0;
  m_hookedRecords = 0;
  m_notifyingRecords = 0;
  m_customIds.clear();
  m_windows.clear();
  m_dataSources.clear();
  m_defaultButtons.clear();
  m_sets.clear();
  m_windowPosListeners.clear();
  ForgetIdLists();
  m_nextId = 1;
  m_noNameCounter = 0;
  m_pDefaultTooltip = nullptr;
  m_currentId = 0;
  m_focusId = 0;
  m_captureId = 0;
  m_hoverId = 0;
}

void CControlManager::ForgetIdLists() {
  m_popups.clear();
  m_focusHistory.clear();
  m_savedContexts.clear();
}

// ---------------------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------------------

BOOL CControlManager::AddControlHook(int id, IControlEventSink* hook, int cookie) {
  ControlRecord* record = Find(id);
  if (hook == nullptr || record == nullptr) return 0;
  auto& hooks = record->hooks;
  if (std::any_of(hooks.begin(), hooks.end(), [hook](const HookEntry& e) { return e.hook == hook; })) return 0;
  try {
    hooks.push_back(HookEntry{hook, cookie});
  } catch (const std::bad_alloc&) {
    return 0;
  }
  ++m_hookChanges;
  if (hooks.size() == 1) ++m_hookedRecords;
  return 1;
}

BOOL CControlManager::RemoveControlHook(int id, IControlEventSink* hook) {
  ControlRecord* record = Find(id);
  if (hook == nullptr || record == nullptr) return 0;
  auto& hooks = record->hooks;
  auto entry = std::find_if(hooks.begin(), hooks.end(), [hook](const HookEntry& e) { return e.hook == hook; });
  if (entry == hooks.end()) return 0;
  hooks.erase(entry);
  ++m_hookChanges;
  if (hooks.empty()) --m_hookedRecords;
  return 1;
}

BOOL CControlManager::ClearAllControlHooks() {
  for (auto& [id, record] : m_records) record.hooks.clear();
  ++m_hookChanges;
  m_hookedRecords = 0;
  return 1;
}

BOOL CControlManager::ClearControlHooks(int id) {
  ControlRecord* record = Find(id);
  if (record == nullptr || record->hooks.empty()) return 0;
  record->hooks.clear();
  ++m_hookChanges;
  --m_hookedRecords;
  return 1;
}

// ---------------------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------------------

HWND CControlManager::GetControlWindow(int id) {
  ControlRecord* record = Find(id);
  return record != nullptr ? record->window : nullptr;
}

int CControlManager::FindControlByWindow(HWND window) {
  // Windowless controls hold no window; a null handle is nobody's.
  if (window == nullptr) return 0;
  // The oldest control that holds it answers.
  int oldest = 0;
  for (const auto& [id, record] : m_records) {
    if (record.window == window && (oldest == 0 || id < oldest)) oldest = id;
  }
  return oldest;
}

IControl* CControlManager::GetControl(int id) {
  ControlRecord* record = Find(id);
  return record != nullptr ? record->control : nullptr;
}

IControlCore* CControlManager::GetControlCore(int id) {
  ControlRecord* record = Find(id);
  return record != nullptr ? record->core : nullptr;
}

std::uint64_t CControlManager::GetControlSerial(int id) {
  const ControlRecord* record = Find(id);
  return record != nullptr ? record->serial : 0;
}

int CControlManager::FindControl(const wchar_t* text) {
  if (RootNode() == -1) return 0;
  const int byPath = FindControlByPath(text, 0);
  return byPath != 0 ? byPath : FindControlByName(text, 0);
}

int CControlManager::ChildNamed(int parentId, std::wstring_view name) {
  ControlRecord* parent = Find(parentId);
  if (parent == nullptr) return 0;
  const NameIndex& names = ChildNamesOf(*parent);
  auto found = names.find(name);
  return found != names.end() ? found->second : 0;
}

int CControlManager::FindControlByName(const wchar_t* name, int scopeId) {
  if (name == nullptr || m_pTree == nullptr) return 0;
  int start = scopeId;
  if (scopeId == 0) {
    start = RootNode();
    if (start == -1) return 0;
    if (m_rootName == name) return start;
  }
  // Depth first: a node's own children by name, then the subtree of each child from the
  // bottom-most child up to the topmost.
  IdList pending;
  try {
    pending.push_back(start);
    IdList children;
    while (!pending.empty()) {
      const int node = pending.back();
      pending.pop_back();
      if (const int hit = ChildNamed(node, name); hit != 0) return hit;
      children.clear();
      for (int child = m_pTree->GetLastChildNode(node); child != -1; child = m_pTree->GetPrevSiblingNode(child))
        children.push_back(child);
      // The bottom-most child is searched first, so it goes on top of the stack.
      pending.insert(pending.end(), children.rbegin(), children.rend());
    }
  } catch (const std::bad_alloc&) {
  }
  return 0;
}

int CControlManager::ResolvePath(int from, const wchar_t* path) {
  std::wstring_view rest(path);
  int node = from;
  while (true) {
    const std::size_t cut = rest.find(kControlPathSeparator);
    const std::wstring_view segment = rest.substr(0, cut);
    if (segment.empty()) return 0;
    node = ChildNamed(node, segment);
    if (node == 0) return 0;
    if (cut == std::wstring_view::npos) return node;
    rest.remove_prefix(cut + 1);
  }
}

int CControlManager::FindControlByPath(const wchar_t* path, int scopeId) {
  if (path == nullptr) return 0;
  if (scopeId != 0) return ResolvePath(scopeId, path);
  const std::wstring_view whole(path);
  const std::size_t cut = whole.find(kControlPathSeparator);
  if (whole.substr(0, cut) != std::wstring_view(m_rootName)) return 0;
  const int root = RootNode();
  if (root == -1) return 0;
  if (cut == std::wstring_view::npos) return root;
  return ResolvePath(root, path + cut + 1);
}

// ---------------------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------------------

BOOL CControlManager::GetControlName(int id, wchar_t* buffer, int count) {
  ControlRecord* record = Find(id);
  if (record == nullptr) return 0;
  const std::wstring_view name = RootNode() == id ? std::wstring_view(m_rootName) : std::wstring_view(record->name);
  return Orvic::CopyTextIfFits(name, buffer, count) ? 1 : 0;
}

bool CControlManager::ChainToRoot(int id, IdList& chain) {
  chain.clear();
  for (int node = id; node != -1; node = ParentOf(node)) {
    if (node == 0 || node >= m_nextId || Find(node) == nullptr) return false;
    // A node tree never loops; this only stops a walk that could not end.
    if (chain.size() > m_records.size()) return false;
    chain.push_back(node);
  }
  std::reverse(chain.begin(), chain.end());
  return true;
}

BOOL CControlManager::GetControlFullName(int id, wchar_t* buffer, int count) {
  if (id == 0 || id >= m_nextId || buffer == nullptr) return 0;
  try {
    IdList chain;
    if (!ChainToRoot(id, chain)) return 0;
    Name full;
    for (int node : chain) {
      wchar_t name[kControlNameChars] = {};
      if (GetControlName(node, name, kControlNameChars) == 0) return 0;
      if (!full.empty() || node != chain.front()) full.push_back(kControlPathSeparator);
      full.append(name);
    }
    // The whole name is written only when it fits, so a caller never sees part of it.
    return Orvic::CopyTextIfFits(full, buffer, count) ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

BOOL CControlManager::SetControlName(int id, const wchar_t* name) {
  if (name == nullptr || std::wcslen(name) >= static_cast<std::size_t>(kControlNameChars)) return 0;
  try {
    if (RootNode() == id) {
      m_rootName = name;
      if (ControlRecord* record = Find(id)) record->name = name;
      return 1;
    }
    ControlRecord* record = Find(id);
    if (record == nullptr) return 0;
    ControlRecord* parent = Find(ParentOf(id));
    if (parent == nullptr) {
      record->name = name;
      return 1;
    }
    NameIndex& names = ChildNamesOf(*parent);
    auto entry = std::find_if(names.begin(), names.end(), [id](const auto& pair) { return pair.second == id; });
    if (entry == names.end()) {
      record->name = name;
      return 0;
    }
    // A name a sibling (or the control itself) holds is refused, and the control keeps its
    // name, so that the stored name and the parent's index never disagree.
    if (names.find(std::wstring_view(name)) != names.end()) return 0;
    Name renamed(name);
    names.erase(entry);
    names.emplace(renamed, id);
    record->name = std::move(renamed);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void CControlManager::ReparentControl(int id, int oldParentId, int newParentId) {
  ControlRecord* record = Find(id);
  ControlRecord* oldParent = Find(oldParentId);
  ControlRecord* newParent = Find(newParentId);
  if (record == nullptr || oldParent == nullptr || newParent == nullptr || record->name.empty()) return;
  NameIndex& oldNames = ChildNamesOf(*oldParent);
  auto old = oldNames.find(std::wstring_view(record->name));
  if (old != oldNames.end()) oldNames.erase(old);
  try {
    ChildNamesOf(*newParent).insert_or_assign(record->name, id);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace Orvic
