#include "platform/xlib/XClipboardSelection.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/kernel/Utf8Encoder.h"

namespace plat::xdisplay {
namespace {

// Text beyond this is not taken from another client: it could only come from a wrong length.
constexpr unsigned long kMaxTransferBytes = 64UL << 20;
// Room a ChangeProperty request needs besides its data.
constexpr long kRequestHeadroomBytes = 256;
// How long the server may take to tell the time; it answers at once unless it is gone.
constexpr int kTimeProbeMs = 1000;
// An owner sending its text in pieces, each within the answer time, still ends by then.
constexpr long long kMaxIncrementalMs = 30000;

long long SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct CXClipboardSelection::Pending {
  Window window;
  Atom selection;
  Atom property;
  Atom timeProbe;
  Awaited what;
};

Bool CXClipboardSelection::Matches(Display*, XEvent* event, XPointer argument) {
  const auto* pending = reinterpret_cast<const Pending*>(argument);
  if (event->xany.window != pending->window) return False;
  switch (pending->what) {
    case Awaited::Answer:
      return event->type == SelectionNotify && event->xselection.selection == pending->selection ? True : False;
    case Awaited::NewData:
      return event->type == PropertyNotify && event->xproperty.atom == pending->property &&
                     event->xproperty.state == PropertyNewValue
                 ? True
                 : False;
    case Awaited::Time:
      return event->type == PropertyNotify && event->xproperty.atom == pending->timeProbe ? True : False;
  }
  return False;
}

bool CXClipboardSelection::Open(Display* display, std::string* errorLine, const bool* lost) {
  Close(false);
  m_display = display;
  m_errorLine = errorLine;
  m_lost = lost;
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  m_window = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, CWEventMask, &attributes);
  if (m_window == 0) return false;
  char clipboard[] = "CLIPBOARD";
  char targets[] = "TARGETS";
  char timestamp[] = "TIMESTAMP";
  char utf8[] = "UTF8_STRING";
  char incremental[] = "INCR";
  char transfer[] = "ORVIC_SELECTION";
  char timeProbe[] = "ORVIC_TIME";
  char* names[] = {clipboard, targets, timestamp, utf8, incremental, transfer, timeProbe};
  Atom atoms[std::size(names)] = {};
  XInternAtoms(display, names, static_cast<int>(std::size(names)), False, atoms);
  m_clipboard = atoms[0];
  m_targets = atoms[1];
  m_timestamp = atoms[2];
  m_utf8 = atoms[3];
  m_incremental = atoms[4];
  m_transfer = atoms[5];
  m_timeProbe = atoms[6];
  return true;
}

void CXClipboardSelection::Close(bool connectionLost) {
  if (m_display != nullptr && m_window != 0 && !connectionLost) XDestroyWindow(m_display, m_window);
  m_display = nullptr;
  m_window = 0;
  m_owned = false;
  m_text.reset();
}

bool CXClipboardSelection::WaitFor(Awaited what, long long deadlineMs, XEvent* out) {
  Pending pending{m_window, m_clipboard, m_transfer, m_timeProbe, what};
  for (;;) {
    if (*m_lost) return false;
    if (XCheckIfEvent(m_display, out, &Matches, reinterpret_cast<XPointer>(&pending))) return true;
    const long long left = deadlineMs - SteadyMs();
    if (left <= 0 || *m_lost) return false;
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
  }
}

void CXClipboardSelection::DropWaiting(Awaited what) {
  Pending pending{m_window, m_clipboard, m_transfer, m_timeProbe, what};
  XEvent stale;
  while (XCheckIfEvent(m_display, &stale, &Matches, reinterpret_cast<XPointer>(&pending))) {
  }
}

Time CXClipboardSelection::ServerTime() {
  // Appending nothing changes no value but is a change the server stamps with its time.
  DropWaiting(Awaited::Time);
  XChangeProperty(m_display, m_window, m_timeProbe, XA_STRING, 8, PropModeAppend, nullptr, 0);
  XEvent stamped;
  if (!WaitFor(Awaited::Time, SteadyMs() + kTimeProbeMs, &stamped)) return CurrentTime;
  return stamped.xproperty.time;
}

bool CXClipboardSelection::Own(const std::optional<std::string>& utf8Text) {
  if (m_window == 0 || *m_lost) return false;
  const Time now = ServerTime();
  XSetSelectionOwner(m_display, m_clipboard, m_window, now);
  m_owned = XGetSelectionOwner(m_display, m_clipboard) == m_window;
  m_ownedSince = now;
  m_text = m_owned ? utf8Text : std::nullopt;
  return m_owned;
}

bool CXClipboardSelection::IsOwnedElsewhere() {
  if (m_window == 0 || *m_lost) return false;
  const Window owner = XGetSelectionOwner(m_display, m_clipboard);
  return owner != None && owner != m_window;
}

bool CXClipboardSelection::TakeProperty(std::string* bytes, Atom* type) {
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  *type = None;
  if (XGetWindowProperty(m_display, m_window, m_transfer, 0, 0, False, AnyPropertyType, type, &format, &count, &after,
                         &data) != Success) {
    return false;
  }
  if (data != nullptr) XFree(data);
  if (*type == m_incremental || format != 8 || after > kMaxTransferBytes) {
    XDeleteProperty(m_display, m_window, m_transfer);
    return *type == m_incremental;
  }
  data = nullptr;
  const long units = static_cast<long>((after + 3) / 4);
  if (XGetWindowProperty(m_display, m_window, m_transfer, 0, units, True, AnyPropertyType, type, &format, &count,
                         &after, &data) != Success) {
    return false;
  }
  bytes->assign(reinterpret_cast<const char*>(data), data != nullptr ? count : 0);
  if (data != nullptr) XFree(data);
  return true;
}

bool CXClipboardSelection::ReadIncrementally(std::string* bytes, int timeoutMs) {
  // The owner sends a piece each time we delete the last one, and an empty piece at the end.
  bytes->clear();
  const long long end = SteadyMs() + kMaxIncrementalMs;
  for (;;) {
    XEvent arrived;
    if (!WaitFor(Awaited::NewData, std::min(end, SteadyMs() + timeoutMs), &arrived)) return false;
    std::string piece;
    Atom type = None;
    if (!TakeProperty(&piece, &type) || type == m_incremental) return false;
    if (piece.empty()) return true;
    if (bytes->size() + piece.size() > kMaxTransferBytes) return false;
    bytes->append(piece);
  }
}

bool CXClipboardSelection::Convert(Atom target, std::string* bytes, int timeoutMs, bool* answered) {
  *answered = false;
  // Answers that came too late for an earlier request are no answer to this one.
  DropWaiting(Awaited::Answer);
  XDeleteProperty(m_display, m_window, m_transfer);
  XConvertSelection(m_display, m_clipboard, target, m_transfer, m_window, CurrentTime);
  XEvent answer;
  if (!WaitFor(Awaited::Answer, SteadyMs() + timeoutMs, &answer)) return false;
  *answered = true;
  if (answer.xselection.property == None) return false;
  // The owner's own write of the property came before its answer: only later writes are pieces.
  DropWaiting(Awaited::NewData);
  Atom type = None;
  if (!TakeProperty(bytes, &type)) return false;
  return type == m_incremental ? ReadIncrementally(bytes, timeoutMs) : true;
}

bool CXClipboardSelection::ReadElsewhere(std::string* utf8Text, int timeoutMs) {
  if (m_window == 0 || *m_lost) return false;
  std::string bytes;
  bool answered = false;
  if (Convert(m_utf8, &bytes, timeoutMs, &answered)) {
    *utf8Text = std::move(bytes);
    return true;
  }
  // An owner that did not answer at all is not asked a second time.
  if (!answered || !Convert(XA_STRING, &bytes, timeoutMs, &answered)) return false;
  utf8Text->clear();
  for (unsigned char latin1 : bytes) detail::AppendUtf8(*utf8Text, latin1);
  return true;
}

void CXClipboardSelection::Answer(const XSelectionRequestEvent& request) {
  XEvent reply{};
  XSelectionEvent& notice = reply.xselection;
  notice.type = SelectionNotify;
  notice.display = m_display;
  notice.requestor = request.requestor;
  notice.selection = request.selection;
  notice.target = request.target;
  notice.time = request.time;
  notice.property = None;
  // A request made before we took the selection asks for what another client held then (when
  // the server told us no time, every request is taken as a later one).
  const bool ours = m_owned && request.selection == m_clipboard &&
                    (request.time == CurrentTime || m_ownedSince == CurrentTime ||
                     static_cast<std::int32_t>(request.time - m_ownedSince) >= 0);
  // Old clients name no property: the target is the property then.
  const Atom property = request.property != None ? request.property : request.target;
  long maxBytes = XExtendedMaxRequestSize(m_display);
  if (maxBytes == 0) maxBytes = XMaxRequestSize(m_display);
  maxBytes = maxBytes * 4 - kRequestHeadroomBytes;
  const std::string before = *m_errorLine;
  if (ours && request.target == m_targets) {
    std::vector<Atom> offered = {m_targets, m_timestamp};
    if (m_text) offered.push_back(m_utf8);
    XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
    notice.property = property;
  } else if (ours && request.target == m_timestamp) {
    const long since = static_cast<long>(m_ownedSince);
    XChangeProperty(m_display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&since), 1);
    notice.property = property;
  } else if (ours && request.target == m_utf8 && m_text && static_cast<long>(m_text->size()) <= maxBytes) {
    XChangeProperty(m_display, request.requestor, property, m_utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(m_text->data()), static_cast<int>(m_text->size()));
    notice.property = property;
  }
  XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
  XSync(m_display, False);
  // A requestor that went away meanwhile is no fault of ours.
  *m_errorLine = before;
}

bool CXClipboardSelection::Handle(const XEvent& event, bool* taken) {
  if (m_window == 0 || event.xany.window != m_window) return false;
  if (event.type == SelectionRequest) {
    Answer(event.xselectionrequest);
  } else if (event.type == SelectionClear && event.xselectionclear.selection == m_clipboard && m_owned) {
    // A notice of a loss from before we took the selection again is old news.
    if (XGetSelectionOwner(m_display, m_clipboard) != m_window) {
      m_owned = false;
      m_text.reset();
      *taken = true;
    }
  }
  // Anything else is a late answer or a property notice of a finished transfer.
  return true;
}

}  // namespace plat::xdisplay
