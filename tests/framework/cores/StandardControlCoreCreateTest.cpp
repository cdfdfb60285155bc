// Creation in the z-order bands, the visibility a new control gets, and Show's events.
#include "StandardControlCoreTestRig.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

class StandardCoreCreate : public StandardCoreFixture {
 protected:
  IControl* MakeChild(const wchar_t* name, IControl* parent, std::initializer_list<std::pair<std::uint32_t, int>> props) {
    CPropertySetHolder set;
    SetInts(set.Get(), props);
    return Make(name, parent, MakeRect(0, 0, 10, 10), set.Get());
  }
  // The event keys the control manager saw for the control, in order.
  std::vector<int> EventKeys(int id) const {
    std::vector<int> keys;
    for (const auto& call : m_manager.eventCalls)
      if (call.id == id) keys.push_back(call.eventKey);
    return keys;
  }
};

TEST_F(StandardCoreCreate, NormalControlGoesBelowAlwaysOnTopSibling) {
  IControl* root = Make(L"root", nullptr, MakeRect(0, 0, 100, 100));
  IControl* onTop = MakeChild(L"top", root, {{kPropAlwaysOnTop, 1}});
  IControl* plain = MakeChild(L"plain", root, {});
  EXPECT_EQ(m_tree.Children(root->GetControlID()),
            (std::vector<int>{onTop->GetControlID(), plain->GetControlID()}));
}

TEST_F(StandardCoreCreate, CursorPeakLayerGoesFirst) {
  IControl* root = Make(L"root", nullptr, MakeRect(0, 0, 100, 100));
  IControl* onTop = MakeChild(L"top", root, {{kPropAlwaysOnTop, 1}});
  IControl* peak = MakeChild(L"peak", root, {{kPropCursorPeakLayer, 1}});
  IControl* onTop2 = MakeChild(L"top2", root, {{kPropAlwaysOnTop, 1}});
  // A new always-on-top control goes above the other top ones but below the peak layer.
  EXPECT_EQ(m_tree.Children(root->GetControlID()),
            (std::vector<int>{peak->GetControlID(), onTop2->GetControlID(), onTop->GetControlID()}));
}

TEST_F(StandardCoreCreate, AlwaysOnBottomJoinsTopOfBottomBand) {
  IControl* root = Make(L"root", nullptr, MakeRect(0, 0, 100, 100));
  IControl* plain = MakeChild(L"plain", root, {});
  IControl* bottom1 = MakeChild(L"b1", root, {{kPropAlwaysOnBottom, 1}});
  IControl* bottom2 = MakeChild(L"b2", root, {{kPropAlwaysOnBottom, 1}});
  // The band lay at the bottom below "plain": the new one is its new top.
  EXPECT_EQ(m_tree.Children(root->GetControlID()),
            (std::vector<int>{plain->GetControlID(), bottom2->GetControlID(), bottom1->GetControlID()}));
}

TEST_F(StandardCoreCreate, AlwaysOnBottomGoesToVeryBottomWhenAllChildrenAreInTheBand) {
  IControl* root = Make(L"root", nullptr, MakeRect(0, 0, 100, 100));
  IControl* bottom1 = MakeChild(L"b1", root, {{kPropAlwaysOnBottom, 1}});
  IControl* bottom2 = MakeChild(L"b2", root, {{kPropAlwaysOnBottom, 1}});
  EXPECT_EQ(m_tree.Children(root->GetControlID()),
            (std::vector<int>{bottom1->GetControlID(), bottom2->GetControlID()}));
}

TEST_F(StandardCoreCreate, VisibleZeroKeepsTheControlHiddenWithoutItShown) {
  IControl* hidden = MakeChild(L"hidden", nullptr, {{kPropVisible, 0}});
  IControl* shown = MakeChild(L"shown", nullptr, {});
  EXPECT_EQ(hidden->IsVisible(), 0);
  EXPECT_EQ(shown->IsVisible(), 1);
}

TEST_F(StandardCoreCreate, CreateWithoutServicesFails) {
  auto* control = static_cast<CStdControl*>(ProductModuleEntries::Get().createComponent(kTestStandardControlId, 0));
  ASSERT_NE(control, nullptr);
  m_controls.push_back(control);
  // No services: nothing to register with.
  EXPECT_EQ(control->Create(L"orphan", nullptr), 0);
  EXPECT_EQ(control->GetControlID(), 0);
}

TEST_F(StandardCoreCreate, ShowFiresBeforeShowThenShowAndHideFiresHide) {
  IControl* control = MakeChild(L"c", nullptr, {{kPropVisible, 0}});
  const int id = control->GetControlID();
  m_manager.eventCalls.clear();
  m_audio.calls.clear();
  control->Show(1);
  EXPECT_EQ(EventKeys(id), (std::vector<int>{0x30003B, 0x300012}));
  EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"PlaySound(" + std::to_string(id) + ",5)",
                                                     "PlaySound(" + std::to_string(id) + ",6)"}));
  m_manager.eventCalls.clear();
  m_audio.calls.clear();
  m_manager.forgottenControls.clear();
  control->Show(0);
  EXPECT_EQ(EventKeys(id), (std::vector<int>{0x300013}));
  EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"PlaySound(" + std::to_string(id) + ",7)"}));
  EXPECT_EQ(m_manager.forgottenControls, (std::vector<int>{id}));
}

TEST_F(StandardCoreCreate, ShowUnderHiddenParentChangesOwnFlagOnly) {
  IControl* parent = MakeChild(L"p", nullptr, {{kPropVisible, 0}});
  IControl* child = MakeChild(L"c", parent, {{kPropVisible, 0}});
  m_manager.eventCalls.clear();
  child->Show(1);
  EXPECT_EQ(m_tree.GetNodeOwnVisible(child->GetControlID()), 1);
  EXPECT_TRUE(m_manager.eventCalls.empty());
  parent->Show(1);
  // The child's effective visibility changes with the parent's, but only the parent fires.
  EXPECT_TRUE(EventKeys(child->GetControlID()).empty());
}

}  // namespace
}  // namespace OrvicTest
