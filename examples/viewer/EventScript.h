// The events file of orvic-viewer (--events): one event per line, replayed in order before the
// frames are taken. Points are client coordinates of the first top-level window the layout
// made (the top-most one). Blank lines and lines starting with "#" are skipped.
//
//   move X Y                  the pointer moves to (X, Y)
//   down X Y [left|right|middle]   a button goes down at (X, Y) (left by default)
//   up X Y [left|right|middle]     ... and comes up
//   click X Y [left|right|middle]  down and up
//   wheel X Y DELTA           the wheel turns by DELTA (120 is one notch away from the user)
//   key K / keydown K / keyup K    a key (a name such as Enter, Tab, Escape, Space, Left, F5,
//                             a letter or digit, or a virtual-key number such as 0x0D)
//   char TEXT                 the text is typed character by character
//   wait MS                   the UI clock runs MS milliseconds
//   shot [NAME]               a PNG of every top-level window now (named NAME when given)
#pragma once

#include <string>
#include <vector>

namespace Orvic::Viewer {

enum class ViewerEventKind { Move, Down, Up, Click, Wheel, Key, KeyDown, KeyUp, Char, Wait, Shot };
enum class ViewerButton { Left, Right, Middle };

struct ViewerEvent {
  ViewerEventKind kind = ViewerEventKind::Move;
  int x = 0;
  int y = 0;
  ViewerButton button = ViewerButton::Left;
  int amount = 0;        // wheel delta, virtual key, or milliseconds to wait
  std::wstring text;     // characters to type, or the shot's name
  int line = 0;          // where it stood in the file
};

// Parses the text of an events file. False with "<line>: <reason>" in error at the first bad
// line; events then holds the lines before it.
bool ParseEventScript(const std::string& text, std::vector<ViewerEvent>& events, std::string& error);

// Reads and parses an events file. False with "<path>: <reason>" (or "<path>:<line>: <reason>").
bool LoadEventScript(const std::wstring& path, std::vector<ViewerEvent>& events, std::string& error);

}  // namespace Orvic::Viewer
