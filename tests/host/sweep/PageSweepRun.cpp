// The page sweep's run: the gestures on each page, the restores ended from their OnInit events,
// a process of its own for each page, and the findings held to the known failures.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "factory/FactoryIni.h"
#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IButton.h"
#include "orvic/ICheckBox.h"
#include "orvic/IControl.h"
#include "orvic/ICurrentSelectGroup.h"
#include "orvic/ISelectionGroup.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "sweep/PageSweep.h"

namespace OrvicTest::Sweep {

namespace {

constexpr Gesture kGestures[] = {Gesture::Move,     Gesture::Click,       Gesture::DoubleClick,
                                 Gesture::RightClick, Gesture::Wheel,     Gesture::Keys,
                                 Gesture::HeldDrag, Gesture::Time,        Gesture::ArmedClicks,
                                 Gesture::CaptureDrag, Gesture::Destroy};
// The keys a gesture presses on the focused control, then one character.
constexpr UINT kSweepKeys[] = {plat::VK_TAB, plat::VK_DOWN, plat::VK_RETURN, plat::VK_ESCAPE, 'A'};
// How far a held press drags, and how long it is held before.
constexpr int kDragX = 17;
constexpr int kDragY = 9;
constexpr DWORD kHoldMs = 500;
// How long a time gesture lets pass, and its steps (each step is one input).
constexpr DWORD kTimeMs = 500;
constexpr DWORD kTimeStepMs = 100;
// A page whose process stopped is swept again without the way of ending it stopped in (the
// rest of the page is then swept too), at most this many times in all.
constexpr int kRunsPerPage = 4;
// The ears a destroy of the sweep's own arms, one at a time: OnHide and OnDenit, each heard by a
// control's script function and by its listener.
constexpr std::size_t kDestroyEars = 4;
// Where the pointer rests off every page.
constexpr POINT kOffThePages{1000, 700};
// The members of a page's groups armed one after another, and the controls a held press is
// dragged off while a capture change is armed, at most, spread over the page.
constexpr std::size_t kArmedMembers = 4;
constexpr std::size_t kArmedDrags = 4;

// Whether the passes arm ears for the gestures that need one: the root's hook hears every
// control's events, the ears pass has its own on every control.
bool ArmsEars(Pass pass) { return pass == Pass::Hooks || pass == Pass::Ears; }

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

}  // namespace

// The gesture on the control's middle, input by input; the destroy is the sweep's own ending of
// the page, outside any input.
void PageSweep::Do(Gesture gesture, POINT at, const std::wstring& target, std::size_t index) {
  using plat::headless::MouseButton;
  switch (gesture) {
    case Gesture::Move:
      Step([&] { m_driver.mouse_move(at.x, at.y); });
      break;
    case Gesture::Click:
      Step([&] { m_driver.mouse_down(at.x, at.y); });
      Step([&] { m_driver.mouse_up(at.x, at.y); });
      break;
    case Gesture::DoubleClick:
      for (int i = 0; i < 2; ++i) {
        Step([&] { m_driver.mouse_down(at.x, at.y); });
        Step([&] { m_driver.mouse_up(at.x, at.y); });
      }
      break;
    case Gesture::RightClick:
      Step([&] { m_driver.mouse_down(at.x, at.y, MouseButton::Right); });
      Step([&] { m_driver.mouse_up(at.x, at.y, MouseButton::Right); });
      break;
    case Gesture::Wheel:
      Step([&] { m_driver.wheel(at.x, at.y, -plat::WHEEL_DELTA); });
      Step([&] { m_driver.wheel(at.x, at.y, plat::WHEEL_DELTA); });
      break;
    case Gesture::Keys:
      // The control clicked first takes the keys, where it takes the focus at all.
      Step([&] { m_driver.mouse_down(at.x, at.y); });
      Step([&] { m_driver.mouse_up(at.x, at.y); });
      for (UINT key : kSweepKeys) {
        Step([&] { m_driver.key_down(key); });
        Step([&] { m_driver.key_up(key); });
      }
      Step([&] { m_driver.type_text(L"x"); });
      break;
    case Gesture::HeldDrag:
      Step([&] { m_driver.mouse_down(at.x, at.y); });
      for (DWORD held = 0; held < kHoldMs; held += kTimeStepMs) Step([&] { m_driver.advance(kTimeStepMs); });
      Step([&] { m_driver.mouse_move(at.x + kDragX, at.y + kDragY); });
      Step([&] { m_driver.mouse_up(at.x + kDragX, at.y + kDragY); });
      break;
    case Gesture::Time:
      for (DWORD passed = 0; passed < kTimeMs; passed += kTimeStepMs) Step([&] { m_driver.advance(kTimeStepMs); });
      break;
    case Gesture::ArmedClicks:
      // Swept a member at a time (SweepArmedClicks), not a control at a time.
      break;
    case Gesture::CaptureDrag: {
      // A held press takes the pointer and its release lets it go: the control that loses it
      // hears WM_CAPTURECHANGED (its OnCaptureChanged), heard by the hook, a listener or the
      // control's script function in turn.
      ArmedEar arm{L"", Orvic::kEventKeyMessage, Orvic::kHandlerOnCaptureChanged, false,
                   static_cast<int>(plat::WM_CAPTURECHANGED)};
      arm.script = m_pass == Pass::Ears && index % 2 == 1;
      m_sameAgain = index % 2 == 0;
      const int endings = m_armedEndings;
      ArmedStep(arm, endings, [&] { m_driver.mouse_down(at.x, at.y); });
      ArmedStep(arm, endings, [&] { m_driver.advance(kTimeStepMs); });
      ArmedStep(arm, endings, [&] { m_driver.mouse_move(at.x + kDragX, at.y + kDragY); });
      ArmedStep(arm, endings, [&] { m_driver.mouse_up(at.x + kDragX, at.y + kDragY); });
      m_sameAgain = false;
      break;
    }
    case Gesture::Destroy: {
      const Ending ending = NextEnding();
      const std::string cause = m_sweepPage + ": the sweep's own ending #" + std::to_string(index);
      // The ears pass arms one ear of the control: its OnHide or OnDenit, heard by the script
      // function bound to the control or by its listener, in turn.
      if (m_pass == Pass::Ears) {
        const bool denit = index % 2 == 1;
        m_armed = ArmedEar{Plain(target), denit ? Orvic::kEventKeyDenit : Orvic::kEventKeyHide,
                           denit ? Orvic::kHandlerOnDenit : Orvic::kHandlerOnHide, (index / 2) % 2 == 0};
      }
      MarkEnding(cause, ending);
      m_ownEnding = ending;
      Step([&] { EndPage(ending, m_sweepPage); });
      m_ownEnding.reset();
      break;
    }
  }
}

void PageSweep::ArmedStep(const ArmedEar& arm, int armedEndings, const std::function<void()>& action) {
  if (m_armedEndings != armedEndings) return;
  m_armed = arm;
  Step(action);
}

// The members of the groups of the page shown: a current-selection group's children (their
// OnHide), check boxes and the buttons beside a selection group (their OnUnSignaled).
std::vector<ArmedEar> PageSweep::Arms() const {
  std::vector<ArmedEar> arms;
  const auto besideASelectionGroup = [](IControl* control) {
    IControl* parent = control->GetParent();
    for (IControl* sibling = parent != nullptr ? parent->GetFirstChild() : nullptr; sibling != nullptr;
         sibling = sibling->GetNextSibling()) {
      if (sibling->GetTypeID() == kSelectionGroupCtrlId) return true;
    }
    return false;
  };
  ForEachControl(
      [&](IControl* control) {
        const std::wstring name = Plain(FullName(control->GetControlID()));
        const std::uint32_t type = control->GetTypeID();
        IControl* parent = control->GetParent();
        if (parent != nullptr && parent->GetTypeID() == kCurrentSelectGroupCtrlId) {
          arms.push_back({name, Orvic::kEventKeyHide, Orvic::kHandlerOnHide});
        } else if (type == kCheckBoxCtrlId ||
                   (type == kButtonCtrlId && besideASelectionGroup(control))) {
          arms.push_back({name, Orvic::kEventKeyUnSignaled, Orvic::kHandlerOnUnSignaled});
        }
      },
      false);
  if (arms.size() <= kArmedMembers) return arms;
  std::vector<ArmedEar> spread;
  for (std::size_t i = 0; i < kArmedMembers; ++i) spread.push_back(arms[i * arms.size() / kArmedMembers]);
  return spread;
}

// Each member armed in turn on a page restored for it, the user clicks the page's controls one
// after another (in the page's order, then back) until the member's event ends the page.
void PageSweep::SweepArmedClicks() {
  ShowSweptPage();
  const std::vector<ArmedEar> arms = Arms();
  for (std::size_t round = 0; round < 2 * arms.size(); ++round) {
    const std::size_t i = round / 2;
    ShowSweptPage();
    m_gestureEndings = 0;
    ArmedEar arm = arms[i];
    arm.script = m_pass == Pass::Ears && i % 2 == 1;
    // Each member twice: the page ended as the endings take turns, and restored again.
    m_sameAgain = round % 2 == 1;
    std::vector<std::pair<std::wstring, POINT>> targets = Targets();
    targets.insert(targets.end(), targets.rbegin(), targets.rend());
    const int endings = m_armedEndings;
    const int generation = m_generation;
    for (const auto& target : targets) {
      if (m_armedEndings != endings || m_generation != generation) break;
      const POINT at = target.second;
      ArmedStep(arm, endings, [&] { m_driver.mouse_down(at.x, at.y); });
      ArmedStep(arm, endings, [&] { m_driver.mouse_up(at.x, at.y); });
    }
    m_sameAgain = false;
  }
}

// Puts the swept page back when an ending left another page, or none, shown.
void PageSweep::ShowSweptPage() {
  if (m_lib == nullptr) MakeLibrary();
  if (m_shown != m_sweepPage || m_lib->GetRootControl() == nullptr) {
    m_sweeping = false;
    EXPECT_TRUE(Restore(m_sweepPage)) << m_sweepPage;
    m_driver.pump_until_idle();
    m_sweeping = true;
  }
}

void PageSweep::SweepPage(const std::string& page) {
  m_sweepPage = page;
  m_sweeping = true;
  for (Gesture gesture : kGestures) {
    m_gestureEndings = 0;
    ShowSweptPage();
    std::vector<std::pair<std::wstring, POINT>> targets = Targets();
    // Time runs the same whatever the pointer rests on. The sweep's own ending of the page arms
    // one ear of one control each time (its OnHide or OnDenit, heard by its script function or
    // its listener), once for each of the four, on controls spread over the page: only the ears
    // pass has ears on every control (no sample page binds a script to OnHide or OnDenit, and a
    // destroy takes the page's hooks away before its controls' OnDenit).
    if (gesture == Gesture::Time) targets.resize(std::min<std::size_t>(targets.size(), 1));
    if (gesture == Gesture::Destroy) targets = m_pass == Pass::Ears ? Spread(targets, kDestroyEars) : decltype(targets){};
    if (gesture == Gesture::CaptureDrag) targets = ArmsEars(m_pass) ? Spread(targets, kArmedDrags) : decltype(targets){};
    if (gesture == Gesture::ArmedClicks) {
      if (ArmsEars(m_pass)) SweepArmedClicks();
      continue;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
      ShowSweptPage();
      Do(gesture, targets[i].second, targets[i].first, i);
    }
  }
  m_sweeping = false;
  // Releases what the last gesture held.
  Step([&] { m_driver.mouse_move(kOffThePages.x, kOffThePages.y); });
}

// The page restored, and ended from inside the restore at OnInit events spread over those a
// quiet restore of it hears: restored over what the last ending left, or after that was
// destroyed, in turn.
void PageSweep::SweepRestores(const std::string& page) {
  m_sweepPage = page;
  const int inits = m_quiet[page].inits;
  const int count = std::min(inits, static_cast<int>(kControlsPerPage));
  for (int i = 0; i < count; ++i) {
    if (m_lib == nullptr) MakeLibrary();
    if (i % 2 == 1) {
      if (IControl* root = m_lib->GetRootControl()) m_lib->DestroyControl(root->GetControlID());
      m_driver.pump_until_idle();
    }
    m_gestureEndings = 0;
    m_initsHeard = 0;
    m_armedInit = i * inits / count;
    Step([&] { Restore(page); });
  }
}

std::pair<std::string, int> PageSweep::SweepInChild(const std::string& page, int liveBefore) {
  std::fflush(stdout);
  std::fflush(stderr);
  int fds[2];
  if (pipe(fds) != 0) return {"  no pipe\n", 0};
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
      Fault(Finding::FailedCheck, "the test reported: " + text);
    }));
    // Pages take the endings in turn from a different one each.
    m_endings = PageIndex(page);
    MakeLibrary();
    if (m_pass == Pass::Restores) {
      SweepRestores(page);
    } else {
      SweepPage(page);
    }
    DropLibrary();
    m_driver.pump_until_idle();
    // What the page's input made may include a shared instance the restores alone never ask
    // for (a list's font engine): the page's process ends here, so the shared instances go
    // too, and then nothing may be left.
    if (m_session.Factory()->GetLiveCount() != liveBefore) {
      m_session.Factory()->ReleaseSingletons();
      if (m_session.Factory()->GetLiveCount() != 0) {
        // Where the count grew from one library's end to the next: what the library let go left.
        std::string grew;
        int last = liveBefore;
        for (const auto& [ending, live] : m_liveAfterLibrary) {
          if (live > last && grew.size() < 400) grew += "; " + std::to_string(live - last) + " more after " + ending;
          last = std::max(last, live);
        }
        Fault(Finding::LiveComponents, std::to_string(m_session.Factory()->GetLiveCount()) +
                                           " live components after the sweep and the shared instances went, " +
                                           std::to_string(liveBefore) + " before with them" + grew);
      }
    }
    if (m_debug.breaks() != m_breaks) Fault(Finding::DebugBreak, "debug breaks outside the endings");
    _exit(m_faultCount == 0 ? 0 : 1);
  }
  close(fds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {output, status};
}

void PageSweep::Sweep(Pass pass, const KnownFailure* known, std::size_t knownCount) {
  m_pass = pass;
  ASSERT_NO_FATAL_FAILURE(MakeHostWindow());
  std::string error;
  ASSERT_TRUE(m_layouts.Write(m_pageLayouts, m_skin.parent_path() / "sweep-layouts" / std::to_string(static_cast<int>(pass)),
                              pass == Pass::HostWindow, error))
      << error;
  // A library that restored every page and went, as a host's first run: what stays (the shared
  // instances some page's controls ask for, a font engine among them) is what any library leaves.
  MakeLibrary();
  for (const std::string& page : m_pages) {
    ASSERT_TRUE(Restore(page)) << page;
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

  std::size_t listedPages = 0;
  for (const std::string& page : m_pages) {
    SweepReport report;
    m_skipEndings.clear();
    for (int run = 1;; ++run) {
      auto [output, status] = SweepInChild(page, before);
      report.Read(output, status);
      const int last = report.LastEnding();
      if (!report.Stopped() || run == kRunsPerPage || last < 0 ||
          !m_skipEndings.insert(kEndings[static_cast<std::size_t>(last)]).second)
        break;
      report.Read(std::string("  swept again without the ending ") + Named(kEndings[static_cast<std::size_t>(last)]) + "\n", 0);
    }
    std::set<Finding> listed;
    for (std::size_t i = 0; i < knownCount; ++i) {
      if (known[i].pass == pass && page == known[i].page) listed.insert(known[i].finding);
    }
    std::string unlisted;
    for (Finding finding : report.Findings()) {
      if (listed.count(finding) == 0) unlisted += std::string(unlisted.empty() ? "" : ", ") + Named(finding);
    }
    for (Finding finding : listed) {
      if (report.Findings().count(finding) == 0)
        std::printf("Listed as failing but passes now: %s, %s: %s\n", Named(pass), page.c_str(), Named(finding));
    }
    if (!unlisted.empty()) {
      ADD_FAILURE() << Named(pass) << ", " << page << " (" << unlisted << "):\n" << report.Text();
    } else if (!report.Findings().empty()) {
      ++listedPages;
      std::printf("Known failures on %s:\n%s", page.c_str(), report.Text().c_str());
    }
  }
  std::printf("Swept %zu pages, %zu with known failures only\n", m_pages.size(), listedPages);
}

}  // namespace OrvicTest::Sweep
