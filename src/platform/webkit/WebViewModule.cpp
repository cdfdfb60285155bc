// The engine module's entry and the browsers it keeps in step with the window layer. While a
// browser lives the engine's loop is served from the platform's message loop (never a loop of
// its own), and each pass places every browser where its host window is.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/Kernel.h"
#include "platform/user/BrowserEngine.h"
#include "platform/user/ForeignEventSource.h"
#include "platform/webkit/CWebKitBrowser.h"

namespace plat::webkit {
namespace {

std::vector<std::weak_ptr<CWebKitBrowser>>& Browsers() {
  static auto* browsers = new std::vector<std::weak_ptr<CWebKitBrowser>>;  // never destroyed
  return *browsers;
}

// The browsers alive now; the dead ones are dropped.
std::vector<std::shared_ptr<CWebKitBrowser>> LiveBrowsers() {
  std::vector<std::shared_ptr<CWebKitBrowser>> live;
  auto& all = Browsers();
  for (const auto& weak : all) {
    if (auto browser = weak.lock()) live.push_back(std::move(browser));
  }
  all.erase(std::remove_if(all.begin(), all.end(), [](const auto& weak) { return weak.expired(); }), all.end());
  return live;
}

void ServeEngine() {
  const bool anyBrowser = !LiveBrowsers().empty();
  IterateEngine();
  for (const auto& browser : LiveBrowsers()) browser->FollowHostWindow();
  // One pass after the last browser went finishes what it left (a view let go after a
  // notice); then the loop stops serving the engine.
  if (!anyBrowser) detail::SetForeignEventSource(detail::ForeignEventSource{});
}

void NativeWindowGoing(std::uint64_t nativeWindow) {
  for (const auto& browser : LiveBrowsers()) browser->LeaveNativeWindow(nativeWindow);
}

void Keep(const std::shared_ptr<CWebKitBrowser>& browser) {
  if (LiveBrowsers().empty()) {
    detail::ForeignEventSource source;
    source.poll = &ServeEngine;
    source.nativeWindowGoing = &NativeWindowGoing;
    detail::SetForeignEventSource(std::move(source));
  }
  Browsers().push_back(browser);
}

}  // namespace
}  // namespace plat::webkit

// Asked by the platform for each host window made while its top-level window may show on the
// display: answers the browser, or a one-line refusal.
extern "C" __attribute__((visibility("default"))) void GaxWebViewCreateBrowser(
    plat::detail::BrowserEngineRequest& request) {
  using namespace plat;
  std::string why;
  if (!webkit::StartEngine(display::DisplayName(), &why)) {
    request.refusal = Utf8ToWide(why);
    return;
  }
  std::shared_ptr<webkit::CWebKitBrowser> browser =
      webkit::CWebKitBrowser::Create(request.hostWindow, request.text, &request.refusal);
  if (!browser) return;
  webkit::Keep(browser);
  request.browser = std::move(browser);
}
