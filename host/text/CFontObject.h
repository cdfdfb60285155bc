// A font object of the font engine: one LOGFONTW and 3-D flag, a face (a FreeType face found
// through the configuration or fontconfig, with fallback faces for characters it lacks, or the
// built-in test face "TestFixed"), its metrics, text layout with HarfBuzz and rendered glyphs.
// The widths it reports are the advances its text drawers draw with: both come from Layout.
#pragma once

#include <ft2build.h>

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
struct RunLayout {
  std::vector<int> positions;
  std::vector<PlacedGlyph> glyphs;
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

  // Lays out the first count characters (fewer at a terminator); glyphs only when asked. Runs
  // of up to kMaxKeptRunLength characters are kept by their text: the same caption drawn again
  // is not shaped again.
  void Layout(const wchar_t* text, int count, RunLayout* out, bool withGlyphs);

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

  CFontObject(const LOGFONTW& font, int use3D);
  bool OpenMainFace(IFontSettings* settings);
  void SetUpTestFace();
  bool AddFace(FT_Face face, const FaceSource& source);
  int FaceFor(wchar_t character);
  int TestAdvance(wchar_t character) const;
  const GlyphBitmap* TestGlyph(int advance);
  const GlyphBitmap* FaceGlyph(int face, std::uint32_t glyph);
  void LayoutTestFace(const wchar_t* text, int length, RunLayout* out, bool withGlyphs);
  // Shapes length characters (no terminator among them) into out.
  void Shape(const wchar_t* text, int length, RunLayout* out, bool withGlyphs);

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
  hb_buffer_t* m_buffer = nullptr;
  std::unordered_map<std::uint64_t, std::unique_ptr<GlyphBitmap>> m_glyphs;
  // Laid-out runs by their text; a run without glyphs was laid out for its widths only.
  struct KeptRun {
    RunLayout layout;
    bool withGlyphs = false;
  };
  std::unordered_map<std::wstring, KeptRun> m_runs;
};

}  // namespace Orvic::Host
