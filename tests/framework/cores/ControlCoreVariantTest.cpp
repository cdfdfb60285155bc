// The variant core: creation among the parent's children with the parent's drawing, the event
// observer, hit transparency, show without events, moves of the subtree and the rect texts.
#include <algorithm>
#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ControlCoreBaseTestRig.h"
#include "ScriptNameLengthCases.h"
#include "framework/properties/CommonPropertyKeys.h"
#include "framework/cores/ControlCoreVariant.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// What the tests watch of a variant core; the drawing answers stay the variant's unless a test
// asks a core to stay on top.
class CVariantTestCore : public ControlCoreVariant {
 public:
  // Answered per control, so one test can mix siblings that stay on top with siblings that do not.
  BOOL IsAlwaysOnTop() override { return alwaysOnTop; }
  // Records the rectangle in place of placing anything. A null origin leaves no entry, so the size
  // of placed is the number of calls that came with a rectangle.
  void PlaceElements(const RECT* origin) override {
    if (origin != nullptr) placed.push_back(*origin);
  }
  void SetParent(IControl* parent) override {
    // The id is noted before the call goes on to the base, so when a move passes through several
    // cores, the list shows them in the order they were entered.
    if (parentCalls != nullptr) parentCalls->push_back(GetControlID());
    ControlCoreVariant::SetParent(parent);
  }
  void OnControlEvent(int controlId, IPropertySet*) override { observed.push_back(controlId); }

  BOOL alwaysOnTop = 0;
  std::vector<RECT> placed;
  std::vector<int> observed;
  // Borrowed, and null while nobody watches. Several cores can share one vector, which is what
  // makes the order of calls between them visible; it must outlive the calls it records.
  std::vector<int>* parentCalls = nullptr;
};

// The same id has to be used for registering the creator, for createComponent and for the type id
// property, because the cast in MakeVariant relies on it to name a CVariantControl.
constexpr std::uint32_t kVariantTestId = 0x7E001201;
using CVariantControl = TControlImpl<IControl, kVariantTestId, CVariantTestCore>;

class ControlCoreVariantTest : public ControlCoreFixture {
 protected:
  void SetUp() override {
    ControlCoreFixture::SetUp();
    // SetUp runs for each test, but the static initializer runs once per process, so the creator
    // is registered a single time.
    static const bool registered = [] {
      ComponentRegistry::RegisterComponentCreator(kVariantTestId, &Orvic::CreatePlainComponent<CVariantControl>);
      return true;
    }();
    (void)registered;
    m_root = Make(L"root", nullptr, Rect(0, 0, 400, 300));
  }

  void TearDown() override {
    // Released last made first: a parent has to exist before its child is made, so children go
    // before their parents. This comes before the base TearDown because the controls were given
    // the addresses of the fixture's services.
    for (auto it = m_variants.rbegin(); it != m_variants.rend(); ++it) (*it)->Release(0);
    m_variants.clear();
    ControlCoreFixture::TearDown();
  }

  // A variant control with the library's services and, when given, extra properties.
  CVariantControl* MakeVariant(const wchar_t* name, IControl* parent, RECT rect, IPropertySet* extra = nullptr,
                               bool create = true, BOOL onTop = 0) {
    auto* control = static_cast<CVariantControl*>(ProductModuleEntries::Get().createComponent(kVariantTestId, 0));
    // A plain EXPECT with a return by hand, since the ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return nullptr;
    // Listed before any further step, so TearDown releases the control even when Create fails.
    m_variants.push_back(control);
    control->alwaysOnTop = onTop;
    CPropertySetHolder services;
    services->SetDWord(Orvic::kServiceKeyTypeId, kVariantTestId);
    // Services travel as plain addresses in integer properties; the set does not own them, and the
    // fixture's members must stay alive while the control uses them.
    services->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
    services->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(&m_tree));
    services->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
    services->SetDWord(Orvic::kServiceKeyPercentLayout, reinterpret_cast<DWORD_PTR>(&m_percent));
    services->SetDWord(Orvic::kServiceKeyAnchorLayout, reinterpret_cast<DWORD_PTR>(&m_anchor));
    // Merged before SetProperty, so services and extra values reach the control in one call, ahead
    // of Create.
    if (extra != nullptr) extra->CopyAllTo(services.Get(), 0);
    control->SetProperty(services.Get());
    // The rectangle is given before Create and not through SetRect, so the tests that count
    // placements start from an empty list.
    control->SetInitialRect(rect);
    // With create false the control has its services but no id yet, for a test that calls Create
    // itself.
    if (create) {
      EXPECT_EQ(control->Create(name, parent), 1);
    }
    return control;
  }

  CTestControl* m_root = nullptr;
  std::vector<CVariantControl*> m_variants;
};

TEST_F(ControlCoreVariantTest, CreateWithoutParentAnswersFalseAndStaysUnregistered) {
  // The services are all handed over here, which leaves the null parent as the reason for Create
  // to answer 0.
  CVariantControl* variant = MakeVariant(L"v", nullptr, Rect(0, 0, 10, 10), nullptr, false);
  EXPECT_EQ(variant->Create(L"v", nullptr), 0);
  EXPECT_EQ(variant->GetControlID(), 0);
  EXPECT_EQ(variant->GetMessageSink(), nullptr);
}

TEST_F(ControlCoreVariantTest, WithoutServicesCreateAnswersFalseAndOperationsDoNothing) {
  // Made without MakeVariant, because that would hand over the services. Each operation below has
  // to return without reaching one.
  auto* bare = static_cast<CVariantControl*>(ProductModuleEntries::Get().createComponent(kVariantTestId, 0));
  ASSERT_NE(bare, nullptr);
  m_variants.push_back(bare);
  EXPECT_EQ(bare->Create(L"v", m_root), 0);
  const RECT rc = Rect(1, 2, 3, 4);
  bare->SetRect(&rc);
  bare->Show(0);
  bare->SetParent(m_root);
  bare->BringToTop();
  EXPECT_EQ(bare->GetControlID(), 0);
  EXPECT_TRUE(bare->placed.empty());
}

// A variant's node goes before the parent's first child whose core is not on top; first under
// an empty parent, last when every child stays on top.
TEST_F(ControlCoreVariantTest, TheNodeGoesBeforeTheFirstChildThatIsNotOnTop) {
  enum class Sibling { OnTopVariant, Plain };
  struct Case {
    const char* rule;
    std::vector<std::pair<const wchar_t*, Sibling>> before;  // made before the variant, in order
    std::vector<const wchar_t*> order;                        // "v" is the variant
  };
  const Case cases[] = {
      {"before the first child that is not on top",
       {{L"top", Sibling::OnTopVariant}, {L"plain", Sibling::Plain}},
       {L"top", L"v", L"plain"}},
      {"appended when no child qualifies", {{L"top", Sibling::OnTopVariant}}, {L"top", L"v"}},
      {"the first child of an empty parent", {}, {L"v"}},
  };
  // Each case gets a parent of its own, so children left by an earlier case do not count as
  // siblings.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    CTestControl* parent = Make(L"parent", m_root, Rect(0, 0, 100, 100));
    std::map<std::wstring, int> ids;
    for (const auto& [name, kind] : c.before) {
      // The two arms have different pointer types; casting one to IControl gives the conditional a
      // common type.
      IControl* made = kind == Sibling::Plain ? static_cast<IControl*>(Make(name, parent, Rect(0, 0, 5, 5)))
                                              : MakeVariant(name, parent, Rect(0, 0, 5, 5), nullptr, true, 1);
      ASSERT_NE(made, nullptr);
      ids[name] = made->GetControlID();
    }
    // Made last in each case, so its place comes from the rule and not from the order of creation.
    // With top and plain already there, it lands between them: top, v, plain.
    CVariantControl* variant = MakeVariant(L"v", parent, Rect(1, 2, 30, 40));
    ASSERT_NE(variant, nullptr);
    ids[L"v"] = variant->GetControlID();
    std::vector<int> expected;
    // Names become ids here because the tree knows nodes by id; at() throws on a name the case did
    // not make.
    for (const wchar_t* name : c.order) expected.push_back(ids.at(name));
    EXPECT_EQ(m_tree.Children(parent->GetControlID()), expected);
  }
}

TEST_F(ControlCoreVariantTest, TakesTheParentCoresSceneHostAndSink) {
  CVariantControl* variant = MakeVariant(L"v", m_root, Rect(0, 0, 5, 5));
  EXPECT_EQ(variant->GetScene(), m_root->GetScene());
  EXPECT_EQ(variant->GetElementHost(), m_root->GetElementHost());
  EXPECT_EQ(variant->GetMessageSink(), static_cast<IMessageSink*>(&m_sink));
}

TEST_F(ControlCoreVariantTest, ObserverHearsLibraryEventsUntilDestroy) {
  CVariantControl* variant = MakeVariant(L"v", m_root, Rect(0, 0, 5, 5));
  CTestControl* other = Make(L"other", m_root, Rect(0, 0, 5, 5));
  CPropertySetHolder event;
  event->SetInt(Orvic::kSetKeyEventKey, static_cast<int>(Orvic::kEventKeyShow));
  m_manager.DispatchControlEvent(other->GetControlID(), event.Get());
  EXPECT_EQ(variant->observed, std::vector<int>{other->GetControlID()});
  variant->Destroy();
  // The same event is sent a second time and only Destroy lies between, so a size still at 1 shows
  // that the observer was detached.
  m_manager.DispatchControlEvent(other->GetControlID(), event.Get());
  EXPECT_EQ(variant->observed.size(), 1u);
}

TEST_F(ControlCoreVariantTest, HitTransparentUnlessTransparentIsZero) {
  CVariantControl* defaulted = MakeVariant(L"a", m_root, Rect(0, 0, 5, 5));
  CPropertySetHolder opaque;
  // An explicit 0 must be told apart from a missing property: missing gives a hit transparent
  // node, 0 a solid one.
  opaque->SetInt(Orvic::kPropTransparent, 0);
  CVariantControl* solid = MakeVariant(L"b", m_root, Rect(0, 0, 5, 5), opaque.Get());
  EXPECT_EQ(m_tree.GetNodeHitTransparent(defaulted->GetControlID()), 1);
  EXPECT_EQ(m_tree.GetNodeHitTransparent(solid->GetControlID()), 0);
  EXPECT_EQ(defaulted->IsTransparentAt(2, 2, 0), 1);
}

TEST_F(ControlCoreVariantTest, ValuesGivenBeforeCreateReachTheManagersAfterIt) {
  CPropertySetHolder early;
  early->SetDWord(Orvic::kPropCustomID, 42);
  early->SetString(Orvic::kPropAnchorBind, L"bind");
  early->SetInt(Orvic::kPropLayoutMode, 3);
  early->SetInt(Orvic::kPropVisible, 0);
  CVariantControl* variant = MakeVariant(L"v", m_root, Rect(0, 0, 5, 5), early.Get());
  const int id = variant->GetControlID();
  EXPECT_EQ(variant->GetCustomID(), 42);
  EXPECT_EQ(m_percent.GetLayoutMode(id), 3);
  const std::string bind = "SetAnchorBind(" + std::to_string(id) + ")";
  // Counted and not just looked for: the binding held back until Create has to be passed on
  // exactly once.
  EXPECT_EQ(std::count(m_anchor.Calls().begin(), m_anchor.Calls().end(), bind), 1);
  EXPECT_EQ(m_tree.GetNodeOwnVisible(id), 0);
  // The caller's set is copied, never consumed.
  CPropertySetHolder later;
  // After Create the value goes straight to the node, with no second Create needed.
  later->SetInt(Orvic::kPropVisible, 1);
  variant->SetProperty(later.Get());
  EXPECT_EQ(m_tree.GetNodeOwnVisible(id), 1);
  EXPECT_EQ(later->HasInt(Orvic::kPropVisible), 1);
}

TEST_F(ControlCoreVariantTest, ShowFiresNoEventsButTellsTheLayoutManagers) {
  CVariantControl* variant = MakeVariant(L"v", m_root, Rect(0, 0, 5, 5));
  const int id = variant->GetControlID();
  m_manager.eventCalls.clear();
  m_anchor.ClearCalls();
  variant->Show(0);
  // A repeat that changes nothing. Three calls hold two real changes, 1 to 0 and 0 to 1, hence the
  // counts of 2 below.
  variant->Show(0);
  variant->Show(1);
  EXPECT_TRUE(m_manager.eventCalls.empty());
  EXPECT_TRUE(Script().GetCalls().empty());
  const std::string anchorNotice = "ApplyControlAnchors(" + std::to_string(id) + ")";
  const std::string percentNotice = "OnChildChanged(" + std::to_string(id) + ")";
  EXPECT_EQ(std::count(m_anchor.Calls().begin(), m_anchor.Calls().end(), anchorNotice), 2);
  // These notices were not cleared beforehand, so the count also shows that creation sent none for
  // this id.
  EXPECT_EQ(std::count(m_percent.Notices().begin(), m_percent.Notices().end(), percentNotice), 2);
}

TEST_F(ControlCoreVariantTest, SetRectReplacesTheElementsOfTheWholeSubtree) {
  CVariantControl* variant = MakeVariant(L"v", m_root, Rect(10, 20, 110, 120));
  CVariantControl* child = MakeVariant(L"c", variant, Rect(5, 5, 25, 25));
  CVariantControl* grandChild = MakeVariant(L"g", child, Rect(1, 1, 3, 3));
  const RECT moved = Rect(30, 40, 130, 140);
  variant->SetRect(&moved);
  ASSERT_EQ(variant->placed.size(), 1u);
  EXPECT_TRUE(SameRect(variant->placed.back(), moved)) << RectText(variant->placed.back());
  ASSERT_EQ(child->placed.size(), 1u);
  // Offsets add up down the tree: the child at 5,5 under the variant at 30,40 lands at 35,45, and
  // the grandchild at 1,1 inside it at 36,46. Sizes stay as they were.
  EXPECT_TRUE(SameRect(child->placed.back(), Rect(35, 45, 55, 65))) << RectText(child->placed.back());
  ASSERT_EQ(grandChild->placed.size(), 1u);
  EXPECT_TRUE(SameRect(grandChild->placed.back(), Rect(36, 46, 38, 48))) << RectText(grandChild->placed.back());
  RECT clip{};
  child->GetClipRect(&clip);
  // The clip is in the child's own coordinates: 25 - 5 gives a 20 by 20 box starting at 0,0,
  // wherever the child was moved.
  EXPECT_TRUE(SameRect(clip, Rect(0, 0, 20, 20))) << RectText(clip);
}

TEST_F(ControlCoreVariantTest, SetRectToTheSameRectangleDoesNothing) {
  CVariantControl* variant = MakeVariant(L"v", m_root, Rect(10, 20, 110, 120));
  m_anchor.ClearCalls();
  // Creation leaves its own entries in these logs, so they are emptied before the call under test.
  m_tree.ClearChanges();
  const RECT same = Rect(10, 20, 110, 120);
  variant->SetRect(&same);
  EXPECT_TRUE(variant->placed.empty());
  EXPECT_TRUE(m_anchor.Calls().empty());
  EXPECT_TRUE(m_tree.Changes().empty());
}

TEST_F(ControlCoreVariantTest, ScreenRectangleIsTakenRelativeToTheParent) {
  CTestControl* panel = Make(L"panel", m_root, Rect(20, 30, 220, 230));
  CVariantControl* variant = MakeVariant(L"v", panel, Rect(0, 0, 10, 10));
  RECT panelScreen{};
  panel->GetRect(&panelScreen, 1);
  // Built from the panel's screen corner, so the corner cancels out: left + 5 becomes 5 and top +
  // 36 becomes 36, wherever the panel sits.
  const RECT onScreen = Rect(panelScreen.left + 5, panelScreen.top + 6, panelScreen.left + 25, panelScreen.top + 36);
  static_cast<ControlCoreVariant*>(variant)->SetRect(&onScreen, 1);
  RECT rc{};
  variant->GetRect(&rc, 0);
  EXPECT_TRUE(SameRect(rc, Rect(5, 6, 25, 36))) << RectText(rc);
}

TEST_F(ControlCoreVariantTest, SetParentPassesTheNewParentToEveryChildLastToFirst) {
  CTestControl* other = Make(L"other", m_root, Rect(0, 0, 50, 50));
  CVariantControl* variant = MakeVariant(L"v", m_root, Rect(0, 0, 40, 40));
  CVariantControl* first = MakeVariant(L"a", variant, Rect(0, 0, 5, 5));
  CVariantControl* second = MakeVariant(L"b", variant, Rect(0, 0, 5, 5));
  std::vector<int> calls;
  // Attached after creation, so the list holds just the calls caused by the move.
  first->parentCalls = &calls;
  second->parentCalls = &calls;
  // The expected order is read from the tree, since it is not the order of creation: b was put
  // before a, which is not on top, so last to first means a, then b.
  const std::vector<int> children = m_tree.Children(variant->GetControlID());
  variant->SetParent(other);
  EXPECT_EQ(m_tree.GetParentNode(variant->GetControlID()), other->GetControlID());
  EXPECT_EQ(calls, (std::vector<int>{children.back(), children.front()}));
  // The children are told of the new parent, yet their nodes stay under the variant.
  EXPECT_EQ(m_tree.GetParentNode(first->GetControlID()), variant->GetControlID());
}

TEST(ControlCoreVariantRectText, ParseLeavesMissingFieldsUnchanged) {
  struct Case {
    const wchar_t* text;
    RECT expected;
  };
  const Case cases[] = {
      {L"1,2,3,4", Rect(1, 2, 3, 4)},
      {L"1,2,3", Rect(1, 2, 3, 99)},
      {L"-5", Rect(-5, 99, 99, 99)},
      {L"", Rect(99, 99, 99, 99)},
      {L"7,x,8", Rect(7, 99, 99, 99)},
  };
  for (const Case& c : cases) {
    // 99 marks a field the parser did not write. In "7,x,8" parsing stops at the x, so the 8 is
    // not stored either.
    RECT rc = Rect(99, 99, 99, 99);
    ControlCoreVariant::ParseRectText(c.text, &rc);
    EXPECT_TRUE(SameRect(rc, c.expected)) << "text \"" << std::string(c.text, c.text + std::wcslen(c.text))
                                           << "\" gave " << RectText(rc);
  }
  RECT untouched = Rect(1, 1, 1, 1);
  ControlCoreVariant::ParseRectText(nullptr, &untouched);
  EXPECT_TRUE(SameRect(untouched, Rect(1, 1, 1, 1)));
}

TEST(ControlCoreVariantRectText, FormatIsBoundedByTheCallersBuffer) {
  wchar_t wide[64] = {};
  ControlCoreVariant::FormatRectText(1, -2, 300, 4, wide, 64);
  EXPECT_STREQ(wide, L"1,-2,300,4");
  wchar_t small[6];
  std::wmemset(small, L'#', 6);
  // The limit is one less than the array. Five characters hold "1,-2" and its terminator, and the
  // # in the last place shows that nothing was written past the limit.
  ControlCoreVariant::FormatRectText(1, -2, 300, 4, small, 5);
  EXPECT_STREQ(small, L"1,-2");
  EXPECT_EQ(small[5], L'#');
  // A null buffer must be tolerated even with a size above zero; the check is that the call
  // returns.
  ControlCoreVariant::FormatRectText(1, 2, 3, 4, nullptr, 10);
}

// The variant core reads script names as the standard core does: a name that does not fit the
// buffer the firing reads is not bound, so no cut name is ever called.
TEST_F(ControlCoreVariantTest, ScriptNamesOfTheBufferSizeOrLongerAreNotBound) {
  const ScriptNameLengthCases names;
  CPropertySetHolder set;
  names.Put(set.Get());
  // The names are in the set before Create, so they are read along with the services.
  names.ExpectOnlyTheFittingNameIsCalled(MakeVariant(L"v", m_root, Rect(0, 0, 10, 10), set.Get()));
}

// Clone on a variant control hands the target the common part: node flags, the percentage
// layout's values, the node rectangle and the own visible flag.
TEST_F(ControlCoreVariantTest, CloneCopiesTheCommonPropertiesToAControlOfTheSameType) {
  CPropertySetHolder opaque;
  opaque->SetInt(Orvic::kPropTransparent, 0);
  CVariantControl* source = MakeVariant(L"source", m_root, Rect(5, 6, 45, 36), opaque.Get());
  CVariantControl* target = MakeVariant(L"target", m_root, Rect(0, 0, 10, 10));
  const int sourceId = source->GetControlID();
  const int targetId = target->GetControlID();
  m_percent.SetLayoutMode(sourceId, 3);
  m_percent.SetXPostPercent(sourceId, 40);
  source->Show(0);
  // The flags must differ beforehand, or their equality after Clone would prove nothing.
  ASSERT_NE(m_tree.GetNodeHitTransparent(targetId), m_tree.GetNodeHitTransparent(sourceId));

  EXPECT_EQ(source->Clone(target), 1);
  EXPECT_EQ(m_tree.GetNodeHitTransparent(targetId), m_tree.GetNodeHitTransparent(sourceId));
  EXPECT_EQ(m_percent.GetLayoutMode(targetId), 3);
  EXPECT_EQ(m_percent.GetXPostPercent(targetId), 40);
  RECT rect{};
  m_tree.GetNodeRect(targetId, 0, &rect);
  EXPECT_TRUE(SameRect(rect, Rect(5, 6, 45, 36)));
  EXPECT_EQ(m_tree.GetNodeOwnVisible(targetId), 0);

  // A target of another type, or none, is refused and left as it was.
  RECT rootBefore{};
  // The root is a CTestControl, another type than the source. Its rectangle is kept to show that
  // the refused Clone wrote nothing to it.
  m_tree.GetNodeRect(m_root->GetControlID(), 0, &rootBefore);
  EXPECT_EQ(source->Clone(m_root), 0);
  EXPECT_EQ(source->Clone(nullptr), 0);
  RECT rootAfter{};
  m_tree.GetNodeRect(m_root->GetControlID(), 0, &rootAfter);
  EXPECT_TRUE(SameRect(rootBefore, rootAfter));
}

}  // namespace
}  // namespace OrvicTest
