// The X side of the display backend: one connection, our top-level windows, images sent
// through shared memory when the server allows it, shapes, cursors, the clipboard and the
// input method.
// Nothing here knows the window layer; the backend translates.
#include "platform/xlib/XDisplayLink.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "platform/kernel/Utf8Encoder.h"
#include "platform/xlib/XClipboardSelection.h"

namespace plat::xdisplay {
namespace {

// Xlib calls one process-wide handler; only one connection is open at a time, so the first
// error since the last look is kept here instead of ending the process (Xlib's default).
std::string* g_errorLine = nullptr;
// Set when the connection breaks (the server went away); Xlib would end the process.
bool* g_lostFlag = nullptr;
// The open connection; errors of other connections (a toolkit's) go to their own handlers.
Display* g_ownDisplay = nullptr;
// Null until SetForeignDisplayHandlers fills it, and then errors of foreign connections are
// dropped with result 0.
ForeignErrorHandler g_foreignError = nullptr;
ForeignLostHandler g_foreignLost = nullptr;

// Xlib calls this when a read or write on a connection fails. It just records the loss; the ending
// of the process comes from the exit handler Xlib runs afterwards, which Open replaces with
// KeepProcessAlive for our connection.
int NoteLostConnection(Display* display) {
  if (display != g_ownDisplay) return g_foreignLost != nullptr ? g_foreignLost(display) : 0;
  if (g_lostFlag != nullptr) *g_lostFlag = true;
  return 0;
}

// Because this returns instead of exiting, the Xlib call that met the broken connection comes back
// to its caller. Code that may block or loop therefore looks at the lost flag again after such
// calls.
void KeepProcessAlive(Display*, void*) {
  if (g_lostFlag != nullptr) *g_lostFlag = true;
}

// Errors arrive some time after the request that caused them, whenever Xlib next reads from the
// server. While a line is kept, later errors leave it alone, so the first cause survives a chain
// of follow-up errors; TakeError empties the line and lets the next one in.
int KeepError(Display* display, XErrorEvent* error) {
  if (display != g_ownDisplay) return g_foreignError != nullptr ? g_foreignError(display, error) : 0;
  if (g_errorLine != nullptr && g_errorLine->empty()) {
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof(text));
    *g_errorLine = std::string("X error: ") + text + " (request " + std::to_string(error->request_code) + "." +
                   std::to_string(error->minor_code) + ")";
  }
  return 0;
}

}  // namespace

// Stores the two handlers without installing anything in Xlib. KeepError and NoteLostConnection
// read them at the moment of an error, so a change takes effect from the next one on.
void SetForeignDisplayHandlers(ForeignErrorHandler error, ForeignLostHandler lost) {
  g_foreignError = error;
  g_foreignLost = lost;
}

// Xlib has one slot for each handler in the whole process. The previous handlers returned by these
// calls are not chained; what foreign connections need has to come in through
// SetForeignDisplayHandlers. Calling it again puts ours back after another library has replaced
// them.
void InstallErrorHandlers() {
  XSetErrorHandler(&KeepError);
  XSetIOErrorHandler(&NoteLostConnection);
}

namespace {

// The decoration hints window managers read; only the decorations field is used.
struct MotifHints {
  // Each field is as wide as a long because Xlib takes format-32 property data as an array of
  // longs, even where a long has 64 bits. The struct goes out as five items in this order.
  unsigned long flags = 0;
  unsigned long functions = 0;
  unsigned long decorations = 0;
  long inputMode = 0;
  unsigned long status = 0;
};
// The bit in flags that says the decorations field counts. With that field left at 0, the hint
// asks for a window without a frame or title.
constexpr unsigned long kMotifHintsDecorations = 2;

constexpr int kBytesPerPixel = 4;
// Room for the first lookup of typed text; a longer commit is fetched again into a string of the
// right size.
constexpr int kTextBufferSize = 256;
// The tilt wheel's buttons: X names only the first five.
constexpr unsigned kButtonWheelLeft = 6;
// Also the upper end of the wheel range in Poll: buttons 4 to 7 are wheel notches, higher ones are
// dropped.
constexpr unsigned kButtonWheelRight = 7;

using detail::AppendUtf8;

// The character a key symbol stands for when the lookup gave no text (a locale without
// conversions): Latin-1 symbols are their own code, 0x01000000 + code is any other.
std::uint32_t CharacterOfKeysym(KeySym keysym) {
  // The euro sign as 0x010020AC gives 0x20AC, and the last value gives 0x10FFFF, the end of
  // Unicode. A function key or Return (0xFF0D) lies outside these ranges and gives 0, meaning no
  // character.
  constexpr KeySym kUnicodeKeysymBase = 0x01000000;
  constexpr KeySym kUnicodeKeysymLast = 0x0110FFFF;
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return static_cast<std::uint32_t>(keysym);
  if (keysym >= kUnicodeKeysymBase && keysym <= kUnicodeKeysymLast) return static_cast<std::uint32_t>(keysym - kUnicodeKeysymBase);
  return 0;
}

// The number 1 is stored as the bytes 01 00 00 00 on a little-endian machine, so its first byte
// tells the order.
bool HostIsLittleEndian() {
  const std::uint32_t probe = 1;
  std::uint8_t first = 0;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

}  // namespace

// Everything that belongs to one connection. The addresses of error and lost are handed to the
// process-wide handlers and to the clipboard in Open, so this object must stay in place while the
// connection is open; the link holds it through a pointer for its whole life.
struct CXDisplayLink::State {
  // One System V memory segment, mapped here and attached by the server, with the XImage that
  // describes it. It fits one picture size; EnsureShared replaces it when the size changes.
  struct Shared {
    XShmSegmentInfo info{};
    XImage* image = nullptr;
  };
  // What one top-level window owns. The input context is null without an input method, and the
  // colormap is 0 unless the window is translucent; DestroyWindow frees them in the order they
  // depend on each other.
  struct Win {
    Window id = 0;
    bool translucent = false;
    GC gc = nullptr;
    XIC ic = nullptr;
    Colormap colormap = 0;
    std::unique_ptr<Shared> shared;  // the image keeps the address of its segment record
  };

  Display* display = nullptr;
  int screen = 0;
  Window root = 0;
  // The 32-bit visual with an alpha channel, used by translucent windows; the others take the
  // screen's default visual.
  XVisualInfo argb{};
  Visual* visual = nullptr;
  int depth = 0;
  bool shmUsable = false;
  XIM im = nullptr;
  XIMStyle imStyle = 0;
  // Wait reads and polls the first end, Wake writes to the second; -1 marks an end that is not
  // open.
  int wakePipe[2] = {-1, -1};
  Atom wmProtocols = 0;
  Atom wmDelete = 0;
  Atom netWmName = 0;
  Atom utf8String = 0;
  Atom motifHints = 0;
  std::map<Window, Win> windows;
  // Keyed by glyph rather than by look, so Wait and AppStarting share one cursor.
  std::map<int, Cursor> fontCursors;
  // The cursors MakePointerImage handed out that are not freed yet. An id from a caller is used
  // only if it is found here.
  std::set<Cursor> imageCursors;
  Cursor blankCursor = 0;
  // The cursor last set on the windows, 0 for none; CreateWindow gives it to new windows.
  Cursor current = 0;
  CXClipboardSelection clipboard;
  std::string error;
  bool lost = false;

  // The server is told to detach first. XDestroyImage on a shared image frees the XImage record
  // but not the pixels, so the mapping has to be undone separately with the address kept in info.
  // Does nothing for a window without a shared image.
  void ReleaseShared(Win& win) {
    if (!win.shared) return;
    XShmDetach(display, &win.shared->info);
    XDestroyImage(win.shared->image);
    shmdt(win.shared->info.shmaddr);
    win.shared.reset();
  }

  // A shared image of the asked size for the window, or false (the caller sends it plainly).
  bool EnsureShared(Win& win, int width, int height) {
    // Once cleared by a failure below, this stays off for all windows until the next Open, so a
    // failing path is not tried again on each present.
    if (!shmUsable) return false;
    // Repainting at an unchanged size reuses the segment. The visual needs no comparison, since a
    // window's translucency is fixed when it is created.
    if (win.shared && win.shared->image->width == width && win.shared->image->height == height) return true;
    ReleaseShared(win);
    Visual* v = win.translucent ? argb.visual : visual;
    const int d = win.translucent ? 32 : depth;
    auto owned = std::make_unique<Shared>();
    Shared& made = *owned;
    made.image = XShmCreateImage(display, v, static_cast<unsigned>(d), ZPixmap, nullptr, &made.info,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (made.image == nullptr) return false;
    // The row length comes from the image, as the server may ask for padding. At 4 bytes per pixel
    // without padding, 801 by 600 gives 3204 bytes a row and 1,922,400 bytes in all.
    const std::size_t bytes = static_cast<std::size_t>(made.image->bytes_per_line) * static_cast<std::size_t>(height);
    made.info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (made.info.shmid < 0) {
      XDestroyImage(made.image);
      shmUsable = false;
      return false;
    }
    made.info.shmaddr = made.image->data = static_cast<char*>(shmat(made.info.shmid, nullptr, 0));
    made.info.readOnly = False;
    // shmat reports failure as -1, not as null. The segment exists by now and is marked for
    // removal here, or it would outlive the process.
    if (made.info.shmaddr == reinterpret_cast<char*>(-1)) {
      shmctl(made.info.shmid, IPC_RMID, nullptr);
      made.image->data = nullptr;
      XDestroyImage(made.image);
      shmUsable = false;
      return false;
    }
    const std::string before = error;
    XShmAttach(display, &made.info);
    // XShmAttach is only queued until here. The round trip lets the server attach before the
    // segment is marked for removal, since many systems refuse a new attach afterwards. Marking it
    // this early means the system reclaims the memory even if the process ends without cleaning
    // up.
    XSync(display, False);
    shmctl(made.info.shmid, IPC_RMID, nullptr);  // goes away once both sides detach
    if (error != before) {
      // A server on another machine cannot see our memory: send images plainly from now on.
      error = before;
      made.image->data = nullptr;
      XDestroyImage(made.image);
      shmdt(made.info.shmaddr);
      shmUsable = false;
      return false;
    }
    win.shared = std::move(owned);
    return true;
  }

  // Cursors are made on first use and kept until Close. A look without a case of its own gets the
  // plain arrow. The X cursor font has no diagonal double arrows, so the two diagonal sizing looks
  // use corner glyphs.
  Cursor CursorFor(PointerLook shape) {
    if (shape == PointerLook::Hidden) {
      if (blankCursor == 0) {
        char nothing = 0;
        // The same 1 by 1 bitmap with its bit clear serves as source and mask; a clear mask bit
        // draws nothing. The pixmap can go at once because the cursor does not depend on it
        // afterwards.
        Pixmap empty = XCreateBitmapFromData(display, root, &nothing, 1, 1);
        XColor black{};
        blankCursor = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
        XFreePixmap(display, empty);
      }
      return blankCursor;
    }
    int glyph = XC_left_ptr;
    switch (shape) {
      case PointerLook::IBeam: glyph = XC_xterm; break;
      case PointerLook::Wait: glyph = XC_watch; break;
      case PointerLook::Cross: glyph = XC_crosshair; break;
      case PointerLook::UpArrow: glyph = XC_sb_up_arrow; break;
      case PointerLook::SizeNwse: glyph = XC_bottom_right_corner; break;
      case PointerLook::SizeNesw: glyph = XC_bottom_left_corner; break;
      case PointerLook::SizeWe: glyph = XC_sb_h_double_arrow; break;
      case PointerLook::SizeNs: glyph = XC_sb_v_double_arrow; break;
      case PointerLook::SizeAll: glyph = XC_fleur; break;
      case PointerLook::No: glyph = XC_X_cursor; break;
      case PointerLook::Hand: glyph = XC_hand2; break;
      case PointerLook::AppStarting: glyph = XC_watch; break;
      case PointerLook::Help: glyph = XC_question_arrow; break;
      default: break;
    }
    auto found = fontCursors.find(glyph);
    if (found != fontCursors.end()) return found->second;
    const Cursor made = XCreateFontCursor(display, static_cast<unsigned>(glyph));
    fontCursors.emplace(glyph, made);
    return made;
  }

  // The comparison saves a request per window when the same look is set again and again, as on
  // pointer moves. It relies on current being reset when its cursor is freed.
  void ShowPointer(Cursor cursor) {
    if (cursor == current) return;
    current = cursor;
    for (auto& [id, win] : windows) XDefineCursor(display, id, cursor);
    XFlush(display);
  }

  // Takes the first wanted style that the input method supports, best first: one whose composition
  // text can be placed at the caret, then two that leave its display elsewhere. If none matches,
  // imStyle stays 0 and Open gives the input method up.
  void PickInputStyle() {
    XIMStyles* styles = nullptr;
    // XGetIMValues returns null on success, otherwise the name of the argument that failed.
    if (XGetIMValues(im, XNQueryInputStyle, &styles, nullptr) != nullptr || styles == nullptr) return;
    const XIMStyle wanted[] = {XIMPreeditPosition | XIMStatusNothing, XIMPreeditNothing | XIMStatusNothing,
                               XIMPreeditNone | XIMStatusNone};
    for (XIMStyle style : wanted) {
      for (unsigned short i = 0; i < styles->count_styles && imStyle == 0; ++i) {
        if (styles->supported_styles[i] == style) imStyle = style;
      }
      if (imStyle != 0) break;
    }
    XFree(styles);
  }

  // Every key press becomes a KeyDown (with the text it typed); text an input method
  // commits without a key becomes Text.
  void TranslateKey(XKeyEvent& key, Win* win, std::vector<Event>& out) {
    Event event;
    event.kind = Event::Kind::KeyDown;
    event.window = key.window;
    event.x = key.x_root;
    event.y = key.y_root;
    KeySym typed = NoSymbol;
    char buffer[kTextBufferSize];
    if (win != nullptr && win->ic != nullptr) {
      Status status = 0;
      int length = Xutf8LookupString(win->ic, &key, buffer, sizeof(buffer) - 1, &typed, &status);
      // On overflow nothing is stored and the result is the size needed. A commit of 300 bytes
      // does not fit the 255 offered, so the second call gets a string of 301 bytes and room for
      // 300.
      if (status == XBufferOverflow) {
        std::string big(static_cast<std::size_t>(length) + 1, '\0');
        length = Xutf8LookupString(win->ic, &key, big.data(), length + 1, &typed, &status);
        if (status == XLookupChars || status == XLookupBoth) event.text.assign(big.data(), static_cast<std::size_t>(std::max(length, 0)));
      } else if (status == XLookupChars || status == XLookupBoth) {
        event.text.assign(buffer, static_cast<std::size_t>(std::max(length, 0)));
      }
    } else {
      // XLookupString yields Latin-1, one byte per character, so each byte is encoded by itself:
      // 0xE9 becomes the two bytes C3 A9.
      const int length = XLookupString(&key, buffer, sizeof(buffer) - 1, &typed, nullptr);
      for (int i = 0; i < length; ++i) AppendUtf8(event.text, static_cast<unsigned char>(buffer[i]));
    }
    if (event.text.empty()) {
      if (const std::uint32_t character = CharacterOfKeysym(typed)) AppendUtf8(event.text, character);
    }
    // Keycode 0 belongs to no real key; Xlib uses it for text committed by an input method.
    // Without text there is nothing to report.
    if (key.keycode == 0) {
      if (event.text.empty()) return;
      event.kind = Event::Kind::Text;
    } else {
      // Index 0 is the symbol without Shift, so Shift+A reports the symbol of a together with the
      // text A. KeyRelease looks up the same index, which lets a press and its release be matched
      // whatever happens to Shift in between.
      event.keysym = static_cast<std::uint32_t>(XLookupKeysym(&key, 0));
    }
    out.push_back(std::move(event));
  }
};

CXDisplayLink::CXDisplayLink() : m_state(std::make_unique<State>()) {}

CXDisplayLink::~CXDisplayLink() { Close(); }

// The display pointer stays set after the connection breaks, so Close can still free the client
// side. In that state IsOpen is false and IsLost is true, until Close or a new Open.
bool CXDisplayLink::IsOpen() const { return m_state->display != nullptr && !m_state->lost; }
bool CXDisplayLink::IsLost() const { return m_state->display != nullptr && m_state->lost; }
bool CXDisplayLink::UsesSharedMemory() const { return m_state->shmUsable; }

// Closes an earlier connection first. A failure at any later step goes through fail, which hands
// out the reason and undoes the steps already taken, so Open can be tried again. A null
// displayName means the DISPLAY variable.
bool CXDisplayLink::Open(const char* displayName, std::string* reason) {
  Close();
  State& s = *m_state;
  auto fail = [&](const std::string& why) {
    if (reason != nullptr) *reason = why;
    Close();
    return false;
  };
  const char* name = displayName != nullptr ? displayName : std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return fail("no display: DISPLAY is not set");
  s.display = XOpenDisplay(name);
  if (s.display == nullptr) return fail(std::string("cannot open display \"") + name + "\"");
  // The handlers compare against g_ownDisplay, so the three pointers are set before the requests
  // below can cause an error.
  g_errorLine = &s.error;
  g_lostFlag = &s.lost;
  g_ownDisplay = s.display;
  s.lost = false;
  InstallErrorHandlers();
  // The exit handler belongs to this one connection and does not change what happens to others.
  XSetIOErrorExitHandler(s.display, &KeepProcessAlive, nullptr);
  s.screen = DefaultScreen(s.display);
  s.root = RootWindow(s.display, s.screen);
  s.visual = DefaultVisual(s.display, s.screen);
  s.depth = DefaultDepth(s.display, s.screen);
  // Pixels go out as they are held: 8 bits per channel, red in the third byte.
  if ((s.depth != 24 && s.depth != 32) || s.visual->red_mask != 0xFF0000 || s.visual->green_mask != 0xFF00 ||
      s.visual->blue_mask != 0xFF) {
    return fail("display " + std::string(name) + " has no 24-bit true-colour default visual");
  }
  int eventBase = 0;
  int errorBase = 0;
  if (!XShapeQueryExtension(s.display, &eventBase, &errorBase)) {
    return fail("display " + std::string(name) + " lacks the shape extension");
  }
  if (!XMatchVisualInfo(s.display, s.screen, 32, TrueColor, &s.argb)) {
    return fail("display " + std::string(name) + " offers no 32-bit ARGB visual");
  }
  // This tells that the server knows the extension, not that it can reach our memory; EnsureShared
  // finds that out at the first attach.
  s.shmUsable = XShmQueryExtension(s.display) == True;
  // Both ends are non-blocking: Wait reads until the pipe is empty, and Wake must not hang on a
  // full one.
  if (pipe2(s.wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) return fail("cannot make the display wake pipe");
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(s.display, True, &detectable);  // held keys repeat presses, not releases
  s.wmProtocols = XInternAtom(s.display, "WM_PROTOCOLS", False);
  s.wmDelete = XInternAtom(s.display, "WM_DELETE_WINDOW", False);
  s.netWmName = XInternAtom(s.display, "_NET_WM_NAME", False);
  s.utf8String = XInternAtom(s.display, "UTF8_STRING", False);
  s.motifHints = XInternAtom(s.display, "_MOTIF_WM_HINTS", False);
  // Without an input method keys still type through the plain lookup.
  if (XSupportsLocale()) XSetLocaleModifiers("");
  // The locale modifiers decide which input method this opens, so they have to be set before it.
  s.im = XOpenIM(s.display, nullptr, nullptr, nullptr);
  if (s.im != nullptr) {
    s.PickInputStyle();
    // An input method without a usable style is treated like a missing one, as CreateWindow would
    // have no style to give its contexts.
    if (s.imStyle == 0) {
      XCloseIM(s.im);
      s.im = nullptr;
    }
  }
  if (!s.clipboard.Open(s.display, &s.error, &s.lost)) return fail("display " + std::string(name) + " refused a window");
  // Errors met during setup are dropped; TakeError reports what happens from here on.
  s.error.clear();
  return true;
}

// Can be called in any state, also twice. On a live connection the windows go first, because their
// input contexts must be gone before the input method is closed, and the connection goes last.
void CXDisplayLink::Close() {
  State& s = *m_state;
  if (s.display != nullptr && s.lost) {
    // Nothing can reach the server any more: only the client side is freed.
    for (auto& [id, win] : s.windows) {
      if (win.shared) {
        XDestroyImage(win.shared->image);
        shmdt(win.shared->info.shmaddr);
      }
      XFreeGC(s.display, win.gc);  // requests to a broken connection are dropped
    }
    s.windows.clear();
    s.clipboard.Close(true);
    XCloseDisplay(s.display);
  } else if (s.display != nullptr) {
    while (!s.windows.empty()) DestroyWindow(s.windows.begin()->first);
    s.clipboard.Close(false);
    for (auto& [glyph, cursor] : s.fontCursors) XFreeCursor(s.display, cursor);
    for (Cursor cursor : s.imageCursors) XFreeCursor(s.display, cursor);
    if (s.blankCursor != 0) XFreeCursor(s.display, s.blankCursor);
    if (s.im != nullptr) XCloseIM(s.im);
    XCloseDisplay(s.display);
  }
  // Done after XCloseDisplay, so errors that arrive while closing still reach our handlers. The
  // comparisons leave the pointers alone if another link has set them meanwhile.
  if (g_ownDisplay == s.display) g_ownDisplay = nullptr;
  if (g_errorLine == &s.error) g_errorLine = nullptr;
  if (g_lostFlag == &s.lost) g_lostFlag = nullptr;
  s.lost = false;
  // The -1 turns a later Wake into a no-op.
  for (int& end : s.wakePipe) {
    if (end >= 0) close(end);
    end = -1;
  }
  s.display = nullptr;
  s.im = nullptr;
  s.imStyle = 0;
  s.fontCursors.clear();
  s.imageCursors.clear();
  s.blankCursor = 0;
  s.current = 0;
  s.windows.clear();
  s.shmUsable = false;
}

std::string CXDisplayLink::Name() const {
  return m_state->display != nullptr ? std::string(DisplayString(m_state->display)) : std::string();
}

// Read from the record Xlib keeps of the connection, without asking the server; 0 when there is no
// connection.
int CXDisplayLink::ScreenWidth() const {
  return m_state->display != nullptr ? DisplayWidth(m_state->display, m_state->screen) : 0;
}

int CXDisplayLink::ScreenHeight() const {
  return m_state->display != nullptr ? DisplayHeight(m_state->display, m_state->screen) : 0;
}

// Makes the window unmapped; Show brings it up. Returns 0 when there is no connection or no window
// was made. The id is the key for the other methods, which ignore ids they do not know.
WindowId CXDisplayLink::CreateWindow(int x, int y, int width, int height, const WindowLook& look,
                                     const std::string& titleUtf8) {
  State& s = *m_state;
  if (!IsOpen()) return 0;
  State::Win win;
  win.translucent = look.translucent;
  XSetWindowAttributes attributes{};
  unsigned long mask = CWBorderPixel | CWBackPixmap | CWEventMask | CWOverrideRedirect;
  attributes.background_pixmap = None;  // our pixels cover it; no flash of a background
  // A window whose depth differs from its parent's must name a border pixel and a colormap of its
  // own. Otherwise the server tries to take them from the parent and refuses the window; this
  // matters for the translucent ones below.
  attributes.border_pixel = 0;
  attributes.override_redirect = look.unmanaged ? True : False;
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                          KeyReleaseMask | FocusChangeMask | StructureNotifyMask | LeaveWindowMask;
  Visual* visual = s.visual;
  int depth = CopyFromParent;
  if (look.translucent) {
    win.colormap = XCreateColormap(s.display, s.root, s.argb.visual, AllocNone);
    attributes.colormap = win.colormap;
    mask |= CWColormap;
    visual = s.argb.visual;
    depth = 32;
  }
  // X refuses a width or height of 0, so an empty window is made 1 by 1. Place does the same.
  win.id = XCreateWindow(s.display, s.root, x, y, static_cast<unsigned>(std::max(width, 1)),
                         static_cast<unsigned>(std::max(height, 1)), 0, depth, InputOutput, visual, mask, &attributes);
  if (win.id == 0) return 0;
  win.gc = XCreateGC(s.display, win.id, 0, nullptr);
  // With this protocol the window manager sends a message when the user closes the window, which
  // Poll turns into CloseRequest, instead of cutting the connection.
  XSetWMProtocols(s.display, win.id, &s.wmDelete, 1);
  XSizeHints hints{};
  // Marks place and size as chosen by the user, so that window managers respect them rather than
  // place the window themselves.
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = width;
  hints.height = height;
  XSetWMNormalHints(s.display, win.id, &hints);
  if (!look.decorated) {
    MotifHints motif;
    motif.flags = kMotifHintsDecorations;
    XChangeProperty(s.display, win.id, s.motifHints, s.motifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&motif), sizeof(MotifHints) / sizeof(long));
  }
  if (s.im != nullptr) {
    win.ic = XCreateIC(s.im, XNInputStyle, s.imStyle, XNClientWindow, win.id, XNFocusWindow, win.id, nullptr);
    if (win.ic != nullptr) {
      // An input method may need event kinds we did not select. XSelectInput replaces the whole
      // mask, so ours is combined with them.
      long filter = 0;
      if (XGetICValues(win.ic, XNFilterEvents, &filter, nullptr) == nullptr && filter != 0) {
        XSelectInput(s.display, win.id, attributes.event_mask | filter);
      }
    }
  }
  if (s.current != 0) XDefineCursor(s.display, win.id, s.current);
  const Window id = win.id;
  // The window has to be in the map before SetTitle, which ignores ids it does not find there.
  s.windows.emplace(id, std::move(win));
  SetTitle(id, titleUtf8);
  return id;
}

// An unknown id is ignored, so a second call does no harm. The shared image and input context go
// before the window they serve, and the map entry goes last because win refers into it.
void CXDisplayLink::DestroyWindow(WindowId window) {
  State& s = *m_state;
  auto found = s.windows.find(static_cast<Window>(window));
  if (found == s.windows.end()) return;
  State::Win& win = found->second;
  s.ReleaseShared(win);
  if (win.ic != nullptr) XDestroyIC(win.ic);
  XFreeGC(s.display, win.gc);
  XDestroyWindow(s.display, win.id);
  if (win.colormap != 0) XFreeColormap(s.display, win.colormap);
  s.windows.erase(found);
  XFlush(s.display);
}

// A request, not a fact: the window manager may choose otherwise, and the outcome comes back
// through Poll as Configured.
void CXDisplayLink::Place(WindowId window, int x, int y, int width, int height) {
  State& s = *m_state;
  if (!s.windows.count(static_cast<Window>(window))) return;
  XMoveResizeWindow(s.display, static_cast<Window>(window), x, y, static_cast<unsigned>(std::max(width, 1)),
                    static_cast<unsigned>(std::max(height, 1)));
}

void CXDisplayLink::Show(WindowId window, bool visible) {
  State& s = *m_state;
  if (!s.windows.count(static_cast<Window>(window))) return;
  if (visible) {
    XMapRaised(s.display, static_cast<Window>(window));
  } else {
    XUnmapWindow(s.display, static_cast<Window>(window));
  }
  XFlush(s.display);
}

void CXDisplayLink::SetTitle(WindowId window, const std::string& titleUtf8) {
  State& s = *m_state;
  if (!s.windows.count(static_cast<Window>(window))) return;
  XStoreName(s.display, static_cast<Window>(window), titleUtf8.c_str());
  // This property is UTF-8 by definition and is what current window managers read; the name stored
  // above serves older ones.
  XChangeProperty(s.display, static_cast<Window>(window), s.netWmName, s.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(titleUtf8.data()), static_cast<int>(titleUtf8.size()));
}

// With whole set the shape is removed and the window is a plain rectangle again. Without it the
// boxes become the shape; if none has an area, the shape is empty, so nothing is seen and no click
// lands.
void CXDisplayLink::SetShape(WindowId window, const std::vector<Box>& boxes, bool whole) {
  State& s = *m_state;
  if (!s.windows.count(static_cast<Window>(window))) return;
  if (whole) {
    XShapeCombineMask(s.display, static_cast<Window>(window), ShapeBounding, 0, 0, None, ShapeSet);
    XShapeCombineMask(s.display, static_cast<Window>(window), ShapeInput, 0, 0, None, ShapeSet);
    return;
  }
  std::vector<XRectangle> rectangles;
  rectangles.reserve(boxes.size());
  for (const Box& box : boxes) {
    if (box.right <= box.left || box.bottom <= box.top) continue;
    XRectangle r;
    // The protocol carries 16-bit coordinates; without the clamp 40000 would wrap to -25536. Right
    // and bottom are exclusive: left 10 and right 30 give a width of 20.
    r.x = static_cast<short>(std::clamp(box.left, -32768, 32767));
    r.y = static_cast<short>(std::clamp(box.top, -32768, 32767));
    r.width = static_cast<unsigned short>(std::min(box.right - box.left, 65535));
    r.height = static_cast<unsigned short>(std::min(box.bottom - box.top, 65535));
    rectangles.push_back(r);
  }
  // The input shape follows the visible one, so clicks outside fall through to what is below.
  for (int kind : {ShapeBounding, ShapeInput}) {
    XShapeCombineRectangles(s.display, static_cast<Window>(window), kind, 0, 0, rectangles.data(),
                            static_cast<int>(rectangles.size()), ShapeSet, Unsorted);
  }
  XFlush(s.display);
}

// Expects width times height pixels without gaps between rows. An empty picture counts as success;
// false means an unknown window or that no image could be made. Both paths have finished with the
// pixels on return, so the caller may reuse them.
bool CXDisplayLink::Present(WindowId window, const std::uint32_t* pixels, int width, int height) {
  State& s = *m_state;
  auto found = s.windows.find(static_cast<Window>(window));
  if (found == s.windows.end()) return false;
  if (width <= 0 || height <= 0 || pixels == nullptr) return true;
  State::Win& win = found->second;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  if (s.EnsureShared(win, width, height)) {
    XImage* image = win.shared->image;
    // Copied row by row because the image's rows may be longer than the caller's.
    for (int row = 0; row < height; ++row) {
      std::memcpy(image->data + static_cast<std::size_t>(row) * static_cast<std::size_t>(image->bytes_per_line),
                  reinterpret_cast<const char*>(pixels) + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    XShmPutImage(s.display, win.id, win.gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), False);
    XSync(s.display, False);  // the next present may overwrite the memory the server reads
    return true;
  }
  Visual* visual = win.translucent ? s.argb.visual : s.visual;
  const int depth = win.translucent ? 32 : s.depth;
  // Wraps the caller's pixels without copying them. The const_cast is needed for the type of the
  // parameter; XPutImage only reads them.
  XImage* image = XCreateImage(s.display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                               const_cast<char*>(reinterpret_cast<const char*>(pixels)), static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, static_cast<int>(rowBytes));
  if (image == nullptr) return false;
  image->byte_order = HostIsLittleEndian() ? LSBFirst : MSBFirst;  // pixels are native 32-bit words
  XPutImage(s.display, win.id, win.gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  image->data = nullptr;  // the pixels belong to the caller
  XDestroyImage(image);
  XFlush(s.display);
  return true;
}

void CXDisplayLink::SetPointerLook(PointerLook shape) {
  State& s = *m_state;
  if (!IsOpen()) return;
  s.ShowPointer(s.CursorFor(shape));
}

// Builds all frames or nothing: one bad frame frees those already made and gives 0. The returned
// id is the caller's to release with FreePointerImage; Close frees what is left.
PointerImageId CXDisplayLink::MakePointerImage(const std::vector<PointerFrame>& frames) {
  State& s = *m_state;
  if (!IsOpen() || frames.empty()) return 0;
  XcursorImages* images = XcursorImagesCreate(static_cast<int>(frames.size()));
  if (images == nullptr) return 0;
  for (const PointerFrame& frame : frames) {
    const std::size_t count = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    // The pixel count has to match exactly, as the copy below fills a buffer of width times height
    // words.
    XcursorImage* image = frame.width > 0 && frame.height > 0 && frame.pixels.size() == count
                              ? XcursorImageCreate(frame.width, frame.height)
                              : nullptr;
    if (image == nullptr) {
      XcursorImagesDestroy(images);
      return 0;
    }
    // The hot spot must lie inside the picture: 40 in a frame 32 wide becomes 31.
    image->xhot = static_cast<XcursorDim>(std::clamp(frame.hotX, 0, frame.width - 1));
    image->yhot = static_cast<XcursorDim>(std::clamp(frame.hotY, 0, frame.height - 1));
    image->delay = frame.delayMs;
    std::copy(frame.pixels.begin(), frame.pixels.end(), image->pixels);
    // nimage starts at 0 and counts the frames stored so far, so destroying the set early frees
    // just those.
    images->images[images->nimage++] = image;
  }
  // One picture makes a still pointer; several an animated one where the server animates
  // pointers (elsewhere the first picture stays).
  const Cursor made = XcursorImagesLoadCursor(s.display, images);
  XcursorImagesDestroy(images);
  if (made == 0) return 0;
  s.imageCursors.insert(made);
  return made;
}

void CXDisplayLink::FreePointerImage(PointerImageId image) {
  State& s = *m_state;
  // Taking the id out of the set is also the test that it is ours and not yet freed.
  if (!IsOpen() || s.imageCursors.erase(static_cast<Cursor>(image)) == 0) return;
  // A cursor still shown stays on the server until it is replaced.
  XFreeCursor(s.display, static_cast<Cursor>(image));
  // Otherwise new windows would be given a freed cursor, and ShowPointer would skip a new cursor
  // that happened to get the same id.
  if (s.current == static_cast<Cursor>(image)) s.current = 0;
}

void CXDisplayLink::SetPointerImage(PointerImageId image) {
  State& s = *m_state;
  if (!IsOpen() || s.imageCursors.count(static_cast<Cursor>(image)) == 0) return;
  s.ShowPointer(static_cast<Cursor>(image));
}

void CXDisplayLink::WarpPointer(int x, int y) {
  State& s = *m_state;
  if (!IsOpen()) return;
  // Without a source window the move is unconditional, and x and y are root coordinates.
  XWarpPointer(s.display, None, s.root, 0, 0, 0, 0, x, y);
  XFlush(s.display);
}

void CXDisplayLink::SetTextSpot(WindowId window, int x, int y) {
  State& s = *m_state;
  auto found = s.windows.find(static_cast<Window>(window));
  // Only the style that places its composition text has a spot to set; with the others the call
  // does nothing.
  if (found == s.windows.end() || found->second.ic == nullptr || (s.imStyle & XIMPreeditPosition) == 0) return;
  XPoint spot;
  spot.x = static_cast<short>(std::clamp(x, -32768, 32767));
  spot.y = static_cast<short>(std::clamp(y, -32768, 32767));
  // The list keeps the address of spot, not its value, so spot must live until XSetICValues has
  // returned.
  XVaNestedList attributes = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
  XSetICValues(found->second.ic, XNPreeditAttributes, attributes, nullptr);
  XFree(attributes);
}

// Hands a move or resize over to the window manager, which then follows the pointer itself. x and
// y are the root position of the press; the outcome arrives as Configured events.
void CXDisplayLink::BeginFrameDrag(WindowId window, FrameDrag part, int x, int y) {
  State& s = *m_state;
  if (!IsOpen() || !s.windows.count(static_cast<Window>(window))) return;
  // _NET_WM_MOVERESIZE directions.
  long direction = 8;
  // The numbers run clockwise from the top left corner, 0 to 7, with 8 for a move.
  switch (part) {
    case FrameDrag::TopLeft: direction = 0; break;
    case FrameDrag::Top: direction = 1; break;
    case FrameDrag::TopRight: direction = 2; break;
    case FrameDrag::Right: direction = 3; break;
    case FrameDrag::BottomRight: direction = 4; break;
    case FrameDrag::Bottom: direction = 5; break;
    case FrameDrag::BottomLeft: direction = 6; break;
    case FrameDrag::Left: direction = 7; break;
    case FrameDrag::Move: direction = 8; break;
  }
  // The press that started it holds the pointer; the window manager takes it over.
  XUngrabPointer(s.display, CurrentTime);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(window);
  event.xclient.message_type = XInternAtom(s.display, "_NET_WM_MOVERESIZE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = x;
  event.xclient.data.l[1] = y;
  event.xclient.data.l[2] = direction;
  event.xclient.data.l[3] = Button1;
  event.xclient.data.l[4] = 1;  // a normal application asks
  // Sent to the root window with these two masks because that is where a window manager listens
  // for such requests.
  XSendEvent(s.display, s.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(s.display);
}

void CXDisplayLink::Restack(const std::vector<WindowId>& topFirst) {
  State& s = *m_state;
  if (!IsOpen()) return;
  std::vector<Window> order;
  for (WindowId id : topFirst) {
    if (s.windows.count(static_cast<Window>(id))) order.push_back(static_cast<Window>(id));
  }
  // XRestackWindows leaves the first window where it is and puts the others below it in order, so
  // a single one has nothing to change. Unknown ids are left out: for A, unknown, B, window B goes
  // right below A.
  if (order.size() < 2) return;
  XRestackWindows(s.display, order.data(), static_cast<int>(order.size()));
  XFlush(s.display);
}

// The hint keeps a dialog above its owner under most window managers. An owner of 0 or one we do
// not know removes it.
void CXDisplayLink::SetOwner(WindowId window, WindowId owner) {
  State& s = *m_state;
  if (!IsOpen() || !s.windows.count(static_cast<Window>(window))) return;
  if (owner != 0 && s.windows.count(static_cast<Window>(owner))) {
    XSetTransientForHint(s.display, static_cast<Window>(window), static_cast<Window>(owner));
  } else {
    XDeleteProperty(s.display, static_cast<Window>(window), XA_WM_TRANSIENT_FOR);
  }
}

bool CXDisplayLink::Focus(WindowId window) {
  State& s = *m_state;
  if (!IsOpen() || !s.windows.count(static_cast<Window>(window))) return false;
  XWindowAttributes attributes{};
  // The server answers a focus request for a window that is not viewable with an error, so the
  // state is asked first. Just after Show this can still fail, until the window manager has mapped
  // the window.
  if (!XGetWindowAttributes(s.display, static_cast<Window>(window), &attributes) ||
      attributes.map_state != IsViewable) {
    return false;
  }
  XSetInputFocus(s.display, static_cast<Window>(window), RevertToParent, CurrentTime);
  XFlush(s.display);
  return true;
}

// A null text still takes the selection but offers no text, which is how an emptied clipboard is
// told to other clients.
bool CXDisplayLink::OwnClipboard(const std::string* utf8Text) {
  if (!IsOpen()) return false;
  return m_state->clipboard.Own(utf8Text != nullptr ? std::optional<std::string>(*utf8Text) : std::nullopt);
}

bool CXDisplayLink::IsClipboardElsewhere() { return IsOpen() && m_state->clipboard.IsOwnedElsewhere(); }

bool CXDisplayLink::ReadClipboard(std::string* utf8Text, int timeoutMs) {
  return IsOpen() && utf8Text != nullptr && m_state->clipboard.ReadElsewhere(utf8Text, timeoutMs);
}

// Appends what has arrived to out without waiting for more. The order of the checks matters: the
// input method sees an event first, then the clipboard takes those of its hidden window, and what
// remains belongs to our windows.
void CXDisplayLink::Poll(std::vector<Event>& out) {
  State& s = *m_state;
  if (!IsOpen()) return;
  while (!s.lost && XPending(s.display) > 0) {
    XEvent xe;
    XNextEvent(s.display, &xe);
    if (XFilterEvent(&xe, None)) continue;  // the input method took it
    bool taken = false;
    if (s.clipboard.Handle(xe, &taken)) {
      if (taken) {
        Event event;
        event.kind = Event::Kind::ClipboardTaken;
        out.push_back(event);
      }
      continue;
    }
    const Window target = xe.xany.window;
    auto found = s.windows.find(target);
    State::Win* win = found != s.windows.end() ? &found->second : nullptr;
    // From here on win is null for MappingNotify alone, so the cases for window events may use it
    // unchecked.
    if (win == nullptr && xe.type != MappingNotify) continue;
    Event event;
    event.window = target;
    switch (xe.type) {
      case MotionNotify:
        event.kind = Event::Kind::PointerMove;
        event.x = xe.xmotion.x_root;
        event.y = xe.xmotion.y_root;
        out.push_back(event);
        break;
      case LeaveNotify:
        // Leaving for another client's window or the desktop: our windows learn where it went.
        if (xe.xcrossing.mode == NotifyNormal && xe.xcrossing.detail != NotifyInferior) {
          event.kind = Event::Kind::PointerLeft;
          event.x = xe.xcrossing.x_root;
          event.y = xe.xcrossing.y_root;
          out.push_back(event);
        }
        break;
      case ButtonPress:
      case ButtonRelease: {
        const unsigned button = xe.xbutton.button;
        event.x = xe.xbutton.x_root;
        event.y = xe.xbutton.y_root;
        // Button 4 gives a vertical step of 1 and button 5 of -1; button 6 gives a horizontal step
        // of -1 and button 7 of 1.
        if (button >= Button4 && button <= kButtonWheelRight) {
          if (xe.type == ButtonRelease) break;  // a wheel notch is a press and a release
          event.kind = Event::Kind::Wheel;
          event.horizontal = button >= kButtonWheelLeft;
          event.wheelSteps = button == Button4 || button == kButtonWheelRight ? 1 : -1;
        } else if (button >= Button1 && button <= Button3) {
          event.kind = xe.type == ButtonPress ? Event::Kind::ButtonDown : Event::Kind::ButtonUp;
          event.button = static_cast<int>(button);
        } else {
          break;
        }
        out.push_back(event);
        break;
      }
      case KeyPress: s.TranslateKey(xe.xkey, win, out); break;
      case KeyRelease:
        event.kind = Event::Kind::KeyUp;
        event.keysym = static_cast<std::uint32_t>(XLookupKeysym(&xe.xkey, 0));
        out.push_back(event);
        break;
      case FocusIn:
        // The input context follows the keyboard even for changes not reported below, such as
        // those of a key grab, which have another mode than NotifyNormal.
        if (win->ic != nullptr) XSetICFocus(win->ic);
        if (xe.xfocus.mode == NotifyNormal && xe.xfocus.detail != NotifyPointer) {
          event.kind = Event::Kind::GotFocus;
          out.push_back(event);
        }
        break;
      case FocusOut:
        if (win->ic != nullptr) XUnsetICFocus(win->ic);
        // The keyboard went to another window; leaving for a child or a pointer-follows-focus
        // change is no loss.
        if (xe.xfocus.mode == NotifyNormal && xe.xfocus.detail != NotifyPointer && xe.xfocus.detail != NotifyInferior) {
          event.kind = Event::Kind::LostFocus;
          out.push_back(event);
        }
        break;
      case ConfigureNotify: {
        Window child = 0;
        int x = 0;
        int y = 0;
        // The event's position may be relative to a frame of the window manager. In a frame at
        // 100,80 with a 24 pixel title the event can say 0,24, while the translation gives the
        // root position 100,104.
        XTranslateCoordinates(s.display, target, s.root, 0, 0, &x, &y, &child);
        event.kind = Event::Kind::Configured;
        event.x = x;
        event.y = y;
        event.width = xe.xconfigure.width;
        event.height = xe.xconfigure.height;
        out.push_back(event);
        break;
      }
      case ClientMessage:
        if (xe.xclient.message_type == s.wmProtocols && static_cast<Atom>(xe.xclient.data.l[0]) == s.wmDelete) {
          event.kind = Event::Kind::CloseRequest;
          out.push_back(event);
        }
        break;
      case Expose:
        // The count tells how many exposures of the same series still follow, so a series gives
        // one Exposed event.
        if (xe.xexpose.count == 0) {
          event.kind = Event::Kind::Exposed;
          out.push_back(event);
        }
        break;
      case MappingNotify: XRefreshKeyboardMapping(&xe.xmapping); break;
      default: break;
    }
  }
}

// Returns when the server sends something, Wake is called or the time is up; a negative time waits
// without limit. Events are left for Poll.
void CXDisplayLink::Wait(int timeoutMs) {
  State& s = *m_state;
  if (!IsOpen()) return;
  XFlush(s.display);
  // Xlib may have read events into its own queue already; the socket would then stay quiet and
  // poll would sleep although there is work.
  if (!s.lost && XPending(s.display) == 0) {
    std::array<pollfd, 2> fds{};
    fds[0].fd = ConnectionNumber(s.display);
    fds[0].events = POLLIN;
    fds[1].fd = s.wakePipe[0];
    fds[1].events = POLLIN;
    poll(fds.data(), fds.size(), timeoutMs);
  }
  char drain[64];
  // Empties the pipe, so several wakes end one wait rather than several.
  while (read(s.wakePipe[0], drain, sizeof(drain)) > 0) {
  }
}

// Uses the pipe and no Xlib call, so another thread can end a Wait without touching the
// connection.
void CXDisplayLink::Wake() {
  const int end = m_state->wakePipe[1];
  if (end < 0) return;
  const char one = 1;
  [[maybe_unused]] const ssize_t written = write(end, &one, 1);  // a full pipe already wakes
}

void CXDisplayLink::Sync() {
  // The round trip brings in the errors of earlier requests, so TakeError can report them right
  // after.
  if (IsOpen()) XSync(m_state->display, False);
}

std::string CXDisplayLink::TakeError() {
  std::string line;
  // The swap leaves the kept line empty, which is what lets KeepError record the next error.
  line.swap(m_state->error);
  return line;
}

}  // namespace plat::xdisplay
