// Code that goes on after an event by the ids it keeps, when the event's handler ended the page
// and restored the next one, which gives the same ids to controls of its own: the accelerator
// walk climbing from the focus, the scroll view forwarding a wheel notch to its other bar, the
// pointer routing a press to the control it hit once the hover moved there, and an edit hooking
// the menu it popped up, a menu's focus change going on once the menu's kill-focus handler
// ended the page. Both pages have the same shape, so each id of the first names a control of the
// same kind on the next: none of them may hear anything of the input that ended the first. The
// last case differs: the next page has a tree view of the platform's own where the first had a
// button, and the press that came with the move that ended the first reaches that window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "orvic/IMenu.h"
#include "orvic/ITree.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "support/DebugCapture.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingScriptHost.h"
#include "uilib/ui_lib/PageLayoutText.h"

using namespace Orvic;

namespace OrvicTest {
namespace next_page_ids {
namespace {

// How the handler ends the page.
enum class Ending { DestroyThenRestore, RestoreOnly };

class NextPageIdsAfterAnEventTest : public LibraryLayoutTest {
 protected:
  struct Case {
    const char* name;
    // The controls of a page beside its scroll view, for the page's prefix.
    std::function<std::string(const std::string&)> controls;
    // The page's own handler that ends it.
    std::string ending;
    // What the user does.
    std::function<void(NextPageIdsAfterAnEventTest&)> input;
    // What the host does once the next page is restored, before it hooks its root.
    std::function<void(NextPageIdsAfterAnEventTest&)> readyNext = nullptr;
  };

  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                  "<UIClass Name='Button' ID='290'/><UIClass Name='CaptionButtons' ID='350'/>"
                  "<UIClass Name='ScrollView' ID='821'/><UIClass Name='ScrollBar' ID='364'/>"
                  "<UIClass Name='Edit' ID='353'/><UIClass Name='Menu' ID='1053'/>"
                  "<UIClass Name='NativeTree' ID='1116'/><UIClass Name='ImageList' ID='1118'/></UIComponentID>");
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }

  static std::vector<Case> Cases() {
    // A button the user presses first to give it the focus; page prefix + "_OnKey" may hear it.
    const auto keyButton = [](const char* handler) {
      return [handler](const std::string& page) {
        return Placed("Button", page + "Keys", 215, 30, 60, 20,
                      Prop("Background", "COLOR:RGB:255,0,255;") + Prop(handler, page + "_OnKey"));
      };
    };
    const auto keyOnTheButton = [](NextPageIdsAfterAnEventTest& test) {
      test.ClickAt(PageOnScreen(245, 40));
      ASSERT_EQ(test.m_ended, 0);
      test.m_driver.key_down('Q');
      test.m_driver.pump_until_idle();
    };
    return {
        {"the focused button's OnAccelerator on a key down", keyButton("OnAccelerator"), "PageA_OnKey",
         keyOnTheButton},
        {"the focused button's OnKeyDown", keyButton("OnKeyDown"), "PageA_OnKey", keyOnTheButton},
        {"a scroll view's position handler on a wheel notch, with both bars",
         [](const std::string& page) {
           return Placed("ScrollView", page + "Pics", 215, 30, 80, 80, Prop("OnSBThumbPosChange", page + "_OnPos"),
                         Box("Container", page + "Picture",
                             Prop("Width", "200") + Prop("Height", "200") + Prop("Background", "COLOR:RGB:0,160,0;")));
         },
         "PageA_OnPos",
         [](NextPageIdsAfterAnEventTest& test) {
           const POINT over = PageOnScreen(235, 50);
           test.m_driver.mouse_move(over.x, over.y);
           test.m_driver.pump_until_idle();
           ASSERT_EQ(test.m_ended, 0);
           test.m_driver.wheel(over.x, over.y, -120);
           test.m_driver.pump_until_idle();
         }},
        {"a button's tip shown as a press reaches it",
         [](const std::string& page) {
           return Placed("Button", page + "Tipped", 215, 120, 60, 20,
                         Prop("Background", "COLOR:RGB:255,0,255;") + Prop("Tip", "Tip") +
                             Prop("OnShowToolTip", page + "_OnTip") + Prop("OnClick", page + "_OnButton") +
                             Prop("OnSignaled", page + "_OnButton"));
         },
         "PageA_OnTip",
         [](NextPageIdsAfterAnEventTest& test) {
           // The pointer rests on the button since before its page came, which hovered it once
           // whole; the page's window had the keyboard, which then went to another program's
           // window (as the user switches programs by the keyboard), and the hover with it. The
           // press is the first message the button gets since.
           const HWND page = test.m_lib->GetControl(1)->GetHostWindow();
           const HWND other = test.OtherProgramsWindow();
           ASSERT_NE(other, nullptr);
           plat::SetActiveWindow(page);
           plat::SetFocus(page);
           test.m_driver.pump_until_idle();
           plat::SetActiveWindow(other);
           plat::SetFocus(other);
           test.m_driver.pump_until_idle();
           ASSERT_EQ(test.m_ended, 0);
           const POINT on = PageOnScreen(245, 130);
           test.m_driver.mouse_down(on.x, on.y);
           test.m_driver.pump_until_idle();
           plat::DestroyWindow(other);
         }},
        {"the edit's context menu whose OnShow ends the page",
         [](const std::string& page) {
           return Placed("Edit", page + "Edit", 215, 160, 70, 24,
                         Prop("RightMenu", page + "Menu") + Prop("UseDefaultMenu", "1")) +
                  Placed("Menu", page + "Menu", 0, 0, 60, 60,
                         Prop("ItemHeight", "20") + Prop("ItemSet", "Str:Open") +
                             Prop("Background", "COLOR:RGB:255,255,255;") +
                             Prop("Visible", "false") + Prop("OnShow", page + "_OnMenuShown") +
                             Prop("OnMenuClickItem", page + "_OnPick"));
         },
         "PageA_OnMenuShown",
         [](NextPageIdsAfterAnEventTest& test) {
           const POINT on = PageOnScreen(250, 172);
           test.m_driver.mouse_move(on.x, on.y);
           test.m_driver.click(on.x, on.y, plat::headless::MouseButton::Right);
           test.m_driver.pump_until_idle();
         }},
        {"a popped-up menu's OnKillFocus as a press outside it closes it",
         [](const std::string& page) {
           return Placed("Menu", page + "Popup", 0, 0, 60, 60,
                         Prop("ItemHeight", "20") + Prop("ItemSet", "Str:Open") +
                             Prop("Background", "COLOR:RGB:255,255,255;") + Prop("Visible", "false") +
                             Prop("OnKillFocus", page + "_OnLost"));
         },
         "PageA_OnLost",
         [](NextPageIdsAfterAnEventTest& test) {
           // The menu takes the focus as it pops up, as the host pops it.
           test.PopUp(L"PageAPopup");
           test.m_driver.pump_until_idle();
           ASSERT_EQ(test.m_ended, 0);
           const POINT outside = PageOnScreen(150, 250);
           test.m_driver.mouse_down(outside.x, outside.y);
           test.m_driver.pump_until_idle();
         },
         // The host pops the next page's menu up as it comes: that menu has the focus.
         [](NextPageIdsAfterAnEventTest& test) { test.PopUp(L"PageBPopup"); }},
        {"a button's OnMouseMove on the move a press brings, the next page's platform tree view under it",
         [](const std::string& page) {
           if (page == "PageA")
             return Placed("Button", page + "Moved", 215, 215, 80, 40,
                           Prop("Background", "COLOR:RGB:255,0,255;") + Prop("OnMouseMove", page + "_OnMove"));
           return Box("ImageList", page + "Icons", Prop("ImageWidth", "16") + Prop("ImageHeight", "16")) +
                  Placed("NativeTree", page + "NativeTree", 215, 215, 80, 40,
                         Prop("Background", "COLOR:RGB:255,255,224;") + Prop("ImageList", page + "Icons") +
                             Prop("OnTreeSelectItem", page + "_OnNativeSelect"));
         },
         "PageA_OnMove",
         [](NextPageIdsAfterAnEventTest& test) {
           // The second row of the tree (rows 16 high), on its caption right of the button and
           // icon columns.
           const POINT on = PageOnScreen(215 + 50, 215 + 16 + 8);
           test.m_driver.mouse_down(on.x, on.y);
           test.m_driver.pump_until_idle();
         },
         [](NextPageIdsAfterAnEventTest& test) {
           auto* tree = dynamic_cast<ITree*>(test.m_lib->GetControl(test.Find(L"PageBNativeTree")));
           ASSERT_NE(tree, nullptr);
           for (const wchar_t* text : {L"Ash", L"Birch", L"Cedar"})
             EXPECT_NE(tree->InsertTextItem(text, -1, -1, 0, kTreeRootHandle, kTreeInsertLast, 1), 0u);
         }},
    };
  }

  void End(Ending ending) {
    ++m_ended;
    if (ending == Ending::DestroyThenRestore) {
      EXPECT_NE(m_lib->DestroyControl(1), 0);
    }
    EXPECT_EQ(m_lib->RestoreFromFile(L"page_b.xml", 0), TRUE);
    if (m_readyNext) m_readyNext(*this);
    EXPECT_EQ(m_lib->AddHook(1, &m_nextRoot), TRUE);
  }

  void Run(const Case& item, Ending ending) {
    SCOPED_TRACE(std::string(item.name) +
                 (ending == Ending::RestoreOnly ? ", the next page restored over it" : ", destroyed and restored"));
    const std::string a = "page_a" + std::to_string(++m_pages) + ".xml";
    const std::string b = "page_b.xml";
    WriteHostFile("config/layout/" + a, Page("PageA", 0, item.controls("PageA"), Prop("OnAccelerator", "PageA_OnKey")));
    WriteHostFile("config/layout/" + b, Page("PageB", 0, item.controls("PageB"), Prop("OnAccelerator", "PageB_OnKey")));
    m_ended = 0;
    m_readyNext = item.readyNext;
    m_nextRoot.heard.clear();
    // Where the tip case presses, before the page comes.
    m_driver.mouse_move(PageOnScreen(245, 130).x, PageOnScreen(245, 130).y);
    m_driver.pump_until_idle();
    const std::wstring file(a.begin(), a.end());
    ASSERT_EQ(m_lib->RestoreFromFile(file.c_str(), 0), TRUE);
    ASSERT_EQ(Find(L"PageA"), 1);
    // The hook of the last run's next page does not stay on this one.
    m_lib->RemoveHook(1, &m_nextRoot);
    m_driver.pump_until_idle();
    DefaultRecordingScriptHost().ClearRecords();
    std::optional<ScopedScriptAction> action;
    action.emplace(DefaultRecordingScriptHost(), item.ending, [&] {
      if (m_ended == 0) End(ending);
    });
    const DebugCapture debug;

    item.input(*this);
    action.reset();
    ASSERT_EQ(m_ended, 1) << "the input reached the handler that ends the page";
    EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
    EXPECT_EQ(Find(L"PageB"), 1);
    for (const auto& [id, key] : m_nextRoot.heard)
      ADD_FAILURE() << "the next page's root heard event 0x" << std::hex << key << " of control " << std::dec << id << " (" << NameOf(id) << ")";
    for (const char* function : {"PageB_OnKey", "PageB_OnPos", "PageB_OnButton", "PageB_OnMenuShown", "PageB_OnLost",
                                 "PageB_OnNativeSelect"})
      EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo(function).empty()) << "the next page's " << function;

    // What the user does next reaches the next page: the releases of what was pressed, and a
    // pick in the next page's menu, which only the next page's code hears.
    m_driver.key_up('Q');
    const POINT pointer = CursorNow();
    m_driver.mouse_up(pointer.x, pointer.y);
    m_driver.pump_until_idle();
    EXPECT_TRUE(DefaultRecordingScriptHost().GetCallsTo("PageB_OnButton").empty())
        << "a release without its press clicks nothing";
    if (auto* menu = dynamic_cast<IMenu*>(m_lib->GetControl(Find(L"PageBMenu")))) {
      menu->TrackPopup(PageOnScreen(20, 230).x, PageOnScreen(20, 230).y, 0);
      m_driver.pump_until_idle();
      ClickAt(PageOnScreen(30, 240));
    }
    m_lib->clearall();
  }

  static POINT CursorNow() {
    POINT at{};
    plat::GetCursorPos(&at);
    return at;
  }
  std::string NameOf(int id) {
    wchar_t name[64] = {};
    m_lib->GetControlName(id, name, 64);
    return std::string(name, name + std::wcslen(name));
  }
  // A window of another program, away from the pages.
  static HWND OtherProgramsWindow() {
    plat::WNDCLASSW wc{};
    wc.lpfnWndProc = &plat::DefWindowProcW;
    wc.lpszClassName = L"OrvicOtherProgram";
    plat::RegisterClassW(&wc);
    return plat::CreateWindowExW(0, L"OrvicOtherProgram", L"other", plat::WS_POPUP | plat::WS_VISIBLE, 900, 700, 40, 40,
                                 nullptr, nullptr, nullptr, nullptr);
  }
  // Pops the menu of that name up in the free corner of its page, as a host does.
  void PopUp(const wchar_t* name) {
    auto* menu = dynamic_cast<IMenu*>(m_lib->GetControl(Find(name)));
    ASSERT_NE(menu, nullptr);
    menu->TrackPopup(PageOnScreen(215, 215).x, PageOnScreen(215, 215).y, 0);
  }
  std::function<void(NextPageIdsAfterAnEventTest&)> m_readyNext;
  int m_pages = 0;
  int m_ended = 0;
  RecordingControlHook m_nextRoot{"next page's root"};
};

TEST_F(NextPageIdsAfterAnEventTest, NothingOfTheInputThatEndedThePageReachesTheControlsOfTheNextPage) {
  for (const Case& item : Cases()) {
    for (Ending ending : {Ending::DestroyThenRestore, Ending::RestoreOnly}) Run(item, ending);
  }
}

}  // namespace
}  // namespace next_page_ids
}  // namespace OrvicTest
