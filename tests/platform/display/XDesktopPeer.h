// Another program on the test's X server, as a user's terminal or browser is: it reads what
// this process put on the clipboard, puts text of its own there (answering from a thread of
// its own, as a separate program would while this one waits), and looks at the pointer.
// Plain C++ types only: the X headers stay inside XDesktopPeer.cpp.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace OrvicTest {

// What the peer answers while it holds the clipboard.
struct ClipboardOffer {
  std::map<std::string, std::string> content;  // by target name ("UTF8_STRING", "STRING")
  std::size_t pieceBytes = 0;                   // above 0: sent incrementally, in pieces of this size
  bool silent = false;                          // takes the clipboard but never answers
};

// What the pointer shows: premultiplied 0xAARRGGBB pixels, rows top-down.
struct PointerPicture {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::uint32_t> pixels;
  std::string name;  // what the server calls the cursor ("xterm" ...); empty when unnamed
};

class XDesktopPeer {
 public:
  explicit XDesktopPeer(const std::string& displayName);
  ~XDesktopPeer();
  XDesktopPeer(const XDesktopPeer&) = delete;
  XDesktopPeer& operator=(const XDesktopPeer&) = delete;

  bool IsConnected() const;

  // Asks the clipboard's owner for its content as target, calling pump between looks (the
  // owner may be this process, which answers from its loop); nothing when there is no owner,
  // it refuses, or no answer comes within timeoutMs.
  std::optional<std::string> ReadClipboard(const std::string& target, const std::function<void()>& pump, int timeoutMs);
  // The targets the owner offers, by name; empty when it refuses or does not answer.
  std::vector<std::string> ClipboardTargets(const std::function<void()>& pump, int timeoutMs);
  // TRUE while some client owns the clipboard.
  bool ClipboardHasOwner();

  // Takes the clipboard and answers requests until StopOffering; false when it did not get it.
  bool Offer(const ClipboardOffer& offer);
  // TRUE while the peer still holds what it offered (another client may have taken it).
  bool StillOffering() const;
  // The requests it answered with content.
  int Answered() const;
  // Gives the clipboard up (its window goes) and ends the answering thread.
  void StopOffering();

  // What the pointer looks like now; nothing when the server does not say.
  std::optional<PointerPicture> Pointer();
  // What the pointer looks like over a window of the peer's own with the X font cursor of an
  // arrow, an I-beam, a hand, a sizing arrow or the watch, shown at a root point away from the
  // test's windows.
  enum class FontGlyph { Arrow, IBeam, Hand, SizeWe, SizeNs, SizeNwse, Watch };
  std::optional<PointerPicture> FontPointer(FontGlyph glyph, int x, int y);
  // Counts from now on every change of the pointer's look the server reports (XFixes cursor
  // notifications); false when the server cannot report them.
  bool WatchPointerChanges();
  // The changes reported since WatchPointerChanges, as the server has sent them by now.
  int PointerChanges();

 private:
  struct Connection;
  void Serve(ClipboardOffer offer);

  std::string m_displayName;
  std::unique_ptr<Connection> m_connection;
  std::thread m_server;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_ready{false};
  std::atomic<bool> m_owning{false};
  std::atomic<int> m_answered{0};
};

}  // namespace OrvicTest
