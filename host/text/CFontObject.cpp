/*
 * Turns one LOGFONTW into line metrics, character positions and glyph bitmaps. Create opens the
 * main face, or sets up a test face that needs no file, and derives the metrics from it. Layout
 * then picks the cheapest path for a text: summed advances, a kept shaped run, the one kept long
 * run, or HarfBuzz through Shape. Positions have one entry more than the text has characters and
 * start at 0. Fallback faces are appended to m_faces and stay until the destructor, so the face
 * indexes kept in the caches remain good.
 */
#include "CFontObject.h"

#include <hb-ft.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <iterator>
#include FT_TRUETYPE_TABLES_H

#include "CFaceLibrary.h"
#include "FontSettings.h"
#include "TextCharacters.h"
#include "TextModuleIds.h"

namespace Orvic::Host {

namespace {

// Shape passes wchar_t text to HarfBuzz as 32-bit units without copying it, which needs both types
// to have one size.
static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "text is UTF-32 inside");

// Kerning and ligatures stay off: the width of the first n characters cannot know the
// character after them, so only unkerned advances let a caret before character n stand
// exactly where that character is drawn. Mark positioning stays on.
const hb_feature_t kShapingFeatures[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

// Test-face glyphs are cached under keys no face glyph uses.
constexpr std::uint64_t kTestGlyphKey = 0xFFFFFFFF00000000ull;

// Widths are held below this, so that a drawer's sums of positions stay in range.
constexpr std::int64_t kMaxRunWidth = std::int64_t{1} << 30;

// Rounds a 26.6 fixed-point length to the nearest pixel, halves upward: 96 (1.5 pixels) gives (96
// + 32) >> 6 = 2, while 95 gives 1. The upper bound keeps the cast to int from overflowing.
int Round26(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>((value + 32) >> 6, 0, kMaxRunWidth));
}

// The limits are applied before the cast, so callers can negate the result without overflow even
// for the lowest LONG.
int ClampHeight(LONG height) {
  if (height > kMaxFontPixels) return kMaxFontPixels;
  if (height < -kMaxFontPixels) return -kMaxFontPixels;
  return static_cast<int>(height);
}

// The face name of a LOGFONTW (UTF-16, at most 32 units) as a wide string.
std::wstring FaceName(const LOGFONTW& font) {
  std::wstring name;
  // A name may fill the whole array with no terminator, so the array's size ends the loop too.
  for (std::size_t i = 0; i < std::size(font.lfFaceName) && font.lfFaceName[i] != 0; ++i) {
    const char32_t unit = font.lfFaceName[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < std::size(font.lfFaceName) && font.lfFaceName[i + 1] >= 0xDC00 &&
        font.lfFaceName[i + 1] <= 0xDFFF) {
      // A surrogate pair becomes one character: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600. An unpaired surrogate goes through the other branch unchanged.
      name.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (font.lfFaceName[i + 1] - 0xDC00)));
      ++i;
    } else {
      name.push_back(static_cast<wchar_t>(unit));
    }
  }
  return name;
}

// The characters of text before a terminator, at most count.
int TextLength(const wchar_t* text, int count) {
  if (text == nullptr || count <= 0) return 0;
  const wchar_t* end = std::wmemchr(text, 0, static_cast<std::size_t>(count));
  return end != nullptr ? static_cast<int>(end - text) : count;
}

// The first index where the texts differ, at most length; blocks compare at a time.
std::size_t CommonPrefix(const wchar_t* a, const wchar_t* b, std::size_t length) {
  constexpr std::size_t kBlock = 256;
  // For texts alike in their first 600 characters, two equal blocks bring this to 512 and the
  // single steps take it on to 600.
  std::size_t at = 0;
  while (at + kBlock <= length && std::wmemcmp(a + at, b + at, kBlock) == 0) at += kBlock;
  while (at < length && a[at] == b[at]) ++at;
  return at;
}

// How many characters the texts end in alike, at most length.
std::size_t CommonSuffix(const wchar_t* aEnd, const wchar_t* bEnd, std::size_t length) {
  constexpr std::size_t kBlock = 256;
  // Both pointers stand one past the last character, so the pair at distance 0 is read at index
  // -1.
  std::size_t at = 0;
  while (at + kBlock <= length && std::wmemcmp(aEnd - at - kBlock, bEnd - at - kBlock, kBlock) == 0) at += kBlock;
  while (at < length && aEnd[-1 - static_cast<std::ptrdiff_t>(at)] == bEnd[-1 - static_cast<std::ptrdiff_t>(at)]) ++at;
  return at;
}

}  // namespace

// Null means that no face could be opened or sized; the half-made object is destroyed on the way
// out.
std::unique_ptr<CFontObject> CFontObject::Create(const LOGFONTW& font, int use3D, IFontSettings* settings) {
  std::unique_ptr<CFontObject> object(new CFontObject(font, use3D));
  // The whole name must equal these nine characters, case included. The test face opens no file
  // and so cannot fail here.
  if (FaceName(font) == std::wstring(kTestFixedFaceName, kTestFixedFaceName + 9)) {
    object->SetUpTestFace();
    return object;
  }
  if (!object->OpenMainFace(settings)) return nullptr;
  return object;
}

CFontObject::CFontObject(const LOGFONTW& font, int use3D) : m_logFont(font), m_use3D(use3D) {
  m_antialiased = font.lfQuality != kNonAntialiasedQuality;
  // FaceGlyph loads with these flags and AddFace gives them to HarfBuzz, so the advances belong to
  // the same hinting as the bitmaps.
  m_loadFlags = FT_LOAD_DEFAULT | (m_antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
}

// The HarfBuzz font gives back its own reference to the FreeType face first, then FT_Done_Face
// gives back this object's. The test face has no buffer to destroy.
CFontObject::~CFontObject() {
  for (Face& face : m_faces) {
    hb_font_destroy(face.font);
    FT_Done_Face(face.face);
  }
  if (m_buffer != nullptr) hb_buffer_destroy(m_buffer);
}

void CFontObject::SetUpTestFace() {
  m_testFace = true;
  const int height = ClampHeight(m_logFont.lfHeight);
  if (height < 0) {
    m_em = -height;
  } else if (height == 0) {
    m_em = kDefaultEmPixels;
  } else {
    // A height of 20 gives an em of 16, then an ascent of 16 and a descent of 4, which add up to
    // 20 again. A height of 1 would give 0, hence the lower bound.
    m_em = std::max(1, height * 4 / 5);  // the em whose line height comes nearest the cell
  }
  m_ascent = m_em;
  m_descent = m_em / 4;
  m_underlineTop = 1;
  m_underlineThickness = std::max(1, m_em / 16);
  m_strikeTop = m_em / 2;
  m_strikeThickness = m_underlineThickness;
}

bool CFontObject::OpenMainFace(IFontSettings* settings) {
  CFaceLibrary& library = CFaceLibrary::Instance();
  std::wstring name = FaceName(m_logFont);
  // Only the name is taken from the default font; size, weight and slant still come from the font
  // asked for.
  if (name.empty() && settings != nullptr) {
    LOGFONTW defaultFont{};
    if (settings->GetDefaultFont(&defaultFont)) name = FaceName(defaultFont);
  }
  const FaceSource source =
      library.FindFace(name, m_logFont.lfWeight >= kBoldWeight, m_logFont.lfItalic != 0, settings);
  FT_Face face = library.OpenFace(source);
  if (face == nullptr) return false;
  m_faceFile = source.file;

  // The cell is the Windows ascent and descent when the face has them.
  const FT_Long unitsPerEm = std::max<FT_Long>(1, face->units_per_EM);
  FT_Long ascentUnits = face->ascender;
  // FreeType gives the descender as a negative number below the baseline, while the cell sum needs
  // a positive one.
  FT_Long descentUnits = -face->descender;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Version 0xFFFF is FreeType's mark for a face without this table. Two zero values are passed
  // over as well, so the ascender and descender above stay in use.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascentUnits = os2->usWinAscent;
    descentUnits = os2->usWinDescent;
  }
  // This is a divisor below, so it must not be zero.
  const FT_Long cellUnits = std::max<FT_Long>(1, ascentUnits + descentUnits);

  const int height = ClampHeight(m_logFont.lfHeight);
  if (height > 0) {
    // A positive height is the cell: ascent plus descent.
    m_charSize = static_cast<FT_F26Dot6>(std::llround(double(height) * unitsPerEm * 64 / cellUnits));
    // With height 20, 1000 units per em, ascent 900 and descent 300, the cell is 1200 units: the
    // character size is 1067 (16.67 pixels) and the ascent 15. The descent is the remainder, 5, so
    // rounding cannot change the cell's height.
    m_ascent = static_cast<int>(std::lround(double(height) * ascentUnits / cellUnits));
    m_descent = height - m_ascent;
  } else {
    // A negative height is the em itself. With the same face, -16 gives a size of 1024, an ascent
    // of ceil(14.4) = 15 and a descent of ceil(4.8) = 5; rounding up keeps the cell from cutting
    // off the units it covers.
    const int em = height < 0 ? -height : kDefaultEmPixels;
    m_charSize = static_cast<FT_F26Dot6>(em) * 64;
    m_ascent = static_cast<int>(std::ceil(double(em) * ascentUnits / unitsPerEm));
    m_descent = static_cast<int>(std::ceil(double(em) * descentUnits / unitsPerEm));
  }
  // At least one pixel, as 64 units of 26.6 make one.
  m_charSize = std::max<FT_F26Dot6>(64, m_charSize);
  m_em = static_cast<int>((m_charSize + 32) / 64);
  // AddFace takes the face over: after a failure it has already been ended, and after success
  // m_faces keeps it alive for the metrics read below.
  if (!AddFace(face, source)) return false;

  const double scale = double(m_charSize) / 64 / unitsPerEm;
  // The scale turns font units into pixels: size 1024 and 1000 units per em give 0.016, so a
  // thickness of 50 units is 0.8 and rounds to 1. FreeType's underline position is the middle of
  // the line, so half the thickness is taken off to reach its top edge, which stays at least one
  // pixel below the baseline.
  m_underlineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
  m_underlineTop =
      std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)) - m_underlineThickness / 2);
  if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    m_strikeThickness = std::max(1, static_cast<int>(std::lround(os2->yStrikeoutSize * scale)));
    m_strikeTop = static_cast<int>(std::lround(os2->yStrikeoutPosition * scale));
  } else {
    m_strikeThickness = m_underlineThickness;
    // Without strikeout values the line lies about three tenths of the ascent above the baseline:
    // an ascent of 15 and thickness of 1 give 4 + 1 = 5.
    m_strikeTop = m_ascent * 3 / 10 + m_strikeThickness;
  }
  // Shape clears and reuses this one buffer for its calls.
  m_buffer = hb_buffer_create();
  return true;
}

// Owns the face from the call on, whether it succeeds or not, so callers must not end it after a
// false.
bool CFontObject::AddFace(FT_Face face, const FaceSource& source) {
  // At 72 dpi a point is a pixel, so m_charSize is a pixel size in 26.6. It must be set before the
  // HarfBuzz font is made, because that takes its scale from the face.
  if (FT_Set_Char_Size(face, 0, m_charSize, 72, 72) != 0) {
    FT_Done_Face(face);
    return false;
  }
  hb_font_t* font = hb_ft_font_create_referenced(face);
  hb_ft_font_set_load_flags(font, m_loadFlags);
  m_faces.push_back(Face{face, font, source});
  // hb_ft_font_create_referenced took its own reference; this object keeps ours.
  return true;
}

// Tells what the opened face is, not what was asked for: a bold request answered by a regular face
// gives false. The test face has no style of its own and repeats the request.
bool CFontObject::IsBold() const {
  if (m_testFace || m_faces.empty()) return m_logFont.lfWeight >= kBoldWeight;
  return (m_faces.front().face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

bool CFontObject::IsItalic() const {
  if (m_testFace || m_faces.empty()) return m_logFont.lfItalic != 0;
  return (m_faces.front().face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

void CFontObject::GetUnderline(int* top, int* thickness) const {
  if (top != nullptr) *top = m_underlineTop;
  if (thickness != nullptr) *thickness = m_underlineThickness;
}

void CFontObject::GetStrikeOut(int* top, int* thickness) const {
  if (top != nullptr) *top = m_strikeTop;
  if (thickness != nullptr) *thickness = m_strikeThickness;
}

int CFontObject::GetLineHeight() { return m_ascent + m_descent; }

// Widths of single characters need not add up to the width of a run, as each is rounded alone: an
// advance of 1.5 pixels measures 2, but two such characters together measure 3.
int CFontObject::GetCharWidth(wchar_t character) {
  const wchar_t text[1] = {character};
  return GetTextWidth(text, 1);
}

int CFontObject::GetTextWidth(const wchar_t* text, int count) {
  Layout(text, count, &m_scratch, false);
  return m_scratch.positions.back();
}

// Returns the number of characters before the terminator, at most count, and writes one position
// more than that. The array therefore needs count + 1 entries; a null array just gets the count.
int CFontObject::GetTextPositions(const wchar_t* text, int count, int* positions) {
  const int length = TextLength(text, count);
  // A long run is copied out of the kept one once.
  if (length > kMaxKeptRunLength && !m_testFace && m_bGlyphCache) {
    UpdateLongRun(text, length);
    if (positions != nullptr) std::copy(m_longRun.positions.begin(), m_longRun.positions.end(), positions);
    return length;
  }
  Layout(text, count, &m_scratch, false);
  if (positions != nullptr) std::copy(m_scratch.positions.begin(), m_scratch.positions.end(), positions);
  return static_cast<int>(m_scratch.positions.size()) - 1;
}

const LOGFONTW* CFontObject::GetLogFont() { return &m_logFont; }

// With an em of 16 a wide character takes 16 pixels and others take 8, so expected widths can be
// worked out by hand.
int CFontObject::TestAdvance(wchar_t character) const {
  if (IsZeroWidthCharacter(character)) return 0;
  return IsWideCharacter(character) ? m_em : m_em / 2;
}

const GlyphBitmap* CFontObject::TestGlyph(int advance) {
  // The box depends on the advance and the em, and the em is fixed for this object, so the advance
  // is enough of a key.
  std::unique_ptr<GlyphBitmap>& slot = m_glyphs[kTestGlyphKey | static_cast<std::uint32_t>(advance)];
  if (!slot) {
    // A solid box from one pixel inside the advance and the em's top down to the baseline.
    slot = std::make_unique<GlyphBitmap>();
    slot->left = 1;
    // With an em of 16 and an advance of 8 the box is 6 wide and 15 high. Advances of 1 and 2
    // leave a bitmap of width 0.
    slot->width = std::max(0, advance - 2);
    slot->top = std::max(0, m_em - 1);
    slot->height = slot->top;
    slot->coverage.assign(static_cast<std::size_t>(slot->width) * slot->height, 255);
  }
  return slot.get();
}

// Gives an index into m_faces. When no face can be found it answers 0, so the main face shows its
// own missing glyph.
int CFontObject::FaceFor(wchar_t character) {
  if (FT_Get_Char_Index(m_faces.front().face, static_cast<FT_ULong>(character)) != 0) return 0;
  auto known = m_fallbackFace.find(character);
  // A kept -1 records a search that found nothing, which spares asking fontconfig again for the
  // same character.
  if (known != m_fallbackFace.end()) return known->second < 0 ? 0 : known->second;
  CFaceLibrary& library = CFaceLibrary::Instance();
  const FaceSource source = library.FindFallback(character, m_logFont.lfWeight >= kBoldWeight, m_logFont.lfItalic != 0);
  int index = -1;
  // Characters that fall back to the same file share one open face. Index 0 is left out because
  // the main face was already asked.
  for (std::size_t i = 1; i < m_faces.size() && !source.file.empty(); ++i) {
    if (m_faces[i].source.file == source.file && m_faces[i].source.index == source.index) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0 && !source.file.empty()) {
    if (FT_Face face = library.OpenFace(source)) {
      if (AddFace(face, source)) index = static_cast<int>(m_faces.size()) - 1;
    }
  }
  m_fallbackFace.emplace(character, index);
  return index < 0 ? 0 : index;
}

// Characters are kept in pages of 256 made on first use: 0x4E2D is slot 0x2D of page 0x4E. Growing
// the table moves just the page pointers, so references returned earlier stay good.
const CFontObject::CharGlyph& CFontObject::LookUpGlyph(wchar_t character) {
  static const CharGlyph kNone{-1, 0, 0, false};
  const auto code = static_cast<std::uint32_t>(character);
  const std::size_t page = code >> 8;
  // A negative wchar_t also lands here as a large code, before it could make the page table huge.
  if (code > 0x10FFFF) return kNone;
  if (m_charPages.size() <= page) m_charPages.resize(page + 1);
  if (!m_charPages[page]) m_charPages[page] = std::make_unique<CharGlyphPage>();
  CharGlyph& slot = (*m_charPages[page])[code & 0xFF];
  if (slot.face != kUnknownFace) return slot;
  // This also marks the slot as looked up: -1 stands for a character that is not drawn and differs
  // from kUnknownFace, so the work is done once.
  slot.face = IsZeroWidthCharacter(character) ? -1 : FaceFor(character);
  if (slot.face >= 0) {
    // The glyph and advance shaping would take: HarfBuzz's own lookups of this face.
    hb_font_t* font = m_faces[static_cast<std::size_t>(slot.face)].font;
    hb_codepoint_t glyph = 0;
    // Without a nominal glyph the slot is not marked context-free here, and the character is left
    // to the shaper.
    if (hb_font_get_nominal_glyph(font, code, &glyph) != 0) {
      slot.glyph = glyph;
      slot.advance = hb_font_get_glyph_h_advance(font, glyph);
      slot.contextFree = IsContextFreeCharacter(character);
    }
  }
  return slot;
}

const GlyphBitmap* CFontObject::FaceGlyph(int faceIndex, std::uint32_t glyph) {
  // The face index fills the upper 32 bits and the glyph number the lower: face 1, glyph 5 is
  // 0x100000005.
  std::unique_ptr<GlyphBitmap>& slot = m_glyphs[(static_cast<std::uint64_t>(faceIndex) << 32) | glyph];
  if (slot) return slot.get();
  // The empty bitmap is stored before loading, so a glyph that fails to load or render stays
  // empty, is not tried again, and callers never get null.
  slot = std::make_unique<GlyphBitmap>();
  FT_Face face = m_faces[static_cast<std::size_t>(faceIndex)].face;
  if (FT_Load_Glyph(face, glyph, m_loadFlags) != 0 ||
      FT_Render_Glyph(face->glyph, m_antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
    return slot.get();
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return slot.get();
  slot->left = face->glyph->bitmap_left;
  slot->top = face->glyph->bitmap_top;
  slot->width = static_cast<int>(bitmap.width);
  slot->height = static_cast<int>(bitmap.rows);
  slot->coverage.resize(static_cast<std::size_t>(slot->width) * slot->height);
  for (int row = 0; row < slot->height; ++row) {
    // FreeType's rows lie pitch bytes apart, which may be more than the width; the coverage rows
    // are packed without gaps.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::uint8_t* target = slot->coverage.data() + static_cast<std::size_t>(row) * slot->width;
    for (int column = 0; column < slot->width; ++column) {
      // One-bit rows hold the leftmost pixel in the highest bit: column 10 is byte 1 shifted right
      // by 5. Set bits become 255, so both kinds of bitmap end as 8-bit coverage.
      target[column] = mono ? ((source[column / 8] >> (7 - column % 8)) & 1 ? 255 : 0) : source[column];
    }
  }
  return slot.get();
}

// The caller must have sized the positions to length + 1, since entries are written by index.
void CFontObject::LayoutTestFace(const wchar_t* text, int length, RunLayout* out, bool withGlyphs) {
  int x = 0;
  for (int k = 0; k < length; ++k) {
    const int advance = TestAdvance(text[k]);
    if (withGlyphs && advance > 0) out->glyphs.push_back(PlacedGlyph{k, x, 0, TestGlyph(advance)});
    // The sum is made in 64 bits and capped before it returns to int, so a very long text cannot
    // overflow it.
    x = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + advance, kMaxRunWidth));
    out->positions[static_cast<std::size_t>(k) + 1] = x;
  }
}

void CFontObject::Layout(const wchar_t* text, int count, RunLayout* out, bool withGlyphs) {
  out->positions.assign(1, 0);
  out->glyphs.clear();
  if (text == nullptr || count <= 0) return;
  const int length = TextLength(text, count);
  if (length > kMaxKeptRunLength && !m_testFace && m_bGlyphCache) {
    out->contextFree = UpdateLongRun(text, length);
    out->positions = m_longRun.positions;
    // The long run keeps positions but no glyphs; those are made below for each request.
    if (!withGlyphs) return;
    if (out->contextFree)
      AddContextFreeGlyphs(text, out, 0, length);
    else
      Shape(text, length, out, true);
    return;
  }
  // A long text gets here only with the test face or with the glyph cache off; it is laid out
  // afresh and not kept.
  if (length == 0 || length > kMaxKeptRunLength) {
    Shape(text, length, out, withGlyphs);
    return;
  }
  // A run the characters' own glyphs lay out costs less made again than found by its text:
  // only runs that need shaping are kept.
  out->positions.assign(static_cast<std::size_t>(length) + 1, 0);
  out->contextFree = false;
  if (m_testFace) {
    LayoutTestFace(text, length, out, withGlyphs);
    return;
  }
  if (m_bGlyphCache && LayoutContextFree(text, length, out, withGlyphs, 0, length)) return;
  std::wstring key(text, static_cast<std::size_t>(length));
  const auto found = m_runs.find(key);
  // A run kept with glyphs answers both kinds of request, one kept without them only a request for
  // positions. In the other case it is shaped again and replaced below.
  if (found != m_runs.end() && (found->second.withGlyphs || !withGlyphs)) {
    out->positions = found->second.layout.positions;
    out->contextFree = found->second.layout.contextFree;
    if (withGlyphs) out->glyphs = found->second.layout.glyphs;
    return;
  }
  Shape(text, length, out, withGlyphs);
  if (found != m_runs.end()) {
    // Shape does not touch m_runs, so the iterator found before the call is still good.
    found->second = KeptRun{*out, withGlyphs};
    return;
  }
  // The glyph bitmaps the runs point at live as long as the font: forgetting runs frees nothing
  // they need.
  if (m_runs.size() >= kMaxKeptRuns) m_runs.clear();
  m_runs.emplace(std::move(key), KeptRun{*out, withGlyphs});
}

// Fills in the glyphs of characters from up to, but not including, to. The quick path trusts the
// positions already in out, so they must come from this same text; only their number is checked.
void CFontObject::AddGlyphRange(const wchar_t* text, int count, RunLayout* out, int from, int to) {
  const int length = TextLength(text, count);
  out->glyphs.clear();
  // Context-free characters carry their glyphs: only those in the range are looked at.
  if (out->contextFree && !m_testFace && static_cast<int>(out->positions.size()) == length + 1) {
    AddContextFreeGlyphs(text, out, from, to);
    return;
  }
  Layout(text, count, out, true);
  if (from <= 0 && to >= length) return;
  // A shaped text has to be laid out whole, as its glyphs depend on their neighbours; the glyphs
  // outside the range are dropped afterwards.
  std::erase_if(out->glyphs, [from, to](const PlacedGlyph& glyph) { return glyph.character < from || glyph.character >= to; });
}

// Needs positions already sized to length + 1. False means that the text needs shaping and that
// the positions are partly written.
bool CFontObject::LayoutContextFree(const wchar_t* text, int length, RunLayout* out, bool withGlyphs, int from,
                                    int to) {
  // One pass: a character that is not context-free stops it, and the shaper then writes every
  // position again.
  std::int64_t pen = 0;
  int* positions = out->positions.data();
  for (int k = 0; k < length; ++k) {
    const CharGlyph& glyph = GlyphOf(text[k]);
    if (glyph.face >= 0 && !glyph.contextFree) return false;
    // The unrounded pen is summed and only its copy rounded. Three advances of 96 give positions
    // 2, 3 and 5; adding rounded advances would drift to 6.
    pen += glyph.advance;
    positions[k + 1] = Round26(pen);
  }
  out->contextFree = true;
  if (withGlyphs) AddContextFreeGlyphs(text, out, from, to);
  return true;
}

// Brings the one kept long run up to date with the text and tells whether it is context-free.
// After a keystroke in the middle of a context-free run, just the new character is looked up,
// though positions behind it are summed again.
bool CFontObject::UpdateLongRun(const wchar_t* text, int length) {
  LongRun& run = m_longRun;
  const auto n = static_cast<std::size_t>(length);
  const std::size_t old = run.valid ? run.text.size() : 0;
  if (run.valid && old == n && std::wmemcmp(run.text.data(), text, n) == 0) return run.contextFree;
  // The unchanged start and end of the text; only the characters between are looked up.
  std::size_t prefix = 0;
  std::size_t suffix = 0;
  // Kept advances exist only for a context-free run, and its characters need no second check.
  if (run.valid && run.contextFree) {
    const std::size_t shorter = std::min(old, n);
    prefix = CommonPrefix(text, run.text.data(), shorter);
    // Taking off the prefix keeps the two parts from overlapping: from "aa" to "aaa" the prefix is
    // 2, the suffix 0, and the last character is the new middle.
    suffix = CommonSuffix(text + n, run.text.data() + old, shorter - prefix);
  }
  bool contextFree = true;
  for (std::size_t k = prefix; k < n - suffix && contextFree; ++k) {
    const CharGlyph& glyph = GlyphOf(text[k]);
    contextFree = glyph.face < 0 || glyph.contextFree;
  }
  run.valid = true;
  if (!contextFree) {
    run.contextFree = false;
    run.text.assign(text, n);
    RunLayout shaped;
    Shape(text, length, &shaped, false);
    run.positions = std::move(shaped.positions);
    // Shaped text has no advances of its own characters to reuse, so the next context-free text
    // starts from nothing.
    run.advances.clear();
    run.pens.clear();
    return false;
  }
  if (!run.contextFree || run.advances.size() != old) prefix = suffix = 0;
  run.contextFree = true;
  // The advances of the middle part replace the old one's, the rest moves along.
  std::vector<hb_position_t> middle;
  middle.reserve(n - prefix - suffix);
  for (std::size_t k = prefix; k < n - suffix; ++k) middle.push_back(GlyphOf(text[k]).advance);
  const auto oldMiddleEnd = static_cast<std::ptrdiff_t>(std::max(old - suffix, prefix));
  run.advances.resize(std::max(run.advances.size(), prefix));
  // From "abXcd" to "abYZcd" the prefix and suffix are both 2: the entry at index 2 is erased, two
  // are inserted there, and those of "cd" move along.
  run.advances.erase(run.advances.begin() + static_cast<std::ptrdiff_t>(prefix),
                     run.advances.begin() + std::min<std::ptrdiff_t>(oldMiddleEnd, static_cast<std::ptrdiff_t>(run.advances.size())));
  run.advances.insert(run.advances.begin() + static_cast<std::ptrdiff_t>(prefix), middle.begin(), middle.end());
  run.text.replace(prefix, old - suffix - prefix, text + prefix, n - suffix - prefix);
  // Pens and positions from the first changed character on; room to grow by a keystroke.
  for (auto* room : {&run.pens}) if (room->capacity() < n + 1) room->reserve(2 * (n + 1));
  if (run.positions.capacity() < n + 1) run.positions.reserve(2 * (n + 1));
  if (run.advances.capacity() < n + 1) run.advances.reserve(2 * (n + 1));
  run.pens.resize(n + 1);
  run.positions.resize(n + 1);
  run.pens[0] = 0;
  run.positions[0] = 0;
  // The pen at the prefix still stands from the last text, as nothing before it changed.
  // Everything after it is summed again, the unchanged end included, since it may have shifted.
  for (std::size_t k = prefix; k < n; ++k) {
    run.pens[k + 1] = run.pens[k] + run.advances[k];
    run.positions[k + 1] = Round26(run.pens[k + 1]);
  }
  return true;
}

// Appends to the glyphs without clearing them, and takes both the length and each x from the
// positions, which must be complete. The range may reach past either end of the text.
void CFontObject::AddContextFreeGlyphs(const wchar_t* text, RunLayout* out, int from, int to) {
  const int length = static_cast<int>(out->positions.size()) - 1;
  for (int k = std::max(from, 0); k < std::min(to, length); ++k) {
    const CharGlyph& glyph = GlyphOf(text[k]);
    if (glyph.face < 0) continue;
    out->glyphs.push_back(
        PlacedGlyph{k, out->positions[static_cast<std::size_t>(k)], 0, FaceGlyph(glyph.face, glyph.glyph)});
  }
}

// Lays out the whole text but gathers glyphs only for the range; a negative to means the end of
// the text.
void CFontObject::Shape(const wchar_t* text, int length, RunLayout* out, bool withGlyphs, int from, int to) {
  out->positions.assign(static_cast<std::size_t>(length) + 1, 0);
  out->glyphs.clear();
  out->contextFree = false;
  if (length <= 0) return;
  if (m_testFace) {
    LayoutTestFace(text, length, out, withGlyphs);
    return;
  }
  if (to < 0) to = length;
  if (m_bGlyphCache && LayoutContextFree(text, length, out, withGlyphs, from, to)) return;

  struct PendingGlyph {
    int character;
    int face;
    std::uint32_t glyph;
    hb_position_t x;  // from the character's position, 26.6
    hb_position_t y;
  };
  std::vector<hb_position_t> advances(static_cast<std::size_t>(length), 0);
  std::vector<PendingGlyph> pending;
  std::vector<int> faces(static_cast<std::size_t>(length), -1);
  // Looking up a character may open a fallback face, so the face of every character is settled
  // before shaping starts.
  for (int k = 0; k < length; ++k) faces[static_cast<std::size_t>(k)] = GlyphOf(text[k]).face;
  const auto* text32 = reinterpret_cast<const std::uint32_t*>(text);
  for (int start = 0; start < length;) {
    // The text is cut into stretches of one face: faces 0 0 1 -1 0 make four. A stretch of -1 is
    // skipped, so its characters keep an advance of 0 and draw nothing.
    const int face = faces[static_cast<std::size_t>(start)];
    int end = start + 1;
    while (end < length && faces[static_cast<std::size_t>(end)] == face) ++end;
    if (face >= 0) {
      hb_buffer_clear_contents(m_buffer);
      // The whole text is passed with the stretch marked in it, so HarfBuzz sees the neighbouring
      // characters and its cluster numbers are indexes into the full text.
      hb_buffer_add_utf32(m_buffer, text32, length, static_cast<unsigned>(start), end - start);
      // Set before the guess, which fills in only what is unset; otherwise a right-to-left script
      // would turn the stretch around.
      hb_buffer_set_direction(m_buffer, HB_DIRECTION_LTR);
      hb_buffer_guess_segment_properties(m_buffer);
      hb_shape(m_faces[static_cast<std::size_t>(face)].font, m_buffer, kShapingFeatures, std::size(kShapingFeatures));
      unsigned glyphCount = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &glyphCount);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &glyphCount);
      for (unsigned i = 0; i < glyphCount; ++i) {
        const int character = static_cast<int>(std::min<unsigned>(infos[i].cluster, static_cast<unsigned>(length - 1)));
        // Characters merged into one cluster give their whole advance to the first. If 3 and 4
        // share an advance of 640, positions 4 and 5 both lie 10 pixels after position 3.
        hb_position_t& advance = advances[static_cast<std::size_t>(character)];
        if (withGlyphs && character >= from && character < to) {
          // The advance gathered so far is where the next glyph of the character starts: after a
          // base of 640, a mark with offset -320 lies at 320, 5 pixels in.
          pending.push_back(PendingGlyph{character, face, infos[i].codepoint, advance + positions[i].x_offset,
                                         positions[i].y_offset});
        }
        advance += positions[i].x_advance;
      }
    }
    start = end;
  }
  std::int64_t pen = 0;
  for (int k = 0; k < length; ++k) {
    pen += advances[static_cast<std::size_t>(k)];
    out->positions[static_cast<std::size_t>(k) + 1] = Round26(pen);
  }
  // Glyphs wait until here because their x needs the finished positions, which sum the advances of
  // all stretches before them.
  for (const PendingGlyph& glyph : pending) {
    out->glyphs.push_back(PlacedGlyph{glyph.character,
                                      out->positions[static_cast<std::size_t>(glyph.character)] + Round26(glyph.x),
                                      -Round26(glyph.y), FaceGlyph(glyph.face, glyph.glyph)});
  }
}

}  // namespace Orvic::Host
