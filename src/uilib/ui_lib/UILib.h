// The UI library (component 186, one per host window, not a singleton): owns the node tree,
// the control manager, the layout managers, its own scene and message dispatcher, and hands
// them to every control it creates. Hosts drive it through Orvic::IUILib.
//
// Sources: UILib.cpp (life, layout restore, restore end, clearall, current layout),
// UILibControls.cpp (control creation and destruction, hooks, events, window),
// UILibForwarding.cpp (lookups, scaling, cursors, anchors, options and the listener registry).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "config/layout/LayoutNodePath.h"
#include "orvic/IControlCreator.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/ICursorFactory.h"
#include "orvic/ILayoutManagers.h"
#include "orvic/IUIAudio.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILayoutParser.h"
#include "orvic/IUILib.h"
#include "orvic/IUINodeTree.h"
#include "orvic/SharedServices.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/LibraryContext.h"
#include "runtime/component/ComponentBase.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/memory/ModuleMemory.h"
#include "runtime/trace/TraceContext.h"
#include "uilib/message_disp/MessageDisp.h"
#include "uilib/scene_holder/SceneHolder.h"
#include "uilib/ui_lib/LibraryHookList.h"

struct IControlCore;
struct IControlManager;
struct IWinControl;

namespace Orvic {

// The library option key (SetLibOption, GetLibOption, creation key of every control).
constexpr std::uint32_t kLibOptionKey = 0x100022;
// QueryService keys: the node tree and the root control's window.
constexpr std::uint32_t kQueryNodeTree = 0x300001;
constexpr std::uint32_t kQueryRootWindow = 0x300005;
// The event bags the library builds: key 4 holds the event key.
constexpr std::uint32_t kEventBagKeyEvent = 4;
constexpr std::uint32_t kEventKeyControlInit = 0x300014;     // event 0 "OnInit"
constexpr std::uint32_t kEventKeyControlDenit = 0x300015;    // event 1 "OnDenit"
constexpr std::uint32_t kEventKeyLibRestoreEnd = 0x300060;   // event 2 "OnRestoreEnd"
constexpr std::uint32_t kEventBagKeyRestoredId = 0x300062;   // the restored control's id
constexpr int kEventNumberInit = 0;
constexpr int kEventNumberDenit = 1;
constexpr int kEventNumberRestoreEnd = 2;
// The root control's id (kRootControlId) and the hook id of the library itself come with the
// control cores' keys.
constexpr int kLibraryHooksId = kLibraryHookId;
// The node path below a layout name that LoadCurrentLayout restores.
constexpr const wchar_t* kCurrentLayoutNodeSuffix = kLayoutTopObjectNodePath;
// Characters of a layout object's name read back from a layout (ReLoadXMLNode).
constexpr int kLayoutObjectNameChars = 64;
// The scaling getters' answers without an anchor layout.
constexpr float kNeutralRatio = 1.0f;
constexpr float kNeutralDiagonal = 1280.0f;

// Lines of the shared logger, with their levels. The path or name fills the text placeholder;
// it is never read as a format itself.
constexpr const wchar_t* kCreateExistsFormat = L"UILib::CreateControl (%ls) is Exist parentid=%d";
constexpr const wchar_t* kRestoreFailedFormat = L"UILib Restore XMLFile(%ls) Failed";
constexpr const wchar_t* kRestoreFileTimeFormat = L"UILib RestoreXMLFile(%ls) time=%d";
constexpr const wchar_t* kRestoreNodeTimeFormat = L"UILib RestoreFromXMLNode(%ls) time=%d";
constexpr const wchar_t* kRestoreNode2TimeFormat = L"UILib RestoreFromXMLNode2(%ls) time=%d";
constexpr const wchar_t* kRestorePathTimeFormat = L"UILib RestoreXMLPath(%ls) time=%d";
constexpr const wchar_t* kReloadNodeTimeFormat = L"UILib ReLoadXMLNode(%ls) time=%d";
constexpr const wchar_t* kNullFileName = L"File Name is NULL!";
constexpr const wchar_t* kNullXmlPath = L"lpszXMLPath is NULL";
constexpr int kLibFailureLevel = 0;
constexpr int kLibTimingLevel = 2;
// Trace lines of the library's own channel.
constexpr const wchar_t* kRestoreFromFileTrace = L"UILib RestoreFromFile(%ls)";
constexpr const wchar_t* kClearAllTrace = L"UILib clearall()";
// The script object type name of the library.
constexpr const char* kUILibTypeName = "Orvic::IUILib";

class UILib final : public TComponentImpl<IUILib, kUILibId>,
                    public IListenerRegistry,
                    public IMessageDispOwner {
 public:
  UILib();
  ~UILib() override;
  UILib(const UILib&) = delete;
  UILib& operator=(const UILib&) = delete;

  // A Release issued while one of the library's calls runs (from a hook, a script or a
  // control's creation) takes effect when the outermost call returns.
  void Release(int force) override;

  // Layout restore (UILib.cpp).
  BOOL RestoreFromFile(const wchar_t* path, int extra) override;
  int RestoreFromXMLNode(int parentId, const wchar_t* nodePath, int extra) override;
  int RestoreXMLPath(int parentId, const wchar_t* path, int index, int extra) override;
  int LoadLayoutFile(const wchar_t* path, int extra) override;
  int LoadLayoutNode(int parentId, const wchar_t* path, int extra) override;
  void clearall() override;
  int ReLoadXMLNode(int parentId, const wchar_t* path, int extra) override;
  int RestoreFromXMLNode2(int parentId, const wchar_t* nodePath, int value, int extra) override;
  int LoadCurrentLayout(const wchar_t* name, int extra) override;
  BOOL UnloadCurrentLayout() override;
  void SetLayoutPos(int x, int y) override;
  void GetLayoutPos(int* x, int* y) override;
  int GetCurrentLayoutRoot() override { return RefusesCalls() ? 0 : m_currentLayoutRoot; }
  // Run by the host or by the final release: empties the library for good. From then on every
  // operation answers as it fails (0, FALSE, null, nothing written or done), as it does once
  // the library is released, also while that release waits for a running call.
  void Shutdown() override;
  // The final release: Shutdown. Released from inside one of its own messages or events (a
  // hook, an observer or a listener of the host), the library, its control manager and node
  // tree keep their memory until that call has returned: the window dispatchers and the
  // controls' code going on after the event still point at them (calls into them do nothing).
  void Uninit() override;

  // Controls, hooks, events and the window (UILibControls.cpp).
  void AttachWindow(HWND host) override;
  int CreateControl(IPropertySet* bag, const wchar_t* name, int parentId) override;
  int DestroyControl(int id) override;
  int DestroyChildrenOfType(int parentId, int classId) override;
  int CountChildrenOfType(int parentId, int classId) override;
  BOOL AddHook(int id, IControlEventSink* hook) override;
  BOOL RemoveHook(int id, IControlEventSink* hook) override;
  void ClearHooks(int id) override;
  void DispatchEvent(int id, IPropertySet* bag) override;
  void NotifyListeners(int a, INT_PTR b) override;
  BOOL SendRootMessage(IPropertySet* message) override;
  void SetHostWindowFromLib(IUILib* other) override;
  void EnableWindowKeys(int id, BOOL enable) override;
  void QueryService(IPropertySet* bag, std::uint32_t key) override;
  // The dispatcher behind a sink that counts as one of the library's calls, so a hook that
  // releases the library while a message is routed does not pull the dispatcher from under it.
  IMessageSink* GetMessageSink() override { return RefusesCalls() ? nullptr : &m_sink; }

  // Forwarding operations (UILibForwarding.cpp).
  BOOL SetControlProperty(int id, IPropertySet* bag) override;
  BOOL DrawControl(int id, IPellCanvas* canvas, int x, int y) override;
  BOOL GetControlName(int id, wchar_t* buffer, int count) override;
  BOOL GetControlFullName(int id, wchar_t* buffer, int count) override;
  BOOL SetControlName(int id, const wchar_t* name) override;
  int FindControlByName(const wchar_t* name, int scopeId) override;
  int FindControlByPath(const wchar_t* path, int scopeId) override;
  IControl* GetControl(int id) override;
  IControl* GetRootControl() override;
  int SetFocusControl(int id) override;
  int GetFocusControl() override;
  void SetDefaultToolTip(int id) override;
  IUIConfig* GetUIConfig() override { return RefusesCalls() ? nullptr : m_config.Get(); }
  IUIClock* GetControlUIClock(int id) override;
  void GetScene(IScene** scene, IElementHost** host) override;
  void SetLibOption(std::uint32_t key, BOOL flag) override;
  BOOL GetLibOption(std::uint32_t key) override;
  BOOL GetCustomID(int id, int* out) override;
  int FindControlByCustomID(int customId) override;
  void SetUserData(INT_PTR value) override {
    if (!RefusesCalls()) m_userData = value;
  }
  INT_PTR GetUserData() override { return RefusesCalls() ? 0 : m_userData; }
  int ReleaseCapture() override;
  int FindControlbyDataSource(const wchar_t* name, IControl** out, int count, BOOL prefix) override;
  int ControlFromPoint(int x, int y) override;
  int FindControlbySetID(int setId, IControl** out, int count) override;
  BOOL SetBaseSize(int width, int height) override;
  BOOL SetScale(float scale) override;
  void GetBaseSize(int* width, int* height) override;
  float GetHeightRatio() override;
  float GetWidthRatio() override;
  float GetDiagonal() override;
  float GetScale() override;
  void SetCursorScreenPos(float x, float y) override;
  BOOL GetCursorScreenPos(POINT* out) override;
  int SetCursorById(int cursorId) override;
  RECT* GetControlRect(RECT* out, int id, int relativeTo) override;
  BOOL GetAnchorRoot() override;
  BOOL SetStandardCursorFile(int index, const wchar_t* path) override;
  void SetWindowlessCreation(BOOL flag) override {
    if (!RefusesCalls()) m_windowless = flag != 0 ? TRUE : FALSE;
  }
  int BeginRootUpdate() override;
  int EndRootUpdate() override;
  BOOL AddControlEventListener(int id, std::uint32_t eventKey, IControlEventListener* listener) override;
  BOOL RemoveControlEventListener(int id, std::uint32_t eventKey, IControlEventListener* listener) override;
  void LockCursor() override;
  void UnlockCursor() override;
  void Reserved79() override {}
  void Reserved80() override {}
  void Reserved81() override {}
  void Reserved82() override {}
  void Reserved83() override {}
  void Reserved84() override {}
  BOOL GetAnchors(int customId, AnchorRecord* out, int* count) override;
  BOOL SetAnchors(int customId, const AnchorRecord* records, int count) override;
  IUIAudio* GetUIAudio() override { return RefusesCalls() ? nullptr : m_audio.Get(); }
  int RestoreSavedAnchors() override;
  void ReparentControl(int id, int oldParentId, int newParentId) override;
  // An empty text once the library refuses its calls.
  void GetConfigFileName(const wchar_t* name, wchar_t* buffer, int count) override;

  // IListenerRegistry: listeners called by NotifyListeners (IControlEventSink objects).
  void AddListener(ICallbackBase* listener, std::uint32_t cookie) override;
  int RemoveListener(ICallbackBase* listener) override;

  // IMessageDispOwner
  float GetPointScale() override { return GetHeightRatio() * GetScale(); }
  void SetCursorScreenPos(POINT screen) override;
  BOOL ShortcutsEnabled() override;
  int GetCurrentLayout(POINT* offset) override;

  // The record every control receives under 0x300009.
  const LibraryContext& Context() const { return m_context; }

 private:
  // Open; closing while Shutdown empties it; closed once it has.
  enum class Life { kOpen, kClosing, kClosed };

  // Shut down or released by the host (its release waiting for a running call too): every
  // operation answers as it fails.
  bool RefusesCalls() const {
    return m_life == Life::kClosed || (m_life == Life::kOpen && m_releasePending != 0);
  }
  // Besides, while Shutdown empties the library: what goes away may still ask and destroy, but
  // nothing is made, restored, hooked or routed (a handler of a control's teardown).
  bool RefusesNewWork() const { return m_life != Life::kOpen || m_releasePending != 0; }

  // Counts the library's running calls; the outermost one carries out a deferred Release.
  class CallScope {
   public:
    explicit CallScope(UILib* lib) : m_lib(lib) { ++lib->m_calls; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    UILib* m_lib;
  };

  // The library's message sink: each message runs as one of the library's calls.
  class GuardedSink final : public IMessageSink {
   public:
    explicit GuardedSink(UILib* lib) : m_lib(lib) {}
    BOOL OnMessage(IPropertySet* message) override;

   private:
    UILib* m_lib;
  };

  // The page a restore under way builds: the control it restores under (none for a whole page)
  // and the first control it made there. A handler run by one of its creations (the control's
  // own code, its scripts, the host's observers and hooks) may end that page, or restore another
  // over it whose controls take the same ids: the restore then neither goes on with the form it
  // did not read yet nor fires a restore end, which the other page's own restore fired. What is
  // posted to the library's dispatcher meanwhile waits until the restore has ended: a hover
  // re-check for a control shown under the resting pointer would otherwise reach a page that
  // lacks the controls made after it (one that follows its parent's hover never hears it).
  class RestoreFrame {
   public:
    RestoreFrame(UILib* lib, int parentId);
    ~RestoreFrame();
    RestoreFrame(const RestoreFrame&) = delete;
    RestoreFrame& operator=(const RestoreFrame&) = delete;

    // Notes a control the library made while this is the innermost restore.
    void NoteMade(int parentId, const ControlRef& made);
    // Notes, after code that ran handlers, whether they ended the page.
    void NoteHandlersRan() { m_ended = m_ended || m_parent.Ended() || m_top.Ended(); }
    // Starts the next form's attempt: the ".zubx" reader empties what it made of a broken file
    // itself, which ends no page of the XML form.
    void NextForm();
    // Whether a handler ended the page.
    bool PageEnded() const { return m_ended; }

   private:
    UILib* m_lib;
    RestoreFrame* m_outer;
    int m_parentId;
    ControlRef m_parent;
    ControlRef m_top;
    bool m_topMade = false;
    bool m_ended = false;
    BOOL m_postsWereIdle;
  };

  using IdSet = std::set<int, std::less<int>, ModuleStdAllocator<int>>;
  using ListenerMap = std::map<ICallbackBase*, std::uint32_t, std::less<ICallbackBase*>,
                               ModuleStdAllocator<std::pair<ICallbackBase* const, std::uint32_t>>>;

  // The parts of the restore operations (UILib.cpp).
  BOOL BinaryLayoutsEnabled();
  // A layout parser made for this library: false when none could be made.
  bool ReadyParser(TOrvicPtr<IUILayoutParser>& parser);
  int RestoreNode(const wchar_t* timeFormat, const wchar_t* nullText, int parentId, const wchar_t* nodePath,
                  int indexed, int index, int extra);
  // Tells the library hooks, then the control, that the control's layout was restored; false
  // when a handler ended the control meanwhile.
  bool FireRestoreEnd(int id);
  void GroupOptiGroups();
  void CollectElements(int id, VisualElementList* list);
  // The root of the page RestoreFromFile just made.
  int RestoredRoot();
  void ArmCursorHide(int root);
  void LogTiming(const wchar_t* format, const wchar_t* path, const wchar_t* nullText, DWORD started);

  // The parts as the forwarding operations reach them (UILibForwarding.cpp): null once the
  // library refuses its calls.
  IControlManager* ServedManager();
  IUINodeTree* ServedTree();
  IControl* ServedControl(int id);
  IControlCore* ServedCore(int id);
  IAnchorLayoutManager* ServedAnchor();
  ICursorFactory* ServedCursor();
  // The stored mouse position held inside the int range.
  POINT CursorScreenPoint() const;

  // Holds a part the library owns (its control manager, its node tree) while a call runs on the
  // thread, as Uninit holds the library: their release then leaves their memory until it returned.
  void HoldPart(IComponent* part);

  // The parts of destruction (UILibControls.cpp).
  int DestroySubtree(int id);
  void PostDestroyedNotice(HWND owner);
  void WriteCreationKeys(IPropertySet* bag, const wchar_t* name, int parentId);
  static bool HasAnyEntry(IPropertySet* bag, std::uint32_t key);
  IControlCore* CoreOf(int id);
  // The windowed control behind the control's window object, or null for a windowless control.
  IWinControl* WindowObjectOf(int id);
  template <class TVisit>
  void VisitChildrenOfType(int parentId, int classId, TVisit visit);

  TraceContext m_trace{kUILibId};
  ListenerMap m_listeners;
  IUINodeTree* m_pNodeTree = nullptr;
  IControlManager* m_pManager = nullptr;
  TOrvicPtr<IControlCreator> m_creator;
  TOrvicPtr<IPercentLayoutManager> m_percent;
  TOrvicPtr<IUIConfig> m_config;
  TOrvicPtr<ICursorFactory> m_cursor;
  TOrvicPtr<IUIAudio> m_audio;
  IdSet m_optiGroups;
  SceneHolder m_sceneHolder;
  MessageDisp m_disp;
  // The sets that carry a control's destruction event, one per nesting level: a page cleared
  // makes no set per control.
  PropertySetStack m_eventSets;
  GuardedSink m_sink{this};
  IControlEventSink* m_pendingRootHook = nullptr;
  BOOL m_libOption = FALSE;
  LibraryHookList m_hooks;
  INT_PTR m_userData = 0;
  TOrvicPtr<IAnchorLayoutManager> m_anchor;
  float m_cursorX = 0.0f;
  float m_cursorY = 0.0f;
  int m_currentLayoutRoot = 0;
  int m_layoutX = 0;
  int m_layoutY = 0;
  BOOL m_windowless = FALSE;
  Life m_life = Life::kOpen;
  int m_calls = 0;
  // The innermost restore under way, null when none runs.
  RestoreFrame* m_pRestore = nullptr;
  // Whether the last CreateControl made its control and a handler of its creation ended it
  // (QueryService's kQueryCreationEnded).
  bool m_creationEnded = false;
  // The controls being removed, their children gone: the removal hides them and runs their
  // teardown, whose code may make controls under them (a list box placing its rows as it hides),
  // which would stay registered under a parent that is gone. CreateControl refuses them.
  std::vector<ControlRef> m_removing;
  BOOL m_releasePending = FALSE;
  int m_releaseForce = 0;
  LibraryContext m_context;
  ScriptObjectArg m_scriptObject;
  // When the library was made (CurrentReleaseMark): one made inside a modal loop and released
  // from it is freed at the loop's rest.
  std::uint64_t m_made = CurrentReleaseMark();
};

}  // namespace Orvic
