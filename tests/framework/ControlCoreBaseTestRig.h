// A control built on ControlCoreBase with the smallest concrete core that lets it live in a
// library of recording doubles (node tree, control manager, UI library, layout managers, scene,
// element host, audio configuration, message sink), and the fixture that wires them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/cores/CAutoSizeListener.h"
#include "framework/cores/ControlCoreBase.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/TControlImpl.h"
#include "runtime/memory/CPropertySet.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/services/SharedServiceLookup.h"
#include "support/CallJournal.h"
#include "support/DebugCapture.h"
#include "support/HeadlessDriver.h"
#include "support/RecordingAnchorLayoutManager.h"
#include "support/RecordingControlManager.h"
#include "support/RecordingElementHost.h"
#include "support/RecordingFactory.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingNodeTree.h"
#include "support/RecordingPercentLayoutManager.h"
#include "support/RecordingScene.h"
#include "support/RecordingUIAudio.h"
#include "support/RecordingUILib.h"
#include "support/TestServices.h"

namespace OrvicTest {

// Distinct stand-ins for drawable elements; the cores only pass them around.
inline IVisualElement* FakeElement(int index) {
  // The index must lie between 0 and 63. The array is static, so the same index gives the same
  // pointer on every call, and different indexes give different ones. No element object lives
  // there, so the pointers may be compared and stored but never dereferenced.
  static char elements[64];
  return reinterpret_cast<IVisualElement*>(&elements[index]);
}

// The concrete part a drawing core would add, kept to what the base needs to be exercised.
class CTestCore : public Orvic::ControlCoreBase {
 public:
  BOOL IsTransparentAt(int, int, int) override { return 0; }
  BOOL HandleControlMessage(IPropertySet*) override {
    ++handledMessages;
    return 0;
  }
  void SetBackgroundRect(const RECT*) override {}
  void PlaceElements(const RECT*) override {}
  void FadeShow(BOOL show, int duration) override { fades.emplace_back(show, duration); }
  void RemoveAllElements() override {}
  // Counts both lists: two normal elements and one top element give 3.
  int GetElementCount() override { return static_cast<int>(normal.size() + top.size()); }
  // Tests fill the two lists directly. The empty check matters in all four getters, because
  // front() and back() are undefined on an empty vector.
  IVisualElement* GetFirstElement() override { return normal.empty() ? nullptr : normal.front(); }
  IVisualElement* GetLastElement() override { return normal.empty() ? nullptr : normal.back(); }
  IVisualElement* GetLastTopElement() override { return top.empty() ? nullptr : top.back(); }
  IVisualElement* GetFirstTopElement() override { return top.empty() ? nullptr : top.front(); }
  void RefreshToolTip() override {}
  IControl* GetToolTipControl() override { return nullptr; }
  BOOL GetTabStop() override { return 0; }
  IVisualElement* GetBackground() override { return nullptr; }
  BOOL GetEnableDrag() override { return 0; }
  BOOL GetEnableDragIn() override { return 0; }
  void SetDragState(int) override {}
  int GetDragState() override { return 0; }
  BOOL IsAlwaysOnTop() override { return 0; }
  BOOL IsAlwaysOnBottom() override { return 0; }
  void GetDragConfig(ControlDragConfig*) override {}
  BOOL IsCursorPeakLayer() override { return 0; }
  BOOL IsMessageWanted(WPARAM, LPARAM, UINT) override { return 1; }
  // Counts the call and then runs the base version, so the real release still happens and tests
  // see its effects.
  void ReleaseInputState() override {
    ++releaseInputStateCalls;
    Orvic::ControlCoreBase::ReleaseInputState();
  }
  // Shares one list with ApplyCommonProperties, so a test can check both the order of the two
  // hooks and whether a pending set was handed over.
  void PrepareCreationProps(IPropertySet* pending) override {
    creationSteps.push_back(pending != nullptr ? "Prepare(pending)" : "Prepare(null)");
  }
  void ApplyCommonProperties() override { creationSteps.push_back("Apply"); }

  // The control level a concrete core supplies, written with the base's accessors and verbs.
  BOOL Create(const wchar_t* name, IControl* parent) {
    const int parentId = parent != nullptr ? parent->GetControlID() : 0;
    // Registration comes first because the manager supplies the id that the tree node needs. An id
    // of 0 means failure, and Create then returns before touching the tree or the control's own
    // id.
    const int id = ControlManager()->AddControl(name, parentId, Owner(), this);
    if (id == 0) return 0;
    // A null parent gives parentId 0, which makes this control the root; otherwise its node goes
    // in at the bottom of the parent's children. Both paths use InitialRect, so the rectangle has
    // to be set before Create.
    if (parentId == 0)
      NodeTree()->SetRootNode(id, InitialRect());
    else
      NodeTree()->AddBottomUINode(parentId, id, InitialRect());
    // The node is already in the tree when the id is assigned, and both are in place before
    // creation completes and the clip rectangle is computed.
    AssignControlId(id);
    CompleteCreation();
    UpdateClipRect();
    return 1;
  }
  // Takes only the service pointers from the set. Create relies on the manager and tree, so this
  // must have been called with them beforehand.
  void SetProperty(IPropertySet* set) { ReadServiceProperties(set); }
  void Draw(Orvic::IPellCanvas*, int, int) {}
  void Move3(const RECT*, UINT, int, int) {}
  void Move2(IControl*, UINT, int, int) {}
  void SetRect(const RECT* rect, int) {
    // Before creation there is no node to resize, so the call is dropped and setRects stays
    // unchanged.
    if (GetControlID() == 0 || rect == nullptr) return;
    RECT old{};
    // The old rectangle has to be read before the next line overwrites it. Going from {0,0,10,10}
    // to {0,0,20,10}, OnRectChanged receives the first as old and the second as new.
    NodeTree()->GetNodeRect(GetControlID(), 0, &old);
    NodeTree()->SetNodeRect(GetControlID(), rect, 0);
    setRects.push_back(*rect);
    OnRectChanged(&old, rect);
  }
  void Show(BOOL show) {
    // Visibility is kept in the node tree alone, so a call made before creation leaves no trace.
    if (GetControlID() != 0) NodeTree()->SetNodeVisible(GetControlID(), show);
  }
  void Invalidate(int) { ++invalidations; }
  void SetToolTipText(const wchar_t*) {}
  void BringToTop() {}
  void ShowToolTip() {}
  void DisableFadeEffect(BOOL) {}
  void SetCustomCursorID(int cursorId) { SetOwnCursorId(cursorId); }

  // What the common properties would set.
  void SetAutoSize(BOOL on, int postType) {
    // Sets the state bit and the post type together, so a test cannot switch one and forget the
    // other.
    SetStateBit(Orvic::kStateAutoSizeByChildren, on);
    SetAutoSizePostType(postType);
  }
  void SetDataSourceText(const wchar_t* text) { ApplyDataSource(text); }
  using Orvic::ControlCoreBase::AutoSizeListener;
  using Orvic::ControlCoreBase::ChildChangeListener;
  using Orvic::ControlCoreBase::SetLayoutContext;
  bool HasPendingSet() const { return PendingSet() != nullptr; }
  std::size_t ListenerKeyCount() const { return ListenedEventCount(); }

  // Plain pointers that are not owned; FakeElement values are enough, since this class only hands
  // them back.
  std::vector<IVisualElement*> normal;
  std::vector<IVisualElement*> top;
  int handledMessages = 0;
  int releaseInputStateCalls = 0;
  int invalidations = 0;
  std::vector<std::pair<BOOL, int>> fades;
  std::vector<RECT> setRects;
  std::vector<std::string> creationSteps;
};

// Serves as the template argument, the registered creator id and the type id Make passes. It
// differs from the container fixture's id, so both can be registered in one process.
constexpr std::uint32_t kTestControlId = 0x7E001001;
using CTestControl = Orvic::TControlImpl<IControl, kTestControlId, CTestCore>;

inline RECT Rect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

// RECT has no equality operator of its own, so the four edges are compared one by one.
inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// RECT{-5, 0, 10, 20} becomes "{-5,0,10,20}", which makes a failed comparison readable.
inline std::string RectText(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

class ControlCoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs once per process, however many tests use the fixture.
    static const bool registered = [] {
      Orvic::ComponentRegistry::RegisterComponentCreator(kTestControlId, &Orvic::CreatePlainComponent<CTestControl>);
      return true;
    }();
    (void)registered;
    EnsureSharedServices();
    Orvic::ResetSharedServiceHostCache();
    m_script = &DefaultRecordingScriptHost();
    m_script->ClearRecords();
    m_library.SetAudioConfig(&m_audio);
    m_library.SetSceneAndHost(&m_scene, &m_host);
    m_factory.Factory().RouteToProductModule();
  }

  void TearDown() override {
    // Children made after their parents are released first, while the manager and tree they refer
    // to still exist.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) (*it)->Release(0);
    m_controls.clear();
    // The shared services outlive the fixture, so a script host swapped in by one test would leak
    // into the next. It is put back after the releases, so controls still see the test's own host
    // while they go.
    DefaultSharedServices().SetScriptHost(&DefaultRecordingScriptHost());
  }

  // A control with the library's services; created under parent (null: a root) unless told not to.
  CTestControl* Make(const wchar_t* name, IControl* parent, RECT rect, bool create = true) {
    // The static_cast is valid because SetUp registered exactly CTestControl under this id. A null
    // result stays null and is caught below.
    auto* control = static_cast<CTestControl*>(ProductModuleEntries::Get().createComponent(kTestControlId, 0));
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return nullptr;
    // Recorded at once, so a control whose Create fails is still released in TearDown.
    m_controls.push_back(control);
    Orvic::CPropertySetHolder services;
    services->SetDWord(Orvic::kServiceKeyTypeId, kTestControlId);
    services->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
    services->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(&m_tree));
    services->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
    // To get a control without this service, clear the flag before calling Make; controls already
    // made keep what they were given.
    if (m_withPercentLayout)
      services->SetDWord(Orvic::kServiceKeyPercentLayout, reinterpret_cast<DWORD_PTR>(&m_percent));
    services->SetDWord(Orvic::kServiceKeyAnchorLayout, reinterpret_cast<DWORD_PTR>(&m_anchor));
    // Services, rectangle, scene and sink all go in before Create, which reads the first two
    // directly.
    control->SetProperty(services.Get());
    control->SetInitialRect(rect);
    control->SetScene(&m_scene, &m_host);
    control->SetMessageSink(&m_sink);
    if (create) {
      EXPECT_EQ(control->Create(name, parent), 1);
    }
    return control;
  }

  // A control with no services at all, never created.
  CTestControl* MakeBare() {
    // Has no manager or tree, so it suits checks of behaviour without services; calling Create on
    // it would go through pointers nobody set. TearDown still releases it.
    auto* control = static_cast<CTestControl*>(ProductModuleEntries::Get().createComponent(kTestControlId, 0));
    EXPECT_NE(control, nullptr);
    if (control != nullptr) m_controls.push_back(control);
    return control;
  }

  RecordingScriptHost& Script() { return *m_script; }

  DebugCapture m_debug;
  HeadlessDriver m_driver;
  ScopedRecordingFactory m_factory;
  CallJournal m_journal;
  RecordingNodeTree m_tree;
  RecordingUILib m_library;
  // Built from the addresses of the tree and library, so it must stay declared after them.
  RecordingControlManager m_manager{&m_tree, &m_library};
  RecordingPercentLayoutManager m_percent;
  RecordingAnchorLayoutManager m_anchor;
  RecordingScene m_scene;
  RecordingElementHost m_host;
  RecordingUIAudio m_audio;
  RecordingMessageSink m_sink;
  // Null until SetUp points it at the shared recording host, so Script() is usable only from then
  // on.
  RecordingScriptHost* m_script = nullptr;
  std::vector<CTestControl*> m_controls;
  // Whether Make hands new controls the percentage layout manager.
  bool m_withPercentLayout = true;
};

}  // namespace OrvicTest
