// orvic-skin-images <folder>: draws the sample skin's images and writes them as PNG files into
// the folder (created when missing). The build runs it, so the skin carries no binary art:
//   dialog_{tl,t,tr,l,c,r,bl,b,br}.png  the nine parts of a rounded dialog frame (transparent
//                                        outside its corners)
//   button_{normal,hover,pressed,disable}.png, close_{normal,hover,pressed}.png  state images
//   button2_strip.png                    101 x 20: normal, hover and pressed side by side, the
//                                        strip a second-generation button cuts itself
//   scrollbar/<Part>_<State>[_<Piece>].png  the scroll bar's part pictures, 16 x 16 each (the
//                                        grip "ThumbCenter" 6 x 6), one colour per part, lighter
//                                        for hover and darker for pressed, grey when disabled
//   header_divider_{normal,hover,pressed}.png  2 x 26: a header's divider, a line with a light
//                                        edge
//   scroll_picture.png                   360 x 520: a picture larger than its scroll view, a
//                                        colour wheel of bands over a grid
//   dialog_mask.png                      20 x 16 gray mask of a dialog: black (click-through)
//                                        in its top-right quarter, white elsewhere
//   checkbox_{normal,hover,pressed,disable}.png, checkmark_{normal,hover,pressed,disable}.png
//                                        16 x 16: a check box's rounded box and the tick drawn
//                                        over it, per state
//   countdown_digits.gif                 16 x 24, ten frames: frame n shows the digit n in
//                                        seven amber segments, the countdown's digit strip
//   cards.gif                            the card hand's strip: 55 frames of 71 x 96, the 52
//                                        cards of four suits (a band of the suit's colour and
//                                        one pip per rank) and the three cards of suit 0
//   card_mark.png                        12 x 12: the diamond the card hand draws on chosen
//                                        special cards
//   column_cards.gif                     the card columns' strip: 21 frames of 30 x 40, the
//                                        back and the cards of values 1 to 20 (a band of the
//                                        suit's colour and one pip per rank)
//   score_digits.gif                     the digit number's signed strip: 22 frames of 16 x 24,
//                                        the plus sign and the digits in gold, then the minus
//                                        sign and the digits in red (seven segments)
//   spin_wheel.png                       80 x 80: the spin wheel, eight coloured sectors in a
//                                        white rim around a dark hub
//   levelbar_shine.png, levelbar_shine_up.png  16 x 14 and 10 x 16: a level bar's shine, a
//                                        white band fading out along the fill (to its sides,
//                                        and to its top and bottom for the upright bar)
//   iconbox_disc.png, iconbox_badge.png  30 x 30: an icon cell's picture (a round disc) and a
//                                        mask layer over it (a small badge in the top-right
//                                        corner, clear elsewhere)
//   iconbox_frame.png                    40 x 40: an icon cell's foreground, a thin frame
//   container2_panel.png                 76 x 40: a second-generation container's background, a
//                                        rounded slate panel with a lighter rim
//   slide_{dawn,sea,night}.png           160 x 64: the card table's slide show, three small
//                                        landscapes (a hill at dawn, a sail at sea, a moon)
//   tree_arrows.png                      20 x 10: the drawn tree's expand buttons, a triangle
//                                        pointing right (collapsed) then one pointing down
//                                        (expanded), 10 x 10 each on a clear ground
//   tiles/1.mif .. 8.mif, tiles/faces.gif, tiles/shadows.gif  the frame drawing control's tile
//                                        bodies (PNG), 42 faces and 12 shadow pieces (GIF)
//   zoom_map.png, zoom_marker.png        800 x 500: the zoom container's map, sea with three
//                                        islands under a grid every 50 pixels; 16 x 16: a
//                                        marker, a red disc with a white ring
//   caption_{min,max,restore}_{normal,hover,pressed}.png  16 x 16: a dialog's minimize, maximize
//                                        and restore buttons, discs like the close button's with
//                                        a bar, a square or two overlapping squares
//   avatar_{1..5}.png                    32 x 32: the card table's avatars, a head and shoulders
//                                        on a ground of its own colour
//   row_hover.png                        8 x 8: a table row's hover look, a light blue veil a
//                                        third opaque, stretched over the row
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "PngWriter.h"

namespace {

struct Rgba {
  double r, g, b, a;  // straight colour, 0..1
};

// Premultiplied BGRA pixels, as canvases hold them.
class Image {
 public:
  Image(int width, int height) : m_width(width), m_height(height), m_bits(static_cast<std::size_t>(width * height) * 4) {}

  // Paints every pixel from a shader sampled 4 x 4 times per pixel, so edges are smooth.
  void Paint(const std::function<Rgba(double x, double y)>& shader) {
    constexpr int kSamples = 4;
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        double r = 0, g = 0, b = 0, a = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const Rgba c = shader(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
          }
        }
        const double n = kSamples * kSamples;
        std::uint8_t* p = &m_bits[static_cast<std::size_t>(y * m_width + x) * 4];
        p[0] = Channel(b / n);
        p[1] = Channel(g / n);
        p[2] = Channel(r / n);
        p[3] = Channel(a / n);
      }
    }
  }

  // The part [x, x + w) x [y, y + h) as an image of its own.
  Image Cut(int x, int y, int w, int h) const {
    Image part(w, h);
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        for (int c = 0; c < 4; ++c) {
          part.m_bits[static_cast<std::size_t>(row * w + col) * 4 + c] =
              m_bits[static_cast<std::size_t>((y + row) * m_width + x + col) * 4 + c];
        }
      }
    }
    return part;
  }

  bool Write(const std::filesystem::path& path) const {
    std::string error;
    const Orvic::Viewer::PixelView view{m_width, m_height, m_width * 4, m_bits.data()};
    if (!Orvic::Viewer::WritePng(path.string(), view, error)) {
      std::fprintf(stderr, "orvic-skin-images: %s\n", error.c_str());
      return false;
    }
    return true;
  }

 private:
  static std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255.0)); }

  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_bits;
};

Rgba Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
}

constexpr Rgba kClear{0, 0, 0, 0};

// How far inside a rounded rectangle [0, w) x [0, h) of corner radius r a point lies
// (negative: outside).
double InsideRounded(double x, double y, double w, double h, double r) {
  const double cx = std::fmin(std::fmax(x, r), w - r);
  const double cy = std::fmin(std::fmax(y, r), h - r);
  const double dx = x - cx;
  const double dy = y - cy;
  const double fromCorner = r - std::sqrt(dx * dx + dy * dy);
  const double fromSides = std::fmin(std::fmin(x, w - x), std::fmin(y, h - y));
  return (dx != 0 || dy != 0) ? fromCorner : fromSides;
}

// A rounded frame: border colour within `border` of the edge, fill inside, clear outside.
Image Frame(int w, int h, double radius, double border, Rgba edge, Rgba fill) {
  Image image(w, h);
  image.Paint([=](double x, double y) {
    const double inside = InsideRounded(x, y, w, h, radius);
    if (inside < 0) return kClear;
    return inside < border ? edge : fill;
  });
  return image;
}

bool WriteDialogParts(const std::filesystem::path& folder) {
  // 36 x 36 cut into 12 x 12 parts: corners keep their curve, edges and centre stretch.
  constexpr int kPart = 12;
  const Image frame = Frame(3 * kPart, 3 * kPart, 10.0, 2.0, Hex(0x2C3E66), Hex(0xEEF2FA));
  const char* names[3][3] = {{"tl", "t", "tr"}, {"l", "c", "r"}, {"bl", "b", "br"}};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Image part = frame.Cut(col * kPart, row * kPart, kPart, kPart);
      if (!part.Write(folder / (std::string("dialog_") + names[row][col] + ".png"))) return false;
    }
  }
  return true;
}

bool WriteButtons(const std::filesystem::path& folder) {
  struct State {
    const char* name;
    std::uint32_t edge;
    std::uint32_t fill;
  };
  const State states[] = {
      {"normal", 0x1F4E8C, 0x3A7BD5},
      {"hover", 0x2A5E9E, 0x5A95E5},
      {"pressed", 0x123764, 0x24589F},
      {"disable", 0x808080, 0xA8A8A8},
  };
  for (const State& s : states) {
    const Image image = Frame(16, 16, 4.0, 1.0, Hex(s.edge), Hex(s.fill));
    if (!image.Write(folder / (std::string("button_") + s.name + ".png"))) return false;
  }
  return true;
}

bool WriteCloseButtons(const std::filesystem::path& folder) {
  struct State {
    const char* name;
    std::uint32_t disc;
  };
  const State states[] = {{"normal", 0x8A9BBF}, {"hover", 0xD9534F}, {"pressed", 0xA93A36}};
  for (const State& s : states) {
    Image image(16, 16);
    const Rgba disc = Hex(s.disc);
    const Rgba cross = Hex(0xFFFFFF);
    image.Paint([&](double x, double y) {
      const double dx = x - 8.0;
      const double dy = y - 8.0;
      if (dx * dx + dy * dy > 64.0) return kClear;
      // The two diagonals, 1.6 pixels thick, inside the middle of the disc.
      const bool nearDiagonal = std::fabs(dx - dy) < 1.15 || std::fabs(dx + dy) < 1.15;
      return (nearDiagonal && std::fabs(dx) < 3.6 && std::fabs(dy) < 3.6) ? cross : disc;
    });
    if (!image.Write(folder / (std::string("close_") + s.name + ".png"))) return false;
  }
  return true;
}

// Three rounded buttons in one strip, cut at 33 and 67 as a button cuts a strip of three.
bool WriteButtonStrip(const std::filesystem::path& folder) {
  struct Part {
    int left, right;
    std::uint32_t edge, fill;
  };
  const Part parts[] = {{0, 33, 0x2E7D32, 0x66BB6A}, {33, 67, 0x1B5E20, 0x81C784}, {67, 101, 0x0D3B12, 0x388E3C}};
  Image strip(101, 20);
  strip.Paint([&](double x, double y) {
    for (const Part& p : parts) {
      if (x < p.left || x >= p.right) continue;
      const double inside = InsideRounded(x - p.left, y, p.right - p.left, 20, 5.0);
      if (inside < 0) return kClear;
      return inside < 1.0 ? Hex(p.edge) : Hex(p.fill);
    }
    return kClear;
  });
  return strip.Write(folder / "button2_strip.png");
}

// The slider's thumb: a round knob per state (normal, hover, pressed, disabled).
bool WriteSliderThumbs(const std::filesystem::path& folder) {
  struct State {
    const char* name;
    std::uint32_t edge;
    std::uint32_t fill;
  };
  const State states[] = {
      {"normal", 0x1F4E8C, 0xF4F7FC},
      {"hover", 0x2A5E9E, 0xD6E4F7},
      {"pressed", 0x123764, 0x3A7BD5},
      {"disable", 0x808080, 0xD0D0D0},
  };
  for (const State& s : states) {
    const Image image = Frame(16, 16, 8.0, 2.0, Hex(s.edge), Hex(s.fill));
    if (!image.Write(folder / (std::string("slider_thumb_") + s.name + ".png"))) return false;
  }
  return true;
}

// The scroll bar's pictures, named as its path form asks for them: the buttons, the three
// pieces of both channels and of the thumb, and the grip, in the four states.
bool WriteScrollBarParts(const std::filesystem::path& folder) {
  const std::filesystem::path parts = folder / "scrollbar";
  std::error_code ec;
  std::filesystem::create_directories(parts, ec);
  if (ec) return false;
  struct Part {
    const char* name;
    std::uint32_t colour;
    bool pieces;
    int size;
  };
  const Part kinds[] = {{"PreButton", 0xC62828, false, 16},     {"NextButton", 0x2E7D32, false, 16},
                        {"SlippedChannel", 0xB0BEC5, true, 16}, {"UnslippedChannel", 0xCFD8DC, true, 16},
                        {"Thumb", 0x1565C0, true, 16},          {"ThumbCenter", 0xFFFFFF, false, 6}};
  const char* states[] = {"Normal", "Hover", "Press", "Disable"};
  const double shades[] = {1.0, 1.25, 0.75, 0.0};
  for (const Part& part : kinds) {
    for (int state = 0; state < 4; ++state) {
      Rgba colour = Hex(part.colour);
      if (shades[state] == 0.0) {
        colour = Hex(0x9E9E9E);
      } else {
        colour.r = std::fmin(colour.r * shades[state], 1.0);
        colour.g = std::fmin(colour.g * shades[state], 1.0);
        colour.b = std::fmin(colour.b * shades[state], 1.0);
      }
      Image image(part.size, part.size);
      image.Paint([&](double, double) { return colour; });
      const std::string stem = std::string(part.name) + "_" + states[state];
      if (!part.pieces) {
        if (!image.Write(parts / (stem + ".png"))) return false;
        continue;
      }
      for (const char* piece : {"First", "Center", "Last"}) {
        if (!image.Write(parts / (stem + "_" + piece + ".png"))) return false;
      }
    }
  }
  return true;
}

// A header's divider per state: a dark line beside a light one, fading out at both ends.
bool WriteHeaderDividers(const std::filesystem::path& folder) {
  struct State {
    const char* name;
    std::uint32_t line;
  };
  const State states[] = {{"normal", 0x8A96B0}, {"hover", 0x3A7BD5}, {"pressed", 0x24589F}};
  for (const State& s : states) {
    Image image(2, 26);
    const Rgba line = Hex(s.line);
    const Rgba edge = Hex(0xFFFFFF);
    image.Paint([&](double x, double y) {
      if (y < 3.0 || y > 23.0) return kClear;
      return x < 1.0 ? line : edge;
    });
    if (!image.Write(folder / (std::string("header_divider_") + s.name + ".png"))) return false;
  }
  return true;
}

// A dialog's transparency mask, stretched over the dialog: the black top-right quarter lets
// clicks through to what lies below, the white rest keeps them.
bool WriteDialogMask(const std::filesystem::path& folder) {
  Image image(20, 16);
  const Rgba black = Hex(0x000000);
  const Rgba white = Hex(0xFFFFFF);
  image.Paint([&](double x, double y) { return x >= 10.0 && y < 8.0 ? black : white; });
  return image.Write(folder / "dialog_mask.png");
}

// A picture for the scroll view page, larger than the view in both directions: diagonal colour
// bands under a grid of light lines every 40 pixels, so that scrolling shows.
bool WriteScrollPicture(const std::filesystem::path& folder) {
  Image image(360, 520);
  image.Paint([](double x, double y) {
    if (std::fmod(x, 40.0) < 1.0 || std::fmod(y, 40.0) < 1.0) return Hex(0xF4F6FA);
    const double t = std::fmod((x + y) / 220.0, 1.0);
    const double r = 0.5 + 0.5 * std::cos(6.2832 * t);
    const double g = 0.5 + 0.5 * std::cos(6.2832 * (t - 0.33));
    const double b = 0.5 + 0.5 * std::cos(6.2832 * (t - 0.67));
    return Rgba{0.2 + 0.6 * r, 0.2 + 0.6 * g, 0.2 + 0.6 * b, 1.0};
  });
  return image.Write(folder / "scroll_picture.png");
}

// A check box's box per state (a rounded square) and the tick drawn over it when checked.
bool WriteCheckBoxImages(const std::filesystem::path& folder) {
  struct State {
    const char* name;
    std::uint32_t edge;
    std::uint32_t fill;
    std::uint32_t tick;
  };
  const State states[] = {
      {"normal", 0x5A6A86, 0xFFFFFF, 0x2E7D32},
      {"hover", 0x3A7BD5, 0xEEF4FD, 0x388E3C},
      {"pressed", 0x24589F, 0xD6E4F7, 0x1B5E20},
      {"disable", 0xA0A0A0, 0xE4E4E4, 0x8A8A8A},
  };
  // The tick: two strokes, from the left down to the bottom, then up to the top right.
  const auto fromSegment = [](double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::fmin(std::fmax(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0), 1.0);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
  };
  for (const State& s : states) {
    const Image box = Frame(16, 16, 3.0, 1.5, Hex(s.edge), Hex(s.fill));
    if (!box.Write(folder / (std::string("checkbox_") + s.name + ".png"))) return false;
    Image tick(16, 16);
    const Rgba colour = Hex(s.tick);
    tick.Paint([&](double x, double y) {
      const double distance = std::fmin(fromSegment(x, y, 3.5, 8.0, 6.5, 11.5), fromSegment(x, y, 6.5, 11.5, 12.5, 4.0));
      return distance < 1.4 ? colour : kClear;
    });
    if (!tick.Write(folder / (std::string("checkmark_") + s.name + ".png"))) return false;
  }
  return true;
}

// A level bar's shine: a white band across the fill's direction, opaque in its middle and
// clear towards both ends along the fill (its sides across for the bar lying across, its top
// and bottom for the upright one).
bool WriteLevelBarShines(const std::filesystem::path& folder) {
  struct Shine {
    const char* name;
    int width;
    int height;
    bool upright;
  };
  const Shine shines[] = {{"levelbar_shine.png", 16, 14, false}, {"levelbar_shine_up.png", 10, 16, true}};
  for (const Shine& s : shines) {
    Image image(s.width, s.height);
    const double half = (s.upright ? s.height : s.width) / 2.0;
    image.Paint([&](double x, double y) {
      const double fromMiddle = std::fabs((s.upright ? y : x) - half) / half;
      return Rgba{1.0, 1.0, 1.0, 0.7 * (1.0 - fromMiddle * fromMiddle)};
    });
    if (!image.Write(folder / s.name)) return false;
  }
  return true;
}

// The countdown's digits: one GIF frame per digit, drawn as seven segments over a dark cell
// (palette: 0 cell, 1 lit segment, 2 unlit segment).
// The seven segments of a 16 x 24 digit: a (top), b (upper right), c (lower right), d (bottom),
// e (lower left), f (upper left), g (middle); bit k of a digit's mask lights segment k.
struct Segment {
  int left, top, right, bottom;
};
constexpr Segment kSevenSegments[7] = {{4, 2, 12, 5},  {12, 4, 15, 11}, {12, 13, 15, 20}, {4, 19, 12, 22},
                                       {1, 13, 4, 20}, {1, 4, 4, 11},   {4, 10, 12, 13}};
constexpr int kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr int kMiddleSegment = 6;

// The segment that covers (x, y) of a digit, -1 for none (the last one listed wins).
int SegmentAt(int x, int y) {
  int found = -1;
  for (int k = 0; k < 7; ++k) {
    const Segment& g = kSevenSegments[k];
    if (x >= g.left && x < g.right && y >= g.top && y < g.bottom) found = k;
  }
  return found;
}

bool WriteCountdownDigits(const std::filesystem::path& folder) {
  constexpr int kWidth = 16;
  constexpr int kHeight = 24;
  const std::string path = (folder / "countdown_digits.gif").string();
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (gif == nullptr) {
    std::fprintf(stderr, "orvic-skin-images: %s: %s\n", path.c_str(), GifErrorString(error));
    return false;
  }
  GifColorType colours[4] = {{0x1B, 0x22, 0x33}, {0xFF, 0xB0, 0x20}, {0x2E, 0x38, 0x50}, {0, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifSetGifVersion(gif, true);
  bool written = map != nullptr && EGifPutScreenDesc(gif, kWidth, kHeight, 2, 0, map) == GIF_OK;
  for (int digit = 0; digit < 10 && written; ++digit) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 100, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    written = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr) == GIF_OK;
    for (int y = 0; y < kHeight && written; ++y) {
      GifPixelType row[kWidth] = {};
      for (int x = 0; x < kWidth; ++x) {
        const int k = SegmentAt(x, y);
        if (k >= 0) row[x] = ((kDigitSegments[digit] >> k) & 1) != 0 ? 1 : 2;
      }
      written = EGifPutLine(gif, row, kWidth) == GIF_OK;
    }
  }
  const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
  if (map != nullptr) GifFreeMapObject(map);
  if (!written || !closed) std::fprintf(stderr, "orvic-skin-images: %s: could not be written\n", path.c_str());
  return written && closed;
}

// A strip of frames as a GIF (GIF is the image kind that carries frames): 16 palette colours
// (0xRRGGBB), each pixel the palette index that ink gives for (frame, x, y).
bool WriteGifStrip(const std::filesystem::path& file, int width, int height, int frames,
                   const std::uint32_t (&palette)[16], const std::function<int(int frame, int x, int y)>& ink) {
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i] = GifColorType{static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                              static_cast<GifByteType>(palette[i])};
  }
  const std::string path = file.string();
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (gif == nullptr) {
    std::fprintf(stderr, "orvic-skin-images: cannot write %s\n", path.c_str());
    return false;
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  EGifSetGifVersion(gif, true);
  bool written = EGifPutScreenDesc(gif, width, height, 4, 0, map) == GIF_OK;
  std::vector<GifPixelType> pixels(static_cast<std::size_t>(width) * height);
  for (int frame = 0; frame < frames && written; ++frame) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = static_cast<GifPixelType>(ink(frame, x, y));
    }
    const GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    written = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK &&
              EGifPutLine(gif, pixels.data(), static_cast<int>(pixels.size())) == GIF_OK;
  }
  const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
  GifFreeMapObject(map);
  if (!written || !closed) std::fprintf(stderr, "orvic-skin-images: cannot write %s\n", path.c_str());
  return written && closed;
}

// The card hand's strip: 55 frames.
bool WriteCardStrip(const std::filesystem::path& folder) {
  constexpr int kWidth = 71;
  constexpr int kHeight = 96;
  // 0 paper, 1 edge, 2..5 the four suits, 6..8 the three cards of suit 0.
  const std::uint32_t palette[16] = {0xFFFFFF, 0x5A6478, 0xC8283C, 0x202830, 0x2850C8, 0x2A9A4A,
                                     0x8A3CC8, 0xE08A1E, 0x7A7A7A, 0, 0, 0, 0, 0, 0, 0};
  return WriteGifStrip(folder / "cards.gif", kWidth, kHeight, 55, palette, [](int frame, int x, int y) {
    const int suit = frame < 52 ? frame / 13 : 4 + (frame - 52);
    const int rank = frame < 52 ? frame % 13 + 1 : 0;
    const int ink = 2 + suit;
    if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 1;
    if (y >= 4 && y < 16 && x >= 4 && x < kWidth - 4) return ink;  // the suit band
    if (rank == 0) return x >= 14 && x < kWidth - 14 && y >= 30 && y < 80 ? ink : 0;  // suit 0: one block
    // One 9 x 9 pip per rank, three to a row.
    const int col = (x - 8) / 19;
    const int row = (y - 22) / 15;
    const int index = row * 3 + col;
    return x >= 8 && y >= 22 && col < 3 && index < rank && (x - 8) % 19 < 9 && (y - 22) % 15 < 9 ? ink : 0;
  });
}

// The card columns' strip: 21 frames of 30 x 40. Frame 0 is the back (a blue lattice); frame n
// is the card of value n: a band in its suit's colour (red for 1 to 10, green for 11 to 20)
// and one pip per rank (value mod 10, 0 counting as 10), two to a row.
bool WriteColumnCardStrip(const std::filesystem::path& folder) {
  constexpr int kWidth = 30;
  constexpr int kHeight = 40;
  // 0 paper, 1 edge, 2 red, 3 green, 4 and 5 the back's two blues.
  const std::uint32_t palette[16] = {0xFFFFF4, 0x4A5060, 0xC8283C, 0x2A8A4A, 0x1E3C8C, 0x5A82D2, 0, 0,
                                     0,        0,        0,        0,        0,        0,        0, 0};
  return WriteGifStrip(folder / "column_cards.gif", kWidth, kHeight, 21, palette, [](int frame, int x, int y) {
    if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 1;
    if (frame == 0) return (x + y) % 6 < 2 || (x - y + 60) % 6 < 2 ? 5 : 4;
    const int ink = frame <= 10 ? 2 : 3;
    if (y >= 3 && y < 7 && x >= 3 && x < kWidth - 3) return ink;
    const int rank = frame % 10 == 0 ? 10 : frame % 10;
    const int col = (x - 6) / 11;
    const int row = (y - 10) / 6;
    const bool pip = x >= 6 && y >= 10 && col < 2 && row < 5 && (x - 6) % 11 < 5 && (y - 10) % 6 < 4;
    return pip && row * 2 + col < rank ? ink : 0;
  });
}

// The digit number's signed score strip: 22 frames of 16 x 24 in seven segments. Frame 0 is the
// plus sign and frames 1 to 10 the digits 0 to 9, lit in gold; frame 11 is the minus sign and
// frames 12 to 21 the digits, lit in red.
bool WriteScoreDigits(const std::filesystem::path& folder) {
  // 0 ground, 1 gold, 2 unlit segment, 3 red.
  const std::uint32_t palette[16] = {0x10181E, 0xFFC83C, 0x262E38, 0xFF5A4A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  return WriteGifStrip(folder / "score_digits.gif", 16, 24, 22, palette, [](int frame, int x, int y) {
    const int k = SegmentAt(x, y);
    const bool negative = frame >= 11;
    const int ink = negative ? 3 : 1;
    if (frame == 0 || frame == 11) {
      // The sign: the middle segment, crossed by an upright bar for plus.
      const bool bar = frame == 0 && x >= 7 && x < 9 && y >= 7 && y < 16;
      return k == kMiddleSegment || bar ? ink : 0;
    }
    if (k < 0) return 0;
    const int digit = negative ? frame - 12 : frame - 1;
    return ((kDigitSegments[digit] >> k) & 1) != 0 ? ink : 2;
  });
}

// The spin wheel: 80 x 80, eight coloured sectors inside a white rim around a dark hub, clear
// outside the rim; it turns about its centre.
bool WriteSpinWheel(const std::filesystem::path& folder) {
  const std::uint32_t sectors[8] = {0xE53935, 0xFDD835, 0x43A047, 0x1E88E5, 0xFB8C00, 0x8E24AA, 0x00ACC1, 0xF4F4F4};
  Image wheel(80, 80);
  wheel.Paint([&](double x, double y) {
    const double r = std::hypot(x - 40.0, y - 40.0);
    if (r > 39.0) return kClear;
    if (r > 36.0) return Hex(0xFAFAFA);
    if (r < 7.0) return Hex(0x263238);
    const double turn = std::atan2(y - 40.0, x - 40.0) / (2.0 * std::numbers::pi) + 0.5;
    return Hex(sectors[static_cast<int>(turn * 8.0) % 8]);
  });
  return wheel.Write(folder / "spin_wheel.png");
}

// The diamond drawn on chosen special cards.
bool WriteCardMark(const std::filesystem::path& folder) {
  Image image(12, 12);
  const Rgba gold = Hex(0xF0C020);
  image.Paint([&](double x, double y) { return std::fabs(x - 6.0) + std::fabs(y - 6.0) <= 5.5 ? gold : kClear; });
  return image.Write(folder / "card_mark.png");
}

// The image list page's icons: four 16 x 16 squares side by side, one per mouse state
// (normal, hover, pressed, disabled), each with a darker rim.
bool WriteAnimIcons(const std::filesystem::path& folder) {
  const std::uint32_t fills[] = {0x3A7BD5, 0x43A047, 0xE53935, 0x9E9E9E};
  Image strip(64, 16);
  strip.Paint([&](double x, double y) {
    const int square = static_cast<int>(x) / 16;
    const double inside = InsideRounded(x - square * 16, y, 16, 16, 4.0);
    if (inside < 0) return kClear;
    const std::uint32_t fill = fills[square];
    return inside < 1.5 ? Hex((fill >> 1) & 0x7F7F7F) : Hex(fill);
  });
  return strip.Write(folder / "anim_icons.png");
}

// The icon cells' pictures: a disc, a badge for its top-right corner and a frame over the cell.
bool WriteIconBoxImages(const std::filesystem::path& folder) {
  const auto round = [](double x, double y, double cx, double cy, double radius) {
    return std::hypot(x - cx, y - cy) <= radius;
  };
  Image disc(30, 30);
  disc.Paint([&](double x, double y) {
    if (!round(x, y, 15, 15, 13)) return kClear;
    return round(x, y, 15, 15, 11) ? Hex(0xFFA726) : Hex(0xE65100);
  });
  Image badge(30, 30);
  badge.Paint([&](double x, double y) { return round(x, y, 24, 6, 5) ? Hex(0x43A047) : kClear; });
  Image frame(40, 40);
  frame.Paint([&](double x, double y) { return x < 2 || y < 2 || x >= 38 || y >= 38 ? Hex(0xFBC02D) : kClear; });
  return disc.Write(folder / "iconbox_disc.png") && badge.Write(folder / "iconbox_badge.png") &&
         frame.Write(folder / "iconbox_frame.png");
}

// The combo boxes' drop-down buttons: a rounded key with an arrow pointing down or up, per state.
bool WriteComboArrows(const std::filesystem::path& folder) {
  struct State {
    const char* name;
    std::uint32_t fill;
  };
  const State states[] = {{"normal", 0xD6DEEB}, {"hover", 0xE4EBF6}, {"pressed", 0xB8C6DD}};
  for (const bool up : {false, true}) {
    for (const State& s : states) {
      Image image(20, 20);
      image.Paint([&](double x, double y) {
        // A triangle 10 wide and 5 high in the middle of the key.
        const double depth = up ? 12.5 - y : y - 7.5;
        if (depth >= 0 && depth <= 5 && std::fabs(x - 10) <= 5 - depth) return Hex(0x2C3E66);
        const double inside = InsideRounded(x, y, 20, 20, 3.0);
        if (inside < 0) return kClear;
        return inside < 1.0 ? Hex(0x2C3E66) : Hex(s.fill);
      });
      if (!image.Write(folder / (std::string("combo_") + (up ? "up_" : "down_") + s.name + ".png"))) return false;
    }
  }
  return true;
}

// The second-generation container's panel: a rounded slate rectangle with a lighter rim.
bool WriteContainer2Panel(const std::filesystem::path& folder) {
  return Frame(76, 40, 6.0, 1.5, Hex(0x90A4AE), Hex(0x37474F)).Write(folder / "container2_panel.png");
}

// The slide show's pictures: a hill under a dawn sky, a sail on the sea, a moon in the night.
bool WriteSlideShowPictures(const std::filesystem::path& folder) {
  Image dawn(160, 64);
  dawn.Paint([](double x, double y) {
    const double hill = 44.0 + 10.0 * std::cos((x - 60.0) / 40.0);
    return y > hill ? Hex(0x3E8E41) : (y < 22.0 ? Hex(0xF6A04D) : Hex(0xFBD38D));
  });
  Image sea(160, 64);
  sea.Paint([](double x, double y) {
    const bool sail = y >= 12.0 && y <= 40.0 && x >= 70.0 && x <= 70.0 + (y - 12.0) * 0.9;
    if (sail) return Hex(0xFAFAFA);
    return y > 40.0 ? Hex(0x1E5AA8) : Hex(0x9FD3F5);
  });
  Image night(160, 64);
  night.Paint([](double x, double y) {
    return std::hypot(x - 112.0, y - 22.0) <= 12.0 ? Hex(0xF5E663) : Hex(0x14213D);
  });
  return dawn.Write(folder / "slide_dawn.png") && sea.Write(folder / "slide_sea.png") &&
         night.Write(folder / "slide_night.png");
}

// The card table's avatars: a head and shoulders in a skin tone over a ground of each avatar's
// own colour, with a darker collar.
bool WriteAvatars(const std::filesystem::path& folder) {
  const std::uint32_t grounds[5] = {0x5C6BC0, 0x26A69A, 0xEF5350, 0xFFCA28, 0xAB47BC};
  const std::uint32_t skins[3] = {0xF1C27D, 0xC68642, 0x8D5524};
  for (int n = 0; n < 5; ++n) {
    Image avatar(32, 32);
    const std::uint32_t ground = grounds[n];
    const std::uint32_t skin = skins[n % 3];
    avatar.Paint([&](double x, double y) {
      if (std::hypot(x - 16.0, y - 12.0) <= 7.0) return Hex(skin);
      const double shoulders = std::hypot((x - 16.0) / 13.0, (y - 34.0) / 12.0);
      if (shoulders <= 1.0) return shoulders <= 0.55 && y < 26.0 ? Hex((ground >> 1) & 0x7F7F7F) : Hex(skin);
      return Hex(ground);
    });
    if (!avatar.Write(folder / ("avatar_" + std::to_string(n + 1) + ".png"))) return false;
  }
  return true;
}

// A table row's hover look: a veil through which the row's own selection shows, so that a
// hovered row, a selected row and a selected row under the pointer each look their own and a
// click under the resting pointer shows at once. Over white it is light blue, over the sample's
// selection blue a darker blue; black text stays readable on all of them.
bool WriteRowHover(const std::filesystem::path& folder) {
  Image image(8, 8);
  image.Paint([](double, double) { return Rgba{120 / 255.0, 150 / 255.0, 220 / 255.0, 0.35}; });
  return image.Write(folder / "row_hover.png");
}

// The drawn tree's two button images side by side: collapsed (pointing right) and expanded
// (pointing down), each a triangle 6 pixels across in the middle of its 10 x 10 square.
bool WriteTreeArrows(const std::filesystem::path& folder) {
  Image image(20, 10);
  image.Paint([](double x, double y) {
    const bool expanded = x >= 10;
    const double u = expanded ? x - 10 : x;
    // Pointing right: x from 3 to 7, the half-height shrinking towards the tip.
    if (!expanded && u >= 3 && u <= 7 && std::fabs(y - 5) <= (7 - u) * 0.75) return Hex(0x2C3E66);
    // Pointing down: y from 3 to 7, the half-width shrinking towards the tip.
    if (expanded && y >= 3 && y <= 7 && std::fabs(u - 5) <= (7 - y) * 0.75) return Hex(0x2C3E66);
    return kClear;
  });
  return image.Write(folder / "tree_arrows.png");
}

// The zoom container's map and the marker its page places on it.
bool WriteZoomMap(const std::filesystem::path& folder) {
  struct Island {
    double x, y, rx, ry;
  };
  const Island islands[] = {{210, 160, 130, 80}, {560, 300, 170, 110}, {300, 390, 70, 45}};
  Image map(800, 500);
  map.Paint([&](double x, double y) {
    double land = 0.0;
    for (const Island& i : islands) land = std::fmax(land, 1.0 - std::hypot((x - i.x) / i.rx, (y - i.y) / i.ry));
    if (std::fmod(x, 50.0) < 1.0 || std::fmod(y, 50.0) < 1.0) return Hex(land > 0 ? 0x8D9E6B : 0x5D8FBF);
    if (land <= 0.0) return Hex(0x3F6FA8);
    if (land < 0.08) return Hex(0xE8D9A8);
    return land < 0.5 ? Hex(0x6FA85A) : Hex(0x4E8A3E);
  });
  Image marker(16, 16);
  marker.Paint([](double x, double y) {
    const double r = std::hypot(x - 8, y - 8);
    if (r > 7) return kClear;
    return r > 5 ? Hex(0xFFFFFF) : Hex(0xD32F2F);
  });
  return map.Write(folder / "zoom_map.png") && marker.Write(folder / "zoom_marker.png");
}

// The caption buttons beside the close button: the same discs, with the glyph of each.
bool WriteCaptionButtons(const std::filesystem::path& folder) {
  struct State {
    const char* name;
    std::uint32_t disc;
  };
  const State states[] = {{"normal", 0x8A9BBF}, {"hover", 0x5B7DB1}, {"pressed", 0x3E5F93}};
  // Whether (dx, dy), taken from the disc's centre, lies on the glyph's one-pixel outline.
  const auto onSquare = [](double dx, double dy, double left, double top, double size) {
    const bool inside = dx >= left && dx <= left + size && dy >= top && dy <= top + size;
    const bool edge = dx < left + 1.2 || dx > left + size - 1.2 || dy < top + 1.2 || dy > top + size - 1.2;
    return inside && edge;
  };
  struct Glyph {
    const char* name;
    std::function<bool(double, double)> covers;
  };
  const Glyph glyphs[] = {
      {"min", [](double dx, double dy) { return std::fabs(dx) < 3.6 && dy > 1.2 && dy < 3.0; }},
      {"max", [&](double dx, double dy) { return onSquare(dx, dy, -3.6, -3.6, 7.2); }},
      {"restore",
       [&](double dx, double dy) { return onSquare(dx, dy, -3.6, -1.6, 5.2) || onSquare(dx, dy, -1.6, -3.6, 5.2); }},
  };
  for (const Glyph& glyph : glyphs) {
    for (const State& s : states) {
      Image image(16, 16);
      const Rgba disc = Hex(s.disc);
      image.Paint([&](double x, double y) {
        const double dx = x - 8.0;
        const double dy = y - 8.0;
        if (dx * dx + dy * dy > 64.0) return kClear;
        return glyph.covers(dx, dy) ? Hex(0xFFFFFF) : disc;
      });
      if (!image.Write(folder / (std::string("caption_") + glyph.name + "_" + s.name + ".png"))) return false;
    }
  }
  return true;
}


// The frame drawing control's tiles in data/ui/sample/tiles/: eight body images "1.mif" to
// "8.mif" (PNG files: the control reads image files by their content, never by their name), the
// 42 faces and the 12 shadow pieces as GIF strips. Bodies seen along a row across the picture
// (5, 6, 7, 8) are 22 wide, those of rows down a side (1, 2, 3, 4) 22 high: ivory faces up,
// green backs; a standing tile (7, 3, 4, 8) shows a green back edge. Face n: a band in its suit's
// colour (characters, dots, bamboo, winds, flowers) and one pip per rank.
bool WriteTileImages(const std::filesystem::path& folder) {
  const std::filesystem::path tiles = folder / "tiles";
  std::error_code ec;
  std::filesystem::create_directories(tiles, ec);
  if (ec) return false;
  const Rgba ivory = Hex(0xF4EEDC);
  const Rgba green = Hex(0x2E7D4F);
  const Rgba edge = Hex(0x5B5346);
  struct Body {
    int n, w, h;
    bool faceUp;
    int backEdge;  // 0 none, 1 top, 2 left, 3 right
  };
  constexpr Body kBodies[] = {{1, 28, 22, true, 0}, {2, 28, 22, false, 0}, {3, 14, 22, false, 3},
                              {4, 14, 22, false, 2}, {5, 22, 28, true, 0},  {6, 22, 28, false, 0},
                              {7, 22, 32, true, 1},  {8, 22, 30, false, 0}};
  for (const Body& body : kBodies) {
    Image image(body.w, body.h);
    image.Paint([&](double x, double y) {
      const double inside = InsideRounded(x, y, body.w, body.h, 3.0);
      if (inside < 0) return kClear;
      if (inside < 1.0) return edge;
      const bool back = (body.backEdge == 1 && y < 8) || (body.backEdge == 2 && x < 5) ||
                        (body.backEdge == 3 && x > body.w - 5);
      return back || !body.faceUp ? green : ivory;
    });
    if (!image.Write(tiles / (std::to_string(body.n) + ".mif"))) return false;
  }
  // 0 clear ivory, 1 edge, 2..6 the suits' inks.
  const std::uint32_t palette[16] = {0xF4EEDC, 0x5B5346, 0xC0392B, 0x1F5FA8, 0x1E8449, 0x34495E, 0xB9770E, 0, 0,
                                     0,        0,        0,        0,        0,        0,        0};
  const bool faces = WriteGifStrip(tiles / "faces.gif", 14, 16, 42, palette, [](int frame, int x, int y) {
    const int suit = frame < 27 ? frame / 9 : frame < 34 ? 3 : 4;
    const int rank = frame < 27 ? frame % 9 + 1 : frame < 34 ? frame - 26 : frame - 33;
    const int ink = 2 + suit;
    if (y < 3 && x >= 2 && x < 12) return ink;
    // Up to nine pips of 2 x 2, three to a row.
    const int col = (x - 2) / 4;
    const int row = (y - 5) / 4;
    return x >= 2 && y >= 5 && col < 3 && row < 3 && (x - 2) % 4 < 2 && (y - 5) % 4 < 2 && row * 3 + col < rank ? ink : 0;
  });
  // A shadow piece lies under its tile and shows a dark edge to its right and below; the three
  // pieces of a part (start, middle, end of a run) differ in depth.
  const std::uint32_t shades[16] = {0x1B3A2A, 0x24503A, 0x2D6347, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const bool shadows = WriteGifStrip(tiles / "shadows.gif", 25, 33, 12, shades, [](int frame, int, int) { return frame % 3; });
  return faces && shadows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvic-skin-images <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "orvic-skin-images: %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  const bool written =
      WriteDialogParts(folder) && WriteButtons(folder) && WriteCloseButtons(folder) && WriteButtonStrip(folder) &&
      WriteSliderThumbs(folder) && WriteScrollBarParts(folder) && WriteHeaderDividers(folder) &&
      WriteDialogMask(folder) && WriteScrollPicture(folder) &&
      WriteCheckBoxImages(folder) &&
      WriteCountdownDigits(folder) &&
      WriteCardStrip(folder) && WriteCardMark(folder) &&
      WriteColumnCardStrip(folder) &&
      WriteScoreDigits(folder) && WriteSpinWheel(folder) &&
      WriteAnimIcons(folder) &&
      WriteLevelBarShines(folder) &&
      WriteIconBoxImages(folder) &&
      WriteComboArrows(folder) &&
      WriteContainer2Panel(folder) &&
      WriteSlideShowPictures(folder) &&
      WriteAvatars(folder) &&
      WriteTreeArrows(folder) &&
      WriteRowHover(folder) &&
      WriteZoomMap(folder) &&
      WriteCaptionButtons(folder) &&
      WriteTileImages(folder);
  return written ? 0 : 1;
}
