// The font settings of the process's configuration (component 771), reached through the
// process factory for each question, so that no reference outlives the configuration.
#pragma once

#include "FontSettings.h"

namespace Orvic::Host {

class CFactoryFontSettings final : public IFontSettings {
 public:
  std::wstring FindFontFile(const std::wstring& face) override;
  bool GetDefaultFont(LOGFONTW* out) override;
};

}  // namespace Orvic::Host
