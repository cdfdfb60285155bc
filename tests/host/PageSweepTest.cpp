// Every page of the sample skin, used through the platform's input queue while a host ends the
// page the first time one of its ears hears something new (sweep/PageSweep.h tells the whole
// sweep). Each pass is a case of its own, so that CTest runs them side by side:
//
// - the hook on the page's root ends it at each new (event, control) it hears;
// - the page's own script functions end it from inside their first call;
// - the same two, on each page made windowless in a host window that forwards every message to
//   the library, so that input goes through the library's own host-window dispatcher;
// - a listener and the sweep's own script functions on every control end it at each new event,
//   and at its OnHide or OnDenit while the sweep itself destroys the page;
// - the hook ends the page at OnInit events spread over its restore, from inside the restore.
#include <array>

#include "sweep/PageSweep.h"

namespace OrvicTest::Sweep {
namespace {

// Findings of faults not mended yet, by pass, page and finding: the page still fails on any
// other finding. None is listed: every page passes every pass.
constexpr std::array<KnownFailure, 0> kKnownFailures{};

TEST_F(PageSweep, TheRootHookEndsEachPageAtEachNewEventAndTheNextPageIsWhole) { Sweep(kKnownFailures, Pass::Hooks); }

TEST_F(PageSweep, AScriptEndsEachPageAtEachNewCallAndTheNextPageIsWhole) { Sweep(kKnownFailures, Pass::Scripts); }

TEST_F(PageSweep, AWindowlessPageInAForwardingHostWindowIsEndedByItsHookAndScripts) { Sweep(kKnownFailures, Pass::HostWindow); }

TEST_F(PageSweep, ListenersAndScriptsOnEveryControlEndThePageAlsoWhileItIsDestroyed) { Sweep(kKnownFailures, Pass::Ears); }

TEST_F(PageSweep, AnOnInitEndsThePageWhileItIsRestoredAndTheNextPageIsWhole) { Sweep(kKnownFailures, Pass::Restores); }

}  // namespace
}  // namespace OrvicTest::Sweep
