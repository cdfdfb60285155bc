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
//   iconbox_disc.png, iconbox_badge.png  30 x 30: an icon cell's picture (a round disc) and a
//                                        mask layer over it (a small badge in the top-right
//                                        corner, clear elsewhere)
//   iconbox_frame.png                    40 x 40: an icon cell's foreground, a thin frame
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
      WriteIconBoxImages(folder);
  return written ? 0 : 1;
}
