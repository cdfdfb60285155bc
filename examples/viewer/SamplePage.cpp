#include "SamplePage.h"

#include <cstdint>

#include "SampleMenu.h"
#include "SampleTiles.h"
#include "SampleTree.h"
#include "orvic/IMarquee.h"
#include "orvic/ITransition.h"
#include "orvic/IUILib.h"

namespace Orvic::Viewer {

namespace {

// A slide show and a news ticker move only once their host starts them: the viewer, as a
// host, starts every one it restored, so that frames show them move. A ticker slides from
// right to left, a pixel every 25 ms, pass after pass.
constexpr int kControlTreeDepthLimit = 64;
constexpr std::uint32_t kTickerMsPerPixel = 25;
constexpr std::uint32_t kTickerPasses = 0xFFFFFFFFu;
void StartSlideShows(IControl* control, int depth) {
  if (control == nullptr || depth > kControlTreeDepthLimit) return;
  if (auto* show = dynamic_cast<ITransition*>(control)) show->Play(1);
  if (auto* ticker = dynamic_cast<IMarquee*>(control)) ticker->StartSlide(kMarqueeRightToLeft, kTickerMsPerPixel, kTickerPasses);
  for (IControl* child = control->GetLastChild(); child != nullptr; child = child->GetPrevSibling())
    StartSlideShows(child, depth + 1);
}

}  // namespace

void PrepareSamplePage(Orvic::IUILib& library, const std::function<bool()>& ours) {
  StartSlideShows(library.GetRootControl(), 0);
  // The tree page's items come from the host, as a host application would give them.
  FillSampleTree(library, ours);
  if (!ours()) return;
  // So do the tile page's frame scripts and the menu page's sub-menu and menu button.
  SetSampleTiles(library);
  SetSampleSubMenu(library);
  HookSampleMenuButton(library);
}

}  // namespace Orvic::Viewer
