// The tips a window of the viewer shows, read back when a shot is taken: a tooltip control
// shows its text in a rich text box child, so the text is what that child holds, asked through
// the controls' own interfaces. A replay (and a test reading the viewer's lines) can then tell
// which tip showed where, not only that pixels changed.
#pragma once

#include <string>
#include <vector>

#include "platform/User.h"

namespace Orvic {
struct IUILib;
}

namespace Orvic::Viewer {

struct ShownTip {
  RECT place{};       // the tooltip's rectangle in the window's client coordinates
  std::wstring text;  // the plain text it shows
};

// The tooltips of the library that show now in the window (a windowless tooltip of a control
// inside it, or a windowed tooltip that is the window), in the control tree's order. A tooltip
// showing other content than its text is left out.
std::vector<ShownTip> TipsShownIn(Orvic::IUILib& library, HWND window);

// The viewer's line for a shown tip: "Tip shown at L,T,R,B: TEXT", a line break of the text
// written as "\n".
std::string DescribeShownTip(const ShownTip& tip);

}  // namespace Orvic::Viewer
