// What the font engine reads of the configuration: the font files of the Freetype2Cfg map and
// the default font. Face names are wide strings here; LOGFONTW's UTF-16 names are converted at
// the engine's boundary.
#pragma once

#include <string>

#include "orvic/WinTypes.h"

namespace Orvic::Host {

class IFontSettings {
 public:
  virtual ~IFontSettings() = default;
  // The font file mapped to the face name (FreeType path and file joined), or empty.
  virtual std::wstring FindFontFile(const std::wstring& face) = 0;
  // Copies the configured default font into out; false (out untouched) without a configuration.
  virtual bool GetDefaultFont(LOGFONTW* out) = 0;
};

}  // namespace Orvic::Host
