/*
 * Turns the sweep's enums into words: Named gives phrases for people, Tag gives the one-word form
 * sent between processes. FindingTagged reads a tag back by comparing it with the Tag of the
 * entries in kFindings, so a new kind needs both its case and its entry there. The switches have
 * no default, and a value without a case ends in an empty string.
 */
#include "sweep/SweepTypes.h"

#include <cstring>
#include <iterator>

namespace OrvicTest::Sweep {

const char* Named(Pass pass) {
  switch (pass) {
    case Pass::Hooks:
      return "the root hook";
    case Pass::Scripts:
      return "the page's scripts";
    case Pass::HostWindow:
      return "windowless in a forwarding host window";
    case Pass::Ears:
      return "ears on every control";
    case Pass::Restores:
      return "OnInit while restored";
  }
  return "";
}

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
    case Ending::ShutDownLibrary:
      return "the library shut down and released";
  }
  return "";
}

const char* Named(Finding finding) {
  switch (finding) {
    case Finding::DebugBreak:
      return "a debug break";
    case Finding::StrayEvent:
      return "a stray event";
    case Finding::RestoreEnd:
      return "the restore end not heard once";
    case Finding::LacksControl:
      return "a lacking control";
    case Finding::OldPageControl:
      return "a control of the ended page";
    case Finding::PageLeft:
      return "a page left after it was destroyed";
    case Finding::LiveComponents:
      return "live components left";
    case Finding::FailedCheck:
      return "a failed check";
    case Finding::Crash:
      return "a crash or a sanitizer's report";
  }
  return "";
}

// The reader cuts a finding's line at its first space, so a tag must hold none. Two kinds must not
// share a tag either, or the first in kFindings would be answered for both.
const char* Tag(Finding finding) {
  switch (finding) {
    case Finding::DebugBreak:
      return "break";
    case Finding::StrayEvent:
      return "stray";
    case Finding::RestoreEnd:
      return "restore-end";
    case Finding::LacksControl:
      return "lacks";
    case Finding::OldPageControl:
      return "old-control";
    case Finding::PageLeft:
      return "page-left";
    case Finding::LiveComponents:
      return "live";
    case Finding::FailedCheck:
      return "check";
    case Finding::Crash:
      return "crash";
  }
  return "";
}

const Finding* FindingTagged(const char* tag, std::size_t length) {
  for (const Finding& finding : kFindings) {
    const char* own = Tag(finding);
    // The tag is a piece of a longer line with no terminator of its own, so the lengths are
    // compared too: "live 3" with length 4 gives LiveComponents, while length 0 matches nothing.
    // The pointer answered is into kFindings and needs no freeing.
    if (std::strlen(own) == length && std::strncmp(own, tag, length) == 0) return &finding;
  }
  return nullptr;
}

}  // namespace OrvicTest::Sweep
