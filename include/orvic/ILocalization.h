// The localization component (0x100000b, a singleton): translated texts of the user
// interface by number, read from the configured localization file on the first request and
// again whenever the configuration names a localization file.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"

constexpr std::uint32_t kLocalizationId = 0x100000b;

struct ILocalization : IComponent {
  static constexpr std::uint32_t kComponentId = kLocalizationId;

  // 9. The text stored under id, or null. The component owns the text; it stays valid only
  //    until the file is read again, so callers use it at once.
  virtual const wchar_t* GetTranslation(std::int32_t id) = 0;

 protected:
  ~ILocalization() = default;
};
