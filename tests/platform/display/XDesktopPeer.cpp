/*
 * Acts as a second X client in two halves, each with its own display connection. The caller's
 * thread uses the connection opened in the constructor to read the clipboard, look at the pointer
 * and count its changes. Offer starts a thread in which Serve takes the CLIPBOARD selection and
 * answers requests until m_stop is set. The two threads talk through atomics: m_stop goes in, and
 * m_ready, m_owning and m_answered come out. Check IsConnected before reading or pointer calls,
 * because those hand the display to Xlib without testing it.
 */
#include "XDesktopPeer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <chrono>
#include <thread>

#include "RealTimeWait.h"

namespace OrvicTest {
namespace {

// Longest sleep of the serving thread between looks at m_stop, so StopOffering waits about this
// long for an idle thread.
constexpr int kServeLookMs = 10;
constexpr char kPeerProperty[] = "PEER_CLIPBOARD";

using Clock = std::chrono::steady_clock;

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// An incremental transfer the peer is sending to one requestor.
struct Transfer {
  Window requestor = 0;
  Atom property = 0;
  Atom type = 0;
  std::string bytes;
  std::size_t sent = 0;
  // Set once the empty piece that ends an incremental transfer is written; the entry goes when the
  // requestor deletes that piece too.
  bool finished = false;
};

}  // namespace

struct XDesktopPeer::Connection {
  Display* display = nullptr;
  Window window = 0;
  int fixesEventBase = -1;  // set once pointer changes are watched
  int pointerChanges = 0;
};

XDesktopPeer::XDesktopPeer(const std::string& displayName) : m_displayName(displayName) {
  // Allocated before the display is opened, so IsConnected and the destructor can dereference it
  // even when the connection fails.
  m_connection = std::make_unique<Connection>();
  m_connection->display = XOpenDisplay(displayName.c_str());
  if (m_connection->display == nullptr) return;
  Display* display = m_connection->display;
  // Never mapped: it serves only as the requestor window on which clipboard owners leave their
  // answer.
  m_connection->window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, m_connection->window, PropertyChangeMask);
}

// The thread has to be joined first, since destroying a joinable std::thread ends the process.
XDesktopPeer::~XDesktopPeer() {
  StopOffering();
  if (m_connection->display != nullptr) XCloseDisplay(m_connection->display);
}

bool XDesktopPeer::IsConnected() const { return m_connection->display != nullptr; }

bool XDesktopPeer::ClipboardHasOwner() {
  Display* display = m_connection->display;
  return XGetSelectionOwner(display, Intern(display, "CLIPBOARD")) != None;
}

std::optional<std::string> XDesktopPeer::ReadClipboard(const std::string& target, const std::function<void()>& pump,
                                                       int timeoutMs) {
  Display* display = m_connection->display;
  const Window window = m_connection->window;
  const Atom property = Intern(display, kPeerProperty);
  // Removes what an earlier answer left, so that old data cannot be read as the reply to this
  // request.
  XDeleteProperty(display, window, property);
  XConvertSelection(display, Intern(display, "CLIPBOARD"), Intern(display, target.c_str()), property, window,
                    CurrentTime);
  // Sends the request before the first pump; otherwise an owner that answers from pump could not
  // see it in that round.
  XFlush(display);
  const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Clock::now() < until) {
    pump();
    XEvent event;
    while (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
      // A notification without a property is a refusal, and also what the server sends when nobody
      // owns the selection.
      if (event.xselection.property == None) return std::nullopt;
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long after = 0;
      unsigned char* data = nullptr;
      // The length counts 32-bit units, so up to 64 MiB is read at once. True deletes the property
      // once it has been read to its end.
      XGetWindowProperty(display, window, property, 0, 0x1000000, True, AnyPropertyType, &type, &format, &count, &after,
                         &data);
      std::string bytes;
      if (data != nullptr && format == 8) bytes.assign(reinterpret_cast<const char*>(data), count);
      if (data != nullptr && format == 32) {
        // A list of atoms: their names, one per line.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        // Xlib hands out format 32 data as an array of long, the size of Atom, so stepping by Atom
        // is right even where long has 64 bits.
        for (unsigned long i = 0; i < count; ++i) {
          char* name = XGetAtomName(display, atoms[i]);
          bytes += std::string(name != nullptr ? name : "?") + "\n";
          if (name != nullptr) XFree(name);
        }
      }
      if (data != nullptr) XFree(data);
      return bytes;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}

std::vector<std::string> XDesktopPeer::ClipboardTargets(const std::function<void()>& pump, int timeoutMs) {
  std::vector<std::string> names;
  const std::optional<std::string> lines = ReadClipboard("TARGETS", pump, timeoutMs);
  if (!lines) return names;
  std::size_t start = 0;
  // Every name ends in a newline, so nothing is left over at the end: "TARGETS\nUTF8_STRING\n" has
  // breaks at 7 and 19, start moves to 8 and then 20, and the next find fails.
  for (std::size_t end = lines->find('\n'); end != std::string::npos; end = lines->find('\n', start)) {
    names.push_back(lines->substr(start, end - start));
    start = end + 1;
  }
  return names;
}

bool XDesktopPeer::Offer(const ClipboardOffer& offer) {
  // Ends an earlier offer before the flags are reset. StopOffering leaves m_stop true, so
  // resetting first would make the new Serve quit at once.
  StopOffering();
  m_stop = false;
  m_ready = false;
  m_owning = false;
  m_answered = 0;
  // The offer is captured by value, so the thread does not depend on the caller's object.
  m_server = std::thread([this, offer] { Serve(offer); });
  WaitInRealTimeUntil([this] { return m_ready.load(); });
  return m_owning;
}

bool XDesktopPeer::StillOffering() const { return m_owning; }

int XDesktopPeer::Answered() const { return m_answered; }

// Safe to call with no thread running. m_owning is cleared after the join because Serve may still
// write it until then.
void XDesktopPeer::StopOffering() {
  m_stop = true;
  if (m_server.joinable()) m_server.join();
  m_owning = false;
}

void XDesktopPeer::Serve(ClipboardOffer offer) {
  // A connection of its own: a separate program answers while the test's loop waits.
  Display* display = XOpenDisplay(m_displayName.c_str());
  if (display == nullptr) {
    // Reported even on failure, so Offer wakes at once and finds m_owning still false.
    m_ready = true;
    return;
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = Intern(display, "CLIPBOARD");
  const Atom targets = Intern(display, "TARGETS");
  const Atom incremental = Intern(display, "INCR");
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  // XSetSelectionOwner returns no verdict, so the server is asked who owns the selection now. This
  // must be stored before m_ready, as Offer reads it right after seeing that flag.
  m_owning = XGetSelectionOwner(display, clipboard) == window;
  m_ready = true;
  std::vector<Transfer> transfers;
  while (!m_stop) {
    // Drains Xlib's own queue before poll, which sees only the socket and would sleep on events
    // already read. XPending also flushes the output, which sends the pieces written below.
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionClear) m_owning = false;
      // In an incremental transfer the requestor deletes the property to ask for the next piece.
      if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
        for (auto it = transfers.begin(); it != transfers.end(); ++it) {
          if (it->requestor != event.xproperty.window || it->property != event.xproperty.atom) continue;
          if (it->finished) {
            transfers.erase(it);
            break;
          }
          // With 10 bytes and pieceBytes 4 the pieces are 4, 4, 2 and 0 bytes; the empty one marks
          // the end and sets finished.
          const std::size_t piece = std::min(offer.pieceBytes, it->bytes.size() - it->sent);
          XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(it->bytes.data() + it->sent), static_cast<int>(piece));
          it->sent += piece;
          it->finished = piece == 0;
          break;
        }
      }
      // A silent offer drops requests here but keeps the selection, so the requestor runs into its
      // timeout.
      if (event.type != SelectionRequest || offer.silent) continue;
      const XSelectionRequestEvent& request = event.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = request.requestor;
      reply.xselection.selection = request.selection;
      reply.xselection.target = request.target;
      reply.xselection.time = request.time;
      // None means refusal and stays in the reply unless a branch below stores the content.
      reply.xselection.property = None;
      char* name = XGetAtomName(display, request.target);
      const std::string target = name != nullptr ? name : "";
      if (name != nullptr) XFree(name);
      const auto found = offer.content.find(target);
      // The list is built from the offer, with TARGETS itself first, and does not count in
      // m_answered.
      if (request.target == targets) {
        std::vector<Atom> offered = {targets};
        for (const auto& [named, bytes] : offer.content) offered.push_back(Intern(display, named.c_str()));
        XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
        reply.xselection.property = request.property;
      } else if (found != offer.content.end() && offer.pieceBytes > 0) {
        // Selected before the INCR property is written, or its deletion, which starts the first
        // piece, could be missed.
        XSelectInput(display, request.requestor, PropertyChangeMask);
        const long size = static_cast<long>(found->second.size());
        XChangeProperty(display, request.requestor, request.property, incremental, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers.push_back(Transfer{request.requestor, request.property, request.target, found->second, 0, false});
        reply.xselection.property = request.property;
        // Counted when the transfer begins, not when its last piece is taken.
        ++m_answered;
      } else if (found != offer.content.end()) {
        XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(found->second.data()),
                        static_cast<int>(found->second.size()));
        reply.xselection.property = request.property;
        ++m_answered;
      }
      // Sent after the property is written, so the data is there when the requestor learns of it.
      XSendEvent(display, request.requestor, False, NoEventMask, &reply);
      XFlush(display);
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, kServeLookMs);
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

std::optional<PointerPicture> XDesktopPeer::Pointer() {
  Display* display = m_connection->display;
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) return std::nullopt;
  PointerPicture picture;
  picture.width = image->width;
  picture.height = image->height;
  picture.hotX = image->xhot;
  picture.hotY = image->yhot;
  if (image->name != nullptr) picture.name = image->name;
  // XFixes stores each 32-bit pixel in an unsigned long, so the pixels are narrowed one by one
  // instead of copied as a block.
  for (std::size_t i = 0; i < static_cast<std::size_t>(image->width) * image->height; ++i) {
    picture.pixels.push_back(static_cast<std::uint32_t>(image->pixels[i]));
  }
  // Frees the pixels and the name along with the image, so both must be copied before this.
  XFree(image);
  return picture;
}

std::optional<PointerPicture> XDesktopPeer::FontPointer(FontGlyph glyph, int x, int y) {
  Display* display = m_connection->display;
  const Window shown = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, 20, 20, 0, 0, 0);
  unsigned shape = XC_left_ptr;
  if (glyph == FontGlyph::IBeam) shape = XC_xterm;
  if (glyph == FontGlyph::Hand) shape = XC_hand2;
  if (glyph == FontGlyph::SizeWe) shape = XC_sb_h_double_arrow;
  if (glyph == FontGlyph::SizeNs) shape = XC_sb_v_double_arrow;
  if (glyph == FontGlyph::SizeNwse) shape = XC_bottom_right_corner;
  if (glyph == FontGlyph::Watch) shape = XC_watch;
  const Cursor cursor = XCreateFontCursor(display, shape);
  XDefineCursor(display, shown, cursor);
  XMapRaised(display, shown);
  // Aims at the middle of the 20 by 20 window: for x 700 and y 500 the pointer goes to 710, 510.
  // It is not moved back afterwards.
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x + 10, y + 10);
  XSync(display, False);
  std::optional<PointerPicture> picture = Pointer();
  XDestroyWindow(display, shown);
  XFreeCursor(display, cursor);
  XSync(display, False);
  return picture;
}

bool XDesktopPeer::WatchPointerChanges() {
  Display* display = m_connection->display;
  int errorBase = 0;
  if (!XFixesQueryExtension(display, &m_connection->fixesEventBase, &errorBase)) return false;
  XFixesSelectCursorInput(display, DefaultRootWindow(display), XFixesDisplayCursorNotifyMask);
  // Changes reported before now (while an earlier watch ran) are not counted.
  PointerChanges();
  // The call above adds the old events to the count, so the reset has to follow it.
  m_connection->pointerChanges = 0;
  return true;
}

int XDesktopPeer::PointerChanges() {
  Display* display = m_connection->display;
  if (m_connection->fixesEventBase < 0) return 0;
  // The round trip brings in the notifications the server has already sent, so the loop can take
  // them from the queue without blocking. The count is a running total that reading does not
  // reset.
  XSync(display, False);
  XEvent event;
  while (XCheckTypedEvent(display, m_connection->fixesEventBase + XFixesCursorNotify, &event)) {
    ++m_connection->pointerChanges;
  }
  return m_connection->pointerChanges;
}

}  // namespace OrvicTest
