// The sweep of the sample pages: the viewer's process (the factory and the modules its ini file
// names, the real script host running the pages' scripts, the skin's configuration and the
// host's own readying of each page) in the test's own, every page used through the platform's
// input queue while an ear of the pass ends the page the first time it hears something new.
// An ending is one of six, in turn: the page destroyed and the next one restored, the next one
// restored over it, the page destroyed twice, the same page restored again, the library released,
// or shut down and released.
//
// Every restore of a page hooks its root from the root's own OnInit, so the hook hears all that
// the page hears from its first event on. After each input, or each destroy of the sweep's own,
// during which an ear ended the page: the page the ending restored heard no event more often than
// a quiet restore of it (outside any input) hears it, heard its restore end as often, holds every
// control such a restore holds and no other; a page destroyed twice is gone; nothing broke into
// the debugger. Once a page's sweep is done, the factory has as many live components as before.
// The sanitizer build checks that nothing an ending freed is used by the code still running.
//
// Each page is swept in a process of its own: a crash or a sanitizer's report stops that page
// only, and the page is then swept again without the way of ending that stopped it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "HostSession.h"
#include "MessageForwarder.h"
#include "orvic/IUILib.h"
#include "orvic/WinTypes.h"
#include "support/DebugCapture.h"
#include "support/HeadlessDriver.h"
#include "sweep/SweepEars.h"
#include "sweep/SweepLayouts.h"
#include "sweep/SweepReport.h"
#include "sweep/SweepTypes.h"

struct IControl;
namespace Orvic::Host {
class CSharedServiceHost;
}

namespace OrvicTest::Sweep {

// At most this many controls of a page are swept (and, while it is restored, this many of its
// OnInit events end it), spread over the page's list; each gesture ends a page at most this many
// times (the first things it makes new), so that every gesture and every ending meets every page
// within CI's time.
constexpr std::size_t kControlsPerPage = 12;
constexpr int kEndingsPerGesture = 2;

// The gestures the sweep makes on each control, at its middle; the last one is the sweep's own
// ending of the page (outside any input), made while the ears listen. Two of them arm one ear
// first, which alone ends the page: the clicks on every control of the page in turn while a
// member of a group of the page is armed (the OnHide of a current-selection group's child, the
// OnUnSignaled of a check box or of a button beside a selection group), and a held press dragged
// away while any control's capture change is armed.
enum class Gesture {
  Move,
  Click,
  DoubleClick,
  RightClick,
  Wheel,
  Keys,
  HeldDrag,
  Time,
  ArmedClicks,
  CaptureDrag,
  Destroy
};

// An event as the sweep counts it: the control's full name without digits (the names the library
// makes up for unnamed controls count on from every control made before), the event key and, for
// a window message, its number.
using HeardEvent = std::tuple<std::wstring, std::uint32_t, int>;

// What a page holds and hears once restored outside any input (over the page before it, after
// that page was destroyed, and over itself: the ways the endings restore it): the most of each
// event of the three.
struct QuietPage {
  std::multiset<std::wstring> controls;
  std::map<HeardEvent, int> heard;
  int inits = 0;
};

// The one ear that may end the page while it is armed: one event of the control it was made on
// (of any control when the name is empty), for a window message that message only (0: any).
struct ArmedEar {
  std::wstring control;
  std::uint32_t eventKey = 0;
  int handler = 0;
  bool script = false;
  int message = 0;
};

class PageSweep : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sweeps every page in the pass, each in a process of its own; a page fails on every finding
  // the known failures do not list for it in this pass.
  void Sweep(Pass pass, const KnownFailure* known, std::size_t knownCount);
  template <std::size_t N>
  void Sweep(const std::array<KnownFailure, N>& known, Pass pass) {
    Sweep(pass, known.data(), known.size());
  }

 private:
  // --- the host (PageSweep.cpp) ---
  static LRESULT ForwardingWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void MakeHostWindow();
  void MakeLibrary();
  void DropLibrary();
  bool Restore(const std::string& page);
  void OnRootInit(int rootId);
  void InstallEars();
  std::wstring FullName(int id) const;
  std::wstring HeardName(int id);
  static std::wstring Plain(std::wstring name);
  std::multiset<std::wstring> Controls() const;
  std::vector<std::pair<std::wstring, POINT>> Targets() const;
  // At most that many of the targets, spread over the list.
  static std::vector<std::pair<std::wstring, POINT>> Spread(const std::vector<std::pair<std::wstring, POINT>>& targets,
                                                            std::size_t most);
  void ForEachControl(const std::function<void(IControl*)>& visit, bool visibleOnly) const;
  std::string NextPage(const std::string& page) const;
  std::size_t PageIndex(const std::string& page) const;
  void LearnQuietPage(const std::string& page);

  // --- the ears and the endings (PageSweepEndings.cpp) ---
  void OnHookEvent(int controlId, IPropertySet* set);
  void OnListenerEvent(int controlId, std::uint32_t eventKey, IPropertySet* set);
  void OnOwnScript(const std::string& function, const ScriptArg* args, std::size_t count);
  void OnPageScript(const std::string& function);
  bool MayEnd() const;
  void Heard(const char* ear, int controlId, std::uint32_t eventKey, int message);
  void End(const std::string& heard);
  Ending NextEnding();
  void MarkEnding(const std::string& cause, Ending ending);
  void EndPage(Ending ending, const std::string& page);
  void Step(const std::function<void()>& action);
  void AfterEnding();
  void CheckRestoredPage(const std::string& where);
  std::map<HeardEvent, int> QuietRestoreHere(const std::string& page);
  bool HostLeaveTracked() const;
  void Fault(Finding finding, const std::string& text);

  // --- the sweep (PageSweepRun.cpp) ---
  void Do(Gesture gesture, POINT at, const std::wstring& target, std::size_t index);
  // The ears the clicks arm on the page shown: the groups' members.
  std::vector<ArmedEar> Arms() const;
  void SweepArmedClicks();
  // A step of the sweep with the ear armed, unless an armed ear already ended the page.
  void ArmedStep(const ArmedEar& arm, int armedEndings, const std::function<void()>& action);
  void ShowSweptPage();
  void SweepPage(const std::string& page);
  void SweepRestores(const std::string& page);
  std::pair<std::string, int> SweepInChild(const std::string& page, int liveBefore);

  HeadlessDriver m_driver;
  DebugCapture m_debug;
  Orvic::Viewer::HostSession m_session;
  std::filesystem::path m_skin;
  std::vector<std::string> m_pages;
  std::map<std::string, std::wstring> m_pageLayouts;
  SweepLayouts m_layouts;
  Orvic::Host::CSharedServiceHost* m_services = nullptr;
  IScriptHost* m_realScripts = nullptr;
  ILogger* m_realLogger = nullptr;
  std::optional<SweepEars> m_ears;
  IComponent* m_configComponent = nullptr;
  HWND m_hostWindow = nullptr;
  Orvic::Viewer::MessageForwarder m_forwarder;
  IComponent* m_libComponent = nullptr;
  Orvic::IUILib* m_lib = nullptr;

  Pass m_pass = Pass::Hooks;
  bool m_sweeping = false;
  std::string m_sweepPage;
  std::string m_shown;
  std::set<std::string> m_seen;
  std::set<Ending> m_skipEndings;
  std::map<std::string, QuietPage> m_quiet;
  std::set<std::uint32_t> m_listenedKeys;
  std::size_t m_endings = 0;
  int m_gestureEndings = 0;
  int m_breaks = 0;

  // The hooked page: each restore hooks its root from the root's OnInit.
  int m_generation = 0;
  int m_restoreCalls = 0;
  std::string m_restoring;
  int m_restoringCall = 0;
  std::string m_generationPage;
  int m_generationCall = 0;
  std::map<HeardEvent, int> m_heard;
  std::unordered_map<int, std::wstring> m_heardNames;

  // The step under way and what ended in it.
  int m_stepGeneration = 0;
  int m_armedInit = -1;
  int m_initsHeard = 0;
  std::optional<ArmedEar> m_armed;
  // How often an armed ear ended the page, and whether the armed ear ends it by restoring the same
  // page again (else by the ending in turn).
  int m_armedEndings = 0;
  bool m_sameAgain = false;
  std::optional<Ending> m_ownEnding;
  bool m_inEnding = false;
  int m_endingCount = 0;
  bool m_endedInStep = false;
  // Whether the platform tracked the pointer leaving the host window when an ending of the step
  // began.
  bool m_leaveTrackedAtEnding = false;
  int m_generationAtEnding = 0;
  Ending m_ending = Ending::DestroyAndRestoreNext;
  std::string m_endingCause;
  int m_faultCount = 0;
  // The live components each time an ending let the library go, by the ending.
  std::vector<std::pair<std::string, int>> m_liveAfterLibrary;
};

}  // namespace OrvicTest::Sweep
