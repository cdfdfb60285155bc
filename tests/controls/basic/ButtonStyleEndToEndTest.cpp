// A page of push buttons of one style restored through the UI library with real pictures: every
// button of the style shows the style's pictures, which the restore decodes and holds once for
// all of them (a state's picture once a button first shows the state); a button that names a
// picture of its own shows that one; a button that keys a
// colour gets a picture of its own, so the others keep their look; and a picture changed on
// disk is what the next restore shows. Driven by pointer input through the platform's queue:
// the cursor each spot shows as the pointer moves over the page, what a click shows and fires,
// and a page cleared and restored again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ControlLayoutFixture.h"
#include "PointerCursorSteps.h"
#include "framework/cores/ControlCoreKeys.h"
#include "framework/cores/StandardControlCore.h"
#include "imaging/CImageStore.h"
#include "config/settings/CUIConfig.h"
#include "orvic/IButton.h"
#include "orvic/IControlEventSink.h"
#include "orvic/ICursorFactory.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "runtime/component/ComponentRegistry.h"
#include "scene/state_images/CStateImage.h"
#include "support/CursorFileWriter.h"
#include "support/RecordingScriptHost.h"
#include "uilib/ui_lib/UILib.h"

using namespace Orvic;

namespace OrvicTest {
namespace {

// The page lies at (100, 80) on the screen; colours as the window shows them (0xAARRGGBB).
constexpr std::uint32_t kPageColor = 0xFF4040FFu;
constexpr std::uint32_t kRed = 0xFFC80000u;
constexpr std::uint32_t kGreen = 0xFF00C800u;
constexpr std::uint32_t kBlue = 0xFF0000C8u;
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
constexpr std::uint32_t kYellow = 0xFFC8C800u;
// Buttons A, B and C stand side by side, 60 x 40 each, 10 pixels from the page's top.
constexpr int kButtonTop = 10;
int ButtonLeft(int index) { return 10 + 70 * index; }

class ButtonStyleEndToEndTest : public LibraryLayoutTest {
 protected:
  void SetUp() override {
    LibraryLayoutTest::SetUp();
    UseRealImageModules();
    WriteHostFile("config/name2id.xml",
                  "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Button' ID='290'/>"
                  "</UIComponentID>");
    m_red = Utf8(WritePngFile("red.png", FilledPixels(8, 8, 0xC80000FFu)));
    m_green = Utf8(WritePngFile("green.png", FilledPixels(8, 8, 0x00C800FFu)));
    m_blue = Utf8(WritePngFile("blue.png", FilledPixels(8, 8, 0x0000C8FFu)));
    const std::string yellow = Utf8(WritePngFile("yellow.png", FilledPixels(8, 8, 0xC8C800FFu)));
    WriteHostFile("config/style/buttons.xml",
                  "<UIStyles><Control Name='Button'><Style Name='Push'><Properties>"
                  "<Property Name='Width' Value='60'/><Property Name='Height' Value='40'/>"
                  "<Property Name='Background' Value='ONEIMAGE:" + m_red + ";Stretch'/>"
                  "<Property Name='BackgroundHover' Value='ONEIMAGE:" + m_green + ";Stretch'/>"
                  "<Property Name='BackgroundPressed' Value='ONEIMAGE:" + yellow + ";Stretch'/>"
                  "</Properties></Style></Control></UIStyles>");
  }
  static std::string Utf8(const std::wstring& text) { return plat::WideToUtf8(text); }

  // The page with buttons A, B and C of the push style; each button's own properties follow its
  // name in more.
  void WritePage(const std::string& moreA, const std::string& moreB, const std::string& moreC) {
    const auto button = [](const char* name, int index, const std::string& more) {
      return std::string("<UIObject Type='Button' Name='") + name +
             "'><Properties StylePath='buttons.xml/Button/Push'><Property Name='XOffset' Value='" +
             std::to_string(ButtonLeft(index)) + "'/><Property Name='YOffset' Value='" + std::to_string(kButtonTop) +
             "'/>" + more + "</Properties></UIObject>";
    };
    WriteHostFile("config/layout/page.xml",
                  "<OrvicUILayout Version='1'><UIObject Type='Container' Name='Page'><Properties>"
                  "<Property Name='CreateType' Value='win'/>"
                  "<Property Name='XOffset' Value='100'/><Property Name='YOffset' Value='80'/>"
                  "<Property Name='Width' Value='220'/><Property Name='Height' Value='60'/>"
                  "<Property Name='Background' Value='COLOR:RGB:64,64,255;'/>"
                  "</Properties><Children>" +
                      button("A", 0, moreA) + button("B", 1, moreB) + button("C", 2, moreC) +
                      "</Children></UIObject></OrvicUILayout>");
  }
  // Writes the page, makes the library and restores the page.
  void RestorePage(const std::string& moreA, const std::string& moreB, const std::string& moreC) {
    WritePage(moreA, moreB, moreC);
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  }
  // The colour each button shows at its middle after a full repaint; 0 without a page.
  std::uint32_t ShownIn(int index) {
    const auto capture = PresentPlain(PageWindow(L"Page"));
    if (!capture.has_value()) return 0;
    return Pixel(*capture, ButtonLeft(index) + 30, kButtonTop + 20);
  }
  IImageElement* BackgroundOf(const wchar_t* name) {
    IControlManager* manager = dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager;
    auto* core = dynamic_cast<StandardControlCore*>(manager->GetControlCore(Find(name)));
    return core != nullptr ? dynamic_cast<IImageElement*>(core->GetBackground()) : nullptr;
  }
  static int ImagesHeld() { return Orvic::Host::CImageStore::Instance().Count(); }

  std::string m_red;
  std::string m_green;
  std::string m_blue;
};

TEST_F(ButtonStyleEndToEndTest, TheButtonsOfAStyleShareItsPicturesAndOneWithItsOwnShowsThat) {
  const int before = ImagesHeld();
  ASSERT_NO_FATAL_FAILURE(RestorePage("", "", "<Property Name='Background' Value='ONEIMAGE:" + m_blue + ";Stretch'/>"));
  EXPECT_EQ(ShownIn(0), kRed);
  EXPECT_EQ(ShownIn(1), kRed);
  EXPECT_EQ(ShownIn(2), kBlue);
  // Red and blue, each held once for every button that shows it; the hover picture is made
  // when a button first shows it.
  EXPECT_EQ(ImagesHeld() - before, 2);
  // The hover picture is the style's for every button, the one with its own background too.
  for (const wchar_t* name : {L"A", L"C"}) {
    auto* selector = dynamic_cast<IStateSelector*>(BackgroundOf(name));
    ASSERT_NE(selector, nullptr);
    selector->SelectState(1);
  }
  EXPECT_EQ(ShownIn(0), kGreen);
  EXPECT_EQ(ShownIn(1), kRed);
  EXPECT_EQ(ShownIn(2), kGreen);
  m_lib->clearall();
  EXPECT_EQ(ImagesHeld(), before) << "nothing of the page is kept after it";
}

TEST_F(ButtonStyleEndToEndTest, ButtonsCuttingOnePictureEachShowTheirOwnCut) {
  // One picture, red on its left half and blue on its right: A and C show the left cut, B the
  // right one, C the left one again after B.
  RgbaPixels halves = FilledPixels(8, 8, 0xC80000FFu);
  for (int y = 0; y < 8; ++y) {
    for (int x = 4; x < 8; ++x) {
      const std::uint8_t blue[] = {0x00, 0x00, 0xC8, 0xFF};
      std::copy(std::begin(blue), std::end(blue), halves.At(x, y));
    }
  }
  const std::string picture = Utf8(WritePngFile("halves.png", halves));
  const auto cut = [&picture](const char* rect) {
    return "<Property Name='Background' Value='ONEIMAGE:" + picture + "?" + rect + ";Stretch'/>";
  };
  ASSERT_NO_FATAL_FAILURE(RestorePage(cut("0,0,4,8"), cut("4,0,8,8"), cut("0,0,4,8")));
  EXPECT_EQ(ShownIn(0), kRed);
  EXPECT_EQ(ShownIn(1), kBlue);
  EXPECT_EQ(ShownIn(2), kRed);
}

TEST_F(ButtonStyleEndToEndTest, AButtonThatKeysAColourLeavesTheOthersOfItsStyleOpaque) {
  const std::string magenta = Utf8(WritePngFile("magenta.png", FilledPixels(8, 8, 0xFF00FFFFu)));
  const std::string picture = "<Property Name='Background' Value='ONEIMAGE:" + magenta + ";Stretch'/>";
  ASSERT_NO_FATAL_FAILURE(RestorePage(picture, picture + "<Property Name='TransColor' Value='RGB:255,0,255'/>", picture));
  IImageElement* keyed = BackgroundOf(L"B");
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(keyed->IsTransparentAt(30, 20), TRUE);
  for (const wchar_t* name : {L"A", L"C"}) {
    IImageElement* plain = BackgroundOf(name);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->IsTransparentAt(30, 20), FALSE) << "button " << Utf8(name);
  }
  EXPECT_EQ(ShownIn(0), kMagenta);
  EXPECT_EQ(ShownIn(2), kMagenta);
}

TEST_F(ButtonStyleEndToEndTest, APictureChangedOnDiskIsWhatTheNextRestoreShows) {
  ASSERT_NO_FATAL_FAILURE(RestorePage("", "", ""));
  EXPECT_EQ(ShownIn(1), kRed);
  // The same file, now blue.
  WritePngFile("red.png", FilledPixels(8, 8, 0x0000C8FFu));
  ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  EXPECT_EQ(ShownIn(0), kBlue);
  EXPECT_EQ(ShownIn(1), kBlue);
}

TEST_F(ButtonStyleEndToEndTest, ABackgroundSetOnOneButtonLaterChangesThatButtonOnly) {
  ASSERT_NO_FATAL_FAILURE(RestorePage("", "", ""));
  IUIProperty* registry = m_registry;
  Orvic::CPropertySetHolder set;
  registry->SelectClass(static_cast<std::int32_t>(kButtonCtrlId));
  registry->SetPropertyFromText(L"Background", plat::Utf8ToWide("ONEIMAGE:" + m_blue + ";Stretch").c_str(), set.Get());
  registry->ClearSelection();
  m_lib->SetControlProperty(Find(L"B"), set.Get());
  EXPECT_EQ(ShownIn(0), kRed);
  EXPECT_EQ(ShownIn(1), kBlue);
  EXPECT_EQ(ShownIn(2), kRed);
}

// ---------------------------------------------------------------------------------------
// The pointer over the page
// ---------------------------------------------------------------------------------------

// The page on the screen; the cursor files' hot spots tell them apart.
constexpr POINT kPageOrigin{100, 80};
constexpr POINT kHandHotSpot{9, 9};
constexpr POINT kOwnHotSpot{3, 5};
constexpr int kOwnCursorId = 12;

// The page with OnClick handlers on A, B and C ("A_OnClick" ...) and C showing a cursor of its
// own, driven by the pointer.
class ButtonPointerEndToEndTest : public ButtonStyleEndToEndTest {
 protected:
  // Empties the library while the observer hears every control's events.
  void ClearHeardBy(IControlEventSink& observer) {
    IControlManager* manager = dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager;
    ASSERT_NE(manager->AddEventObserver(&observer), FALSE);
    m_lib->clearall();
    m_driver.pump_until_idle();
    manager->RemoveEventObserver(&observer);
  }
  void RestoreClickPage() {
    const auto more = [](const char* name) { return std::string("<Property Name='OnClick' Value='") + name + "_OnClick'/>"; };
    ASSERT_NO_FATAL_FAILURE(RestorePage(more("A"), more("B"),
                                        more("C") + "<Property Name='CursorID' Value='" + std::to_string(kOwnCursorId) + "'/>"));
  }
  // A cursor configuration that gives the standard hand the buttons show and the custom id
  // their own files.
  void ConfigureCursors() {
    const CursorPicture picture = FramedCursorPicture(16, 16, 0xFF000000u);
    WriteHostFile("cursor/hand.cur", CursorFileOf(picture, CursorStorage::Alpha32, kHandHotSpot.x, kHandHotSpot.y));
    WriteHostFile("cursor/own.cur", CursorFileOf(picture, CursorStorage::Alpha32, kOwnHotSpot.x, kOwnHotSpot.y));
    WriteHostFile("config/cursor.xml",
                  "<CursorConfig><StandardCursor>"
                  "<Cursor Name='Hand' Path='cursor\\hand.cur'/>"
                  "</StandardCursor><CustomCursor>"
                  "<Cursor ID='" + std::to_string(kOwnCursorId) + "' Path='cursor\\own.cur'/>"
                  "</CustomCursor></CursorConfig>");
    m_lib->GetUIConfig()->SetCursorConfigFilePath(L"config\\cursor.xml");
  }

  static POINT Screen(POINT inPage) { return POINT{kPageOrigin.x + inPage.x, kPageOrigin.y + inPage.y}; }
  static POINT OnButton(int index) { return POINT{ButtonLeft(index) + 30, kButtonTop + 20}; }
  void MoveTo(POINT inPage) {
    const POINT at = Screen(inPage);
    m_driver.mouse_move(at.x, at.y);
    m_driver.pump_until_idle();
  }
  static HCURSOR Arrow() { return plat::LoadCursorW(nullptr, plat::MAKEINTRESOURCEW(plat::kCursorIdArrow)); }

  HWND PageHandle() {
    IControl* page = m_lib->GetControl(Find(L"Page"));
    return page != nullptr ? page->GetHostWindow() : nullptr;
  }
  // A pixel of the page as the user sees it after input: only what the window invalidated
  // itself has been painted again.
  std::uint32_t Seen(POINT inPage) { return SettledPixel(PageHandle(), inPage); }
  // A pixel of the page after a full repaint.
  std::uint32_t Shown(POINT inPage) { return RepaintedPixel(PageHandle(), inPage.x, inPage.y); }
  static std::vector<std::string> ScriptCalls() { return DefaultRecordingScriptHost().GetCallNames(); }
  // The click page (B's script function for `bScriptEvent` named "B_" and the event, when
  // given) restored by a library whose audio configuration binds the sound to a button's event.
  void RestoreClickPageWithSound(const char* bScriptEvent, const std::string& event, int sound) {
    const auto more = [](const char* name) { return std::string("<Property Name='OnClick' Value='") + name + "_OnClick'/>"; };
    const std::string bScript = bScriptEvent == nullptr ? ""
                                                        : std::string("<Property Name='") + bScriptEvent + "' Value='B_" +
                                                              bScriptEvent + "'/>";
    WritePage(more("A"), more("B") + bScript, more("C"));
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    // The library reads its audio configuration at the first sound it is asked for.
    WriteHostFile("config/audio.xml", "<UIAudioConfig><UIAudio Component='Button' Event='" + event + "' SoundID='" +
                                          std::to_string(sound) + "'/></UIAudioConfig>");
    auto* config = dynamic_cast<CUIConfig*>(m_lib->GetUIConfig());
    ASSERT_NE(config, nullptr);
    config->SetAudioConfigFilePath(L"config\\audio.xml");
    ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  }
  IControlManager* Manager() { return dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager; }
  // The sounds played since the last call, in order.
  static std::vector<int> PlayedSounds() {
    auto& player = DefaultSharedServices().DefaultSoundPlayer();
    std::vector<int> ids;
    for (const auto& sound : player.GetPlayed()) ids.push_back(sound.soundId);
    player.Clear();
    return ids;
  }
};

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

TEST_F(ButtonPointerEndToEndTest, TheCursorFollowsThePointerFromButtonToPageToAButtonWithItsOwn) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  ConfigureCursors();
  struct Step {
    const char* where;
    POINT inPage;
    POINT hotSpot;  // {-1, -1}: the system arrow
  };
  const POINT arrow{-1, -1};
  const Step steps[] = {
      {"on A", OnButton(0), kHandHotSpot},
      {"on the page between A and B", POINT{ButtonLeft(1) - 5, kButtonTop + 20}, arrow},
      {"on C, whose own id wins", OnButton(2), kOwnHotSpot},
      {"on B", OnButton(1), kHandHotSpot},
      {"below the buttons", POINT{100, 55}, arrow},
      {"on A again", OnButton(0), kHandHotSpot},
      {"further on A", POINT{ButtonLeft(0) + 10, kButtonTop + 5}, kHandHotSpot},
  };
  for (const Step& step : steps) {
    MoveTo(step.inPage);
    if (SamePoint(step.hotSpot, arrow)) {
      EXPECT_EQ(plat::GetCursor(), Arrow()) << step.where;
    } else {
      EXPECT_TRUE(SamePoint(ShownCursorHotSpot(), step.hotSpot)) << step.where;
    }
  }
}

TEST_F(ButtonPointerEndToEndTest, ACursorSetElsewhereIsReplacedOnTheNextMoveOverTheSameButton) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  ConfigureCursors();
  MoveTo(OnButton(1));
  ASSERT_TRUE(SamePoint(ShownCursorHotSpot(), kHandHotSpot));
  // Someone else shows the arrow; the next move over the same button shows the hand again.
  plat::SetCursor(Arrow());
  MoveTo(POINT{ButtonLeft(1) + 20, kButtonTop + 15});
  EXPECT_TRUE(SamePoint(ShownCursorHotSpot(), kHandHotSpot));
}

// Counts the messages of one kind each control's message event carried to it, heard as an
// observer, a hook or a listener of a control's events.
struct MessageEar final : IControlEventSink, IControlEventListener {
  explicit MessageEar(UINT kind) : message(kind) {}
  int IsAlive() override { return 1; }
  void OnEvent(int control, IPropertySet* set) override { Hear(control, set); }
  void OnEvent(int control, std::uint32_t, IPropertySet* set) override { Hear(control, set); }
  void Hear(int control, IPropertySet* set) {
    if (set == nullptr || set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeyMessage)) return;
    if (set->GetInt(kSetKeyMessage, 0) == static_cast<int>(message)) ++heard[control];
  }
  UINT message;
  std::map<int, int> heard;
};

TEST_F(ButtonPointerEndToEndTest, AnyoneWhoStartsListeningHearsTheCursorQuestionsOfAButtonThatShowsItsHandAlike) {
  enum class Ear { Observer, HookOnButton, HookOnPage, ButtonListener, ButtonListenerOfAnotherEvent };
  struct Case {
    const char* who;
    Ear ear;
    bool hearsB;  // the ear hears B's set-cursor messages
  };
  const Case cases[] = {
      {"an observer of every control", Ear::Observer, true},
      {"a hook on B", Ear::HookOnButton, true},
      {"a hook on the page", Ear::HookOnPage, true},
      {"a listener of B's message events", Ear::ButtonListener, true},
      {"a listener of another of B's events", Ear::ButtonListenerOfAnotherEvent, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
    ConfigureCursors();
    IControlManager* manager = dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager;
    const int b = Find(L"B");
    IControlCore* core = manager->GetControlCore(b);
    ASSERT_NE(core, nullptr);
    // Nobody listens yet: the pointer on A and a click on it.
    MoveTo(OnButton(0));
    ClickAt(Screen(OnButton(0)));
    EXPECT_TRUE(SamePoint(ShownCursorHotSpot(), kHandHotSpot));

    MessageEar ear(plat::WM_SETCURSOR);
    const auto listen = [&](bool on) {
      switch (c.ear) {
        case Ear::Observer:
          if (on) {
            ASSERT_NE(manager->AddEventObserver(&ear), FALSE);
          } else {
            manager->RemoveEventObserver(&ear);
          }
          break;
        case Ear::HookOnButton:
        case Ear::HookOnPage: {
          const int level = c.ear == Ear::HookOnButton ? b : Find(L"Page");
          if (on) {
            ASSERT_NE(manager->AddControlHook(level, &ear, 0), FALSE);
          } else {
            manager->RemoveControlHook(level, &ear);
          }
          break;
        }
        case Ear::ButtonListener:
        case Ear::ButtonListenerOfAnotherEvent: {
          const std::uint32_t key = c.ear == Ear::ButtonListener ? kEventKeyMessage : kEventKeyControlDenit;
          if (on) {
            ASSERT_NE(core->AddEventListener(key, &ear), FALSE);
          } else {
            core->RemoveEventListener(key, &ear);
          }
          break;
        }
      }
    };
    listen(true);
    plat::SetCursor(Arrow());
    MoveTo(OnButton(1));
    EXPECT_TRUE(SamePoint(ShownCursorHotSpot(), kHandHotSpot));
    const int afterMove = ear.heard[b];
    DefaultRecordingScriptHost().ClearRecords();
    ClickAt(Screen(OnButton(1)));
    EXPECT_TRUE(SamePoint(ShownCursorHotSpot(), kHandHotSpot));
    EXPECT_EQ(ScriptCalls(), std::vector<std::string>{"B_OnClick"});
    if (c.hearsB) {
      EXPECT_GT(afterMove, 0);
      EXPECT_GT(ear.heard[b], afterMove) << "the press and release ask again";
    } else {
      EXPECT_EQ(ear.heard[b], 0);
    }
    // Once it stops listening it hears nothing more, and the hand still shows.
    listen(false);
    const std::map<int, int> before = ear.heard;
    MoveTo(OnButton(0));
    ClickAt(Screen(OnButton(1)));
    EXPECT_EQ(ear.heard, before);
    EXPECT_TRUE(SamePoint(ShownCursorHotSpot(), kHandHotSpot));
    m_lib->clearall();
    m_lib->Release(0);
    m_lib = nullptr;
  }
}

TEST_F(ButtonPointerEndToEndTest, WhoeverHearsAButtonsCaptureChangesHearsTheOneEachClickMakes) {
  // The audio configuration binds a sound to a button's capture change in every case.
  enum class Ear { SoundAlone, Script, Observer, HookOnPage, ButtonListener };
  struct Case {
    const char* who;
    Ear ear;
  };
  const Case cases[] = {
      {"the sound alone", Ear::SoundAlone},
      {"B's script function for the event", Ear::Script},
      {"an observer of every control", Ear::Observer},
      {"a hook on the page", Ear::HookOnPage},
      {"a listener of B's message events", Ear::ButtonListener},
  };
  constexpr int kCaptureSound = 77;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    const char* script = c.ear == Ear::Script ? "OnCaptureChanged" : nullptr;
    ASSERT_NO_FATAL_FAILURE(RestoreClickPageWithSound(script, "OnCaptureChanged", kCaptureSound));
    IControlManager* manager = Manager();
    const int b = Find(L"B");
    IControlCore* core = manager->GetControlCore(b);
    ASSERT_NE(core, nullptr);
    MessageEar ear(plat::WM_CAPTURECHANGED);
    switch (c.ear) {
      case Ear::Observer: ASSERT_NE(manager->AddEventObserver(&ear), FALSE); break;
      case Ear::HookOnPage: ASSERT_NE(manager->AddControlHook(Find(L"Page"), &ear, 0), FALSE); break;
      case Ear::ButtonListener: ASSERT_NE(core->AddEventListener(kEventKeyMessage, &ear), FALSE); break;
      default: break;
    }
    PlayedSounds();
    DefaultRecordingScriptHost().ClearRecords();
    const POINT at = Screen(OnButton(1));
    for (int click = 0; click < 2; ++click) {
      LetTimePass(1000);
      ClickAt(at);
    }
    std::vector<std::string> calls{"B_OnClick", "B_OnClick"};
    if (c.ear == Ear::Script) {
      // The release lets the capture go before the click fires.
      calls = {"B_OnCaptureChanged", "B_OnClick", "B_OnCaptureChanged", "B_OnClick"};
      for (const RecordedScriptCall& call : DefaultRecordingScriptHost().GetCallsTo("B_OnCaptureChanged")) {
        ASSERT_EQ(call.args.size(), 3u);
        EXPECT_EQ(call.args[1].integer, b);
        EXPECT_EQ(call.args[2].integer, 0) << "wParam";
      }
    }
    EXPECT_EQ(ScriptCalls(), calls);
    EXPECT_EQ(PlayedSounds(), std::vector<int>(2, kCaptureSound));
    const bool listens = c.ear == Ear::Observer || c.ear == Ear::HookOnPage || c.ear == Ear::ButtonListener;
    EXPECT_EQ(ear.heard[b], listens ? 2 : 0);
    switch (c.ear) {
      case Ear::Observer: manager->RemoveEventObserver(&ear); break;
      case Ear::HookOnPage: manager->RemoveControlHook(Find(L"Page"), &ear); break;
      case Ear::ButtonListener: core->RemoveEventListener(kEventKeyMessage, &ear); break;
      default: break;
    }
    m_lib->clearall();
    m_lib->Release(0);
    m_lib = nullptr;
  }
}

// A script host that records every call as the default one does and runs a test's step when
// a function is called.
class SteppingScriptHost final : public IScriptHost {
 public:
  int LoadScript(const char* path) override { return DefaultRecordingScriptHost().LoadScript(path); }
  int CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) override {
    const int answer = DefaultRecordingScriptHost().CallFunction(name, signature, args, count);
    if (step && stepOn == name) step();
    return answer;
  }
  UINT GetCodePage() override { return DefaultRecordingScriptHost().GetCodePage(); }
  std::string stepOn;
  std::function<void()> step;
};

// The press and the release of a click each fire the common event of their message; whoever
// hears it gets it, including a listener B's own click handler brings along.
TEST_F(ButtonPointerEndToEndTest, WhoeverHearsAButtonsPressAndReleaseHearsThemEvenWhenTheClickHandlerBroughtThem) {
  enum class Ear { SoundAlone, Script, Observer, HookOnPage, ButtonListener, ListenerTheClickBrings };
  struct Case {
    const char* who;
    Ear ear;
    int downs;  // the presses the ear hears over two clicks
    int ups;    // and the releases
  };
  const Case cases[] = {
      {"the press's sound alone", Ear::SoundAlone, 0, 0},
      {"B's script function for the release", Ear::Script, 0, 0},
      {"an observer of every control", Ear::Observer, 2, 2},
      {"a hook on the page", Ear::HookOnPage, 2, 2},
      {"a listener of B's message events", Ear::ButtonListener, 2, 2},
      {"a listener B's click handler adds", Ear::ListenerTheClickBrings, 0, 1},
  };
  constexpr int kPressSound = 31;
  SteppingScriptHost scripts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_NO_FATAL_FAILURE(RestoreClickPageWithSound(c.ear == Ear::Script ? "OnLButtonUp" : nullptr, "OnLButtonDown", kPressSound));
    IControlManager* manager = Manager();
    const int b = Find(L"B");
    IControlCore* core = manager->GetControlCore(b);
    ASSERT_NE(core, nullptr);
    MessageEar downs(plat::WM_LBUTTONDOWN);
    MessageEar ups(plat::WM_LBUTTONUP);
    const auto listen = [&](bool on) {
      for (MessageEar* ear : {&downs, &ups}) {
        switch (c.ear) {
          case Ear::Observer:
            if (on) {
              EXPECT_NE(manager->AddEventObserver(ear), FALSE);
            } else {
              manager->RemoveEventObserver(ear);
            }
            break;
          case Ear::HookOnPage:
            if (on) {
              EXPECT_NE(manager->AddControlHook(Find(L"Page"), ear, 0), FALSE);
            } else {
              manager->RemoveControlHook(Find(L"Page"), ear);
            }
            break;
          case Ear::ButtonListener:
          case Ear::ListenerTheClickBrings:
            if (on) {
              EXPECT_NE(core->AddEventListener(kEventKeyMessage, ear), FALSE);
            } else {
              core->RemoveEventListener(kEventKeyMessage, ear);
            }
            break;
          default:
            break;
        }
      }
    };
    if (c.ear == Ear::ListenerTheClickBrings) {
      // The first click's handler starts listening: that click's release is heard.
      scripts.stepOn = "B_OnClick";
      scripts.step = [&] {
        listen(true);
        scripts.step = nullptr;
      };
    } else {
      listen(true);
    }
    DefaultSharedServices().SetScriptHost(&scripts);
    PlayedSounds();
    DefaultRecordingScriptHost().ClearRecords();
    const POINT at = Screen(OnButton(1));
    ClickAt(at);
    if (c.ear == Ear::ListenerTheClickBrings) {
      EXPECT_EQ(downs.heard[b], 0);
      EXPECT_EQ(ups.heard[b], 1);
      listen(false);
    } else {
      LetTimePass(1000);
      ClickAt(at);
      EXPECT_EQ(downs.heard[b], c.downs);
      EXPECT_EQ(ups.heard[b], c.ups);
      listen(false);
    }
    DefaultSharedServices().SetScriptHost(&DefaultRecordingScriptHost());
    scripts.step = nullptr;
    const int clicks = c.ear == Ear::ListenerTheClickBrings ? 1 : 2;
    EXPECT_EQ(PlayedSounds(), std::vector<int>(static_cast<std::size_t>(clicks), kPressSound));
    std::vector<std::string> calls;
    for (int i = 0; i < clicks; ++i) {
      calls.push_back("B_OnClick");
      // The release's own script runs after the button handled the release: after the click.
      if (c.ear == Ear::Script) calls.push_back("B_OnLButtonUp");
    }
    EXPECT_EQ(ScriptCalls(), calls);
    m_lib->clearall();
    m_lib->Release(0);
    m_lib = nullptr;
  }
}

// Of the events a click fires, only those a sound is bound to play one, whether the audio
// configuration binds it for the control's type or the control was given its own.
TEST_F(ButtonPointerEndToEndTest, AClickPlaysTheSoundsBoundToItsEventsAndNoOthers) {
  constexpr int kClickSound = 5;
  constexpr int kOwnCaptureSound = 9;
  ASSERT_NO_FATAL_FAILURE(RestoreClickPageWithSound(nullptr, "OnClick", kClickSound));
  MoveTo(OnButton(1));
  PlayedSounds();
  const POINT at = Screen(OnButton(1));
  ClickAt(at);
  EXPECT_EQ(PlayedSounds(), std::vector<int>{kClickSound});
  // B alone gets a sound for losing the capture, which every release of a click makes first.
  ASSERT_NE(m_lib->GetUIAudio(), nullptr);
  m_lib->GetUIAudio()->SetControlSound(Find(L"B"), kHandlerOnCaptureChanged, kOwnCaptureSound);
  LetTimePass(1000);
  ClickAt(at);
  EXPECT_EQ(PlayedSounds(), (std::vector<int>{kOwnCaptureSound, kClickSound}));
  LetTimePass(1000);
  ClickAt(Screen(OnButton(0)));
  EXPECT_EQ(PlayedSounds(), std::vector<int>{kClickSound});
}

TEST_F(ButtonPointerEndToEndTest, AClickShowsThePressedLookOnTheNextPaintAndFiresOnClickOnce) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  EXPECT_EQ(Shown(OnButton(1)), kRed);
  MoveTo(OnButton(1));
  EXPECT_EQ(Seen(OnButton(1)), kGreen);
  DefaultRecordingScriptHost().ClearRecords();
  const POINT at = Screen(OnButton(1));
  m_driver.mouse_down(at.x, at.y);
  m_driver.pump_until_idle();
  EXPECT_EQ(Seen(OnButton(1)), kYellow);
  EXPECT_EQ(Seen(OnButton(0)), kRed);
  EXPECT_TRUE(ScriptCalls().empty());
  m_driver.mouse_up(at.x, at.y);
  m_driver.pump_until_idle();
  EXPECT_EQ(Seen(OnButton(1)), kGreen);
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"B_OnClick"}));
  // A second click after the double-click time is a click of its own.
  LetTimePass(1000);
  ClickAt(at);
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"B_OnClick", "B_OnClick"}));
  EXPECT_EQ(Seen(OnButton(1)), kGreen);
  MoveTo(POINT{100, 55});
  EXPECT_EQ(Seen(OnButton(1)), kRed);
  EXPECT_EQ(Seen(POINT{100, 55}), kPageColor);
}

// The hover, pressed and disabled pictures a button has not shown yet are described once for
// every button whose properties describe them alike; a button that names its own hover picture,
// at the restore or later through its properties, shows that one and the others keep theirs.
TEST_F(ButtonPointerEndToEndTest, ButtonsDescribedAlikeShareTheirUnshownStatesAndAnOwnHoverShowsOnlyOnItsButton) {
  ASSERT_NO_FATAL_FAILURE(RestorePage("", "<Property Name='BackgroundHover' Value='ONEIMAGE:" + m_blue + ";Stretch'/>", ""));
  const auto hoverOf = [this](const wchar_t* name) {
    auto* image = dynamic_cast<CStateImage*>(BackgroundOf(name));
    return image != nullptr ? image->GetPendingDescription(1) : nullptr;
  };
  ASSERT_NE(hoverOf(L"A"), nullptr);
  EXPECT_EQ(hoverOf(L"A"), hoverOf(L"C"));
  EXPECT_NE(hoverOf(L"B"), nullptr);
  EXPECT_NE(hoverOf(L"B"), hoverOf(L"A"));
  // The style's hover and pressed pictures, and B's own hover picture.
  EXPECT_EQ(CStateDescription::LiveCount(), 3u);
  struct Hover {
    int button;
    std::uint32_t shown;
  };
  for (const Hover& hover : {Hover{0, kGreen}, Hover{1, kBlue}, Hover{2, kGreen}, Hover{0, kGreen}}) {
    MoveTo(OnButton(hover.button));
    EXPECT_EQ(Seen(OnButton(hover.button)), hover.shown) << "hovering button " << hover.button;
    for (int other = 0; other < 3; ++other) {
      if (other == hover.button) continue;
      EXPECT_EQ(Seen(OnButton(other)), kRed) << "button " << other;
    }
  }
  // Pressed, B shows the style's pressed picture like any other button.
  MoveTo(OnButton(1));
  const POINT at = Screen(OnButton(1));
  m_driver.mouse_down(at.x, at.y);
  m_driver.pump_until_idle();
  EXPECT_EQ(Seen(OnButton(1)), kYellow);
  m_driver.mouse_up(at.x, at.y);
  m_driver.pump_until_idle();
  EXPECT_EQ(Seen(OnButton(1)), kBlue);
  m_lib->clearall();
  m_driver.pump_until_idle();
  EXPECT_EQ(CStateDescription::LiveCount(), 0u) << "nothing of the page's descriptions is kept after it";
}

TEST_F(ButtonPointerEndToEndTest, AHoverPictureSetOnOneButtonAfterTheRestoreShowsOnlyOnThatButton) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  // A has shown its hover picture already; B and C have not.
  MoveTo(OnButton(0));
  ASSERT_EQ(Seen(OnButton(0)), kGreen);
  MoveTo(POINT{100, 55});
  for (const wchar_t* name : {L"A", L"B"}) {
    Orvic::CPropertySetHolder set;
    m_registry->SelectClass(static_cast<std::int32_t>(kButtonCtrlId));
    m_registry->SetPropertyFromText(L"BackgroundHover", plat::Utf8ToWide("ONEIMAGE:" + m_blue + ";Stretch").c_str(),
                                    set.Get());
    m_registry->ClearSelection();
    m_lib->SetControlProperty(Find(name), set.Get());
  }
  struct Hover {
    int button;
    std::uint32_t shown;
  };
  for (const Hover& hover : {Hover{0, kBlue}, Hover{1, kBlue}, Hover{2, kGreen}}) {
    MoveTo(OnButton(hover.button));
    EXPECT_EQ(Seen(OnButton(hover.button)), hover.shown) << "hovering button " << hover.button;
    EXPECT_EQ(Shown(OnButton(hover.button)), hover.shown) << "hovering button " << hover.button;
  }
}

TEST_F(ButtonPointerEndToEndTest, AButtonMadeOnAShownPageAppearsWithTheNextPaint) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  // Under button A, on the page.
  const POINT below{40, 55};
  ASSERT_EQ(Seen(below), kPageColor);
  Orvic::CPropertySetHolder set;
  set->SetDWord(Orvic::kServiceKeyTypeId, kButtonCtrlId);
  m_registry->SelectClass(static_cast<std::int32_t>(kButtonCtrlId));
  const std::wstring background = plat::Utf8ToWide("ONEIMAGE:" + m_blue + ";Stretch");
  const Properties texts = {{L"XOffset", L"10"}, {L"YOffset", L"50"}, {L"Width", L"60"}, {L"Height", L"10"},
                            {L"Background", background.c_str()}};
  for (const auto& [property, text] : texts) EXPECT_EQ(m_registry->SetPropertyFromText(property, text, set.Get()), 1);
  m_registry->ClearSelection();
  ASSERT_NE(m_lib->CreateControl(set.Get(), L"D", Find(L"Page")), 0);
  EXPECT_EQ(Seen(below), kBlue) << "the pump paints the new button without a full repaint";
  EXPECT_EQ(Seen(OnButton(0)), kRed);
  EXPECT_EQ(Shown(below), kBlue);
}

// Hears the message events of the controls it hooks: records each one, and leaves a text of
// its own in every set it is given. On the press it sends a message of its own to another
// control, then reads its own set again.
struct MessageListener final : IControlEventSink {
  static constexpr std::uint32_t kLeftBehind = 0x7F0000A1u;
  static constexpr UINT kOwnMessage = plat::WM_USER + 0x77;
  struct Heard {
    int control;
    UINT message;
    DWORD_PTR wParam;
    bool leftBehindPresent;
    bool operator==(const Heard&) const = default;
  };
  int IsAlive() override { return 1; }
  void OnEvent(int control, IPropertySet* set) override {
    if (set == nullptr || set->GetInt(kSetKeyEventKey, 0) != static_cast<int>(kEventKeyMessage)) return;
    const auto message = static_cast<UINT>(set->GetInt(kSetKeyMessage, 0));
    heard.push_back({control, message, set->GetDWord(kSetKeyWParam, 0), set->HasString(kLeftBehind) != 0});
    set->SetString(kLeftBehind, L"left by the listener");
    if (message != plat::WM_LBUTTONDOWN || manager == nullptr) return;
    const DWORD_PTR lParam = set->GetDWord(kSetKeyLParam, 0);
    LRESULT ignored = 0;
    manager->DispatchControlMessage(kOwnMessage, 7, 9, &ignored, other);
    pressKeptItsSet = static_cast<UINT>(set->GetInt(kSetKeyMessage, 0)) == plat::WM_LBUTTONDOWN &&
                      set->GetDWord(kSetKeyLParam, 0) == lParam && set->HasString(kLeftBehind) != 0;
  }
  std::vector<Heard> heard;
  IControlManager* manager = nullptr;
  int other = 0;
  bool pressKeptItsSet = false;
};

// Every message reaches a listener in a set that holds that message alone: nothing another
// message or another listener left in an earlier set, and a message sent while a listener
// handles one leaves the set of the one it handles as it was.
TEST_F(ButtonPointerEndToEndTest, EachMessageReachesAListenerInASetOfItsOwnEvenWhenAnotherIsSentMeanwhile) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  MessageListener listener;
  listener.manager = dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager;
  listener.other = Find(L"A");
  const int b = Find(L"B");
  ASSERT_NE(m_lib->AddHook(b, &listener), FALSE);
  ASSERT_NE(m_lib->AddHook(listener.other, &listener), FALSE);
  MoveTo(OnButton(1));
  DefaultRecordingScriptHost().ClearRecords();
  ClickAt(Screen(OnButton(1)));
  LetTimePass(1000);
  ClickAt(Screen(OnButton(1)));

  using Heard = MessageListener::Heard;
  std::vector<Heard> presses;
  int onB = 0;
  for (const Heard& heard : listener.heard) {
    EXPECT_FALSE(heard.leftBehindPresent) << "message " << heard.message << " to " << heard.control;
    onB += heard.control == b;
    if (heard.message == plat::WM_LBUTTONDOWN || heard.message == MessageListener::kOwnMessage) presses.push_back(heard);
  }
  EXPECT_GT(onB, 4) << "the moves, the presses and the releases";
  const Heard sent{listener.other, MessageListener::kOwnMessage, 7, false};
  const Heard press{b, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, false};
  EXPECT_EQ(presses, (std::vector<Heard>{press, sent, press, sent}));
  EXPECT_TRUE(listener.pressKeptItsSet);
  EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"B_OnClick", "B_OnClick"}));
  m_lib->RemoveHook(b, &listener);
  m_lib->RemoveHook(listener.other, &listener);
}

// A press reaches a button unless the button or a control above it is disabled, whatever
// other controls were disabled, enabled or destroyed before.
TEST_F(ButtonPointerEndToEndTest, AClickReachesAButtonOnlyWhileNeitherItNorItsPageIsDisabled) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  const auto control = [this](const wchar_t* name) { return m_lib->GetControl(Find(name)); };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool bClicks;
    bool cClicks;
  };
  const Step steps[] = {
      {"nothing disabled", [] {}, true, true},
      {"the page disabled", [&] { control(L"Page")->Enable(FALSE); }, false, false},
      {"the page enabled again", [&] { control(L"Page")->Enable(TRUE); }, true, true},
      {"B disabled", [&] { control(L"B")->Enable(FALSE); }, false, true},
      {"A disabled beside B", [&] { control(L"A")->Enable(FALSE); }, false, true},
      {"A enabled again, then destroyed", [&] {
         control(L"A")->Enable(TRUE);
         m_lib->DestroyControl(Find(L"A"));
       }, false, true},
      {"C disabled twice, enabled once", [&] {
         control(L"C")->Enable(FALSE);
         control(L"C")->Enable(FALSE);
         control(L"C")->Enable(TRUE);
       }, false, true},
      {"C disabled, B enabled again", [&] {
         control(L"C")->Enable(FALSE);
         control(L"B")->Enable(TRUE);
       }, true, false},
      {"C destroyed while disabled", [&] { m_lib->DestroyControl(Find(L"C")); }, true, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    DefaultRecordingScriptHost().ClearRecords();
    std::vector<std::string> expected;
    for (const int index : {1, 2}) {
      LetTimePass(1000);
      ClickAt(Screen(OnButton(index)));
      if (index == 1 ? step.bClicks : step.cClicks) expected.push_back(index == 1 ? "B_OnClick" : "C_OnClick");
    }
    EXPECT_EQ(ScriptCalls(), expected);
  }
}

// Hears every control's last event as the page goes: records each with what its set held,
// leaves a text of its own in it, and on A's destroys C from inside the event.
struct LastEventListener final : IControlEventSink {
  static constexpr std::uint32_t kLeftBehind = 0x7F0000A2u;
  int IsAlive() override { return 1; }
  void OnEvent(int control, IPropertySet* set) override {
    if (set == nullptr || set->GetInt(kEventBagKeyEvent, 0) != static_cast<int>(kEventKeyControlDenit)) return;
    heard.emplace_back(control, set->HasString(kLeftBehind) != 0);
    set->SetString(kLeftBehind, L"left by the listener");
    if (control != destroyFrom || library == nullptr) return;
    library->DestroyControl(toDestroy);
    nestedLeftItsSetAlone = set->GetInt(kEventBagKeyEvent, 0) == static_cast<int>(kEventKeyControlDenit) &&
                            set->HasString(kLeftBehind) != 0;
  }
  std::vector<std::pair<int, bool>> heard;
  IUILib* library = nullptr;
  int destroyFrom = 0;
  int toDestroy = 0;
  bool nestedLeftItsSetAlone = false;
};

TEST_F(ButtonPointerEndToEndTest, EachControlOfAClearedPageHearsItsLastEventOnceInASetOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  IControlManager* manager = dynamic_cast<Orvic::UILib*>(m_lib)->Context().controlManager;
  LastEventListener listener;
  listener.library = m_lib;
  const int page = Find(L"Page");
  const int a = Find(L"A");
  const int b = Find(L"B");
  const int c = Find(L"C");
  listener.destroyFrom = a;
  listener.toDestroy = c;
  ASSERT_NE(manager->AddEventObserver(&listener), FALSE);
  ClickAt(Screen(OnButton(1)));
  m_lib->clearall();
  m_driver.pump_until_idle();
  manager->RemoveEventObserver(&listener);

  // The page first, then its children in their order; C goes inside A's event.
  const std::vector<std::pair<int, bool>> expected{{page, false}, {a, false}, {c, false}, {b, false}};
  EXPECT_EQ(listener.heard, expected);
  EXPECT_TRUE(listener.nestedLeftItsSetAlone);
  EXPECT_EQ(Find(L"Page"), 0);
}

// Hears each control's last event of a clear and asks the library then which of the page's
// buttons it still finds by name.
struct NameAskingListener final : IControlEventSink {
  int IsAlive() override { return 1; }
  void OnEvent(int control, IPropertySet* set) override {
    if (set == nullptr || set->GetInt(kEventBagKeyEvent, 0) != static_cast<int>(kEventKeyControlDenit)) return;
    std::set<int> found;
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
      if (const int id = library->FindControlByName(name, 0)) found.insert(id);
    }
    heard.emplace_back(control, found);
  }
  IUILib* library = nullptr;
  std::vector<std::pair<int, std::set<int>>> heard;
};

TEST_F(ButtonPointerEndToEndTest, WhileAPageIsClearedEachButtonsNameLeadsToItUntilItIsGone) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  const int page = Find(L"Page");
  const std::set<int> buttons{Find(L"A"), Find(L"B"), Find(L"C")};
  ASSERT_EQ(buttons.size(), 3u);
  ASSERT_EQ(buttons.count(0), 0u);
  NameAskingListener listener;
  listener.library = m_lib;
  ASSERT_NO_FATAL_FAILURE(ClearHeardBy(listener));

  // The page hears first and finds every button; each button then finds itself and the ones
  // not yet gone, none of those that went before it.
  ASSERT_EQ(listener.heard.size(), 4u);
  EXPECT_EQ(listener.heard[0], std::make_pair(page, buttons));
  std::set<int> left = buttons;
  for (std::size_t i = 1; i < listener.heard.size(); ++i) {
    const auto& [control, found] = listener.heard[i];
    EXPECT_EQ(found, left) << "event " << i;
    left.erase(control);
  }
  EXPECT_TRUE(left.empty());
  // The same names make the page again, each leading to its new button.
  ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE);
  for (const wchar_t* name : {L"A", L"B", L"C"}) EXPECT_NE(Find(name), 0) << plat::WideToUtf8(name);
  m_lib->clearall();
  m_driver.pump_until_idle();
}

TEST_F(ButtonPointerEndToEndTest, APageClearedAndRestoredAgainKeepsNoComponentAndShowsAsNew) {
  ASSERT_NO_FATAL_FAILURE(RestoreClickPage());
  // The first round loads what a library keeps for good (its singletons, the script).
  MoveTo(OnButton(0));
  ClickAt(Screen(OnButton(0)));
  m_lib->clearall();
  m_driver.pump_until_idle();
  const std::size_t live = ComponentRegistry::GetLiveCount();
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(m_lib->RestoreFromFile(L"page.xml", 0), TRUE) << "round " << round;
    // The pointer stands on A from before: the restored page shows it hovered once it moves.
    MoveTo(POINT{ButtonLeft(2) + 20, kButtonTop + 20});
    EXPECT_EQ(Seen(OnButton(2)), kGreen) << "round " << round;
    EXPECT_TRUE(SettledLikeRepainted(PageHandle())) << "round " << round;
    EXPECT_EQ(Shown(OnButton(0)), kRed) << "round " << round;
    EXPECT_EQ(Shown(OnButton(1)), kRed) << "round " << round;
    EXPECT_EQ(Shown(POINT{100, 55}), kPageColor) << "round " << round;
    m_lib->clearall();
    m_driver.pump_until_idle();
    EXPECT_EQ(ComponentRegistry::GetLiveCount(), live) << "round " << round;
  }
}

}  // namespace
}  // namespace OrvicTest
