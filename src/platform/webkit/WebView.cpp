// One web view of the packaged engine in a borderless GTK window that is placed inside an X
// window of the display, and the engine's start and event loop.
//
// Sections: engine start and loop; page scripts and values; signal handlers; the view.
#include "platform/webkit/WebView.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>

#include "platform/xlib/XDisplayLink.h"

namespace plat::webkit {
namespace {

// ---------------------------------------------------------------------------------------
// Engine start and loop
// ---------------------------------------------------------------------------------------
struct EngineState {
  bool started = false;
  std::string display;  // the display the engine runs on
  std::string failure;  // why it cannot start (kept: GTK starts once per process)
  WebKitWebContext* context = nullptr;
  int handlerDepth = 0;  // signal handlers running
  Display* connection = nullptr;  // the toolkit's own connection to the display
  XErrorHandler toolkitErrorHandler = nullptr;
  bool lost = false;  // the toolkit's connection broke: the engine does nothing more
};

EngineState& Runtime() {
  static auto* state = new EngineState;  // never destroyed: views may outlive statics
  return *state;
}

// A bounded number of passes: work that keeps coming must not hold the message loop.
constexpr int kMaxPassesPerIteration = 64;

// Channels the page scripts post to (window.webkit.messageHandlers.<name>).
constexpr const char* kExternalChannel = "orvicExternal";
constexpr const char* kErrorChannel = "orvicError";
constexpr const char* kCloseChannel = "orvicClose";

// ---------------------------------------------------------------------------------------
// Page scripts and values
// ---------------------------------------------------------------------------------------
// Runs in every frame before the page's own scripts: the external object hands every member
// call (by name, with its text, number and boolean arguments) to the host; script errors go
// to the host and count as handled; the top page's window.close() asks the host.
constexpr const char* kPageScript = R"js((function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  if (!handlers) return;
  var post = function (channel, value) {
    try { handlers[channel].postMessage(value); } catch (e) {}
  };
  var plain = function (v) {
    return typeof v === 'string' || typeof v === 'number' || typeof v === 'boolean' ? v : null;
  };
  var external = new Proxy({}, {
    get: function (target, name) {
      if (typeof name !== 'string') return undefined;
      return function () {
        post('orvicExternal', { name: name, args: Array.prototype.slice.call(arguments).map(plain) });
      };
    }
  });
  try {
    Object.defineProperty(window, 'external', { value: external, configurable: true, writable: true });
  } catch (e) {}
  window.addEventListener('error', function (event) {
    if (!(event instanceof ErrorEvent)) return;
    post('orvicError', { message: String(event.message || ''), url: String(event.filename || ''),
                         line: event.lineno | 0 });
    event.preventDefault();
  }, true);
  if (window === window.top) window.close = function () { post('orvicClose', null); };
})();)js";

// Only the bars go: a page taller than its view still scrolls under the wheel and the keys, as in
// any browser; hiding the page's overflow would leave its end out of reach.
constexpr const char* kNoScrollBarsSheet = "::-webkit-scrollbar { display: none !important; }";

std::string TakeText(char* text) {
  std::string copy = text != nullptr ? text : "";
  g_free(text);
  return copy;
}

// A member of a page object, or null; the caller unrefs it.
JSCValue* Member(JSCValue* object, const char* name) {
  return object != nullptr && jsc_value_is_object(object) ? jsc_value_object_get_property(object, name) : nullptr;
}

PageValue ToPageValue(JSCValue* value) {
  if (value == nullptr) return std::monostate{};
  if (jsc_value_is_boolean(value)) return jsc_value_to_boolean(value) != 0;
  if (jsc_value_is_number(value)) return jsc_value_to_double(value);
  if (jsc_value_is_string(value)) return TakeText(jsc_value_to_string(value));
  return std::monostate{};
}

std::string MemberText(JSCValue* object, const char* name) {
  JSCValue* member = Member(object, name);
  std::string text;
  if (member != nullptr && jsc_value_is_string(member)) text = TakeText(jsc_value_to_string(member));
  if (member != nullptr) g_object_unref(member);
  return text;
}

int MemberInt(JSCValue* object, const char* name) {
  JSCValue* member = Member(object, name);
  const int number = member != nullptr && jsc_value_is_number(member) ? jsc_value_to_int32(member) : 0;
  if (member != nullptr) g_object_unref(member);
  return number;
}

std::vector<PageValue> MemberList(JSCValue* object, const char* name) {
  std::vector<PageValue> values;
  JSCValue* list = Member(object, name);
  if (list != nullptr && jsc_value_is_array(list)) {
    const int count = MemberInt(list, "length");
    for (int i = 0; i < count; ++i) {
      JSCValue* item = jsc_value_object_get_property_at_index(list, static_cast<guint>(i));
      values.push_back(ToPageValue(item));
      if (item != nullptr) g_object_unref(item);
    }
  }
  if (list != nullptr) g_object_unref(list);
  return values;
}

// A header name is a token: letters, digits and a few marks.
bool IsHeaderName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (c == '\0' || (!g_ascii_isalnum(c) && std::strchr("!#$%&'*+-.^_`|~", c) == nullptr)) return false;
  }
  return true;
}

std::string MessageSignal(const char* channel) { return std::string("script-message-received::") + channel; }

// Counts a signal handler as running while it lives: views destroyed meanwhile are let go
// only after the handler returned.
class HandlerScope {
 public:
  HandlerScope() { ++Runtime().handlerDepth; }
  ~HandlerScope() { --Runtime().handlerDepth; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

// X errors of the toolkit's connection reach the toolkit (its error traps rely on that); the
// display backend keeps its own handlers for its connection.
int OnToolkitError(void* display, void* error) {
  EngineState& engine = Runtime();
  if (display != engine.connection || engine.toolkitErrorHandler == nullptr) return 0;
  return engine.toolkitErrorHandler(static_cast<Display*>(display), static_cast<XErrorEvent*>(error));
}

// The toolkit would end the process when its connection breaks; the engine stops instead.
int OnToolkitConnectionLost(void* display) {
  if (display == Runtime().connection) Runtime().lost = true;
  return 0;
}

void KeepProcessAlive(Display* display, void*) {
  if (display == Runtime().connection) Runtime().lost = true;
}

// Whether the toolkit's connection still stands. A navigation may start a page process, and one
// started while the display goes away fails at once, which the engine's process launcher may
// answer by ending the program: before one, a round trip makes sure the server is there (on a
// server that went away it fails at once, and the engine stops).
bool StillConnected() {
  EngineState& engine = Runtime();
  if (engine.lost) return false;
  XSync(engine.connection, False);
  return !engine.lost;
}

// The toolkit made its handlers the process's: errors of the display backend's connection go to
// the backend again, and the toolkit's own reach it through the backend's handlers.
void ShareErrorHandling() {
  EngineState& engine = Runtime();
  engine.connection = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  engine.toolkitErrorHandler = XSetErrorHandler(nullptr);
  XSetIOErrorHandler(nullptr);
  xdisplay::SetForeignDisplayHandlers(&OnToolkitError, &OnToolkitConnectionLost);
  xdisplay::InstallErrorHandlers();
  XSetIOErrorExitHandler(engine.connection, &KeepProcessAlive, nullptr);
}

}  // namespace

bool StartEngine(const std::string& displayName, std::string* reason) {
  EngineState& engine = Runtime();
  const auto fail = [&](const std::string& why) {
    if (reason != nullptr) *reason = why;
    return false;
  };
  if (engine.lost) return fail("the browser engine lost its display " + engine.display);
  if (engine.started) {
    return engine.display == displayName ? true : fail("the browser engine runs on display " + engine.display);
  }
  if (!engine.failure.empty()) return fail(engine.failure);
  if (displayName.empty()) return fail("no X display is in use");
  // The page processes open the display named in the environment.
  const char* current = std::getenv("DISPLAY");
  if (current == nullptr || displayName != current) g_setenv("DISPLAY", displayName.c_str(), TRUE);
  gdk_set_allowed_backends("x11");
  std::string program = "orvic";
  std::string option = "--display";
  std::string name = displayName;
  char* arguments[] = {program.data(), option.data(), name.data(), nullptr};
  int count = 3;
  char** list = arguments;
  if (!gtk_init_check(&count, &list)) {
    engine.failure = "the browser engine cannot open display " + displayName;
    return fail(engine.failure);
  }
  ShareErrorHandling();
  // Nothing of a page is kept on disk.
  engine.context = webkit_web_context_new_ephemeral();
  engine.started = true;
  engine.display = displayName;
  return true;
}

void IterateEngine() {
  if (!Runtime().started || Runtime().lost) return;
  for (int pass = 0; pass < kMaxPassesPerIteration && g_main_context_iteration(nullptr, FALSE); ++pass) {
  }
}

// ---------------------------------------------------------------------------------------
// Signal handlers
// ---------------------------------------------------------------------------------------
struct CWebView::Engine {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  WebKitUserStyleSheet* noScrollBars = nullptr;
  GdkWindow* parent = nullptr;  // the foreign X window the view is placed in
  std::uint64_t parentId = 0;
  bool canGoBack = false;
  bool canGoForward = false;
  // The toolkit destroyed the window and the view in it: their X window went with the X window
  // it was placed in (the server takes a window's children along, as when it closes the display
  // backend's connection on its way out). Both stay allocated (the view holds a reference of its
  // own) but are never used again.
  bool destroyed = false;

  static void OnWindowDestroyed(GtkWidget*, gpointer data) { static_cast<CWebView*>(data)->m_engine->destroyed = true; }

  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    HandlerScope scope;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_RELOAD) return FALSE;
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    // The view may be gone when the client returns: only the decision is used after it.
    if (static_cast<CWebView*>(data)->m_client->OnNavigationStarting(uri != nullptr ? uri : "")) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    HandlerScope scope;
    const char* uri = webkit_web_view_get_uri(view);
    static_cast<CWebView*>(data)->m_client->OnLoadCommitted(uri != nullptr ? uri : "");
  }

  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    // A navigation stopped, refused or handed elsewhere did not fail.
    if (error != nullptr && (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
                             g_error_matches(error, WEBKIT_POLICY_ERROR,
                                             WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
                             g_error_matches(error, WEBKIT_PLUGIN_ERROR, WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD))) {
      return FALSE;
    }
    HandlerScope scope;
    static_cast<CWebView*>(data)->m_client->OnLoadFailed(uri != nullptr ? uri : "");
    // The engine's own error page would load in its place and could supersede a navigation
    // the listeners start on the failure: the previous page stays.
    return TRUE;
  }

  static void OnClose(WebKitWebView*, gpointer data) {
    HandlerScope scope;
    static_cast<CWebView*>(data)->m_client->OnCloseRequested();
  }

  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent* event, WebKitHitTestResult*,
                                gpointer data) {
    HandlerScope scope;
    gdouble x = 0;
    gdouble y = 0;
    if (event == nullptr || !gdk_event_get_root_coords(event, &x, &y)) x = y = 0;
    return static_cast<CWebView*>(data)->m_client->OnContextMenu(static_cast<int>(x), static_cast<int>(y)) ? FALSE
                                                                                                            : TRUE;
  }

  static void OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
    HandlerScope scope;
    const char* why = reason == WEBKIT_WEB_PROCESS_CRASHED                ? "it crashed"
                      : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "it used too much memory"
                                                                           : "it was ended";
    static_cast<CWebView*>(data)->m_client->OnPageProcessEnded(why);
  }

  static void OnHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer data) {
    HandlerScope scope;
    auto* self = static_cast<CWebView*>(data);
    Engine& engine = *self->m_engine;
    const bool back = webkit_web_view_can_go_back(engine.view) != 0;
    const bool forward = webkit_web_view_can_go_forward(engine.view) != 0;
    if (back == engine.canGoBack && forward == engine.canGoForward) return;
    engine.canGoBack = back;
    engine.canGoForward = forward;
    self->m_client->OnHistoryChanged(back, forward);
  }

  static void OnExternalMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    HandlerScope scope;
    JSCValue* message = webkit_javascript_result_get_js_value(result);
    const std::string name = MemberText(message, "name");
    const std::vector<PageValue> args = MemberList(message, "args");
    if (!name.empty()) static_cast<CWebView*>(data)->m_client->OnExternalCall(name, args);
  }

  static void OnErrorMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    HandlerScope scope;
    JSCValue* message = webkit_javascript_result_get_js_value(result);
    static_cast<CWebView*>(data)->m_client->OnScriptError(MemberText(message, "message"), MemberText(message, "url"),
                                                          MemberInt(message, "line"));
  }

  static void OnCloseMessage(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer data) {
    HandlerScope scope;
    static_cast<CWebView*>(data)->m_client->OnCloseRequested();
  }

  // Lets the window go: now, or after the running handlers when one of them asked for it.
  static void Release(GtkWidget* window) {
    if (Runtime().handlerDepth == 0) {
      gtk_widget_destroy(window);
      return;
    }
    g_idle_add(
        [](gpointer widget) -> gboolean {
          gtk_widget_destroy(static_cast<GtkWidget*>(widget));
          return G_SOURCE_REMOVE;
        },
        window);
  }

  void LeaveParent() {
    if (parent == nullptr) return;
    GdkWindow* own = nullptr;
    if (!destroyed) {
      gtk_widget_hide(window);
      own = gtk_widget_get_window(window);
    }
    if (own != nullptr && !Runtime().lost) {
      GdkDisplay* display = gtk_widget_get_display(window);
      gdk_x11_display_error_trap_push(display);  // the parent may be gone already
      gdk_window_reparent(own, gdk_screen_get_root_window(gtk_widget_get_screen(window)), 0, 0);
      // Before the display destroys the parent, the server must have moved the view out.
      gdk_display_sync(display);
      gdk_x11_display_error_trap_pop_ignored(display);
    }
    g_object_unref(parent);
    parent = nullptr;
    parentId = 0;
  }
};

// ---------------------------------------------------------------------------------------
// The view
// ---------------------------------------------------------------------------------------
CWebView::CWebView(IWebViewClient* client) : m_client(client), m_engine(std::make_unique<Engine>()) {}

std::unique_ptr<CWebView> CWebView::Create(IWebViewClient* client, std::string* reason) {
  if (!Runtime().started) {
    if (reason != nullptr) *reason = "the browser engine is not started";
    return nullptr;
  }
  std::unique_ptr<CWebView> created(new CWebView(client));
  Engine& engine = *created->m_engine;
  engine.content = webkit_user_content_manager_new();
  WebKitSettings* settings = webkit_settings_new();
  // Pages are drawn by the processor: no graphics device is needed, and the pixels reach the
  // X window as ordinary drawing.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  engine.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", Runtime().context,
                                             "user-content-manager", engine.content, "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(engine.content);  // the view holds it

  void* self = created.get();
  g_signal_connect(engine.content, MessageSignal(kExternalChannel).c_str(), G_CALLBACK(&Engine::OnExternalMessage),
                   self);
  g_signal_connect(engine.content, MessageSignal(kErrorChannel).c_str(), G_CALLBACK(&Engine::OnErrorMessage), self);
  g_signal_connect(engine.content, MessageSignal(kCloseChannel).c_str(), G_CALLBACK(&Engine::OnCloseMessage), self);
  for (const char* channel : {kExternalChannel, kErrorChannel, kCloseChannel}) {
    webkit_user_content_manager_register_script_message_handler(engine.content, channel);
  }
  WebKitUserScript* script = webkit_user_script_new(kPageScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(engine.content, script);
  webkit_user_script_unref(script);

  g_signal_connect(engine.view, "decide-policy", G_CALLBACK(&Engine::OnDecidePolicy), self);
  g_signal_connect(engine.view, "load-changed", G_CALLBACK(&Engine::OnLoadChanged), self);
  g_signal_connect(engine.view, "load-failed", G_CALLBACK(&Engine::OnLoadFailed), self);
  g_signal_connect(engine.view, "close", G_CALLBACK(&Engine::OnClose), self);
  g_signal_connect(engine.view, "context-menu", G_CALLBACK(&Engine::OnContextMenu), self);
  g_signal_connect(engine.view, "web-process-terminated", G_CALLBACK(&Engine::OnProcessTerminated), self);
  g_signal_connect(webkit_web_view_get_back_forward_list(engine.view), "changed",
                   G_CALLBACK(&Engine::OnHistoryChanged), self);

  engine.window = gtk_window_new(GTK_WINDOW_POPUP);
  // The toolkit destroys the window by itself when its X window goes: the view keeps both.
  g_object_ref(engine.window);
  g_object_ref(engine.view);
  g_signal_connect(engine.window, "destroy", G_CALLBACK(&Engine::OnWindowDestroyed), self);
  gtk_container_add(GTK_CONTAINER(engine.window), GTK_WIDGET(engine.view));
  gtk_widget_show(GTK_WIDGET(engine.view));
  gtk_widget_realize(engine.window);
  return created;
}

CWebView::~CWebView() {
  Engine& engine = *m_engine;
  g_signal_handlers_disconnect_by_data(engine.window, this);
  g_signal_handlers_disconnect_by_data(engine.view, this);
  g_signal_handlers_disconnect_by_data(engine.content, this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(engine.view), this);
  if (Serves()) webkit_web_view_stop_loading(engine.view);
  engine.LeaveParent();
  if (engine.noScrollBars != nullptr) webkit_user_style_sheet_unref(engine.noScrollBars);
  if (!engine.destroyed) {
    gtk_widget_hide(engine.window);
    Engine::Release(engine.window);
  }
  g_object_unref(engine.view);
  g_object_unref(engine.window);
}

bool CWebView::Serves() const { return !m_engine->destroyed && !Runtime().lost; }

void CWebView::Load(const std::string& url, const std::vector<std::pair<std::string, std::string>>& headers) {
  if (!Serves() || !StillConnected()) return;
  // The platform's browser takes a file's full path where it takes a URL; the engine takes
  // only URIs, so a path from the root goes to it as that file's URI.
  std::string uri = url;
  if (!url.empty() && url[0] == '/') {
    if (gchar* converted = g_filename_to_uri(url.c_str(), nullptr, nullptr)) {
      uri = converted;
      g_free(converted);
    }
  }
  WebKitURIRequest* request = webkit_uri_request_new(uri.c_str());
  if (SoupMessageHeaders* fields = webkit_uri_request_get_http_headers(request)) {
    for (const auto& [name, value] : headers) {
      if (IsHeaderName(name)) soup_message_headers_append(fields, name.c_str(), value.c_str());
    }
  }
  webkit_web_view_load_request(m_engine->view, request);
  g_object_unref(request);
}

void CWebView::Stop() {
  if (Serves()) webkit_web_view_stop_loading(m_engine->view);
}

bool CWebView::GoBack() {
  if (!Serves() || !StillConnected() || !webkit_web_view_can_go_back(m_engine->view)) return false;
  webkit_web_view_go_back(m_engine->view);
  return true;
}

bool CWebView::GoForward() {
  if (!Serves() || !StillConnected() || !webkit_web_view_can_go_forward(m_engine->view)) return false;
  webkit_web_view_go_forward(m_engine->view);
  return true;
}

void CWebView::Reload(bool bypassCache) {
  if (!Serves() || !StillConnected()) return;
  if (bypassCache) {
    webkit_web_view_reload_bypass_cache(m_engine->view);
  } else {
    webkit_web_view_reload(m_engine->view);
  }
}

std::optional<std::string> CWebView::Title() const {
  if (m_engine->destroyed) return std::nullopt;
  const char* title = webkit_web_view_get_title(m_engine->view);
  if (title == nullptr) return std::nullopt;
  return std::string(title);
}

void CWebView::HideScrollBars(bool hide) {
  Engine& engine = *m_engine;
  if (hide == m_scrollBarsHidden) return;
  m_scrollBarsHidden = hide;
  if (m_engine->destroyed) return;
  if (engine.noScrollBars == nullptr) {
    engine.noScrollBars = webkit_user_style_sheet_new(kNoScrollBarsSheet, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  }
  if (hide) {
    webkit_user_content_manager_add_style_sheet(engine.content, engine.noScrollBars);
  } else {
    webkit_user_content_manager_remove_style_sheet(engine.content, engine.noScrollBars);
  }
}

void CWebView::Place(const ViewPlace& place) {
  if (place == m_place) return;
  Engine& engine = *m_engine;
  m_place = place;
  if (engine.destroyed) return;
  if (place.parent == 0 || !place.visible || place.width <= 0 || place.height <= 0) {
    gtk_widget_hide(engine.window);
    return;
  }
  if (Runtime().lost) return;
  if (place.parent != engine.parentId) {
    engine.LeaveParent();
    GdkDisplay* display = gtk_widget_get_display(engine.window);
    gdk_x11_display_error_trap_push(display);  // the X window may go before the server hears of us
    GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(place.parent));
    if (parent != nullptr) gdk_window_reparent(gtk_widget_get_window(engine.window), parent, place.x, place.y);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (parent == nullptr) {  // the X window is gone already
      m_place = ViewPlace{};
      return;
    }
    engine.parent = parent;
    engine.parentId = place.parent;
  }
  gtk_widget_set_size_request(engine.window, place.width, place.height);
  gtk_window_resize(GTK_WINDOW(engine.window), place.width, place.height);
  gtk_window_move(GTK_WINDOW(engine.window), place.x, place.y);
  gtk_widget_show(engine.window);
  gdk_window_move_resize(gtk_widget_get_window(engine.window), place.x, place.y, place.width, place.height);
}

void CWebView::LeaveParent(std::uint64_t parent) {
  if (parent == 0 || parent != m_engine->parentId) return;
  m_engine->LeaveParent();
  m_place = ViewPlace{};
}

void CWebView::RunScript(const std::string& script) {
  if (!Serves()) return;
  webkit_web_view_evaluate_javascript(m_engine->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

void CWebView::EndPageProcessForTest() {
  if (Serves()) webkit_web_view_terminate_web_process(m_engine->view);
}

}  // namespace plat::webkit
