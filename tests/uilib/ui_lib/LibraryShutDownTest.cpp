// A host that shuts its library down (IUILib::Shutdown) or releases it, and what such a library
// answers afterwards. The host's window hands its messages to the library's message sink, as the
// viewer's does, and the page in it is windowless: the library's own dispatcher routes the
// pointer to the page. Shut down from a hook, an observer, a listener or a script while that
// dispatcher routes the event, the library goes on routing over nothing, as it does after a
// release there. Shut down or released, it answers every call as it fails, makes nothing and
// keeps nothing live: the host's final release leaves what any library leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IContainer.h"
#include "orvic/IControlManager.h"
#include "orvic/IMessageSink.h"
#include "orvic/IUILib.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "runtime/component/ComponentRegistry.h"
#include "runtime/memory/CPropertySet.h"
#include "support/DebugCapture.h"
#include "support/RecordingControlHook.h"
#include "support/RecordingEventListener.h"
#include "support/RecordingScriptHost.h"
#include "uilib/ui_lib/ForwardingHost.h"
#include "uilib/ui_lib/HostEar.h"
#include "uilib/ui_lib/PageLayoutText.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The host's window lies at (420, 80) on the screen, 300 x 300, clear of the page with a window
// of its own (at kPageOrigin). The windowless page fills it: its "Go" button at (40, 40) and its
// "Other" button at (160, 40), 80 x 30 each.
constexpr POINT kHostOrigin{420, 80};
// The centre of "Go" on the screen: x is 420 + 40 + 40 = 500 and y is 80 + 40 + 15 = 135, half of
// the button's 80 x 30 added to its corner.
constexpr POINT kOnGo{kHostOrigin.x + 40 + 40, kHostOrigin.y + 40 + 15};
// "Other" spans x 580 to 660 and "Go" 460 to 540, so a move from one centre to the other takes the
// pointer off "Go" but keeps it in the host's window.
constexpr POINT kOnOther{kHostOrigin.x + 160 + 40, kHostOrigin.y + 40 + 15};
// Left of and above the host's window, so moving here takes the pointer off the windowless page.
constexpr POINT kOffThePages{2, 2};
// The "Go" button of the page with a window of its own, at (240, 240) in it.
constexpr POINT kOnOwnGo{kPageOrigin.x + 240 + 20, kPageOrigin.y + 240 + 10};

// Both buttons share size, height on the page and colour; only the x offset and the extra
// properties differ. "InsideGo" alone has an OnClick, so a click on "InsideOther" runs no script
// function.
std::string InsidePage() {
  const auto button = [](const char* name, const char* x, const std::string& more) {
    return Box("Button", name,
               Prop("XOffset", x) + Prop("YOffset", "40") + Prop("Width", "80") + Prop("Height", "30") +
                   Prop("Background", "COLOR:RGB:255,0,255;") + more);
  };
  // "CreateType" is "winless", so the page depends on the window the host attached before the
  // restore, and its 300 x 300 matches the size SetUp gives that window.
  return "<OrvicUILayout Version=\"1\">" +
         Box("Container", "Inside",
             Prop("CreateType", "winless") + Prop("XOffset", "0") + Prop("YOffset", "0") + Prop("Width", "300") +
                 Prop("Height", "300") + Prop("Background", "COLOR:RGB:255,255,255;"),
             button("InsideGo", "40", Prop("OnClick", "Inside_OnGo")) + button("InsideOther", "160", "")) +
         "</OrvicUILayout>";
}

std::string OwnWindowPage() {
  return Page("Own", 0,
              Box("Button", "OwnGo",
                  Prop("XOffset", "240") + Prop("YOffset", "240") + Prop("Width", "40") + Prop("Height", "20") +
                      Prop("Background", "COLOR:RGB:255,0,255;") + Prop("OnClick", "Own_OnGo")));
}

// Every operation of the library, each with arguments an open library with a page would take;
// the names of those answered otherwise than as they fail. The library must refuse its calls.
std::vector<std::string> AnsweredAsOpen(Orvic::IUILib* lib, HWND host, IControlEventSink* hook,
                                        IControlEventListener* listener) {
  // One bag serves the calls that take a property set: the type id describes the container
  // CreateControl is asked for, the event key gives the dispatching calls an event. QueryService
  // would leave its answer in it too, which is why that check looks for the key in the bag.
  CPropertySetHolder bag;
  bag->SetDWord(kServiceKeyTypeId, kContainerCtrlId);
  bag->SetInt(kSetKeyEventKey, static_cast<int>(kEventKeyMessage));
  // Filled beforehand so that the GetConfigFileName check proves the refusal empties the buffer; a
  // buffer that started empty would pass even if the call never touched it.
  wchar_t text[64] = L"unchanged";
  IControl* found[4] = {};
  POINT point{5, 5};
  // Not zero at the start, for the same reason: a refused GetControlRect must hand back this
  // pointer with right and bottom set to 0.
  RECT rect{1, 1, 2, 2};
  // The two numbers tell two kinds of refusal apart. GetLayoutPos has to overwrite -1 with 0,
  // while GetBaseSize has to leave -1 alone, so that entry sets both back to -1 before it calls.
  int number = -1;
  int other = -1;
  IScene* scene = nullptr;
  IElementHost* element = nullptr;
  const wchar_t* node = L"inside.xml/OrvicUILayout/UIObject?Inside";
  // A call with a result compares it with the failing answer. A call without one just returns
  // true: the entry then shows that the call comes back, and whatever it made or registered shows
  // up in the caller's live count, hook and listener checks.
  struct Call {
    const char* name;
    std::function<bool()> refused;
  };
  // The entries run in the order listed and share the locals above by reference, so moving one can
  // change what a later one sees. Most use the comma operator to make a call first and then test
  // what it left behind. The first entry shuts the library down again, so a repeated Shutdown has
  // to be harmless as well.
  const std::vector<Call> calls = {
      // First: what an open library would make below stays until the host's final release.
      {"clearall, Shutdown", [&] { return lib->clearall(), lib->Shutdown(), true; }},
      {"SetUserData, GetUserData", [&] { return lib->SetUserData(7), lib->GetUserData() == 0; }},
      {"SetLibOption, GetLibOption",
       [&] { return lib->SetLibOption(kLibOptionKey, TRUE), lib->GetLibOption(kLibOptionKey) == FALSE; }},
      {"SetLayoutPos, GetLayoutPos",
       [&] { return lib->SetLayoutPos(3, 4), lib->GetLayoutPos(&number, &other), number == 0 && other == 0; }},
      {"SetCursorScreenPos, GetCursorScreenPos",
       [&] { return lib->SetCursorScreenPos(9, 9), lib->GetCursorScreenPos(&point) == FALSE; }},
      {"SetWindowlessCreation", [&] { return lib->SetWindowlessCreation(TRUE), true; }},
      {"AttachWindow", [&] { return lib->AttachWindow(host), true; }},
      {"GetMessageSink", [&] { return lib->GetMessageSink() == nullptr; }},
      {"GetUIConfig", [&] { return lib->GetUIConfig() == nullptr; }},
      {"GetUIAudio", [&] { return lib->GetUIAudio() == nullptr; }},
      {"GetScene", [&] { return lib->GetScene(&scene, &element), scene == nullptr && element == nullptr; }},
      {"GetConfigFileName", [&] { return lib->GetConfigFileName(L"Other.ini", text, 64), text[0] == L'\0'; }},
      {"AddListener", [&] { return dynamic_cast<IListenerRegistry*>(lib)->AddListener(hook, 0), true; }},
      {"SendRootMessage", [&] { return lib->SendRootMessage(bag.Get()) == FALSE; }},
      {"DispatchEvent", [&] { return lib->DispatchEvent(kLibraryHooksId, bag.Get()), true; }},
      {"NotifyListeners", [&] { return lib->NotifyListeners(1, reinterpret_cast<INT_PTR>(bag.Get())), true; }},
      {"QueryService",
       [&] { return lib->QueryService(bag.Get(), kQueryNodeTree), bag->HasDWord(kQueryNodeTree) == 0; }},
      {"GetRootControl", [&] { return lib->GetRootControl() == nullptr; }},
      {"GetControl", [&] { return lib->GetControl(kRootControlId) == nullptr; }},
      {"FindControlByName", [&] { return lib->FindControlByName(L"Inside", 0) == 0; }},
      {"FindControlByPath", [&] { return lib->FindControlByPath(L"Inside", 0) == 0; }},
      {"FindControlByCustomID", [&] { return lib->FindControlByCustomID(1) == 0; }},
      {"FindControlbyDataSource", [&] { return lib->FindControlbyDataSource(L"Data", found, 4, TRUE) == 0; }},
      {"FindControlbySetID", [&] { return lib->FindControlbySetID(1, found, 4) == 0; }},
      {"ControlFromPoint", [&] { return lib->ControlFromPoint(kOnGo.x, kOnGo.y) == 0; }},
      {"GetControlName", [&] { return lib->GetControlName(kRootControlId, text, 64) == FALSE; }},
      {"GetControlFullName", [&] { return lib->GetControlFullName(kRootControlId, text, 64) == FALSE; }},
      {"SetControlName", [&] { return lib->SetControlName(kRootControlId, L"Renamed") == FALSE; }},
      {"GetCustomID", [&] { return lib->GetCustomID(kRootControlId, &number) == FALSE; }},
      {"SetControlProperty", [&] { return lib->SetControlProperty(kRootControlId, bag.Get()) == FALSE; }},
      {"DrawControl", [&] { return lib->DrawControl(kRootControlId, nullptr, 0, 0) == FALSE; }},
      {"GetControlRect",
       [&] { return lib->GetControlRect(&rect, kRootControlId, 0) == &rect && rect.right == 0 && rect.bottom == 0; }},
      {"GetControlUIClock", [&] { return lib->GetControlUIClock(kRootControlId) == nullptr; }},
      {"SetFocusControl, GetFocusControl",
       [&] { return lib->SetFocusControl(kRootControlId) == 0 && lib->GetFocusControl() == 0; }},
      {"ReleaseCapture", [&] { return lib->ReleaseCapture() == 0; }},
      {"BeginRootUpdate, EndRootUpdate", [&] { return lib->BeginRootUpdate() == 0 && lib->EndRootUpdate() == 0; }},
      {"AddControlEventListener",
       [&] { return lib->AddControlEventListener(kRootControlId, kEventKeyMessage, listener) == FALSE; }},
      {"RemoveControlEventListener",
       [&] { return lib->RemoveControlEventListener(kRootControlId, kEventKeyMessage, listener) == FALSE; }},
      {"RemoveHook", [&] { return lib->RemoveHook(kLibraryHooksId, hook) == FALSE; }},
      {"ClearHooks, SetDefaultToolTip, EnableWindowKeys, ReparentControl, SetHostWindowFromLib",
       [&] {
         // These five give nothing to compare, so they share one entry. The last passes the
         // library to itself, which keeps the entry from needing a second library.
         lib->ClearHooks(kRootControlId);
         lib->SetDefaultToolTip(kRootControlId);
         lib->EnableWindowKeys(kRootControlId, TRUE);
         lib->ReparentControl(kRootControlId, 0, 0);
         lib->SetHostWindowFromLib(lib);
         return true;
       }},
      {"CountChildrenOfType", [&] { return lib->CountChildrenOfType(kRootControlId, kContainerCtrlId) == 0; }},
      {"DestroyChildrenOfType", [&] { return lib->DestroyChildrenOfType(kRootControlId, kContainerCtrlId) == 0; }},
      {"DestroyControl", [&] { return lib->DestroyControl(kRootControlId) == 0; }},
      {"SetBaseSize", [&] { return lib->SetBaseSize(800, 600) == FALSE; }},
      {"SetScale", [&] { return lib->SetScale(2.0f) == FALSE; }},
      {"GetBaseSize", [&] { return number = other = -1, lib->GetBaseSize(&number, &other), number == -1; }},
      {"the ratios, diagonal and scale",
       [&] {
         // SetBaseSize(800, 600) and SetScale(2.0f) were tried a few entries earlier, so a scale
         // of 1.0 here also shows that the refused calls left no trace. The floats are compared
         // exactly because these are fixed answers, not computed ones.
         return lib->GetHeightRatio() == 1.0f && lib->GetWidthRatio() == 1.0f && lib->GetDiagonal() == 1280.0f &&
                lib->GetScale() == 1.0f;
       }},
      {"GetAnchorRoot", [&] { return lib->GetAnchorRoot() == FALSE; }},
      {"GetAnchors", [&] { return lib->GetAnchors(1, nullptr, &number) == FALSE; }},
      {"SetAnchors", [&] { return lib->SetAnchors(1, nullptr, 0) == FALSE; }},
      {"RestoreSavedAnchors", [&] { return lib->RestoreSavedAnchors() == 0; }},
      {"SetCursorById, LockCursor, UnlockCursor",
       [&] { return lib->LockCursor(), lib->UnlockCursor(), lib->SetCursorById(1) == 0; }},
      {"SetStandardCursorFile", [&] { return lib->SetStandardCursorFile(1, L"arrow.cur") == FALSE; }},
      // Last, after the operations that would destroy it: what an open library makes.
      {"RestoreFromFile", [&] { return lib->RestoreFromFile(L"own.xml", 0) == FALSE; }},
      {"RestoreFromXMLNode", [&] { return lib->RestoreFromXMLNode(0, node, 0) == 0; }},
      {"RestoreFromXMLNode2", [&] { return lib->RestoreFromXMLNode2(0, node, 0, 0) == 0; }},
      {"RestoreXMLPath", [&] { return lib->RestoreXMLPath(0, node, 1, 0) == 0; }},
      {"ReLoadXMLNode", [&] { return lib->ReLoadXMLNode(0, node, 0) == 0; }},
      {"LoadLayoutFile", [&] { return lib->LoadLayoutFile(L"inside.xml", 0) == 0; }},
      {"LoadLayoutNode", [&] { return lib->LoadLayoutNode(0, node, 0) == 0; }},
      {"LoadCurrentLayout", [&] { return lib->LoadCurrentLayout(L"inside.xml", 0) == 0; }},
      {"GetCurrentLayoutRoot", [&] { return lib->GetCurrentLayoutRoot() == 0; }},
      {"UnloadCurrentLayout", [&] { return lib->UnloadCurrentLayout() == FALSE; }},
      {"CreateControl", [&] { return lib->CreateControl(bag.Get(), L"Made", 0) == 0; }},
      {"AddHook on the library", [&] { return lib->AddHook(kLibraryHooksId, hook) == FALSE; }},
      {"AddHook on the root", [&] { return lib->AddHook(kRootControlId, hook) == FALSE; }},
      // Last: what an open library would have made by now is there to find.
      {"GetRootControl at the end", [&] { return lib->GetRootControl() == nullptr; }},
  };
  std::vector<std::string> open;
  // The loop goes on after a failure, so a single run names each operation that still answers, not
  // just the first.
  for (const Call& call : calls) {
    if (!call.refused()) open.push_back(call.name);
  }
  return open;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  // The separator is left out while the text is empty: "GetScene" and "AddHook" give "GetScene,
  // AddHook", and an empty list gives an empty string.
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The helpers are made public because the tables' steps get the fixture as a LibraryShutDownTest&.
// A test body belongs to a class derived from it, and C++ lets a derived class reach protected
// members only through its own type, not through a reference to the base.
class LibraryShutDownTest : public LibraryLayoutTest {
 public:
  using LibraryLayoutTest::ClickAt;
  using LibraryLayoutTest::LetTimePass;
  using LibraryLayoutTest::m_driver;

  void SetUp() override {
    LibraryLayoutTest::SetUp();
    WriteHostFile("config/name2id.xml", kPageClassNames);
    WriteHostFile("config/layout/inside.xml", InsidePage());
    WriteHostFile("config/layout/own.xml", OwnWindowPage());
    // The sink is still null here, so the messages the window gets while it is created take the
    // platform's default.
    m_host = MakeForwardingHost(kHostOrigin, 300, 300);
    ASSERT_NE(m_host, nullptr);
    // An ASSERT inside a helper returns only from that helper; this wrapper stops SetUp too, so
    // nothing below uses a library that was not made.
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    // What any library leaves once it went (the shared singletons), after a first run of each
    // page.
    ASSERT_EQ(m_lib->RestoreFromFile(L"own.xml", 0), TRUE);
    // The windowless page is restored by the same library over the page with its own window, so
    // one library covers the first run of both.
    ASSERT_TRUE(ShowInside(m_lib));
    // Drop gives up the fixture's reference, hence the null right after it; the tests below make
    // libraries of their own.
    Drop(m_lib);
    m_lib = nullptr;
    LetTimePass();
    // Counted only after time has passed, so that delayed work of the dropped library is not taken
    // for something that stays. The tests let time pass before their own final count for the same
    // reason.
    m_baseline = ComponentRegistry::GetLiveCount();
  }
  void TearDown() override {
    // Cleared before the window is destroyed: DestroyWindow sends messages to the window procedure
    // before it returns, and a test that stopped early at an ASSERT may have left the sink set.
    ForwardedSink() = nullptr;
    if (m_host != nullptr) plat::DestroyWindow(m_host);
    m_driver.pump_until_idle();
    LibraryLayoutTest::TearDown();
  }

  // The windowless page in the host's window, its messages handed to the library.
  bool ShowInside(Orvic::IUILib* lib) {
    // The order matters: the window is attached first because the page has none of its own, and
    // the sink is set before the restore so that messages arriving meanwhile already go to the
    // library.
    lib->AttachWindow(m_host);
    ForwardedSink() = lib->GetMessageSink();
    // Success needs the button as well as the restore's TRUE, since the tests look up and click
    // "InsideGo". The lookup is skipped when the restore fails.
    return lib->RestoreFromFile(L"inside.xml", 0) == TRUE && lib->FindControlByName(L"InsideGo", 0) != 0;
  }
  // The host's final release: its window hands nothing more to the library.
  static void Drop(Orvic::IUILib* lib) {
    // The sink is a plain pointer that holds no reference, so it is cleared before the release;
    // otherwise the next message to the host's window would go through it into a library that may
    // be gone.
    ForwardedSink() = nullptr;
    lib->Release(0);
  }
  void MoveTo(POINT at) {
    m_driver.mouse_move(at.x, at.y);
    // Pumping until idle delivers the hover and leave events of the move before the caller goes on
    // to its checks.
    m_driver.pump_until_idle();
  }

  // Made once in SetUp and destroyed in TearDown, so it outlives each library a test attaches to
  // it.
  HWND m_host = nullptr;
  // The live component count that each library made by a test must come back to after its final
  // release.
  std::size_t m_baseline = 0;
};

TEST_F(LibraryShutDownTest, ShutDownFromAnyEarWhileItsOwnDispatcherRoutesTheEventTheRoutingEndsOverNothing) {
  // One way to bring about an event and what identifies it. The key and message must match what
  // the ear filters on, or it never acts and the count of shutdowns stays 0.
  struct Source {
    const char* name;
    std::uint32_t eventKey;
    UINT message;
    const char* script;  // the page's script function that hears it, if any
    std::function<void(LibraryShutDownTest&)> fire;
  };
  // Four sources with three ears each, plus the script ear for the click alone, make 13 runs. The
  // press is fired by a whole click, so the button-up that follows it reaches a library already
  // shut down.
  const Source sources[] = {
      {"the pointer coming onto a button", kEventKeyMessage, plat::WM_MOUSEHOVER, nullptr,
       [](LibraryShutDownTest& t) { t.MoveTo(kOnGo); }},
      {"the pointer leaving a button", kEventKeyMessage, plat::WM_MOUSELEAVE, nullptr,
       [](LibraryShutDownTest& t) {
         // The hover this causes does not set off the ear, which waits for WM_MOUSELEAVE; the
         // second move brings that.
         t.MoveTo(kOnGo);
         t.MoveTo(kOnOther);
       }},
      {"a press on a button", kEventKeyMessage, plat::WM_LBUTTONDOWN, nullptr,
       [](LibraryShutDownTest& t) { t.ClickAt(kOnGo); }},
      {"a click on a button", kEventKeyMessage, plat::WM_LBUTTONUP, "Inside_OnGo",
       [](LibraryShutDownTest& t) { t.ClickAt(kOnGo); }},
  };
  for (const Source& source : sources) {
    for (const Ear ear : {Ear::HookOnThePage, Ear::Observer, Ear::Listener, Ear::Script}) {
      if (ear == Ear::Script && source.script == nullptr) continue;
      SCOPED_TRACE(std::string(source.name) + ", from " + Named(ear));
      // Each run starts with the pointer away from the page, so that moving onto "Go" is a fresh
      // arrival and brings a hover.
      MoveTo(kOffThePages);
      LetTimePass();
      Orvic::IUILib* library = Make<Orvic::IUILib>(kUILibId);
      ASSERT_NE(library, nullptr);
      ASSERT_TRUE(ShowInside(library));
      const int go = library->FindControlByName(L"InsideGo", 0);
      int shutDowns = 0;
      // Shared by the ear and the script action, so one counter serves either route. Shutdown does
      // not give up the host's reference: the library is still called below and released by Drop.
      const auto shutDown = [&] {
        ++shutDowns;
        library->Shutdown();
      };
      // Made for the script ear too, but Listen registers nothing then, so only the script action
      // can shut the library down in that run.
      ActingEar ending(source.eventKey, source.message, shutDown);
      ASSERT_TRUE(Listen(ear, library, go, source.eventKey, &ending));
      // Held by pointer because only the script ear needs it, and because it has to be removed
      // before the library is released.
      std::unique_ptr<ScopedScriptAction> script;
      if (ear == Ear::Script)
        script = std::make_unique<ScopedScriptAction>(DefaultRecordingScriptHost(), source.script, shutDown);
      {
        const DebugCapture debug;
        // The shutdown happens inside this call, while the library's dispatcher is still
        // delivering the event; the checks that follow run once the routing has returned.
        source.fire(*this);
        EXPECT_EQ(shutDowns, 1) << "the event reached the host";
        EXPECT_EQ(library->GetRootControl(), nullptr) << "the page is gone";
        EXPECT_EQ(library->RestoreFromFile(L"inside.xml", 0), FALSE) << "the library takes no page";
        // The host's window goes on handing its messages to the library.
        MoveTo(kOnOther);
        // The sink is still set, so this input goes through the dispatcher of a library that no
        // longer has a page to route to.
        ClickAt(kOnGo);
        MoveTo(kOffThePages);
        LetTimePass();
        EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
      }
      // Removed while the library pointer is still good, since the action calls Shutdown through
      // it.
      script.reset();
      Drop(library);
      LetTimePass();
      EXPECT_EQ(ComponentRegistry::GetLiveCount(), m_baseline) << "components of the library left live";
    }
  }
}

TEST_F(LibraryShutDownTest, ShutDownWhileItRestoresAPageTheRestoreAnswersThatNothingWasRestored) {
  // The host's observer hears the "OnInit" of each control the restore makes, the page's root
  // first; it shuts the library down at the first control of the page or at its second.
  for (const int at : {1, 2}) {
    SCOPED_TRACE(at == 1 ? "at the page's root" : "at a control inside the page");
    Orvic::IUILib* library = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(library, nullptr);
    // ShowInside is not used, as it expects the restore to succeed. The sink therefore stays null,
    // and the host's window handles its messages by default.
    library->AttachWindow(m_host);
    int inits = 0;
    // Lives on the stack and is registered by plain pointer; it is declared in the loop body, so
    // it is still there when Drop releases the library at the end of the same pass.
    struct Observer final : IControlEventSink {
      std::function<void()> onInit;
      int IsAlive() override { return 1; }
      void OnEvent(int, IPropertySet* set) override {
        if (set != nullptr && static_cast<std::uint32_t>(set->GetInt(kSetKeyEventKey, 0)) == kEventKeyInit) onInit();
      }
    } observer;
    observer.onInit = [&] {
      // With at = 2, the root's init makes the count 1 and does nothing, and the next control's
      // makes it 2 and shuts the library down. The count goes on rising after that, so a third
      // control would make it 3 and fail the check below.
      if (++inits == at) library->Shutdown();
    };
    // The observer goes to the control manager itself, reached through the concrete class. It has
    // to be there before the restore, or the root's init would be missed and the count would start
    // one control late.
    ASSERT_NE(dynamic_cast<Orvic::UILib*>(library)->Context().controlManager->AddEventObserver(&observer), FALSE);
    const DebugCapture debug;
    EXPECT_EQ(library->RestoreFromFile(L"inside.xml", 0), FALSE) << "nothing was restored";
    EXPECT_EQ(inits, at) << "no control was made after the shutdown";
    EXPECT_EQ(library->GetRootControl(), nullptr);
    Drop(library);
    LetTimePass();
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), m_baseline) << "components of the library left live";
    EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
  }
}

TEST_F(LibraryShutDownTest, AShutDownOrReleasedLibraryRefusesEveryCallAndKeepsNothingLive) {
  // Inside this test the name hides the Page() helper that builds layout text.
  enum class Page { Inside, OwnWindow };
  struct Case {
    const char* name;
    Page page;
    // What the host does to the library (from the click's script, or at once when fromClick is
    // false); whether the library is still the host's afterwards.
    bool fromClick;
    // Runs either inside the click's script or directly from the loop. When it releases the
    // library, it also clears the sink, as Drop does both.
    std::function<void(Orvic::IUILib*)> end;
    bool keptAfter;
  };
  // The two ends differ in ownership: after shutDown the host still holds its reference and must
  // drop it later; after release it must not. The keptAfter flag of each case has to agree with
  // the one it uses.
  const auto shutDown = [](Orvic::IUILib* lib) { lib->Shutdown(); };
  const auto release = [](Orvic::IUILib* lib) { Drop(lib); };
  const Case cases[] = {
      {"shut down by the host between two events", Page::Inside, false, shutDown, true},
      {"shut down by the click's script while its dispatcher routes the click", Page::Inside, true, shutDown, true},
      {"shut down by the click's script on a page with a window of its own", Page::OwnWindow, true, shutDown, true},
      {"released by the click's script while its dispatcher routes the click (the release waits for it)",
       Page::Inside, true, release, false},
      {"released by the click's script on a page with a window of its own (released at once)", Page::OwnWindow, true,
       release, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveTo(kOffThePages);
    LetTimePass();
    Orvic::IUILib* library = Make<Orvic::IUILib>(kUILibId);
    ASSERT_NE(library, nullptr);
    if (c.page == Page::Inside) {
      ASSERT_TRUE(ShowInside(library));
    } else {
      ASSERT_EQ(library->RestoreFromFile(L"own.xml", 0), TRUE);
    }
    // Both are offered to the library only after it has ended. A refusal means they were never
    // registered, so anything they hear later gives away a registration that was kept.
    RecordingControlHook hook("host");
    RecordingEventListener listener("host");
    std::vector<std::string> answeredInside;
    std::vector<std::string> answeredAfter;
    const DebugCapture debug;
    if (c.fromClick) {
      int clicks = 0;
      // The action lasts until the end of this block, so the later click on the same spot cannot
      // run it a second time.
      ScopedScriptAction click(DefaultRecordingScriptHost(), c.page == Page::Inside ? "Inside_OnGo" : "Own_OnGo", [&] {
        ++clicks;
        c.end(library);
        // Asked while the handler is still running. For the released cases this is the only time,
        // because nothing may use the pointer once the click has returned.
        answeredInside = AnsweredAsOpen(library, m_host, &hook, &listener);
      });
      ClickAt(c.page == Page::Inside ? kOnGo : kOnOwnGo);
      // Without this check, a click that missed the button would leave answeredInside empty and
      // the expectation below would pass with nothing tested.
      ASSERT_EQ(clicks, 1);
      EXPECT_TRUE(answeredInside.empty())
          << "answered as an open library, inside the click: " << Listed(answeredInside);
    } else {
      c.end(library);
    }
    if (c.keptAfter) {
      // Asked again from outside any event, where a refusal cannot depend on a dispatch still
      // being under way.
      answeredAfter = AnsweredAsOpen(library, m_host, &hook, &listener);
      EXPECT_TRUE(answeredAfter.empty()) << "answered as an open library: " << Listed(answeredAfter);
      // For the windowless page this click still travels through the sink to the ended library.
      // For the page with its own window the sink was never set, so the host's window handles it
      // by default.
      ClickAt(kOnGo);
      LetTimePass();
      Drop(library);
    }
    // Checked after the later click and the final release, so events delivered during either would
    // be counted too.
    EXPECT_TRUE(hook.heard.empty()) << "the host's hook heard " << hook.heard.size() << " events";
    EXPECT_TRUE(listener.heard.empty()) << "the host's listener heard " << listener.heard.size() << " events";
    MoveTo(kOffThePages);
    LetTimePass();
    // Compared after the pointer has left and time has passed, which gives a release that waited
    // for the dispatcher the chance to finish.
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), m_baseline) << "components of the library left live";
    EXPECT_EQ(debug.breaks(), 0) << "debug breaks";
  }
}

}  // namespace
}  // namespace OrvicTest
