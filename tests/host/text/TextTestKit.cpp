/*
 * Builds the font descriptions, draw records and pixel canvases that the text tests feed to layout
 * and drawing code, and compares two layouts glyph by glyph. A PixelCanvas enters itself in a
 * shared map, keyed by its inner canvas, when constructed and leaves it when destroyed. Accessor
 * looks a canvas up in that map and hands out the owner's own buffer, so At and CountChanged read
 * what was drawn through the view. The mutex guards the map, not the pixels.
 */
#include "TextTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "platform/Kernel.h"

namespace OrvicTest {

void ExpectSameRun(const Orvic::Host::RunLayout& a, const Orvic::Host::RunLayout& b, bool oneFont) {
  EXPECT_EQ(a.positions, b.positions);
  // A size mismatch ends the comparison here, because the loop indexes b by the length of a.
  ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    EXPECT_EQ(a.glyphs[i].character, b.glyphs[i].character) << i;
    EXPECT_EQ(a.glyphs[i].x, b.glyphs[i].x) << i;
    EXPECT_EQ(a.glyphs[i].y, b.glyphs[i].y) << i;
    if (oneFont)
      EXPECT_EQ(a.glyphs[i].bitmap, b.glyphs[i].bitmap) << i;
    else
      EXPECT_EQ(a.glyphs[i].bitmap->coverage, b.glyphs[i].bitmap->coverage) << i;
  }
}

namespace {

std::mutex g_canvasMutex;
std::map<Orvic::IPellCanvas*, PixelCanvas*> g_canvases;

}  // namespace

LOGFONTW MakeLogFont(const std::u16string& face, int height, int weight) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  // Stops one short of the array, so a face that is too long is cut and still ends in the zero set
  // by font{}.
  std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), font.lfFaceName);
  return font;
}

std::wstring DejaVuFile(const std::string& name) {
  return plat::Utf8ToWide("/usr/share/fonts/truetype/dejavu/" + name);
}

std::wstring MapFontSettings::FindFontFile(const std::wstring& face) {
  auto found = files.find(face);
  return found != files.end() ? found->second : std::wstring();
}

bool MapFontSettings::GetDefaultFont(LOGFONTW* out) {
  if (!hasDefault || out == nullptr) return false;
  *out = defaultFont;
  return true;
}

PixelCanvas::PixelCanvas(int width, int height, int format)
    : m_canvas(format),
      m_width(width),
      m_height(height),
      m_clip{0, 0, width, height},
      m_pixels(static_cast<std::size_t>(width) * height, kBackground) {
  std::lock_guard lock(g_canvasMutex);
  g_canvases[&m_canvas] = this;
}

PixelCanvas::~PixelCanvas() {
  std::lock_guard lock(g_canvasMutex);
  g_canvases.erase(&m_canvas);
}

std::uint32_t PixelCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return kBackground;
  // Rows follow each other without padding: on a canvas 10 wide, (3, 2) is element 23.
  return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

int PixelCanvas::CountChanged() const {
  return static_cast<int>(
      std::count_if(m_pixels.begin(), m_pixels.end(), [](std::uint32_t p) { return p != kBackground; }));
}

// Answers 0 and leaves the view untouched for an unknown canvas or a null view. The lock ends on
// return, so the pixel pointer is good only while the PixelCanvas lives.
int PixelCanvas::Accessor(Orvic::IPellCanvas* canvas, Orvic::Host::CanvasSurfaceView* view) {
  std::lock_guard lock(g_canvasMutex);
  auto found = g_canvases.find(canvas);
  if (found == g_canvases.end() || view == nullptr) return 0;
  PixelCanvas& owner = *found->second;
  view->pixels = reinterpret_cast<std::uint8_t*>(owner.m_pixels.data());
  view->width = owner.m_width;
  view->height = owner.m_height;
  // Counted in bytes, 4 to a pixel: a width of 10 gives 40.
  view->stride = owner.m_width * 4;
  view->clip = owner.m_clip;
  return 1;
}

TextDrawRecord MakeRecord(const LOGFONTW& font, int x, int y, const RECT& clip, COLORREF colour) {
  TextDrawRecord record{};
  record.x = x;
  record.y = y;
  record.clip = clip;
  record.font = font;
  record.textColor = colour;
  record.selectTextColor = kDefaultSelectTextColor;
  record.selectBgColor = kDefaultSelectBgColor;
  record.alpha = kOpaqueTextAlpha;
  return record;
}

}  // namespace OrvicTest

// The system's fontconfig loses a block while it parses its configuration files; the leak
// checker of the sanitizer build is told to overlook it (it is not this project's to mend).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
