// What the font engine and text drawer tests share: font descriptions, settings with a font
// file map, and canvases whose pixels a test reads (handed to the drawers as the canvas
// module would hand out its own).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RecordingCanvas.h"
#include "orvic/DrawRecords.h"
#include "surface/CanvasSurface.h"
#include "text/CFontObject.h"
#include "text/FontSettings.h"

namespace OrvicTest {

// A description with the face (UTF-16), height and weight, every other field 0.
LOGFONTW MakeLogFont(const std::u16string& face, int height, int weight = 400);

// Two layouts of one run are equal in every position and glyph: the same bitmap when both come
// from one font object, the same coverage when from two.
void ExpectSameRun(const Orvic::Host::RunLayout& a, const Orvic::Host::RunLayout& b, bool oneFont = true);

// The DejaVu font file of that name in the system's font folder.
std::wstring DejaVuFile(const std::string& name);

// Font settings of a test: a face-to-file map and, when set, a default font.
class MapFontSettings final : public Orvic::Host::IFontSettings {
 public:
  std::wstring FindFontFile(const std::wstring& face) override;
  bool GetDefaultFont(LOGFONTW* out) override;

  std::map<std::wstring, std::wstring> files;
  bool hasDefault = false;
  LOGFONTW defaultFont{};
};

// A canvas with pixels of its own: the drawers reach them through the test surface accessor
// while the canvas lives. Every pixel starts as the background.
class PixelCanvas {
 public:
  static constexpr std::uint32_t kBackground = 0x11223344;

  PixelCanvas(int width, int height, int format = kCanvasFormatNormal);
  ~PixelCanvas();
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  Orvic::IPellCanvas* Canvas() { return &m_canvas; }
  // The premultiplied pixel as 0xAARRGGBB; the background outside the canvas.
  std::uint32_t At(int x, int y) const;
  // The canvas's own clip (the whole canvas unless set).
  void SetClip(const RECT& clip) { m_clip = clip; }
  // Pixels that differ from the background.
  int CountChanged() const;
  const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
  void Reset() { m_pixels.assign(m_pixels.size(), kBackground); }

  // The accessor the drawers use in these tests.
  static int Accessor(Orvic::IPellCanvas* canvas, Orvic::Host::CanvasSurfaceView* view);

 private:
  RecordingCanvas m_canvas;
  int m_width;
  int m_height;
  RECT m_clip;
  std::vector<std::uint32_t> m_pixels;
};

// The opaque pixel of a COLORREF (0x00BBGGRR) as 0xAARRGGBB.
constexpr std::uint32_t OpaquePixel(COLORREF colour) {
  return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// A text record at (x, y) with the font, clip and colour, opaque.
TextDrawRecord MakeRecord(const LOGFONTW& font, int x, int y, const RECT& clip, COLORREF colour);

}  // namespace OrvicTest
