// The UI library: construction, layout restore through the real layout parser, control
// creation and destruction, hooks and library events, the forwarding operations and shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UILibFixture.h"
#include "framework/cores/LibraryContext.h"
#include "orvic/IContainer.h"
#include "orvic/IMessageSink.h"
#include "orvic/IUIConfig.h"
#include "platform/Kernel.h"
#include "platform/WindowConstants.h"
#include "support/BinaryLayoutBuilder.h"
#include "support/DebugCapture.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingUIClock.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

using Orvic::LibraryContext;

// Ids are handed out in document order from 1 when the library is empty, so this layout gives Main
// 1, A 2 and B 3. Tests below use those numbers directly, so adding or reordering an object here
// changes what they address.
constexpr const char* kTwoPanels =
    "<UIObject Type='Panel' Name='Main'><Children>"
    "<UIObject Type='Panel' Name='A'/><UIObject Type='Panel' Name='B'/>"
    "</Children></UIObject>";

// Keeps journal order and repeats, so comparing the result with a vector checks the number of
// entries and their sequence as well as their presence. The prefix must match at the start of an
// entry: rfind with position 0 cannot find it further in.
std::vector<std::string> Matching(const CallJournal& journal, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& entry : journal.Entries())
    if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
  return out;
}

// ---------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------

TEST_F(UILibTest, TakesItsSceneFromTheServiceWithoutAPresentSink) {
  EXPECT_EQ(m_lib->GetComponentId(), kUILibId);
  EXPECT_EQ(m_lib->GetVersion(), 1);
  // The whole list is compared, so the library must have asked the service for exactly one scene,
  // of kind 1.
  ASSERT_EQ(m_service.kinds, std::vector<int>{1});
  ServedScene* scene = LibraryScene();
  ASSERT_EQ(scene->presentSinks.size(), 1u);
  EXPECT_EQ(scene->presentSinks[0], nullptr);
  IScene* shown = nullptr;
  IElementHost* host = nullptr;
  m_lib->GetScene(&shown, &host);
  EXPECT_EQ(shown, scene);
  // The scene answers through two interfaces. The cast makes the compiler adjust the pointer to
  // the IElementHost part, which need not have the same address as the IScene part.
  EXPECT_EQ(host, static_cast<IElementHost*>(scene));
  m_lib->GetScene(nullptr, nullptr);  // either out may be null
}

TEST_F(UILibTest, HandsEveryControlItsServicesAndTheContextRecord) {
  // Set before the root is created because the option travels in the creation bag: a control sees
  // the value the library held when it was made.
  m_lib->SetLibOption(0x100022, TRUE);
  const int root = Create(L"Main", 0);
  ASSERT_EQ(root, 1);
  IPropertySet* bag = PanelOf(root)->creation.Get();
  // Services travel as pointers stored in DWORD entries, so a zero here would mean that the
  // control was created without that service.
  for (std::uint32_t key : {0x300000u, 0x300001u, 0x300002u, 0x300003u, 0x10004Fu, 0x300009u})
    EXPECT_NE(bag->GetDWord(key, 0), 0u) << std::hex << key;
  EXPECT_EQ(bag->GetDWord(0x300002, 0), reinterpret_cast<DWORD_PTR>(m_lib));
  // Key 0x300063 holds the parent's id. A root has 0 there, and the child made below has the
  // root's id, 1.
  EXPECT_EQ(bag->GetDWord(0x300063, 0), 0u);
  EXPECT_STREQ(bag->GetStringPtr(5), L"Main");
  EXPECT_EQ(bag->GetDWord(0x100022, 0), 1u);

  // The record is passed by address under one key. Its pointers must be the very objects handed
  // out under the separate keys, so a control reaches the same tree, manager and layouts whichever
  // way it looks them up.
  const auto* context = reinterpret_cast<const LibraryContext*>(bag->GetDWord(0x300009, 0));
  EXPECT_EQ(context->uiLib, m_lib);
  EXPECT_EQ(reinterpret_cast<DWORD_PTR>(context->nodeTree), bag->GetDWord(0x300001, 0));
  EXPECT_EQ(reinterpret_cast<DWORD_PTR>(context->controlManager), bag->GetDWord(0x300000, 0));
  EXPECT_EQ(reinterpret_cast<DWORD_PTR>(context->percentLayout), bag->GetDWord(0x300003, 0));
  EXPECT_EQ(reinterpret_cast<DWORD_PTR>(context->anchorLayout), bag->GetDWord(0x10004F, 0));
  EXPECT_NE(context->cursorFactory, nullptr);
  EXPECT_EQ(context->uiAudio, m_lib->GetUIAudio());
  ASSERT_NE(context->scriptObject, nullptr);
  EXPECT_EQ(context->scriptObject->pObject, static_cast<void*>(m_lib));
  EXPECT_STREQ(context->scriptObject->szTypeName, "Orvic::IUILib");

  // The option is handed on only while it is set; the child names its parent.
  m_lib->SetLibOption(0x100022, FALSE);
  const int child = Create(L"Child", root);
  // HasDWord rather than GetDWord with a default: an option stored as 0 and an option left out
  // would both read as 0, and the option has to be left out.
  EXPECT_EQ(PanelOf(child)->creation->HasDWord(0x100022), 0);
  EXPECT_EQ(PanelOf(child)->creation->GetDWord(0x300063, 0), static_cast<DWORD_PTR>(root));
}

// ---------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------

TEST_F(UILibTest, ADuplicateNameUnderOneParentIsRefusedAndLogged) {
  const int root = Create(L"Main", 0);
  const int first = Create(L"Ok", root);
  EXPECT_NE(first, 0);
  // Emptied after the two good creations, so the line looked for next can only come from the
  // refused one.
  Logger().Clear();
  EXPECT_EQ(Create(L"Ok", root), 0);
  EXPECT_TRUE(Logged(L"UILib::CreateControl (Ok) is Exist parentid=1", 0));
  EXPECT_NE(Create(L"Ok", first), 0);  // the same name under another parent
}

// A control first gets message 1 (WM_CREATE), then the event that tells it of its creation. Both
// handlers append to one vector, so the final comparison proves the order between the two kinds of
// call.
TEST_F(UILibTest, CreateRunsWmCreateWithTheBagBeforeOnInit) {
  std::vector<std::string> order;
  WPARAM seenWParam = 0;
  onPanel = [&](Panel& panel) {
    panel.core.onMessage = [&](IPropertySet* message) {
      // A message bag holds the message number under key 0, wParam under key 1 and lParam under
      // key 2. The other tests in this file build and read messages the same way.
      if (message->GetInt(0, 0) == 1) {
        seenWParam = message->GetDWord(1, 0);
        order.push_back("WM_CREATE");
      }
      return FALSE;
    };
    panel.core.onEvent = [&](std::uint32_t key, IPropertySet* set) {
      // The event key arrives twice, as an argument and under key 4 of the bag. Both are recorded,
      // so a mismatch between them would show in the text.
      order.push_back("event " + std::to_string(key) + " key4 " + std::to_string(set->GetInt(4, 0)));
    };
  };
  CPropertySetHolder bag;
  Typed(bag);
  ASSERT_EQ(m_lib->CreateControl(bag.Get(), L"Main", 0), 1);
  // The wParam of WM_CREATE is the address of the caller's own bag, not of a copy, so the bag has
  // to stay alive until CreateControl returns.
  EXPECT_EQ(seenWParam, reinterpret_cast<WPARAM>(bag.Get()));
  EXPECT_EQ(order, (std::vector<std::string>{"WM_CREATE", "event 3145748 key4 3145748"}));  // 0x300014
}

// The requested type is the same in both halves. What the factory was really asked to build is
// read from its counters, and the windowed count stays 0 until the switch is turned off again.
TEST_F(UILibTest, WindowlessCreationAsksTheCreatorForTheWindowlessTwin) {
  m_lib->SetWindowlessCreation(TRUE);
  EXPECT_NE(Create(L"Main", 0, kWinPanelTypeId), 0);
  EXPECT_EQ(m_factory.Factory().CountCreations(kWinlessPanelTypeId), 1);
  EXPECT_EQ(m_factory.Factory().CountCreations(kWinPanelTypeId), 0);
  m_lib->SetWindowlessCreation(FALSE);
  EXPECT_NE(Create(L"Other", 1, kWinPanelTypeId), 0);
  EXPECT_EQ(m_factory.Factory().CountCreations(kWinPanelTypeId), 1);
}

TEST_F(UILibTest, BadCreationInputAnswers0AndLeavesNothingRegistered) {
  // A bag without a component type. The failure shows in two places: the answer is 0, and a line
  // goes to the debug output rather than to the logger, hence the capture object.
  CPropertySetHolder untyped;
  DebugCapture debug;
  EXPECT_EQ(m_lib->CreateControl(untyped.Get(), L"Main", 0), 0);
  const std::vector<std::wstring> lines = debug.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), L"[Orvic_Error] TOrvicPtr with ComponentId = 0\n"), lines.end());
  CPropertySetHolder bag;
  Typed(bag);
  EXPECT_EQ(m_lib->CreateControl(nullptr, L"Main", 0), 0);
  EXPECT_EQ(m_lib->CreateControl(bag.Get(), nullptr, 0), 0);
  EXPECT_EQ(m_lib->CreateControl(bag.Get(), L"Orphan", 9), 0);  // no such parent: not made a root
  // The factory was not asked for a panel by any of the refused calls above: a null bag, a null
  // name and an unknown parent are caught before a component is made.
  EXPECT_EQ(m_factory.Factory().CountCreations(kPanelTypeId), 0);

  // Refused before registering: only given back. Refused after: destroyed completely.
  onPanel = [](Panel& panel) { panel.refuse = Panel::Refuse::Early; };
  EXPECT_EQ(Create(L"Main", 0), 0);
  EXPECT_EQ(m_panels.back()->Releases().size(), 1u);
  onPanel = [](Panel& panel) { panel.refuse = Panel::Refuse::AfterRegistering; };
  EXPECT_EQ(Create(L"Main", 0), 0);
  EXPECT_EQ(m_panels.back()->Releases().size(), 1u);
  // Id 1 is looked up because the refused control had registered as the first one. Both it and the
  // library's root pointer must be gone, or the next creation would meet a leftover.
  EXPECT_EQ(m_lib->GetControl(1), nullptr);
  EXPECT_EQ(m_lib->GetRootControl(), nullptr);
  onPanel = nullptr;
  EXPECT_NE(Create(L"Main", 0), 0);  // the name was not left behind
}

TEST_F(UILibTest, AControlCreatedWithOptiGroupIsGroupedAtRestoreEnd) {
  // Made-up addresses that serve as identities: the test compares them and does not use them as
  // objects.
  IVisualElement* const a = reinterpret_cast<IVisualElement*>(0x1000);
  IVisualElement* const b = reinterpret_cast<IVisualElement*>(0x2000);
  const int root = Create(L"Main", 0);
  CPropertySetHolder bag;
  Typed(bag);
  // Marks this one control for grouping. The grouping itself is put off until a restore succeeds,
  // since the elements of the control and its descendants have to exist by then.
  bag->SetInt(kPropOptiGroup, 1);
  const int group = m_lib->CreateControl(bag.Get(), L"Group", root);
  const int inner = Create(L"Inner", group);
  ServedScene& scene = *LibraryScene();
  // The group's panel is given the library's own scene, because that is where the test later looks
  // for the recorded group.
  PanelOf(group)->core.SetScene(&scene, &scene);
  PanelOf(group)->core.elements = {a};
  PanelOf(inner)->core.elements = {b};
  EXPECT_NE(m_lib->RestoreFromXMLNode(root, nullptr, 0), -1);  // a failing restore groups nothing
  EXPECT_TRUE(scene.groups.empty());
  WriteLayout("part.xml", "<UIObject Type='Panel' Name='Part'/>");
  ASSERT_NE(m_lib->RestoreFromXMLNode(root, L"part.xml/OrvicUILayout/UIObject", 0), 0);
  // One group, named by the marked control's id. Its elements are the control's own first (a),
  // then those of its child (b).
  ASSERT_EQ(scene.groups.size(), 1u);
  EXPECT_EQ(scene.groups[0].id, group);
  EXPECT_EQ(scene.groups[0].elements, (std::vector<IVisualElement*>{a, b}));
  // A second successful restore has no control waiting for grouping, so the count of groups stays
  // at 1. Without the emptying, the same control would be grouped again.
  ASSERT_NE(m_lib->RestoreFromXMLNode(inner, L"part.xml/OrvicUILayout/UIObject", 0), 0);
  EXPECT_EQ(scene.groups.size(), 1u);  // the set was emptied
}

// ---------------------------------------------------------------------------------------
// Restore
// ---------------------------------------------------------------------------------------

TEST_F(UILibTest, RestoreFromFileFallsBackToXmlAndLogsItsTiming) {
  WriteLayout("main.xml", kTwoPanels);
  // Added before the restore to show that hooks on the library (id -1) do not live through
  // RestoreFromFile, which clears the library first. A hook that must hear a restore has to be
  // added while it runs.
  JournalHook before("before");
  m_lib->AddHook(-1, &before);
  EXPECT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  EXPECT_TRUE(before.heard.empty());  // removed by the restore's clearall
  // The elapsed time differs from run to run, so the text is compared up to "time=" only. The 2 is
  // the log level; failures in this file are logged at level 0.
  EXPECT_TRUE(LoggedPrefix(L"UILib RestoreXMLFile(main.xml) time=", 2));
  wchar_t name[64] = {};
  EXPECT_EQ(m_lib->GetControlName(2, name, 64), TRUE);
  EXPECT_STREQ(name, L"A");
  EXPECT_EQ(m_lib->FindControlByPath(L"Main\\B", 0), 3);
  EXPECT_EQ(PanelOf(1)->core.subRoot, TRUE);
  EXPECT_EQ(Matching(m_journal, "Event:Main:2"), std::vector<std::string>{"Event:Main:2"});

  // Restoring again empties the library first.
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  // A has id 2 again, not 5: clearing also restarts the numbering. Each of the two restores
  // cleared the scene, hence at least two removals on the next line.
  EXPECT_EQ(m_lib->FindControlByName(L"A", 0), 2);
  EXPECT_GE(LibraryScene()->removeAlls, 2);
}

TEST_F(UILibTest, ABinaryLayoutIsPreferredAndLogsNoXmlLine) {
  BinaryLayoutBuilder layout;
  // Begin and End nest, so this is Main with one child, Bin. The XML form of the same layout has A
  // and B instead, so the child that exists afterwards tells which form was read.
  layout.Header(L"", L"").Begin(kPanelTypeId, L"Main").Begin(kPanelTypeId, L"Bin").End().End();
  WriteHostFile("config/layout/main.zubx", layout.Bytes());
  WriteLayout("main.xml", kTwoPanels);
  Logger().Clear();
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  // The timing line belongs to the XML path. Its absence, together with Bin having id 2, shows
  // that the XML file was not used although it was there.
  EXPECT_FALSE(LoggedPrefix(L"UILib RestoreXMLFile(", 2));
  EXPECT_EQ(m_lib->FindControlByName(L"Bin", 0), 2);
}

TEST_F(UILibTest, ADamagedBinaryLayoutFallsBackToTheXmlForm) {
  BinaryLayoutBuilder layout;
  layout.Header(L"", L"").Begin(kPanelTypeId, L"Main").Begin(kPanelTypeId, L"Bin").End().End();
  std::string bytes = layout.Bytes();
  // Three bytes short at the end, so the start of the file still looks like a good layout.
  // Whatever had been made from it must be gone before the XML form is restored, which is why Bin
  // is looked for as well as B.
  bytes.resize(bytes.size() - 3);
  WriteHostFile("config/layout/main.zubx", bytes);
  WriteLayout("main.xml", kTwoPanels);
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  EXPECT_EQ(m_lib->FindControlByName(L"Bin", 0), 0);
  EXPECT_NE(m_lib->FindControlByName(L"B", 0), 0);
  EXPECT_TRUE(LoggedPrefix(L"UILib RestoreXMLFile(main.xml) time=", 2));
}

TEST_F(UILibTest, AFailedRestoreLogsAndLeavesTheLibraryCleared) {
  WriteLayout("main.xml", kTwoPanels);
  // A page is restored first so that the failing restore has something to clear. The root must be
  // gone afterwards: a failure does not bring the previous page back.
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  Logger().Clear();
  EXPECT_EQ(m_lib->RestoreFromFile(L"missing.xml", 0), FALSE);
  EXPECT_TRUE(Logged(L"UILib Restore XMLFile(missing.xml) Failed", 0));
  EXPECT_EQ(m_lib->GetRootControl(), nullptr);
  // A null file name is answered with FALSE, yet the timing line is still written, with a fixed
  // text where the name would stand.
  EXPECT_EQ(m_lib->RestoreFromFile(nullptr, 0), FALSE);
  EXPECT_TRUE(LoggedPrefix(L"UILib RestoreXMLFile(File Name is NULL!) time=", 2));
}

TEST_F(UILibTest, RestoreFromFileArmsTheCursorHideOnTheRootsClock) {
  WriteHostFile("config/cursor.xml", "<CursorConfig><OtherConfig><Cursor HideTime=\"3000\"/></OtherConfig></CursorConfig>");
  m_lib->GetUIConfig()->SetCursorConfigFilePath(L"config\\cursor.xml");
  m_lib->SetCursorById(1);  // the cursor component reads its file on its first use
  RecordingUIClock clock;
  ServedScene scene;
  scene.clock = &clock;
  onPanel = [&](Panel& panel) {
    // Gives the scene, and with it the clock, to the first panel made and to no other. That panel
    // is Main, control 1, whose clock is asked for below.
    if (m_panels.size() == 1) panel.core.SetScene(&scene, &scene);
  };
  WriteLayout("main.xml", kTwoPanels);
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  EXPECT_EQ(m_lib->GetControlUIClock(1), &clock);
  // One listener after the whole restore: the hiding is armed once for the page, not once for each
  // of its controls.
  EXPECT_EQ(clock.listeners.size(), 1u);
  // The clock and the scene are locals of this test, so the library has to let go of them before
  // they go out of scope. clearall does that and is also what the last check looks at.
  m_lib->clearall();  // disarmed with the library emptied
  EXPECT_TRUE(clock.listeners.empty());
}

TEST_F(UILibTest, RestoreFromXmlNodeKeepsTheLibraryAndEndsOnlyTheNewRoot) {
  WriteLayout("main.xml", kTwoPanels);
  WriteLayout("part.xml", "<UIObject Type='Panel' Name='Part'><Children><UIObject Type='Panel' Name='In'/></Children></UIObject>");
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  JournalHook library("lib", &m_journal);
  m_lib->AddHook(-1, &library);
  // Main heard its own restore end during the first restore. Without this, that entry would still
  // be in the journal when the test checks that Main hears nothing of the second one.
  m_journal.Clear();
  // The path names the file and then the elements down to the object to restore. The new control
  // goes under A (id 2) and gets id 4, the next after Main, A and B.
  const int part = m_lib->RestoreFromXMLNode(2, L"part.xml/OrvicUILayout/UIObject", 0);
  ASSERT_EQ(part, 4);
  EXPECT_EQ(m_lib->FindControlByName(L"B", 0), 3);  // nothing cleared
  EXPECT_EQ(Matching(m_journal, "Event:Part:2"), std::vector<std::string>{"Event:Part:2"});
  EXPECT_TRUE(Matching(m_journal, "Event:Main:2").empty());
  // One event for the library hook, the restore end. Creating Part and In is not reported to hooks
  // on the library.
  ASSERT_EQ(library.heard.size(), 1u);
  EXPECT_EQ(library.heard[0].eventKey, 0x300060);
  EXPECT_TRUE(LoggedPrefix(L"UILib RestoreFromXMLNode(part.xml/OrvicUILayout/UIObject) time=", 2));
}

TEST_F(UILibTest, RestoreEndReachesTheLibraryHooksBeforeTheRootsOnRestoreEnd) {
  WriteLayout("main.xml", kTwoPanels);
  JournalHook library("lib", &m_journal);
  // The hook cannot be added before the call, because the restore starts by clearing hooks. The
  // root's own events during its creation are used as the moment to add it, and adding the same
  // hook again on a later event has no effect.
  onPanel = [&](Panel& panel) {
    if (m_panels.size() == 1) panel.core.onEvent = [&](std::uint32_t key, IPropertySet*) {
      if (key == 0x300020) return;
      // Added while the root is made: it hears the restore end.
      m_lib->AddHook(-1, &library);
    };
  };
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  const std::vector<std::string> ends = Matching(m_journal, "Hook:lib");
  ASSERT_FALSE(ends.empty());
  const auto& entries = m_journal.Entries();
  // The journal is shared by the hook and the panels, so the positions of the two entries give the
  // order in which the calls came.
  const auto hook = std::find(entries.begin(), entries.end(), "Hook:lib:-1");
  const auto rootEnd = std::find(entries.begin(), entries.end(), "Event:Main:2");
  EXPECT_LT(hook - entries.begin(), rootEnd - entries.begin());
  EXPECT_EQ(library.heard.back().eventKey, 0x300060);
}

TEST_F(UILibTest, AHookForTheRootWaitsForTheNextSuccessfulRestore) {
  JournalHook first("first");
  JournalHook second("second");
  JournalHook lost("lost");
  // Id 1 is special before a page exists: the library keeps one hook for the coming root and
  // attaches it when a restore succeeds. A hook for another id needs its control to be there
  // already.
  m_lib->AddHook(1, &first);
  m_lib->AddHook(1, &second);  // replaces the first
  m_lib->AddHook(5, &lost);    // no such control: lost
  WriteLayout("main.xml", kTwoPanels);
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  EXPECT_TRUE(first.heard.empty());
  CPropertySetHolder event;
  event->SetInt(4, 0x300099);
  // Sent through the control's manager, which is the way to the hooks attached to that control.
  // The pending hook must have moved there during the restore to hear it.
  ManagerOf(1)->DispatchControlEvent(1, event.Get());
  EXPECT_TRUE(first.heard.empty());
  EXPECT_EQ(second.heard.size(), 1u);
  EXPECT_TRUE(lost.heard.empty());
}

// A control of an extension module, not built on the component base, cannot be held while its
// own event runs: it goes whole, its teardown with it, once the outermost call returns. A page
// ended from that event and restored again has given the ids out anew by then, and what the
// teardown destroys by id may only be what was there when the control ended.
TEST_F(UILibTest, AnExtensionControlsTeardownByIdAfterItsPageWasRestoredLeavesTheNextPageWhole) {
  const int root = Create(L"Page", 0);
  const int extension = Create(L"Extension", root);
  const int child = Create(L"Child", extension);
  // The scenario depends on this id. The next page gives 1 to Next, 2 to NextA, 3 to NextB and 4
  // to NextC, so the old child's id names NextB by the time the teardown runs.
  ASSERT_EQ(child, 3);
  IControlManager* manager = ManagerOf(extension);
  ASSERT_NE(manager, nullptr);
  // -1 means that the teardown has not run. DestroyControl answers 0 when it destroys nothing, so
  // 0 could not serve as the starting value.
  int destroyedInTeardown = -1;
  PanelOf(extension)->onRelease = [&] { destroyedInTeardown = m_lib->DestroyControl(child); };
  PanelOf(extension)->core.onMessage = [&](IPropertySet*) {
    // Its own event ends the page: destroyed, and the next one restored in its place.
    EXPECT_NE(m_lib->DestroyControl(root), 0);
    EXPECT_EQ(Create(L"Next", 0), 1);
    for (const wchar_t* name : {L"NextA", L"NextB", L"NextC"}) EXPECT_NE(Create(name, 1), 0);
    return 0;
  };
  LRESULT result = 0;
  // Dispatched by the manager directly to the extension, so that its handler runs inside a
  // dispatch. The manager was fetched earlier because the handler destroys the page it was looked
  // up from.
  manager->DispatchControlMessage(plat::WM_LBUTTONDOWN, 0, 0, &result, extension);
  ASSERT_NE(destroyedInTeardown, -1) << "the extension's teardown ran once its event returned";
  EXPECT_EQ(destroyedInTeardown, 0) << "and destroyed nothing";
  EXPECT_EQ(m_lib->FindControlByName(L"NextB", 0), child) << "the next page keeps control " << child;
  // Finding the id by name is not enough: the panel object and its tree node could have been torn
  // down separately, so the object, its label and its parent link are checked as well.
  ASSERT_NE(PanelOf(child), nullptr);
  EXPECT_EQ(PanelOf(child)->label, "NextB");
  ASSERT_NE(PanelOf(child)->tree, nullptr);
  EXPECT_EQ(PanelOf(child)->tree->GetParentNode(child), 1) << "and its node";
  EXPECT_EQ(m_lib->FindControlByName(L"NextC", 0), 4);
}

// An extension module's control reads its properties in its module's code, before it has an id,
// and the module may end the page there and restore the next, whose root takes the id of the
// page's root: the control is not made, and the next page gets no child of the page that ended.
TEST_F(UILibTest, AControlWhosePropertiesEndedItsPageIsNotMadeUnderTheNextPage) {
  WriteLayout("main.xml", kTwoPanels);
  WriteLayout("next.xml", "<UIObject Type='Panel' Name='Next'><Children><UIObject Type='Panel' Name='NextA'/>"
                          "</Children></UIObject>");
  int made = 0;
  bool ended = false;
  onPanel = [&](Panel& panel) {
    // Main, A, then B: B's module ends the page as B reads its properties.
    if (++made != 3) return;
    panel.onProperties = [&] {
      // The flag is set before the page is destroyed, so another read of the properties during or
      // after the nested restore returns at once instead of ending the next page too.
      if (std::exchange(ended, true)) return;
      EXPECT_NE(m_lib->DestroyControl(1), 0);
      EXPECT_EQ(m_lib->RestoreFromFile(L"next.xml", 0), TRUE);
    };
  };
  // The inner restore answers TRUE and the outer one FALSE. The caller learns that main.xml did
  // not come up, while the library holds the page from next.xml.
  EXPECT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), FALSE) << "the page ended while it was restored";
  ASSERT_TRUE(ended);
  EXPECT_EQ(m_lib->FindControlByPath(L"Next", 0), 1);
  EXPECT_EQ(m_lib->FindControlByPath(L"Next\\NextA", 0), 2);
  EXPECT_EQ(m_lib->FindControlByName(L"B", 0), 0) << "the ended page's control was made";
  ASSERT_NE(PanelOf(1), nullptr);
  IUINodeTree* tree = PanelOf(1)->tree;
  ASSERT_NE(tree, nullptr);
  std::vector<int> children;
  // Walks the links of the tree itself, where -1 ends the list. A stray node of the old page would
  // show here even if no control could be found for it by name.
  for (int node = tree->GetFirstChildNode(1); node != -1; node = tree->GetNextSiblingNode(node)) children.push_back(node);
  EXPECT_EQ(children, std::vector<int>{2}) << "the next page's root holds only its own child";
}

// A handler of the root's OnDenit may restore the next page while the host destroys the page:
// the destruction stops with the page it began with, and the next page, whose controls have the
// same ids, stays whole.
TEST_F(UILibTest, APageRestoredFromTheOnDenitOfThePageBeingDestroyedStaysWhole) {
  WriteLayout("main.xml", kTwoPanels);
  WriteLayout("next.xml",
              "<UIObject Type='Panel' Name='Next'><Children>"
              "<UIObject Type='Panel' Name='NextA'/><UIObject Type='Panel' Name='NextB'/>"
              "</Children></UIObject>");
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  int restores = 0;
  PanelOf(1)->core.onEvent = [&](std::uint32_t key, IPropertySet*) {
    // The counter is touched only for the OnDenit key, because && stops at the first false
    // operand. Restoring from inside the destruction clears the library and may bring this event
    // again, and then the handler must not restore a second time.
    if (key == Orvic::kEventKeyControlDenit && restores++ == 0) {
      EXPECT_EQ(m_lib->RestoreFromFile(L"next.xml", 0), TRUE);
    }
  };
  m_lib->DestroyControl(1);
  ASSERT_GE(restores, 1) << "the root heard its OnDenit";
  EXPECT_EQ(m_lib->FindControlByPath(L"Next", 0), 1);
  EXPECT_EQ(m_lib->FindControlByPath(L"Next\\NextA", 0), 2);
  EXPECT_EQ(m_lib->FindControlByPath(L"Next\\NextB", 0), 3);
  for (int id = 1; id <= 3; ++id) {
    ASSERT_NE(PanelOf(id), nullptr) << "control " << id;
    ASSERT_NE(PanelOf(id)->tree, nullptr);
    // Page next.xml has the ids 1, 2 and 3, the same as the page being destroyed. The root has no
    // parent (-1) and both children hang on node 1, so the outer destruction has not cut their
    // links.
    EXPECT_EQ(PanelOf(id)->tree->GetParentNode(id), id == 1 ? -1 : 1) << "the node of control " << id;
  }
}

// However the last page went, the next one restored is rooted where hosts and its own controls
// look for it: its root hears the restore end once, naming it, and takes the hook the host left
// for control 1 meanwhile. A page whose first object was refused after taking id 1 is rooted at
// its next object, which the emptied registry numbers 1 again, and that root is the one told.
TEST_F(UILibTest, APageRestoredAfterTheLastOneWentIsToldItsOwnRootAndTakesTheRootHook) {
  WriteLayout("first.xml", kTwoPanels);
  WriteLayout("next.xml",
              "<UIObject Type='Panel' Name='Next'><Children><UIObject Type='Panel' Name='In'/></Children></UIObject>");
  // Two top-level objects in one file: Refused, then Main with its children. The first takes id 1
  // and is turned down, which gives the id back before Main is made.
  WriteLayout("refused.xml", "<UIObject Type='Panel' Name='Refused'/>" + std::string(kTwoPanels));
  struct Case {
    const char* name;
    std::function<void()> before;
    bool refuseFirst;
    const wchar_t* layout;
    const wchar_t* root;
    int rootId;
  };
  const auto destroyFirst = [&] {
    ASSERT_EQ(m_lib->RestoreFromFile(L"first.xml", 0), TRUE);
    ASSERT_NE(m_lib->DestroyControl(1), 0);
  };
  const Case cases[] = {
      {"the host destroyed the last page", destroyFirst, false, L"next.xml", L"Next", 1},
      {"then a restore failed",
       [&] {
         destroyFirst();
         EXPECT_EQ(m_lib->RestoreFromFile(L"missing.xml", 0), FALSE);
       },
       false, L"next.xml", L"Next", 1},
      // The refused object left the registry empty, so the page's root is control 1 again.
      {"the first object was refused after taking id 1", [] {}, true, L"refused.xml", L"Main", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    // Each case must start without a page. That also makes the hook added next one that waits for
    // the coming root rather than one attached to an existing control.
    ASSERT_EQ(m_lib->GetRootControl(), nullptr);
    JournalHook rootHook("root");
    m_lib->AddHook(1, &rootHook);
    // The restore ends the panels hear, each with the root it names.
    std::vector<std::pair<std::string, int>> ends;
    int made = 0;
    onPanel = [&](Panel& panel) {
      // The counter starts at 0 for each case and rises only when refuseFirst is set, so the
      // refusal falls on the first object of refused.xml and Main is made as usual.
      if (c.refuseFirst && made++ == 0) panel.refuse = Panel::Refuse::AfterRegistering;
      panel.core.onEvent = [&ends, &panel](std::uint32_t key, IPropertySet* set) {
        if (key == 0x300060) ends.emplace_back(panel.label, set->GetInt(0x300062, 0));
      };
    };
    ASSERT_EQ(m_lib->RestoreFromFile(c.layout, 0), TRUE);
    onPanel = nullptr;
    EXPECT_EQ(m_lib->FindControlByName(c.root, 0), c.rootId);
    EXPECT_EQ(m_lib->GetRootControl(), m_lib->GetControl(c.rootId));
    ASSERT_NE(PanelOf(c.rootId), nullptr);
    // Comparing the whole list covers three things: the end was heard once, by the root's panel,
    // and it named the root's own id under key 0x300062.
    EXPECT_EQ(ends, (std::vector<std::pair<std::string, int>>{{PanelOf(c.rootId)->label, c.rootId}}));
    EXPECT_EQ(PanelOf(c.rootId)->core.subRoot, TRUE);
    CPropertySetHolder event;
    event->SetInt(4, 0x300099);
    ManagerOf(c.rootId)->DispatchControlEvent(c.rootId, event.Get());
    EXPECT_EQ(rootHook.heard.size(), 1u) << "the hook left for control 1 went to the root";
    // Hook and vector are locals of the loop body, and the panels' handlers refer to the vector.
    // The library is emptied here so that nothing reaches them after this round, and the next case
    // finds no page.
    m_lib->clearall();
  }
}

TEST_F(UILibTest, ADamagedBinaryPartUnderAnExistingParentDestroysOnlyItsOwnControls) {
  WriteLayout("main.xml", kTwoPanels);
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  BinaryLayoutBuilder layout;
  layout.Header(L"", L"").Begin(kPanelTypeId, L"Part").Begin(kPanelTypeId, L"In").End().Begin(kPanelTypeId, L"Late").End().End();
  std::string bytes = layout.Bytes();
  // Cuts the file three bytes into a record instead of between two, so the damage is met in the
  // middle of reading an object, with the page from main.xml already in place.
  bytes.resize(layout.RecordOffset(2) + 3);
  WriteHostFile("config/layout/part.zubx", bytes);
  // The answer is 0 and the controls of the part are gone, while A, under which it was being
  // restored, and B keep their ids. Cleaning up a failed part must not clear the library as a
  // failed page does.
  EXPECT_EQ(m_lib->RestoreFromXMLNode(2, L"part.zubx", 0), 0);
  EXPECT_EQ(m_lib->FindControlByName(L"Part", 0), 0);
  EXPECT_EQ(m_lib->FindControlByName(L"In", 0), 0);
  EXPECT_EQ(m_lib->FindControlByName(L"A", 0), 2);
  EXPECT_EQ(m_lib->FindControlByName(L"B", 0), 3);
}

// ---------------------------------------------------------------------------------------
// Hooks and events
// ---------------------------------------------------------------------------------------

TEST_F(UILibTest, LibraryHooksAreKeptOnceAndSurviveRemovalsDuringADispatch) {
  JournalHook first("first");
  JournalHook second("second");
  JournalHook third("third");
  m_lib->AddHook(-1, &first);
  m_lib->AddHook(-1, &first);
  CPropertySetHolder bag;
  bag->SetInt(4, 7);
  m_lib->DispatchEvent(-1, bag.Get());
  EXPECT_EQ(first.heard.size(), 1u);

  m_lib->AddHook(-1, &second);
  m_lib->AddHook(-1, &third);
  // Two ways to change the list while it is walked: the first hook removes itself, and the second
  // removes one whose turn has not come. The third must then be skipped in this same round.
  first.onEvent = [&] { m_lib->RemoveHook(-1, &first); };
  second.onEvent = [&] { m_lib->RemoveHook(-1, &third); };
  m_lib->DispatchEvent(-1, bag.Get());
  // One event from the first dispatch and one from this one. Removing itself did not make the
  // first hook miss the call in progress, nor the second hook miss its turn.
  EXPECT_EQ(first.heard.size(), 2u);
  EXPECT_EQ(second.heard.size(), 1u);
  EXPECT_TRUE(third.heard.empty());
  m_lib->DispatchEvent(-1, nullptr);  // nothing for a null bag
  m_lib->ClearHooks(-1);
  m_lib->DispatchEvent(-1, bag.Get());
  EXPECT_EQ(second.heard.size(), 1u);
}

TEST_F(UILibTest, ThousandsOfLibraryHooksEachHearAnEventOnceInTheOrderTheyCame) {
  // As a page of buttons does at the end of its restore: each hook leaves when it is told.
  std::vector<std::unique_ptr<JournalHook>> hooks;
  std::vector<int> heard;
  for (int i = 0; i < 3000; ++i) {
    hooks.push_back(std::make_unique<JournalHook>("hook"));
    JournalHook* hook = hooks.back().get();
    // The index and the hook pointer are captured by value because both change with each pass of
    // the loop. The heard vector is shared by all handlers and so records the order across them.
    hook->onEvent = [this, hook, i, &heard] {
      heard.push_back(i);
      m_lib->RemoveHook(-1, hook);
    };
    ASSERT_EQ(m_lib->AddHook(-1, hook), TRUE);
  }
  // Every third one is gone before the event; one added during the round waits for the next.
  for (int i = 0; i < 3000; i += 3) ASSERT_EQ(m_lib->RemoveHook(-1, hooks[static_cast<std::size_t>(i)].get()), TRUE);
  JournalHook late("late");
  // Hook 1 was not among those removed (0, 3, 6 and so on). Its new handler no longer removes
  // itself, so it is the one that hears the second event as well.
  hooks[1]->onEvent = [&] {
    heard.push_back(1);
    m_lib->AddHook(-1, &late);
  };
  CPropertySetHolder bag;
  bag->SetInt(4, 7);
  m_lib->DispatchEvent(-1, bag.Get());
  // 1, 2, 4, 5, 7 and so on: 2000 of the 3000 hooks, in the order they were added. A removal that
  // shifted the walk would make a neighbour missing or doubled here.
  std::vector<int> expected;
  for (int i = 0; i < 3000; ++i)
    if (i % 3 != 0) expected.push_back(i);
  EXPECT_EQ(heard, expected);
  EXPECT_TRUE(late.heard.empty());
  heard.clear();
  m_lib->DispatchEvent(-1, bag.Get());
  EXPECT_EQ(heard, std::vector<int>{1}) << "only the hook that stayed";
  EXPECT_EQ(late.heard.size(), 1u);
  // The hooks are owned by this test and die with it, while the library lives on until the fixture
  // is taken down. They are removed first so that it keeps no pointer to them.
  m_lib->ClearHooks(-1);
}

TEST_F(UILibTest, AnEventForAControlGoesThroughItsCore) {
  const int root = Create(L"Main", 0);
  CPropertySetHolder bag;
  m_lib->DispatchEvent(root, bag.Get());  // no key 4: nothing
  bag->SetInt(4, 0x300777);
  m_lib->DispatchEvent(root, bag.Get());
  EXPECT_EQ(PanelOf(root)->core.events.back(), 0x300777u);
}

// ---------------------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------------------

TEST_F(UILibTest, DestroyGoesPreOrderAndTheChildrenFromTheLast) {
  const int root = Create(L"Main", 0);
  const int a = Create(L"A", root);
  Create(L"A1", a);
  Create(L"B", root);
  m_journal.Clear();
  EXPECT_NE(m_lib->DestroyControl(root), 0);
  // The notice goes to a parent before its children, and among children the last goes first: Main,
  // then B, then A and below it A1.
  EXPECT_EQ(Matching(m_journal, "Event:"),
            (std::vector<std::string>{"Event:Main:1", "Event:B:1", "Event:A:1", "Event:A1:1"}));
  // Objects are released the other way up: a parent goes after all of its children, so A1 comes
  // before A, and Main is last. A control can therefore still reach its parent while it is being
  // released.
  EXPECT_EQ(Matching(m_journal, "Release:"),
            (std::vector<std::string>{"Release:B", "Release:A1", "Release:A", "Release:Main"}));
  EXPECT_EQ(m_lib->GetRootControl(), nullptr);
  EXPECT_EQ(m_lib->DestroyControl(0), 0);
  EXPECT_EQ(m_lib->DestroyControl(42), 0);
}

TEST_F(UILibTest, TheControlUnderTheMouseHearsTheLeaveAndTheWindowGets1195) {
  // The attached window turns client positions into screen positions. The host window's client
  // area starts at (100, 100) on the screen, so (30, 20) becomes (130, 120) in the checks below.
  m_lib->AttachWindow(HostWindow());
  const int root = Create(L"Main", 0);
  const int child = Create(L"Child", root);
  const int grandChild = Create(L"Inner", child);
  IControlManager* manager = ManagerOf(root);
  CPropertySetHolder move;  // the mouse at (30, 20) in the host window: on the innermost
  move->SetInt(0, 0x0200);
  // An lParam of a mouse message: y in the high 16 bits, x in the low 16.
  move->SetDWord(2, (20u << 16) | 30u);
  m_lib->GetMessageSink()->OnMessage(move.Get());
  POINT cursor{};
  m_lib->GetCursorScreenPos(&cursor);
  EXPECT_EQ(cursor.x, 130);
  EXPECT_EQ(cursor.y, 120);
  // The rest of the test means something only if the innermost control is the one under the mouse,
  // so the test stops here otherwise.
  ASSERT_EQ(manager->ControlUnderCursor(), grandChild);
  std::vector<int> leaves;
  PanelOf(grandChild)->core.onMessage = [&](IPropertySet* message) {
    leaves.push_back(message->GetInt(0, 0));
    return FALSE;
  };
  std::vector<LPARAM> notices;
  PanelOf(root)->core.onMessage = [&](IPropertySet* message) {
    if (message->GetInt(0, 0) == 1195) notices.push_back(static_cast<LPARAM>(message->GetDWord(2, 0)));
    return FALSE;
  };
  EXPECT_NE(m_lib->DestroyControl(child), 0);  // an ancestor of the control under the mouse
  // 675 is WM_MOUSELEAVE. The control hears it once although it is not the one named in
  // DestroyControl but goes along with its parent.
  EXPECT_EQ(leaves, std::vector<int>{675});
  // The notice re-runs the routing at the mouse position, now on the root.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], static_cast<LPARAM>((20 << 16) | 30));
}

TEST_F(UILibTest, ChildrenOfOneClassAreCountedAndDestroyed) {
  const int root = Create(L"Main", 0);
  for (const wchar_t* name : {L"X1", L"Y", L"X2", L"X3"}) {
    const int id = Create(name, root);
    // The class follows the first letter of the name: X1, X2 and X3 get 7 and Y gets 8. Y sits
    // between the others so that the removal has to pass over a child it must keep.
    PanelOf(id)->core.classId = name[0] == L'X' ? 7 : 8;
  }
  EXPECT_EQ(m_lib->CountChildrenOfType(root, 7), 3);
  // The answer is a success flag, not a count: three children are destroyed and it is 1. With
  // parent 0, as tested last, it is 0.
  EXPECT_EQ(m_lib->DestroyChildrenOfType(root, 7), 1);
  EXPECT_EQ(m_lib->CountChildrenOfType(root, 7), 0);
  EXPECT_EQ(m_lib->CountChildrenOfType(root, 8), 1);
  EXPECT_EQ(m_lib->DestroyChildrenOfType(0, 7), 0);
}

// ---------------------------------------------------------------------------------------
// The current layout and the forwarding operations
// ---------------------------------------------------------------------------------------

TEST_F(UILibTest, TheCurrentLayoutIsRestoredHiddenUnderTheRootAndUnloaded) {
  EXPECT_EQ(m_lib->UnloadCurrentLayout(), FALSE);
  WriteLayout("main.xml", kTwoPanels);
  WriteLayout("drag.xml", "<UIObject Type='Panel' Name='Drag'/>");
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  // The position is kept by the library apart from the layout's controls. It is set before the
  // load and read after it, so loading must not reset it.
  m_lib->SetLayoutPos(4, 5);
  const int first = m_lib->LoadCurrentLayout(L"drag.xml", 0);
  ASSERT_NE(first, 0);
  EXPECT_EQ(m_lib->GetCurrentLayoutRoot(), first);
  // Hiding is the last call made on the new root, so the layout stays out of sight until the host
  // shows it.
  EXPECT_EQ(PanelOf(first)->calls.back(), "Show(0)");
  int x = 0, y = 0;
  m_lib->GetLayoutPos(&x, &y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 5);
  const int second = m_lib->LoadCurrentLayout(L"drag.xml", 0);  // the first goes first
  EXPECT_NE(second, 0);
  EXPECT_EQ(m_lib->FindControlByName(L"Drag", 0), second);
  EXPECT_EQ(m_lib->LoadCurrentLayout(nullptr, 0), 0);  // only unloads
  EXPECT_EQ(m_lib->GetCurrentLayoutRoot(), 0);
  EXPECT_EQ(m_lib->FindControlByName(L"Drag", 0), 0);
}

// A current layout destroyed with its page is forgotten: its id names a control of the next
// page, which loading the next current layout must not take for the old one.
TEST_F(UILibTest, ACurrentLayoutGoneWithItsPageIsForgottenAndTheNextPageKeepsItsControls) {
  WriteLayout("main.xml", kTwoPanels);
  WriteLayout("drag.xml", "<UIObject Type='Panel' Name='Drag'/>");
  WriteLayout("wide.xml",
              "<UIObject Type='Panel' Name='Wide'><Children><UIObject Type='Panel' Name='W2'/><UIObject Type='Panel' "
              "Name='W3'/><UIObject Type='Panel' Name='W4'/><UIObject Type='Panel' Name='W5'/></Children></UIObject>");
  struct Case {
    const char* name;
    bool destroyFirst;
  };
  for (const Case& c : {Case{"the host destroyed the page", true}, Case{"the next restore replaced the page", false}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
    const int current = m_lib->LoadCurrentLayout(L"drag.xml", 0);
    // Main, A and B have 1 to 3, so the current layout gets 4. In wide.xml that number goes to W4,
    // and the check on W4 below makes sure the two really collide.
    ASSERT_EQ(current, 4);
    if (c.destroyFirst) {
      ASSERT_NE(m_lib->DestroyControl(1), 0);
      EXPECT_EQ(m_lib->GetCurrentLayoutRoot(), 0);
    }
    ASSERT_EQ(m_lib->RestoreFromFile(L"wide.xml", 0), TRUE);
    ASSERT_EQ(m_lib->FindControlByName(L"W4", 0), current) << "the old current layout's id is taken";
    EXPECT_EQ(m_lib->GetCurrentLayoutRoot(), 0);
    // Loading unloads the previous current layout first. If the library still remembered id 4,
    // this call would destroy W4, a control of the page.
    const int next = m_lib->LoadCurrentLayout(L"drag.xml", 0);
    EXPECT_NE(next, 0);
    EXPECT_EQ(m_lib->FindControlByName(L"W4", 0), current) << "the page's own control stays";
    EXPECT_EQ(m_lib->FindControlByName(L"Drag", 0), next);
    EXPECT_EQ(m_lib->UnloadCurrentLayout(), TRUE);
    EXPECT_EQ(m_lib->FindControlByName(L"Drag", 0), 0);
    // After unloading, the page is checked again beyond W4: only Drag went, and W5 still has id 5.
    EXPECT_EQ(m_lib->FindControlByName(L"W5", 0), 5);
  }
}

TEST_F(UILibTest, ForwardingOperationsAnswerAsTheirServices) {
  // Scaling without a design size: the anchor layout's own answers.
  EXPECT_FLOAT_EQ(m_lib->GetScale(), 1.0f);
  EXPECT_EQ(m_lib->GetAnchorRoot(), FALSE);
  EXPECT_EQ(m_lib->SetScale(0.0f), FALSE);
  // No cursor file has been configured in this test, so there is no cursor to select and the
  // answer is 0.
  EXPECT_EQ(m_lib->SetCursorById(3), 0);
  m_lib->SetUserData(77);
  EXPECT_EQ(m_lib->GetUserData(), 77);
  EXPECT_EQ(m_lib->GetLibOption(0x100022), FALSE);
  m_lib->SetLibOption(0x100023, TRUE);
  // Setting this option leaves no trace: it reads FALSE after being set to TRUE, unlike 0x100022,
  // which reaches new controls.
  EXPECT_EQ(m_lib->GetLibOption(0x100023), FALSE);
  m_lib->SetCursorScreenPos(12.75f, 3.5f);
  POINT cursor{};
  EXPECT_EQ(m_lib->GetCursorScreenPos(&cursor), TRUE);
  // The fraction is cut off, not rounded: 12.75 becomes 12 and 3.5 becomes 3.
  EXPECT_EQ(cursor.x, 12);
  EXPECT_EQ(cursor.y, 3);
  EXPECT_EQ(m_lib->GetCursorScreenPos(nullptr), FALSE);
  EXPECT_NE(m_lib->GetUIConfig(), nullptr);
  EXPECT_NE(m_lib->GetMessageSink(), nullptr);
  EXPECT_EQ(m_lib->ReleaseCapture(), 0);

  const int root = Create(L"Main", 0);
  const int child = Create(L"Child", root);
  CPropertySetHolder bag;
  m_lib->QueryService(bag.Get(), 0x300001);
  // QueryService writes the service into the bag under the key asked for. The pointer must be the
  // one the controls received when they were created.
  EXPECT_EQ(bag->GetDWord(0x300001, 0), PanelOf(root)->creation->GetDWord(0x300001, 0));
  m_lib->QueryService(bag.Get(), 0x300005);
  EXPECT_TRUE(bag->HasDWord(0x300005));
  m_lib->QueryService(nullptr, 0x300001);

  // Filled with 9 so that an untouched rectangle can be told from one the call has set to zero, as
  // it does for control 0.
  RECT rect{9, 9, 9, 9};
  EXPECT_EQ(m_lib->GetControlRect(&rect, 0, 0), &rect);
  EXPECT_EQ(rect.right, 0);
  m_lib->GetControlRect(&rect, child, 0);
  EXPECT_EQ(rect.right, 100);
  m_lib->GetControlRect(&rect, child, child);
  // Measured against itself, a control starts at 0. The last argument chooses the control whose
  // frame is used.
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(m_lib->SetControlProperty(99, bag.Get()), FALSE);
  EXPECT_EQ(m_lib->SetControlProperty(child, bag.Get()), TRUE);
  EXPECT_EQ(m_lib->SetControlName(child, L"Renamed"), TRUE);
  EXPECT_EQ(m_lib->FindControlByName(L"Renamed", 0), child);
  wchar_t full[64] = {};
  EXPECT_EQ(m_lib->GetControlFullName(child, full, 64), TRUE);
  EXPECT_STREQ(full, L"Main\\Renamed");
  EXPECT_EQ(m_lib->SetFocusControl(child), 0);
  // The 0 from SetFocusControl does not mean that it failed, so whether the focus moved is asked
  // separately.
  EXPECT_EQ(m_lib->GetFocusControl(), child);
  EXPECT_EQ(m_lib->AddControlEventListener(99, 1, nullptr), FALSE);
  // This panel was not given a scene, and so it has no clock, in contrast to the test of the
  // cursor hiding.
  EXPECT_EQ(m_lib->GetControlUIClock(child), nullptr);
  EXPECT_EQ(m_lib->BeginRootUpdate(), 0);
}

TEST_F(UILibTest, SendRootMessageGoesToTheLibrarysDispatcherWithoutARootWindow) {
  m_lib->AttachWindow(HostWindow());
  Create(L"Main", 0);
  CPropertySetHolder message;
  message->SetInt(0, 0x0200);  // WM_MOUSEMOVE
  message->SetDWord(2, (20u << 16) | 30u);
  EXPECT_EQ(m_lib->SendRootMessage(message.Get()), TRUE);
  EXPECT_EQ(m_lib->SendRootMessage(nullptr), FALSE);
  POINT cursor{};
  m_lib->GetCursorScreenPos(&cursor);
  EXPECT_EQ(cursor.x, 130);  // the library's dispatcher routed it
}

TEST_F(UILibTest, SendRootMessageGoesToTheRootWindowsSinkWhenTheRootHasAWindow) {
  const int root = Create(L"Main", 0);
  RecordingMessageSink sink;
  // The sink belongs to the root's core and the window is set through the manager. With both in
  // place the message goes to this sink instead of the library's dispatcher, as in the test
  // before.
  PanelOf(root)->core.SetMessageSink(&sink);
  ASSERT_EQ(ManagerOf(root)->SetControlWindow(root, HostWindow()), TRUE);
  CPropertySetHolder message;
  // WM_USER + 7, a private number, so the sink receives something that cannot be mistaken for
  // ordinary window traffic.
  message->SetInt(0, 0x0400 + 7);
  EXPECT_EQ(m_lib->SendRootMessage(message.Get()), TRUE);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0].message, 0x0400 + 7);
  ManagerOf(root)->SetControlWindow(root, nullptr);
}

TEST_F(UILibTest, WithoutAnAnchorLayoutTheScalingOperationsAnswerNeutrally) {
  // Has to be set before the creation on the next line. The fixture's own m_lib exists already, so
  // a second library is made here, and this test releases it itself.
  m_withoutAnchors = true;
  auto* lib = dynamic_cast<Orvic::IUILib*>(ProductModuleEntries::Get().createComponent(kUILibId, 0));
  ASSERT_NE(lib, nullptr);
  EXPECT_FLOAT_EQ(lib->GetHeightRatio(), 1.0f);
  EXPECT_FLOAT_EQ(lib->GetWidthRatio(), 1.0f);
  EXPECT_FLOAT_EQ(lib->GetDiagonal(), 1280.0f);
  EXPECT_FLOAT_EQ(lib->GetScale(), 1.0f);
  EXPECT_EQ(lib->GetAnchorRoot(), FALSE);
  EXPECT_EQ(lib->SetBaseSize(800, 600), FALSE);
  int width = -1;
  lib->GetBaseSize(&width, nullptr);
  // Without an anchor layout the outputs are left as the caller filled them: width keeps its -1,
  // and a null pointer for the height is accepted.
  EXPECT_EQ(width, -1);
  EXPECT_EQ(lib->GetAnchors(1, nullptr, &width), FALSE);
  EXPECT_EQ(lib->RestoreSavedAnchors(), 0);
  lib->Release(0);
}

// ---------------------------------------------------------------------------------------
// Shutdown
// ---------------------------------------------------------------------------------------

TEST_F(UILibTest, AReleaseFromAHookDuringCreationWaitsForTheCallToReturn) {
  onPanel = [&](Panel& panel) {
    panel.core.onEvent = [&](std::uint32_t key, IPropertySet*) {
      // m_lib is set to null before Release, so neither a repeated event nor the fixture can
      // release the library a second time.
      if (key == 0x300014 && m_lib != nullptr) {
        Orvic::IUILib* lib = m_lib;
        m_lib = nullptr;
        lib->Release(0);
      }
    };
  };
  CPropertySetHolder bag;
  Typed(bag);
  Orvic::IUILib* lib = m_lib;
  // The release happens inside this call, from the creation event. The library must last until the
  // call is done, so the id is still answered, and the scene is back with the service right after
  // it.
  EXPECT_EQ(lib->CreateControl(bag.Get(), L"Main", 0), 1);  // still answers
  EXPECT_EQ(m_lib, nullptr);
  EXPECT_EQ(m_service.released.size(), 1u);  // released on return: the scene went back
}

TEST_F(UILibTest, AReleaseWhileAMessageIsRoutedWaitsForTheRoutingToEnd) {
  m_lib->AttachWindow(HostWindow());
  const int root = Create(L"Main", 0);
  PanelOf(root)->core.onMessage = [&](IPropertySet* message) {
    // 513 is WM_LBUTTONDOWN, the message sent below. Other messages reaching the root on the way
    // must not trigger the release.
    if (message->GetInt(0, 0) == 513 && m_lib != nullptr) {
      Orvic::IUILib* lib = m_lib;
      m_lib = nullptr;
      lib->Release(0);
      EXPECT_TRUE(m_service.released.empty());  // not yet
    }
    return FALSE;
  };
  // Fetched beforehand because m_lib is null once the handler has run. The sink belongs to the
  // library and must not be used after OnMessage returns here.
  IMessageSink* sink = m_lib->GetMessageSink();
  CPropertySetHolder press;
  press->SetInt(0, 513);
  press->SetDWord(2, (20u << 16) | 30u);
  sink->OnMessage(press.Get());
  EXPECT_EQ(m_lib, nullptr);
  EXPECT_EQ(m_service.released.size(), 1u);
}

TEST_F(UILibTest, ReleaseEmptiesTheLibraryAndGivesTheSceneBack) {
  WriteLayout("main.xml", kTwoPanels);
  ASSERT_EQ(m_lib->RestoreFromFile(L"main.xml", 0), TRUE);
  // Drops the entries of the restore, so the notices and releases counted below come from the
  // shutdown alone.
  m_journal.Clear();
  m_lib->Release(0);
  m_lib = nullptr;
  // The shutdown tells the root first, as DestroyControl does, and releases all three panels
  // before the scene is given back once.
  EXPECT_EQ(Matching(m_journal, "Event:").front(), "Event:Main:1");
  EXPECT_EQ(Matching(m_journal, "Release:").size(), 3u);
  ASSERT_EQ(m_service.released.size(), 1u);
  EXPECT_EQ(m_service.released[0], LibraryScene());
}

}  // namespace
}  // namespace OrvicTest
