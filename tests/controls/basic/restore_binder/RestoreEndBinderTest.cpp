// The restore-end binder: registered once with the library (or on the control's creation
// message), it binds on the first restore-end
// notice (or only on its own layout's), takes itself out, and is always gone after Remove.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/basic/restore_binder/RestoreEndBinder.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/ControlMessage.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/NullControl.h"
#include "support/RecordingUILib.h"
#include "support/TestServices.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// A control whose top-level id is what the test says.
class BinderOwnerControl final : public TNullControl<IControl> {
 public:
  BinderOwnerControl() : TNullControl<IControl>(0x7E0069) {}
  int GetTopLevelId() override { return topLevelId; }
  int topLevelId = 1;
};

// Gives each test a fresh recording library, an owner with a settable top-level id, and a counter
// that the binding steps raise.
class RestoreEndBinderTest : public ::testing::Test {
 protected:
  // The notices are property sets of the module's memory.
  void SetUp() override { EnsureSharedServices(); }
  // Builds a notice with an event key and a root and delivers it by one of two routes. An id of -1
  // goes through the library's own dispatch; another id is passed straight to the hooks registered
  // under -1, because the dispatch call takes no control id.
  void Notify(int controlId, std::uint32_t eventKey, int root) {
    CPropertySetHolder set;
    set->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(eventKey));
    set->SetInt(Orvic::kSetKeyRestoredRoot, root);
    if (controlId == -1) {
      m_library.DispatchLibraryEvent(set.Get());
    } else {
      for (IControlEventSink* hook : m_library.HooksFor(-1)) hook->OnEvent(controlId, set.Get());
    }
  }

  RecordingUILib m_library;
  BinderOwnerControl m_owner;
  int m_binds = 0;
};

// The three notices before the binding one each differ from it in a single respect: the root, the
// event key or the control id. A filter that ignored one of them would bind too early and show in
// m_binds.
TEST_F(RestoreEndBinderTest, OwnLayoutBindsOnlyForItsRootAndThenLeaves) {
  m_owner.topLevelId = 7;
  Orvic::RestoreEndBinder binder(&m_owner, Orvic::RestoreEndBinder::Roots::OwnLayout, [&] { ++m_binds; });
  // A null library is refused with 0 and does not spoil the later registration.
  EXPECT_EQ(binder.Register(nullptr), 0);
  ASSERT_EQ(binder.Register(&m_library), 1);
  EXPECT_EQ(binder.Register(&m_library), 1);  // once only
  EXPECT_EQ(m_library.HooksFor(-1).size(), 1u);
  Notify(-1, Orvic::kEventKeyRestoreEnd, 8);         // another layout
  Notify(-1, Orvic::kEventKeySignaled, 7);           // another event
  Notify(3, Orvic::kEventKeyRestoreEnd, 7);          // not a library notice
  EXPECT_EQ(m_binds, 0);
  EXPECT_EQ(binder.IsRegistered(), 1);
  Notify(-1, Orvic::kEventKeyRestoreEnd, 7);
  EXPECT_EQ(m_binds, 1);
  EXPECT_EQ(binder.IsRegistered(), 0);
  EXPECT_TRUE(m_library.HooksFor(-1).empty());
  Notify(-1, Orvic::kEventKeyRestoreEnd, 7);
  EXPECT_EQ(m_binds, 1);
  // Exactly one add and one remove: the second Register answered 1 without adding a hook, and
  // binding removed the hook once.
  EXPECT_EQ(m_library.HookChanges(), (std::vector<std::string>{"AddHook(-1)", "RemoveHook(-1)"}));
}

// A binder given an other step hands it every library event it does not bind on while it
// waits, and nothing once it has bound.
TEST_F(RestoreEndBinderTest, TheOtherStepHearsTheLibraryEventsThatDoNotBind) {
  m_owner.topLevelId = 7;
  std::vector<std::pair<int, int>> heard;  // (control id, event key)
  Orvic::RestoreEndBinder binder(&m_owner, Orvic::RestoreEndBinder::Roots::OwnLayout, [&] { ++m_binds; },
                                 [&](int controlId, IPropertySet* set) {
                                   heard.emplace_back(controlId, set->GetInt(Orvic::kSetKeyEventKey, 0));
                                 });
  // The binder exists but has no hook yet, so this event must not reach the other step.
  Notify(-1, Orvic::kEventKeyShow, 0);
  EXPECT_TRUE(heard.empty()) << "not registered yet";
  ASSERT_EQ(binder.Register(&m_library), 1);
  Notify(-1, Orvic::kEventKeyShow, 0);
  Notify(-1, Orvic::kEventKeyRestoreEnd, 8);  // another layout
  Notify(3, Orvic::kEventKeyHide, 0);         // not a library notice
  Notify(-1, Orvic::kEventKeyRestoreEnd, 7);
  EXPECT_EQ(m_binds, 1);
  Notify(-1, Orvic::kEventKeyHide, 0);
  // Of the six notices two remain: the Show sent after registration and the restore-end of root 8.
  // The early Show, the one with control id 3, the binding notice itself and the Hide after it are
  // absent.
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{-1, static_cast<int>(Orvic::kEventKeyShow)},
                                                      {-1, static_cast<int>(Orvic::kEventKeyRestoreEnd)}}));
}

TEST_F(RestoreEndBinderTest, OnlyTheCreationMessageRegisters) {
  Orvic::RestoreEndBinder binder(&m_owner, Orvic::RestoreEndBinder::Roots::OwnLayout, [&] { ++m_binds; });
  // A null set is ignored even though the library is valid; the creation message with a null
  // library, further down, is the opposite case.
  binder.RegisterOnCreate(nullptr, &m_library);
  for (UINT message : {plat::WM_SIZE, plat::WM_DESTROY, plat::WM_LBUTTONDOWN}) {
    CPropertySetHolder set;
    ControlMessage::Write(set.Get(), message, 0, 0, 0);
    binder.RegisterOnCreate(set.Get(), &m_library);
  }
  EXPECT_EQ(binder.IsRegistered(), 0);
  CPropertySetHolder create;
  ControlMessage::Write(create.Get(), plat::WM_CREATE, 0, 0, 0);
  binder.RegisterOnCreate(create.Get(), nullptr);
  EXPECT_EQ(binder.IsRegistered(), 0);
  binder.RegisterOnCreate(create.Get(), &m_library);
  // The same creation message a second time leaves one hook, as the size check below shows.
  binder.RegisterOnCreate(create.Get(), &m_library);  // once only
  EXPECT_EQ(binder.IsRegistered(), 1);
  EXPECT_EQ(m_library.HooksFor(-1).size(), 1u);
}

TEST_F(RestoreEndBinderTest, AnyRootBindsOnTheFirstNotice) {
  // With Roots::Any the binder works without an owner, so a null owner is allowed here and root 99
  // needs no match.
  Orvic::RestoreEndBinder binder(nullptr, Orvic::RestoreEndBinder::Roots::Any, [&] { ++m_binds; });
  ASSERT_EQ(binder.Register(&m_library), 1);
  Notify(-1, Orvic::kEventKeyRestoreEnd, 99);
  EXPECT_EQ(m_binds, 1);
  EXPECT_EQ(binder.IsRegistered(), 0);
}

TEST_F(RestoreEndBinderTest, RemoveAndDestructionTakeTheHookOut) {
  {
    // The inner scope lets the destructor run before the last checks. A second Remove does nothing
    // harmful, and Register works again after it, so the binder leaves the scope with its hook in
    // place and destruction alone has to take it out.
    Orvic::RestoreEndBinder binder(&m_owner, Orvic::RestoreEndBinder::Roots::OwnLayout, [&] { ++m_binds; });
    binder.Register(&m_library);
    binder.Remove();
    EXPECT_TRUE(m_library.HooksFor(-1).empty());
    binder.Remove();
    binder.Register(&m_library);
  }
  EXPECT_TRUE(m_library.HooksFor(-1).empty());
  EXPECT_EQ(m_binds, 0);
}

TEST_F(RestoreEndBinderTest, ABindingStepThatEndsTheBinderIsSafe) {
  std::unique_ptr<Orvic::RestoreEndBinder> binder;
  // The step destroys the binder while the notice that called it is still being handled. After
  // calling the step, the binder must therefore not touch its members, and its hook has to be out
  // by then. The pointer is declared first so that the lambda can refer to it.
  binder = std::make_unique<Orvic::RestoreEndBinder>(nullptr, Orvic::RestoreEndBinder::Roots::Any, [&] {
    ++m_binds;
    binder.reset();
  });
  ASSERT_EQ(binder->Register(&m_library), 1);
  Notify(-1, Orvic::kEventKeyRestoreEnd, 1);
  EXPECT_EQ(m_binds, 1);
  EXPECT_EQ(binder, nullptr);
  EXPECT_TRUE(m_library.HooksFor(-1).empty());
}

}  // namespace
}  // namespace OrvicTest
