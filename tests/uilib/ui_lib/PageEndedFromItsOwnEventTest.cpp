// A page that ends itself from one of its own events, as a host author writes it: a "Quit"
// button's script (of either generation of button), the close box's OnDialogClose, a menu pick,
// a list box selection, a check box, a node click of a drawn or a native tree, a scroll bar's
// held arrow, a key the page takes as an accelerator, the countdown running out, or the host's
// hook on the button destroys the page through the library, restores the next one, or both. The event comes through the input
// queue (or the clock), or from the host's own call into a control's interface (checking a box,
// selecting a row or a node, moving a slider or a bar, popping a menu up) made outside any
// message. The control that fired it, its core, its elements and its window are still on the
// stack when the script returns: nothing of the ended page may be used after it is freed (the
// sanitizer build checks), and the next page must be whole: its script hears its restore end
// once, its scroll view scrolls with its bar, its tip shows and its close box closes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/ICheckBox.h"
#include "orvic/IComboBox.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IListenerRegistry.h"
#include "orvic/IListBox.h"
#include "orvic/IMenu.h"
#include "orvic/IScrollBar.h"
#include "orvic/ISlider.h"
#include "orvic/ITree.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/memory/CPropertySet.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "uilib/control_manager/CControlManager.h"
#include "uilib/ui_lib/PageEndingTest.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// What page A adds beside its scroll view (page coordinates; the page lies at (100, 80) on the
// screen): a list box of three rows at (215, 30), a menu of two rows at (215, 100), a countdown
// of one second at (215, 150), a check box at (20, 240) and a "Quit" button at (240, 240); a
// drawn tree in a scroll view of its own at (50, 215), a native tree at (130, 215) with an image
// list (without one it takes no items), a vertical
// scroll bar of ten steps at (280, 125) with its arrows at either end, a slider at (215, 195), a
// latching button at (225, 215), a combo box at (130, 262), a second-generation button at
// (230, 268) and a hidden pop-up menu. The trees hold no items until the host fills them.
std::string PageAControls() {
  // The second-generation button comes first: the next page gives its id to its own first
  // control, the label.
  return Box("Button2", "PageAQuit2",
             Prop("XOffset", "230") + Prop("YOffset", "268") + Prop("Width", "40") + Prop("Height", "20") +
                 Prop("Background", "COLOR:RGB:128,0,255;") + Prop("OnClick", "PageA_OnQuit2")) +
         Box("ScrollView", "PageATreeView",
             Prop("XOffset", "50") + Prop("YOffset", "215") + Prop("Width", "60") + Prop("Height", "60"),
             Box("Tree", "PageATree",
                 Prop("Width", "60") + Prop("Height", "60") + Prop("ItemHeight", "20") +
                     Prop("OnTreeSelectItem", "PageA_OnTreeSelect") + Prop("OnTreeClickItem", "PageA_OnTreeClick"))) +
         Box("ImageList", "PageAIcons", Prop("ImageWidth", "16") + Prop("ImageHeight", "16")) +
         Box("NativeTree", "PageANativeTree",
             Prop("XOffset", "130") + Prop("YOffset", "215") + Prop("Width", "80") + Prop("Height", "40") +
                 Prop("Background", "COLOR:RGB:255,255,224;") + Prop("ImageList", "PageAIcons") +
                 Prop("OnTreeSelectItem", "PageA_OnNativeSelect")) +
         Box("ScrollBar", "PageABar",
             Prop("XOffset", "280") + Prop("YOffset", "125") + Prop("Width", "15") + Prop("Height", "110") +
                 Prop("ScrollBarIsHorizon", "false") + Prop("UpperRange", "10") + Prop("CurrentPosition", "0") +
                 Prop("OnSBThumbPosChange", "PageA_OnScroll")) +
         Box("Slider", "PageASlider",
             Prop("XOffset", "215") + Prop("YOffset", "195") + Prop("Width", "60") + Prop("Height", "16") +
                 Prop("LowerRange", "0") + Prop("UpperRange", "10") + Prop("CurrentPosition", "0") +
                 Prop("OnSliderThumbPosChange", "PageA_OnSlide")) +
         Box("Button", "PageALatch",
             Prop("XOffset", "225") + Prop("YOffset", "215") + Prop("Width", "40") + Prop("Height", "20") +
                 Prop("ButtonType", "unreversedbutton") + Prop("Background", "COLOR:RGB:0,128,128;") +
                 Prop("OnSignaled", "PageA_OnLatch")) +
         Box("ComboBox", "PageACombo",
             Prop("XOffset", "130") + Prop("YOffset", "262") + Prop("Width", "90") + Prop("Height", "24") +
                 Prop("Droplist", "true") + Prop("Background", "COLOR:RGB:255,255,255;") +
                 Prop("Content", "Small,Medium,Large") + Prop("OnCBSelChanged", "PageA_OnCombo")) +
         Box("Menu", "PageAPopup",
             Prop("Width", "60") + Prop("Height", "20") + Prop("ItemHeight", "20") + Prop("ItemSet", "Str:Open") +
                 Prop("Background", "COLOR:RGB:255,255,255;") + Prop("Visible", "false") +
                 Prop("OnShow", "PageA_OnPopupShown")) +
         Box("ListBox", "PageAList",
             Prop("XOffset", "215") + Prop("YOffset", "30") + Prop("Width", "80") + Prop("Height", "60") +
                 Prop("ItemHeight", "20") + Prop("Content", "One,Two,Three") +
                 Prop("SelectBackground", "COLOR:RGB:0,0,255;") + Prop("OnLBoxSelectItem", "PageA_OnSelect")) +
         Box("Menu", "PageAMenu",
             Prop("XOffset", "215") + Prop("YOffset", "100") + Prop("Width", "80") + Prop("Height", "20") +
                 Prop("ItemHeight", "20") + Prop("TextRect", "4,2,76,18") + Prop("ItemSet", "Str:Open;Str:Quit") +
                 Prop("Background", "COLOR:RGB:255,255,255;") + Prop("OnMenuClickItem", "PageA_OnPick")) +
         Box("TimeKeeper", "PageATimer",
             Prop("XOffset", "215") + Prop("YOffset", "150") + Prop("Width", "60") + Prop("Height", "40") +
                 Prop("Background", "COLOR:RGB:27,34,51;") + Prop("Max", "1") + Prop("Min", "0") +
                 Prop("Increase", "false") + Prop("Autostart", "true") + Prop("OnTimeOut", "PageA_OnTimeOut")) +
         Box("CheckBox", "PageACheck",
             Prop("XOffset", "20") + Prop("YOffset", "240") + Prop("Width", "20") + Prop("Height", "20") +
                 Prop("Background", "COLOR:RGB:0,128,0;") + Prop("OnSignaled", "PageA_OnCheck")) +
         Box("Button", "PageAQuit",
             Prop("XOffset", "240") + Prop("YOffset", "240") + Prop("Width", "40") + Prop("Height", "20") +
                 Prop("Background", "COLOR:RGB:255,0,255;") + Prop("OnClick", "PageA_OnQuit"));
}

// What page B adds: a label with a tip at (215, 40) and the page's tooltip.
std::string PageBControls() {
  return Box("Label", "PageBLabel",
             Prop("XOffset", "215") + Prop("YOffset", "40") + Prop("Width", "70") + Prop("Height", "24") +
                 Prop("LabelType", "TEXT") + Prop("Caption", "Tip") + Prop("Tip", "The next page") +
                 Prop("ShowTip", "true")) +
         Box("Tooltip", "PageBTips",
             Prop("IsGlobalTip", "true") + Prop("DelayTime", "300") + Prop("ShowTime", "2000") +
                 Prop("Margins", "4,4,4,4") + Prop("AutoSize", "true") +
                 Prop("LogFont", "-20;0;0;0;400;0;0;0;0;0;0;0;0;TestFixed"));
}

POINT OnScreen(int x, int y) { return POINT{kPageOrigin.x + x, kPageOrigin.y + y}; }

// Hears the clicks of a button as a hook, an observer or a listener, and acts on each.
class ClickEar final : public IControlEventSink, public IControlEventListener {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int, IPropertySet* set) override { Heard(set); }
  void OnEvent(int, std::uint32_t, IPropertySet* set) override { Heard(set); }

  int clicks = 0;
  std::function<void()> onClick;

 private:
  void Heard(IPropertySet* set) {
    if (set == nullptr || static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) != kEventKeyButtonClick) return;
    ++clicks;
    if (onClick) onClick();
  }
};

class PageEndedFromItsOwnEventTest : public PageEndingTest {
 protected:
  // One way a page's event reaches its handler: the script function bound to it (or, for the
  // host's hook, the event key the hook takes) and what the user does to fire it.
  struct Source {
    const char* name;
    std::string function;  // empty: the host's hook on the "Quit" button ends the page
    std::function<void(PageEndedFromItsOwnEventTest&)> fire;
    // The call of the function that ends the page (a held arrow's first step is its press).
    int endingCall = 1;
  };

  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                  "<UIClass Name='Button' ID='290'/><UIClass Name='CaptionButtons' ID='350'/>"
                  "<UIClass Name='ScrollView' ID='821'/><UIClass Name='ScrollBar' ID='364'/>"
                  "<UIClass Name='ListBox' ID='368'/><UIClass Name='Menu' ID='1053'/>"
                  "<UIClass Name='TimeKeeper' ID='838'/><UIClass Name='CheckBox' ID='370'/>"
                  "<UIClass Name='Label' ID='799'/><UIClass Name='Tooltip' ID='415'/>"
                  "<UIClass Name='Tree' ID='1163'/><UIClass Name='NativeTree' ID='1116'/>"
                  "<UIClass Name='Slider' ID='394'/><UIClass Name='ComboBox' ID='372'/>"
                  "<UIClass Name='ImageList' ID='1118'/><UIClass Name='Button2' ID='16777225'/></UIComponentID>");
    WriteHostFile("config/layout/page_a.xml", Page("PageA", 0, PageAControls(),
                                                   Prop("OnAccelerator", "PageA_OnKey") + Prop("OnDenit", "PageA_OnDenit")));
    WriteHostFile("config/layout/page_b.xml", Page("PageB", 2, PageBControls()));
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  static std::vector<Source> Sources() {
    const auto click = [](int x, int y) {
      return [x, y](PageEndedFromItsOwnEventTest& test) { test.ClickAt(OnScreen(x, y)); };
    };
    return {
        {"a button's click", "PageA_OnQuit", click(260, 250)},
        {"a second-generation button's click", "PageA_OnQuit2", click(250, 278)},
        {"the close box and OnDialogClose", "PageA_OnClose", click(280, 12)},
        {"a menu pick", "PageA_OnPick", click(250, 130)},
        {"a list box selection", "PageA_OnSelect", click(250, 40)},
        {"a check box", "PageA_OnCheck", click(30, 250)},
        {"a key the page takes as an accelerator", "PageA_OnKey",
         [](PageEndedFromItsOwnEventTest& test) {
           // A click on the page's bare ground gives its window the keyboard.
           test.ClickAt(OnScreen(120, 270));
           test.m_driver.key_press('Q');
           test.m_driver.pump_until_idle();
         }},
        {"the countdown running out", "PageA_OnTimeOut",
         [](PageEndedFromItsOwnEventTest& test) { test.LetTimePass(1500); }},
        {"the host's hook on the button's click", "", click(260, 250)},
        {"a node click of the drawn tree", "PageA_OnTreeClick",
         [](PageEndedFromItsOwnEventTest& test) {
           // The second row's caption, right of the expand button.
           test.ClickAt(OnScreen(50 + 30, 215 + 30));
         }},
        {"a node click of the native tree", "PageA_OnNativeSelect",
         [](PageEndedFromItsOwnEventTest& test) {
           // The second row (rows 16 high), on its caption right of the button and icon columns.
           test.ClickAt(OnScreen(130 + 50, 215 + 16 + 8));
         }},
        {"a scroll bar's held arrow", "PageA_OnScroll",
         [](PageEndedFromItsOwnEventTest& test) {
           const POINT arrow = OnScreen(287, 125 + 110 - 7);
           test.m_driver.mouse_move(arrow.x, arrow.y);
           test.m_driver.mouse_down(arrow.x, arrow.y);
           test.m_driver.pump_until_idle();
           test.LetTimePass(1000);
           test.m_driver.mouse_up(arrow.x, arrow.y);
           test.m_driver.pump_until_idle();
         },
         2},
    };
  }

  // What a host (or a script) calls on the page's controls outside any message; each call fires
  // the event bound to the function.
  static std::vector<Source> HostCalls() {
    return {
        {"ICheckBox::SetCheck", "PageA_OnCheck",
         [](PageEndedFromItsOwnEventTest& test) { test.Interface<ICheckBox>(L"PageACheck")->SetCheck(1); }},
        {"a latching button's Checked", "PageA_OnLatch",
         [](PageEndedFromItsOwnEventTest& test) {
           CPropertySetHolder set;
           set->SetInt(kPropChecked, 1);
           test.Interface<IControl>(L"PageALatch")->SetProperty(set.Get());
         }},
        {"IListBox::SetCurSel", "PageA_OnSelect",
         [](PageEndedFromItsOwnEventTest& test) { test.Interface<IListBox>(L"PageAList")->SetCurSel(1); }},
        {"IComboBox::SetCurSel", "PageA_OnCombo",
         [](PageEndedFromItsOwnEventTest& test) { test.Interface<IComboBox>(L"PageACombo")->SetCurSel(1); }},
        {"IMenu::TrackPopup", "PageA_OnPopupShown",
         [](PageEndedFromItsOwnEventTest& test) {
           test.Interface<IMenu>(L"PageAPopup")->TrackPopup(OnScreen(40, 40).x, OnScreen(40, 40).y, 0);
         }},
        {"ISlider::SetPos", "PageA_OnSlide",
         [](PageEndedFromItsOwnEventTest& test) { test.Interface<ISlider>(L"PageASlider")->SetPos(5, TRUE); }},
        {"IScrollBar::SetPos", "PageA_OnScroll",
         [](PageEndedFromItsOwnEventTest& test) { test.Interface<IScrollBar>(L"PageABar")->SetPos(5, 0); }},
        {"IUILib::DestroyControl of the page, its root's OnDenit", "PageA_OnDenit",
         [](PageEndedFromItsOwnEventTest& test) { test.m_lib->DestroyControl(1); }},
        {"ITree::SelectItem", "PageA_OnTreeSelect",
         [](PageEndedFromItsOwnEventTest& test) {
           ASSERT_EQ(test.m_drawnItems.size(), 3u);
           test.Interface<ITree>(L"PageATree")->SelectItem(test.m_drawnItems[1]);
         }},
    };
  }

  // The control of that name on the page as the interface the host calls; the test stops when it
  // has none.
  template <class TInterface>
  TInterface* Interface(const wchar_t* name) {
    auto* control = dynamic_cast<TInterface*>(m_lib->GetControl(Find(name)));
    EXPECT_NE(control, nullptr) << "no such control";
    return control;
  }
  // Fills a tree of the page as a host does, with three top-level items; their handles.
  std::vector<std::uint32_t> FillTree(const wchar_t* name) {
    std::vector<std::uint32_t> items;
    ITree* tree = Interface<ITree>(name);
    if (tree == nullptr) return items;
    for (const wchar_t* text : {L"Ash", L"Birch", L"Cedar"}) {
      items.push_back(tree->InsertTextItem(text, -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1));
      EXPECT_NE(items.back(), 0u);
    }
    return items;
  }
  // What the host does once page A is restored, as the sample pages' scripts do: it fills the
  // trees and gives the bar its range (a hundred pixels of a thousand, ten to a step).
  void PreparePageA() {
    m_drawnItems = FillTree(L"PageATree");
    FillTree(L"PageANativeTree");
    IScrollBar* bar = Interface<IScrollBar>(L"PageABar");
    if (bar != nullptr) bar->SetScrollRange(1000, 100, 10, 0, 0);
    m_driver.pump_until_idle();
  }

  // The page restored after the first ended is whole.
  void ExpectTheNextPageWhole() {
    EXPECT_EQ(Find(L"PageB"), 1) << "the page's root is control 1";
    EXPECT_EQ(Find(L"PageA"), 0);
    EXPECT_EQ(DefaultRecordingScriptHost().GetCallsTo("PageB_OnRestoreEnd").size(), 1u)
        << "the next page's script hears its restore end once";
    const HWND hwnd = ExpectItsBarScrolls(L"PageB");
    ASSERT_NE(hwnd, nullptr);

    IControl* tips = m_lib->GetControl(Find(L"PageBTips"));
    ASSERT_NE(tips, nullptr);
    m_driver.mouse_move(OnScreen(240, 50).x, OnScreen(240, 50).y);
    LetTimePass(600);
    EXPECT_NE(tips->IsVisible(), 0) << "the pointer resting on the label shows its tip";

    ExpectItsCloseBoxCloses(hwnd, "PageB");
  }

  // Restores page A, lets the source fire its event with the handler ending the page as told,
  // and checks what is left: the next page whole, nothing of the first page's event at it.
  void EndPageA(const Source& source, Ending ending) {
    SCOPED_TRACE(std::string(source.name) + ", " + Named(ending));
    m_ended = 0;
    m_nextRoot.heard.clear();
    ASSERT_EQ(m_lib->RestoreFromFile(L"page_a.xml", 0), TRUE);
    ASSERT_EQ(Find(L"PageA"), 1);
    PreparePageA();
    RecordingControlHook host("host");
    std::optional<ScopedScriptAction> action;
    int calls = 0;
    if (source.function.empty()) {
      host.onEvent = [&](int, IPropertySet* set) {
        if (set != nullptr && static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) == kEventKeyButtonClick)
          End(ending);
      };
      ASSERT_EQ(m_lib->AddHook(Find(L"PageAQuit"), &host), TRUE);
    } else {
      action.emplace(DefaultRecordingScriptHost(), source.function, [&] {
        if (++calls == source.endingCall) End(ending);
      });
    }
    DefaultRecordingScriptHost().ClearRecords();

    source.fire(*this);
    action.reset();
    ASSERT_EQ(m_ended, 1) << "the event reached its handler once";
    // The next page lies where the first was: the pointer's messages reach it now, but no
    // event of the first page does.
    for (const auto& [id, key] : m_nextRoot.heard) {
      const auto heard = static_cast<std::uint32_t>(key);
      EXPECT_TRUE(heard == kEventKeyMessage || heard == kEventKeyShowToolTip)
          << "the next page's root heard event 0x" << std::hex << heard << " of control " << std::dec << id;
    }
    if (ending == Ending::DestroyOnly) {
      EXPECT_EQ(m_lib->GetRootControl(), nullptr);
      LetTimePass();
      ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    }
    ExpectTheNextPageWhole();
    m_lib->clearall();
  }

  // The drawn tree's items, top to bottom.
  std::vector<std::uint32_t> m_drawnItems;
};

TEST_F(PageEndedFromItsOwnEventTest, EndingThePageFromItsOwnEventFreesNothingInUseAndTheNextPageIsWhole) {
  for (const Source& source : Sources()) {
    for (Ending ending : {Ending::DestroyOnly, Ending::DestroyThenRestore, Ending::RestoreOnly}) EndPageA(source, ending);
  }
}

// The host's call is the outermost on the thread: the control it called, and its core, stay
// until the call returns however the event's handler ended the page.
TEST_F(PageEndedFromItsOwnEventTest, EndingThePageFromAnEventOfTheHostsCallIntoAControlFreesNothingInUse) {
  for (const Source& call : HostCalls()) {
    for (Ending ending : {Ending::DestroyOnly, Ending::DestroyThenRestore, Ending::RestoreOnly}) EndPageA(call, ending);
  }
}

// Two ears of one kind hear the "Quit" button's click, and the first ends the page. The second
// hears nothing of that click: it would reach it under an id the next page gave to one of its own
// controls.
TEST_F(PageEndedFromItsOwnEventTest, TheEarsAfterTheOneThatEndedThePageHearNothingOfItsEvent) {
  enum class Kind { Observer, Listener, Hook, LibraryListener };
  struct Ears {
    const char* name;
    Kind kind;
  };
  const Ears kinds[] = {{"two observers of every control", Kind::Observer},
                        {"two listeners of the button", Kind::Listener},
                        {"two hooks on the button", Kind::Hook},
                        {"two listeners of the library, told of the click by the host", Kind::LibraryListener}};
  IControlManager* manager = dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager;
  auto* registry = dynamic_cast<IListenerRegistry*>(m_lib);
  ASSERT_NE(registry, nullptr);
  for (const Ears& ears : kinds) {
    for (Ending ending : {Ending::DestroyOnly, Ending::DestroyThenRestore, Ending::RestoreOnly}) {
      SCOPED_TRACE(std::string(ears.name) + ", " + Named(ending));
      m_ended = 0;
      m_nextRoot.heard.clear();
      ASSERT_EQ(m_lib->RestoreFromFile(L"page_a.xml", 0), TRUE);
      const int quit = Find(L"PageAQuit");
      ASSERT_NE(quit, 0);
      // The library walks its own listeners by their address: the ear that ends the page is the
      // lower of the two, so that every kind of ear hears it first.
      ClickEar pair[2];
      ClickEar& first = pair[0];
      ClickEar& second = pair[1];
      first.onClick = [&] { End(ending); };
      for (ClickEar* ear : {&first, &second}) {
        switch (ears.kind) {
          case Kind::Observer:
            ASSERT_NE(manager->AddEventObserver(ear), FALSE);
            break;
          case Kind::Listener:
            ASSERT_EQ(m_lib->AddControlEventListener(quit, kEventKeyButtonClick, ear), TRUE);
            break;
          case Kind::Hook:
            ASSERT_EQ(m_lib->AddHook(quit, ear), TRUE);
            break;
          case Kind::LibraryListener:
            registry->AddListener(ear, 0);
            break;
        }
      }
      DefaultRecordingScriptHost().ClearRecords();
      if (ears.kind == Kind::LibraryListener) {
        CPropertySetHolder click;
        click->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyButtonClick));
        m_lib->NotifyListeners(quit, reinterpret_cast<INT_PTR>(click.Get()));
      } else {
        ClickAt(OnScreen(260, 250));
      }
      for (ClickEar* ear : {&first, &second}) {
        if (ears.kind == Kind::Observer) manager->RemoveEventObserver(ear);
        if (ears.kind == Kind::LibraryListener) registry->RemoveListener(ear);
      }
      ASSERT_EQ(m_ended, 1) << "the first ear heard the click and ended the page";
      EXPECT_EQ(second.clicks, 0) << "the second ear heard the click of the ended page";
      for (const auto& [id, key] : m_nextRoot.heard) {
        EXPECT_NE(static_cast<std::uint32_t>(key), kEventKeyButtonClick)
            << "the next page's root heard the click under the id of its control " << id;
      }
      if (ending == Ending::DestroyOnly) {
        LetTimePass();
        ASSERT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
      }
      ExpectTheNextPageWhole();
      m_lib->clearall();
    }
  }
}

}  // namespace
}  // namespace OrvicTest
