// Every page of the sample skin, used through the platform's input queue while a host ends the
// page the first time each of its events is heard. The process is the viewer's: the factory and
// the modules its ini file names, the real script host running the pages' scripts, the skin's
// configuration and the host's own readying of each page. A sweep goes over the visible
// controls of each page with moves, presses and releases, double clicks, right clicks, wheel
// notches, key downs and ups, characters, a held press dragged away, and time. The first time
// the page's root hook hears an (event, control) pair (the first pass), or the first time a
// script function of the page is called (the second pass, the ending run from inside the script
// call), the host ends the page in one of five ways, in turn: it destroys the page and restores
// the next sample page, restores the next page over it, destroys it twice, restores the same
// page again, or releases the whole library.
//
// After each input: the page restored while the input was handled hears none of that input's
// events at its root (what the same page hears when it is restored outside any input is its
// own), and every control it had when restored quietly is there; nothing breaks into the
// debugger; and once a page's sweep is done the factory has as many live components as before.
// The sanitizer build checks that nothing freed by an ending is used by the code still running.
//
// Each page is swept in a child process: a crash or a sanitizer's report stops that page only.
// The sweep is sized to CI: each pass is a case of its own, a dozen controls a page at most,
// and each gesture ends a page at most twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HostSession.h"
#include "SamplePage.h"
#include "SampleSkinCopy.h"
#include "SkinConfiguration.h"
#include "factory/FactoryIni.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControl.h"
#include "orvic/IControlEventSink.h"
#include "orvic/IPropertySet.h"
#include "orvic/IUIConfig.h"
#include "orvic/IUILib.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "share/SharedServiceHost.h"
#include "support/DebugCapture.h"
#include "support/HeadlessDriver.h"

namespace OrvicTest {
namespace {

using Orvic::Viewer::HostSession;
using Orvic::Viewer::SkinConfiguration;

// How a host ends the page from inside an event; the sweep takes them in turn.
enum class Ending { DestroyAndRestoreNext, RestoreNextOver, DestroyTwice, RestoreSameAgain, ReleaseLibrary };
constexpr Ending kEndings[] = {Ending::DestroyAndRestoreNext, Ending::RestoreNextOver, Ending::DestroyTwice,
                               Ending::RestoreSameAgain, Ending::ReleaseLibrary};

const char* Named(Ending ending) {
  switch (ending) {
    case Ending::DestroyAndRestoreNext:
      return "destroyed, the next page restored";
    case Ending::RestoreNextOver:
      return "the next page restored over it";
    case Ending::DestroyTwice:
      return "destroyed twice";
    case Ending::RestoreSameAgain:
      return "the same page restored again";
    case Ending::ReleaseLibrary:
      return "the library released";
  }
  return "";
}

// Who ends the page.
enum class Ender { RootHook, Script };

// Pages known to fail until the faults they find are mended, by what ends them: the sweep still
// runs them and prints what it found, but they do not fail the test. Take a page's name out once
// it passes (the sweep prints "Listed as failing but passes now"); remove an entry once it lists
// no page.
struct KnownFailure {
  Ender ender;
  const char* pages;  // names separated by spaces
  const char* why;
};
// None now: every page passes both passes.
constexpr std::array<KnownFailure, 0> kKnownFailures{};

bool IsKnownFailure(const std::string& page, Ender ender) {
  return std::any_of(std::begin(kKnownFailures), std::end(kKnownFailures), [&](const KnownFailure& known) {
    if (known.ender != ender) return false;
    std::istringstream pages(known.pages);
    for (std::string listed; pages >> listed;) {
      if (listed == page) return true;
    }
    return false;
  });
}

std::string Narrow(const std::wstring& text) { return plat::WideToUtf8(text); }

// A key of an event as the sweep counts it: the control's full name, the event key and, for a
// window message, its number.
std::string EventName(const std::wstring& control, std::uint32_t eventKey, int message) {
  std::ostringstream out;
  out << Narrow(control) << " 0x" << std::hex << eventKey;
  if (eventKey == Orvic::kEventKeyMessage) out << " message 0x" << message;
  return out.str();
}

// The gestures the sweep makes on each control, at its middle.
enum class Gesture { Move, Click, DoubleClick, RightClick, Wheel, Keys, HeldDrag, Time };
constexpr Gesture kGestures[] = {Gesture::Move, Gesture::Click,    Gesture::DoubleClick, Gesture::RightClick,
                                 Gesture::Wheel, Gesture::Keys, Gesture::HeldDrag, Gesture::Time};
// The keys a gesture presses on the focused control, then one character.
constexpr UINT kSweepKeys[] = {plat::VK_TAB, plat::VK_DOWN, plat::VK_RETURN, plat::VK_ESCAPE, 'A'};
// How far a held press drags, and how long it is held before.
constexpr int kDragX = 17;
constexpr int kDragY = 9;
constexpr DWORD kHoldMs = 500;
// How long a time gesture lets pass, and its steps (each step is one input).
constexpr DWORD kTimeMs = 500;
constexpr DWORD kTimeStepMs = 100;
// What the child marks the start of an ending with, and how many lines of a page's findings
// and of a sanitizer's report the failure shows.
constexpr const char* kEndingMark = "@ending ";
constexpr int kFindingLines = 20;
constexpr int kReportLines = 40;
// At most this many controls of a page are swept, spread over the page's list; each gesture
// ends the page at most this many times on a page (the first events it makes new), so that
// every gesture and every ending meets every page and the sweep stays within CI's time.
constexpr std::size_t kControlsPerPage = 12;
constexpr int kEndingsPerGesture = 2;

// The script host in front of the real one: it runs the call, then, the first time the pass
// sees the function, ends the page from inside the call.
class EndingScriptHost final : public IScriptHost {
 public:
  explicit EndingScriptHost(IScriptHost* inner) : m_inner(inner) {}
  int LoadScript(const char* path) override { return m_inner->LoadScript(path); }
  int CallFunction(const char* name, const char* signature, const ScriptArg* args, std::size_t count) override {
    const int ran = m_inner->CallFunction(name, signature, args, count);
    if (onCall && name != nullptr) onCall(name);
    return ran;
  }
  UINT GetCodePage() override { return m_inner->GetCodePage(); }
  std::function<void(const std::string&)> onCall;

 private:
  IScriptHost* m_inner;
};

// Hands each failure the test framework records in a page's process to the sweep's findings:
// the process writes no output of the framework's.
class ChildFailures final : public ::testing::EmptyTestEventListener {
 public:
  explicit ChildFailures(std::function<void(const std::string&)> report) : m_report(std::move(report)) {}
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed()) return;
    std::string text = result.file_name() != nullptr ? result.file_name() : "";
    text += ":" + std::to_string(result.line_number()) + ": " + result.message();
    std::replace(text.begin(), text.end(), '\n', ' ');
    m_report(text);
  }

 private:
  std::function<void(const std::string&)> m_report;
};

// The hook on the page's root.
class SweepHook final : public IControlEventSink {
 public:
  int IsAlive() override { return 1; }
  void OnEvent(int controlId, IPropertySet* set) override {
    if (onEvent) onEvent(controlId, set);
  }
  std::function<void(int, IPropertySet*)> onEvent;
};

// What a page holds once restored outside any input: the full names of its controls, and the
// events its root hears while the restore settles.
struct QuietPage {
  std::multiset<std::wstring> controls;
  std::set<std::string> settling;
};

class PageSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    m_skin = std::filesystem::path(ProgramSkinRoot());
    for (const auto& entry : std::filesystem::directory_iterator(m_skin / "config/layout")) {
      if (entry.path().extension() == ".xml" && entry.path().stem() != "dialogpos") m_pages.push_back(entry.path().stem().string());
    }
    std::sort(m_pages.begin(), m_pages.end());
    ASSERT_FALSE(m_pages.empty());
    std::string failure;
    ASSERT_TRUE(m_session.Open(plat::Utf8ToWide(ORVIC_BIN_DIR "/") + Orvic::Host::kDefaultIniName, 0, failure)) << failure;
    auto* services = dynamic_cast<Orvic::Host::CSharedServiceHost*>(Orvic::Host::CSharedServiceHost::FindPublished());
    ASSERT_NE(services, nullptr);
    m_services = services;
    m_realScripts = services->GetScriptHost();
    m_scripts.emplace(m_realScripts);
    services->SetScriptHost(&*m_scripts);
    m_configComponent = m_session.Create(kUIConfigId);
    auto* config = dynamic_cast<IUIConfig*>(m_configComponent);
    ASSERT_NE(config, nullptr);
    SkinConfiguration skin(*config, plat::Utf8ToWide(m_skin.string()));
    std::string error;
    ASSERT_TRUE(skin.Apply(error)) << error;
    for (const std::string& page : m_pages) {
      std::string reason;
      m_layoutFiles[page] = skin.ReadableLayout(skin.LayoutPath(plat::Utf8ToWide(page + ".xml")), reason);
      ASSERT_FALSE(m_layoutFiles[page].empty()) << page << ": " << reason;
    }
    plat::WNDCLASSW wc;
    wc.lpfnWndProc = &plat::DefWindowProcW;
    wc.lpszClassName = L"PageSweepHost";
    plat::RegisterClassW(&wc);
    m_hostWindow = plat::CreateWindowExW(0, L"PageSweepHost", L"host", plat::WS_POPUP | plat::WS_VISIBLE, 0, 0, 1024,
                                         768, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hostWindow, nullptr);
    m_hook.onEvent = [this](int id, IPropertySet* set) { OnRootEvent(id, set); };
    m_scripts->onCall = [this](const std::string& function) { OnScriptCall(function); };
  }

  void TearDown() override {
    m_hook.onEvent = nullptr;
    if (m_scripts) m_scripts->onCall = nullptr;
    DropLibrary();
    m_driver.pump_until_idle();
    if (m_configComponent != nullptr) m_session.Release(m_configComponent);
    if (m_hostWindow != nullptr) plat::DestroyWindow(m_hostWindow);
    m_driver.pump_until_idle();
    if (m_services != nullptr) m_services->SetScriptHost(m_realScripts);
    m_session.Close();
  }

  // --- the library, as the host holds it ---

  void MakeLibrary() {
    m_libComponent = m_session.Create(kUILibId);
    m_lib = dynamic_cast<Orvic::IUILib*>(m_libComponent);
    ASSERT_NE(m_lib, nullptr);
    m_lib->AttachWindow(m_hostWindow);
  }
  void DropLibrary() {
    m_lib = nullptr;
    if (m_libComponent != nullptr) m_session.Release(m_libComponent);
    m_libComponent = nullptr;
  }

  // Restores a page (from anywhere: a test step or inside an event), readies it as the sample
  // host does and hooks its root. False when nothing was restored.
  bool Restore(const std::string& page) {
    if (m_lib == nullptr) return false;
    m_shown.clear();
    if (m_lib->RestoreFromFile(m_layoutFiles[page].c_str(), 0) == 0 || m_lib->GetRootControl() == nullptr) return false;
    m_shown = page;
    Orvic::Viewer::PrepareSamplePage(*m_lib);
    return m_lib->AddHook(m_lib->GetRootControl()->GetControlID(), &m_hook) != 0;
  }

  std::wstring FullName(int id) const {
    wchar_t name[512] = {};
    if (m_lib == nullptr || m_lib->GetControlFullName(id, name, 512) == 0) return L"#" + std::to_wstring(id);
    return name;
  }

  // The full names of the controls the library holds now, without digits: the names the
  // library makes up for unnamed controls count on from every control made before.
  std::multiset<std::wstring> Controls() const {
    std::multiset<std::wstring> names;
    std::function<void(IControl*, int)> walk = [&](IControl* control, int depth) {
      if (control == nullptr || depth > 64) return;
      std::wstring name = FullName(control->GetControlID());
      name.erase(std::remove_if(name.begin(), name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }), name.end());
      names.insert(name);
      for (IControl* child = control->GetLastChild(); child != nullptr; child = child->GetPrevSibling())
        walk(child, depth + 1);
    };
    walk(m_lib != nullptr ? m_lib->GetRootControl() : nullptr, 0);
    return names;
  }

  // The middles of the visible controls of the page shown now, on the screen, by full name.
  std::vector<std::pair<std::wstring, POINT>> Targets() const {
    std::vector<std::pair<std::wstring, POINT>> targets;
    std::function<void(IControl*, int)> walk = [&](IControl* control, int depth) {
      if (control == nullptr || depth > 64 || control->IsVisible() == 0) return;
      RECT rect{};
      control->GetRect(&rect, TRUE);
      if (rect.right > rect.left && rect.bottom > rect.top)
        targets.emplace_back(FullName(control->GetControlID()),
                             POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
      for (IControl* child = control->GetLastChild(); child != nullptr; child = child->GetPrevSibling())
        walk(child, depth + 1);
    };
    walk(m_lib != nullptr ? m_lib->GetRootControl() : nullptr, 0);
    if (targets.size() <= kControlsPerPage) return targets;
    std::vector<std::pair<std::wstring, POINT>> spread;
    for (std::size_t i = 0; i < kControlsPerPage; ++i) spread.push_back(targets[i * targets.size() / kControlsPerPage]);
    return spread;
  }

  // --- the ending ---

  void OnRootEvent(int controlId, IPropertySet* set) {
    const auto key = static_cast<std::uint32_t>(set != nullptr ? set->GetInt(Orvic::kSetKeyEventKey, 0) : 0);
    const int message = set != nullptr ? set->GetInt(Orvic::kSetKeyMessage, 0) : 0;
    // What the old page hears of its own end while the ending runs is its own.
    if (m_inEnding) return;
    if (m_endedInInput) {
      // The page restored by this input's ending: what it hears before the input is handled.
      m_heardAfterEnding.push_back(EventName(FullName(controlId), key, message));
      return;
    }
    if (!m_sweeping || m_ender != Ender::RootHook || m_gestureEndings >= kEndingsPerGesture) return;
    const std::wstring control = FullName(controlId);
    if (key != Orvic::kEventKeyMessage) {
      const std::string name = m_shown + ": " + EventName(control, key, 0);
      if (m_seen.insert(name).second) End(name);
      return;
    }
    // Window messages: the first one each control hears, and the first of each kind anywhere
    // on the page (each kind on each control would be more endings than CI has time for).
    const bool newControl = m_seen.insert(m_shown + ": " + Narrow(control) + " messages").second;
    const bool newKind = m_seen.insert(m_shown + ": message " + std::to_string(message)).second;
    if (newControl || newKind) End(m_shown + ": " + EventName(control, key, message));
  }

  void OnScriptCall(const std::string& function) {
    if (!m_sweeping || m_ender != Ender::Script || m_inEnding || m_endedInInput || m_shown.empty() ||
        m_gestureEndings >= kEndingsPerGesture)
      return;
    const std::string name = m_shown + ": " + function;
    if (m_seen.insert(name).second) End(name);
  }

  void End(const std::string& cause) {
    const Ending ending = kEndings[m_endings++ % std::size(kEndings)];
    m_inEnding = true;
    ++m_gestureEndings;
    m_ending = ending;
    m_endingCause = cause;
    m_endedPage = m_shown;
    m_heardAfterEnding.clear();
    m_restoredInEnding.clear();
    // The parent names the last ending begun when the page's process stops.
    const std::string line = std::string(kEndingMark) + m_shown + " ended by " + cause + " (" + Named(ending) + ")\n";
    if (write(2, line.data(), line.size()) < 0) _exit(3);
    const std::string next = m_pages[(PageIndex(m_shown) + 1) % m_pages.size()];
    switch (ending) {
      case Ending::DestroyAndRestoreNext:
        m_lib->DestroyControl(m_lib->GetRootControl()->GetControlID());
        m_shown.clear();
        if (Restore(next)) m_restoredInEnding = next;
        break;
      case Ending::RestoreNextOver:
        if (Restore(next)) m_restoredInEnding = next;
        break;
      case Ending::DestroyTwice: {
        const int root = m_lib->GetRootControl()->GetControlID();
        m_lib->DestroyControl(root);
        m_lib->DestroyControl(root);
        m_shown.clear();
        break;
      }
      case Ending::RestoreSameAgain: {
        const std::string same = m_shown;
        if (Restore(same)) m_restoredInEnding = same;
        break;
      }
      case Ending::ReleaseLibrary:
        m_shown.clear();
        DropLibrary();
        break;
    }
    m_inEnding = false;
    m_endedInInput = true;
  }

  std::size_t PageIndex(const std::string& page) const {
    return static_cast<std::size_t>(std::find(m_pages.begin(), m_pages.end(), page) - m_pages.begin());
  }

  // A page restored outside any input, readied and settled: what it holds and what its root
  // hears, restored over the page before it and again after that page was destroyed (the two
  // ways the endings restore it).
  void LearnQuietPage(const std::string& page) {
    QuietPage& quiet = m_quiet[page];
    bool listening = true;
    m_hook.onEvent = [&](int id, IPropertySet* set) {
      if (!listening) return;
      const auto key = static_cast<std::uint32_t>(set != nullptr ? set->GetInt(Orvic::kSetKeyEventKey, 0) : 0);
      quiet.settling.insert(EventName(FullName(id), key, set != nullptr ? set->GetInt(Orvic::kSetKeyMessage, 0) : 0));
    };
    EXPECT_TRUE(Restore(page)) << page;
    m_driver.pump_until_idle();
    listening = false;
    m_lib->DestroyControl(m_lib->GetRootControl()->GetControlID());
    m_driver.pump_until_idle();
    listening = true;
    EXPECT_TRUE(Restore(page)) << page;
    m_driver.pump_until_idle();
    quiet.controls = Controls();
    m_hook.onEvent = [this](int id, IPropertySet* set) { OnRootEvent(id, set); };
  }

  // --- input ---

  // One input through the platform's queue, handled to the end; then what the ending left is
  // checked.
  void Input(const std::function<void()>& inject) {
    m_endedInInput = false;
    inject();
    m_driver.pump_until_idle();
    if (m_endedInInput) AfterEnding();
    m_endedInInput = false;
  }

  // A finding, written to the parent at once (a crash after it keeps it); of findings of one
  // kind (the same ending, the same event heard) only the first.
  void Fault(const std::string& text, const std::string& kind = std::string()) {
    ++m_faultCount;
    if (!kind.empty() && !m_faultKinds.insert(kind).second) return;
    const std::string line = "  " + text + "\n";
    if (write(2, line.data(), line.size()) < 0) _exit(3);
  }

  void AfterEnding() {
    const std::string where = m_endedPage + " ended by " + m_endingCause + " (" + Named(m_ending) + ")";
    if (m_debug.breaks() != m_breaks) {
      const std::vector<std::wstring> lines = m_debug.lines();
      Fault(where + ": a debug break" + (lines.empty() ? std::string() : " after \"" + Narrow(lines.back()) + "\""));
      m_breaks = m_debug.breaks();
    }
    if (!m_restoredInEnding.empty()) {
      const QuietPage& quiet = m_quiet[m_restoredInEnding];
      for (const std::string& heard : m_heardAfterEnding) {
        if (quiet.settling.count(heard) == 0) {
          Fault(where + ": the page restored then heard " + heard,
                std::string(Named(m_ending)) + heard.substr(heard.find(" 0x")));
        }
      }
      const std::multiset<std::wstring> now = Controls();
      for (const std::wstring& control : quiet.controls) {
        if (now.count(control) < quiet.controls.count(control)) {
          Fault(where + ": " + m_restoredInEnding + " lacks " + Narrow(control), "lacks");
          break;
        }
      }
    }
    if (m_ending == Ending::DestroyTwice && m_lib != nullptr && m_lib->GetRootControl() != nullptr)
      Fault(where + ": a page is left after it was destroyed");
    if (m_lib == nullptr) MakeLibrary();
  }

  // The gesture on the control's middle, input by input.
  void Do(Gesture gesture, POINT at) {
    using plat::headless::MouseButton;
    switch (gesture) {
      case Gesture::Move:
        Input([&] { m_driver.mouse_move(at.x, at.y); });
        break;
      case Gesture::Click:
        Input([&] { m_driver.mouse_down(at.x, at.y); });
        Input([&] { m_driver.mouse_up(at.x, at.y); });
        break;
      case Gesture::DoubleClick:
        for (int i = 0; i < 2; ++i) {
          Input([&] { m_driver.mouse_down(at.x, at.y); });
          Input([&] { m_driver.mouse_up(at.x, at.y); });
        }
        break;
      case Gesture::RightClick:
        Input([&] { m_driver.mouse_down(at.x, at.y, MouseButton::Right); });
        Input([&] { m_driver.mouse_up(at.x, at.y, MouseButton::Right); });
        break;
      case Gesture::Wheel:
        Input([&] { m_driver.wheel(at.x, at.y, -plat::WHEEL_DELTA); });
        Input([&] { m_driver.wheel(at.x, at.y, plat::WHEEL_DELTA); });
        break;
      case Gesture::Keys:
        // The control clicked first takes the keys, where it takes the focus at all.
        Input([&] { m_driver.mouse_down(at.x, at.y); });
        Input([&] { m_driver.mouse_up(at.x, at.y); });
        for (UINT key : kSweepKeys) {
          Input([&] { m_driver.key_down(key); });
          Input([&] { m_driver.key_up(key); });
        }
        Input([&] { m_driver.type_text(L"x"); });
        break;
      case Gesture::HeldDrag:
        Input([&] { m_driver.mouse_down(at.x, at.y); });
        for (DWORD held = 0; held < kHoldMs; held += kTimeStepMs) Input([&] { m_driver.advance(kTimeStepMs); });
        Input([&] { m_driver.mouse_move(at.x + kDragX, at.y + kDragY); });
        Input([&] { m_driver.mouse_up(at.x + kDragX, at.y + kDragY); });
        break;
      case Gesture::Time:
        for (DWORD passed = 0; passed < kTimeMs; passed += kTimeStepMs) Input([&] { m_driver.advance(kTimeStepMs); });
        break;
    }
  }

  // Puts the swept page back when an ending left another page, or none, shown.
  void ShowSweptPage() {
    if (m_lib == nullptr) MakeLibrary();
    if (m_shown != m_sweepPage) {
      m_sweeping = false;
      EXPECT_TRUE(Restore(m_sweepPage)) << m_sweepPage;
      m_driver.pump_until_idle();
      m_sweeping = true;
    }
  }

  void SweepPage(const std::string& page) {
    m_sweepPage = page;
    m_sweeping = true;
    for (Gesture gesture : kGestures) {
      m_gestureEndings = 0;
      ShowSweptPage();
      std::vector<std::pair<std::wstring, POINT>> targets = Targets();
      // Time runs the same whatever the pointer rests on.
      if (gesture == Gesture::Time) targets.resize(std::min<std::size_t>(targets.size(), 1));
      for (const auto& [name, at] : targets) {
        ShowSweptPage();
        Do(gesture, at);
      }
    }
    m_sweeping = false;
    // Releases what the last gesture held.
    Input([&] { m_driver.mouse_move(1000, 700); });
  }

  // What one page's sweep found, run in a child process of its own: a crash or a sanitizer's
  // report stops that page only, and every page starts from the same state.
  struct PageResult {
    bool passed = false;
    std::string text;
  };

  PageResult SweepInChild(const std::string& page, int liveBefore) {
    std::fflush(stdout);
    std::fflush(stderr);
    int fds[2];
    if (pipe(fds) != 0) return {false, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      // The pages' scripts print what they hear: only the child's findings and any report of
      // the sanitizers or the runtime reach the parent.
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(fds[1], 2);
      // A failed assertion or a stalled loop in the child is a finding of the page too.
      ::testing::UnitTest::GetInstance()->listeners().Append(new ChildFailures([this](const std::string& text) {
        Fault("the test reported: " + text);
      }));
      // Pages take the endings in turn from a different one each.
      m_endings = PageIndex(page);
      MakeLibrary();
      SweepPage(page);
      DropLibrary();
      m_driver.pump_until_idle();
      // What the page's input made may include a shared instance the restores alone never ask
      // for (a list's font engine): the page's process ends here, so the shared instances go
      // too, and then nothing may be left.
      if (m_session.Factory()->GetLiveCount() != liveBefore) {
        m_session.Factory()->ReleaseSingletons();
        if (m_session.Factory()->GetLiveCount() != 0) {
          Fault(std::to_string(m_session.Factory()->GetLiveCount()) +
                " live components after the sweep and the shared instances went, " + std::to_string(liveBefore) +
                " before with them");
        }
      }
      if (m_debug.breaks() != m_breaks) Fault("debug breaks");
      _exit(m_faultCount == 0 ? 0 : 1);
    }
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    PageResult result;
    result.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream lines(output);
    std::string lastEnding;
    int findings = 0;
    int reportLeft = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(kEndingMark, 0) == 0) {
        lastEnding = line.substr(std::strlen(kEndingMark));
        continue;
      }
      // A sanitizer's report: its first lines, with the stacks of the use and of the free.
      if (line.find("ERROR: AddressSanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos ||
          line.find("ERROR: LeakSanitizer") != std::string::npos) {
        reportLeft = kReportLines;
      }
      if (reportLeft > 0) {
        --reportLeft;
        result.text += line + "\n";
      } else if (findings++ < kFindingLines) {
        result.text += line + "\n";
      }
    }
    if (!(WIFEXITED(status) && WEXITSTATUS(status) <= 1)) {
      result.text += "  the page's process stopped (" +
                     (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                          : "exit " + std::to_string(WEXITSTATUS(status))) +
                     ") after: " + lastEnding + "\n";
    }
    return result;
  }

  void Sweep(Ender ender) {
    m_ender = ender;
    // A library that restored every page and went, as a host's first run: what stays (the shared
    // instances some page's controls ask for, a font engine among them) is what any library leaves.
    MakeLibrary();
    for (const std::string& page : m_pages) {
      ASSERT_TRUE(Restore(page));
      m_driver.pump_until_idle();
    }
    DropLibrary();
    m_driver.pump_until_idle();
    const int before = m_session.Factory()->GetLiveCount();
    MakeLibrary();
    for (const std::string& page : m_pages) LearnQuietPage(page);
    DropLibrary();
    m_driver.pump_until_idle();
    ASSERT_EQ(m_session.Factory()->GetLiveCount(), before);
    m_breaks = m_debug.breaks();

    std::size_t known = 0;
    for (const std::string& page : m_pages) {
      const PageResult result = SweepInChild(page, before);
      if (result.passed) {
        if (IsKnownFailure(page, ender)) std::printf("Listed as failing but passes now: %s\n", page.c_str());
        continue;
      }
      if (IsKnownFailure(page, ender)) {
        ++known;
        std::printf("Known failure on %s:\n%s", page.c_str(), result.text.c_str());
      } else {
        ADD_FAILURE() << page << ":\n" << result.text;
      }
    }
    std::printf("Swept %zu pages, %zu with known failures\n", m_pages.size(), known);
  }

  HeadlessDriver m_driver;
  DebugCapture m_debug;
  HostSession m_session;
  std::filesystem::path m_skin;
  std::vector<std::string> m_pages;
  std::map<std::string, std::wstring> m_layoutFiles;
  Orvic::Host::CSharedServiceHost* m_services = nullptr;
  IScriptHost* m_realScripts = nullptr;
  std::optional<EndingScriptHost> m_scripts;
  IComponent* m_configComponent = nullptr;
  HWND m_hostWindow = nullptr;
  IComponent* m_libComponent = nullptr;
  Orvic::IUILib* m_lib = nullptr;
  SweepHook m_hook;

  Ender m_ender = Ender::RootHook;
  bool m_sweeping = false;
  std::string m_sweepPage;
  std::string m_shown;
  std::set<std::string> m_seen;
  std::map<std::string, QuietPage> m_quiet;
  std::size_t m_endings = 0;
  int m_gestureEndings = 0;
  int m_breaks = 0;

  bool m_inEnding = false;
  bool m_endedInInput = false;
  Ending m_ending = Ending::DestroyAndRestoreNext;
  std::string m_endingCause;
  std::string m_endedPage;
  std::string m_restoredInEnding;
  std::vector<std::string> m_heardAfterEnding;
  int m_faultCount = 0;
  std::set<std::string> m_faultKinds;
};

TEST_F(PageSweep, TheRootHookEndsEachPageAtEachNewEventAndTheNextPageIsWhole) { Sweep(Ender::RootHook); }

TEST_F(PageSweep, AScriptEndsEachPageAtEachNewCallAndTheNextPageIsWhole) { Sweep(Ender::Script); }

}  // namespace
}  // namespace OrvicTest
