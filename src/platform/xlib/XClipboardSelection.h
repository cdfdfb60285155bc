// The CLIPBOARD selection of the display connection: a hidden window of ours owns it while this
// process copied last and answers the other clients' requests for its text; while another
// client owns it, its text is asked for and waited for, within a bound. Only the X side of
// the display backend includes this header (it needs the X types).
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace plat::xdisplay {

class CXClipboardSelection {
 public:
  // Makes the hidden window on the connection; false when the server refused it. Server
  // errors of the answers (a requestor gone meanwhile) are kept out of errorLine; lost is
  // the connection's broken flag.
  bool Open(Display* display, std::string* errorLine, const bool* lost);
  // Destroys the window (giving the selection up) unless the connection broke, and forgets it.
  void Close(bool connectionLost);

  // Takes the selection with this text (UTF-8; none: an emptied clipboard); false when the
  // server did not give it to us.
  bool Own(const std::optional<std::string>& utf8Text);
  // TRUE while another client owns the selection.
  bool IsOwnedElsewhere();
  // Asks that client for its text as UTF8_STRING, else as STRING (Latin-1, converted), and
  // waits at most timeoutMs for each answer; false when it has none or does not answer.
  bool ReadElsewhere(std::string* utf8Text, int timeoutMs);

  // Handles an event of the hidden window: answers a request, notes that another client took
  // the selection (*taken), drops notices that come late. False for any other window's event.
  bool Handle(const XEvent& event, bool* taken);

 private:
  // What a wait is for: an owner's answer, a new piece of an incremental transfer, the time.
  enum class Awaited { Answer, NewData, Time };
  struct Pending;
  static Bool Matches(Display* display, XEvent* event, XPointer pending);
  // Waits for an event of the hidden window, at most until the deadline (steady
  // milliseconds); other events stay queued for the event loop.
  bool WaitFor(Awaited what, long long deadlineMs, XEvent* out);
  // Drops such events that are queued already.
  void DropWaiting(Awaited what);
  // A server time now (a property change's), so that the selection is taken at a true time.
  Time ServerTime();
  // The transfer property's whole content, deleted after reading; false when it is not text.
  bool TakeProperty(std::string* bytes, Atom* type);
  bool ReadIncrementally(std::string* bytes, int timeoutMs);
  bool Convert(Atom target, std::string* bytes, int timeoutMs, bool* answered);
  void Answer(const XSelectionRequestEvent& request);

  Display* m_display = nullptr;
  Window m_window = 0;
  std::string* m_errorLine = nullptr;
  const bool* m_lost = nullptr;
  Atom m_clipboard = 0;
  Atom m_targets = 0;
  Atom m_timestamp = 0;
  Atom m_utf8 = 0;
  Atom m_incremental = 0;
  Atom m_transfer = 0;   // the property our requests use
  Atom m_timeProbe = 0;  // the property whose change tells the server's time
  bool m_owned = false;
  Time m_ownedSince = 0;
  std::optional<std::string> m_text;
};

}  // namespace plat::xdisplay
