// The font pool (component 0x1000006, a singleton): every distinct font description that the
// drawing elements use is stored once and named by a small index. Index 0 is the
// configuration's default font, so an element without a font of its own uses 0.
#pragma once

#include <cstdint>

#include "orvic/IComponent.h"
#include "orvic/WinTypes.h"

constexpr std::uint32_t kFontPoolId = 0x1000006;

struct IFontPool : IComponent {
  static constexpr std::uint32_t kComponentId = kFontPoolId;

  // 9. The index of the stored record equal to font in all 92 bytes, storing a copy at the end
  //    first when there is none; a null font answers 0 (the default font).
  virtual std::uint32_t AddFont(const LOGFONTW* font) = 0;
  // 10. The stored record of index, record 0 for an index past the last; the pool owns it and
  //     it stays valid until an AddFont stores a new record.
  virtual const LOGFONTW* GetFont(std::uint32_t index) = 0;

 protected:
  ~IFontPool() = default;
};
