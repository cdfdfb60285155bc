// The browser host: a child window of the class "AtlAxWin80" that hosts the platform's web
// browser control named by its window text, the calls the product makes on that browser and
// its page document, the event sink it connects, the handler objects it hands to the page, and
// the shell's favourites object.
//
// A host window is a plain child window. When the project is built with its browser engine
// and the window's top-level window is shown on the X display, the host window hosts a real
// browser; otherwise its browser query answers null. The favourites object cannot be created
// on this platform. Tests install providers that hand out scriptable browsers and favourites
// objects through the same calls.
//
// Objects the browser and the product share are held by shared pointers: a reference handed
// out is a shared pointer the receiver keeps or drops. Every call runs on the UI thread; a
// browser may throw a C++ exception from any of its calls (a platform error), which the caller
// catches.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/WindowConstants.h"

namespace plat {

// ---------------------------------------------------------------------------------------
// Result codes and values
// ---------------------------------------------------------------------------------------
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);

// Member numbers of a dispatch object; DISPID_UNKNOWN marks a name the object does not know.
using DISPID = std::int32_t;
inline constexpr DISPID DISPID_UNKNOWN = -1;

// An argument or result of a dispatch call: nothing, a boolean, an integer or a text.
using BrowserValue = std::variant<std::monostate, bool, std::int32_t, std::wstring>;

// Refresh2 level that reloads the page and everything it uses.
inline constexpr int REFRESH_COMPLETELY = 3;

// Host information flags a page asks for (GetHostInfo): no 3-D border; no scroll bars.
inline constexpr DWORD DOCHOSTUIFLAG_NO3DBORDER = 0x4;
inline constexpr DWORD DOCHOSTUIFLAG_SCROLL_NO = 0x8;
// Double-click behaviour: the browser's default.
inline constexpr DWORD DOCHOSTUIDBLCLK_DEFAULT = 0;

struct DOCHOSTUIINFO {
  DWORD dwFlags = 0;
  DWORD dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
};

// The four values a navigation passes through to the browser; an empty optional is a value
// not given.
struct BrowserNavigateArgs {
  std::optional<std::int32_t> flags;
  std::optional<std::wstring> targetFrame;
  std::optional<std::vector<std::uint8_t>> postData;
  std::optional<std::wstring> headers;
};

// ---------------------------------------------------------------------------------------
// Objects the product implements and hands to the page
// ---------------------------------------------------------------------------------------
// A script-callable object: the page's external object, the page window's error handler.
class IBrowserDispatch {
 public:
  virtual ~IBrowserDispatch() = default;
  // Sets count to the number of type descriptions offered (0 or 1).
  virtual HRESULT GetTypeInfoCount(UINT& count) = 0;
  // Sets *typeInfo to a type description of the engine's, or null when none is offered.
  virtual HRESULT GetTypeInfo(UINT index, void** typeInfo) = 0;
  // Fills ids with one member number per name (DISPID_UNKNOWN for a name not known);
  // DISP_E_UNKNOWNNAME when any name is unknown.
  virtual HRESULT GetIDsOfNames(const std::vector<std::wstring>& names, std::vector<DISPID>& ids) = 0;
  // Calls member id with the arguments in the order the page wrote them; result may be null.
  virtual HRESULT Invoke(DISPID id, const std::vector<BrowserValue>& args, BrowserValue* result) = 0;
};

// The document host's answers to the page: context menu, borders and scroll bars, the external
// object. Opaque pointers are objects of the engine the handler does not use.
class IBrowserUIHandler {
 public:
  virtual ~IBrowserUIHandler() = default;
  // S_OK when the host handled the menu (none is shown); S_FALSE lets the browser show its own.
  virtual HRESULT ShowContextMenu(DWORD menuId, const POINT& screenPoint, void* commandTarget, void* object) = 0;
  // Fills the host information flags and double-click behaviour.
  virtual HRESULT GetHostInfo(DOCHOSTUIINFO& info) = 0;
  virtual HRESULT ShowUI(DWORD id, void* activeObject, void* commandTarget, void* frame, void* document) = 0;
  virtual HRESULT HideUI() = 0;
  virtual HRESULT UpdateUI() = 0;
  virtual HRESULT EnableModeless(BOOL enable) = 0;
  virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
  virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
  virtual HRESULT ResizeBorder(const RECT& border, void* frame, BOOL frameWindow) = 0;
  virtual HRESULT TranslateAccelerator(const MSG& message, DWORD group, DWORD commandId) = 0;
  // Sets key to the settings path the browser should read, or leaves it empty.
  virtual HRESULT GetOptionKeyPath(std::wstring& key, DWORD reserved) = 0;
  virtual HRESULT GetDropTarget(void* dropTarget, void** replacement) = 0;
  // Sets translated to a replacement URL, or leaves it empty.
  virtual HRESULT TranslateUrl(DWORD translate, const std::wstring& url, std::wstring& translated) = 0;
  virtual HRESULT FilterDataObject(void* dataObject, void** replacement) = 0;
  // Sets external to the page's external object (a reference for the caller).
  virtual HRESULT GetExternal(std::shared_ptr<IBrowserDispatch>& external) = 0;
};

class IHostedBrowser;

// The five browser events the product listens to. origin is the browser whose page or frame
// the event concerns; text pointers may be null when the browser gives no value.
class IBrowserEvents {
 public:
  virtual ~IBrowserEvents() = default;
  // A navigation is about to start; setting *cancel to TRUE stops it.
  virtual void BeforeNavigate2(IHostedBrowser* origin, const wchar_t* url, BOOL* cancel) = 0;
  virtual void StatusTextChange(const wchar_t* text) = 0;
  virtual void NavigateComplete2(IHostedBrowser* origin, const wchar_t* url) = 0;
  // The page asks to close its window; setting *cancel to TRUE keeps it open.
  virtual void WindowClosing(BOOL isChildWindow, BOOL* cancel) = 0;
  virtual void CommandStateChange(LONG command, BOOL enable) = 0;
};

// ---------------------------------------------------------------------------------------
// The browser, its document and the favourites object
// ---------------------------------------------------------------------------------------
// The page document of a browser.
class IBrowserDocument {
 public:
  virtual ~IBrowserDocument() = default;
  // Sets title to the page title; a failure code when the page has none.
  virtual HRESULT GetTitle(std::wstring& title) = 0;
  // Makes handler the document's host UI handler; E_NOINTERFACE when the document takes none.
  virtual HRESULT SetUIHandler(std::shared_ptr<IBrowserUIHandler> handler) = 0;
  // Makes handler the page window's script error handler (its onerror); E_NOINTERFACE when the
  // document has no window.
  virtual HRESULT SetErrorHandler(std::shared_ptr<IBrowserDispatch> handler) = 0;
};

// The web browser control a host window hosts.
class IHostedBrowser {
 public:
  virtual ~IHostedBrowser() = default;
  // Starts a navigation; S_OK when the browser accepted it.
  virtual HRESULT Navigate2(const std::wstring& url, const BrowserNavigateArgs& args) = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT GoBack() = 0;
  virtual HRESULT GoForward() = 0;
  virtual HRESULT Refresh() = 0;
  virtual HRESULT Refresh2(int level) = 0;
  // The current page document, or null while there is none.
  virtual std::shared_ptr<IBrowserDocument> GetDocument() = 0;
  // Connects an event sink, which the browser keeps until Unadvise; sets cookie for Unadvise.
  virtual HRESULT Advise(std::shared_ptr<IBrowserEvents> sink, DWORD& cookie) = 0;
  // Disconnects the sink of the cookie.
  virtual HRESULT Unadvise(DWORD cookie) = 0;
};

// The shell's favourites object.
class IBrowserFavorites {
 public:
  virtual ~IBrowserFavorites() = default;
  // Adds an ordinary favourite for the URL with the title.
  virtual HRESULT AddFavorite(const std::wstring& url, const std::wstring& title) = 0;
};

// Creates the shell's favourites object in process; null when it cannot be created (always, on
// this platform, unless a test installed a provider).
std::shared_ptr<IBrowserFavorites> CreateBrowserFavorites();

// ---------------------------------------------------------------------------------------
// The host window
// ---------------------------------------------------------------------------------------
inline constexpr const wchar_t* kBrowserHostClassName = L"AtlAxWin80";

// Registers the host window class (a global class) unless it exists; TRUE when it exists.
BOOL RegisterBrowserHostClass();

// One host window: creates it and asks it for the browser it hosts. Deleting the object leaves
// the window alive; destroying the window (DestroyWindow) releases its browser.
class BrowserHostWindow {
 public:
  // Makes sure the host window class is registered.
  BrowserHostWindow();
  BrowserHostWindow(const BrowserHostWindow&) = delete;
  BrowserHostWindow& operator=(const BrowserHostWindow&) = delete;

  // Creates the host window over parent at rect with style; text names the control to host
  // (a URL starts a browser on it). Answers the window, null when the window layer refuses it
  // (dead parent, class missing) or a window was made already.
  HWND Create(HWND parent, const RECT& rect, DWORD style, const wchar_t* text);
  // The window made by Create, null before.
  HWND GetHwnd() const { return m_hwnd; }
  // The browser the live window hosts (a reference for the caller); null without one.
  std::shared_ptr<IHostedBrowser> QueryBrowser() const;

 private:
  HWND m_hwnd = nullptr;
};

// The browser a live host window hosts; null for another window or one without a browser.
std::shared_ptr<IHostedBrowser> QueryHostedBrowser(HWND hostWindow);

// ---------------------------------------------------------------------------------------
// Test seams
// ---------------------------------------------------------------------------------------
// Asked when a host window is created, with the window and its text; answers the browser it
// hosts, or null. Installing replaces the previous provider, which is answered; an empty
// function restores the platform's (the engine's browser, when one can be shown). Host windows
// made earlier keep their browser.
using HostedBrowserProvider = std::function<std::shared_ptr<IHostedBrowser>(HWND hostWindow, const std::wstring& text)>;
HostedBrowserProvider SetHostedBrowserProviderForTest(HostedBrowserProvider provider);
// Asked by CreateBrowserFavorites; an empty function restores the platform's (none).
using BrowserFavoritesProvider = std::function<std::shared_ptr<IBrowserFavorites>()>;
BrowserFavoritesProvider SetBrowserFavoritesProviderForTest(BrowserFavoritesProvider provider);

}  // namespace plat
