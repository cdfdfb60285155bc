// The page sweep's ears, its endings and what it checks after a step in which an ear ended the page.
#include <algorithm>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "framework/cores/ControlCoreKeys.h"
#include "orvic/IControl.h"
#include "orvic/IPropertySet.h"
#include "platform/Kernel.h"
#include "platform/User.h"
#include "platform/WindowConstants.h"
#include "sweep/PageSweep.h"

namespace OrvicTest::Sweep {

namespace {

std::string Narrow(const std::wstring& text) { return plat::WideToUtf8(text); }

std::string EventName(const HeardEvent& event) {
  const auto& [control, key, message] = event;
  std::ostringstream out;
  out << Narrow(control) << " 0x" << std::hex << key;
  if (key == Orvic::kEventKeyMessage) out << " message 0x" << message;
  return out.str();
}

// Written at once (a crash after it keeps it), or the process stops: the parent reads nothing else.
void WriteToParent(const std::string& line) {
  if (write(2, line.data(), line.size()) < 0) _exit(3);
}

HeardEvent EventOf(const std::wstring& control, std::uint32_t key, int message) {
  return {control, key, key == Orvic::kEventKeyMessage ? message : 0};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The ears
// ---------------------------------------------------------------------------------------

void PageSweep::OnHookEvent(int controlId, IPropertySet* set) {
  const auto key = static_cast<std::uint32_t>(set != nullptr ? set->GetInt(Orvic::kSetKeyEventKey, 0) : 0);
  const int message = set != nullptr ? set->GetInt(Orvic::kSetKeyMessage, 0) : 0;
  m_listenedKeys.insert(key);
  const std::wstring control = HeardName(controlId);
  // Counted where a page is learned or checked: outside the sweep's steps, and in a step once an
  // ending began (the page it restores is checked).
  if (!m_sweeping || m_endedInStep) ++m_heard[EventOf(control, key, message)];
  if (key == Orvic::kEventKeyInit && m_armedInit >= 0 && !m_inEnding) {
    // The restores pass: the OnInit the ending is armed to.
    if (m_initsHeard++ == m_armedInit) End(m_generationPage + ": OnInit #" + std::to_string(m_armedInit) + " of " + Narrow(control));
    return;
  }
  if (m_pass == Pass::Hooks || m_pass == Pass::HostWindow) Heard("hook", controlId, key, message);
}

void PageSweep::OnListenerEvent(int controlId, std::uint32_t eventKey, IPropertySet* set) {
  const int message = set != nullptr ? set->GetInt(Orvic::kSetKeyMessage, 0) : 0;
  if (m_pass == Pass::Ears) Heard("listener", controlId, eventKey, message);
}

void PageSweep::OnOwnScript(const std::string& function, const ScriptArg* args, std::size_t count) {
  // Both the root's OnInit and the ears' functions have the control's id second.
  const int id = count >= 2 && args != nullptr && args[1].kind == ScriptArgKind::Integer ? static_cast<int>(args[1].integer) : 0;
  if (function == kRootInitFunction) {
    if (id != 0) OnRootInit(id);
    return;
  }
  if (m_pass != Pass::Ears) return;
  const std::size_t digits = function.find_first_of("0123456789");
  const int handler = digits != std::string::npos ? std::atoi(function.c_str() + digits) : -1;
  Heard("script", id, static_cast<std::uint32_t>(handler), 0);
}

void PageSweep::OnPageScript(const std::string& function) {
  if ((m_pass != Pass::Scripts && m_pass != Pass::HostWindow) || !MayEnd() || m_gestureEndings >= kEndingsPerGesture)
    return;
  const std::string name = m_generationPage + ": script " + function;
  if (m_seen.insert(name).second) End(name);
}

// Only the events of the page shown when the step began end it, while no ending runs: a page
// restored meanwhile (by an ending, or by the sweep's own destroy) is checked, not ended.
bool PageSweep::MayEnd() const { return m_sweeping && !m_inEnding && m_lib != nullptr && m_generation == m_stepGeneration; }

// An ear heard an event (a script ear: its handler for the key): the first time the pass hears
// each (ear, event, control), it ends the page. Window messages count once per control and once
// per message kind on the page: each kind on each control would be more endings than CI has
// time for.
void PageSweep::Heard(const char* ear, int controlId, std::uint32_t eventKey, int message) {
  if (!MayEnd()) return;
  const std::wstring control = HeardName(controlId);
  const bool script = std::string(ear) == "script";
  const std::string prefix = m_generationPage + ": " + ear + " ";
  const std::string cause = prefix + (script ? Narrow(control) + " handler " + std::to_string(eventKey)
                                             : EventName(EventOf(control, eventKey, message)));
  if (m_armed) {
    if (m_armed->script == script && (m_armed->control.empty() || m_armed->control == control) &&
        (script ? static_cast<int>(eventKey) == m_armed->handler
                : eventKey == m_armed->eventKey && (m_armed->message == 0 || message == m_armed->message))) {
      m_armed.reset();
      ++m_armedEndings;
      End(cause);
    }
    return;
  }
  if (m_gestureEndings >= kEndingsPerGesture) return;
  if (script || eventKey != Orvic::kEventKeyMessage) {
    if (m_seen.insert(cause).second) End(cause);
    return;
  }
  const bool newControl = m_seen.insert(prefix + Narrow(control) + " messages").second;
  const bool newKind = m_seen.insert(prefix + "message " + std::to_string(message)).second;
  if (newControl || newKind) End(cause);
}

// ---------------------------------------------------------------------------------------
// The endings
// ---------------------------------------------------------------------------------------

void PageSweep::End(const std::string& heard) {
  const std::string cause = m_ownEnding ? heard + " while the sweep's own ending (" + Named(*m_ownEnding) + ") ran" : heard;
  const Ending ending = NextEnding();
  m_inEnding = true;
  ++m_gestureEndings;
  ++m_endingCount;
  if (!m_endedInStep) m_generationAtEnding = m_generation;
  m_endedInStep = true;
  m_leaveTrackedAtEnding = m_leaveTrackedAtEnding || HostLeaveTracked();
  m_ending = ending;
  m_endingCause = cause;
  m_armedInit = -1;
  MarkEnding(cause, ending);
  EndPage(ending, m_generationPage);
  m_inEnding = false;
}

// The endings take turns; a page swept again after its process stopped leaves out the ways of
// ending that stopped it. An armed ear may ask for the same page restored again: its ids then
// name the same places of the next page, where a control that goes on by an id it kept shows.
Ending PageSweep::NextEnding() {
  if (m_sameAgain && m_skipEndings.count(Ending::RestoreSameAgain) == 0) return Ending::RestoreSameAgain;
  Ending ending = kEndings[m_endings++ % std::size(kEndings)];
  for (std::size_t tried = 1; m_skipEndings.count(ending) != 0 && tried < std::size(kEndings); ++tried)
    ending = kEndings[m_endings++ % std::size(kEndings)];
  return ending;
}

// The parent names the last ending begun when the page's process stops.
void PageSweep::MarkEnding(const std::string& cause, Ending ending) {
  const auto index = std::find(std::begin(kEndings), std::end(kEndings), ending) - std::begin(kEndings);
  WriteToParent(std::string(kEndingMark) + cause + "\t" + std::to_string(index) + "\t(" + Named(ending) + ")\n");
}

// The host's own ending of the page, from inside an event or from a step of the sweep. A handler
// that ended the page while one of these calls ran took the host on: the rest of this ending is
// then no longer the host's to do (the id it read may name the next page's control).
void PageSweep::EndPage(Ending ending, const std::string& page) {
  if (m_lib == nullptr) return;
  const int endings = m_endingCount;
  Orvic::IUILib* lib = m_lib;
  const auto goneOn = [&] { return m_endingCount != endings || m_lib != lib; };
  const auto rootId = [&] {
    IControl* root = lib->GetRootControl();
    return root != nullptr ? root->GetControlID() : 0;
  };
  switch (ending) {
    case Ending::DestroyAndRestoreNext:
      m_shown.clear();
      lib->DestroyControl(rootId());
      if (!goneOn()) Restore(NextPage(page));
      break;
    case Ending::RestoreNextOver:
      Restore(NextPage(page));
      break;
    case Ending::DestroyTwice: {
      m_shown.clear();
      const int root = rootId();
      lib->DestroyControl(root);
      if (!goneOn()) lib->DestroyControl(root);
      break;
    }
    case Ending::RestoreSameAgain:
      Restore(page);
      break;
    case Ending::ReleaseLibrary:
      DropLibrary();
      break;
    case Ending::ShutDownLibrary:
      m_shown.clear();
      lib->Shutdown();
      // The host lets a library it shut down go, whatever a handler did meanwhile.
      if (m_lib == lib) DropLibrary();
      break;
  }
}

// One step of the sweep (an input through the platform's queue, or the sweep's own destroy),
// handled to the end; then what an ending in it left is checked.
void PageSweep::Step(const std::function<void()>& action) {
  m_endedInStep = false;
  m_leaveTrackedAtEnding = false;
  m_stepGeneration = m_generation;
  action();
  m_driver.pump_until_idle();
  if (m_endedInStep) AfterEnding();
  m_endedInStep = false;
  m_armed.reset();
  m_armedInit = -1;
}

void PageSweep::Fault(Finding finding, const std::string& text) {
  ++m_faultCount;
  WriteToParent(std::string(kFindingMark) + Tag(finding) + " " + text + "\n");
}

void PageSweep::AfterEnding() {
  const std::string where = m_endingCause + " (" + Named(m_ending) + ")";
  if (m_debug.breaks() != m_breaks) {
    const std::vector<std::wstring> lines = m_debug.lines();
    Fault(Finding::DebugBreak,
          where + ": a debug break" + (lines.empty() ? std::string() : " after \"" + Narrow(lines.back()) + "\""));
    m_breaks = m_debug.breaks();
  }
  if (m_lib == nullptr) {
    m_liveAfterLibrary.emplace_back(where, m_session.Factory()->GetLiveCount());
    MakeLibrary();
    return;
  }
  IControl* root = m_lib->GetRootControl();
  if (root != nullptr && m_generation > m_generationAtEnding) {
    CheckRestoredPage(where);
  } else if (root != nullptr && m_ending == Ending::DestroyTwice) {
    Fault(Finding::PageLeft, where + ": a page is left after it was destroyed twice");
  }
}

// The page the ending restored, against a quiet restore of it: every control it holds then and
// no other, the restore end as often, and no event heard more often. The pointer rests where the
// input left it, and a page restored under the pointer hears it come to rest on a control: an
// event heard more often than in the quiet restores is measured again against the same page
// restored quietly now, with the pointer where it is. One line of each finding an ending makes,
// with the first events or controls.
void PageSweep::CheckRestoredPage(const std::string& where) {
  constexpr std::size_t kNamedInALine = 4;
  const std::string page = m_generationPage;
  const QuietPage& quiet = m_quiet[page];
  const auto times = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " time" : " times"); };
  const auto listed = [&](const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < std::min(names.size(), kNamedInALine); ++i) text += (i == 0 ? "" : ", ") + names[i];
    return text + (names.size() > kNamedInALine ? ", ..." : "");
  };
  const std::multiset<std::wstring> now = Controls();
  std::vector<std::string> lacking;
  std::vector<std::string> others;
  for (const std::wstring& control : std::set<std::wstring>(quiet.controls.begin(), quiet.controls.end())) {
    if (now.count(control) < quiet.controls.count(control)) lacking.push_back(Narrow(control));
  }
  for (const std::wstring& control : std::set<std::wstring>(now.begin(), now.end())) {
    if (now.count(control) > quiet.controls.count(control))
      others.push_back(Narrow(control) + " " + times(now.count(control)) + " for " +
                       std::to_string(quiet.controls.count(control)));
  }
  if (!lacking.empty())
    Fault(Finding::LacksControl, where + ": " + page + " lacks " + std::to_string(lacking.size()) +
                                     " of its controls: " + listed(lacking));
  if (!others.empty())
    Fault(Finding::OldPageControl, where + ": " + page + " holds " + std::to_string(others.size()) +
                                       " controls a quiet restore of it does not: " + listed(others));

  const std::map<HeardEvent, int> heard = m_heard;
  const auto timesIn = [](const std::map<HeardEvent, int>& in, const HeardEvent& event) {
    const auto found = in.find(event);
    return found != in.end() ? found->second : 0;
  };
  std::vector<HeardEvent> events;
  for (const auto& [event, n] : heard) events.push_back(event);
  for (const auto& [event, n] : quiet.heard) {
    if (heard.count(event) == 0) events.push_back(event);
  }
  const auto strays = [&](const std::map<HeardEvent, int>& here) {
    std::vector<std::string> more;
    for (const HeardEvent& event : events) {
      const int expected = std::max(timesIn(quiet.heard, event), timesIn(here, event));
      if (std::get<1>(event) != Orvic::kEventKeyRestoreEnd && timesIn(heard, event) > expected)
        more.push_back(EventName(event) + " " + std::to_string(timesIn(heard, event)) + " for " +
                       std::to_string(expected));
    }
    return more;
  };
  for (const HeardEvent& event : events) {
    const int expected = timesIn(quiet.heard, event);
    if (std::get<1>(event) == Orvic::kEventKeyRestoreEnd && timesIn(heard, event) != expected)
      Fault(Finding::RestoreEnd, where + ": " + page + " heard its restore end " +
                                     times(static_cast<std::size_t>(timesIn(heard, event))) +
                                     ", a quiet restore of it " + times(static_cast<std::size_t>(expected)));
  }
  std::vector<std::string> more = strays({});
  if (more.empty()) return;
  more = strays(QuietRestoreHere(page));
  if (!more.empty())
    Fault(Finding::StrayEvent, where + ": " + page + " heard " + std::to_string(more.size()) +
                                   " events more often than a quiet restore of it: " + listed(more));
}

// What the page's hook hears when the page is restored now, outside any input, and the host
// window then asks the library what lies under the pointer where the library last saw it: the
// message a destroy posts to the host window a windowless page leaves, handled once the input
// that ended the page was routed, when the next page is there.
std::map<HeardEvent, int> PageSweep::QuietRestoreHere(const std::string& page) {
  const bool sweeping = m_sweeping;
  m_sweeping = false;
  m_armed.reset();
  m_armedInit = -1;
  POINT pointer{};
  m_lib->GetCursorScreenPos(&pointer);
  // After the page shown was destroyed: restored over it, the page would find the control the
  // pointer rests on under the same id, and hear nothing of the pointer.
  if (IControl* root = m_lib->GetRootControl()) m_lib->DestroyControl(root->GetControlID());
  m_driver.pump_until_idle();
  Restore(page);
  m_driver.pump_until_idle();
  plat::ScreenToClient(m_hostWindow, &pointer);
  plat::PostMessageW(m_hostWindow, Orvic::kRecheckHoverMessage, 0, plat::MAKELPARAM(pointer.x, pointer.y));
  m_driver.pump_until_idle();
  // The host window's dispatcher asked the platform for the pointer's leave before the page
  // ended (the move that came first armed it). A window of the page restored since that lies
  // under the pointer (a native tree's tree view, which fills the window it is made in) has then
  // taken the pointer from the host window: the platform tells the host window so when it next
  // looks at the pointer (the rest of the input that ended the page, or the next input), and the
  // control the dispatcher had hovered hears the pointer leave. Asked for again now, the leave
  // is due at once, as the platform's tracking answers a window the pointer is not over.
  POINT cursor{};
  if (m_leaveTrackedAtEnding && plat::GetCursorPos(&cursor) != 0 && plat::WindowFromPoint(cursor) != m_hostWindow) {
    plat::TRACKMOUSEEVENT track;
    track.dwFlags = plat::TME_LEAVE;
    track.hwndTrack = m_hostWindow;
    plat::TrackMouseEvent(&track);
    m_driver.pump_until_idle();
  }
  m_sweeping = sweeping;
  return m_heard;
}

// Whether the platform tracks the pointer's leave of the host window.
bool PageSweep::HostLeaveTracked() const {
  plat::TRACKMOUSEEVENT query;
  query.dwFlags = plat::TME_QUERY;
  return plat::TrackMouseEvent(&query) != 0 && query.hwndTrack == m_hostWindow &&
         (query.dwFlags & plat::TME_LEAVE) != 0;
}

}  // namespace OrvicTest::Sweep
