// A font object of the font engine: one LOGFONTW and 3-D flag, a face (a FreeType face found
// through the configuration or fontconfig, with fallback faces for characters it lacks, or the
// built-in test face "TestFixed"), its metrics, text layout with HarfBuzz and rendered glyphs.
// The widths it reports are the advances its text drawers draw with: both come from Layout.
#pragma once

#include <ft2build.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include FT_FREETYPE_H
#include <hb.h>

#include "CFaceLibrary.h"
#include "orvic/IFontEngine.h"

namespace Orvic::Host {

class IFontSettings;

// One rendered glyph: coverage rows (0..255), placed relative to the pen on the baseline.
struct GlyphBitmap {
  int left = 0;  // pixels right of the pen
  int top = 0;   // rows above the baseline
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row by row
};

// A glyph of a laid-out run: its character (the run's index), where its pen stands relative
// to the run's start and baseline, and its bitmap (owned by the font object).
struct PlacedGlyph {
  int character = 0;
  int x = 0;
  int y = 0;
  const GlyphBitmap* bitmap = nullptr;
};

// A laid-out run: positions[k] is the width of the first k characters (k = 0..length).
// contextFree: every character is context-free, so that its glyph stands at its own position.
struct RunLayout {
  std::vector<int> positions;
  std::vector<PlacedGlyph> glyphs;
  bool contextFree = false;
};

class CFontObject final : public IFontObject {
 public:
  // The object for a font description and 3-D flag (the flag only tells objects apart); null
  // when no face can be opened.
  static std::unique_ptr<CFontObject> Create(const LOGFONTW& font, int use3D, IFontSettings* settings);
  ~CFontObject();
  CFontObject(const CFontObject&) = delete;
  CFontObject& operator=(const CFontObject&) = delete;

  int GetLineHeight() override;
  int GetCharWidth(wchar_t character) override;
  int GetTextWidth(const wchar_t* text, int count) override;
  const LOGFONTW* GetLogFont() override;
  int GetTextPositions(const wchar_t* text, int count, int* positions) override;

  // Lays out the first count characters (fewer at a terminator); glyphs only when asked. Runs
  // of up to kMaxKeptRunLength characters that need the shaper are kept by their text: the same
  // caption drawn again is not shaped again. Runs of context-free characters (and every run of
  // the test face) are laid out from the characters' glyphs each time, which costs less than
  // keeping them.
  void Layout(const wchar_t* text, int count, RunLayout* out, bool withGlyphs);
  // Adds to a layout of the text made without glyphs the glyphs of the characters [from, to)
  // only (a drawer that shows a part of a long run).
  void AddGlyphRange(const wchar_t* text, int count, RunLayout* out, int from, int to);
  // Whether runs of context-free characters are laid out from the characters' glyphs (on by
  // default; a test compares both ways).
  void SetGlyphLookupCache(bool on) { m_bGlyphCache = on; }

  // The longest run kept, and how many runs a font keeps before it forgets them all.
  static constexpr int kMaxKeptRunLength = 256;
  static constexpr std::size_t kMaxKeptRuns = 512;
  // Number of runs kept now.
  std::size_t KeptRunCount() const { return m_runs.size(); }

  int GetEm() const { return m_em; }
  int GetAscent() const { return m_ascent; }
  int GetDescent() const { return m_descent; }
  bool IsTestFace() const { return m_testFace; }
  bool IsBold() const;
  bool IsItalic() const;
  bool IsAntialiased() const { return m_antialiased; }
  // The file of the main face (empty for the test face).
  const std::string& GetFaceFile() const { return m_faceFile; }
  // The underline: its top edge in rows below the baseline, and its thickness.
  void GetUnderline(int* top, int* thickness) const;
  // The strike-out line: its top edge in rows above the baseline, and its thickness.
  void GetStrikeOut(int* top, int* thickness) const;

 private:
  struct Face {
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    FaceSource source;
  };
  // What a character is drawn with, looked up once for the font's life: its face (-1: none,
  // it draws nothing), its glyph and advance in that face, and whether it is context-free.
  struct CharGlyph {
    int face = kUnknownFace;
    std::uint32_t glyph = 0;
    hb_position_t advance = 0;
    bool contextFree = false;
  };
  static constexpr int kUnknownFace = -2;
  using CharGlyphPage = std::array<CharGlyph, 256>;

  CFontObject(const LOGFONTW& font, int use3D);
  bool OpenMainFace(IFontSettings* settings);
  void SetUpTestFace();
  bool AddFace(FT_Face face, const FaceSource& source);
  int FaceFor(wchar_t character);
  // A character seen before is found in its page here; the first sight looks it up.
  const CharGlyph& GlyphOf(wchar_t character) {
    const auto code = static_cast<std::uint32_t>(character);
    const std::size_t page = code >> 8;
    if (page < m_charPages.size() && m_charPages[page] != nullptr) {
      const CharGlyph& slot = (*m_charPages[page])[code & 0xFF];
      if (slot.face != kUnknownFace) return slot;
    }
    return LookUpGlyph(character);
  }
  const CharGlyph& LookUpGlyph(wchar_t character);
  int TestAdvance(wchar_t character) const;
  const GlyphBitmap* TestGlyph(int advance);
  const GlyphBitmap* FaceGlyph(int face, std::uint32_t glyph);
  void LayoutTestFace(const wchar_t* text, int length, RunLayout* out, bool withGlyphs);
  // Shapes length characters (no terminator among them) into out, the glyphs of the characters
  // [from, to) when withGlyphs.
  void Shape(const wchar_t* text, int length, RunLayout* out, bool withGlyphs, int from = 0, int to = -1);
  // A run of context-free characters from their glyphs; false when one is not context-free.
  bool LayoutContextFree(const wchar_t* text, int length, RunLayout* out, bool withGlyphs, int from, int to);
  // Brings the long run up to the text (longer than kept runs); false when the text is not
  // context-free (the run then holds its positions only).
  bool UpdateLongRun(const wchar_t* text, int length);
  // Appends the glyphs of characters [from, to) of a context-free text laid out in out.
  void AddContextFreeGlyphs(const wchar_t* text, RunLayout* out, int from, int to);

  LOGFONTW m_logFont{};
  // The 3D flag the font was asked for; the drawers do not read it back yet.
  [[maybe_unused]] int m_use3D = 0;
  bool m_testFace = false;
  bool m_antialiased = true;
  int m_em = 0;
  int m_ascent = 0;
  int m_descent = 0;
  int m_underlineTop = 1;
  int m_underlineThickness = 1;
  int m_strikeTop = 0;
  int m_strikeThickness = 1;
  FT_F26Dot6 m_charSize = 0;  // the em in 26.6 pixels given to every face
  std::int32_t m_loadFlags = 0;
  std::string m_faceFile;
  std::vector<Face> m_faces;                        // the main face first, then fallback faces as needed
  std::unordered_map<wchar_t, int> m_fallbackFace;  // character -> face index, -1: none
  // The characters' glyphs, in pages of 256 code points made on first use.
  std::vector<std::unique_ptr<CharGlyphPage>> m_charPages;
  bool m_bGlyphCache = true;
  RunLayout m_scratch;
  // The last long run laid out: an edit's row is laid out again after each keystroke, and only
  // the characters between the unchanged start and end are looked up again. pens[k] is the pen
  // before character k in 26.6.
  struct LongRun {
    std::wstring text;
    std::vector<hb_position_t> advances;
    std::vector<std::int64_t> pens;
    std::vector<int> positions;
    bool contextFree = false;
    bool valid = false;
  };
  LongRun m_longRun;
  hb_buffer_t* m_buffer = nullptr;
  std::unordered_map<std::uint64_t, std::unique_ptr<GlyphBitmap>> m_glyphs;
  // Shaped runs by their text; a run without glyphs was laid out for its widths only.
  struct KeptRun {
    RunLayout layout;
    bool withGlyphs = false;
  };
  std::unordered_map<std::wstring, KeptRun> m_runs;
};

}  // namespace Orvic::Host
