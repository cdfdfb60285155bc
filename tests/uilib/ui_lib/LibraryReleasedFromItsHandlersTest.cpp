// A host that releases its last reference to the library from whatever hears the page: a hook on
// the page, an observer of every control or a listener of one control, when a tip is about to
// show, when the pointer comes onto a button or leaves it, on an accelerator key or when the
// focus moves. The dispatch that delivered the event goes on afterwards with the library's
// control manager, node tree and window dispatcher: they stay until it has returned and then go
// with everything else of the library, with no debug break on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ControlLayoutFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControlCore.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IControlManager.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentRegistry.h"
#include "support/DebugCapture.h"
#include "support/RecordingScriptHost.h"
#include "uilib/control_manager/CControlManager.h"
#include "uilib/message_disp/MessageDisp.h"
#include "uilib/ui_lib/HostEar.h"
#include "uilib/ui_lib/SampleSkinFile.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The sample dialog lies at (40, 40) on the screen; its "Latch" and "Toggle" buttons at (24, 64)
// and (132, 64) in it, 96 x 32, and nothing at (20, 190).
constexpr POINT kOnLatch{40 + 24 + 48, 40 + 64 + 16};
constexpr POINT kOnToggle{40 + 132 + 48, 40 + 64 + 16};
constexpr POINT kOnTheDialog{40 + 20, 40 + 190};
constexpr POINT kOffThePage{2, 2};
// The sample image page (with an image list of files) lies at (40, 40) too: its "HoverMe" label
// at (16, 48), 160 x 24, and its "Spinner" at (16, 92), 196 x 32.
constexpr POINT kOnHoverMe{40 + 16 + 80, 40 + 48 + 12};
constexpr POINT kOnSpinner{40 + 16 + 98, 40 + 92 + 16};

class LibraryReleasedFromItsHandlersTest : public LibraryLayoutTest {
 public:
  // Public: the table's steps take the fixture as an argument.
  using LibraryLayoutTest::ClickAt;
  using LibraryLayoutTest::LetTimePass;
  using LibraryLayoutTest::m_driver;

  void SetUp() override {
    LibraryLayoutTest::SetUp();
    for (const char* file : {"config/name2id.xml", "config/style/sample.xml", "config/layout/dialog.xml",
                             "config/layout/imageanim.xml"}) {
      const std::string text = SampleSkinFile(file);
      ASSERT_FALSE(text.empty()) << file;
      WriteHostFile(file, text);
    }
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
  }
  void MoveTo(POINT at) {
    m_driver.mouse_move(at.x, at.y);
    m_driver.pump_until_idle();
  }
  // What any library leaves once it went (the shared singletons), after a first run of each page.
  std::size_t Baseline() {
    MoveTo(kOffThePage);
    for (const wchar_t* page : {L"dialog.xml", L"imageanim.xml"}) EXPECT_EQ(m_lib->RestoreFromFile(page, 0), TRUE);
    m_lib->Release(0);
    m_lib = nullptr;
    LetTimePass();
    return ComponentRegistry::GetLiveCount();
  }
};

TEST_F(LibraryReleasedFromItsHandlersTest, ReleasedFromAnyEventItLeavesNothingOfItselfOnceTheEventHasBeenHandled) {
  struct Source {
    const wchar_t* page;
    const char* name;
    std::uint32_t eventKey;
    UINT message;      // for message events
    const wchar_t* on;  // the control whose event it is (its listener); null: it has no listeners
    std::function<void(LibraryReleasedFromItsHandlersTest&)> fire;
  };
  // The pointer rests on "Toggle" until its tip shows.
  const auto restOnToggle = [](LibraryReleasedFromItsHandlersTest& t) {
    t.MoveTo(kOnToggle);
    t.LetTimePass(1000);
  };
  const Source sources[] = {
      {L"dialog.xml", "a tip about to show", kEventKeyShowToolTip, 0, nullptr, restOnToggle},
      {L"dialog.xml", "a tip shown", kEventKeyShow, 0, L"Tips", restOnToggle},
      {L"dialog.xml", "the pointer coming onto a button", kEventKeyMessage, plat::WM_MOUSEHOVER, L"Toggle",
       [](LibraryReleasedFromItsHandlersTest& t) { t.MoveTo(kOnToggle); }},
      {L"dialog.xml", "the pointer leaving a button", kEventKeyMessage, plat::WM_MOUSELEAVE, L"Toggle",
       [](LibraryReleasedFromItsHandlersTest& t) {
         t.MoveTo(kOnToggle);
         t.MoveTo(kOnLatch);
       }},
      {L"dialog.xml", "an accelerator key", MessageDispKeys::kAcceleratorEvent, 0, L"SampleDialog",
       [](LibraryReleasedFromItsHandlersTest& t) {
         t.ClickAt(kOnTheDialog);
         t.m_driver.key_press(plat::VK_ESCAPE);
         t.m_driver.pump_until_idle();
       }},
      {L"dialog.xml", "the focus moving to a button", kEventKeyMessage, plat::WM_SETFOCUS, L"Toggle",
       [](LibraryReleasedFromItsHandlersTest& t) { t.ClickAt(kOnToggle); }},
      {L"dialog.xml", "the focus leaving a button", kEventKeyMessage, plat::WM_KILLFOCUS, L"Toggle",
       [](LibraryReleasedFromItsHandlersTest& t) {
         t.ClickAt(kOnToggle);
         t.ClickAt(kOnLatch);
       }},
      {L"imageanim.xml", "the pointer coming onto a label beside an image list", kEventKeyMessage,
       plat::WM_MOUSEHOVER, L"HoverMe", [](LibraryReleasedFromItsHandlersTest& t) { t.MoveTo(kOnHoverMe); }},
      {L"imageanim.xml", "the pointer leaving a label beside an image list", kEventKeyMessage, plat::WM_MOUSELEAVE,
       L"HoverMe",
       [](LibraryReleasedFromItsHandlersTest& t) {
         t.MoveTo(kOnHoverMe);
         t.MoveTo(kOnSpinner);
       }},
  };

  const std::size_t baseline = Baseline();

  for (const Source& source : sources) {
    for (const Ear ear : {Ear::HookOnThePage, Ear::Observer, Ear::Listener}) {
      if (ear == Ear::Listener && source.on == nullptr) continue;
      SCOPED_TRACE(std::string(source.name) + ", from " + Named(ear));
      MoveTo(kOffThePage);
      LetTimePass();
      Orvic::IUILib* library = Make<Orvic::IUILib>(kUILibId);
      ASSERT_NE(library, nullptr);
      ASSERT_EQ(library->RestoreFromFile(source.page, 0), TRUE);
      const int control = source.on != nullptr ? library->FindControlByName(source.on, 0) : 1;
      ASSERT_NE(control, 0);
      ActingEar releasing(source.eventKey, source.message, [&library] {
        library->Release(0);
        library = nullptr;
      });
      ASSERT_TRUE(Listen(ear, library, control, source.eventKey, &releasing));
      {
        const DebugCapture debug;
        source.fire(*this);
        EXPECT_EQ(releasing.acted, 1) << "the event reached the host";
        EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
        EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "components of the library left live";
        MoveTo(kOffThePage);
        LetTimePass();
        EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      }
      if (library != nullptr) library->Release(0);
      EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
    }
  }
}

// The host empties the library or restores a page over the one shown, and a listener of the old
// page releases the library, or shuts it down and releases it: the dialog's OnHide as the page is
// hidden, or a button's OnDenit as it is destroyed. The host's call leaves the page to the
// release (nothing restored), and once it returns no component of the library is left, not even
// the page's window, and the input that comes next reaches nothing freed.
TEST_F(LibraryReleasedFromItsHandlersTest, ReleasedWhileItIsEmptiedItLeavesNothingOfThePage) {
  struct HostCall {
    const char* name;
    std::function<BOOL(Orvic::IUILib*)> call;
    BOOL answer;
  };
  const HostCall calls[] = {
      {"clearall",
       [](Orvic::IUILib* lib) {
         lib->clearall();
         return TRUE;
       },
       TRUE},
      {"the same page restored again", [](Orvic::IUILib* lib) { return lib->RestoreFromFile(L"dialog.xml", 0); },
       FALSE},
      {"another page restored over it", [](Orvic::IUILib* lib) { return lib->RestoreFromFile(L"imageanim.xml", 0); },
       FALSE},
  };
  struct HeardEnd {
    const char* name;
    const wchar_t* control;
    std::uint32_t eventKey;
  };
  const HeardEnd ears[] = {{"the dialog's OnHide", L"SampleDialog", kEventKeyHide},
                           {"a button's OnDenit", L"Toggle", kEventKeyControlDenit}};
  const std::size_t baseline = Baseline();

  for (const HostCall& host : calls) {
    for (const HeardEnd& ear : ears) {
      for (const bool shutDown : {false, true}) {
        SCOPED_TRACE(std::string(host.name) + ", from " + ear.name +
                     (shutDown ? ", shut down and released" : ", released"));
        Orvic::IUILib* library = Make<Orvic::IUILib>(kUILibId);
        ASSERT_NE(library, nullptr);
        ASSERT_EQ(library->RestoreFromFile(L"dialog.xml", 0), TRUE);
        const int control = library->FindControlByName(ear.control, 0);
        ASSERT_NE(control, 0);
        Orvic::IUILib* held = library;
        ActingEar releasing(ear.eventKey, 0, [&library, shutDown] {
          if (shutDown) library->Shutdown();
          library->Release(0);
          library = nullptr;
        });
        ASSERT_TRUE(Listen(Ear::Listener, library, control, ear.eventKey, &releasing));
        {
          const DebugCapture debug;
          EXPECT_EQ(host.call(held), host.answer);
          EXPECT_EQ(releasing.acted, 1) << "the old page's listener heard its end";
          EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
          EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline) << "components of the library left live";
          // Over where the dialog and its buttons were.
          MoveTo(kOnToggle);
          m_driver.mouse_down(kOnToggle.x, kOnToggle.y);
          m_driver.mouse_up(kOnToggle.x, kOnToggle.y);
          MoveTo(kOffThePage);
          LetTimePass();
          EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
        }
        if (library != nullptr) library->Release(0);
        EXPECT_EQ(ComponentRegistry::GetLiveCount(), baseline);
      }
    }
  }
}

}  // namespace
}  // namespace OrvicTest
