// The UI library's control creation and destruction, hooks, events and window.
#include <algorithm>
#include <new>

#include "orvic/ControlCreationKeys.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlManager.h"
#include "orvic/IContainer.h"
#include "orvic/IWinControl.h"
#include "platform/User.h"
#include "runtime/component/CachedCast.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/Prefetch.h"
#include "runtime/services/SharedLoadScope.h"
#include "runtime/trace/SharedLog.h"
#include "uilib/control_creator/ControlCreator.h"
#include "uilib/control_manager/LateTeardown.h"
#include "uilib/ui_lib/UILib.h"

namespace Orvic {

namespace {

constexpr UINT kCreateMessage = 1;        // WM_CREATE
constexpr UINT kMouseLeaveMessage = 675;  // WM_MOUSELEAVE

}  // namespace

IControlCore* UILib::CoreOf(int id) { return m_pManager != nullptr && id != 0 ? m_pManager->GetControlCore(id) : nullptr; }

// ---------------------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------------------

void UILib::AttachWindow(HWND host) {
  if (RefusesNewWork()) return;
  if (m_pManager != nullptr) m_pManager->SetHostWindow(host);
  m_disp.Attach(host, this, this, m_pNodeTree, m_pManager);
  m_disp.SetScene(m_sceneHolder.GetScene(), m_sceneHolder.GetElementHost());
  m_disp.SetCursorFactory(m_cursor.Get());
}

BOOL UILib::GuardedSink::OnMessage(IPropertySet* message) {
  // A host window may go on handing in its messages after it shut the library down.
  if (m_lib->RefusesNewWork()) return 0;
  CallScope scope(m_lib);
  return m_lib->m_disp.OnMessage(message);
}

void UILib::SetHostWindowFromLib(IUILib* other) {
  if (RefusesNewWork() || other == nullptr || m_pManager == nullptr || m_pNodeTree == nullptr ||
      m_pNodeTree->GetRootNode() != -1)
    return;
  CPropertySetHolder set;
  if (set.Get() == nullptr) return;
  other->QueryService(set.Get(), kQueryRootWindow);
  m_pManager->SetHostWindow(reinterpret_cast<HWND>(set->GetDWord(kQueryRootWindow, 0)));
}

void UILib::QueryService(IPropertySet* bag, std::uint32_t key) {
  if (bag == nullptr || RefusesCalls()) return;
  if (key == kQueryNodeTree) {
    bag->SetDWord(kQueryNodeTree, reinterpret_cast<DWORD_PTR>(m_pNodeTree));
  } else if (key == kServiceKeyControlManager) {
    bag->SetDWord(kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_pManager));
  } else if (key == kQueryCreationEnded) {
    bag->SetDWord(kQueryCreationEnded, m_creationEnded ? 1 : 0);
  } else if (key == kQueryRootWindow) {
    const int root = m_pNodeTree != nullptr ? m_pNodeTree->GetRootNode() : -1;
    HWND window = root != -1 && m_pManager != nullptr ? m_pManager->GetControlWindow(root) : nullptr;
    bag->SetDWord(kQueryRootWindow, reinterpret_cast<DWORD_PTR>(window));
  }
}

BOOL UILib::SendRootMessage(IPropertySet* message) {
  if (message == nullptr || RefusesNewWork()) return FALSE;
  CallScope scope(this);
  // A root with a window of its own takes the message through its window.
  if (m_pManager != nullptr && m_pManager->GetControlWindow(kRootControlId) != nullptr) {
    if (IWinControl* window = WindowObjectOf(kRootControlId)) {
      window->PostMessageBag(message);
      return TRUE;
    }
    IControlCore* core = CoreOf(kRootControlId);
    if (IMessageSink* sink = core != nullptr ? core->GetMessageSink() : nullptr) {
      sink->OnMessage(message);
      return TRUE;
    }
  }
  m_disp.OnMessage(message);
  return TRUE;
}

void UILib::EnableWindowKeys(int id, BOOL enable) {
  if (RefusesCalls() || m_pManager == nullptr || m_pNodeTree == nullptr) return;
  int windowed = kRootControlId;
  if (id != kRootControlId) {
    const int parent = m_pNodeTree->GetParentNode(id);
    const int found = parent != -1 ? m_pManager->FindWindowedAncestor(parent) : 0;
    if (found != 0) windowed = found;
  }
  if (m_pManager->GetControlWindow(windowed) == nullptr) return;
  if (IWinControl* window = WindowObjectOf(windowed)) window->EnableKeys(enable);
}

IWinControl* UILib::WindowObjectOf(int id) {
  IControlCore* core = CoreOf(id);
  IControlWindowObject* object = core != nullptr ? core->GetWindowObject() : nullptr;
  return object != nullptr ? dynamic_cast<IWinControl*>(object) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------

bool UILib::HasAnyEntry(IPropertySet* bag, std::uint32_t key) {
  return bag->HasInt(key) != 0 || bag->HasDWord(key) != 0 || bag->HasString(key) != 0 || bag->HasByte(key) != 0 ||
         bag->HasFloat(key) != 0;
}

void UILib::WriteCreationKeys(IPropertySet* bag, const wchar_t* name, int parentId) {
  bag->SetDWord(kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(m_pManager));
  bag->SetDWord(kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_pNodeTree));
  bag->SetDWord(kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(static_cast<IUILib*>(this)));
  bag->SetDWord(kServiceKeyPercentLayout, reinterpret_cast<DWORD_PTR>(m_percent.Get()));
  bag->SetDWord(kServiceKeyAnchorLayout, reinterpret_cast<DWORD_PTR>(m_anchor.Get()));
  bag->SetDWord(kServiceKeyLibraryContext, reinterpret_cast<DWORD_PTR>(&m_context));
  bag->SetDWord(kServiceKeyParentId, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(parentId)));
  bag->SetString(kServiceKeyControlName, name);
  if (m_libOption != 0) bag->SetDWord(kLibOptionKey, static_cast<DWORD_PTR>(m_libOption));
}

int UILib::CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) {
  if (RefusesNewWork()) {
    m_creationEnded = false;
    return 0;
  }
  CallScope scope(this);
  // What QueryService tells of this call, written as it returns: the handlers it runs may make
  // controls of their own meanwhile. Gone before the scope, whose end may release the library.
  struct Outcome {
    bool& answer;
    bool ended = false;
    ~Outcome() { answer = ended; }
  } outcome{m_creationEnded};
  if (bag == nullptr || name == nullptr || m_pManager == nullptr || !m_creator) return 0;
  if (m_pManager->FindChildByName(name, parentId, FALSE, nullptr) != 0) {
    wchar_t line[512] = {};
    std::swprintf(line, sizeof line / sizeof line[0], kCreateExistsFormat, name, parentId);
    LogToSharedLogger(line, kLibFailureLevel);
    return 0;
  }
  // A parent that does not exist would make the control a second root (or the first one).
  IControl* parent = parentId != 0 ? m_pManager->GetControl(parentId) : nullptr;
  if (parentId != 0 && parent == nullptr) return 0;
  if (parentId != 0 && std::any_of(m_removing.begin(), m_removing.end(),
                                   [parentId](const ControlRef& removing) { return removing.Id() == parentId && removing.Alive(); }))
    return 0;
  const bool optiGroup = HasAnyEntry(bag, kPropOptiGroup);
  if (m_windowless != 0) bag->SetString(kPropCreateType, kCreateTypeWinless);
  IComponent* component = m_creator->CreateControlComponent(bag);
  if (component == nullptr) return 0;
  // The component goes back to the creator on every way out until the control registered.
  struct Unclaimed {
    IControlCreator* creator;
    IComponent* component;
    ~Unclaimed() {
      if (component != nullptr) creator->ReleaseControlComponent(component);
    }
  } unclaimed{m_creator.Get(), component};
  auto* control = CachedDynamicCast<IControl>(component);
  if (control == nullptr) return 0;
  WriteCreationKeys(bag, name, parentId);
  // The control reads its properties before it has an id: what the module's own controls would
  // tell of them waits for the creation. An extension module's control is its module's code, and
  // may end the page there: the control then has no parent to go under.
  const ControlRef parentRef(m_pManager, parentId);
  control->SetProperty(bag);
  if (parentRef.Ended()) return 0;
  if (control->Create(name, parent) == 0) {
    // A control that got as far as registering goes the whole way out; one that did not is
    // only given back.
    const int half = control->GetControlID();
    if (half != 0 && m_pManager->GetControl(half) == control) {
      unclaimed.component = nullptr;
      DestroyControl(half);
    }
    return 0;
  }
  unclaimed.component = nullptr;
  const int id = control->GetControlID();
  // The creation message and OnInit run the control's own code, its scripts and the host's
  // observers and hooks: any of them may end the control, or the page it is on and restore the
  // next, whose controls take the same ids. A control that ended there was not made.
  const ControlRef made(m_pManager, id);
  if (m_pRestore != nullptr) m_pRestore->NoteMade(parentId, made);
  LRESULT result = 0;
  m_pManager->DispatchControlMessage(kCreateMessage, reinterpret_cast<WPARAM>(bag), 0, &result, id);
  IControlCore* core = made.Alive() ? CoreOf(id) : nullptr;
  if (core != nullptr) {
    CPropertySetHolder init;
    if (init.Get() != nullptr) {
      init->SetInt(kEventBagKeyEvent, static_cast<int>(kEventKeyControlInit));
      core->FireEventOI(kEventKeyControlInit, init.Get(), kEventNumberInit);
    }
  }
  if (m_pRestore != nullptr) m_pRestore->NoteHandlersRan();
  if (!made.Alive()) {
    outcome.ended = true;
    return 0;
  }
  if (optiGroup) m_optiGroups.insert(id);
  return id;
}

// ---------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------

int UILib::DestroyControl(int id) {
  if (RefusesCalls()) return 0;
  CallScope scope(this);
  // The controls going away look up the same services: a batch reaches each once.
  const SharedLoadScope batch;
  if (id == 0 || m_pManager == nullptr || m_pNodeTree == nullptr) return 0;
  // An ended control's late teardown destroys only controls in its reach: a node without one
  // is the next page's.
  if (LateTeardownRuns() && m_pManager->GetControl(id) == nullptr) return 0;
  m_optiGroups.erase(id);
  // An id that is neither registered nor a node has nothing to destroy.
  if (m_pManager->GetControl(id) == nullptr && m_pNodeTree->GetRootNode() != id && m_pNodeTree->GetParentNode(id) == -1)
    return 0;
  HWND owner = m_pManager->GetOwningWindow(id);
  const int under = m_pManager->ControlUnderCursor();
  if (under != 0 && (under == id || m_pNodeTree->IsAncestorOf(id, under) != 0)) {
    // The leave's handlers may end the page, and a page restored meanwhile gives the id to a
    // control of its own: what was to be destroyed went with its page.
    const ControlRef ending(m_pManager, id);
    LRESULT result = 0;
    m_pManager->DispatchControlMessage(kMouseLeaveMessage, 0, 0, &result, under);
    if (ending.Ended()) return 0;
  }
  const int answer = DestroySubtree(id);
  // The owner's window may still be there while its release waits for a running call, but it
  // went with the controls when its own control did.
  const bool ownerStays = owner != nullptr && plat::IsWindow(owner) != 0 &&
                          (m_pManager->FindControlByWindow(owner) != 0 || owner == m_pManager->GetHostWindow());
  if (ownerStays) PostDestroyedNotice(owner);
  return answer;
}

int UILib::DestroySubtree(int id) {
  m_pManager->ClearControlHooks(id);
  // OnDenit's handlers may end the page the control is on and restore the next one, which gives
  // its ids out again: what is left of this subtree went with that page.
  const ControlRef self(m_pManager, id);
  if (IControlCore* core = CoreOf(id)) {
    const PropertySetStack::Lease denit(m_eventSets);
    if (denit) {
      denit->SetInt(kEventBagKeyEvent, static_cast<int>(kEventKeyControlDenit));
      core->FireEventOI(kEventKeyControlDenit, denit.Get(), kEventNumberDenit);
    }
  }
  // Before anything more by id: a window of the next page left in an update would never paint.
  if (self.Ended()) return 0;
  if (m_pManager->GetControlWindow(id) != nullptr) {
    if (IControl* control = m_pManager->GetControl(id)) control->BeginUpdate();
  }
  for (int child = m_pNodeTree->GetLastChildNode(id); child != -1; child = m_pNodeTree->GetLastChildNode(id)) {
    // The next child's core and control are asked for while this one goes: a long page's
    // controls were made long before, and their lines would otherwise be waited for one by one.
    if (const int next = m_pNodeTree->GetPrevSiblingNode(child); next != -1) {
      PrefetchLines(CoreOf(next), 4, 23);
      PrefetchLines(m_pManager->GetControl(next), 2, 5);
    }
    // A child the node tree kept after its destruction would be met again forever.
    if (DestroySubtree(child) <= 0) break;
  }
  if (self.Ended()) return 0;
  {
    m_removing.push_back(self);
    struct Removing {
      std::vector<ControlRef>& list;
      ~Removing() { list.pop_back(); }
    } removing{m_removing};
    m_pManager->RemoveControl(id);
  }
  // The removal calls out (hide handlers, the control's teardown): a handler that ended the page
  // and restored the next gave the id to one of its controls, whose node this is now.
  if (self.Reused()) return 0;
  // A current layout that went with its page (or by itself) is forgotten: its id will name a
  // control of the next page, which LoadCurrentLayout would otherwise destroy or the mouse move.
  if (id == m_currentLayoutRoot) m_currentLayoutRoot = 0;
  return m_pNodeTree->RemoveUINode(id);
}

void UILib::PostDestroyedNotice(HWND owner) {
  POINT cursor = CursorScreenPoint();
  plat::ScreenToClient(owner, &cursor);
  CPropertySetHolder bag;
  if (bag.Get() == nullptr) return;
  const DWORD packed = (static_cast<DWORD>(cursor.x) & 0xFFFFu) | ((static_cast<DWORD>(cursor.y) & 0xFFFFu) << 16);
  bag->SetInt(MessageDispKeys::kMessage, static_cast<int>(MessageDispKeys::kDestroyedControlMessage));
  bag->SetDWord(MessageDispKeys::kWParam, 0);
  bag->SetDWord(MessageDispKeys::kLParam, packed);
  bag->SetDWord(MessageDispKeys::kResult, 0);
  bag->SetInt(MessageDispKeys::kPosted, 1);
  m_disp.OnMessage(bag.Get());
}

template <class TVisit>
void UILib::VisitChildrenOfType(int parentId, int classId, TVisit visit) {
  if (m_pNodeTree == nullptr) return;
  int child = m_pNodeTree->GetLastChildNode(parentId);
  while (child != -1) {
    const int next = m_pNodeTree->GetPrevSiblingNode(child);
    IControlCore* core = CoreOf(child);
    if (core != nullptr && core->GetClassID() == classId) visit(child);
    child = next;
  }
}

int UILib::DestroyChildrenOfType(int parentId, int classId) {
  if (parentId == 0 || classId == 0 || RefusesCalls()) return 0;
  CallScope scope(this);
  VisitChildrenOfType(parentId, classId, [this](int child) { DestroyControl(child); });
  return 1;
}

int UILib::CountChildrenOfType(int parentId, int classId) {
  if (RefusesCalls()) return 0;
  int count = 0;
  VisitChildrenOfType(parentId, classId, [&count](int) { ++count; });
  return count;
}

// ---------------------------------------------------------------------------------------
// Hooks and events
// ---------------------------------------------------------------------------------------

BOOL UILib::AddHook(int id, IControlEventSink* hook) {
  if (RefusesNewWork()) return FALSE;
  if (id == kLibraryHooksId) {
    if (hook == nullptr) {
      m_hooks.Clear();
      return FALSE;
    }
    if (m_pManager != nullptr && m_pManager->AddControlHook(id, hook, 0) != 0) return TRUE;
    try {
      return m_hooks.Add(hook) ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
      return FALSE;
    }
  }
  if (m_pManager == nullptr) return FALSE;
  if (hook == nullptr) {
    m_pManager->ClearControlHooks(id);
    return FALSE;
  }
  if (m_pManager->AddControlHook(id, hook, 0) != 0) return TRUE;
  if (id != kRootControlId) return FALSE;
  m_pendingRootHook = hook;
  return TRUE;
}

BOOL UILib::RemoveHook(int id, IControlEventSink* hook) {
  if (RefusesCalls()) return FALSE;
  if (id == kLibraryHooksId) {
    return m_hooks.Remove(hook) ? TRUE : FALSE;
  }
  return m_pManager != nullptr ? m_pManager->RemoveControlHook(id, hook) : FALSE;
}

void UILib::ClearHooks(int id) {
  if (RefusesCalls()) return;
  if (id == kLibraryHooksId) {
    m_hooks.Clear();
    return;
  }
  if (m_pManager != nullptr) m_pManager->ClearControlHooks(id);
}

void UILib::DispatchEvent(int id, IPropertySet* bag) {
  if (bag == nullptr || RefusesCalls()) return;
  CallScope scope(this);
  if (id == kLibraryHooksId) {
    // A notice about a control (the root a restore made) stops once a hook ended that control:
    // the later hooks would hear of a page that is gone, after the next page's own notice.
    const int restored = bag->HasInt(kEventBagKeyRestoredId) != 0 ? bag->GetInt(kEventBagKeyRestoredId, 0) : 0;
    const ControlRef about(m_pManager, restored);
    for (IControlEventSink* hook : m_hooks.Hooks()) {
      if (about.Ended()) return;
      if (!m_hooks.Contains(hook)) continue;
      hook->OnEvent(kLibraryHooksId, bag);
    }
    return;
  }
  IControlCore* core = CoreOf(id);
  if (core != nullptr && bag->HasInt(kEventBagKeyEvent) != 0)
    core->FireEventOI(static_cast<std::uint32_t>(bag->GetInt(kEventBagKeyEvent, 0)), bag, -1);
}

void UILib::NotifyListeners(int a, INT_PTR b) {
  if (b == 0 || RefusesCalls()) return;
  CallScope scope(this);
  // A listener that ended the control the call is about ends the walk: the id may name a
  // control of the next page by then.
  const ControlRef about(m_pManager, a);
  const ListenerMap copy = m_listeners;
  for (const auto& entry : copy) {
    if (about.Ended()) return;
    if (m_listeners.count(entry.first) == 0) continue;
    if (auto* sink = dynamic_cast<IControlEventSink*>(entry.first))
      sink->OnEvent(a, reinterpret_cast<IPropertySet*>(b));
  }
}

void UILib::AddListener(ICallbackBase* listener, std::uint32_t cookie) {
  if (listener != nullptr && !RefusesNewWork()) m_listeners[listener] = cookie;
}

int UILib::RemoveListener(ICallbackBase* listener) { return static_cast<int>(m_listeners.erase(listener)); }

}  // namespace Orvic
