// ControlCoreBase: the abstract control core every drawing control builds on. It holds the
// control's place in the UI node tree, its scene and element host, its script bindings and
// event listeners and its links to the control manager, the UI library and the two layout
// managers; it fires the control's events and translates routed window messages into them.
// The concrete cores add the elements and the operations that draw.
//
// Sections (the class spans four source files):
//   ControlCoreBase.cpp        construction and destruction, the IControlCore operations,
//                              cursor, clip, bindings, listeners, cloning, the hooks
//   ControlCoreBaseControl.cpp input state and hover, enabling, top-level id, the
//                              control-level operations
//   ControlCoreBaseLayout.cpp  resize by children, the auto-size listener, z-order, the
//                              searches for the layers of a subtree, Move3 and Move2
//   ControlCoreBaseEvents.cpp  event firing, window-message translation, event sounds
//
// Life: constructed (no id, pending set present) -> Init -> properties (values needing the id
// wait in the pending set) -> created (the concrete core's Create registers the control, inserts
// its node and runs CompleteCreation) -> Destroy (unhooked, unregistered from the layouts, maps
// cleared). Every operation that needs the control id does nothing or answers 0 before Create.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/cores/ControlCoreOperations.h"
#include "framework/cores/ControlEventListeners.h"
#include "framework/cores/IChildChangeListener.h"
#include "framework/cores/LibraryContext.h"
#include "orvic/IControl.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/SharedServices.h"
#include "runtime/memory/ModuleMemory.h"

namespace Orvic {

class CAutoSizeListener;
class CPropertySet;

}  // namespace Orvic
struct IPercentLayoutManager;
struct IAnchorLayoutManager;

namespace Orvic {

// The flags of the common properties that the base answers for and the cores' reading chains
// set (through SetStateBit).
enum CoreStateBit : int {
  kStateDisableDblClick,
  kStateTipWhenDisabled,
  kStateNoFocusWhenLBD,
  kStateShowTip,
  kStateAutoSizeByChildren,
  kCoreStateBitCount
};

class ControlCoreBase : public IControlCore {
 public:
  ControlCoreBase();
  // 62. Frees the pending set, the bindings and the listener tables; an auto-size listener that
  //     Destroy did not take away is unhooked and deleted here.
  virtual ~ControlCoreBase();
  ControlCoreBase(const ControlCoreBase&) = delete;
  ControlCoreBase& operator=(const ControlCoreBase&) = delete;

  // ---- IControlCore: what the base implements; the rest stays for the concrete cores ----
  ORVIC_CONTROL_CORE_OWN_OPERATIONS
  void CopyElementList(ControlElementList* list) override;

  // ---- The base's own operations ----
  // 63. Takes the control out of the library's input state, hooks, data sources and layouts
  //     and clears its bindings and listeners; the scene and element host are forgotten.
  virtual void Destroy();
  // 64. Moves the node under parent's node as its bottom-most child unless it is already there;
  //     nothing for null. The layers are not reordered.
  virtual void SetParent(IControl* parent);
  // 65. Sizes the control to enclose its children (visible ones unless includeHidden), moving
  //     them by the inner margins and placing the result by the post type.
  virtual void ResizeByChildren(int postType, BOOL includeHidden);
  // 66. Copies the common properties (WriteCloneProperties), the node rectangle, the own
  //     visible flag and the enabled state to a control of the same type; 0 for a null target
  //     or another type, which is left unchanged.
  virtual BOOL Clone(IControl* target);
  // 67. Binds a script function (copied) to a handler index 0..127; 0 for another index or a
  //     null or empty name.
  virtual BOOL SetScriptFunction(int handler, const wchar_t* name);
  // 68. Fills out with the node rectangle moved to the origin; answers out (empty before Create).
  virtual RECT* GetClientRect(RECT* out);
  // 69. Hook before OnRectChanged reaches the layout managers; does nothing.
  virtual void OnRectChanging(const RECT* newRect);
  // 70. Hook for the control's own properties; does nothing.
  virtual void LoadProperties(IPropertySet* set);
  // 71. Hook run on the pending set at creation; does nothing.
  virtual void PrepareCreationProps(IPropertySet* pending);
  // 72. Hook run before SetScene stores a scene; does nothing.
  virtual void OnSceneChanging(IScene* scene);
  // 73. Releases a capture and a focus held inside the control and lets the library compute
  //     the hover control again when it lies inside.
  virtual void ReleaseInputState();
  // 74. Applies the pending set after creation; the base applies nothing (the cores that read
  //     the common properties supply it).
  virtual void ApplyCommonProperties();

  // ---- The control level: what the control component's IControl operations do ----
  // Writes the layout context and the UI library into the set; 0 without a set or an id.
  BOOL GetProperty(IPropertySet* set);
  // The parent control, or null; the control manager owns it.
  IControl* GetParent();
  // The control id, 0 before Create.
  int GetControlID() const { return m_nControlId; }
  // Whether this control has ended: the control manager took it out (or forgot every control)
  // since it registered. Asked after every call-out (an event, a script, a hook, a listener):
  // once true, the control's code only returns, as its id may already name a control of the
  // next page. Its own registration's ControlRef answers; false before registration.
  bool Ended() const { return m_self.Ended(); }
  // This control's own registration, for the walks that stop once it ended.
  const ControlRef& Self() const { return m_self; }
  // The rectangle relative to the parent, or in screen coordinates; out unchanged before Create.
  RECT* GetRect(RECT* out, BOOL screen);
  // TRUE when the node and every ancestor are visible.
  BOOL IsVisible();
  // TRUE when the node or an ancestor is disabled.
  BOOL IsDisabled();
  // Places the control against a reference rectangle in its parent's coordinates; nothing for
  // flags 0 or before Create.
  void Move3(const RECT* reference, UINT flags, int dx, int dy);
  // Places the control against another control (its screen rectangle moved into the parent's
  // coordinates); nothing for flags 0 or a null control.
  void Move2(IControl* reference, UINT flags, int dx, int dy);
  // Sets the node's own disabled flag; a mouse leave reaches the window first when disabling
  // the control under the cursor, and the control hears WM_ENABLE.
  void Enable(BOOL enable);
  // Gives the control the focus.
  void SetFocus();
  // Gives the control the mouse capture.
  void SetCapture();
  // Releases the mouse capture, whoever holds it.
  void ReleaseCapture();
  // Opens one redraw batch of the element host; 0 without a host.
  int BeginUpdate();
  // Closes the redraw batch when there is a host.
  void EndUpdate();
  // TRUE when the id lies inside this control's subtree.
  BOOL IsAncestorOf(int controlId);
  // Neighbours in the node tree as controls, or null; the control manager owns them.
  IControl* GetLastChild();
  IControl* GetFirstChild();
  IControl* GetPrevSibling();
  IControl* GetNextSibling();
  // Moves the node directly above the sibling (0: topmost) and the subtree's layers with it.
  void SetZOrder(int siblingId);
  // Fires the event whose key the set holds under key 4, to hooks and listeners only.
  void SendUIEvent(IPropertySet* set);
  void SetCustomData(int value) { m_nCustomData = value; }
  int GetCustomData() const { return m_nCustomData; }
  // Delivers a window message through the control manager; 0 without one or without an id.
  LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Converts a point in place into another control's coordinates; nothing for -1 or null.
  void MapPointToControl(int controlId, POINT* point);
  // Copies the data-source name, cut to fit; 0 when it is empty.
  BOOL GetDataSource(wchar_t* buffer, int count);
  // The control manager's name and full name of the control; 0 without a control manager.
  BOOL GetName(wchar_t* buffer, int count);
  BOOL GetFullName(wchar_t* buffer, int count);
  std::uint32_t GetTypeID() const { return m_nTypeId; }
  // The id of the sub-root or root above the control, cached once found; 0 when none is found.
  int GetTopLevelId();
  // The anchor layout manager's operations for this control; 0 without a manager or an id.
  BOOL SetAnchor(int point, int refCustomId, int refPoint, int mode, float dx, float dy);
  BOOL RemoveAnchor(int point);
  BOOL ClearAllAnchor();
  BOOL SetControlSize(int mode, float width, float height);
  void UpdateWidgetPos(int flag);
  // The control's custom id, 0 when none.
  int GetCustomID();
  // The control's own window, else the window owning its parent node.
  HWND GetHostWindow();
  // The name bound to the handler (owned here), null when none or outside 0..127.
  const wchar_t* GetScriptFuncName(int handler);

  // ---- Helpers the controls call on their core ----
  // Fires an event with a fresh set holding only key 4 = eventKey; answers whether the control
  // is still its own afterwards (false once a handler ended it: the caller then only returns).
  [[nodiscard]] bool RaiseEvent(std::uint32_t eventKey, int handler);
  // For the event of a message the core itself ignores: where only the event's sound would
  // take it (no listener of the core's events, no script function bound to the handler), plays
  // that sound as firing the event would and answers true; otherwise does nothing and answers
  // false, and the event must be fired in full.
  bool FireUnheardEvent(int handler);
  // Lets the library compute the hover control again when the cursor lies inside the control.
  void RefreshHoverState();
  // What lies under the resting pointer moved (the control scrolled its content): when the
  // cursor lies inside the control, the library routes a move to where the pointer rests, with
  // the given key flags, once the message being handled has returned, so hover looks follow.
  void RepeatPointerMove(WPARAM keys);
  // Creates (and hooks) or removes the auto-size listener; needs the control id.
  void SetAutoSizeByChildren(BOOL enable, BOOL hookLibrary);
  // The parent node id, 0 for none.
  int GetParentId();
  // Fills out with the node rectangle in the root node's coordinates; answers out.
  RECT* GetRectInRoot(RECT* out);
  // A child moved or the layout was restored: resizes when the control sizes by its children.
  void OnChildChanged(int controlId);
  // The lowest and highest layers of the control's subtree, and the highest layer below the
  // control in its scene (none for windowed controls); null when there is none.
  IVisualElement* FindLowestSubtreeLayer();
  IVisualElement* FindHighestSubtreeLayer();
  IVisualElement* FindHighestLayerBelow();
  // The number of layers of the subtree's cores, windowed descendants left out.
  int CountSubtreeLayers();
  // The core's own object record for script calls.
  const ScriptObjectArg* GetScriptObject() const { return &m_scriptObject; }

 protected:
  // The properties Clone hands the target: the node flags, the percentage layout's values,
  // the focus, double-click, data-source and auto-size settings. Cores that keep more add it.
  virtual void WriteCloneProperties(IPropertySet* set);
  // Takes the script function names (keys 0x400000 + n, when the set carries marker 10) and
  // binds each to its handler; a name of kScriptNameSize characters or more is taken unbound.
  void ReadScriptFunctionNames(IPropertySet* set);

  using WideText = std::basic_string<wchar_t, std::char_traits<wchar_t>, Orvic::ModuleStdAllocator<wchar_t>>;
  using HandlerNameMap =
      std::map<int, WideText, std::less<int>, Orvic::ModuleStdAllocator<std::pair<const int, WideText>>>;

  // The child-change callback embedded in the core; it hands every call to the core.
  class CChildChangeListener final : public IChildChangeListener {
   public:
    explicit CChildChangeListener(ControlCoreBase* core) : m_pCore(core) {}
    // 1. Always 1.
    int IsAlive() override { return 1; }
    // 2. The core's OnChildChanged.
    void OnChildChanged(int controlId) override { m_pCore->OnChildChanged(controlId); }

   private:
    ControlCoreBase* m_pCore = nullptr;
  };

  // Takes the type id and the service pointers from a creation set, once (while the type id is
  // still 0): each pointer only when not yet set; the sub-root flag is taken out of the set.
  void ReadServiceProperties(IPropertySet* set);
  // The tail of a concrete core's Create, after the id is stored: the auto-size listener, the
  // pending set's preparation and application, and the pending set's release.
  void CompleteCreation();
  // What the node's visible flags were and became when Show set its own flag.
  struct VisibilityChange {
    BOOL ownBefore = 0;
    BOOL effectiveBefore = 0;
    BOOL effectiveAfter = 0;
  };
  // Sets the node's own visible flag to show (0 or 1); needs the id and the node tree.
  VisibilityChange SetOwnVisibility(BOOL show);
  // The anchor and percentage layout managers hear that the own visible flag changed.
  void NotifyLayoutsOfVisibility();
  // PlayDefaultSound and the event sounds (when the set carries the sounds marker): into the
  // pending set before Create (toPending), else to the library's audio configuration.
  void ReadSounds(IPropertySet* from, bool toPending);
  // The core of a control id, null for 0, -1 or without a control manager.
  IControlCore* GetCoreOf(int controlId);
  // Hooks sink on the control id names, on this control's behalf; FALSE, with nothing hooked,
  // once this control has ended: the id may be another control's by then, and the sink goes
  // with this control.
  BOOL HookControl(int id, IControlEventSink* sink);
  // TRUE when the id is this control or lies inside it.
  BOOL IsSelfOrInside(int controlId);

  // ---- Read accessors for the derived cores ----
  // The library's services the creation set handed over; null members until then.
  const Orvic::LibraryContext& Services() const { return m_services; }
  IUINodeTree* NodeTree() const { return m_services.nodeTree; }
  IControlManager* ControlManager() const { return m_services.controlManager; }
  Orvic::IUILib* UILib() const { return m_services.uiLib; }
  IPercentLayoutManager* PercentLayout() const { return m_services.percentLayout; }
  IAnchorLayoutManager* AnchorLayout() const { return m_services.anchorLayout; }
  IControl* Owner() const { return m_pOwner; }
  IScene* Scene() const { return m_pScene; }
  IElementHost* ElementHost() const { return m_pElementHost; }
  IControlWindowObject* WindowObject() const { return m_pWindowObject; }
  const RECT& ClipRect() const { return m_rcClip; }
  const RECT& InitialRect() const { return m_rcInitial; }
  const WideText& DataSource() const { return m_strDataSource; }
  int LayoutContext() const { return m_nLayoutContext; }
  // The cursor id the control itself was given (kInheritCursorId: the parent's).
  int OwnCursorId() const { return m_nCustomCursorId; }
  int AutoSizePostType() const { return m_nAutoSizePostType; }
  BOOL StateBit(CoreStateBit bit) const { return m_stateBits[bit]; }
  CAutoSizeListener* AutoSizeListener() const { return m_pAutoSizeListener; }
  IChildChangeListener* ChildChangeListener() { return &m_childChangeListener; }
  // The number of event keys that have listeners.
  std::size_t ListenedEventCount() const { return m_pEventListeners != nullptr ? m_pEventListeners->KeyCount() : 0; }
  // The set holding the values that wait for Create; null once they were applied.
  IPropertySet* PendingSet() const;

  // ---- Verbs: what a derived core may change ----
  // Stores the id the control manager gave the control; the concrete core's Create calls it
  // before CompleteCreation.
  void AssignControlId(int id) {
    m_nControlId = id;
    m_self = ControlRef(ControlManager(), id);
  }
  void SetStateBit(CoreStateBit bit, BOOL value) { m_stateBits[bit] = value; }
  void SetLayoutContext(int value) { m_nLayoutContext = value; }
  void SetAutoSizePostType(int postType) { m_nAutoSizePostType = postType; }
  // Stores the cursor id as given (no range check).
  void SetOwnCursorId(int cursorId) { m_nCustomCursorId = cursorId; }
  // Registers a new data-source name with the control manager in place of the old one; nothing
  // for null, the same name, or before Create.
  void ApplyDataSource(const wchar_t* text);

 private:
  // Finds the window owning a node's parent and the library's cursor position in its client
  // coordinates; FALSE when there is no window.
  BOOL GetCursorInParentWindow(int nodeId, HWND* window, POINT* clientPoint);
  // Hands the message sink the library's hover re-check at the cursor, for the window that owns
  // the node's parent.
  void RecheckHoverFor(int nodeId);
  // Posts a pointer message at the cursor to the message sink, for the window that owns the
  // node's parent.
  void PostPointerMessage(int nodeId, UINT messageId, WPARAM wParam);
  // Whether the library's cursor position lies inside the control's screen rectangle.
  bool CursorRestsInside();
  // Removes the auto-size listener from the library's hooks and deletes it.
  void DropAutoSizeListener();
  // The sound the audio configuration binds to the control's event, for handlers 0..127.
  void PlayEventSound(int handler);

  IControl* m_pOwner = nullptr;
  CChildChangeListener m_childChangeListener{this};
  Orvic::LibraryContext m_services;
  IControlWindowObject* m_pWindowObject = nullptr;
  void* m_pInitContext = nullptr;
  CPropertySet* m_pPendingProps = nullptr;
  RECT m_rcInitial{};
  int m_nLayoutContext = 0;
  int m_nControlId = 0;
  int m_nCustomData = 0;
  IScene* m_pScene = nullptr;
  IElementHost* m_pElementHost = nullptr;
  CAutoSizeListener* m_pAutoSizeListener = nullptr;
  int m_nState = 0;
  RECT m_rcClip{};
  // ShowTip is on until a layout says otherwise.
  BOOL m_stateBits[kCoreStateBitCount] = {0, 0, 0, 1, 0};
  BOOL m_bSubRoot = 0;
  int m_nAutoSizePostType = 0;
  int m_nTopLevelId = 0;
  // This control's own registration, taken when it registered (Ended).
  ControlRef m_self;
  HandlerNameMap m_mapHandlerNames;
  Orvic::ControlEventListeners* m_pEventListeners = nullptr;
  int m_nCustomCursorId = -1;
  WideText m_strDataSource;
  std::uint32_t m_nTypeId = 0;
  ScriptObjectArg m_scriptObject;
  IMessageSink* m_pMessageSink = nullptr;
};

}  // namespace Orvic
