// The windowless control site: scene and message sink inherited from the nearest windowed
// ancestor or the library, elements moved along with re-parenting and window rectangles, and
// the mouse capture taken on the hosting window.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "../message_disp/MessageDispFixture.h"
#include "orvic/ControlCreationKeys.h"
#include "platform/User.h"
#include "runtime/memory/CPropertySet.h"
#include "support/HeadlessDriver.h"
#include "support/NullScene.h"
#include "support/RecordingMessageSink.h"
#include "support/RecordingUILib.h"
#include "uilib/winless_site/WinlessControlSite.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// Tests the windowless control site against a small control tree built from recording doubles. The
// fixture keeps two views of the same hierarchy, the node tree with its rectangles and the parent
// and child pointers inside the fake controls, and a test that moves a control has to update both.
// Panel 4 and its child 5 get real sites, which reach the manager, tree and library through a
// property set. Each test calls a site directly, then reads what the cores, controls or platform
// recorded.
class NamedScene final : public NullScene {};

// A windowless control with a site: its children re-inherit through their own sites.
class SiteControl final : public TFakeControl<IControl> {
 public:
  SiteControl() : TFakeControl<IControl>(0) {}
  // Stores the pointer and passes the change on to the site, if there is one. Controls 1 to 3 have
  // none, so for them this is a plain assignment. The parent's child list is left alone.
  void SetParent(IControl* parent) override {
    this->parent = parent;
    if (site != nullptr) site->OnParentChanged(parent);
  }
  IControl* GetParent() override { return parent; }
  IControl* GetLastChild() override { return children.empty() ? nullptr : children.back(); }
  // Searches the parent's child list. The loop starts at index 1 because the first child has no
  // predecessor, so it gets null, as does a control missing from the list. The cast requires every
  // parent to be a SiteControl.
  IControl* GetPrevSibling() override {
    if (parent == nullptr) return nullptr;
    auto* owner = static_cast<SiteControl*>(parent);
    for (std::size_t i = 1; i < owner->children.size(); ++i)
      if (owner->children[i] == this) return owner->children[i - 1];
    return nullptr;
  }
  int BeginUpdate() override {
    calls.push_back("BeginUpdate");
    // A distinctive value, so a test can recognise it when SetWindowRect hands it back.
    return 7;
  }
  void EndUpdate() override { calls.push_back("EndUpdate"); }
  void SetRect(const RECT* rect) override {
    if (rect != nullptr) rects.push_back(*rect);
  }

  IControl* parent = nullptr;
  std::vector<IControl*> children;
  IWinlessControlSite* site = nullptr;
  std::vector<RECT> rects;
};

// Root 1 holds dialogs 2 and 3 (each with its own scene); panel 4 with child 5 starts in 2.
class WinlessSiteTest : public NodeTreeTest {
 protected:
  void SetUp() override {
    NodeTreeTest::SetUp();
    Root(1, RECT{0, 0, 800, 600});
    Top(1, 2, RECT{10, 10, 310, 310});
    Top(1, 3, RECT{400, 10, 700, 310});
    Top(2, 4, RECT{20, 30, 220, 230});
    Top(4, 5, RECT{5, 6, 55, 56});
    // Controls must exist before the calls below, since Core and Link look them up by id.
    for (int id = 1; id <= 5; ++id) Add(id);
    Core(2).SetScene(&m_scene2, nullptr);
    Core(3).SetScene(&m_scene3, nullptr);
    Link(2, 4);
    Link(4, 5);
    m_library.SetSceneAndHost(&m_libraryScene, nullptr);
    m_library.SetMessageSink(&m_librarySink);
    // Only 4 and 5 get a site, so Site() throws for any other id.
    for (int id : {4, 5}) {
      CPropertySetHolder bag;
      bag.Get()->SetDWord(Orvic::kServiceKeyControlManager, reinterpret_cast<DWORD_PTR>(&m_manager));
      bag.Get()->SetDWord(Orvic::kServiceKeyNodeTree, reinterpret_cast<DWORD_PTR>(m_tree));
      bag.Get()->SetDWord(Orvic::kServiceKeyUILib, reinterpret_cast<DWORD_PTR>(&m_library));
      auto site = std::make_unique<WinlessControlSite>();
      site->SetServices(bag.Get());
      site->SetControlId(id);
      // The control only borrows the site; m_sites owns it.
      Control(id).site = site.get();
      m_sites[id] = std::move(site);
    }
  }

  void Add(int id) { m_manager.Own<SiteControl>(id); }
  // Sets the pointers directly, without SetParent, so no site is notified. The child is not
  // removed from an earlier parent's list.
  void Link(int parent, int child) {
    Control(child).parent = &Control(parent);
    Control(parent).children.push_back(&Control(child));
  }
  SiteControl& Control(int id) { return static_cast<SiteControl&>(*m_manager.ownedControls.at(id)); }
  FakeControlCore& Core(int id) { return m_manager.OwnedCore(id); }
  WinlessControlSite& Site(int id) { return *m_sites.at(id); }

  NamedScene m_scene2;
  NamedScene m_scene3;
  NamedScene m_libraryScene;
  RecordingMessageSink m_librarySink;
  RecordingUILib m_library;
  RoutingManager m_manager;
  // Declared last, so the sites are destroyed before the manager and library whose addresses they
  // were given.
  std::map<int, std::unique_ptr<WinlessControlSite>> m_sites;
};

TEST_F(WinlessSiteTest, AControlUnderTheRootOfALibraryWithoutWindowsUsesTheLibrarysSceneAndSink) {
  // The null parent decides the outcome: node 4 lies under dialog 2, whose core has m_scene2, yet
  // the library's scene is expected.
  Site(4).InheritScene(&Core(4), nullptr);
  Site(4).InheritMessageSink(&Core(4), nullptr);
  EXPECT_EQ(Core(4).GetScene(), &m_libraryScene);
  EXPECT_EQ(Core(4).GetMessageSink(), &m_librarySink);
}

TEST_F(WinlessSiteTest, AChildTakesThePanelCoresSinkAndNothingHappensForANullCore) {
  Core(4).SetMessageSink(&m_librarySink);
  Site(5).InheritMessageSink(&Core(5), &Control(4));
  EXPECT_EQ(Core(5).GetMessageSink(), &m_librarySink);
  // These two calls have no expectation after them; the test passes if they return normally.
  Site(5).InheritScene(nullptr, &Control(4));
  Site(5).InheritMessageSink(nullptr, &Control(4));
}

TEST_F(WinlessSiteTest, ReparentingAPanelMovesItsElementsAndItsChildrensIntoTheNewScene) {
  ASSERT_TRUE(Site(4).OnParentChanged(&Control(2)));
  EXPECT_EQ(Core(4).GetScene(), &m_scene2);
  EXPECT_EQ(Core(5).GetScene(), &m_scene2);

  // Link only appends, so the panel is first dropped from dialog 2's list, then moved in the node
  // tree and linked under dialog 3.
  Control(2).children.clear();
  ASSERT_EQ(m_tree->MoveNodeToTopOf(4, 3), 1);
  Link(3, 4);
  // Discards what the first re-parenting recorded, so the comparisons below see the second one
  // alone.
  Core(4).calls.clear();
  Core(5).calls.clear();
  ASSERT_TRUE(Site(4).OnParentChanged(&Control(3)));
  EXPECT_EQ(Core(4).GetScene(), &m_scene3);
  EXPECT_EQ(Core(5).GetScene(), &m_scene3);
  // Each core is handed the new scene, which moves its elements; none is told to forget them.
  EXPECT_EQ(Core(4).calls, (std::vector<std::string>{"SetScene"}));
  EXPECT_EQ(Core(5).calls, (std::vector<std::string>{"SetScene"}));
  EXPECT_FALSE(Core(4).placed.empty());
}

TEST_F(WinlessSiteTest, WithoutASceneReparentingAnswersFalse) {
  EXPECT_FALSE(Site(4).OnParentChanged(&Control(1)));  // the root's core has no scene
}

TEST_F(WinlessSiteTest, SetWindowRectMovesTheSubtreeBetweenBeginAndEndUpdate) {
  const RECT rect{40, 50, 240, 250};
  EXPECT_EQ(Site(4).SetWindowRect(&rect), 7);
  EXPECT_EQ(Control(4).calls, (std::vector<std::string>{"BeginUpdate", "EndUpdate"}));
  ASSERT_EQ(Core(4).placed.size(), 1u);
  EXPECT_EQ(Core(4).placed[0].left, 40);  // the manager double maps one to one
  ASSERT_EQ(Core(5).placed.size(), 1u);
  // Child 5 sits at (5, 6) in its panel, so with the panel at (40, 50) it lands at 40 + 5 = 45 and
  // 50 + 6 = 56.
  EXPECT_EQ(Core(5).placed[0].left, 45);
  EXPECT_EQ(Core(5).placed[0].top, 56);
  EXPECT_EQ(Site(4).SetWindowRect(nullptr), 0);
}

TEST_F(WinlessSiteTest, AWindowedChildIsMovedWithSetRectOnly) {
  // The handle is a made-up value that marks control 5 as windowed; no such window is created.
  m_manager.windows[5] = reinterpret_cast<HWND>(0x500);
  const RECT rect{40, 50, 240, 250};
  Site(4).SetWindowRect(&rect);
  EXPECT_TRUE(Core(5).placed.empty());
  ASSERT_EQ(Control(5).rects.size(), 1u);
  // The rectangle stays relative to the panel: left is 5, not the 45 a windowless child gets.
  EXPECT_EQ(Control(5).rects[0].left, 5);
}

TEST_F(WinlessSiteTest, CaptureGoesToTheHostingWindowOnce) {
  HeadlessDriver driver;
  plat::WNDCLASSW wc;
  wc.lpfnWndProc = &plat::DefWindowProcW;
  wc.lpszClassName = L"SiteTestWindow";
  plat::RegisterClassW(&wc);
  const HWND dialog = plat::CreateWindowExW(0, L"SiteTestWindow", L"", plat::WS_POPUP, 0, 0, 100, 100, nullptr,
                                            nullptr, nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  // Only dialog 2 has a window, so the site of control 5 has to look past panel 4 to find the
  // host.
  m_manager.windows[2] = dialog;
  Site(5).SetCapture();
  EXPECT_EQ(plat::GetCapture(), dialog);
  Site(5).SetCapture();  // already held: the platform is not asked again
  EXPECT_EQ(plat::GetCapture(), dialog);
  Site(5).ReleaseCapture();
  EXPECT_EQ(plat::GetCapture(), nullptr);
  plat::DestroyWindow(dialog);
}

TEST_F(WinlessSiteTest, IsComponent300OfVersion1) {
  EXPECT_EQ(Site(4).GetComponentId(), 300u);
  EXPECT_EQ(Site(4).GetVersion(), 1);
}

}  // namespace
}  // namespace OrvicTest
