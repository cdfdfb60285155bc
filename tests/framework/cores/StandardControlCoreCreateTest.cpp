// Creation in the z-order bands, the visibility a new control gets, and Show's events.
#include <map>
#include <string>
#include <vector>

#include "StandardControlCoreTestRig.h"

namespace OrvicTest {
namespace {

using namespace Orvic;

// Helpers for tests that differ mainly in the integer properties given at creation and in the
// events that follow.
class StandardCoreCreate : public StandardCoreFixture {
 protected:
  // Makes a 10 x 10 control whose properties are already in the set when it is created, so they
  // can affect its place among the siblings and its first visibility. A null parent gives a
  // control without one.
  IControl* MakeChild(const wchar_t* name, IControl* parent, std::initializer_list<std::pair<std::uint32_t, int>> props) {
    CPropertySetHolder set;
    SetInts(set.Get(), props);
    return Make(name, parent, MakeRect(0, 0, 10, 10), set.Get());
  }
  // The event keys the control manager saw for the control, in order.
  std::vector<int> EventKeys(int id) const {
    std::vector<int> keys;
    // The manager records the events of all controls in one list; filtering by id keeps a parent's
    // events out of a child's result.
    for (const auto& call : m_manager.eventCalls)
      if (call.id == id) keys.push_back(call.eventKey);
    return keys;
  }
};

// Where a new child goes among its siblings (first is topmost): the cursor's peak layer first,
// then the always-on-top band, the plain controls, and the always-on-bottom band last.
TEST_F(StandardCoreCreate, ANewChildTakesItsPlaceInItsBand) {
  enum class Band { Plain, OnTop, Peak, OnBottom };
  struct Child {
    const wchar_t* name;
    Band band;
  };
  // One row: the children to make and the order expected afterwards, topmost first.
  struct Case {
    const char* rule;
    std::vector<Child> made;  // in the order of creation
    std::vector<const wchar_t*> order;
  };
  // The second row traced: top stands alone, peak goes in front of it, then top2 goes in between,
  // giving {peak, top2, top}. The last two rows differ in where b2 lands: above b1 when a plain
  // sibling marks the edge of the band, below b1 when there is none.
  const Case cases[] = {
      {"a plain control goes below an always-on-top sibling",
       {{L"top", Band::OnTop}, {L"plain", Band::Plain}},
       {L"top", L"plain"}},
      {"the peak layer goes first; a new always-on-top one goes above the other top ones but below the peak",
       {{L"top", Band::OnTop}, {L"peak", Band::Peak}, {L"top2", Band::OnTop}},
       {L"peak", L"top2", L"top"}},
      {"always-on-bottom joins the top of the bottom band",
       {{L"plain", Band::Plain}, {L"b1", Band::OnBottom}, {L"b2", Band::OnBottom}},
       {L"plain", L"b2", L"b1"}},
      {"always-on-bottom goes to the very bottom when every child is in the band",
       {{L"b1", Band::OnBottom}, {L"b2", Band::OnBottom}},
       {L"b1", L"b2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // A new root for each row keeps the children of earlier rows out of the list compared at the
    // end.
    IControl* root = Make(L"root", nullptr, MakeRect(0, 0, 100, 100));
    // Ids are handed out at creation, so the table speaks in names and this map turns them into
    // ids.
    std::map<std::wstring, int> ids;
    for (const Child& child : c.made) {
      IControl* made = nullptr;
      switch (child.band) {
        case Band::Plain: made = MakeChild(child.name, root, {}); break;
        case Band::OnTop: made = MakeChild(child.name, root, {{kPropAlwaysOnTop, 1}}); break;
        case Band::Peak: made = MakeChild(child.name, root, {{kPropCursorPeakLayer, 1}}); break;
        case Band::OnBottom: made = MakeChild(child.name, root, {{kPropAlwaysOnBottom, 1}}); break;
      }
      // An ASSERT leaves the whole test, so the remaining rows do not run after a failed creation.
      ASSERT_NE(made, nullptr);
      ids[child.name] = made->GetControlID();
    }
    std::vector<int> expected;
    // at() throws for a name that was not created, so a misspelt row fails instead of comparing
    // against an id of 0.
    for (const wchar_t* name : c.order) expected.push_back(ids.at(name));
    EXPECT_EQ(m_tree.Children(root->GetControlID()), expected);
  }
}

TEST_F(StandardCoreCreate, VisibleZeroKeepsTheControlHiddenWithoutItShown) {
  // Neither control has a parent, so IsVisible shows the effect of the property itself and not
  // that of a hidden ancestor. Without the property a control starts visible.
  IControl* hidden = MakeChild(L"hidden", nullptr, {{kPropVisible, 0}});
  IControl* shown = MakeChild(L"shown", nullptr, {});
  EXPECT_EQ(hidden->IsVisible(), 0);
  EXPECT_EQ(shown->IsVisible(), 1);
}

TEST_F(StandardCoreCreate, CreateWithoutServicesFails) {
  // Taken straight from the component factory instead of through Make, so that no services are
  // given to it.
  auto* control = static_cast<CStdControl*>(ProductModuleEntries::Get().createComponent(kTestStandardControlId, 0));
  ASSERT_NE(control, nullptr);
  // Entered by hand, since this control did not come from Make.
  m_controls.push_back(control);
  // No services: nothing to register with.
  EXPECT_EQ(control->Create(L"orphan", nullptr), 0);
  // A failed Create leaves the control without an id.
  EXPECT_EQ(control->GetControlID(), 0);
}

TEST_F(StandardCoreCreate, ShowFiresBeforeShowThenShowAndHideFiresHide) {
  IControl* control = MakeChild(L"c", nullptr, {{kPropVisible, 0}});
  const int id = control->GetControlID();
  // Creating a control with Visible = 0 already plays its hide sound, so the records are emptied
  // before Show is tried.
  m_manager.eventCalls.clear();
  m_audio.calls.clear();
  control->Show(1);
  // Showing fires two events in this order, each with its own sound (5, then 6); hiding fires one,
  // with sound 7.
  EXPECT_EQ(EventKeys(id), (std::vector<int>{0x30003B, 0x300012}));
  EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"PlaySound(" + std::to_string(id) + ",5)",
                                                     "PlaySound(" + std::to_string(id) + ",6)"}));
  m_manager.eventCalls.clear();
  m_audio.calls.clear();
  m_manager.forgottenControls.clear();
  control->Show(0);
  EXPECT_EQ(EventKeys(id), (std::vector<int>{0x300013}));
  EXPECT_EQ(m_audio.calls, (std::vector<std::string>{"PlaySound(" + std::to_string(id) + ",7)"}));
  // Hiding also makes the manager forget the control, once.
  EXPECT_EQ(m_manager.forgottenControls, (std::vector<int>{id}));
}

TEST_F(StandardCoreCreate, ShowUnderHiddenParentChangesOwnFlagOnly) {
  IControl* parent = MakeChild(L"p", nullptr, {{kPropVisible, 0}});
  IControl* child = MakeChild(L"c", parent, {{kPropVisible, 0}});
  m_manager.eventCalls.clear();
  child->Show(1);
  // The own flag is stored although the control stays out of sight under its hidden parent. Events
  // follow the effective visibility, which has not changed, so none is fired for any control.
  EXPECT_EQ(m_tree.GetNodeOwnVisible(child->GetControlID()), 1);
  EXPECT_TRUE(m_manager.eventCalls.empty());
  parent->Show(1);
  // The child's effective visibility changes with the parent's, but only the parent fires.
  EXPECT_TRUE(EventKeys(child->GetControlID()).empty());
}

}  // namespace
}  // namespace OrvicTest
