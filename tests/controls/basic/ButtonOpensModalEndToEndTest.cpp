// A button whose click opens a dialog modally, as a host's "Open..." does, with the pointer left
// where it clicked: once the dialog (over the button, its mask over the page) ends without the
// pointer moving (a key that ends it, a timer, a quit), the button shows its hover look and the
// next click at the same place clicks it again. On a page with a window of its own, on such a
// page inside the host's window (as the sample host shows its pages) and on a windowless page in
// the host's window.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ControlLayoutFixture.h"
#include "controls/basic/button/ButtonKeys.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IDialog.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "uilib/message_disp/MessageDisp.h"
#include "uilib/ui_lib/ForwardingHost.h"
#include "uilib/ui_lib/PageLayoutText.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen, 300 x 300; inside the host's window (at (60, 40))
// it stands 40 pixels in. The button at (10, 10), 80 x 30, red, blue under the pointer; the
// dialog at (0, 0), 120 x 100, over the button, hidden until it is opened.
constexpr POINT kModalHostOrigin{60, 40};
constexpr int kPageInHost = 40;
constexpr POINT kModalPageOrigin{kModalHostOrigin.x + kPageInHost, kModalHostOrigin.y + kPageInHost};
constexpr POINT kOpenInPage{50, 25};
constexpr POINT kOnOpen{kModalPageOrigin.x + kOpenInPage.x, kModalPageOrigin.y + kOpenInPage.y};
constexpr std::uint32_t kOpenNormal = 0xFFC80000u;
constexpr std::uint32_t kOpenHover = 0xFF0000C8u;
// How long the dialog stays before it ends: longer than a double click, so that the next click
// at the same place is a click of its own.
constexpr UINT kDialogShownMs = 700;

enum class PageKind { OwnWindow, WindowInHost, Windowless };

std::string ModalPage(PageKind kind) {
  // A page with a window of its own is placed on the screen; one in the host's window inside it.
  const int offsetX = kind == PageKind::OwnWindow ? kModalPageOrigin.x : kPageInHost;
  const int offsetY = kind == PageKind::OwnWindow ? kModalPageOrigin.y : kPageInHost;
  return "<OrvicUILayout Version=\"1\">" +
         Box("Container", "Page",
             Prop("CreateType", kind == PageKind::Windowless ? "winless" : "win") +
                 Prop("XOffset", std::to_string(offsetX)) + Prop("YOffset", std::to_string(offsetY)) +
                 Prop("Width", "300") + Prop("Height", "300") + Prop("Background", "COLOR:RGB:255,255,255;"),
             Placed("Button", "Open", 10, 10, 80, 30,
                    Prop("Background", "COLOR:RGB:200,0,0;") + Prop("BackgroundHover", "COLOR:RGB:0,0,200;") +
                        Prop("BackgroundPressed", "COLOR:RGB:0,200,0;")) +
                 Placed("Dialog", "Modal", 0, 0, 120, 100,
                        Prop("CreateType", "winless") + Prop("Visible", "false") +
                            Prop("Background", "COLOR:RGB:0,200,0;") + Prop("ModalMaskBG", "COLOR:RGB:0,0,0;"))) +
         "</OrvicUILayout>";
}

// How the dialog ends while the pointer rests where the click left it.
enum class Ending { Escape, Enter, Timer, Quit };

// The host's hook on the page: the button's first click opens the dialog modally; a key the
// page hears (Escape or Enter) or a timer ends it, or a quit ends the loop.
class OpenerHook final : public IControlEventSink {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override {
    if (set == nullptr) return;
    const auto key = static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0));
    if (key == kEventKeyButtonClick && controlId == button) {
      ++clicks;
      if (clicks != 1 || dialog == nullptr) return;
      s_open = this;
      plat::SetTimer(nullptr, 0, kDialogShownMs, &WhileOpen);
      dialog->DoModal();
      s_open = nullptr;
      return;
    }
    if (key == MessageDispKeys::kAcceleratorEvent && set->GetInt(MessageDispKeys::kAcceleratorKeyUp, 1) == 0 &&
        s_open == this)
      dialog->EndModal(0);
  }

  // What the user or the host does once the dialog has been open a while.
  static void WhileOpen(HWND, UINT, UINT_PTR id, DWORD) {
    plat::KillTimer(nullptr, id);
    OpenerHook* open = s_open;
    if (open == nullptr) return;
    switch (open->ending) {
      case Ending::Escape:
      case Ending::Enter: {
        const UINT key = open->ending == Ending::Escape ? plat::VK_ESCAPE : plat::VK_RETURN;
        plat::headless::InjectKey(key, true);
        plat::headless::InjectKey(key, false);
        break;
      }
      case Ending::Timer: open->dialog->EndModal(0); break;
      case Ending::Quit: plat::PostQuitMessage(0); break;
    }
  }

  inline static OpenerHook* s_open = nullptr;
  Ending ending = Ending::Timer;
  int button = 0;
  IDialog* dialog = nullptr;
  int clicks = 0;
};

class ButtonOpensModalEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
                  "<UIClass Name='Button' ID='290'/></UIComponentID>");
    WriteHostFile("config/layout/own_window.xml", ModalPage(PageKind::OwnWindow));
    WriteHostFile("config/layout/window_in_host.xml", ModalPage(PageKind::WindowInHost));
    WriteHostFile("config/layout/windowless.xml", ModalPage(PageKind::Windowless));
    m_host = MakeForwardingHost(kModalHostOrigin, 400, 400);
    ASSERT_NE(m_host, nullptr);
  }
  void TearDown() override {
    ForwardedSink() = nullptr;
    if (m_host != nullptr) plat::DestroyWindow(m_host);
    m_driver.pump_until_idle();
    LibraryLayoutTest::TearDown();
  }
  // A library of its own with the page restored, the pointer away from it.
  void Restore(PageKind kind) {
    plat::headless::InjectMouseMove(POINT{2, 2});
    m_driver.pump_until_idle();
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    if (kind != PageKind::OwnWindow) {
      m_lib->AttachWindow(m_host);
      ForwardedSink() = m_lib->GetMessageSink();
    }
    const wchar_t* file = kind == PageKind::OwnWindow      ? L"own_window.xml"
                          : kind == PageKind::WindowInHost ? L"window_in_host.xml"
                                                           : L"windowless.xml";
    ASSERT_EQ(m_lib->RestoreFromFile(file, 0), TRUE);
    m_driver.pump_until_idle();
  }
  void DropLibrary() {
    ForwardedSink() = nullptr;
    m_lib->Release(0);
    m_lib = nullptr;
    m_driver.pump_until_idle();
  }
  // The button's look once time has passed: what the page's window shows, or for a windowless
  // page what the library's scene draws (the host's window draws that scene).
  std::uint32_t OpenLook(PageKind kind) {
    if (kind != PageKind::Windowless) {
      IControl* page = m_lib->GetControl(Find(L"Page"));
      return page != nullptr ? SettledPixel(page->GetHostWindow(), kOpenInPage) : 0;
    }
    LetTimePass();
    return HostScenePixel(m_lib, POINT{kPageInHost + kOpenInPage.x, kPageInHost + kOpenInPage.y}, 400, 400);
  }
  void Press(bool down) {
    plat::headless::InjectMouseButton(plat::headless::MouseButton::Left, down, kOnOpen);
    m_driver.pump_until_idle();
  }

  HWND m_host = nullptr;
};

TEST_F(ButtonOpensModalEndToEndTest, TheButtonIsHoveredAndClicksAgainAfterTheDialogItOpenedEnds) {
  struct Page {
    const char* name;
    PageKind kind;
  };
  const Page pages[] = {{"a page with its own window", PageKind::OwnWindow},
                        {"a windowed page in the host's window", PageKind::WindowInHost},
                        {"a windowless page in the host's window", PageKind::Windowless}};
  struct Way {
    const char* name;
    Ending ending;
  };
  const Way ways[] = {{"Escape", Ending::Escape}, {"Enter", Ending::Enter}, {"a timer", Ending::Timer}, {"a quit", Ending::Quit}};
  for (const Page& page : pages) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(page.name) + ", ended by " + way.name);
      ASSERT_NO_FATAL_FAILURE(Restore(page.kind));
      OpenerHook hook;
      hook.ending = way.ending;
      hook.button = Find(L"Open");
      hook.dialog = dynamic_cast<IDialog*>(m_lib->GetControl(Find(L"Modal")));
      ASSERT_NE(hook.dialog, nullptr);
      ASSERT_EQ(m_lib->AddHook(Find(L"Page"), &hook), TRUE);
      ASSERT_EQ(Hex(OpenLook(page.kind)), Hex(kOpenNormal));

      plat::headless::InjectMouseMove(kOnOpen);
      m_driver.pump_until_idle();
      Press(true);
      Press(false);
      ASSERT_EQ(hook.clicks, 1);
      EXPECT_EQ(m_lib->GetControl(Find(L"Modal"))->IsVisible(), 0) << "the dialog ended";
      EXPECT_EQ(Hex(OpenLook(page.kind)), Hex(kOpenHover)) << "the button under the pointer looks hovered";

      Press(true);
      Press(false);
      EXPECT_EQ(hook.clicks, 2) << "the click at the same place with no move clicked the button";
      EXPECT_EQ(m_lib->RemoveHook(Find(L"Page"), &hook), TRUE);
      DropLibrary();
    }
  }
}

}  // namespace
}  // namespace OrvicTest
