/*
 * Finds font files and opens them with FreeType. FindFace tries the file the settings name for a
 * face and otherwise asks fontconfig, while FindFallback looks for a font that has a given
 * character and remembers the answer. Both return a FaceSource, a path and an index, which
 * OpenFace turns into a face; an empty path means nothing was found. If either library fails to
 * start, its part answers with nothing instead of being called.
 */
#include "CFaceLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <utility>

#include "FontSettings.h"
#include "platform/Kernel.h"

namespace Orvic::Host {

CFaceLibrary& CFaceLibrary::Instance() {
  // Never destroyed: font objects of singletons may end after static destructors ran.
  static CFaceLibrary* library = new CFaceLibrary();
  return *library;
}

CFaceLibrary::CFaceLibrary() {
  if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
  m_fontconfigReady = FcInit() == FcTrue;
}

// The caller owns the face and must release it with FT_Done_Face. Bitmap-only fonts and fonts
// without a Unicode character map are refused, since characters are looked up by their Unicode
// value.
FT_Face CFaceLibrary::OpenFace(const FaceSource& source) {
  if (m_library == nullptr || source.file.empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(m_library, source.file.c_str(), source.index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

FaceSource CFaceLibrary::FindFace(const std::wstring& face, bool bold, bool italic, IFontSettings* settings) {
  if (settings != nullptr && !face.empty()) {
    const std::wstring file = settings->FindFontFile(face);
    if (!file.empty()) {
      // The configuration may join its folder and file with "\"; the disk wants "/".
      std::string disk = plat::WideToUtf8(file);
      std::replace(disk.begin(), disk.end(), '\\', '/');
      FaceSource mapped{std::move(disk), 0};
      // Opened once only to prove that FreeType can use the file, so a missing or broken one falls
      // through to fontconfig. Bold and italic play no part in this choice.
      if (FT_Face probe = OpenFace(mapped)) {
        FT_Done_Face(probe);
        return mapped;
      }
      LogUnusableFile(face, file);
    }
  }
  return MatchPattern(plat::WideToUtf8(face), bold, italic, 0);
}

FaceSource CFaceLibrary::FindFallback(wchar_t character, bool bold, bool italic) {
  const auto key = std::make_tuple(character, bold, italic);
  auto found = m_fallbacks.find(key);
  if (found != m_fallbacks.end()) return found->second;
  FaceSource source = MatchPattern(std::string(), bold, italic, character);
  if (FT_Face face = OpenFace(source)) {
    // Glyph index 0 is FreeType's "missing glyph", so a font that answers it does not count as a
    // fallback.
    if (FT_Get_Char_Index(face, static_cast<FT_ULong>(character)) == 0) source = FaceSource{};
    FT_Done_Face(face);
  } else {
    source = FaceSource{};
  }
  // Failures are stored too, as an empty source, so a character that no font has is not searched
  // for at every use.
  m_fallbacks.emplace(key, source);
  return source;
}

FaceSource CFaceLibrary::MatchPattern(const std::string& family, bool bold, bool italic, wchar_t character) {
  FaceSource source;
  if (!m_fontconfigReady) return source;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return source;
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (character != 0) {
    // The character set outranks the family in fontconfig's matching.
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, static_cast<FcChar32>(character));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so this one can be dropped.
    FcCharSetDestroy(wanted);
  }
  // Both substitutions must come before FcFontMatch: they apply the configured rules and fill in
  // the values the pattern left open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return source;
  FcChar8* file = nullptr;
  int index = 0;
  FcCharSet* covered = nullptr;
  // FcFontMatch returns the nearest font even when it lacks the character, so the coverage is
  // checked here.
  const bool hasCharacter = character == 0 || (FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
                                               FcCharSetHasChar(covered, static_cast<FcChar32>(character)));
  if (hasCharacter && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    // The string belongs to match, so it is copied before match is destroyed.
    source.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) source.index = index;
  }
  FcPatternDestroy(match);
  return source;
}

void CFaceLibrary::LogUnusableFile(const std::wstring& face, const std::wstring& file) {
  // insert reports false for a file already in the set, so each file is logged once, even when
  // several faces name it.
  if (!m_loggedFiles.insert(file).second) return;
  plat::OutputDebugStringW((L"[GaxText] Font file \"" + file + L"\" for face \"" + face +
                            L"\" is missing or not a font; using fontconfig's match.\n")
                               .c_str());
}

}  // namespace Orvic::Host
