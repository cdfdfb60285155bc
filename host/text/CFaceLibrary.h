// The faces behind the font objects: one FreeType library for the module, face files found in
// the configuration's Freetype2Cfg map first and through fontconfig otherwise, and the
// fallback face for a character the chosen face lacks. Used on the UI thread only.
#pragma once

#include <ft2build.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include FT_FREETYPE_H

namespace Orvic::Host {

class IFontSettings;

// A face inside a font file (a collection holds several).
struct FaceSource {
  std::string file;  // empty: none
  int index = 0;
};

class CFaceLibrary {
 public:
  // The module's library; it lives until the process ends.
  static CFaceLibrary& Instance();

  FT_Library Library() const { return m_library; }

  // The face for a face name and style: the file the settings map the name to when FreeType
  // can open it (a file that cannot be opened is logged once), else fontconfig's match, which
  // is its default face for a name it does not know. Empty only when fontconfig has no face.
  FaceSource FindFace(const std::wstring& face, bool bold, bool italic, IFontSettings* settings);
  // A face that has a glyph for the character, or an empty source.
  FaceSource FindFallback(wchar_t character, bool bold, bool italic);
  // A new FreeType face for the source (the caller ends it with FT_Done_Face), or null.
  FT_Face OpenFace(const FaceSource& source);

 private:
  CFaceLibrary();
  FaceSource MatchPattern(const std::string& family, bool bold, bool italic, wchar_t character);
  void LogUnusableFile(const std::wstring& face, const std::wstring& file);

  FT_Library m_library = nullptr;
  bool m_fontconfigReady = false;
  std::set<std::wstring> m_loggedFiles;
  std::map<std::tuple<wchar_t, bool, bool>, FaceSource> m_fallbacks;
};

}  // namespace Orvic::Host
