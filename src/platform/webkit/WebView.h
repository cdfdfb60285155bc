// The browser engine's side of the platform browser: one web view of the packaged engine
// (WebKitGTK), embedded in an X window of the display, and the engine's own event loop. Plain
// C++ types only: the engine's, GTK's and X's headers stay in WebView.cpp, which sees no
// window-layer header (their TRUE, FALSE, Bool and Status clash).
//
// Every call runs on the UI thread. Client notices come from inside IterateEngine, that is
// from inside the message loop; a client may destroy the view from inside a notice.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plat::webkit {

// A value a page hands over: nothing (undefined, null, objects), a boolean, a number or a text.
using PageValue = std::variant<std::monostate, bool, double, std::string>;

// What the page does that its host hears of. Texts are UTF-8.
class IWebViewClient {
 public:
  virtual ~IWebViewClient() = default;
  // A navigation of the page or of one of its frames is about to start (reloads are not
  // asked); false stops it.
  virtual bool OnNavigationStarting(const std::string& url) = 0;
  // The page's load failed (a stopped or refused navigation is no failure).
  virtual void OnLoadFailed(const std::string& url) = 0;
  // The page's document for url was received and replaces the previous one.
  virtual void OnLoadCommitted(const std::string& url) = 0;
  // The page asked to close its window (window.close()).
  virtual void OnCloseRequested() = 0;
  // Whether going back and going forward are possible changed.
  virtual void OnHistoryChanged(bool canGoBack, bool canGoForward) = 0;
  // The user asks for the context menu at a screen point; false shows none.
  virtual bool OnContextMenu(int screenX, int screenY) = 0;
  // The page called a member of its external object (window.external.name(args)).
  virtual void OnExternalCall(const std::string& name, const std::vector<PageValue>& args) = 0;
  // A script of the page failed; the error counts as handled (nothing is shown).
  virtual void OnScriptError(const std::string& message, const std::string& url, int line) = 0;
  // The process that runs the page ended (why: one line).
  virtual void OnPageProcessEnded(const std::string& why) = 0;
};

// Starts the engine on the X display displayName once per process; false with a one-line
// reason when it cannot start there (or runs on another display already).
bool StartEngine(const std::string& displayName, std::string* reason);
// Runs the engine's pending work without blocking.
void IterateEngine();

// Where the view shows: inside X window `parent` at (x, y) with a size; parent 0 or
// visible false hides it.
struct ViewPlace {
  std::uint64_t parent = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool visible = false;

  bool operator==(const ViewPlace&) const = default;
};

class CWebView {
 public:
  // A new view on the started engine, hidden, with nothing loaded; null with a reason.
  static std::unique_ptr<CWebView> Create(IWebViewClient* client, std::string* reason);
  ~CWebView();
  CWebView(const CWebView&) = delete;
  CWebView& operator=(const CWebView&) = delete;

  // Starts loading url with extra request headers ("Name: value" lines) for HTTP URLs.
  void Load(const std::string& url, const std::vector<std::pair<std::string, std::string>>& headers);
  void Stop();
  // false when there is no page to go to.
  bool GoBack();
  bool GoForward();
  void Reload(bool bypassCache);
  // The page title; empty optional while the page has none.
  std::optional<std::string> Title() const;
  // Pages from now on (the current one too) show no scroll bars and keep no room for them; they
  // still scroll under the wheel and the keys.
  void HideScrollBars(bool hide);
  void Place(const ViewPlace& place);
  const ViewPlace& CurrentPlace() const { return m_place; }
  // The X window `parent` is about to go: the view leaves it (hidden) first.
  void LeaveParent(std::uint64_t parent);
  // Runs a script in the page (for the page's own content: no answer is waited for).
  void RunScript(const std::string& script);
  // Ends the page's process as a crash would.
  void EndPageProcessForTest();

 private:
  struct Engine;
  explicit CWebView(IWebViewClient* client);
  // false once the engine stopped (its display went away) or the view's window was destroyed:
  // calls then do nothing.
  bool Serves() const;

  IWebViewClient* m_client;
  std::unique_ptr<Engine> m_engine;
  ViewPlace m_place;
  bool m_scrollBarsHidden = false;
};

}  // namespace plat::webkit
