// Whole-system controls of the headless backend that tests use between cases.
#include "platform/user/ClipboardMemory.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/Kernel.h"
#include "platform/user/WindowInternal.h"

namespace plat::headless {

using namespace plat::detail;

void MarkDueTimers() {
  const DWORD now = Now();
  MarkTimersDue(now);
  CheckHover(now);
}

DWORD CursorsHandedToScreen() { return HeadlessBackend().CursorsHanded(); }

HCURSOR CursorOnScreen() { return HeadlessBackend().ShownCursor(); }

void ResetWindowSystem() {
  // Order matters only in that nothing here sends a message or calls a procedure.
  ResetQueue();
  ResetTimers();
  ResetPaint();
  ResetInput();
  ResetIme();
  ResetClipboard();
  ResetGdi();
  ResetWindows();
  ResetClasses();
  ResetCursors();
  ResetScreenSettings();
  HeadlessBackend().Reset();
  ClearOpenedLinks();
}

}  // namespace plat::headless
