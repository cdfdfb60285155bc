// The words the page sweep speaks in: its passes, the ways a host ends a page, what a page's
// sweep can find, and the known failures listed by page and finding.
#pragma once

#include <cstddef>

namespace OrvicTest::Sweep {

// One case of the sweep each: who ends the page, and in what host.
enum class Pass {
  Hooks,       // the hook on the page's root, at each new event it hears
  Scripts,     // the page's own script functions, at each first call
  HostWindow,  // the page made windowless in a host window that forwards to the library: hook and scripts
  Ears,        // a listener and script functions on every control, also while the page is destroyed
  Restores,    // the hook at each OnInit while the page is restored
};

const char* Named(Pass pass);

// How a host ends the page; the sweep takes them in turn.
enum class Ending {
  DestroyAndRestoreNext,
  RestoreNextOver,
  DestroyTwice,
  RestoreSameAgain,
  ReleaseLibrary,
  ShutDownLibrary,
};
constexpr Ending kEndings[] = {Ending::DestroyAndRestoreNext, Ending::RestoreNextOver, Ending::DestroyTwice,
                               Ending::RestoreSameAgain,      Ending::ReleaseLibrary,  Ending::ShutDownLibrary};

const char* Named(Ending ending);

// What a page's sweep can find; the parent decides by page and finding whether a page passes.
enum class Finding {
  DebugBreak,      // something broke into the debugger
  StrayEvent,      // the page restored by an ending heard more of an event than a quiet restore of it
  RestoreEnd,      // its restore end heard other than a quiet restore hears it
  LacksControl,    // it lacks a control a quiet restore of it has
  OldPageControl,  // it holds a control a quiet restore of it has not (one of the page that ended)
  PageLeft,        // a page is left after it was destroyed twice
  LiveComponents,  // components left live after the page's sweep
  FailedCheck,     // an assertion of the sweep itself failed in the page's process
  Crash,           // the page's process stopped: a crash, or a sanitizer's report
};
constexpr Finding kFindings[] = {Finding::DebugBreak,     Finding::StrayEvent, Finding::RestoreEnd,
                                 Finding::LacksControl,   Finding::OldPageControl, Finding::PageLeft,
                                 Finding::LiveComponents, Finding::FailedCheck, Finding::Crash};

const char* Named(Finding finding);
// The word a finding is sent from the page's process under; null for an unknown word.
const char* Tag(Finding finding);
const Finding* FindingTagged(const char* tag, std::size_t length);

// A finding on a page that a fault not mended yet makes: the page still fails on any other
// finding, and the sweep prints "Listed as failing but passes now" once it no longer finds it.
struct KnownFailure {
  Pass pass;
  const char* page;
  Finding finding;
  const char* why;  // the fault
};

}  // namespace OrvicTest::Sweep
