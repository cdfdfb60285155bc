// A page that ends itself from one of its own events, where the ending control (or what it
// opened) names other controls by id: a combo box its drop-down list, a user object the
// sub-layout it restored beside itself, a modal dialog its mask, a table the cells it hooked, a
// header, an accordion and an icon grid what they made. Whatever the control does to
// other controls happens when it is removed, while those ids are still its own: the next page,
// restored by the same handler and given the same ids, keeps every control, and its root hears
// no "OnDenit" or "OnHide" of them. A modal dialog removed inside its own loop ends the loop at
// once, and what a host loads and unloads inside a modal loop is freed as it goes; a loop the
// host's code leaves (by an exception, or by a quit, which goes on to the host's own loop) ends
// as the dialog's own end does. A control whose own loop over its rows, items or tabs shows or
// hides what it made, ended at that event, goes on over nothing of the next page. A control
// removed alone, whose teardown destroys what it made and a handler of that ends the page,
// leaves the next page its names, nodes and focus.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "controls/basic/button/ButtonKeys.h"
#include "controls/extended/message_box/MessageBox.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IAccordion.h"
#include "orvic/IComboBox.h"
#include "orvic/IDialog.h"
#include "orvic/IMessageBox.h"
#include "orvic/ITree.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/DebugCapture.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingScriptHost.h"
#include "uilib/ui_lib/HostTimedAction.h"
#include "uilib/ui_lib/PageLayoutTest.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

POINT InPage(int x, int y) { return POINT{kPageOrigin.x + x, kPageOrigin.y + y}; }

// A windowless dialog at (20, 215) in the page, 120 x 70, hidden until shown, with a mask over
// the page while it is modal, and its "Quit" button at (10, 10) in it.
std::string ModalDialog() {
  return Box("Dialog", "PageAModal",
             Prop("CreateType", "winless") + Prop("XOffset", "20") + Prop("YOffset", "215") + Prop("Width", "120") +
                 Prop("Height", "70") + Prop("Visible", "false") + Prop("Background", "COLOR:RGB:64,96,160;") +
                 Prop("ModalMaskBG", "COLOR:RGB:40,48,64;"),
             Box("Button", "PageAModalQuit",
                 Prop("XOffset", "10") + Prop("YOffset", "10") + Prop("Width", "40") + Prop("Height", "20") +
                     Prop("Background", "COLOR:RGB:255,0,255;") + Prop("OnClick", "PageA_OnQuit")));
}
constexpr POINT kModalQuit{20 + 10 + 20, 215 + 10 + 10};

// The button at (240, 240) whose script opens the dialog.
std::string OpenButton() {
  return Box("Button", "PageAOpen",
             Prop("XOffset", "240") + Prop("YOffset", "240") + Prop("Width", "40") + Prop("Height", "20") +
                 Prop("Background", "COLOR:RGB:0,255,255;") + Prop("OnClick", "PageA_OnOpen"));
}
constexpr POINT kOpen{260, 250};

// An accordion at (215, 215), 80 x 80, whose two tabs show its panels "PageAAccOne" and
// "PageAAccTwo", the first open, with more properties.
std::string AccordionOfTwo(const std::string& more) {
  return Box("Accordion", "PageAAccordion",
             Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "80") +
                 Prop("InitPages", "One,PageAAccOne;Two,PageAAccTwo") + Prop("ButtonHeight", "20") +
                 Prop("TabIndex", "0") + Prop("Background", "COLOR:RGB:96,112,160;") + more,
             Box("Container", "PageAAccOne", Prop("Width", "10") + Prop("Height", "10")) +
                 Box("Container", "PageAAccTwo", Prop("Width", "10") + Prop("Height", "10")));
}

// How the page's handler ends it.
enum class PageEnding { DestroyThenRestore, RestoreOnly };

class PageTeardownAtRemovalTest : public PageLayoutTest {
 public:
  // Public: the tables' steps take the fixture as an argument.
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                  "<UIClass Name='Button' ID='290'/><UIClass Name='CaptionButtons' ID='350'/>"
                  "<UIClass Name='ScrollView' ID='821'/><UIClass Name='ScrollBar' ID='364'/>"
                  "<UIClass Name='ListBox' ID='368'/><UIClass Name='ComboBox' ID='372'/>"
                  "<UIClass Name='UserObject' ID='1171'/><UIClass Name='Label' ID='799'/>"
                  "<UIClass Name='Accordion' ID='16777231'/><UIClass Name='IconBox' ID='1244'/>"
                  "<UIClass Name='IconBoxGrid' ID='1245'/><UIClass Name='Table' ID='808'/>"
                  "<UIClass Name='Header' ID='793'/><UIClass Name='ListView' ID='827'/>"
                  "<UIClass Name='Tree' ID='1163'/></UIComponentID>");
    // The next page takes more ids than any first page, so each of those ids names one of its
    // controls once it is restored.
    WriteHostFile("config/layout/page_b.xml", Page("PageB", kNextPageSpares));
    // The sub-layout a user object restores beside itself: a panel with a "Quit" button.
    WriteHostFile("config/layout/panel.xml",
                  "<OrvicUILayout Version=\"1\">" +
                      Box("Container", "Panel",
                          Prop("XOffset", "20") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "40") +
                              Prop("Background", "COLOR:RGB:200,200,200;"),
                          Box("Button", "PanelQuit",
                              Prop("XOffset", "10") + Prop("YOffset", "10") + Prop("Width", "40") +
                                  Prop("Height", "20") + Prop("Background", "COLOR:RGB:255,0,255;") +
                                  Prop("OnClick", "PageA_OnQuit"))) +
                      "</OrvicUILayout>");
    // The message box's dialog, restored under the page by the box.
    WriteHostFile("config/layout/box.xml",
                  "<OrvicUILayout Version=\"1\">" +
                      Box("Dialog", "PageABox",
                          Prop("CreateType", "winless") + Prop("XOffset", "20") + Prop("YOffset", "215") +
                              Prop("Width", "120") + Prop("Height", "70") + Prop("Visible", "false") +
                              Prop("Background", "COLOR:RGB:64,96,160;")) +
                      "</OrvicUILayout>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
  void TearDown() override {
    m_actions.clear();
    for (const auto& [id, action] : HostTimedActions()) plat::KillTimer(nullptr, id);
    HostTimedActions().clear();
    LibraryLayoutTest::TearDown();
  }

  static constexpr int kNextPageSpares = 12;
  using LibraryLayoutTest::ClickAt;
  using LibraryLayoutTest::LetTimePass;
  using LibraryLayoutTest::Find;
  using LibraryLayoutTest::m_lib;
  using LibraryLayoutTest::m_driver;

  // Restores a first page with the given controls beside the scroll view (a file of its own
  // for each, as the library keeps what it read).
  void RestoreFirstPage(const std::string& controls) {
    const std::string file = "page_a" + std::to_string(++m_pages) + ".xml";
    WriteHostFile("config/layout/" + file, Page("PageA", 0, controls));
    const std::wstring name(file.begin(), file.end());
    ASSERT_EQ(m_lib->RestoreFromFile(name.c_str(), 0), TRUE);
    ASSERT_EQ(Find(L"PageA"), 1);
  }

  void When(const std::string& function, std::function<void()> action) {
    m_actions.push_back(std::make_unique<ScopedScriptAction>(DefaultRecordingScriptHost(), function, std::move(action)));
  }

  // A case's name with the way its page ends.
  static std::string Traced(const char* name, PageEnding ending) {
    return std::string(name) +
           (ending == PageEnding::RestoreOnly ? ", the next page restored over it" : ", destroyed and restored");
  }

  // What the handler does.
  void End(PageEnding ending) {
    ++m_ended;
    if (ending == PageEnding::DestroyThenRestore) {
      EXPECT_NE(m_lib->DestroyControl(1), 0);
    }
    EXPECT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    // The host hooks the next page's root at once: nothing the first page's controls still do
    // may reach it, though they had the same ids.
    EXPECT_EQ(m_lib->AddHook(1, &m_nextRoot), TRUE);
  }

  // The dialog of the first page, opened modal by the "Open" button's script; the run records
  // that DoModal returned.
  void OpenModalFromTheOpenButton() {
    When("PageA_OnOpen", [this] {
      auto* dialog = dynamic_cast<IDialog*>(m_lib->GetControl(Find(L"PageAModal")));
      ASSERT_NE(dialog, nullptr);
      dialog->DoModal();
      ++m_modalReturns;
    });
  }

  // Clicks on the dialog's "Quit" button, from inside its loop.
  void ClickTheDialogsQuitLater() {
    HostAfter(300, [this] {
      const POINT at = InPage(kModalQuit.x, kModalQuit.y);
      m_driver.mouse_move(at.x, at.y);
      m_driver.click(at.x, at.y);
    });
  }

  // A press at one point, moves to another and a release there, through the input queue.
  void DragAcross(POINT from, POINT to) {
    m_driver.mouse_move(from.x, from.y);
    m_driver.mouse_down(from.x, from.y);
    m_driver.mouse_move(to.x, to.y);
    m_driver.mouse_up(to.x, to.y);
    m_driver.pump_until_idle();
  }

  // The page restored after the first ended is whole.
  void ExpectTheNextPageWhole() {
    EXPECT_EQ(Find(L"PageB"), 1) << "the page's root is control 1";
    EXPECT_EQ(Find(L"PageA"), 0);
    ExpectSparesInPlace("PageB", kNextPageSpares);
    EXPECT_NE(Find(L"PageBView"), 0) << "and its scroll view";
    for (const auto& [id, key] : m_nextRoot.heard) {
      const auto heard = static_cast<std::uint32_t>(key);
      EXPECT_NE(heard, kEventKeyControlDenit) << "the next page's root heard OnDenit of its control " << id;
      EXPECT_NE(heard, kEventKeyHide) << "the next page's root heard OnHide of its control " << id;
      EXPECT_NE(heard, kEventKeyBeforeShow) << "the next page's root heard OnBeforeShow of its control " << id;
      EXPECT_NE(heard, kEventKeyShow) << "the next page's root heard OnShow of its control " << id;
    }
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageB_OnRestoreEnd").size(), 1u)
        << "the next page's script hears its restore end once";
    ExpectItsBarScrolls(L"PageB");
  }

  // Restores a page of the sample skin, as its layout file is, as the first page.
  void RestoreSamplePage(const char* file) {
    std::ifstream in(std::filesystem::path(ORVIC_SOURCE_DIR) / "examples/resources/config/layout" / file,
                     std::ios::binary);
    ASSERT_TRUE(in.good()) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = "sample_" + std::to_string(++m_pages) + ".xml";
    WriteHostFile("config/layout/" + name, text.str());
    const std::wstring wide(name.begin(), name.end());
    ASSERT_EQ(m_lib->RestoreFromFile(wide.c_str(), 0), TRUE);
  }

  void StartCase() {
    m_ended = 0;
    m_modalReturns = 0;
    m_nextRoot.heard.clear();
    DefaultRecordingScriptHost().ClearRecords();
  }
  void FinishCase() {
    m_actions.clear();
    m_lib->clearall();
  }

  int m_pages = 0;
  int m_ended = 0;
  int m_modalReturns = 0;
  RecordingControlHook m_nextRoot{"next page's root"};
  RecordingControlHook m_hook{"host"};
  std::vector<std::unique_ptr<ScopedScriptAction>> m_actions;
};

TEST_F(PageTeardownAtRemovalTest, AControlThatNamesOthersByIdEndsWithItsPageAndTheNextPageKeepsThoseIds) {
  struct Case {
    const char* name;
    std::string controls;
    // Binds the handler (through End) and does what the user does.
    std::function<void(PageTeardownAtRemovalTest&, PageEnding)> run;
  };
  const std::vector<Case> cases = {
      {"a pick in a combo box's drop-down list",
       Box("ComboBox", "PageACombo",
           Prop("XOffset", "20") + Prop("YOffset", "215") + Prop("Width", "120") + Prop("Height", "20") +
               Prop("Droplist", "true") + Prop("Background", "COLOR:RGB:255,255,255;") +
               Prop("ListBoxBackground", "COLOR:RGB:255,255,255;") + Prop("SelectBackground", "COLOR:RGB:0,0,255;") +
               Prop("Content", "One,Two,Three") + Prop("OnCBSelChanged", "PageA_OnPick")),
       [](PageTeardownAtRemovalTest& test, PageEnding ending) {
         test.When("PageA_OnPick", [&test, ending] { test.End(ending); });
         test.ClickAt(InPage(60, 225));  // opens the list below the box
         test.LetTimePass();
         test.ClickAt(InPage(60, 265));  // its second row
       }},
      {"a click in the sub-layout a user object restored beside itself",
       Box("UserObject", "PageAUser",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "10") + Prop("Height", "10") +
               Prop("ParentMode", "false") + Prop("Content", "panel.xml/OrvicUILayout/UIObject?Panel")),
       [](PageTeardownAtRemovalTest& test, PageEnding ending) {
         test.When("PageA_OnQuit", [&test, ending] { test.End(ending); });
         test.ClickAt(InPage(40, 235));
       }},
      {"a click on a tab of an accordion, which made its tab buttons", AccordionOfTwo(Prop("OnClick", "PageA_OnTab")),
       [](PageTeardownAtRemovalTest& test, PageEnding ending) {
         test.When("PageA_OnTab", [&test, ending] { test.End(ending); });
         test.ClickAt(InPage(250, 225));  // the first tab
       }},
      {"the host removing an accordion's items, and the first tab button's teardown", AccordionOfTwo(""),
       [](PageTeardownAtRemovalTest& test, PageEnding ending) {
         auto* accordion = dynamic_cast<IAccordion*>(test.m_lib->GetControl(test.Find(L"PageAAccordion")));
         ASSERT_NE(accordion, nullptr);
         ASSERT_EQ(accordion->GetItemCount(), 2);
         RecordingEventListener denit("host");
         denit.onEvent = [&test, ending](int, std::uint32_t, IPropertySet*) {
           if (test.m_ended == 0) test.End(ending);
         };
         ASSERT_EQ(test.m_lib->AddControlEventListener(accordion->GetItemButtonId(0), kEventKeyControlDenit, &denit),
                   TRUE);
         accordion->RemoveAllItems();
       }},
      {"a click on a cell of an icon grid, which made its cells",
       Box("IconBoxGrid", "PageAIcons",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "80") +
               Prop("IconboxWidth", "30") + Prop("IconboxHeight", "30") + Prop("ColSpace", "5") +
               Prop("RowSpace", "5") + Prop("IconboxBackground", "COLOR:RGB:200,204,212;") +
               Prop("IconboxCount", "4") + Prop("OnIBClick", "PageA_OnIcon")),
       [](PageTeardownAtRemovalTest& test, PageEnding ending) {
         test.When("PageA_OnIcon", [&test, ending] { test.End(ending); });
         test.ClickAt(InPage(230, 230));  // the first cell
       }},
      {"a click on a cell of a table, which made its cells and hooks them",
       Box("Table", "PageATable",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "60") +
               Prop("TableRowHeight", "20") + Prop("GridColor", "RGB:160,160,160") +
               Prop("TableInitParam", "40,40:A,,B,,C,,D,,E,,F,") + Prop("OnTableItemClick", "PageA_OnCell")),
       [](PageTeardownAtRemovalTest& test, PageEnding ending) {
         test.When("PageA_OnCell", [&test, ending] { test.End(ending); });
         test.ClickAt(InPage(230, 225));  // the first cell
       }},
      {"a divider dragged on a header, which made its item labels",
       Box("Header", "PageAHeader",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "20") +
               Prop("Background", "COLOR:RGB:208,216,232;") + Prop("Divider", "COLOR:RGB:32,32,32;") +
               Prop("HeaderInitParam", "One, ,0,40,Left,10,0, ,Two, ,0,40,Left,10,0, ") +
               Prop("OnHeaderItemLenChange", "PageA_OnColumn")),
       [](PageTeardownAtRemovalTest& test, PageEnding ending) {
         test.When("PageA_OnColumn", [&test, ending] { test.End(ending); });
         test.DragAcross(InPage(215 + 40, 225), InPage(215 + 50, 225));  // the first divider
       }},
      {"the own button of a modal dialog with a mask",
       ModalDialog() + OpenButton(),
       [](PageTeardownAtRemovalTest& test, PageEnding ending) {
         test.OpenModalFromTheOpenButton();
         test.When("PageA_OnQuit", [&test, ending] { test.End(ending); });
         test.ClickTheDialogsQuitLater();
         test.ClickAt(InPage(kOpen.x, kOpen.y));
         EXPECT_EQ(test.m_modalReturns, 1) << "DoModal returned";
       }},
  };
  for (const Case& item : cases) {
    for (PageEnding ending : {PageEnding::DestroyThenRestore, PageEnding::RestoreOnly}) {
      SCOPED_TRACE(Traced(item.name, ending));
      StartCase();
      ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(item.controls));
      const DebugCapture debug;
      item.run(*this, ending);
      ASSERT_EQ(m_ended, 1) << "the event reached its handler once";
      // The ended control's own code goes on after its event without calling into what ended.
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      ExpectTheNextPageWhole();
      FinishCase();
    }
  }
}

// A control removed alone (the host destroys it, the rest of its page stays) ends what it made as
// it goes: a combo box its drop-down list, a user object the sub-layout it restored beside itself,
// a modal dialog its mask. A handler of that made control's OnDenit ends the page, restores the
// next one and gives one of the next page's controls the focus. The removed control's id is no
// longer its own by then: nothing of its removal reaches the next page, which keeps every control
// by name and node, and the focus.
TEST_F(PageTeardownAtRemovalTest, AControlRemovedAloneWhoseTeardownEndsThePageLeavesTheNextPageWhole) {
  struct Case {
    const char* name;
    std::string controls;
    // The made control whose OnDenit ends the page, found once the page is ready; then the
    // removal, as the host does it.
    std::function<int(PageTeardownAtRemovalTest&)> made;
    std::function<void(PageTeardownAtRemovalTest&)> remove;
  };
  const auto destroy = [](const wchar_t* name) {
    return [name](PageTeardownAtRemovalTest& test) { test.m_lib->DestroyControl(test.Find(name)); };
  };
  const std::vector<Case> cases = {
      {"a combo box, which made its drop-down list",
       Box("ComboBox", "PageACombo",
           Prop("XOffset", "20") + Prop("YOffset", "215") + Prop("Width", "120") + Prop("Height", "20") +
               Prop("Droplist", "true") + Prop("Content", "One,Two,Three")),
       [](PageTeardownAtRemovalTest& test) {
         auto* combo = dynamic_cast<IComboBox*>(test.m_lib->GetControl(test.Find(L"PageACombo")));
         return combo != nullptr && combo->GetListBox() != nullptr ? combo->GetListBox()->GetControlID() : 0;
       },
       destroy(L"PageACombo")},
      {"a user object, which restored a sub-layout beside itself",
       Box("UserObject", "PageAUser",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "10") + Prop("Height", "10") +
               Prop("ParentMode", "false") + Prop("Content", "panel.xml/OrvicUILayout/UIObject?Panel")),
       [](PageTeardownAtRemovalTest& test) { return test.Find(L"Panel"); }, destroy(L"PageAUser")},
      {"a modal dialog, which made its mask, removed from a host timer inside its loop", ModalDialog() + OpenButton(),
       nullptr, nullptr},
  };
  StartCase();
  ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
  FinishCase();
  LetTimePass();
  const std::size_t baseline = ComponentRegistry::GetLiveCount();
  for (const Case& item : cases) {
    for (PageEnding ending : {PageEnding::DestroyThenRestore, PageEnding::RestoreOnly}) {
      SCOPED_TRACE(Traced(item.name, ending));
      StartCase();
      ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(item.controls));
      RecordingEventListener denit("host");
      denit.onEvent = [this, ending](int, std::uint32_t, IPropertySet*) {
        if (m_ended != 0) return;
        End(ending);
        m_lib->SetFocusControl(Find(L"PageBSpare0"));
      };
      const DebugCapture debug;
      if (item.made) {
        const int made = item.made(*this);
        ASSERT_NE(made, 0);
        ASSERT_EQ(m_lib->AddControlEventListener(made, kEventKeyControlDenit, &denit), TRUE);
        item.remove(*this);
      } else {
        // The mask covers the page around the dialog while the dialog is modal.
        OpenModalFromTheOpenButton();
        HostAfter(300, [this, &denit] {
          const POINT aside = InPage(280, 290);
          const int mask = m_lib->ControlFromPoint(aside.x, aside.y);
          EXPECT_NE(mask, 0);
          EXPECT_EQ(m_lib->AddControlEventListener(mask, kEventKeyControlDenit, &denit), TRUE);
          m_lib->DestroyControl(Find(L"PageAModal"));
        });
        ClickAt(InPage(kOpen.x, kOpen.y));
        EXPECT_EQ(m_modalReturns, 1) << "DoModal returned";
      }
      LetTimePass();
      ASSERT_EQ(m_ended, 1) << "the made control's OnDenit reached the handler once";
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      EXPECT_EQ(m_lib->GetFocusControl(), Find(L"PageBSpare0")) << "the focus stays where the handler put it";
      ExpectTheNextPageWhole();
      FinishCase();
      LetTimePass();
      EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "the next page left components once it went";
    }
  }
}

// A control's own loop over what it made (a table's rows as a wheel notch scrolls them into or
// out of view, a drawn tree's items as a node opens, an accordion's tabs as another opens) shows or hides one of its controls, and the host's hook on the page's root ends the
// page at that event. The loop goes on over nothing it cleared at its teardown and names no
// control by an id the next page took.
TEST_F(PageTeardownAtRemovalTest, AControlWhoseOwnLoopFiresTheEventThatEndsThePageGoesOnOverNothingOfTheNextPage) {
  struct Case {
    const char* name;
    // The first page's controls beside its scroll view; empty: the sample list view page.
    std::string controls;
    // The control whose loop runs; the page ends at the first endingKey event of its children.
    const wchar_t* owner;
    std::uint32_t endingKey;
    std::function<void(PageTeardownAtRemovalTest&)> input;
    // What the host does after the restore, before it hooks the page.
    std::function<void(PageTeardownAtRemovalTest&)> prepare = nullptr;
  };
  const auto wheelAt = [](POINT at) {
    return [at](PageTeardownAtRemovalTest& test) {
      test.m_driver.mouse_move(at.x, at.y);
      test.m_driver.wheel(at.x, at.y, -120);
      test.m_driver.pump_until_idle();
    };
  };
  const std::vector<Case> cases = {
      // The sample page's window lies at (40, 40); its table at (16, 42) in it, 312 x 162, rows of 20.
      {"a wheel notch on the sample list view page scrolls the table's rows into view", "", L"FilesTable",
       kEventKeyBeforeShow, wheelAt(POINT{40 + 16 + 100, 40 + 42 + 60})},
      {"a wheel notch on the sample list view page scrolls the table's top rows out of view", "", L"FilesTable",
       kEventKeyHide, wheelAt(POINT{40 + 16 + 100, 40 + 42 + 60})},
      {"a click on another tab of an accordion hides the open one's page",
       Box("Accordion", "PageAAccordion",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "80") +
               Prop("InitPages", "PageAAccOne,One;PageAAccTwo,Two;PageAAccThree,Three") + Prop("ButtonHeight", "20") +
               Prop("TabIndex", "0") + Prop("Background", "COLOR:RGB:96,112,160;"),
           Box("Container", "PageAAccOne", Prop("Width", "10") + Prop("Height", "10")) +
               Box("Container", "PageAAccTwo", Prop("Width", "10") + Prop("Height", "10")) +
               Box("Container", "PageAAccThree", Prop("Width", "10") + Prop("Height", "10"))),
       L"PageAAccordion", kEventKeyHide,
       [](PageTeardownAtRemovalTest& test) { test.ClickAt(InPage(250, 215 + 70)); }},
      {"a drawn tree's node opens and its items' rows show",
       Box("Tree", "PageATree",
           Prop("XOffset", "215") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "80") +
               Prop("ItemHeight", "20")),
       L"PageATree", kEventKeyBeforeShow,
       [](PageTeardownAtRemovalTest& test) { test.ClickAt(InPage(215 + 4, 215 + 10)); },  // the node's button
       [](PageTeardownAtRemovalTest& test) {
         // A node of three items, closed.
         auto* tree = dynamic_cast<ITree*>(test.m_lib->GetControl(test.Find(L"PageATree")));
         ASSERT_NE(tree, nullptr);
         const std::uint32_t top = tree->InsertTextItem(L"Trees", -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1);
         for (const wchar_t* text : {L"Ash", L"Birch", L"Cedar"})
           ASSERT_NE(tree->InsertTextItem(text, -1, -1, 0, top, kTreeInsertLast, 1), 0u);
         test.m_driver.pump_until_idle();
       }},
  };
  for (const Case& item : cases) {
    for (PageEnding ending : {PageEnding::DestroyThenRestore, PageEnding::RestoreOnly}) {
      SCOPED_TRACE(Traced(item.name, ending));
      StartCase();
      if (item.controls.empty()) {
        ASSERT_NO_FATAL_FAILURE(RestoreSamplePage("listview.xml"));
      } else {
        ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(item.controls));
      }
      const int owner = Find(item.owner);
      ASSERT_NE(owner, 0);
      if (item.prepare) {
        ASSERT_NO_FATAL_FAILURE(item.prepare(*this));
      }
      m_hook.onEvent = [this, &item, owner, ending](int id, IPropertySet* set) {
        if (m_ended != 0 || set == nullptr || static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != item.endingKey)
          return;
        IControl* control = m_lib->GetControl(id);
        IControl* parent = control != nullptr ? control->GetParent() : nullptr;
        if (parent != nullptr && parent->GetControlID() == owner) End(ending);
      };
      ASSERT_EQ(m_lib->AddHook(1, &m_hook), TRUE);
      const DebugCapture debug;
      item.input(*this);
      m_hook.onEvent = nullptr;
      ASSERT_EQ(m_ended, 1) << "the event reached the host's hook";
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      ExpectTheNextPageWhole();
      FinishCase();
    }
  }
}

TEST_F(PageTeardownAtRemovalTest, AModalDialogRemovedInsideItsOwnLoopEndsTheLoopAtOnce) {
  struct Source {
    const char* name;
    std::function<void(PageTeardownAtRemovalTest&)> arm;
  };
  const std::vector<Source> sources = {
      {"its own button's script",
       [](PageTeardownAtRemovalTest& test) {
         test.When("PageA_OnQuit", [&test] { test.End(PageEnding::DestroyThenRestore); });
         test.ClickTheDialogsQuitLater();
       }},
      {"a host timer", [](PageTeardownAtRemovalTest& test) { HostAfter(300, [&test] { test.End(PageEnding::DestroyThenRestore); }); }},
      {"the host's hook on its button",
       [](PageTeardownAtRemovalTest& test) {
         test.m_hook.onEvent = [&test](int, IPropertySet* set) {
           if (set != nullptr && static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) == kEventKeyButtonClick)
             test.End(PageEnding::DestroyThenRestore);
         };
         ASSERT_EQ(test.m_lib->AddHook(test.Find(L"PageAModalQuit"), &test.m_hook), TRUE);
         test.ClickTheDialogsQuitLater();
       }},
      {"a restore of the next page over it, from a host timer",
       [](PageTeardownAtRemovalTest& test) { HostAfter(300, [&test] { test.End(PageEnding::RestoreOnly); }); }},
  };
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    StartCase();
    ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(ModalDialog() + OpenButton()));
    OpenModalFromTheOpenButton();
    source.arm(*this);
    ClickAt(InPage(kOpen.x, kOpen.y));
    EXPECT_EQ(m_modalReturns, 1) << "DoModal returned";
    ASSERT_EQ(m_ended, 1) << "the page ended once";
    ExpectTheNextPageWhole();
    m_hook.onEvent = nullptr;
    FinishCase();
  }
}

TEST_F(PageTeardownAtRemovalTest, AMessageBoxWhosePageEndsInsideItsLoopReturnsAtOnce) {
  StartCase();
  ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(OpenButton()));
  auto* box = Make<IMessageBox>(kMessageBoxId);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->LoadFromLibrary(m_lib, 1, L"box.xml/OrvicUILayout/UIObject?PageABox"), 0);
  When("PageA_OnOpen", [&] {
    HostAfter(300, [this] { End(PageEnding::DestroyThenRestore); });
    box->DoModal();
    ++m_modalReturns;
  });
  ClickAt(InPage(kOpen.x, kOpen.y));
  EXPECT_EQ(m_modalReturns, 1) << "DoModal returned";
  ASSERT_EQ(m_ended, 1);
  ExpectTheNextPageWhole();
  box->Release(0);
  FinishCase();
}

TEST_F(PageTeardownAtRemovalTest, WhatAHostLoadsAndUnloadsInsideAModalLoopIsFreedAsItGoes) {
  // A part of a panel and twelve buttons, restored under the modal dialog and destroyed again.
  std::string buttons;
  for (int i = 0; i < 12; ++i)
    buttons += Box("Button", "PartButton" + std::to_string(i),
                   Prop("XOffset", std::to_string(4 * i)) + Prop("Width", "4") + Prop("Height", "4") +
                       Prop("Background", "COLOR:RGB:255,0,0;"));
  WriteHostFile("config/layout/part.xml",
                "<OrvicUILayout Version=\"1\">" +
                    Box("Container", "Part", Prop("Width", "60") + Prop("Height", "20"), buttons) + "</OrvicUILayout>");
  StartCase();
  ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(ModalDialog() + OpenButton()));
  std::vector<std::size_t> liveBeforeEachLoad;
  int partId = 0;
  int ticks = 0;
  UINT_PTR timer = 0;
  OpenModalFromTheOpenButton();
  timer = HostEvery(100, [&] {
    ++ticks;
    if (partId == 0) {
      liveBeforeEachLoad.push_back(ComponentRegistry::GetLiveCount());
      if (liveBeforeEachLoad.size() > 10) {
        HostStop(timer);
        dynamic_cast<IDialog*>(m_lib->GetControl(Find(L"PageAModal")))->EndModal(0);
        return;
      }
      partId = m_lib->RestoreFromXMLNode(Find(L"PageAModal"), L"part.xml/OrvicUILayout/UIObject?Part", 1);
      EXPECT_NE(partId, 0);
      EXPECT_NE(Find(L"PartButton11"), 0);
    } else {
      EXPECT_NE(m_lib->DestroyControl(partId), 0);
      partId = 0;
    }
  });
  ClickAt(InPage(kOpen.x, kOpen.y));
  EXPECT_EQ(m_modalReturns, 1) << "DoModal returned";
  ASSERT_EQ(liveBeforeEachLoad.size(), 11u);
  for (std::size_t i = 1; i < liveBeforeEachLoad.size(); ++i) {
    EXPECT_LE(liveBeforeEachLoad[i], liveBeforeEachLoad[0] + 3)
        << "live components before load " << i + 1 << " (" << liveBeforeEachLoad[0] << " before the first)";
  }
  FinishCase();
}

TEST_F(PageTeardownAtRemovalTest, AMessageBoxWhosePageWentShowsNothingAndLetsGoOfIt) {
  // The box is shown (its countdown runs on the page's clock) when its page ends.
  struct Sequence {
    const char* name;
    std::function<void(PageTeardownAtRemovalTest&)> end;
  };
  const std::vector<Sequence> sequences = {
      {"a handler destroys the page and restores the next",
       [](PageTeardownAtRemovalTest& test) {
         test.When("PageA_OnOpen", [&test] { test.End(PageEnding::DestroyThenRestore); });
         test.ClickAt(InPage(kOpen.x, kOpen.y));
       }},
      {"a handler restores the next page over it",
       [](PageTeardownAtRemovalTest& test) {
         test.When("PageA_OnOpen", [&test] { test.End(PageEnding::RestoreOnly); });
         test.ClickAt(InPage(kOpen.x, kOpen.y));
       }},
      {"the host destroys the page and restores the next",
       [](PageTeardownAtRemovalTest& test) { test.End(PageEnding::DestroyThenRestore); }},
      {"the host restores the next page over it",
       [](PageTeardownAtRemovalTest& test) { test.End(PageEnding::RestoreOnly); }},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    StartCase();
    ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(OpenButton()));
    auto* box = Make<IMessageBox>(kMessageBoxId);
    ASSERT_NE(box, nullptr);
    auto* inside = dynamic_cast<Orvic::MessageBox*>(box);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(box->LoadFromLibrary(m_lib, 1, L"box.xml/OrvicUILayout/UIObject?PageABox"), 0);
    box->SetCountdown(5);
    box->Show();
    ASSERT_NE(inside->GetTimerId(), 0u) << "the countdown runs";
    {
      const DebugCapture debug;
      sequence.end(*this);
      ASSERT_EQ(m_ended, 1);
      box->Show();
      EXPECT_EQ(inside->GetDialog(), nullptr) << "there is nothing to show";
      EXPECT_EQ(inside->GetTimerId(), 0u) << "no countdown runs";
      EXPECT_EQ(Find(L"PageABox"), 0) << "no dialog of the box came back";
      LetTimePass(6000);
      box->Release(0);
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
    }
    ExpectTheNextPageWhole();
    FinishCase();
  }
}

TEST_F(PageTeardownAtRemovalTest, AMessageBoxWhoseLibraryIsReleasedInsideItsLoopReturns) {
  StartCase();
  ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(OpenButton()));
  auto* box = Make<IMessageBox>(kMessageBoxId);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->LoadFromLibrary(m_lib, 1, L"box.xml/OrvicUILayout/UIObject?PageABox"), 0);
  box->SetCountdown(5);
  HostAfter(300, [this] {
    ++m_ended;
    m_lib->Release(0);
    m_lib = nullptr;
  });
  const DebugCapture debug;
  box->DoModal();
  ++m_modalReturns;
  EXPECT_EQ(m_ended, 1);
  EXPECT_EQ(m_modalReturns, 1) << "DoModal returned";
  box->Show();
  EXPECT_EQ(dynamic_cast<Orvic::MessageBox*>(box)->GetDialog(), nullptr) << "there is nothing to show";
  LetTimePass(6000);
  box->Release(0);
  EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
}

TEST_F(PageTeardownAtRemovalTest, AModalLoopLeftByAnExceptionOrAQuitLetsTheNextLoopRunAndThePageTakeClicks) {
  struct HostFault {};
  struct Case {
    const char* name;
    // Runs the modal loop of the page's dialog or box; ended from its loop by end.
    std::function<int(PageTeardownAtRemovalTest&)> run;
    std::function<void(PageTeardownAtRemovalTest&)> end;
    int result;
    // What the page shows while the loop runs: the dialog, or the box's.
    std::function<IControl*(PageTeardownAtRemovalTest&)> shown;
  };
  IMessageBox* box = nullptr;
  const auto dialog = [](PageTeardownAtRemovalTest& test) {
    return dynamic_cast<IDialog*>(test.m_lib->GetControl(test.Find(L"PageAModal")));
  };
  const std::vector<Case> cases = {
      {"a dialog", [&dialog](PageTeardownAtRemovalTest& test) { return dialog(test)->DoModal(); },
       [&dialog](PageTeardownAtRemovalTest& test) { dialog(test)->EndModal(5); }, 5,
       [](PageTeardownAtRemovalTest& test) { return test.m_lib->GetControl(test.Find(L"PageAModal")); }},
      {"a message box", [&box](PageTeardownAtRemovalTest&) { return box->DoModal(); },
       [](PageTeardownAtRemovalTest&) {}, kMessageBoxResultOK,  // its countdown of a second ends it
       [&box](PageTeardownAtRemovalTest&) {
         return dynamic_cast<IControl*>(dynamic_cast<Orvic::MessageBox*>(box)->GetDialog());
       }},
  };
  // How the host's code leaves the loop, from a timer inside it: the host catches what it threw
  // around DoModal; a quit it posted (its window closed, say) goes on to end the host's own loop.
  enum class Leaving { ByAnException, ByAQuit };
  int quitCode = 40;
  for (const Leaving leaving : {Leaving::ByAnException, Leaving::ByAQuit}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) +
                   (leaving == Leaving::ByAnException ? ", left by an exception" : ", left by a quit"));
      StartCase();
      ASSERT_NO_FATAL_FAILURE(RestoreFirstPage(ModalDialog() + OpenButton()));
      box = Make<IMessageBox>(kMessageBoxId);
      ASSERT_NE(box, nullptr);
      ASSERT_NE(box->LoadFromLibrary(m_lib, 1, L"box.xml/OrvicUILayout/UIObject?PageABox"), 0);
      box->SetCountdown(1);
      int opened = 0;
      When("PageA_OnOpen", [&opened] { ++opened; });
      const DebugCapture debug;
      const std::size_t live = ComponentRegistry::GetLiveCount();
      if (leaving == Leaving::ByAnException) {
        HostAfter(300, [] { throw HostFault{}; });
        EXPECT_THROW(c.run(*this), HostFault);
      } else {
        ++quitCode;
        HostAfter(300, [quitCode] { plat::PostQuitMessage(quitCode); });
        c.run(*this);
        m_driver.pump_until_idle();
        EXPECT_EQ(m_driver.quit_code(), quitCode) << "the host's own loop gets the quit, with its code";
      }
      IControl* shown = c.shown(*this);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->IsVisible(), FALSE) << "the dialog is hidden when its loop is over";
      ClickAt(InPage(kOpen.x, kOpen.y));
      EXPECT_EQ(opened, 1) << "the page takes clicks once the loop is over";
      EXPECT_EQ(ComponentRegistry::GetLiveCount(), live) << "the mask went with the loop";

      int ticks = 0;
      HostAfter(300, [&] {
        ++ticks;
        c.end(*this);
      });
      EXPECT_EQ(c.run(*this), c.result) << "the next loop ran until it was ended";
      EXPECT_EQ(ticks, 1) << "the next loop took the host's timer";
      // A click, not the second half of a double click.
      LetTimePass(plat::GetDoubleClickTime());
      ClickAt(InPage(kOpen.x, kOpen.y));
      EXPECT_EQ(opened, 2) << "the page takes clicks after the next loop too";
      EXPECT_EQ(ComponentRegistry::GetLiveCount(), live);
      EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      box->Release(0);
      box = nullptr;
      FinishCase();
    }
  }
}

}  // namespace
}  // namespace OrvicTest
