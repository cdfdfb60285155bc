// The text of the pages that the page tests restore one after another into one library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/User.h"

namespace OrvicTest {

// Every page's window lies at (100, 80) on the screen, 300 x 300.
inline constexpr POINT kPageOrigin{100, 80};
// In the page: the scroll view at (10, 10), 200 x 200, its content 150 wide (no horizontal bar)
// and 1,000 high, red at y 100..110 and blue a page further down (a page is 16 steps of 12
// pixels), at y 292..302; the vertical bar along the view's right edge (x 185..200), its thumb at
// the top; the close box at (270, 4), 20 x 16.
inline constexpr POINT kStripeProbe{10 + 60, 10 + 105};
inline constexpr POINT kBarBelowTheThumbOnScreen{kPageOrigin.x + 10 + 192, kPageOrigin.y + 10 + 190};
inline constexpr POINT kCloseBoxOnScreen{kPageOrigin.x + 270 + 10, kPageOrigin.y + 4 + 8};
inline constexpr std::uint32_t kRed = 0xFFC80000u;
inline constexpr std::uint32_t kBlue = 0xFF0000C8u;

// The name-to-id table of the pages Page() writes: their window, scroll view, bar, close box
// and the quit button.
inline constexpr const char kPageClassNames[] =
    "<UIComponentID><UIClass Name='Container' ID='345'/><UIClass Name='Dialog' ID='289'/>"
    "<UIClass Name='Button' ID='290'/><UIClass Name='CaptionButtons' ID='350'/>"
    "<UIClass Name='ScrollView' ID='821'/><UIClass Name='ScrollBar' ID='364'/></UIComponentID>";

// A point of the page (page coordinates) on the screen.
inline POINT PageOnScreen(int x, int y) { return POINT{kPageOrigin.x + x, kPageOrigin.y + y}; }

inline std::string Prop(const char* name, const std::string& value) {
  return "<Property Name=\"" + std::string(name) + "\" Value=\"" + value + "\"/>";
}

inline std::string Box(const char* type, const std::string& name, const std::string& properties,
                const std::string& children = "") {
  return "<UIObject Type=\"" + std::string(type) + "\" Name=\"" + name + "\"><Properties>" + properties +
         "</Properties><Children>" + children + "</Children></UIObject>";
}

// A control with its place and size (page coordinates), more properties and its children.
inline std::string Placed(const char* type, const std::string& name, int x, int y, int width, int height,
                          const std::string& more, const std::string& children = "") {
  return Box(type, name,
             Prop("XOffset", std::to_string(x)) + Prop("YOffset", std::to_string(y)) +
                 Prop("Width", std::to_string(width)) + Prop("Height", std::to_string(height)) + more,
             children);
}

// A scroll view of the given place and size whose content (green, 150 x 1000 unless narrower)
// carries the two stripes.
inline std::string ScrollView(const std::string& name, int x, int y, int size) {
  const std::string width = std::to_string(std::min(size - 50, 150));
  const auto stripe = [&](const char* suffix, int top, const char* colour) {
    return Box("Container", name + suffix,
               Prop("YOffset", std::to_string(top)) + Prop("Width", width) + Prop("Height", "10") +
                   Prop("Background", std::string("COLOR:RGB:") + colour + ";"));
  };
  const std::string content =
      Box("Container", name + "Content",
          Prop("Width", width) + Prop("Height", "1000") + Prop("Background", "COLOR:RGB:0,160,0;"),
          stripe("Stripe", 100, "200,0,0") + stripe("Below", 292, "0,0,200"));
  return Box("ScrollView", name,
             Prop("XOffset", std::to_string(x)) + Prop("YOffset", std::to_string(y)) +
                 Prop("Width", std::to_string(size)) + Prop("Height", std::to_string(size)),
             content);
}

// A page named name: a dialog with a window of its own, the scroll view, the close box the
// caption buttons bind to the dialog, the objects of more (right of the scroll view, x 215..295,
// and below it, y 215..295, are free), and spare empty panels (so that pages differ in how many
// ids they take); rootMore adds properties of the dialog. Its script functions are <name>_OnClose
// and <name>_OnRestoreEnd.
inline std::string Page(const std::string& name, int spare, const std::string& more = "",
                        const std::string& rootMore = "") {
  std::string children = ScrollView(name + "View", 10, 10, 200) +
                         Box("Button", name + "Close",
                             Prop("XOffset", "270") + Prop("YOffset", "4") + Prop("Width", "20") +
                                 Prop("Height", "16") + Prop("Background", "COLOR:RGB:255,255,0;")) +
                         Box("CaptionButtons", name + "Caption",
                             Prop("Width", "0") + Prop("Height", "0") + Prop("HostName", name) +
                                 Prop("CloseButtonName", name + "Close"));
  children += more;
  for (int i = 0; i < spare; ++i)
    children += Box("Container", name + "Spare" + std::to_string(i), Prop("Width", "4") + Prop("Height", "4"));
  return "<OrvicUILayout Version=\"1\"><UIObject Type=\"Dialog\" Name=\"" + name +
         "\" ScriptFile=\"pages.lua\"><Properties>" + Prop("CreateType", "win") + Prop("XOffset", "100") +
         Prop("YOffset", "80") + Prop("Width", "300") + Prop("Height", "300") +
         Prop("Background", "COLOR:RGB:255,255,255;") + Prop("Visible", "true") +
         Prop("OnDialogClose", name + "_OnClose") + Prop("OnRestoreEnd", name + "_OnRestoreEnd") + rootMore +
         "</Properties><Children>" + children + "</Children></UIObject></OrvicUILayout>";
}

}  // namespace OrvicTest
