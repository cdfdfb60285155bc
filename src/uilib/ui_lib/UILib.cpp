// The UI library's life, the layout restore operations, restore end, clearall and the current
// layout.
#include "uilib/ui_lib/UILib.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IFrameTicker.h"
#include "orvic/IScene.h"
#include "framework/cores/ScriptObjectRecord.h"
#include "platform/Kernel.h"
#include "runtime/component/ReleaseHold.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/services/SharedLoadScope.h"
#include "runtime/trace/SharedLog.h"

namespace Orvic {

namespace {

std::wstring FormatLine(const wchar_t* format, const wchar_t* text, int number) {
  wchar_t line[1024] = {};
  std::swprintf(line, sizeof line / sizeof line[0], format, text, number);
  return line;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------------------

UILib::UILib() {
  m_scriptObject = MakeScriptObjectArg(static_cast<IUILib*>(this), kUILibTypeName);
  GetComponent(&m_pNodeTree);
  GetComponent(&m_pManager);
  // The library's own scene presents nothing by itself: the host window draws it.
  m_sceneHolder.Create(nullptr);
  if (m_pNodeTree != nullptr) m_pNodeTree->EnsureStore();
  if (m_pManager != nullptr) m_pManager->Init(this, m_pNodeTree);
  if (m_audio) m_audio->SetControlManager(m_pManager);
  if (m_percent) m_percent->Init(m_pNodeTree, m_pManager);
  if (m_anchor) m_anchor->Init(m_pNodeTree, m_pManager);
  m_context.uiLib = this;
  m_context.nodeTree = m_pNodeTree;
  m_context.controlManager = m_pManager;
  m_context.percentLayout = m_percent.Get();
  m_context.anchorLayout = m_anchor.Get();
  m_context.cursorFactory = m_cursor.Get();
  m_context.uiAudio = m_audio.Get();
  m_context.scriptObject = &m_scriptObject;
}

UILib::~UILib() = default;

UILib::CallScope::~CallScope() {
  if (--m_lib->m_calls != 0 || !m_lib->m_releasePending) return;
  m_lib->m_releasePending = FALSE;
  // The last statement: the library may be gone afterwards.
  m_lib->Release(m_lib->m_releaseForce);
}

void UILib::Release(int force) {
  if (m_calls > 0) {
    m_releasePending = TRUE;
    m_releaseForce = force;
    return;
  }
  TComponentImpl<IUILib, kUILibId>::Release(force);
}

void UILib::Uninit() {
  Shutdown();
  // The parts first, as a release outside any call frees them before the library itself.
  HoldPart(m_pManager);
  HoldPart(m_pNodeTree);
  HoldWhileCallsRun(static_cast<IUILib*>(this), InitialisedWord(), ActiveCallsWord(), m_made);
}

void UILib::HoldPart(IComponent* part) {
  auto* words = dynamic_cast<ComponentGuardWords*>(part);
  if (words != nullptr && *words->InitialisedWord() == 1)
    HoldWhileCallsRun(part, words->InitialisedWord(), words->ActiveCallsWord(), m_made);
}

void UILib::Shutdown() {
  // Once: a handler of the teardown below, or a host whose release is pending, finds it done.
  if (RefusesNewWork()) return;
  m_life = Life::kClosing;
  if (m_pManager != nullptr) m_pManager->ClearAllControlHooks();
  // From a hook while the dispatcher routes a message, the dispatcher finishes that message
  // over the emptied page and routes nothing more.
  m_disp.Detach();
  clearall();
  m_life = Life::kClosed;
}

void UILib::GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count) {
  if (!RefusesCalls()) {
    TComponentImpl<IUILib, kUILibId>::GetConfigFileName(name, buffer, count);
  } else if (buffer != nullptr && count > 0) {
    buffer[0] = L'\0';
  }
}

// ---------------------------------------------------------------------------------------
// Emptying
// ---------------------------------------------------------------------------------------

void UILib::clearall() {
  if (RefusesCalls()) return;
  CallScope scope(this);
  // The controls going away look up the same services: a batch reaches each once.
  const SharedLoadScope batch;
  m_disp.DisarmCursorHide();
  m_disp.Reset();
  if (m_pNodeTree != nullptr) {
    const int root = m_pNodeTree->GetRootNode();
    if (root != -1) {
      m_trace.Trace(kClearAllTrace);
      if (IControl* control = GetControl(root)) control->Show(FALSE);
      // A hide handler that released the library leaves the page to that release, which empties
      // it whole once this call has returned; one that shut it down emptied it already. The
      // reset below would only drop the controls' records with the controls still made, and
      // their windows would go on routing into the parts the release frees.
      if (RefusesCalls()) return;
      // The page's hide handlers may end it and restore another: the root destroyed is the one
      // that stands now, not the id read before, so that nothing stays behind the registry's
      // reset below.
      const int standing = m_pNodeTree->GetRootNode();
      if (standing != -1) DestroyControl(standing);
      if (RefusesCalls()) return;
    }
    // Also without a root: a page its host destroyed (or closed) took its controls along but
    // left the ids counting on, and the next page's root must be control 1 again, the control
    // hosts hook, layouts restore under and the restore end is fired for.
    if (m_pManager != nullptr) m_pManager->RemoveAllControls();
    m_pNodeTree->EnsureStore();
  }
  if (IScene* scene = m_sceneHolder.GetScene()) scene->RemoveAll();
  m_hooks.Clear();
  m_optiGroups.clear();
  if (m_anchor) m_anchor->ClearAll();
}

// ---------------------------------------------------------------------------------------
// Restore
// ---------------------------------------------------------------------------------------

BOOL UILib::BinaryLayoutsEnabled() { return m_config && m_config->GetReadBinaryLayoutFile() != 0 ? TRUE : FALSE; }

bool UILib::ReadyParser(TOrvicPtr<IUILayoutParser>& parser) {
  if (!parser) return false;
  parser->SetUILib(this);
  return true;
}

void UILib::LogTiming(const wchar_t* format, const wchar_t* path, const wchar_t* nullText, DWORD started) {
  const int elapsed = static_cast<int>(plat::GetTickCount() - started);
  LogToSharedLogger(FormatLine(format, path != nullptr ? path : nullText, elapsed), kLibTimingLevel);
}

BOOL UILib::RestoreFromFile(const wchar_t* path, int extra) {
  if (RefusesNewWork()) return FALSE;
  CallScope scope(this);
  clearall();
  // Released or shut down by a handler of the old page's teardown: nothing is made.
  if (RefusesNewWork()) return FALSE;
  TOrvicPtr<IUILayoutParser> parser;
  if (!ReadyParser(parser)) return FALSE;
  m_trace.Trace(kRestoreFromFileTrace, path != nullptr ? path : L"");
  RestoreFrame page(this, 0);
  int result = 0;
  if (BinaryLayoutsEnabled() && path != nullptr) result = parser->LoadBinaryFile(0, path, 0, -1, extra);
  if (result == 0 && !page.PageEnded()) {
    page.NextForm();
    const DWORD started = plat::GetTickCount();
    result = parser->RestoreXMLFile(path, extra);
    LogTiming(kRestoreFileTimeFormat, path, kNullFileName, started);
  }
  if (result == 0 || page.PageEnded()) {
    LogToSharedLogger(FormatLine(kRestoreFailedFormat, path != nullptr ? path : L"", 0), kLibFailureLevel);
    return FALSE;
  }
  // Shut down or released by a handler of the page's creation: nothing was restored.
  if (RefusesNewWork()) return FALSE;
  const int root = RestoredRoot();
  if (m_pendingRootHook != nullptr && m_pManager != nullptr) {
    m_pManager->AddControlHook(root, m_pendingRootHook, 0);
    m_pendingRootHook = nullptr;
  }
  if (IControlCore* core = CoreOf(root)) core->SetSubRoot(TRUE);
  if (FireRestoreEnd(root)) ArmCursorHide(root);
  return TRUE;
}

UILib::RestoreFrame::RestoreFrame(UILib* lib, int parentId)
    : m_lib(lib),
      m_outer(lib->m_pRestore),
      m_parentId(parentId),
      m_parent(lib->m_pManager, parentId),
      m_postsWereIdle(lib->m_disp.HoldPosted()) {
  lib->m_pRestore = this;
}

UILib::RestoreFrame::~RestoreFrame() {
  m_lib->m_pRestore = m_outer;
  // The restore's last act: what the posted messages run (hover handlers) may end the page.
  m_lib->m_disp.EndHold(m_postsWereIdle, !m_lib->RefusesCalls());
}

void UILib::RestoreFrame::NoteMade(int parentId, const ControlRef& made) {
  if (m_topMade || parentId != m_parentId) return;
  m_top = made;
  m_topMade = true;
}

void UILib::RestoreFrame::NextForm() {
  // The reader takes back only what it made: the control restored under is a handler's to end.
  m_ended = m_ended || m_parent.Ended();
  m_top = ControlRef();
  m_topMade = false;
}

int UILib::RestoredRoot() {
  // Control 1 unless the layout's first object was refused after it had taken that id: the
  // restore end then goes to the root the page really has, which is what its controls wait for.
  const int root = m_pNodeTree != nullptr ? m_pNodeTree->GetRootNode() : -1;
  return root != -1 ? root : kRootControlId;
}

int UILib::RestoreNode(const wchar_t* timeFormat, const wchar_t* nullText, int parentId, const wchar_t* nodePath,
                       int indexed, int index, int extra) {
  TOrvicPtr<IUILayoutParser> parser;
  if (!ReadyParser(parser)) return 0;
  RestoreFrame page(this, parentId);
  int id = 0;
  if (BinaryLayoutsEnabled() && nodePath != nullptr) id = parser->LoadBinaryFile(parentId, nodePath, indexed, index, extra);
  if (id == 0 && !page.PageEnded()) {
    page.NextForm();
    const DWORD started = plat::GetTickCount();
    id = parser->RestoreXMLNode(parentId, nodePath, 0, indexed, index, extra);
    LogTiming(timeFormat, nodePath, nullText, started);
  }
  if (RefusesNewWork() || page.PageEnded()) return 0;
  if (id != 0) {
    if (IControlCore* core = CoreOf(id)) core->SetSubRoot(TRUE);
    FireRestoreEnd(id);
  }
  return id;
}

int UILib::RestoreFromXMLNode(int parentId, const wchar_t* nodePath, int extra) {
  if (RefusesNewWork()) return 0;
  CallScope scope(this);
  return RestoreNode(kRestoreNodeTimeFormat, kNullFileName, parentId, nodePath, 0, -1, extra);
}

int UILib::RestoreFromXMLNode2(int parentId, const wchar_t* nodePath, int /*value*/, int extra) {
  if (RefusesNewWork()) return 0;
  CallScope scope(this);
  // The value went to a control manager operation that keeps nothing.
  return RestoreNode(kRestoreNode2TimeFormat, kNullFileName, parentId, nodePath, 0, -1, extra);
}

int UILib::RestoreXMLPath(int parentId, const wchar_t* path, int index, int extra) {
  if (RefusesNewWork()) return 0;
  CallScope scope(this);
  return RestoreNode(kRestorePathTimeFormat, kNullXmlPath, parentId, path, 1, index, extra);
}

int UILib::ReLoadXMLNode(int parentId, const wchar_t* path, int extra) {
  if (RefusesNewWork()) return 0;
  CallScope scope(this);
  if (path == nullptr) return 0;
  TOrvicPtr<IUILayoutParser> parser;
  if (!ReadyParser(parser)) return 0;
  wchar_t name[kLayoutObjectNameChars] = {};
  // Taken before the old control goes: its OnDenit handlers may end the page as well.
  RestoreFrame page(this, parentId);
  int id = 0;
  if (BinaryLayoutsEnabled() && parser->GetBinaryNodeName(path, name, kLayoutObjectNameChars, extra) != 0) {
    DestroyControl(FindControlByPath(name, parentId));
    page.NoteHandlersRan();
    if (!page.PageEnded()) id = parser->LoadBinaryFile(parentId, path, 0, -1, extra);
  } else if (parser->GetXMLNodeName(path, name, kLayoutObjectNameChars, extra) != 0) {
    DestroyControl(FindControlByPath(name, parentId));
    page.NoteHandlersRan();
    if (!page.PageEnded()) {
      const DWORD started = plat::GetTickCount();
      id = parser->RestoreXMLNode(parentId, path, 0, 0, -1, extra);
      LogTiming(kReloadNodeTimeFormat, path, kNullFileName, started);
    }
  }
  if (RefusesNewWork() || page.PageEnded()) return 0;
  if (id != 0) FireRestoreEnd(id);
  return id;
}

int UILib::LoadLayoutFile(const wchar_t* path, int extra) {
  if (RefusesNewWork()) return 0;
  CallScope scope(this);
  if (path == nullptr) return 0;
  TOrvicPtr<IUILayoutParser> parser;
  if (!ReadyParser(parser)) return 0;
  int result = 0;
  if (BinaryLayoutsEnabled()) result = parser->ApplyBinaryNode(0, path, extra);
  if (result == 0) result = parser->ApplyXMLFile(path, extra);
  return result;
}

int UILib::LoadLayoutNode(int parentId, const wchar_t* path, int extra) {
  if (RefusesNewWork()) return 0;
  CallScope scope(this);
  if (path == nullptr) return 0;
  TOrvicPtr<IUILayoutParser> parser;
  if (!ReadyParser(parser)) return 0;
  int result = 0;
  if (BinaryLayoutsEnabled()) result = parser->ApplyBinaryNode(parentId, path, extra);
  if (result == 0) result = parser->ApplyXMLNode(parentId, path, extra);
  return result;
}

// ---------------------------------------------------------------------------------------
// Restore end
// ---------------------------------------------------------------------------------------

void UILib::CollectElements(int id, VisualElementList* list) {
  if (IControlCore* core = CoreOf(id)) {
    ControlElementList entries;
    core->CopyElementList(&entries);
    for (const ControlElementEntry& entry : entries) list->push_back(entry.element);
  }
  if (m_pNodeTree == nullptr) return;
  for (int child = m_pNodeTree->GetLastChildNode(id); child != -1; child = m_pNodeTree->GetPrevSiblingNode(child))
    CollectElements(child, list);
}

void UILib::GroupOptiGroups() {
  const IdSet groups = m_optiGroups;
  m_optiGroups.clear();
  for (int id : groups) {
    VisualElementList elements;
    CollectElements(id, &elements);
    IControlCore* core = CoreOf(id);
    IScene* scene = core != nullptr ? core->GetScene() : nullptr;
    if (scene != nullptr) scene->SetGroup(&elements, id);
  }
}

bool UILib::FireRestoreEnd(int id) {
  GroupOptiGroups();
  CPropertySetHolder bag;
  if (bag.Get() == nullptr) return false;
  bag->SetInt(kEventBagKeyEvent, static_cast<int>(kEventKeyLibRestoreEnd));
  bag->SetInt(kEventBagKeyRestoredId, id);
  // A library hook may end the page it hears of: the next page's control of that id has a
  // restore end of its own.
  const ControlRef restored(m_pManager, id);
  DispatchEvent(kLibraryHooksId, bag.Get());
  if (!restored.Alive()) return false;
  if (IControlCore* core = CoreOf(id)) core->FireEventOI(kEventKeyLibRestoreEnd, bag.Get(), kEventNumberRestoreEnd);
  return restored.Alive();
}

void UILib::ArmCursorHide(int root) {
  if (!m_cursor || m_cursor->IsHideTimeSet() == 0) return;
  m_disp.ArmCursorHide(m_cursor->GetHideTime(), GetControlUIClock(root));
}

// ---------------------------------------------------------------------------------------
// The current layout
// ---------------------------------------------------------------------------------------

int UILib::LoadCurrentLayout(const wchar_t* name, int extra) {
  if (RefusesNewWork()) return 0;
  CallScope scope(this);
  if ((name == nullptr || m_currentLayoutRoot != 0) && UnloadCurrentLayout() == 0) return 0;
  if (name == nullptr) return 0;
  const std::wstring path = std::wstring(name) + kCurrentLayoutNodeSuffix;
  const int id = RestoreFromXMLNode(kRootControlId, path.c_str(), extra);
  m_currentLayoutRoot = id;
  if (id != 0) {
    if (IControl* control = GetControl(id)) control->Show(FALSE);
  }
  return id;
}

BOOL UILib::UnloadCurrentLayout() {
  if (RefusesCalls()) return FALSE;
  CallScope scope(this);
  if (DestroyControl(m_currentLayoutRoot) == 0) return FALSE;
  m_currentLayoutRoot = 0;
  m_layoutX = 0;
  m_layoutY = 0;
  return TRUE;
}

void UILib::SetLayoutPos(int x, int y) {
  if (RefusesCalls()) return;
  m_layoutX = x;
  m_layoutY = y;
}

void UILib::GetLayoutPos(int* x, int* y) {
  const bool refused = RefusesCalls();
  if (x != nullptr) *x = refused ? 0 : m_layoutX;
  if (y != nullptr) *y = refused ? 0 : m_layoutY;
}

int UILib::GetCurrentLayout(POINT* offset) {
  if (offset != nullptr) *offset = POINT{m_layoutX, m_layoutY};
  return m_currentLayoutRoot;
}

}  // namespace Orvic
