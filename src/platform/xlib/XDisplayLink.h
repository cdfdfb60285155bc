// The connection to an X server, in plain C++ types. Its .cpp (with the clipboard selection's,
// which it uses) is the only file that sees the X headers (their Bool and Status names clash
// with the window layer's types), so the display backend talks to X only through this class.
// Windows are named by their X ids.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::xdisplay {

using WindowId = std::uint64_t;

// Xlib has one error handler and one lost-connection handler for the whole process. This layer
// installs its own; errors and lost connections of another connection of the process (the
// browser engine's toolkit has one) go to these instead, with that connection's Display and
// XErrorEvent; without them they are ignored.
using ForeignErrorHandler = int (*)(void* display, void* event);
using ForeignLostHandler = int (*)(void* display);
void SetForeignDisplayHandlers(ForeignErrorHandler error, ForeignLostHandler lost);
// Makes this layer's handlers the process's (again, after a toolkit replaced them).
void InstallErrorHandlers();

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// What the pointer looks like over our windows.
enum class PointerLook { Arrow, IBeam, Wait, Cross, UpArrow, SizeNwse, SizeNesw, SizeWe, SizeNs, SizeAll, No, Hand,
                         AppStarting, Help, Hidden };

// A picture of the pointer made from pixels: premultiplied 0xAARRGGBB words, rows top-down;
// in an animated pointer each picture shows for its delay.
struct PointerFrame {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  unsigned delayMs = 0;
  std::vector<std::uint32_t> pixels;
};
using PointerImageId = std::uint64_t;

struct Event {
  // ClipboardTaken: another client took the clipboard this process held.
  enum class Kind { PointerMove, PointerLeft, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Text, GotFocus, LostFocus, Configured,
                    CloseRequest, Exposed, ClipboardTaken };
  Kind kind = Kind::PointerMove;
  WindowId window = 0;
  int x = 0;  // root (screen) coordinates of the pointer, or of the window for Configured
  int y = 0;
  int width = 0;  // Configured
  int height = 0;
  int button = 0;      // 1 left, 2 middle, 3 right
  int wheelSteps = 0;  // + away from the user, or to the right when horizontal
  bool horizontal = false;
  std::uint32_t keysym = 0;
  std::string text;  // UTF-8 text an input method committed
};

// Which part of a window's frame the user drags.
enum class FrameDrag { Move, Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

struct WindowLook {
  bool translucent = false;  // a 32-bit ARGB window: per-pixel alpha under a compositing manager
  bool decorated = true;     // frames and a caption from the window manager
  bool unmanaged = false;    // no window manager involvement at all (menus, tool tips)
};

class CXDisplayLink {
 public:
  CXDisplayLink();
  ~CXDisplayLink();
  CXDisplayLink(const CXDisplayLink&) = delete;
  CXDisplayLink& operator=(const CXDisplayLink&) = delete;

  // Connects to a display (null: $DISPLAY) that offers a 32-bit visual and the shape
  // extension; false with a one-line reason otherwise (nothing is kept open).
  bool Open(const char* displayName, std::string* reason);
  void Close();
  // TRUE while connected; a connection the server broke is no longer open but IsLost until Close.
  bool IsOpen() const;
  bool IsLost() const;
  // Whether images travel through shared memory.
  bool UsesSharedMemory() const;

  // The display's name as the connection knows it (":1"); empty while not connected.
  std::string Name() const;
  int ScreenWidth() const;
  int ScreenHeight() const;

  // A hidden top-level window at a root position; 0 when the server refused it.
  WindowId CreateWindow(int x, int y, int width, int height, const WindowLook& look, const std::string& titleUtf8);
  void DestroyWindow(WindowId window);
  void Place(WindowId window, int x, int y, int width, int height);
  void Show(WindowId window, bool visible);
  void SetTitle(WindowId window, const std::string& titleUtf8);
  // Limits the window to the boxes (window coordinates); `whole` takes the shape away.
  void SetShape(WindowId window, const std::vector<Box>& boxes, bool whole);
  // Shows premultiplied BGRA pixels (rows top-down, width * 4 bytes apart) at the window's
  // top-left corner; false when the image could not be sent.
  bool Present(WindowId window, const std::uint32_t* pixels, int width, int height);
  // The pointer's look over every one of our windows.
  void SetPointerLook(PointerLook shape);
  // Makes a pointer from pictures (several: the server shows them in turn); 0 when the server
  // cannot. It lasts until FreePointerImage or Close.
  PointerImageId MakePointerImage(const std::vector<PointerFrame>& frames);
  void FreePointerImage(PointerImageId image);
  // Shows a made pointer over every one of our windows.
  void SetPointerImage(PointerImageId image);
  void WarpPointer(int x, int y);
  // Where an input method shows its composition, in the window's coordinates.
  void SetTextSpot(WindowId window, int x, int y);
  // Lets the window manager move or size the window with the pointer held down at a root point.
  void BeginFrameDrag(WindowId window, FrameDrag part, int x, int y);
  // Stacks the windows in this order, top first (windows not ours are left out).
  void Restack(const std::vector<WindowId>& topFirst);
  // Keeps a window above its owner (dialogs, menus); 0 for none.
  void SetOwner(WindowId window, WindowId owner);
  // Gives the keyboard focus to a window the server shows; false when it is not shown (the
  // server refuses the focus to a window that is not viewable).
  bool Focus(WindowId window);

  // The display's CLIPBOARD, shared with its other clients. Takes it with this text (UTF-8;
  // null: an emptied clipboard) and answers their requests from then on; false when the
  // server did not hand it over.
  bool OwnClipboard(const std::string* utf8Text);
  // TRUE while another client holds the clipboard.
  bool IsClipboardElsewhere();
  // That client's text (UTF-8), each answer waited for at most timeoutMs; false when it has no
  // text or does not answer.
  bool ReadClipboard(std::string* utf8Text, int timeoutMs);

  // Takes every pending event, in order.
  void Poll(std::vector<Event>& out);
  // Sleeps until an event arrives, Wake is called or the timeout passes (-1: no timeout).
  void Wait(int timeoutMs);
  // Ends a Wait from any thread.
  void Wake();
  // Sends what is buffered and waits until the server has handled it.
  void Sync();
  // The first X error since the last call, as one line; empty when none came.
  std::string TakeError();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace plat::xdisplay
