// The user object over a library that restores a small container for every layout but a
// missing one: the restore at the creation message (not before), under the object with the
// fill layout or beside it brought to the top, reloads on a new Content, Load, Unload and
// ShowContent on a live, vanished or refused root, the failure line, bad Content and the fill
// it draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "controls/basic/user_object/CTUserObjectCtrl.h"
#include "controls/basic/user_object/UserObjectKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IUserObject.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/ManagerBackedUILib.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingPercentLayoutManager.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// RestoreSub compares the whole path with kMissingPath, so any other text, however meaningless,
// restores a container. The first two differ only so that a test can tell which one was asked for.
constexpr const wchar_t* kPanelPath = L"panel.xml/OrvicUILayout/UIObject";
constexpr const wchar_t* kOtherPath = L"other.xml/OrvicUILayout/UIObject";
constexpr const wchar_t* kMissingPath = L"missing.xml/OrvicUILayout/UIObject";

// Each test starts with a 120 x 60 host container inside a root and a library double whose
// restores make real controls in the manager's tree. Parentage, lifetime and ids can therefore be
// checked on the tree as well as in the double's own records.
class UserObjectTest : public ControlLayoutTest {
 protected:
  void SetUp() override {
    ControlLayoutTest::SetUp();
    // The base fixture holds a plain pointer to a member of this class. TearDown has to clear it,
    // because m_lib is destroyed before the base part of the object.
    m_pLibrary = &m_lib;
    m_lib.restore = [this](int parentId, const wchar_t* path) { return RestoreSub(parentId, path); };
    m_root = MakeRoot();
    ASSERT_NE(m_root, 0);
    m_host = CreateControl(kContainerCtrlId, L"Host", Control(m_root),
                           {{L"XOffset", L"10"}, {L"YOffset", L"10"}, {L"Width", L"120"}, {L"Height", L"60"}});
    ASSERT_NE(m_host, 0);
    // Cleared after the root and the host are made, so script calls and log lines counted in a
    // test come from its own steps.
    DefaultRecordingScriptHost().ClearRecords();
    Logger().Clear();
  }
  void TearDown() override {
    DefaultRecordingScriptHost().ClearRecords();
    m_pLibrary = nullptr;
    ControlLayoutTest::TearDown();
  }

  // What the library restores: a 10 x 10 container named after the count, 0 for the missing
  // layout.
  int RestoreSub(int parentId, const wchar_t* path) {
    // A null path counts as missing too. Returning 0 is how the double reports a failed restore,
    // and no control is made in that case.
    if (path == nullptr || std::wstring(path) == kMissingPath) return 0;
    // The number of recorded restores goes into the name, so a container made by a reload is named
    // differently from the one it replaces.
    const std::wstring name = L"Sub" + std::to_wstring(m_lib.restores.size());
    return CreateControl(kContainerCtrlId, name.c_str(), Control(parentId),
                         {{L"XOffset", L"0"}, {L"YOffset", L"0"}, {L"Width", L"10"}, {L"Height", L"10"}},
                         [this](IPropertySet* set) {
                           // The recorder's address travels in the property set as a pointer-sized
                           // number. Tests read the layout mode given to the restored root back
                           // from m_percent.
                           set->SetDWord(kServiceKeyPercentLayout, reinterpret_cast<DWORD_PTR>(&m_percent));
                         });
  }
  // A user object in the host at (20, 10), 60 x 30, its restore event bound; the creation
  // message follows unless asked not to.
  int MakeUser(const Properties& more, bool sendCreate = true) {
    Properties texts = {{L"XOffset", L"20"}, {L"YOffset", L"10"}, {L"Width", L"60"}, {L"Height", L"30"},
                        {L"OnRestoreSuccess", L"User_OnRestoreSuccess"}};
    texts.insert(texts.end(), more.begin(), more.end());
    // User() and SetContent() act on the id stored here, so a second call moves them to the newer
    // object. It is stored before the creation message goes out.
    m_user = CreateControl(kUserObjectCtrlId, L"User", Control(m_host), texts);
    if (m_user != 0 && sendCreate) SendCreate(m_user);
    return m_user;
  }
  // Creating a control does not send this message by itself; the tests dispatch it by hand to
  // choose the moment at which the first restore happens.
  void SendCreate(int id) {
    LRESULT result = 0;
    m_manager->DispatchControlMessage(plat::WM_CREATE, 0, 0, &result, id);
  }
  // Looked up afresh on each call rather than kept, so it gives null once the control has been
  // removed, or if the id belongs to another type.
  CTUserObjectCtrl* User() { return dynamic_cast<CTUserObjectCtrl*>(Control(m_user)); }
  // The set carries Content alone, leaving the other properties as they were. Whether a restore
  // follows at once depends on the object's AutoLoad.
  void SetContent(const std::wstring& content) {
    CPropertySetHolder set;
    set->SetString(kPropContent, content.c_str());
    Control(m_user)->SetProperty(set.Get());
  }
  // The script host is shared and its records add up until cleared, so the result covers every
  // restore since SetUp, not just the latest.
  static std::vector<RecordedScriptCall> RestoreEvents() {
    return DefaultRecordingScriptHost().GetCallsTo("User_OnRestoreSuccess");
  }

  ManagerBackedUILib m_lib{&m_manager, &m_tree};
  RecordingPercentLayoutManager m_percent;
  int m_root = 0;
  int m_host = 0;
  int m_user = 0;
};

TEST_F(UserObjectTest, TheLayoutsContentIsRestoredOnceAtTheCreationMessageUnderTheObjectFillingIt) {
  RecordingControlHook hook("user");
  DWORD_PTR heardRoot = 0;
  hook.onEvent = [&](int, IPropertySet* set) {
    // The hook hears the object's other events as well, so the key is checked before the root is
    // read. heardRoot stays 0 if the restore event never comes.
    if (set->GetInt(kSetKeyEventKey, 0) == static_cast<int>(kEventKeyRestoreSuccess))
      heardRoot = set->GetDWord(kSetKeyRestoredSubLayout, 0);
  };
  // The creation message is held back so that the hook can be attached to the new id, and the
  // empty restore list seen, before anything loads.
  ASSERT_NE(MakeUser({{L"Content", kPanelPath}}, false), 0);
  ASSERT_NE(User(), nullptr);
  EXPECT_EQ(Control(m_user)->GetTypeID(), kUserObjectCtrlId);
  EXPECT_EQ(std::wstring(User()->GetContent()), kPanelPath);
  EXPECT_TRUE(m_lib.restores.empty()) << "the layout's properties arrive before the control has an id";
  ASSERT_EQ(m_lib.AddHook(m_user, &hook), 1);

  SendCreate(m_user);
  ASSERT_EQ(m_lib.restores.size(), 1u);
  EXPECT_EQ(m_lib.restores[0].parentId, m_user);
  EXPECT_EQ(m_lib.restores[0].path, kPanelPath);
  EXPECT_EQ(m_lib.restores[0].flag, 1);
  const int root = User()->GetRootId();
  ASSERT_NE(root, 0);
  EXPECT_EQ(m_tree->GetParentNode(root), m_user);
  EXPECT_EQ(m_percent.GetLayoutMode(root), 5) << "Fill";
  EXPECT_EQ(User()->IsLoaded(), 1);
  EXPECT_EQ(User()->IsContentVisible(), 1);
  const auto events = RestoreEvents();
  ASSERT_EQ(events.size(), 1u);
  // The script receives the library object, the user object's id and the root's id, in that order.
  // The hook must hear the same root.
  EXPECT_EQ(events[0].signature, "oii");
  EXPECT_EQ(events[0].args[0].typeName, "Orvic::IUILib");
  EXPECT_EQ(events[0].args[1].integer, m_user);
  EXPECT_EQ(events[0].args[2].integer, root);
  EXPECT_EQ(heardRoot, static_cast<DWORD_PTR>(root));
  // The hook lives on this function's stack while the user object lasts until the fixture is torn
  // down, so it is detached first.
  m_lib.RemoveHook(m_user, &hook);
}

TEST_F(UserObjectTest, BesideTheObjectTheRootIsBroughtToTheTopAndDestroyedWithTheObject) {
  // An older sibling in the host, so that coming first among the children means the root was moved
  // ahead of this container as well as the user object.
  const int before = CreateControl(kContainerCtrlId, L"Before", Control(m_host), {});
  ASSERT_NE(MakeUser({{L"Content", kPanelPath}, {L"ParentMode", L"false"}}), 0);
  const int root = User()->GetRootId();
  ASSERT_NE(root, 0);
  EXPECT_EQ(m_lib.restores[0].parentId, m_host);
  EXPECT_EQ(m_tree->GetParentNode(root), m_host);
  EXPECT_EQ(m_tree->GetFirstChildNode(m_host), root) << "topmost of the host's children";
  EXPECT_EQ(m_percent.GetLayoutMode(root), 0) << "no fill beside the object";
  EXPECT_NE(before, 0);
  m_manager->RemoveControl(m_user);
  // Here the root is the host's child, so it is not part of the subtree that goes with the user
  // object. The object has to ask the library to destroy it, exactly once.
  EXPECT_EQ(m_lib.destroyed, std::vector<int>{root});
  EXPECT_EQ(Control(root), nullptr);
}

TEST_F(UserObjectTest, UnderTheObjectTheRootIsLeftToTheLibraryAtRelease) {
  ASSERT_NE(MakeUser({{L"Content", kPanelPath}}), 0);
  ASSERT_NE(User()->GetRootId(), 0);
  m_manager->RemoveControl(m_user);
  // The list holds destroy requests made through the library. With the root inside the object's
  // own subtree, the object must make none.
  EXPECT_TRUE(m_lib.destroyed.empty());
}

TEST_F(UserObjectTest, ANewContentReplacesTheLoadedSubLayoutUnlessAutoLoadIsOff) {
  ASSERT_NE(MakeUser({{L"Content", kPanelPath}}), 0);
  const int first = User()->GetRootId();
  SetContent(kOtherPath);
  const int second = User()->GetRootId();
  EXPECT_NE(second, 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(m_lib.destroyed, std::vector<int>{first});
  EXPECT_EQ(Control(first), nullptr);
  ASSERT_EQ(m_lib.restores.size(), 2u);
  EXPECT_EQ(m_lib.restores[1].path, kOtherPath);
  const auto events = RestoreEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].args[2].integer, second);
  // A set without Content restores nothing.
  CPropertySetHolder set;
  set->SetInt(kPropAutoLoad, 0);
  Control(m_user)->SetProperty(set.Get());
  EXPECT_EQ(User()->GetAutoLoad(), 0);
  SetContent(kPanelPath);
  // With AutoLoad 0 the new path is stored but not acted on: Content now names panel.xml while the
  // live root still comes from other.xml. Load leaves a live root alone, so Unload has to come
  // first to bring them together.
  EXPECT_EQ(m_lib.restores.size(), 2u);
  EXPECT_EQ(std::wstring(User()->GetContent()), kPanelPath);
  EXPECT_EQ(User()->GetRootId(), second);
}

TEST_F(UserObjectTest, LoadUnloadAndShowContentFollowTheRoot) {
  ASSERT_NE(MakeUser({{L"Content", kPanelPath}, {L"AutoLoad", L"false"}}), 0);
  EXPECT_TRUE(m_lib.restores.empty()) << "AutoLoad 0 waits";
  EXPECT_EQ(User()->IsLoaded(), 0);
  EXPECT_EQ(User()->IsContentVisible(), 0);
  EXPECT_EQ(User()->Unload(), 0) << "nothing to unload";
  EXPECT_EQ(User()->ShowContent(0), 0);
  EXPECT_TRUE(m_lib.restores.empty()) << "hiding loads nothing";

  // Showing with nothing loaded performs the load itself, whereas hiding in the same state just
  // returns 0.
  EXPECT_EQ(User()->ShowContent(1), 1);
  ASSERT_EQ(m_lib.restores.size(), 1u);
  const int first = User()->GetRootId();
  EXPECT_EQ(User()->IsContentVisible(), 1);
  EXPECT_EQ(User()->ShowContent(0), 1);
  EXPECT_EQ(User()->IsContentVisible(), 0);
  EXPECT_EQ(User()->Load(), 1);
  EXPECT_EQ(m_lib.restores.size(), 1u) << "a live root is not restored again";

  // Destroyed elsewhere: the content is gone until Load restores it.
  m_lib.DestroyControl(first);
  EXPECT_EQ(User()->IsContentVisible(), 0);
  EXPECT_EQ(User()->ShowContent(1), 0) << "still loaded, so no load; the root vanished";
  // Load looks at whether the root still exists, while ShowContent goes by the loaded state. After
  // an outside destroy, Load is therefore the call that recovers.
  EXPECT_EQ(User()->Load(), 1);
  EXPECT_EQ(m_lib.restores.size(), 2u);
  const int second = User()->GetRootId();
  EXPECT_NE(second, first);

  // A destroy the library refuses keeps the root.
  m_lib.refuseDestroy = true;
  // A refused destroy must not forget the id, or the sub-layout would stay alive with no way to
  // unload it. The later Unload succeeds on the same root.
  EXPECT_EQ(User()->Unload(), 0);
  EXPECT_EQ(User()->GetRootId(), second);
  EXPECT_EQ(User()->IsLoaded(), 1);
  m_lib.refuseDestroy = false;
  EXPECT_EQ(User()->Unload(), 1);
  EXPECT_EQ(User()->GetRootId(), 0);
  EXPECT_EQ(User()->IsLoaded(), 0);
  EXPECT_EQ(Control(second), nullptr);
  EXPECT_EQ(User()->Unload(), 0);
}

TEST_F(UserObjectTest, AMissingLayoutIsLoggedAndFiresNothing) {
  ASSERT_NE(MakeUser({{L"Content", kMissingPath}}), 0);
  EXPECT_EQ(User()->GetRootId(), 0);
  EXPECT_EQ(User()->IsLoaded(), 0);
  EXPECT_TRUE(RestoreEvents().empty());
  // The whole text is compared, so the control's wording and the path appended to it are both
  // fixed by this test.
  EXPECT_EQ(LogLines(), (std::vector<std::pair<std::wstring, int>>{
                               {std::wstring(L"userobject : restore layerout error : ") + kMissingPath, 0}}));
  EXPECT_EQ(User()->Load(), 0);
  // Failures are not remembered: Load tries again and logs a second line for the same path.
  EXPECT_EQ(Logger().GetLineCount(), 2u);

  // A failed reload: the sub-layout loaded before is destroyed, and nothing is loaded now.
  SetContent(kPanelPath);
  const int root = User()->GetRootId();
  ASSERT_NE(root, 0);
  SetContent(kMissingPath);
  EXPECT_EQ(Control(root), nullptr);
  EXPECT_EQ(User()->GetRootId(), 0);
  EXPECT_EQ(User()->IsLoaded(), 0);
  // Of four attempts, at creation, by Load, with the panel path and with the missing path again,
  // just the third succeeded and fired the event.
  EXPECT_EQ(RestoreEvents().size(), 1u);
}

TEST_F(UserObjectTest, ContentTooLongEmptyOrWithoutLibraryRestoresNothingSilently) {
  // AutoLoad is off because the double would restore even a path of 1,023 letters, and the restore
  // list has to stay empty.
  ASSERT_NE(MakeUser({{L"Content", kPanelPath}, {L"AutoLoad", L"false"}}), 0);
  // A Content of 1,024 characters is dropped whole, not cut short, so the earlier path stays. One
  // of 1,023 is the longest taken.
  SetContent(std::wstring(1024, L'x'));
  EXPECT_EQ(std::wstring(User()->GetContent()), kPanelPath) << "1,024 characters are not read";
  const std::wstring longest(1023, L'y');
  SetContent(longest);
  EXPECT_EQ(std::wstring(User()->GetContent()), longest);
  SetContent(L"");
  EXPECT_EQ(std::wstring(User()->GetContent()), L"");
  EXPECT_EQ(User()->Load(), 0);
  EXPECT_TRUE(m_lib.restores.empty());

  // A user object the library's services never reached.
  CPropertySetHolder set;
  // This set holds a type id and a Content but no library. Load, and ShowContent which would load
  // first, must return 0 without logging.
  set->SetDWord(kServiceKeyTypeId, kUserObjectCtrlId);
  set->SetString(kPropContent, kPanelPath);
  const int orphan = CreateChildFromSet(set.Get(), L"Orphan", m_host, nullptr, nullptr);
  ASSERT_NE(orphan, 0);
  auto* user = dynamic_cast<CTUserObjectCtrl*>(Control(orphan));
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->Load(), 0);
  EXPECT_EQ(user->ShowContent(1), 0);
  EXPECT_TRUE(m_lib.restores.empty());
  EXPECT_EQ(Logger().GetLineCount(), 0u);
}

TEST_F(UserObjectTest, ALayoutThatContainsItselfStopsAtTheNestingLimit) {
  // Every restore holds a user object that loads the same layout again.
  m_lib.restore = [this](int parentId, const wchar_t* path) {
    const int sub = RestoreSub(parentId, path);
    // Made with CreateControl rather than MakeUser, which would overwrite m_user; the checks below
    // need it to remain the outermost object.
    const int nested = CreateControl(kUserObjectCtrlId, L"Nested", Control(sub), {{L"Content", kPanelPath}});
    // This dispatch calls the restore function again before the present call returns, so the
    // levels nest on the stack and the deepest object meets the limit first.
    if (nested != 0) SendCreate(nested);
    return sub;
  };
  ASSERT_NE(MakeUser({{L"Content", kPanelPath}}), 0);
  // The object past the limit is refused before the library is called. With a limit of 3, for
  // example, there would be three restores and a fourth object writing the single log line.
  EXPECT_EQ(m_lib.restores.size(), static_cast<std::size_t>(kUserObjectNestingLimit));
  EXPECT_EQ(LogLines(), (std::vector<std::pair<std::wstring, int>>{
                            {std::wstring(L"userobject : restore layerout error : ") + kPanelPath, 0}}));
  EXPECT_EQ(User()->IsLoaded(), 1) << "the levels above the limit are restored";
}

TEST_F(UserObjectTest, DrawFillsTheObjectsRectangleAtThePointGiven) {
  ASSERT_NE(MakeUser({{L"AutoLoad", L"false"}}), 0);
  RecordingCanvas canvas(1);
  Control(m_user)->Draw(&canvas, 5, 7);
  Control(m_user)->Draw(nullptr, 5, 7);
  // The 60 x 30 object drawn at (5, 7) gives right 5 + 60 = 65 and bottom 7 + 30 = 37; its own
  // offset of (20, 10) is not added. The null canvas adds no entry.
  EXPECT_EQ(canvas.Calls(), (std::vector<std::string>{"FillRect(5,7,65,37,0xc0c0ff,255)"}));
}

}  // namespace
}  // namespace OrvicTest
