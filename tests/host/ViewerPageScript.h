// A sample page's test file (tests/host/pages/<page>.page): the input a user gives the page and
// what must follow, in one small text file. One line each; blank lines and lines starting with
// "#" are skipped.
//
//   layout FILE              the layout to restore (default: the file's own name with ".xml")
//   move / down / up / click / wheel / key / keydown / keyup / char / wait
//                            an event, passed to orvic-viewer --events as it stands
//   shot NAME                a picture of every window now, named NAME
//   prints TEXT              the viewer prints the line TEXT, after what the lines above it
//                            printed and after the shots above it (and before those below)
//   never TEXT               no printed line holds TEXT anywhere
//   windows SHOT N           the shot holds N windows (0: the page's windows were closed)
//   pixel SHOT X Y R,G,B[,A] the pixel at X, Y of the shot has that colour
//   pixel SHOT X Y not R,G,B[,A]                                      ... or any other
//   count SHOT L,T,R,B R,G,B[,A] >=|<=|= N   pixels of that colour in the rectangle
//   same SHOT SHOT L,T,R,B   both shots have the same pixels in the rectangle
//   differs SHOT SHOT L,T,R,B                      ... or at least one other pixel
//   tip SHOT L,T,R,B TEXT    the shot shows a tip reading TEXT (the whole text its tooltip holds,
//                            a line break as \n) that lies inside the rectangle
//   contrast SHOT L,T,R,B >= RATIO   the text in the rectangle stands out from its ground by at
//                            least RATIO (the WCAG contrast ratio, 1 to 21: 4.5 for body text);
//                            the ground is the rectangle's most frequent colour, the text the
//                            pixel that stands out most from it
//
// SHOT is a shot's NAME (its first window) or NAME@WINDOW (the window the viewer labels
// WINDOW). Rectangles are left, top, right, bottom; right and bottom are outside. Every page
// also runs without a "[log 0]" line, exits with 0 and leaves no component live.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace OrvicTest::Pages {

struct Colour {
  int r = 0, g = 0, b = 0;
  int a = -1;  // -1: any alpha
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A picture named in an expectation: the shot and, when given, the window's label.
struct ShotRef {
  std::string shot;
  std::string window;
};

enum class ExpectKind { Never, Windows, Pixel, PixelNot, Count, Same, Differs, Tip, Contrast };
enum class CountOp { AtLeast, AtMost, Exactly };

struct Expectation {
  ExpectKind kind = ExpectKind::Never;
  int line = 0;          // where it stands in the page file
  std::string text;      // never, tip
  ShotRef shot;          // windows, pixel, count, same, differs, tip
  ShotRef other;         // same, differs
  int x = 0, y = 0;      // pixel
  Colour colour;         // pixel, count
  Rect rect;             // count, same, differs, tip, contrast
  CountOp op = CountOp::AtLeast;
  int number = 0;        // windows, count
  double ratio = 0;      // contrast
};

// What the printed lines must show in order: a shot's first "Rendered window" line or a
// printed line.
struct OrderedMark {
  bool isShot = false;
  std::string text;  // the shot's name or the line
  int line = 0;
};

struct PageScript {
  std::string layout;
  std::string events;                      // the events file the viewer replays
  std::vector<OrderedMark> marks;          // shots and printed lines in file order
  std::vector<Expectation> expectations;   // in file order
};

// A tip a window showed when its picture was taken, as the viewer printed it right after the
// window's "Rendered window" line: "Tip shown at L,T,R,B: TEXT" (window coordinates).
struct ShownTip {
  Rect place;
  std::string text;
};

// Reads a printed line as a tip's; false for any other line.
bool ParseTipLine(const std::string& line, ShownTip& tip);

// The tips the viewer's output tells for each picture, by the picture's file name without its
// folder ("card_table-window0-avatar.png"); a picture without tips has no entry.
std::map<std::string, std::vector<ShownTip>> ReadShownTips(const std::string& output);

// The WCAG contrast ratio of two colours (their alpha is not read): 1 for the same colour, 21
// for black on white.
double ContrastRatio(const Colour& a, const Colour& b);

// How far the text of a picture's part stands out from its ground: the ground is the most
// frequent colour of the pixels (on a tie, the one that reached the count first), the text the pixel of the
// highest contrast ratio to it; 1 (ground and text the ground) for no pixels or one colour.
double TextContrast(const std::vector<Colour>& pixels, Colour& ground, Colour& text);

// Parses a page file's text. False with "<line>: <reason>" in error at the first bad line.
// defaultLayout is the layout when the file names none.
bool ParsePageScript(const std::string& text, const std::string& defaultLayout, PageScript& page, std::string& error);

}  // namespace OrvicTest::Pages
