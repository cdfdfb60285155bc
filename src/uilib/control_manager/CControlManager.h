// The control manager (component 294): one per UI library, the registry of its live controls
// and the keeper of the library-wide interaction state. The tree itself is the UI node tree's:
// a control id is its node id, and every parent or child question goes to the node tree. The
// manager keeps one record per control (control, core, window, name, the names of its direct
// children, hooks) and the indexes by custom id, window, data source and set.
//
// Sources: CControlManager.cpp (records, names and paths, hooks, windows, removal),
// CControlManagerState.cpp (focus history, popups, default buttons and tooltip, observers,
// custom ids, data sources, sets, geometry, points, input method), CControlManagerDispatch.cpp
// (focus and capture changes and the message and event delivery).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orvic/IControlManager.h"
#include "orvic/SharedServices.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/IdPointerIndex.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/memory/WideNameMap.h"
#include "runtime/trace/TraceContext.h"
#include "uilib/control_manager/LateTeardown.h"
#include "uilib/drag_drop/ControlManagerDragDrop.h"

struct IControlCreator;

namespace Orvic {

// Characters of a control name, terminator included (names hold at most 63 characters).
constexpr int kControlNameChars = 64;
// Characters of each full name in the duplicate custom-id line.
constexpr int kCustomIdFullNameChars = MAX_PATH;
// Observer slots are added this many at a time.
constexpr int kObserverGrowth = 100;
// Name given to a control created without one: this text and the generated-name counter.
constexpr const wchar_t* kNoNameControlPrefix = L"NoNameControl";
// The separator of control paths and full names.
constexpr wchar_t kControlPathSeparator = L'\\';
// Control types that keep their window's input context (edit, second rich edit).
constexpr std::uint32_t kEditTypeId = 353;
constexpr std::uint32_t kRichEdit2TypeId = 1248;

// Lines written through the shared logger, with their levels.
constexpr const wchar_t* kTwoRootsFormat = L"CControlManager, try to create two root control! (%ls)";
constexpr const wchar_t* kControlExistsFormat = L"AddControl control(name=%ls) exist!";
constexpr const wchar_t* kDuplicateCustomIdFormat = L"CustomID=%d重复，%ls vs %ls";
constexpr const wchar_t* kDataSourceArrayFormat = L"ControlManager::FindControlbyDataSource(%ls) Not Enough array size!";
constexpr const wchar_t* kSetArrayFormat = L"ControlManager::FindControlbySetID(%d) Not Enough array size!";
constexpr const wchar_t* kSetHoverFormat = L"ControlsManager SetHoverControlID id=%d";
constexpr int kManagerFailureLevel = 0;
constexpr int kManagerDebugLevel = 3;
// The per-level line of the event hooks, at the debug level: for a translated window message
// and for any other event. The library object is printed at its full width.
constexpr const wchar_t* kHookMessageEventFormat =
    L"uilib=0x%08llx, 产生事件的控件ID=%d, 处理ID=%d, basemessage: nMessage=%08x";
constexpr const wchar_t* kHookEventFormat = L"uilib=0x%08llx, 产生事件的控件ID=%d, 处理ID=%d, Eventid=0x%08x";
// Keys the event path puts into an event's set while the hooks run (name, library) and leaves
// there (the hook-pass marker).
constexpr std::uint32_t kEventSetKeyControlName = 5;
constexpr std::uint32_t kEventSetKeyLibrary = 6;
constexpr std::uint32_t kEventSetKeyHookPass = 7;
// The notification a parent's core receives for a child's event: key 1 the child, key 2 the
// child's event set.
constexpr std::uint32_t kNotifySetKeyChild = 1;
constexpr std::uint32_t kNotifySetKeyEvent = 2;
// The set of the show-tip event: its event key, and the key under which a hook names the
// tooltip control to use.
constexpr std::uint32_t kEventKeyShowToolTip = 0x300018;
constexpr std::uint32_t kSetKeyToolTipControl = 0x300019;
// Script function names are handed to the script host cut to this many characters.
constexpr std::size_t kScriptFunctionNameMax = 63;
// Characters asked of a core for a script function name before it is cut.
constexpr int kScriptFunctionLookupChars = 1024;

// The trace line of every focus change, on the manager's own channel.
constexpr const wchar_t* kSetFocusTraceFormat = L"SetFocusControl: OldFocusControl = %d, NewFocusControl = %d";

class CControlManager final : public TComponentImpl<IControlManager, kControlManagerId> {
 public:
  CControlManager();
  ~CControlManager() override;
  CControlManager(const CControlManager&) = delete;
  CControlManager& operator=(const CControlManager&) = delete;

  BOOL Init(IUILib* library, IUINodeTree* tree) override;
  BOOL FindChildByName(const wchar_t* name, int parentId, BOOL allocate, int* outId) override;
  int AddControl(const wchar_t* name, int parentId, IControl* control, IControlCore* core) override;
  BOOL SetControlWindow(int id, HWND window) override;
  BOOL SetNotifyParent(int id, BOOL notify) override;
  BOOL RemoveControl(int id) override;
  void RemoveAllControls() override;
  BOOL AddControlHook(int id, IControlEventSink* hook, int cookie) override;
  BOOL RemoveControlHook(int id, IControlEventSink* hook) override;
  BOOL ClearAllControlHooks() override;
  BOOL ClearControlHooks(int id) override;
  HWND GetControlWindow(int id) override;
  int FindControlByWindow(HWND window) override;
  int FindControl(const wchar_t* text) override;
  int FindControlByName(const wchar_t* name, int scopeId) override;
  int FindControlByPath(const wchar_t* path, int scopeId) override;
  IControl* GetControl(int id) override;
  IControlCore* GetControlCore(int id) override;
  BOOL GetControlName(int id, wchar_t* buffer, int count) override;
  BOOL GetControlFullName(int id, wchar_t* buffer, int count) override;
  BOOL SetControlName(int id, const wchar_t* name) override;
  BOOL SetHostWindow(HWND window) override;
  HWND GetHostWindow() override;
  int SetFocusControl(int id) override;
  int GetFocusControl() override;
  int SetCaptureControl(int id) override;
  int GetCaptureControl() override;
  int SetCurrentControl(int id) override;
  int GetCurrentControl() override;
  void FireEvent(int id, IPropertySet* set, int eventNumber, const wchar_t* signature, const ScriptArg* args,
                 std::size_t count) override;
  void FireEventOI(int id, IPropertySet* set, int eventNumber) override;
  void DispatchControlEvent(int id, IPropertySet* set) override;
  LRESULT DispatchControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, int id) override;
  BOOL AddEventObserver(IControlEventSink* observer) override;
  int RemoveEventObserver(IControlEventSink* observer) override;
  IControl* GetDefaultToolTip() override;
  void SetDefaultToolTip(IControl* tooltip) override;
  void SetDefaultButton(int buttonId) override;
  void RemoveDefaultButton(int buttonId) override;
  int GetDefaultButton(int scopeId) override;
  void PushPopup(int id) override;
  void RemovePopup(int id) override;
  int GetTopPopup() override;
  int FindWindowedAncestor(int id) override;
  RECT* MapRectToWindow(RECT* out, int id, const RECT* rect) override;
  HWND GetOwningWindow(int nodeId) override;
  RECT* GetControlScreenRect(int id, RECT* out) override;
  void Reserved55() override {}
  void SetCustomID(int id, int customId) override;
  BOOL GetCustomID(int id, int* out) override;
  int FindControlByCustomID(int customId) override;
  void ScreenToControl(int id, POINT* point) override;
  void SetDataSource(int id, const wchar_t* name) override;
  int FindControlbyDataSource(const wchar_t* name, IControl** out, int count, BOOL prefix) override;
  void RemoveDataSource(int id, const wchar_t* name) override;
  void SetHoverControlID(int id) override;
  int GetHoverControlID() override;
  int ControlUnderCursor() override;
  int ControlFromPoint(const POINT* screen) override;
  int CheckScriptFunction(int id, int eventNumber, BOOL flag) override;
  int FindControlbySetID(int setId, IControl** out, int count) override;
  void AddToSet(int id, int setId) override;
  void RemoveFromSet(int id, int setId) override;
  BOOL BeginControlDrag(int id) override;
  void Reserved72() override {}
  void UpdateInputMethod(int windowControlId) override;
  HIMC GetSavedInputContext(int id) override;
  BOOL AddWindowPosListener(int id) override;
  void RemoveWindowPosListener(int id) override;
  void PushFocusHistory(int id) override;
  void RemoveFromFocusHistory(int id) override;
  void Reserved79() override {}
  int Reserved80() override { return 0; }
  void ReparentControl(int id, int oldParentId, int newParentId) override;
  std::uint64_t GetControlSerial(int id) override;

  // The final release: empties the popup stack, forgets every control and frees the
  // observer array.
  void Uninit() override;

 private:
  void TakeKeyboardFocusFor(int id);
  template <class T>
  using Alloc = ModuleStdAllocator<T>;
  using Name = std::basic_string<wchar_t, std::char_traits<wchar_t>, Alloc<wchar_t>>;
  // Child names are matched exactly (case counts); a hash keeps the lookup flat however many
  // siblings share the parent, where an ordered index compared ever more names. Nothing walks
  // the children in name order.
  using NameIndex = WideNameMap<int>;
  using IdList = std::vector<int, Alloc<int>>;

  struct HookEntry {
    IControlEventSink* hook = nullptr;
    int cookie = 0;
  };
  using HookList = std::vector<HookEntry, Alloc<HookEntry>>;

  struct ControlRecord {
    int id = 0;
    int customId = 0;
    IControl* control = nullptr;  // not owned
    HWND window = nullptr;
    IControlCore* core = nullptr;
    BOOL notifyParent = 0;
    NameIndex childNames;  // direct children: name -> id
    Name name;
    HookList hooks;
    // When the control came (CurrentReleaseMark): a modal loop frees a removed control made
    // after it began between two messages.
    std::uint64_t made = 0;
    // This registration's own serial (GetControlSerial).
    std::uint64_t serial = 0;
  };

  // The records' home; lookups by id go through m_recordIndex first, ids past its reach through
  // the hash. Walks that must keep creation order sort the ids.
  using RecordMap = std::unordered_map<int, ControlRecord, std::hash<int>, std::equal_to<int>,
                                       Alloc<std::pair<const int, ControlRecord>>>;
  using IntMap = std::map<int, int, std::less<int>, Alloc<std::pair<const int, int>>>;
  using IntMultimap = std::multimap<int, int, std::less<int>, Alloc<std::pair<const int, int>>>;
  using NameMultimap = std::multimap<Name, int, std::less<>, Alloc<std::pair<const Name, int>>>;
  using WindowMap = std::map<HWND, int, std::less<HWND>, Alloc<std::pair<HWND const, int>>>;
  using ContextMap = std::map<int, HIMC, std::less<int>, Alloc<std::pair<const int, HIMC>>>;

  // The record of a registered control in reach, null for any other id. Asked several times for
  // every message and event, and by every ControlRef's question: kept inline.
  ControlRecord* Find(int id) {
    ControlRecord* record = m_recordIndex.Covers(id) ? m_recordIndex.Get(id) : FindUnindexed(id);
    if (record != nullptr && g_lateTeardowns.load(std::memory_order_relaxed) != 0 && OutOfLateReach(record->serial))
      return nullptr;
    return record;
  }
  // The record of an id past the index's reach, found in the map.
  ControlRecord* FindUnindexed(int id);
  // The node tree's answers, -1 without a tree.
  int ParentOf(int id) const;
  int RootNode() const;
  // The ids of the path from the root down to id (id last); empty when a link is not a
  // registered control below the next id.
  bool ChainToRoot(int id, IdList& chain);
  // Resolves the segments of path starting at from, each a direct child of the one before.
  int ResolvePath(int from, const wchar_t* path);
  // The direct child of that name under the registered parent, 0 when absent.
  int ChildNamed(int parentId, std::wstring_view name);
  // Drops the entry of id from the parent's child names (the root: clears the root name).
  // name is where the entry is looked for first; the whole list is searched only when the
  // entry of that name is not id's.
  void ForgetName(int id, std::wstring_view name, int parentId, bool isRoot);
  // The child names of a registered parent, with the names of its removed children dropped
  // first; every reader and writer of a parent's index goes through here.
  NameIndex& ChildNamesOf(ControlRecord& parent);
  // Notes that a removed child's name leaves its parent's index. The entry is dropped when the
  // index is next read, or not at all when the parent goes first: a page torn down removes each
  // child just before its parent, whose index then goes whole.
  void NoteNameGone(int id, Name&& name, int parentId);
  // Drops the noted names from their parent's index.
  void DropGoneNames();
  // Releases a removed control's component through the control creator.
  void ReleaseControl(IControl* control);
  // Formats and writes a line through the shared logger, only when the logger takes its level.
  static void Log(int level, const wchar_t* format, ...);
  // The debug line of one hooked level of an event; nothing is read when no one takes it.
  void TraceHookedLevel(int id, int level, IPropertySet* set) const;
  // Walks a multimap's entries for one key range into out (see FindControlbyDataSource).
  template <class It>
  bool CollectControls(It first, It last, IControl** out, int count, int& counted);
  // The dispatch steps: the window-position listeners' share of a message to id 0, the tooltip
  // relay of one message, the parent's notification, the observers and the hooks of one event.
  void DispatchWindowPos(UINT message, WPARAM wParam, LPARAM lParam, LRESULT result);
  void RelayToTooltip(const ControlRef& target, IControlCore* core, IPropertySet* message);
  void NotifyParent(int id, IPropertySet* set);
  void NotifyObservers(const ControlRef& target, IPropertySet* set);
  bool HasObservers() const;
  // Whether a set-cursor or capture-changed message to the control reaches nobody but the
  // control: no tooltip of its own, not disabled, no observer, hook, drag that would take it or
  // parent that hears its events.
  bool MessageIsPrivate(int id, UINT message, IControlCore* core);
  // The hooks of the control and its ancestors, in that order, while it has not ended (one that
  // named no control when taken: whatever its id names).
  void CallHooksUpward(const ControlRef& target, IPropertySet* set);
  // Whether the control or one of its ancestors has a hook: without one an event needs no
  // name or library written for hooks to read.
  bool HasHookUpward(int id);
  bool HasHook(int level, IControlEventSink* hook);
  // Calls the control's script function for the event through the script host.
  void CallScriptFunction(int id, int eventNumber, const wchar_t* signature, const ScriptArg* args,
                          std::size_t count);
  // Forgets the popup stack, the focus history and the saved contexts, whose ids would name
  // other controls once ids start again at 1.
  void ForgetIdLists();
  // Drops what the manager keeps by the id of a control that left the registry (the focus, the
  // capture, the focus history, the popups, the window-position listeners, the default buttons),
  // which its teardown no longer names by the id.
  void DropIdState(int id);
  // Ends a control that left the registry (its core forgot its id): its release runs now, or,
  // while a call runs on the thread, its teardown now and its memory once no code of it can run.
  void EndControl(IControl* control, std::uint64_t made);
  // Takes every other control's elements out of a scene that is about to end with its window.
  void LeaveEndingScene(IScene* scene, int endingId);

  TraceContext m_trace{kControlManagerId};
  int m_nextId = 1;
  int m_noNameCounter = 0;
  HWND m_hostWindow = nullptr;
  int m_currentId = 0;
  int m_focusId = 0;
  // Counts the focus changes: a change learns whether another ran inside its own.
  std::uint64_t m_focusMoves = 0;
  int m_captureId = 0;
  int m_hoverId = 0;
  IUILib* m_pLibrary = nullptr;
  IUINodeTree* m_pTree = nullptr;
  ScriptObjectArg m_scriptObject{};
  IControl* m_pDefaultTooltip = nullptr;
  Name m_rootName;
  // Removed children whose names their parent's index still holds, all of one parent.
  struct GoneName {
    int id = 0;
    Name name;
  };
  static constexpr std::size_t kGoneNamesRoom = 1024;
  std::vector<GoneName, Alloc<GoneName>> m_goneNames;
  int m_goneNamesParent = 0;
  IControlCreator* m_pCreator = nullptr;  // kept in the owned-object list
  RecordMap m_records;
  // The records by id, so the lookups that every message and event makes, often several for
  // one control, take no walk down the map.
  TIdPointerIndex<ControlRecord> m_recordIndex;
  // How many records hold at least one hook.
  int m_hookedRecords = 0;
  // Counts the changes to any hook list and the removals of records (which take their hooks):
  // a walk over a level's hooks that sees no change skips asking whether each is still filed.
  std::uint64_t m_hookChanges = 0;
  // Controls that take their children's events: without one, no event asks for its parent.
  int m_notifyingRecords = 0;
  IntMap m_customIds;
  NameMultimap m_dataSources;
  IntMap m_defaultButtons;
  IdList m_popups;
  IdList m_focusHistory;
  WindowMap m_windows;
  IControlEventSink** m_observers = nullptr;  // module allocator, m_observerCapacity slots
  int m_observerCapacity = 0;
  int m_highestObserver = 0;
  IntMultimap m_sets;
  ContextMap m_savedContexts;
  IdList m_windowPosListeners;
  ControlManagerDragDrop m_dragDrop;
  // The sets that carry a message to a control, one per nesting level of delivery: every
  // pointer message passes here, and a fresh set per message costs a set and its tables.
  PropertySetStack m_messageSets;
};

}  // namespace Orvic
