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

// The faults the sweep finds that are not mended yet.
constexpr const char* kShutdownWhileRouted =
    "Shutdown from a hook while the library's host-window dispatcher routes a pointer message: the "
    "dispatcher goes on without its control manager (a member call on null in MessageDisp::SetHover)";
constexpr const char* kHoverOfTheEndedPage =
    "a hover or leave message routed after the windowless page ended reaches a control of the next page "
    "that the pointer is not on";
constexpr const char* kDialogEndsIntoEdit =
    "edit restored from inside the windowless dialog's cursor message: the host-window dispatcher finds its "
    "root where a quiet restore of edit has NumberEdit";
constexpr const char* kHideHandlerInDestroy =
    "a hide handler inside a destroy restores the page: RemoveControl goes on with the record it looks up "
    "again by id after Show(0), StandardControlCore::Show with its layouts after OnHide";
constexpr const char* kShutDownLibraryTakesCalls =
    "a library being shut down takes a restore from an OnDenit handler, and its final Release leaves that "
    "page's components live";
constexpr const char* kRestoreGoesOn =
    "a page ended from an OnInit while it is restored: the parse goes on with the old parent id (controls of "
    "the old page made in the next, its restore end fired twice), and the cores that make children go on "
    "with the id they made (scroll bar parts, header labels)";
constexpr const char* kRestoreGoesOnInAnEndedLibrary =
    "a library shut down or released from an OnInit while it restores: the restore goes on in it and leaves "
    "components live";

// Findings of faults not mended yet, by pass, page and finding: the page still fails on any
// other finding. Take an entry out once the sweep prints "Listed as failing but passes now" for it.
constexpr std::array<KnownFailure, 164> kKnownFailures{{
    {Pass::HostWindow, "accordion", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "card_table", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "checkbox", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "combobox", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "combobox", Finding::StrayEvent, kDialogEndsIntoEdit},
    {Pass::HostWindow, "dialog", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "edit", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "extended", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "groups", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "header", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "imageanim", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "labels", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "listview", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "menu", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "messagebox", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "modal_dialog", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "movable_dialog", Finding::StrayEvent, kHoverOfTheEndedPage},
    {Pass::HostWindow, "richedit", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "richedit2", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "richtextbox", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "scrollbar", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "scrollview", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "splitter", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "table", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "tiles", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "userobject", Finding::Crash, kShutdownWhileRouted},
    {Pass::HostWindow, "userobject", Finding::StrayEvent, kHoverOfTheEndedPage},
    {Pass::Ears, "accordion", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "accordion", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "card_table", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "checkbox", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "extended", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "extended", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "groups", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "header", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "imageanim", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "imageanim", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "levelbar", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "levelbar", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "listbox", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "listbox", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "listview", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "menu", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "menu", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "modal_dialog", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "modal_dialog", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "movable_dialog", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "nativetree", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "nativetree", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "richedit", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "richedit", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "richtextbox", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "scrollview", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "splitter", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "splitter", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "table", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "tiles", Finding::Crash, kHideHandlerInDestroy},
    {Pass::Ears, "tree", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Ears, "userobject", Finding::LiveComponents, kShutDownLibraryTakesCalls},
    {Pass::Restores, "accordion", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "accordion", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "accordion", Finding::PageLeft, kRestoreGoesOn},
    {Pass::Restores, "accordion", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "accordion", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "card_table", Finding::LiveComponents, kRestoreGoesOnInAnEndedLibrary},
    {Pass::Restores, "card_table", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "card_table", Finding::PageLeft, kRestoreGoesOn},
    {Pass::Restores, "card_table", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "card_table", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "checkbox", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "checkbox", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "checkbox", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "combobox", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "combobox", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "combobox", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "combobox", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "dialog", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "dialog", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "dialog", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "edit", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "edit", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "edit", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "extended", Finding::LiveComponents, kRestoreGoesOnInAnEndedLibrary},
    {Pass::Restores, "extended", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "extended", Finding::PageLeft, kRestoreGoesOn},
    {Pass::Restores, "extended", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "extended", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "groups", Finding::LiveComponents, kRestoreGoesOnInAnEndedLibrary},
    {Pass::Restores, "groups", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "groups", Finding::PageLeft, kRestoreGoesOn},
    {Pass::Restores, "groups", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "groups", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "header", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "header", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "header", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "iconbox_grid", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "iconbox_grid", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "imageanim", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "imageanim", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "imageanim", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "labels", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "labels", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "labels", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "levelbar", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "levelbar", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "levelbar", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "listbox", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "listbox", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "listbox", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "listbox", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "listview", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "listview", Finding::PageLeft, kRestoreGoesOn},
    {Pass::Restores, "main", Finding::LiveComponents, kRestoreGoesOnInAnEndedLibrary},
    {Pass::Restores, "main", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "main", Finding::PageLeft, kRestoreGoesOn},
    {Pass::Restores, "main", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "main", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "menu", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "menu", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "menu", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "messagebox", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "messagebox", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "messagebox", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "modal_dialog", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "modal_dialog", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "modal_dialog", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "movable_dialog", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "movable_dialog", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "movable_dialog", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "nativetree", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "panels", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "richedit", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "richedit", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "richedit2", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "richedit2", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "richedit2", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "richtextbox", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "richtextbox", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "richtextbox", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "scrollbar", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "scrollbar", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "scrollbar", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "scrollbar", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "scrollview", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "scrollview", Finding::PageLeft, kRestoreGoesOn},
    {Pass::Restores, "slider", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "splitter", Finding::LiveComponents, kRestoreGoesOnInAnEndedLibrary},
    {Pass::Restores, "splitter", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "splitter", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "splitter", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "table", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "tiles", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "tiles", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "tiles", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "tree", Finding::Crash, kRestoreGoesOn},
    {Pass::Restores, "tree", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "tree", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "tree", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "userobject", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "userobject", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "userobject", Finding::StrayEvent, kRestoreGoesOn},
    {Pass::Restores, "zoom", Finding::OldPageControl, kRestoreGoesOn},
    {Pass::Restores, "zoom", Finding::RestoreEnd, kRestoreGoesOn},
    {Pass::Restores, "zoom", Finding::StrayEvent, kRestoreGoesOn},
}};

TEST_F(PageSweep, TheRootHookEndsEachPageAtEachNewEventAndTheNextPageIsWhole) { Sweep(kKnownFailures, Pass::Hooks); }

TEST_F(PageSweep, AScriptEndsEachPageAtEachNewCallAndTheNextPageIsWhole) { Sweep(kKnownFailures, Pass::Scripts); }

TEST_F(PageSweep, AWindowlessPageInAForwardingHostWindowIsEndedByItsHookAndScripts) { Sweep(kKnownFailures, Pass::HostWindow); }

TEST_F(PageSweep, ListenersAndScriptsOnEveryControlEndThePageAlsoWhileItIsDestroyed) { Sweep(kKnownFailures, Pass::Ears); }

TEST_F(PageSweep, AnOnInitEndsThePageWhileItIsRestoredAndTheNextPageIsWhole) { Sweep(kKnownFailures, Pass::Restores); }

}  // namespace
}  // namespace OrvicTest::Sweep
